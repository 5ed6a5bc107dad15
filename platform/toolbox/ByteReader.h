#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qelcos::serial {

/// Raises the error for bytes that are not a serialized value, unless `condition` holds.
void require(bool condition, std::string_view problem);

/// Reads the items of SerialFormat.h from untrusted bytes, and raises at the first that is malformed.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : rest_(bytes) {}

    bool atEnd() const { return rest_.empty(); }
    std::span<const std::uint8_t> readBytes(std::size_t count);
    std::uint64_t readNumber(std::uint64_t largest = std::numeric_limits<std::uint64_t>::max());
    double readDouble();

    /// The length of a list whose items take at least a byte each.
    std::size_t readCount();

    template <class Text>
    Text readText() {
        using Unit = typename Text::value_type;
        Text text(readCount(), Unit());
        for (Unit& unit : text)
            unit = static_cast<Unit>(readNumber(std::numeric_limits<std::make_unsigned_t<Unit>>::max()));
        return text;
    }

    template <class Text>
    std::vector<Text> readNames() {
        std::vector<Text> names;
        for (std::size_t count = readCount(); count > 0; --count) names.push_back(readText<Text>());
        return names;
    }

private:
    std::span<const std::uint8_t> rest_;
};

}  // namespace qelcos::serial
