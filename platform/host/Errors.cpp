#include "host/Errors.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iostream>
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
tessal::WarningScope* innermostScope = nullptr;
}

tessal::WarningScope::WarningScope(Handler handler)
    : handler_(std::move(handler)), enclosing_(std::exchange(innermostScope, this)) {}

tessal::WarningScope::~WarningScope() { innermostScope = enclosing_; }

void kxWarningMsgId(const std::string& identifier, const resource_core::BaseMsgID& message) {
    const tessal::Warning warning{identifier, message.render()};
    for (const tessal::WarningScope* scope = innermostScope; scope; scope = scope->enclosing_) {
        if (scope->handler_(warning)) return;
    }
    std::cerr << "warning: " << fl::i18n::to_string(warning.text) << " [" << identifier << "]\n";
}

void kxWarningMsgId(const resource_core::BaseMsgID& message) {
    kxWarningMsgId(std::string(message.getCatalogue()) + ':' + message.getKey(), message);
}
