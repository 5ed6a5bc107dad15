#pragma once

#include <memory>
#include <optional>
#include <string>

struct editline;
struct history;

namespace tessal::command {

/// Reads lines from the terminal at a `>> ` prompt, with editing and history.
class Terminal {
public:
    Terminal();

    /// The next line, without its line end; nothing after Ctrl-D. Ctrl-C discards what has been typed.
    std::optional<std::string> readLine();

private:
    std::unique_ptr<struct history, void (*)(struct history*)> history_;
    std::unique_ptr<editline, void (*)(editline*)> editor_;
};

}  // namespace tessal::command
