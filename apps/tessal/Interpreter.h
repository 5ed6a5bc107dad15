#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "host/Errors.h"
#include "tessal/Lexer.h"
#include "tessal/Scope.h"
#include "tessal/Syntax.h"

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
    /// Parses the statement at the front of `line`, takes it off and runs it; false after an error of its run.
    /// Nothing, with `line` as it was, when the statement does not parse.
    std::optional<bool> tryToParseAndRun(std::string_view& line);
    bool tryToRun(const StatementText& text);
    /// Tells the error that is being handled, unless it is of a kind that no statement raises; gives false.
    bool reportFailure();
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
