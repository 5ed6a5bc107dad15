#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "toolbox/SerialFormat.h"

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
        std::size_t done = 0;
        for (const std::size_t plain = std::min(text.size(), rest_.size()); done < plain; ++done) {
            if (rest_[done] >= kMoreGroups) break;
            text[done] = static_cast<Unit>(rest_[done]);
        }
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
    std::uint64_t readLongNumber(std::uint64_t largest);

    std::span<const std::uint8_t> rest_;
};

}  // namespace qelcos::serial
