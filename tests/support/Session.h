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
#include "support/HostCalls.h"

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

/// The native object behind a handle.
template <class T>
T& native(const kxArray& object) {
    return qelcos::fromKxArray<T&>(object);
}

inline bool isValid(const kxArray& object) { return !object.objects()[0]->isDeleted(); }

/// What `describe` makes of each warning that `action` issues.
std::vector<std::string> describeWarningsOf(const auto& action, const auto& describe) {
    std::vector<std::string> descriptions;
    const tessal::WarningScope scope([&](const tessal::Warning& warning) {
        descriptions.push_back(describe(warning));
        return true;
    });
    action();
    return descriptions;
}

/// The identifiers of the warnings that `action` issues.
std::vector<std::string> warningsOf(const auto& action) {
    return describeWarningsOf(action, [](const tessal::Warning& warning) { return warning.identifier; });
}

/// The identifier and the text of each warning that `action` issues, as "identifier: text".
std::vector<std::string> warningTextsOf(const auto& action) {
    return describeWarningsOf(action, [](const tessal::Warning& warning) {
        return warning.identifier + ": " + fl::i18n::to_string(warning.text);
    });
}

}  // namespace session

/// Let `EXPECT_EQ` compare host values by class, shape and elements, and show them.
inline bool operator==(const kxArray& a, const kxArray& b) { return kxIsIdentical(a, b); }
inline void PrintTo(const kxArray& array, std::ostream* out) { *out << tessal::summarizeValue(array); }
