/*
 * Saves the value a property has before a change and hands out closures that put it back. Saving
 * reads the object at once, so a closure has to be made before the property is written. Running
 * one makes a closure for the present value, pushes it on a new transaction and then writes the
 * old value, so an undo can itself be undone.
 */
#include "host/COSClass.h"
#include "host/COSPropInfo.h"
#include "host/Text.h"
#include "toolbox/PropertyValue.h"
#include "toolbox/ToolboxMessages.h"
#include "toolbox/TransactionManager.h"
#include "toolbox/qelError.h"

namespace qelcos::TransactionFramework {
namespace {

/// The objects that a property referred to. Handles would not do: a delete and its undo replace them.
class SavedObjects {
public:
    explicit SavedObjects(const kxArray& array) : class_(&array.objectClass()), isRow_(array.rows() == 1) {
        for (const auto& handle : array.objects()) objects_.emplace_back(getBoundObject(*handle));
    }

    /// Those that exist now.
    kxArray toKxArray() const {
        std::vector<kcos::COSInterfacePtr> handles;
        // Deleted objects drop out, so a saved 1x3 row with one object gone comes back as 1x2.
        for (const auto& object : objects_) {
            if (object && object->isLive()) handles.push_back(object->releaseCOSInterfacePtr());
        }
        // With no survivors the array is 1x0 or 0x1 and still has its class.
        kxArray array = omCreateKCOSMatrix(isRow_ ? 1 : handles.size(), isRow_ ? handles.size() : 1, *class_);
        for (std::size_t i = 0; i < handles.size(); ++i) omSetArrayElement(array, i, handles[i]);
        return array;
    }

private:
    const kcos::COSClass* class_;
    bool isRow_;
    std::vector<ObjectRef<ZBCOSAPI>> objects_;
};

/// The value that one property of one object had.
class SavedProperty {
public:
    SavedProperty(ZBCOSAPI& object, const kcos::COSPropInfo& property, bool withEvent)
        : object_(object), property_(property), withEvent_(withEvent) {
        value_.emplace(property, &object);
        if (!hasClassType(property)) return;
        if (const kxArray array = value_->toKxArray(); omIsKCOS(array) && !kxIsEmpty(array)) {
            objects_.emplace(array);
            // From here until `restore` only `objects_` is set; `restore` builds a new value from
            // the objects that are live by then.
            value_.reset();
        }
    }

    void restore() {
        ZBCOSAPI* object = object_.get();
        if (!object) return;
        if (objects_) value_.emplace(property_, objects_->toKxArray());

        const auto transaction = TransactionManager::getInstance().createTransaction(*object);
        // Pushed before the write, since making the closure reads the value that the write
        // replaces.
        transaction->push(TransactionManager::createUndoFcn(*object, property_, withEvent_),
                          u"Change property " + fl::i18n::to_ustring(property_.getName()));
        try {
            value_->writeTo(object);
        } catch (...) {
            // The write failed, so the closure pushed above has no change to take back.
            transaction->withdrawFirstClosure();
            throw;
        }
        if (withEvent_ || property_.isListenerSetAllowed()) {
            transaction->push(std::make_unique<PropertyChanged>(object, property_.getName(), true));
        }
        transaction->commit();
    }

private:
    ObjectRef<ZBCOSAPI> object_;
    // Held by reference, so the property's description has to outlive the closure.
    const kcos::COSPropInfo& property_;
    bool withEvent_;
    std::optional<PropertyValue> value_;
    std::optional<SavedObjects> objects_;
};

const kcos::COSPropInfo& getProperty(const ZBCOSAPI& object, std::string_view name) {
    const kcos::COSClass& cls = object.getHostClass();
    const kcos::COSPropInfo* property = cls.findProperty(name);
    if (!property) qelError("Velorin:InternalError", Velorin::toolbox::NoSuchProperty(cls.getName(), name));
    return *property;
}

}  // namespace

UndoFunction TransactionManager::createUndoFcn(ZBCOSAPI& object, const kcos::COSPropInfo& property, bool withEvent) {
    // A child list gets no closure here, so callers have to expect null.
    if (property.isChildList()) return nullptr;
    // `SavedProperty` holds a `PropertyValue`, which cannot be copied, so copies of the closure
    // share one through the pointer.
    return [saved = std::make_shared<SavedProperty>(object, property, withEvent)] { saved->restore(); };
}

UndoFunction TransactionManager::createUndoFcn(ZBCOSAPI& object, std::string_view property) {
    return createUndoFcn(object, getProperty(object, property), false);
}

UndoFunctionAndEvent TransactionManager::createUndoFcnAndEvent(ZBCOSAPI& object, std::string_view property) {
    return {createUndoFcn(object, getProperty(object, property), true),
            std::make_unique<PropertyChanged>(&object, std::string(property), true)};
}

}  // namespace qelcos::TransactionFramework
