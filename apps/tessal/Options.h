#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace tessal::command {

enum class ExitStatus { Success = 0, StatementFailed = 1, CannotRun = 2 };

struct Options {
    std::optional<std::string> file;
    std::optional<std::string> text;
    bool keepGoing = false;
    bool deployed = false;
    std::map<std::string, bool> features;
};

/// The options, or the status to leave with once help, the version or a complaint has been printed.
std::variant<Options, ExitStatus> parseOptions(int argc, const char* const* argv);

}  // namespace tessal::command
