#pragma once

#include <string>
#include <vector>

#include "core/Messages.h"
#include "toolbox/Transaction.h"

namespace qelcos {

/// Whether `check` returns without a user error. A check that edits and is refused leaves nothing behind.
template <class Check>
bool passes(Check&& check) {
    try {
        const TransactionFramework::Savepoint savepoint;
        check();
        return true;
    } catch (const IUserException&) {
        return false;
    }
}

/// For each text, whether `check` passes it.
inline std::vector<bool> eachPasses(const std::vector<std::u16string>& texts, void (*check)(const std::u16string&)) {
    std::vector<bool> results;
    results.reserve(texts.size());
    for (const auto& text : texts) results.push_back(passes([&] { check(text); }));
    return results;
}

/// Runs `check`, and issues its user error as a warning with the same identifier and text.
template <class Check>
void warnIfRefused(Check&& check) {
    try {
        const TransactionFramework::Savepoint savepoint;
        check();
    } catch (const IUserException& error) {
        kxWarningMsgId(error.GetID(), bmodel::PlaceholderMessage(error.GetUnicodeMessageTxt()));
    }
}

}  // namespace qelcos
