/*
 * Registers Placeholder with a private constructor, so scripts cannot make one, while native code
 * such as the root's default element still can.
 */
#include "binding/classes/Placeholder.h"
#include "binding/classes/ZBCOSClassInfo.h"

namespace qelcos {
namespace {

class COSPlaceholder final : public ZBCOSClassInfo<Placeholder> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ZBCOSAPI>();
        factory.addConstructor(privateAccess);
    }
};

}  // namespace

ClassInfoPtr makeCOSPlaceholder() { return std::make_unique<COSPlaceholder>(); }

}  // namespace qelcos
