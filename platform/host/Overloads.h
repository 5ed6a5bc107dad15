#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "host/COSMethodInfo.h"

namespace tessal::host {

/// One use of a method, a constructor or a package function.
struct Call {
    std::string_view name;
    std::span<const kcos::COSMethodInfo* const> candidates;
    int nlhs;
    std::span<const kxArray> inputs;
    kcos::COSClient client;

    /// The class to make an object of, when the candidates are its constructors.
    const kcos::COSClass* constructed = nullptr;

    /// Whether the caller drops what the call gives. A method's outputs are then let go of as their conversions
    /// say, which spares the host values that nothing could tell from none, and the call gives no values.
    bool dropsResults = false;
};

/// Runs the candidate that fits the inputs best, or raises the most telling reason why none does.
std::vector<kxArray> callBestOverload(const Call& call);

}  // namespace tessal::host
