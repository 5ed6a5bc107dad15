/*
 * Declares the errors for calls, property arguments, copying, saving and loading, as texts whose
 * numbered placeholders are filled when the error is raised.
 */
#pragma once

#include "host/Errors.h"

namespace Velorin::COSFactory {

// Spells the enclosing namespace with a single colon, so the two should be renamed together.
inline constexpr const char* kCatalogue = "Velorin:COSFactory";

// This and the next text differ in how many objects they accept, but both allow [] and refuse
// deleted objects.
CATALOGUE_MESSAGE(RequireScalarOrEmpty, "The value must be one {0} object that has not been deleted, or [].");
CATALOGUE_MESSAGE(RequireVectorOrEmpty, "The value must be a vector of {0} objects, none of them deleted, or [].");
CATALOGUE_MESSAGE(MethodCallOnDeletedObject, "An object in this call has been deleted. Pass only valid objects.");
CATALOGUE_MESSAGE(MethodCallOnEmptyObjectArray, "A method cannot be called on an empty array. Call it on one object.");
CATALOGUE_MESSAGE(VectorizedMethodCallsNotSupported, "'{0}' works on one object at a time. Call it on each in turn.");
CATALOGUE_MESSAGE(InvalidNumberOfInputArguments, "'{0}' does not take this number of arguments. Check the call.");
CATALOGUE_MESSAGE(InvalidValueInNameValuePair,
                  "The last arguments of '{0}' must be pairs of a property name and its value, or one struct.");
// The numbers, not the places in the text, tell the arguments apart: {0} is the function called
// and {1} the property, although {1} is read first.
CATALOGUE_MESSAGE(PropertyWithoutValue,
                  "The property '{1}' given to '{0}' has no value. Give its value after its name.");
CATALOGUE_MESSAGE(CopyRequiresObjectsOfClass, "The first argument of 'copyobj' must hold {0} objects, not {1} values.");
CATALOGUE_MESSAGE(SaveNotSupported, "A {0} object cannot be saved. Save the objects that it holds instead.");
CATALOGUE_MESSAGE(LoadNotSupported, "A {0} object cannot be loaded. Use the one that already exists.");

}  // namespace Velorin::COSFactory
