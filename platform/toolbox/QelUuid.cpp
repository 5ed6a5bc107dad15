#include "toolbox/QelUuid.h"

#include <algorithm>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/string_generator.hpp>

#include "toolbox/ToolboxMessages.h"
#include "toolbox/qelError.h"

QelUuid::QelUuid() {
    // Seeded once: asking the system for every UUID would cost more than making a component.
    static boost::uuids::random_generator_mt19937 generator;
    std::ranges::copy(generator(), bytes_.begin());
}

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

/// Where the dashes of the usual form stand.
constexpr bool isDashAt(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }
constexpr std::size_t kUsualLength = 36;

/// The value of each hexadecimal digit, in either case, and -1 for any other character.
constexpr std::array<std::int8_t, 256> kHexValues = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (int digit = 0; digit < 16; ++digit) {
        values[static_cast<unsigned char>(kHexDigits[digit])] = static_cast<std::int8_t>(digit);
        values[static_cast<unsigned char>("0123456789ABCDEF"[digit])] = static_cast<std::int8_t>(digit);
    }
    return values;
}();

int hexValue(char c) { return kHexValues[static_cast<unsigned char>(c)]; }

/// Reads the usual form, the one that `toString` writes, without the general parser; false for any other text.
bool readUsualForm(std::string_view text, std::array<std::uint8_t, 16>& bytes) {
    if (text.size() != kUsualLength) return false;
    std::size_t byte = 0;
    for (std::size_t i = 0; i < kUsualLength; i += 2) {
        if (isDashAt(i)) {
            if (text[i] != '-') return false;
            ++i;
        }
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes[byte++] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return true;
}

}  // namespace

QelUuid::QelUuid(std::string_view text) {
    // Loading a model reads one for every component.
    if (readUsualForm(text, bytes_)) return;
    try {
        std::ranges::copy(boost::uuids::string_generator()(text.begin(), text.end()), bytes_.begin());
    } catch (const std::runtime_error&) {
        qelError("Velorin:InvalidUUID", Velorin::toolbox::InvalidUuid(text));
    }
}

std::string QelUuid::toString() const {
    std::string text(kUsualLength, '-');
    writeUsualForm(text.data(), '-');
    return text;
}

template <class Unit>
void QelUuid::writeUsualForm(Unit* text, Unit dash) const {
    std::size_t at = 0;
    for (const std::uint8_t byte : bytes_) {
        if (isDashAt(at)) text[at++] = dash;
        text[at++] = static_cast<Unit>(kHexDigits[byte >> 4]);
        text[at++] = static_cast<Unit>(kHexDigits[byte & 0xf]);
    }
}

std::u16string createValidTessalIdFromUuidString(const QelUuid& uuid) {
    constexpr std::u16string_view kPrefix = u"id";
    std::u16string identifier(kPrefix.size() + kUsualLength, u'_');
    std::ranges::copy(kPrefix, identifier.begin());
    uuid.writeUsualForm(identifier.data() + kPrefix.size(), u'_');
    return identifier;
}
