#include "core/DefaultNames.h"

#include <charconv>

#include "host/Text.h"

namespace qelcos {
namespace {

constexpr std::u16string_view kPrefix = u"Reaction_";

/// 0 for a name that is not of the default form.
std::uint64_t numberOf(std::u16string_view name) {
    if (!name.starts_with(kPrefix) || name.substr(kPrefix.size()).starts_with(u'0')) return 0;
    const std::string digits = fl::i18n::to_string(name.substr(kPrefix.size()));
    const char* const end = digits.data() + digits.size();
    std::uint64_t number = 0;
    return std::from_chars(digits.data(), end, number).ptr == end ? number : 0;
}

}  // namespace

std::u16string DefaultNames::next(const std::function<bool(const std::u16string&)>& isTaken) {
    while (true) {
        auto candidate = maybeFree_.lower_bound(counter_);
        if (candidate == maybeFree_.end()) candidate = maybeFree_.insert(candidate, untried_++);
        counter_ = *candidate + 1;
        std::u16string name = fl::i18n::to_ustring(std::to_string(*candidate)).insert(0, kPrefix);
        if (!isTaken(name)) return name;
        maybeFree_.erase(candidate);
    }
}

void DefaultNames::noteFreed(std::u16string_view name) {
    if (const auto number = numberOf(name); number > 0 && number < untried_) maybeFree_.insert(number);
}

void DefaultNames::noteTaken(std::u16string_view name) { maybeFree_.erase(numberOf(name)); }

}  // namespace qelcos
