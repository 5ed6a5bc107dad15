#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "host/COSAccess.h"
#include "host/kxArray.h"

/// Using objects by name, as a script does. Every failure is a user error. A call gives at least
/// `nlhs` values; for 0 it may give one.

/// Reads a property of one object.
kxArray omGetProperty(kcos::COSInterface& object, std::string_view name, kcos::COSClient client = COSGetPublicClient());

/// Element `index` (from 0) of a list property, when the property can give it without building the list.
std::optional<kxArray> omGetPropertyElement(kcos::COSInterface& object, std::string_view name, std::size_t index);

/// Tests access, converts, skips an equal value where the property asks for that, writes, and calls the
/// native post-set listeners.
void omSetProperty(kcos::COSInterface& object, std::string_view name, const kxArray& value,
                   kcos::COSClient client = COSGetPublicClient());

/// The same for a property of the object's class that the caller has found already.
void omSetProperty(kcos::COSInterface& object, const kcos::COSPropInfo& property, const kxArray& value,
                   kcos::COSClient client = COSGetPublicClient());

/// Chooses among the overloads that `cls` has for `method` and runs the best. The object is among the inputs.
std::vector<kxArray> omCallMethod(const kcos::COSClass& cls, std::string_view method, int nlhs,
                                  std::span<const kxArray> inputs, kcos::COSClient client = COSGetPublicClient());

kxArray omConstructObjectWithClient(const kcos::COSClass& cls, std::span<const kxArray> inputs,
                                    kcos::COSClient client = COSGetPublicClient());

/// Writes an object array to the console: through its class's "displayScalarObject" or
/// "displayNonScalarObject" when it has one, else as a list of its visible properties.
void omDisplayObjects(const kxArray& objects);

/// Whether classes are registered for each session rather than once for the process.
bool omGetKcosUsingUSM();
void omSetKcosUsingUSM(bool perSession);
