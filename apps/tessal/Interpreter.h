#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "host/Errors.h"
#include "tessal/Lexer.h"
#include "tessal/Scope.h"

namespace tessal::command {

/// Runs one script, line by line. Values go to the host's console; errors and warnings go to
/// `diagnostics`, with the script's name and the line.
class Interpreter {
public:
    enum class OnError { Stop, KeepGoing };

    Interpreter(std::string scriptName, OnError onError, std::ostream& diagnostics);

    /// Runs the statements of the next line, which has no line end. False when an error has stopped the script.
    bool runLine(std::string_view line);

    bool hasFailed() const { return failed_; }

private:
    bool tryToRun(const StatementText& text);
    void run(const Statement& statement, bool quiet);
    void reportError(const foundation::core::except::IUserException& error);
    void report(std::string_view severity, std::u16string_view text, std::string_view identifier);

    std::string scriptName_;
    OnError onError_;
    std::ostream& diagnostics_;
    std::size_t lineNumber_ = 0;
    bool failed_ = false;
    WarningScope warnings_;
    Scope scope_;
};

}  // namespace tessal::command
