#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "binding/classes/LibraryEntry.h"
#include "binding/types/ObjectArrays.h"
#include "host/Display.h"
#include "host/Errors.h"
#include "host/Functions.h"
#include "host/ObjectSystem.h"
#include "host/Runtime.h"
#include "host/Text.h"

/// Drives the library through the host, as a script would. Including this header has the library entered
/// before the first test and the session ended after the last.
///
///     const kxArray model = call("Velorin.Model", "cell");
///     const kxArray k = call("addparameter", model, "k", 2.0);
///     set(k, "Value", 3.0);
///     EXPECT_EQ(get(k, "Value"), value(3.0));
///     EXPECT_EQ(errorOf([&] { set(k, "Name", ""); }), "Velorin:InvalidName");
namespace session {

class Environment : public testing::Environment {
    void SetUp() override { JXInitialize_libqwzb_model(); }
    void TearDown() override {
        tessal::endSession();
        JXTerminate_libqwzb_model();
    }
};

inline testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new Environment);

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

/// The native object behind a handle.
template <class T>
T& native(const kxArray& object) {
    return qelcos::fromKxArray<T&>(object);
}

inline bool isValid(const kxArray& object) { return !object.objects()[0]->isDeleted(); }

/// The identifier of the error that `action` raises; empty when it raises none.
std::string errorOf(const auto& action) {
    try {
        action();
    } catch (const foundation::core::except::IUserException& error) {
        return error.GetID();
    }
    return {};
}

/// The identifiers of the warnings that `action` issues.
std::vector<std::string> warningsOf(const auto& action) {
    std::vector<std::string> identifiers;
    const tessal::WarningScope scope([&](const tessal::Warning& warning) {
        identifiers.push_back(warning.identifier);
        return true;
    });
    action();
    return identifiers;
}

}  // namespace session

/// Let `EXPECT_EQ` compare host values by class, shape and elements, and show them.
inline bool operator==(const kxArray& a, const kxArray& b) { return kxIsIdentical(a, b); }
inline void PrintTo(const kxArray& array, std::ostream* out) { *out << tessal::summarizeValue(array); }
