/*
 * Finds the first free one of `name`, `name_1`, `name_2` and so on without retrying suffixes
 * already found taken. A search starts from the counts in `taken_`, filed by name and judge, and
 * stores its own result there. A key that leaves the table lowers the counts of its family,
 * without which a search would pass over the freed name.
 */
#include "core/TakenSuffixes.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "toolbox/STDStringHelpers.h"

namespace qelcos {
namespace {

/// `k` and 5 for `k_5` or `[k_5]`, as the search wrote them: the digits without a leading zero.
struct Suffixed {
    // A view into the parsed key, valid only while that key's text lives.
    std::u16string_view name;
    std::size_t number;
};

// The last underscore decides: `[a_b_12]` gives `a_b` and 12, while `k_05`, `k_` and `k` give
// nothing.
std::optional<Suffixed> parseSuffixed(std::u16string_view key) {
    if (key.size() >= 2 && key.front() == u'[' && key.back() == u']') key = key.substr(1, key.size() - 2);
    const std::size_t mark = key.rfind(u'_');
    if (mark == key.npos) return std::nullopt;
    const std::u16string_view digits = key.substr(mark + 1);
    if (digits.empty() || digits.front() == u'0' || digits.size() > 20) return std::nullopt;
    std::string narrow;
    for (const char16_t unit : digits) {
        if (unit < u'0' || unit > u'9') return std::nullopt;
        narrow.push_back(static_cast<char>(unit));
    }
    std::size_t number = 0;
    const char* const end = narrow.data() + narrow.size();
    if (std::from_chars(narrow.data(), end, number).ptr != end) return std::nullopt;
    return Suffixed{key.substr(0, mark), number};
}

}  // namespace

std::u16string TakenSuffixes::firstFree(const std::u16string& name, const Judges& judges, const Accept& accept) {
    if (accept(name)) return name;
    const std::vector<std::u16string> judged = judges();
    auto& family = taken_[name];
    std::size_t& taken = family[judged.front()];
    std::size_t last = taken;
    // Other judges' counts are only read: with 2 of its own and 4 of another's, the search starts
    // from 4.
    for (auto weaker = std::next(judged.begin()); weaker != judged.end(); ++weaker) {
        if (const auto found = family.find(*weaker); found != family.end()) last = std::max(last, found->second);
    }
    std::u16string free = STDStringHelpers::getNextValidName(name, accept, last);
    // The free one is not taken yet, and may never be: the caller can still fail.
    taken = last - 1;
    return free;
}

void TakenSuffixes::noteFreed(std::u16string_view key) {
    if (taken_.empty()) return;
    const auto suffixed = parseSuffixed(key);
    if (!suffixed) return;
    const auto family = taken_.find(std::u16string(suffixed->name));
    if (family == taken_.end()) return;
    // When `k_5` is freed, a count of 7 drops to 4 and one of 3 stays.
    for (auto& [judge, taken] : family->second) taken = std::min(taken, suffixed->number - 1);
}

}  // namespace qelcos
