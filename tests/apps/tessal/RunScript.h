#pragma once

#include <sstream>
#include <string>

#include "host/Runtime.h"
#include "tessal/Interpreter.h"

namespace tessal::command {

/// Runs a script named "t", going on after errors, and gives its values, warnings and errors in one text.
inline std::string runScript(const std::string& script) {
    std::ostringstream console;
    {
        const services::io::ConsoleRedirect redirect(console);
        Interpreter interpreter("t", Interpreter::OnError::KeepGoing, console);
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) interpreter.runLine(line);
    }
    endSession();
    return console.str();
}

}  // namespace tessal::command
