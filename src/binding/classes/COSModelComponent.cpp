#include "binding/classes/ZBCOSClassInfo.h"
#include "core/ModelComponent.h"
#include "host/COSClass.h"

namespace qelcos {
namespace {

std::string uuidPropertyGetter(const ModelComponent& component) { return component.getUuid().toString(); }

void uuidPropertySetter(ModelComponent& component, const char* text) { component.setUuid(QelUuid(text)); }

kxArray parentPropertyGetter(const ModelComponent& component) {
    return component.getParent() ? toKxArray(component.getParent()) : kxArray();
}

/// Loading and copying give a text to its setter only where the component holds another, as the general path
/// does, but without a copy of the held one to compare with.
void fillNotes(ModelComponent& component, std::u16string notes) {
    if (notes != component.getNotes()) component.setNotes(std::move(notes));
}

void fillTag(ModelComponent& component, std::u16string tag) {
    if (tag != component.getTag()) component.setTag(std::move(tag));
}

/// As the general path does, without boxing the source's data and the copy's to compare them: most have none.
void cloneUserData(const ModelComponent& source, ModelComponent& copy) {
    const kxArray& data = source.getUserData();
    // Components without data share one empty value, which is identical to itself without a comparison.
    if (&data != &copy.getUserData() && !kxIsIdentical(data, copy.getUserData())) copy.setUserData(data);
}

/// To the listeners that the host calls after a write, a rename is a write of "Name".
void cloneName(const ModelComponent& source, ModelComponent& copy) { copy.fillNameFrom(source); }

void renameAndNotify(ModelComponent& component, std::u16string name) {
    const kcos::COSInterfacePtr object = component.getCOSInterface();
    const std::u16string oldName = component.getName();
    component.rename(std::move(name));
    if (!object->isDeleted() && component.getName() != oldName)
        object->notifyPostSet(*object->getClass().findProperty("Name"));
}

class COSModelComponent final : public ZBCOSClassInfo<ModelComponent> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ZBCOSAPI>();

        constexpr ZBCOSOptions identity = privateSet | notCopied | hidden;
        // A loaded identifier is stored without making one to compare it with.
        factory.addProperty("ID", &ModelComponent::getID, &ModelComponent::setID, identity);
        factory.addFillPaths(&ModelComponent::setID);
        factory.addProperty("UUID", &uuidPropertyGetter, &uuidPropertySetter, identity);
        factory.addFillPaths(&uuidPropertySetter);
        factory.addProperty("Name", &ModelComponent::getName, &ModelComponent::setName, notUndoable | observable);
        factory.addFillPaths(&ModelComponent::fillName, &cloneName);
        factory.addProperty("Parent", &parentPropertyGetter);
        factory.addProperty("Notes", &ModelComponent::getNotes, &ModelComponent::setNotes, observable);
        factory.addFillPaths(&fillNotes);
        factory.addProperty("Tag", &ModelComponent::getTag, &ModelComponent::setTag, observable);
        factory.addFillPaths(&fillTag);
        factory.addProperty("Type", &ModelComponent::getType);
        factory.addProperty("TypeInternal", &ModelComponent::getTypeInternal, hidden);
        factory.addProperty("UserData", &ModelComponent::getUserData, &ModelComponent::setUserData,
                            storedOnly | containsObjects);
        factory.addCloner(&cloneUserData);
        factory.addProperty("SessionID", &ZBCOSAPI::getSessionID, hidden);
        factory.addProperty("ParentModelSessionID", &ModelComponent::getParentModelSessionID, hidden);
        factory.addProperty("FullyQualifiedName", &ModelComponent::getFullyQualifiedName, hidden);
        factory.addProperty("DisplayQualifiedName", &ModelComponent::getDisplayQualifiedName, hidden);
        factory.addProperty("InUseCount", &ModelComponent::getInUseCount, hidden);
        factory.addProperty("PartiallyQualifiedNameReally", &ModelComponent::getPQNR, hidden);

        factory.addMethod("rename", &renameAndNotify);
        factory.addGetMethod(sealed);
        factory.addSetMethod(sealed);
        factory.addDelete(&ModelComponent::preDeleteCallback, sealed);
    }
};

}  // namespace

ClassInfoPtr makeCOSModelComponent() { return std::make_unique<COSModelComponent>(); }

}  // namespace qelcos
