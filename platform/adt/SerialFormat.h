#pragma once

#include <cstdint>
#include <string_view>

/// The layout of serialized bytes. Internal to the toolbox.
///
///     bytes   := mark version value { the UserData of each object that has one, in order of appearance }
///     value   := kxClassID rows columns content
///     object  := kDeletedObject | kNewObject class { value of each saved property } | kFirstObjectIndex + index
///     class   := index [ name { name of each saved property } ]      the details on its first appearance only
///
/// Whole numbers, characters included, take seven bits to a byte with the lowest first; doubles take eight
/// bytes with the lowest first; texts and lists of names begin with their length.
///
/// UserData comes last because it may refer to any object, an ancestor included: so every object is complete
/// before its parent gets it, and a long chain of such references needs no recursion.
namespace qelcos::serial {

inline constexpr std::string_view kMark = "VLRN";
inline constexpr std::uint64_t kVersion = 1;

inline constexpr std::uint64_t kDeletedObject = 0;
inline constexpr std::uint64_t kNewObject = 1;
inline constexpr std::uint64_t kFirstObjectIndex = 2;

/// The rows of the string that `kxCreateString` makes of a text: none for an empty text. Saving and loading
/// a property's text without the array rely on it.
inline std::size_t stringRows(std::u16string_view text) { return text.empty() ? 0 : 1; }

inline constexpr int kBitsInGroup = 7;
inline constexpr std::uint8_t kMoreGroups = 0x80;

}  // namespace qelcos::serial
