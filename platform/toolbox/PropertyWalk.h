#pragma once

#include <vector>

#include "host/COSClass.h"
#include "toolbox/PropertyValue.h"

namespace qelcos {
class NativeMaker;
}

/// What copying, saving and loading share. Internal to the toolbox.
namespace qelcos::walk {

enum class Purpose { Copy, Save };

/// The properties of one class that a walk takes.
struct Plan {
    /// False for a class whose objects cannot be rebuilt from their properties.
    bool isRebuildable = false;

    /// A superclass's first, then in order of registration.
    std::vector<const kcos::COSPropInfo*> properties;

    /// Comes after the others, since it may refer to any object. Null when the class has none.
    const kcos::COSPropInfo* userData = nullptr;

    /// Makes the class's objects without host objects; null where the class cannot.
    const NativeMaker* maker = nullptr;
};

const Plan& getPlan(const kcos::COSClass& cls, Purpose purpose);

/// The walks keep a list of levels instead of recursing, so that a model's depth is bounded by its memory, not by
/// the stack. Saved bytes are bounded still, far beyond any model that fits in memory, so that forged bytes cannot
/// claim an endless depth.
inline constexpr std::size_t kMaxDepth = 10'000'000;

/// Raises when a walk that has `depth` levels open would open another.
void checkDepth(std::size_t depth);

/// Gives a new object its value, unless it holds that value already.
void fill(void* native, const PropertyValue& value);
void fill(const kcos::COSInterface& object, const PropertyValue& value);

/// The same with a value that stays the caller's, such as a text that loading lends.
void fillLent(const kcos::COSInterface& object, const kcos::COSPropInfo& property, kcos::COSValue value);

/// Destroys the objects of a walk that failed, also those that a cycle or a new parent keeps alive.
void destroyAll(std::span<const kcos::COSInterfacePtr> objects) noexcept;

}  // namespace qelcos::walk
