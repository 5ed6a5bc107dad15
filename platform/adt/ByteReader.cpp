/*
 * Takes items off the front of `rest_`, with each length and range checked through `require`,
 * which raises an error at the first fault.
 */
#include "adt/ByteReader.h"

#include <bit>

#include "adt/SerialFormat.h"
#include "toolbox/ToolboxMessages.h"
#include "toolbox/qelError.h"

namespace qelcos::serial {
namespace {

/// Out of line, so that the checks of every byte cost a comparison each.
[[noreturn, gnu::noinline]] void raiseDamaged(std::string_view problem) {
    qelError("Velorin:InvalidSerializedData", Velorin::toolbox::DamagedBytes(problem));
}

}  // namespace

void require(bool condition, std::string_view problem) {
    if (!condition) raiseDamaged(problem);
}

std::span<const std::uint8_t> ByteReader::readBytes(std::size_t count) {
    require(count <= rest_.size(), "they end too early");
    const auto bytes = rest_.first(count);
    rest_ = rest_.subspan(count);
    return bytes;
}

// The lowest group comes first. With seven bits to a group, the bytes 0xAC 0x02 give 44 + (2 << 7)
// = 300.
std::uint64_t ByteReader::readLongNumber(std::uint64_t largest) {
    std::uint64_t number = 0;
    for (int shift = 0;; shift += kBitsInGroup) {
        require(shift + kBitsInGroup < 64, "a number is too long");
        const std::uint8_t group = readBytes(1).front();
        number |= static_cast<std::uint64_t>(group & ~kMoreGroups) << shift;
        if (group < kMoreGroups) break;
    }
    require(number <= largest, "a number is out of range");
    return number;
}

double ByteReader::readDouble() {
    std::uint64_t bits = 0;
    // The lowest byte comes first, and each is widened to 64 bits so that a shift of up to 56
    // keeps it whole.
    for (int shift = 0; const std::uint64_t byte : readBytes(sizeof(double))) {
        bits |= byte << shift;
        shift += 8;
    }
    return std::bit_cast<double>(bits);
}

std::size_t ByteReader::readCount() {
    const std::uint64_t count = readNumber();
    // Checked before `readText` resizes to the count, so that a huge one fails here and not in the
    // allocation.
    require(count <= rest_.size(), "they end too early");
    return count;
}

}  // namespace qelcos::serial
