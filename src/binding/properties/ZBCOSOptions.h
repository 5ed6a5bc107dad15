#pragma once

#include <cstdint>
#include <optional>

#include "host/COSAccess.h"

namespace qelcos {

enum class ZBCOSAttribute : std::uint8_t {
    Sealed,
    InitAllowed,
    DefaultAllowed,
    ResetAllowed,
    Abstract,
    Transient,
    CopyAllowed,
    ListenerGetAllowed,
    ListenerSetAllowed,
    InspectAllowed,
    AbortSet,
    Visible,
    Dependent,
    Grandfathered,
    CanContainInterfaces,
    NameValuePairs,
    ReturnsObject,
    // Number 17 names no attribute; the host knows the others by their numbers.
    StoredOnly = 18,
    Static,
    Undoable
};

/// The attributes of one member. Class definitions combine the constants below: `observable | hidden`.
class ZBCOSOptions {
public:
    /// The defaults.
    constexpr ZBCOSOptions() = default;

    /// The defaults with one attribute given explicitly.
    constexpr ZBCOSOptions(ZBCOSAttribute attribute, bool on) : explicitMask_(bit(attribute)) {
        attributes_ = on ? attributes_ | explicitMask_ : attributes_ & ~explicitMask_;
    }

    constexpr ZBCOSOptions(std::optional<kcos::COSAccess> getAccess, std::optional<kcos::COSAccess> setAccess)
        : getAccess_(getAccess), setAccess_(setAccess) {}

    /// Marks a list of children. This is the library's own, so it lies apart from the attributes.
    struct ChildListMark {};
    constexpr explicit ZBCOSOptions(ChildListMark) : childList_(true) {}

    constexpr bool has(ZBCOSAttribute attribute) const { return (attributes_ & bit(attribute)) != 0; }
    constexpr bool isChildList() const { return childList_; }

    /// Who may read a property or call a method.
    constexpr kcos::COSAccess getAccess() const { return getAccess_.value_or(kcos::COSAccess::Public); }
    constexpr kcos::COSAccess getSetAccess() const { return setAccess_.value_or(kcos::COSAccess::Public); }

    /// Merges: the right side wins wherever it says something explicitly.
    friend constexpr ZBCOSOptions operator|(ZBCOSOptions left, const ZBCOSOptions& right) {
        left.attributes_ = (left.attributes_ & ~right.explicitMask_) | (right.attributes_ & right.explicitMask_);
        left.explicitMask_ |= right.explicitMask_;
        if (right.getAccess_) left.getAccess_ = right.getAccess_;
        if (right.setAccess_) left.setAccess_ = right.setAccess_;
        left.childList_ = left.childList_ || right.childList_;
        return left;
    }

private:
    using enum ZBCOSAttribute;

    static constexpr std::uint32_t bit(ZBCOSAttribute attribute) { return 1U << static_cast<unsigned>(attribute); }

    std::uint32_t attributes_ =
        bit(CopyAllowed) | bit(InspectAllowed) | bit(AbortSet) | bit(Visible) | bit(ReturnsObject) | bit(Undoable);
    std::uint32_t explicitMask_ = 0;
    std::optional<kcos::COSAccess> getAccess_;
    std::optional<kcos::COSAccess> setAccess_;
    bool childList_ = false;
};

// For any member.

/// Usable, but not listed or displayed.
inline constexpr ZBCOSOptions hidden{ZBCOSAttribute::Visible, false};
inline constexpr ZBCOSOptions sealed{ZBCOSAttribute::Sealed, true};
/// Scripts cannot call the method, or read the property.
inline constexpr ZBCOSOptions protectedAccess{kcos::COSAccess::Protected, std::nullopt};
inline constexpr ZBCOSOptions privateAccess{kcos::COSAccess::Private, std::nullopt};

// For properties.

/// Scripts cannot write it; undo, copying and loading can.
inline constexpr ZBCOSOptions privateSet{std::nullopt, kcos::COSAccess::Private};
/// A write records a `PropertyChanged`, unless the property is hidden.
inline constexpr ZBCOSOptions observable{ZBCOSAttribute::ListenerSetAllowed, true};
/// A write records no undo step: the setter records its own.
inline constexpr ZBCOSOptions notUndoable{ZBCOSAttribute::Undoable, false};
/// The setter runs even for the value that the property already has.
inline constexpr ZBCOSOptions noAbortSet{ZBCOSAttribute::AbortSet, false};
/// Not saved.
inline constexpr ZBCOSOptions transient{ZBCOSAttribute::Transient, true};
inline constexpr ZBCOSOptions notCopied{ZBCOSAttribute::CopyAllowed, false};
/// Follows from other properties, and so is neither saved nor copied.
inline constexpr ZBCOSOptions dependent{ZBCOSAttribute::Dependent, true};
inline constexpr ZBCOSOptions containsObjects{ZBCOSAttribute::CanContainInterfaces, true};
inline constexpr ZBCOSOptions storedOnly{ZBCOSAttribute::StoredOnly, true};
/// A list of children, whose setter appends and serves copying and loading alone.
inline constexpr ZBCOSOptions childList = ZBCOSOptions{ZBCOSOptions::ChildListMark()} | containsObjects | privateSet;
/// An older name of another observable property.
inline constexpr ZBCOSOptions secondName = observable | transient | dependent;

// For methods and constructors.

/// Further arguments set properties of the result, or of the object when there is no result.
inline constexpr ZBCOSOptions nameValuePairs{ZBCOSAttribute::NameValuePairs, true};
/// Without this, a method that has no result returns its object.
inline constexpr ZBCOSOptions returnsNothing{ZBCOSAttribute::ReturnsObject, false};

}  // namespace qelcos
