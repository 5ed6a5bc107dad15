#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "host/ModelLibrary.h"
#include "host/Runtime.h"
#include "tessal/Interpreter.h"
#include "tessal/Options.h"
#include "tessal/Terminal.h"

/// Defined only in a build that counts what runs (the `profile` preset), by the compiler's own runtime.
extern "C" [[gnu::weak]] void __gcov_dump();

namespace tessal::command {
namespace {

[[noreturn]] void cannotRead(const std::string& name) {
    throw std::system_error(errno, std::generic_category(), "cannot read '" + name + "'");
}

/// Standard input is read a line at a time, so that a program that writes a script through a pipe gets the
/// output of each line before it writes the next.
void runLines(std::istream& input, Interpreter& interpreter) {
    for (std::string line; std::getline(input, line);) {
        if (!interpreter.runLine(line)) return;
    }
}

/// A file is read in large blocks: a line at a time through the stream costs a generated script of many short
/// lines a noticeable share of its run. The lines are the same as `std::getline` gives.
void runBlocks(std::istream& input, Interpreter& interpreter) {
    constexpr std::size_t kBlockSize = std::size_t{1} << 16;
    const auto block = std::make_unique<char[]>(kBlockSize);
    std::string split;  // The start of a line that a block boundary cut.
    while (input.read(block.get(), kBlockSize) || input.gcount() > 0) {
        std::string_view text(block.get(), static_cast<std::size_t>(input.gcount()));
        for (std::size_t end = text.find('\n'); end != text.npos; end = text.find('\n')) {
            const bool succeeded = split.empty() ? interpreter.runLine(text.substr(0, end))
                                                 : interpreter.runLine(split.append(text, 0, end));
            split.clear();
            if (!succeeded) return;
            text.remove_prefix(end + 1);
        }
        split.append(text);
    }
    if (!split.empty()) interpreter.runLine(split);
}

bool runStream(std::istream& input, const std::string& name, bool keepGoing, bool inBlocks) {
    if (!input) cannotRead(name);
    Interpreter interpreter(name, keepGoing ? Interpreter::OnError::KeepGoing : Interpreter::OnError::Stop, std::cerr);
    inBlocks ? runBlocks(input, interpreter) : runLines(input, interpreter);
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
        return runStream(file, *options.file, options.keepGoing, true);
    }
    if (options.text) {
        std::istringstream text(*options.text);
        return runStream(text, "-e", options.keepGoing, true);
    }
    const std::string name = "<stdin>";
    return isatty(STDIN_FILENO) ? runPrompt(name) : runStream(std::cin, name, options.keepGoing, false);
}

/// Ends the process with the session still standing, once the script has run, its output is out and the library's
/// exit has run. The system takes back the memory at once, where taking a large model apart object by object costs a
/// fifth of the run of a script that builds it. Nothing of that is seen: the session drops the script's listeners
/// before it takes anything apart, and its events go nowhere. Under the address sanitizer the session is taken
/// apart, so that it checks that too.
void leaveAtOnce(tessal::ModelLibrary& library, ExitStatus status) {
    library.callExit();
#if !defined(__SANITIZE_ADDRESS__)
    // A build that counts what runs writes its counts when the process exits normally, which this skips.
    if (__gcov_dump) __gcov_dump();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(static_cast<int>(status));
#else
    static_cast<void>(status);
#endif
}

ExitStatus runSession(const Options& options) try {
    kcrInstance::GetKCR()->setDeployed(options.deployed);
    for (const auto& [name, enabled] : options.features) svOverrideFeature(name, enabled);
    tessal::ModelLibrary library;
    for (const auto& [name, enabled] : options.features) {
        if (!svIsFeatureRegistered(name)) throw std::invalid_argument("there is no feature switch '" + name + "'");
    }
    const bool succeeded = runScript(options);
    if (!std::cout.flush()) throw std::runtime_error("cannot write to standard output");
    const ExitStatus status = succeeded ? ExitStatus::Success : ExitStatus::StatementFailed;
    leaveAtOnce(library, status);
    return status;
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
