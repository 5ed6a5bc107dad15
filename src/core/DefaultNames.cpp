/*
 * Finds the least default name that is free, without asking again about numbers known to be taken.
 * `next` picks from three sources: the number last handed out, the set of numbers that may have
 * come free, and the first untried one. `isTaken` has the last word, and a refusal strikes the
 * number from its source before the loop goes on.
 */
#include "core/DefaultNames.h"

#include <charconv>
#include <iterator>
#include <limits>

namespace qelcos {
namespace {

constexpr std::u16string_view kPrefix = u"Reaction_";

/// 0 for a name that is not of the default form. Every reaction's name is read, so it is read in place.
std::uint64_t numberOf(std::u16string_view name) {
    if (!name.starts_with(kPrefix)) return 0;
    const std::u16string_view digits = name.substr(kPrefix.size());
    // `nameOf` writes no leading zero, so `Reaction_01` is not the name of number 1.
    if (digits.empty() || digits.front() == u'0') return 0;
    std::uint64_t number = 0;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9') return 0;
        const std::uint64_t digit = c - u'0';
        // Tested before the multiplication, as an overflow would wrap round to the number of some
        // other name.
        if (number > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return 0;
        number = number * 10 + digit;
    }
    return number;
}

std::u16string nameOf(std::uint64_t number) {
    char digits[std::numeric_limits<std::uint64_t>::digits10 + 1];
    const char* const end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    // Written into one block of the final size.
    std::u16string name;
    name.reserve(kPrefix.size() + static_cast<std::size_t>(end - digits));
    name.append(kPrefix).append(static_cast<const char*>(digits), end);
    return name;
}

}  // namespace

std::u16string DefaultNames::next(FunctionRef<bool(const std::u16string&)> isTaken) {
    while (true) {
        // The least number from `counter_` on that may be free.
        const auto candidate = maybeFree_.lower_bound(counter_);
        const bool isHandedOut = handedOut_ >= counter_ && (candidate == maybeFree_.end() || handedOut_ < *candidate);
        const bool isNew = !isHandedOut && candidate == maybeFree_.end();
        const std::uint64_t number = isHandedOut ? handedOut_ : isNew ? untried_++ : *candidate;
        counter_ = number + 1;
        std::u16string name = nameOf(number);
        if (!isTaken(name)) {
            if (isNew) {
                // The former number was never reported taken, so it moves to the set: after 1 and
                // then 2 are handed out, a restart finds 1 again.
                if (handedOut_ > 0) maybeFree_.insert(handedOut_);
                handedOut_ = number;
            }
            return name;
        }
        if (isHandedOut) {
            handedOut_ = 0;
        } else if (!isNew) {
            maybeFree_.erase(candidate);
        }
    }
}

void DefaultNames::noteFreed(std::u16string_view name) {
    const auto number = numberOf(name);
    // Numbers from `untried_` on need no entry, as `next` will come to them anyway.
    if (number > 0 && number < untried_ && number != handedOut_) maybeFree_.insert(number);
}

void DefaultNames::noteTaken(std::u16string_view name) {
    const auto number = numberOf(name);
    if (number > 0 && number == handedOut_) {
        handedOut_ = 0;
    } else {
        maybeFree_.erase(number);
    }
}

}  // namespace qelcos
