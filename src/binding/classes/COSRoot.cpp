/*
 * Describes the singleton Root to the host, the object through which scripts reach the models and
 * both libraries. It is built on the singleton variant of the class info, and scripts obtain the
 * object by calling "getroot" rather than a constructor.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "library/Root.h"
#include "model/Model.h"

namespace qelcos {
namespace {

class COSRoot final : public ZBSingletonCOSClassInfo<Root> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ZBCOSAPI>();
        factory.addSingleton<Root>("getroot");

        // The libraries and the models have no setter: scripts change what they hold through
        // methods, not by assigning the property.
        factory.addProperty("BuiltinLibrary", &Root::getBuiltinLibrary, containsObjects);
        factory.addProperty("UserDefinedLibrary", &Root::getUserLibrary, containsObjects);
        factory.addProperty("Models", &Root::getModels, containsObjects);
        factory.addProperty("Type", &Root::getType);
        factory.addProperty("Tempdir", &Root::getTempdir, hidden);
        factory.addProperty("SendJSEvents", &Root::getSendJSEvents, &Root::setSendJSEvents, hidden);

        factory.addMethod("reset", &Root::resetRoot);
        factory.addMethod("addtolibrary", &Root::addObject, hidden);
        // An entry can be removed by giving the object itself, or by its type and name when the
        // caller holds no object.
        factory.addMethod("removefromlibrary", &Root::removeObject, hidden);
        factory.addMethod("removefromlibrary", &Root::removeByTypeAndName, hidden);
        factory.addMethod("enableSynchronizationOfLibrariesToDisk", &Root::enableSynchronizationOfLibrariesToDisk,
                          hidden);
        factory.addDelete(&Root::preDeleteCallback);
    }
};

}  // namespace

ClassInfoPtr makeCOSRoot() { return std::make_unique<COSRoot>(); }

}  // namespace qelcos
