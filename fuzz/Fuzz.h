#pragma once

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "binding/classes/LibraryEntry.h"
#include "host/Errors.h"
#include "host/Runtime.h"

/// What the fuzz targets share. Each is a program of one source file, which defines `fuzz::check`.
namespace fuzz {

/// Tries one input. A broken promise, a sanitizer's report and an escaping exception are findings.
void check(std::string_view input);

inline void require(bool kept, const char* promise) {
    if (kept) return;
    std::cerr << "Broken promise: " << promise << '\n';
    std::abort();
}

/// Whether `action` ran to its end. It may be refused with a user error, but not with an internal one.
bool accepts(const auto& action) {
    try {
        action();
        return true;
    } catch (const foundation::core::except::IUserException& error) {
        require(!error.GetID().ends_with("InternalError"), error.what());
        return false;
    }
}

/// Keeps the library entered, and its output and warnings out of the fuzzer's log.
class Session {
public:
    Session() { JXInitialize_libqwzb_model(); }

private:
    std::ostream nowhere_{nullptr};
    services::io::ConsoleRedirect console_{nowhere_};
    tessal::WarningScope warnings_{[](const tessal::Warning&) { return true; }};
};

}  // namespace fuzz

// NOLINTNEXTLINE(misc-definitions-in-headers): libFuzzer's entry, once in each program.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Session session;
    fuzz::check({reinterpret_cast<const char*>(data), size});
    return 0;
}
