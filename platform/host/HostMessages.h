/*
 * Words the errors that the host raises. Each entry ties a key to a text with numbered slots; a
 * caller builds the message by giving the arguments in slot order, as HostTypes.cpp does with
 * `InvalidValue`, and hands it to `fail`, which does not return. The slot number, not its place in
 * the sentence, decides which argument lands there, so a text can be reworded as long as its
 * numbers keep their meaning.
 */
#pragma once

#include "host/Errors.h"

namespace tessal::host {

inline constexpr const char* kCatalogue = "Tessal:host";
// With this in front, the key `InvalidValue` is raised as `Tessal:InvalidValue`, so renaming a key
// also changes the identifier that a script can compare.
inline constexpr const char* kIdentifierPrefix = "Tessal:";

/// Raises the host's own error, whose identifier is "Tessal:" and the key.
[[noreturn]] void fail(const resource_core::BaseMsgID& message);

// Arrays
CATALOGUE_MESSAGE(WrongClass, "Expected a value of class {0}, but found one of class {1}.");
CATALOGUE_MESSAGE(IndexOutOfRange, "Index {0} is beyond the end of an array of {1} elements.");
CATALOGUE_MESSAGE(WrongElementCount, "An array of {0} rows and {1} columns cannot be made from {2} elements.");
CATALOGUE_MESSAGE(WrongVariableCount, "A table of {0} columns needs as many variable names, but {1} were given.");
CATALOGUE_MESSAGE(DuplicateVariableName, "The variable name '{0}' is given twice. Give each column its own name.");

// Types
CATALOGUE_MESSAGE(UnknownType, "The type '{0}' is not available in this runtime.");
// Both slots take phrases that fit into the sentence, as in "The value must be one number, but it
// is a text."
CATALOGUE_MESSAGE(InvalidValue, "The value must be {0}, but it is {1}.");
// The arguments come as value, list of choices, noun, although the text shows the noun before the
// list.
CATALOGUE_MESSAGE(InvalidEnumerationValue, "'{0}' is not {2}. Use one of {1}.");
// The last slot follows a full stop, so it takes a complete sentence with its own full stop, such
// as the text of another error.
CATALOGUE_MESSAGE(InvalidPropertyValue, "Cannot set property '{0}' of class {1}. {2}");
CATALOGUE_MESSAGE(InvalidArgument, "Input {0} of '{1}' is not valid. {2}");

// Classes and objects
CATALOGUE_MESSAGE(UnknownClass, "There is no class named '{0}'.");
CATALOGUE_MESSAGE(SingletonClass, "There is only one object of class {0}, and no other can be created.");
CATALOGUE_MESSAGE(AbstractClass, "Class {0} is abstract. Create an object of one of its subclasses.");
CATALOGUE_MESSAGE(DeletedObject, "This {0} object has been deleted and can no longer be used.");
CATALOGUE_MESSAGE(UnknownProperty, "Class {0} has no property '{1}'. Use 'properties' to list its properties.");
CATALOGUE_MESSAGE(AmbiguousProperty,
                  "'{1}' fits several properties of class {0}: {2}. Give more of the name of the one you mean.");
CATALOGUE_MESSAGE(PropertyNotReadable, "Property '{0}' of class {1} cannot be read from a script.");
CATALOGUE_MESSAGE(ReadOnlyProperty, "Property '{0}' of class {1} is read-only.");
CATALOGUE_MESSAGE(UnknownMethod, "Class {0} has no method '{1}'. Use 'methods' to list its methods.");
CATALOGUE_MESSAGE(MethodOfOtherClasses, "Class {0} has no method '{1}'. Call it on an object of class {2}.");
CATALOGUE_MESSAGE(MethodNotAccessible, "'{0}' cannot be called from a script.");
CATALOGUE_MESSAGE(NameValuePairsExpected, "'{0}' needs pairs of a name and a value.");
// The first slot takes the whole message of the pair that failed.
CATALOGUE_MESSAGE(PairsSetBefore, "{0} The pairs before it were set: {1}.");
CATALOGUE_MESSAGE(SizeMismatch, "A {0}-by-{1} array cannot be compared with a {2}-by-{3} one. Give them one size.");
CATALOGUE_MESSAGE(UnknownKey, "The map has no key '{0}'. Use 'keys' to list its keys.");
CATALOGUE_MESSAGE(KeyValueMismatch, "A map needs one value for each key, but {0} keys and {1} values were given.");
CATALOGUE_MESSAGE(DestructionFailed, "A {0} object that is no longer used could not be destroyed. {1}");

// Calls
CATALOGUE_MESSAGE(UndefinedFunction, "There is no function or method named '{0}' for these inputs.");
CATALOGUE_MESSAGE(NotInThisHost, "This host has no function '{0}'. Use a host that supplies it.");
CATALOGUE_MESSAGE(NotEnoughInputs, "Not enough inputs were given to '{0}'.");
CATALOGUE_MESSAGE(TooManyInputs, "'{0}' cannot take {1} input(s). Give fewer.");
CATALOGUE_MESSAGE(TooManyOutputs, "'{0}' does not give {1} output(s). Ask for fewer.");
CATALOGUE_MESSAGE(RecursionLimit, "Calls are nested more than {0} deep. Look for a function that calls itself.");

}  // namespace tessal::host
