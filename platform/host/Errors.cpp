#include "host/Errors.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>
#include <utility>

#include "host/HostMessages.h"
#include "host/Text.h"

namespace resource_core {

BaseMsgID::BaseMsgID(const char* catalogue, const char* key, const char* text, std::vector<std::u16string> arguments)
    : catalogue_(catalogue), key_(key), text_(text), arguments_(std::move(arguments)) {}

std::u16string BaseMsgID::render() const {
    const std::u16string pattern = fl::i18n::to_ustring(text_);
    std::u16string sentence;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool braced = i + 2 < pattern.size() && pattern[i] == '{' && pattern[i + 2] == '}';
        const std::size_t argument = braced ? pattern[i + 1] - u'0' : arguments_.size();
        if (argument < arguments_.size()) {
            sentence += arguments_[argument];
            i += 2;
        } else {
            sentence += pattern[i];
        }
    }
    return sentence;
}

std::u16string toArgument(std::u16string_view text) { return std::u16string(text); }

std::u16string toArgument(std::string_view text) { return fl::i18n::to_ustring(text); }

std::u16string toArgument(double number) {
    if (std::isnan(number)) return u"NaN";
    if (std::isinf(number)) return number > 0 ? u"Inf" : u"-Inf";
    std::array<char, 32> digits;
    char* const last = digits.data() + digits.size();
    const bool isCount = number == std::trunc(number) && std::abs(number) < 1e15;
    const auto written = isCount ? std::to_chars(digits.data(), last, number, std::chars_format::fixed)
                                 : std::to_chars(digits.data(), last, number);
    return {digits.data(), written.ptr};
}

}  // namespace resource_core

foundation::core::except::IUserException::IUserException(std::string identifier,
                                                         const resource_core::BaseMsgID& message)
    : identifier_(std::move(identifier)),
      key_(message.getKey()),
      text_(message.render()),
      narrowText_(fl::i18n::to_string(text_)) {}

void kxErrMsgId(std::string identifier, const resource_core::BaseMsgID& message) {
    throw foundation::core::except::IUserException(std::move(identifier), message);
}

void tessal::host::fail(const resource_core::BaseMsgID& message) {
    kxErrMsgId(std::string(kIdentifierPrefix) + message.getKey(), message);
}

namespace {

/// A scope, or a hold with what it keeps back.
struct Receiver {
    const tessal::WarningScope* scope = nullptr;
    tessal::WarningHold hold = 0;
    std::vector<tessal::Warning> held;
};

/// The scopes and holds that are open, the innermost last.
std::vector<Receiver>& receivers() {
    // Never destroyed, as scopes and holds of static objects may close after it would be.
    static auto* const open = new std::vector<Receiver>;
    return *open;
}

tessal::WarningHold lastHold = 0;

void print(const tessal::Warning& warning) {
    std::cerr << "warning: " << fl::i18n::to_string(warning.text) << " [" << warning.identifier << "]\n";
}

/// Offers the warning to the receivers that take what reaches position `at`: first the scopes opened after it,
/// the innermost first, and then those that enclose it. A hold takes it there for good. Holds opened after `at`
/// are passed over, as they keep back only what was raised after them.
void route(tessal::Warning warning, std::size_t at) {
    auto& open = receivers();
    const auto offer = [&](std::size_t i) {
        // A handler may open or close receivers of its own.
        const tessal::WarningScope* scope = i < open.size() ? open[i].scope : nullptr;
        return scope && scope->take(warning);
    };
    for (std::size_t i = open.size(); i-- > at;) {
        if (offer(i)) return;
    }
    for (std::size_t i = std::min(at, open.size()); i-- > 0;) {
        if (i >= open.size()) continue;
        if (!open[i].scope) {
            open[i].held.push_back(std::move(warning));
            return;
        }
        if (offer(i)) return;
    }
    print(warning);
}

/// The position of a hold that is still open.
std::optional<std::size_t> findHold(tessal::WarningHold hold) {
    const auto& open = receivers();
    for (std::size_t i = open.size(); i-- > 0;) {
        if (!open[i].scope && open[i].hold == hold) return i;
    }
    return std::nullopt;
}

}  // namespace

tessal::WarningScope::WarningScope(Handler handler) : handler_(std::move(handler)) {
    receivers().push_back({this, 0, {}});
}

tessal::WarningScope::~WarningScope() {
    auto& open = receivers();
    const auto mine = std::ranges::find(open.rbegin(), open.rend(), this, &Receiver::scope);
    if (mine != open.rend()) open.erase(std::next(mine).base());
}

tessal::WarningHold tessal::holdWarnings() {
    receivers().push_back({nullptr, ++lastHold, {}});
    return lastHold;
}

void tessal::passOnWarnings(WarningHold hold) {
    const std::optional<std::size_t> position = findHold(hold);
    if (!position) return;
    auto& open = receivers();
    std::vector<Warning> held = std::move(open[*position].held);
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(*position));
    for (Warning& warning : held) route(std::move(warning), *position);
}

void tessal::dropWarnings(WarningHold hold) {
    if (const std::optional<std::size_t> position = findHold(hold)) {
        receivers().erase(receivers().begin() + static_cast<std::ptrdiff_t>(*position));
    }
}

std::optional<std::size_t> tessal::extendHold(WarningHold hold) {
    const auto& open = receivers();
    if (hold == 0 || open.empty() || open.back().scope || open.back().hold != hold) return std::nullopt;
    return open.back().held.size();
}

void tessal::passOnWarningsFrom(WarningHold hold, std::size_t start) {
    auto& open = receivers();
    // A hold of their own would have stood right after this one: with nothing open after it, it would have given
    // them back to this one, where they are already.
    if (!open.empty() && !open.back().scope && open.back().hold == hold) return;
    const std::optional<std::size_t> position = findHold(hold);
    if (!position) return;
    std::vector<Warning>& held = open[*position].held;
    if (start >= held.size()) return;
    std::vector<Warning> own(std::make_move_iterator(held.begin() + static_cast<std::ptrdiff_t>(start)),
                             std::make_move_iterator(held.end()));
    held.erase(held.begin() + static_cast<std::ptrdiff_t>(start), held.end());
    for (Warning& warning : own) route(std::move(warning), *position + 1);
}

void tessal::dropWarningsFrom(WarningHold hold, std::size_t start) {
    if (const std::optional<std::size_t> position = findHold(hold)) {
        std::vector<Warning>& held = receivers()[*position].held;
        if (start < held.size()) held.erase(held.begin() + static_cast<std::ptrdiff_t>(start), held.end());
    }
}

void kxWarningMsgId(const std::string& identifier, const resource_core::BaseMsgID& message) {
    route({identifier, message.render()}, receivers().size());
}

void kxWarningMsgId(const resource_core::BaseMsgID& message) {
    kxWarningMsgId(std::string(message.getCatalogue()) + ':' + message.getKey(), message);
}
