#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "host/Runtime.h"
#include "tessal/Interpreter.h"
#include "tessal/ModelLibrary.h"
#include "tessal/Options.h"
#include "tessal/Terminal.h"

namespace tessal::command {
namespace {

[[noreturn]] void cannotRead(const std::string& name) {
    throw std::system_error(errno, std::generic_category(), "cannot read '" + name + "'");
}

bool runStream(std::istream& input, const std::string& name, bool keepGoing) {
    if (!input) cannotRead(name);
    Interpreter interpreter(name, keepGoing ? Interpreter::OnError::KeepGoing : Interpreter::OnError::Stop, std::cerr);
    for (std::string line; std::getline(input, line);) {
        if (!interpreter.runLine(line)) break;
    }
    if (input.bad()) cannotRead(name);
    return !interpreter.hasFailed();
}

bool runPrompt(const std::string& name) {
    Terminal terminal;
    Interpreter interpreter(name, Interpreter::OnError::KeepGoing, std::cerr);
    while (const auto line = terminal.readLine()) interpreter.runLine(*line);
    return !interpreter.hasFailed();
}

/// Whether every statement succeeded.
bool runScript(const Options& options) {
    if (options.file) {
        std::ifstream file(*options.file, std::ios::binary);
        return runStream(file, *options.file, options.keepGoing);
    }
    if (options.text) {
        std::istringstream text(*options.text);
        return runStream(text, "-e", options.keepGoing);
    }
    const std::string name = "<stdin>";
    return isatty(STDIN_FILENO) ? runPrompt(name) : runStream(std::cin, name, options.keepGoing);
}

ExitStatus runSession(const Options& options) try {
    kcrInstance::GetKCR()->setDeployed(options.deployed);
    for (const auto& [name, enabled] : options.features) svOverrideFeature(name, enabled);
    const ModelLibrary library;
    for (const auto& [name, enabled] : options.features) {
        if (!svIsFeatureRegistered(name)) throw std::invalid_argument("there is no feature switch '" + name + "'");
    }
    const bool succeeded = runScript(options);
    if (!std::cout.flush()) throw std::runtime_error("cannot write to standard output");
    return succeeded ? ExitStatus::Success : ExitStatus::StatementFailed;
} catch (const std::exception& error) {
    std::cerr << "tessal: " << error.what() << '\n';
    return ExitStatus::CannotRun;
}

}  // namespace
}  // namespace tessal::command

int main(int argc, char** argv) {
    using namespace tessal::command;
    std::ios::sync_with_stdio(false);
    const auto parsed = parseOptions(argc, argv);
    const auto* options = std::get_if<Options>(&parsed);
    return static_cast<int>(options ? runSession(*options) : std::get<ExitStatus>(parsed));
}
