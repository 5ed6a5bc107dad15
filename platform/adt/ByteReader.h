#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "adt/SerialFormat.h"

namespace qelcos::serial {

/// Raises the error for bytes that are not a serialized value, unless `condition` holds.
void require(bool condition, std::string_view problem);

/// Reads the items of SerialFormat.h from untrusted bytes, and raises at the first that is malformed.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : rest_(bytes) {}

    bool atEnd() const { return rest_.empty(); }
    std::span<const std::uint8_t> readBytes(std::size_t count);

    std::uint64_t readNumber(std::uint64_t largest = std::numeric_limits<std::uint64_t>::max()) {
        // Most numbers, and the characters of plain text, take one byte; the rest, and every fault, go the long way.
        if (!rest_.empty() && rest_.front() < kMoreGroups && rest_.front() <= largest) {
            const std::uint64_t number = rest_.front();
            rest_ = rest_.subspan(1);
            return number;
        }
        return readLongNumber(largest);
    }

    double readDouble();

    /// The length of a list whose items take at least a byte each.
    std::size_t readCount();

    template <class Text>
    Text readText() {
        Text text;
        readText(text);
        return text;
    }

    /// Reads into `text`, whose block serves again where it is large enough.
    template <class Text>
    void readText(Text& text) {
        using Unit = typename Text::value_type;
        text.resize(readCount());
        // Plain text has a byte for each character, read in one go; the first other character ends that.
        std::size_t done = countPlain(rest_.first(std::min(text.size(), rest_.size())));
        std::copy_n(rest_.begin(), done, text.begin());
        rest_ = rest_.subspan(done);
        for (; done < text.size(); ++done) {
            text[done] = static_cast<Unit>(readNumber(std::numeric_limits<std::make_unsigned_t<Unit>>::max()));
        }
    }

    template <class Text>
    std::vector<Text> readNames() {
        std::vector<Text> names;
        for (std::size_t count = readCount(); count > 0; --count) names.push_back(readText<Text>());
        return names;
    }

private:
    /// The bytes before the first that is not a plain character, taken eight at a time.
    static std::size_t countPlain(std::span<const std::uint8_t> bytes) {
        constexpr std::uint64_t kHighBits = 0x8080808080808080;
        static_assert(kMoreGroups == 0x80);
        std::size_t count = 0;
        for (std::uint64_t word = 0; count + sizeof word <= bytes.size(); count += sizeof word) {
            std::memcpy(&word, bytes.data() + count, sizeof word);
            if (word & kHighBits) break;
        }
        while (count < bytes.size() && bytes[count] < kMoreGroups) ++count;
        return count;
    }

    std::uint64_t readLongNumber(std::uint64_t largest);

    std::span<const std::uint8_t> rest_;
};

}  // namespace qelcos::serial
