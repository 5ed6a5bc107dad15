#include "tessal/Interpreter.h"

#include <new>

#include "host/Display.h"
#include "host/Runtime.h"
#include "host/Text.h"
#include "tessal/Builtins.h"
#include "tessal/CommandMessages.h"
#include "tessal/Parser.h"

namespace tessal::command {

using services::io::uout;

Interpreter::Interpreter(std::string scriptName, OnError onError, std::ostream& diagnostics)
    : scriptName_(std::move(scriptName)),
      onError_(onError),
      diagnostics_(diagnostics),
      warnings_([this](const Warning& warning) {
          report("warning", warning.text, warning.identifier);
          return true;
      }) {
    defineBuiltins();
}

bool Interpreter::runLine(std::string_view line) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (++lineNumber_ == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    // A valid line is split as it is parsed, which reads each statement once rather than twice. A statement that
    // does not parse so is split off first and parsed on its own, which tells its mistake as it always has.
    const bool splitWhileParsing = fl::i18n::isValidUtf8(line);
    while (!line.empty()) {
        std::optional<bool> succeeded = splitWhileParsing ? tryToParseAndRun(line) : std::nullopt;
        if (!succeeded) succeeded = tryToRun(takeStatement(line));
        uout().flush();
        if (!*succeeded && onError_ == OnError::Stop) return false;
    }
    return true;
}

std::optional<bool> Interpreter::tryToParseAndRun(std::string_view& line) {
    bool parsed = false;
    try {
        bool quiet = false;
        const std::optional<Statement> statement = takeParsedStatement(line, quiet);
        parsed = true;
        if (statement) run(*statement, quiet);
        return true;
    } catch (...) {
        if (!parsed) return std::nullopt;
        return reportFailure();
    }
}

bool Interpreter::tryToRun(const StatementText& text) {
    try {
        if (const auto statement = parseStatement(text.source)) run(*statement, text.quiet);
        return true;
    } catch (...) {
        return reportFailure();
    }
}

bool Interpreter::reportFailure() {
    try {
        throw;
    } catch (const foundation::core::except::IUserException& error) {
        reportError(error);
    } catch (const std::bad_alloc&) {
        reportError(makeError(msg::OutOfMemory()));
    } catch (const std::exception& error) {
        reportError(makeError(msg::InternalError(error.what())));
    }
    return false;
}

void Interpreter::run(const Statement& statement, bool quiet) {
    const std::size_t targets = statement.targetCount();
    // A constant or a variable, as most values that are assigned to a property are, is its own value, which needs
    // no list of values.
    if (const kxArray* plain = targets <= 1 ? scope_.findPlainValue(statement.value()) : nullptr) {
        const kxArray value = *plain;  // The assignment may change the variable that holds it.
        if (targets == 1) scope_.assign(statement.target(0), value);
        if (!quiet) displayValue(uout(), value);
        return;
    }
    if (targets == 0 && quiet) return scope_.run(statement.value());
    const Values values = scope_.evaluate(statement.value(), static_cast<int>(targets));
    for (std::size_t i = 0; i < targets; ++i) scope_.assign(statement.target(i), values[i]);
    if (quiet || values.empty()) return;
    if (targets <= 1) return displayValue(uout(), values.front());
    for (std::size_t i = 0; i < targets; ++i) {
        uout() << statement.target(i).name << " =\n";
        displayValue(uout(), values[i]);
    }
}

void Interpreter::reportError(const foundation::core::except::IUserException& error) {
    failed_ = true;
    report("error", error.GetUnicodeMessageTxt(), error.GetID());
}

void Interpreter::report(std::string_view severity, std::u16string_view text, std::string_view identifier) {
    uout().flush();
    diagnostics_ << scriptName_ << ':' << lineNumber_ << ": " << severity << ": " << fl::i18n::to_string(text) << " ["
                 << identifier << ']' << std::endl;
}

}  // namespace tessal::command
