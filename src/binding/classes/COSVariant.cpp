/*
 * Describes Variant to the host as a ModelComponent that holds content and can be switched active.
 * Scripts can construct variants freely, edit the content through overloaded methods, and then
 * verify or commit it.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "binding/types/VariantContentTypes.h"
#include "model/Model.h"
#include "settings/ConfigurationSet.h"
#include "settings/Variant.h"

namespace qelcos {
namespace {

class COSVariant final : public ZBCOSClassInfo<Variant> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ModelComponent>();
        // Name-value pairs are allowed even without a name, unlike the empty constructors of the
        // unit classes.
        factory.addConstructor(nameValuePairs);
        factory.addConstructor(&Variant::setName, nameValuePairs);
        factory.addConstructor(&Variant::setNameAndContent, nameValuePairs);

        factory.addProperty("Active", &Variant::getActive, &Variant::setActive, observable);
        factory.addProperty("Content", &Variant::getContent, &Variant::setContent, observable);

        // Content comes from another variant or is given directly; removal takes an index or the
        // content itself.
        factory.addMethod("addcontent", &Variant::addContentFromAnotherVariant);
        factory.addMethod("addcontent", &Variant::addContent);
        factory.addMethod("rmcontent", &Variant::removeContentByIndex);
        factory.addMethod("rmcontent", &Variant::removeContent);
        factory.addMethod("commit", &Variant::commit);
        // Despite their script names, these two are hidden rather than registered with private
        // access.
        factory.addMethod("privateresolve", &Variant::resolve, hidden);
        factory.addMethod("privatevalidatecontent", &Variant::validateContent, hidden);
        factory.addMethod("verify", &Variant::verify);
        factory.addMethod("verify", &Variant::verifyWithConfigSet);
        factory.addCopyObj(&Variant::initializeOnCopy);
        // This form of copyobj names no native function, so initializeOnCopy belongs to the entry
        // above only.
        factory.addCopyObj(hidden);
    }
};

}  // namespace

ClassInfoPtr makeCOSVariant() { return std::make_unique<COSVariant>(); }

}  // namespace qelcos
