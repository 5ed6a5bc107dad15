#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/kxArray.h"

namespace kcos {
class COSClass;
}  // namespace kcos

/// Calls `name` as a script would: the method of the first input whose class has one, else a host
/// function, a constructor ("Velorin.Model"), a static method or a package function. Gives at least
/// `nlhs` values; for 0 it may give one. A name that is none of these is a user error.
std::vector<kxArray> inCallFcn(std::string_view name, int nlhs, std::span<const kxArray> inputs);
std::vector<kxArray> inCallFcn(std::string_view name, int nlhs, std::initializer_list<kxArray> inputs);

/// As `inCallFcn` with no outputs, for a caller that drops whatever the call gives, as a quiet statement does: a
/// method's results then become host values only where letting go of one can change something.
void inCallFcnDroppingResults(std::string_view name, std::span<const kxArray> inputs);

namespace tessal {

using HostFunction = std::function<std::vector<kxArray>(int nlhs, std::span<const kxArray> inputs)>;

/// Defines a host function, or with an empty function removes it. Gives back what the name meant before.
HostFunction defineFunction(std::string name, HostFunction function);

/// Whether `inCallFcn` can call `name` without an object: a function, a class, a static method.
bool isCallable(std::string_view name);

/// Whether `name` is a method of other classes of the package of `cls`, so that `object.name(...)` on an object of
/// class `cls` is a call on the wrong object rather than a property.
bool isMethodOfNeighbours(const kcos::COSClass& cls, std::string_view name);

/// Whether `name` is a package or a class, so that a dot and a further name may follow it.
bool isPackageOrClass(std::string_view name);

/// How a handle from "str2func" turns its text into code when it is first called. The interpreter sets it.
void setFunctionCompiler(std::function<kxArray(const std::u16string& text)> compiler);

/// The calls of "Velorin.web.eventhandler" since the last time: a cell with a cell of arguments for each.
kxArray takeWebEvents();

}  // namespace tessal
