/*
 * Describes the package's abstract root to the host, with members that the classes below it can
 * share. The lifetime answers agree with each other: there is no native object, so creating one
 * gives null and destroying one does nothing. defineMembers adds three host mixins, passes search
 * and comparison on to the host's "handle" class, and adds the display hooks last. The class is
 * local to its file, so makeCOSObject is how other code obtains it.
 */
#include "binding/classes/COSDisplay.h"
#include "binding/classes/Placeholder.h"
#include "binding/classes/ZBCOSClassInfo.h"

namespace qelcos {
namespace {

std::unique_ptr<Placeholder> makeDefaultScalarElement() { return std::make_unique<Placeholder>(); }

/// The abstract root of the package. It has no data types and no objects of its own, and answers the host's
/// defaults where the other classes differ.
class COSObject final : public ZBCOSPackageClassInfo {
public:
    const char* getName() const override { return "Object"; }
    // Null goes together with the empty destroyInstance: if an object were ever made here, nothing
    // would release it.
    void* createInstance(kcos::COSInterface& /*object*/) const override { return nullptr; }
    void destroyInstance(void* /*native*/) const override {}
    bool isOkToDestroyInstance(kcos::COSInterface& /*object*/) const override { return false; }
    bool isAbstractClass() const override { return true; }
    bool classTraitAfterInexactWarning() const override { return false; }

private:
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass("tessal.mixin.Heterogeneous");
        factory.addSuperclass("tessal.mixin.SetGet");
        factory.addSuperclass("tessal.mixin.CustomDisplay");

        const kcos::COSMethodSignature search{.inputs = {"any"}, .outputs = {"any"}, .inputsOpenEnded = true};
        const kcos::COSMethodSignature comparison{.inputs = {"any", "any"}, .outputs = {"any"}};
        factory.addForwardingMethod("findobj", search, forwardToClass("handle", "findobj"), sealed);
        factory.addForwardingMethod("eq", comparison, forwardToClass("handle", "eq"), sealed);
        factory.addForwardingMethod("ne", comparison, forwardToClass("handle", "ne"), sealed);
        factory.addCopyObj(&ZBCOSAPI::errorOnCopyObj);
        // The root is abstract, so an instance of a concrete class, Placeholder, has to serve as
        // the default element.
        factory.addStaticMethod("getDefaultScalarElement", &makeDefaultScalarElement,
                                protectedAccess | hidden | sealed);
        addDisplayHooks(factory);
    }
};

}  // namespace

ClassInfoPtr makeCOSObject() { return std::make_unique<COSObject>(); }

}  // namespace qelcos
