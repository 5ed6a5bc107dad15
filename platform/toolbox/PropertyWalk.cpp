/*
 * Decides once per class and purpose which properties a walk takes, and keeps that plan for later
 * calls. It also writes values into new objects and destroys the objects of a failed walk, both
 * inside an `UnrecordedScope`.
 */
#include "toolbox/PropertyWalk.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "toolbox/ToolboxMessages.h"
#include "toolbox/TransactionManager.h"
#include "toolbox/qelError.h"

namespace qelcos::walk {
namespace {

bool isTaken(const kcos::COSPropInfo& property, Purpose purpose) {
    if (property.isDependent()) return false;
    return purpose == Purpose::Copy ? property.isCopyAllowed() : !property.isTransient();
}

Plan makePlan(const kcos::COSClass& cls, Purpose purpose) {
    const kcos::COSClassInfo& info = cls.getInfo();
    Plan plan;
    plan.isRebuildable = ZBCOSAPI::isBoundClass(cls) && !info.isSingleton() && !info.isAbstractClass();
    if (plan.isRebuildable) plan.maker = dynamic_cast<const NativeMaker*>(&info);
    const std::vector<std::string> carried = info.getCarriedProperties();
    for (const kcos::COSPropInfo* property : cls.getProperties()) {
        const std::string_view name = property->getName();
        const bool isCarried = std::ranges::find(carried, name) != carried.end();
        // A carried property skips the tests of `isTaken`, even when it is dependent or transient,
        // but without a setter it is left out too.
        if (!property->hasSetter() || !(isCarried || isTaken(*property, purpose))) continue;
        if (name == "UserData") {
            plan.userData = property;
        } else {
            plan.properties.push_back(property);
        }
    }
    return plan;
}

}  // namespace

const Plan& getPlan(const kcos::COSClass& cls, Purpose purpose) {
    // Callers keep references to the plans. A `std::map` does not move its entries when others are
    // added, so those references stay valid.
    static std::map<std::pair<const kcos::COSClass*, Purpose>, Plan> plans;
    const auto found = plans.find({&cls, purpose});
    if (found != plans.end()) return found->second;
    return plans.emplace(std::pair(&cls, purpose), makePlan(cls, purpose)).first->second;
}

void checkDepth(std::size_t depth) {
    // `depth` counts the levels already open: 9,999,999 still passes and 10,000,000 raises.
    if (depth >= kMaxDepth) qelError("Velorin:NestedTooDeeply", Velorin::toolbox::NestedTooDeeply(kMaxDepth));
}

void fill(void* native, const PropertyValue& value) {
    // Stays open until the function returns, so it covers the write below.
    const TransactionFramework::TransactionManager::UnrecordedScope unrecorded;
    value.fillInto(native);
}

void fill(const kcos::COSInterface& object, const PropertyValue& value) { fill(object.getNative(), value); }

void fillLent(const kcos::COSInterface& object, const kcos::COSPropInfo& property, kcos::COSValue value) {
    const TransactionFramework::TransactionManager::UnrecordedScope unrecorded;
    property.fillNativeValue(object.getNative(), value);
}

void destroyAll(std::span<const kcos::COSInterfacePtr> objects) noexcept {
    std::unordered_set<const ZBCOSAPI*> made;
    // The whole set has to be known before the first discard, because a parent may come later in
    // the list than its child.
    for (const auto& handle : objects) made.insert(getBoundObject(*handle));

    const TransactionFramework::TransactionManager::UnrecordedScope unrecorded;
    for (const auto& handle : objects) {
        // Looked up again for each handle, since an earlier discard may have taken this object
        // along. The addresses in `made` are only compared, never followed.
        const ZBCOSAPI* object = getBoundObject(*handle);
        const auto isMade = [&](const ZBCOSAPI* holder) { return made.contains(holder); };
        // A child goes with its parent.
        if (object && std::ranges::none_of(object->getHolders(), isMade)) handle->discard();
    }
}

}  // namespace qelcos::walk
