#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/Errors.h"
#include "host/Functions.h"
#include "host/ObjectSystem.h"

/// A script's calls, reads and writes, in C++.
namespace session {

/// The host value of a literal. The functions below take any of these.
inline kxArray value(kxArray array) { return array; }
inline kxArray value(double number) { return kxCreateDoubleScalar(number); }
inline kxArray value(int number) { return kxCreateDoubleScalar(number); }
inline kxArray value(bool logical) { return kxCreateLogicalScalar(logical); }
inline kxArray value(const char* text) { return kxCreateString(text); }
inline kxArray value(std::string_view text) { return kxCreateString(text); }

/// `{a, b, ...}`.
kxArray cell(const auto&... elements) { return kxCreateCellMatrix(1, sizeof...(elements), {value(elements)...}); }

/// `[a; b; ...]` of single objects.
kxArray column(const kxArray& first, const auto&... others) {
    kxArray array = omCreateKCOSMatrix(1 + sizeof...(others), 1, first.objectClass());
    std::size_t index = 0;
    for (const kxArray& object : {first, others...}) omSetArrayElement(array, index++, object.objects()[0]);
    omSetClassOfHeterogeneousArray(array);
    return array;
}

/// Calls a method, a constructor or a function for `nlhs` outputs.
std::vector<kxArray> callFor(int nlhs, std::string_view name, const auto&... inputs) {
    return inCallFcn(name, nlhs, std::vector<kxArray>{value(inputs)...});
}

/// The same as a statement: gives the first output, or `[]` when there is none.
kxArray call(std::string_view name, const auto&... inputs) {
    const std::vector<kxArray> outputs = callFor(0, name, inputs...);
    return outputs.empty() ? kxArray() : outputs.front();
}

inline kxArray get(const kxArray& object, std::string_view property) {
    return omGetProperty(*object.objects()[0], property);
}

void set(const kxArray& object, std::string_view property, const auto& newValue) {
    omSetProperty(*object.objects()[0], property, value(newValue));
}

/// What `read` takes from the user error that `action` raises; empty when it raises none.
std::string readError(const auto& action, const auto& read) {
    try {
        action();
    } catch (const foundation::core::except::IUserException& error) {
        return read(error);
    }
    return {};
}

/// The identifier of the error that `action` raises; empty when it raises none.
std::string errorOf(const auto& action) {
    return readError(action, [](const auto& error) { return std::string(error.GetID()); });
}

/// The identifier and the text of the error that `action` raises, as "identifier: text"; empty when it raises none.
std::string errorTextOf(const auto& action) {
    return readError(action, [](const auto& error) { return std::string(error.GetID()) + ": " + error.what(); });
}

}  // namespace session
