#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class QelUuid {
public:
    /// A fresh random one.
    QelUuid();

    /// Text that is no UUID is a user error.
    explicit QelUuid(std::string_view text);

    /// All zeros, for a holder that makes its own later.
    static QelUuid nil() { return QelUuid(std::array<std::uint8_t, 16>{}); }

    std::string toString() const;
    bool operator==(const QelUuid&) const = default;

private:
    friend std::u16string createValidTessalIdFromUuidString(const QelUuid& uuid);

    /// Writes the usual form, with `dash` between the groups.
    template <class Unit>
    void writeUsualForm(Unit* text, Unit dash) const;

    explicit QelUuid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    std::array<std::uint8_t, 16> bytes_;
};

/// An identifier of the host language made from a UUID, a fresh one by default.
std::u16string createValidTessalIdFromUuidString(const QelUuid& uuid = QelUuid());
