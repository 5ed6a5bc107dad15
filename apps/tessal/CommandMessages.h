/*
 * Holds the wording of the errors that a statement can raise and turns a message into an
 * exception. A caller fills the numbered places by calling the message with its values, as in
 * `msg::SizeMismatch(a, b)`, and passes the result to `fail`, which throws. `makeError` builds the
 * same exception without throwing it, which lets the interpreter report a failure that began as
 * another kind of exception.
 */
#pragma once

#include <string>

#include "host/Errors.h"

namespace tessal::command {

namespace msg {

inline constexpr const char* kCatalogue = "Tessal";

CATALOGUE_MESSAGE(InvalidUtf8, "The statement is not valid UTF-8. Save the script in that encoding.");
CATALOGUE_MESSAGE(SyntaxError, "Expected {0} but found {1}.");
CATALOGUE_MESSAGE(DoubleQuotes, "Texts take single quotes, as in 'A', not double quotes.");
CATALOGUE_MESSAGE(NestingTooDeep, "Expressions or values are nested more than {0} levels deep.");
CATALOGUE_MESSAGE(RecursionTooDeep, "Calls are nested too deeply. Look for a handle or listener that calls itself.");
// {1} follows the closing quote directly, so its text brings its own leading space or punctuation,
// or is empty.
CATALOGUE_MESSAGE(UndefinedName, "There is no variable or function '{0}'{1}.");
CATALOGUE_MESSAGE(WrongInputCount, "'{0}' takes {1} input(s) but was given {2}.");
CATALOGUE_MESSAGE(TooManyOutputs, "The expression gives {0} value(s), but {1} are needed.");
CATALOGUE_MESSAGE(InvalidArgument, "Input {0} of '{1}' must be {2}.");
CATALOGUE_MESSAGE(InvalidOperand, "Operator '{0}' cannot be applied to a value of class '{1}'.");
CATALOGUE_MESSAGE(SizeMismatch, "The sizes {0} and {1} do not fit together.");
CATALOGUE_MESSAGE(ClassMismatch, "One array cannot hold values of class '{0}' and '{1}'. Use a cell instead.");
CATALOGUE_MESSAGE(FieldMismatch, "The structs of one array must have the same fields.");
CATALOGUE_MESSAGE(TextRows, "A text has only one row. Put several texts in a cell.");
CATALOGUE_MESSAGE(InvalidIndex, "An index must be a whole number from 1, not {0}.");
// {1} is the element count for a single index, but the number of rows or of columns when two are
// given.
CATALOGUE_MESSAGE(IndexOutOfRange, "Index {0} is beyond the end, which is {1}.");
CATALOGUE_MESSAGE(WrongIndexCount, "Give one index, or a row and a column.");
CATALOGUE_MESSAGE(NotIndexable, "A value of class '{0}' cannot be indexed with '{1}'.");
CATALOGUE_MESSAGE(NotOneElement, "'{0}' applies to one element at a time, not to {1}.");
CATALOGUE_MESSAGE(NotOneObject, "Property '{0}' is used on one object at a time, not on {1}. Use 'get' or 'set'.");
CATALOGUE_MESSAGE(UnknownMember,
                  "Class {0} has no property or method '{1}'. Use 'properties' or 'methods' to list them.");
CATALOGUE_MESSAGE(UnknownField, "There is no field or column '{0}'.");
CATALOGUE_MESSAGE(InvalidAssignment, "Only a variable, a property or a part of one can be assigned to.");
// {2} is a hint that starts with its own comma or semicolon, or is empty, so no space stands
// before it.
CATALOGUE_MESSAGE(ExpectationFailed, "Expected {0} but got {1}{2}.");
CATALOGUE_MESSAGE(OutOfMemory, "There is not enough memory for this statement.");
CATALOGUE_MESSAGE(InternalError, "Internal error: {0}");

}  // namespace msg

/// The error whose identifier is "Tessal:" and the message's key.
inline foundation::core::except::IUserException makeError(const resource_core::BaseMsgID& message) {
    return {std::string(message.getCatalogue()) + ':' + message.getKey(), message};
}

// Never returns, so the code after a check such as `if (!value) fail(...)` may rely on the
// condition.
[[noreturn]] inline void fail(const resource_core::BaseMsgID& message) { throw makeError(message); }

}  // namespace tessal::command
