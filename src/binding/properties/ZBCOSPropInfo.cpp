#include "binding/properties/ZBCOSPropInfo.h"

#include <stdexcept>

#include "core/Messages.h"
#include "host/Text.h"
#include "toolbox/TransactionManager.h"

namespace qelcos {

using namespace TransactionFramework;

ZBCOSPropInfo::ZBCOSPropInfo(std::string name, BoundFunction getter, BoundFunction setter, ElementGetter elementGetter,
                             ZBCOSOptions options)
    : name_(std::move(name)),
      typeWord_(getter.resultWords.at(0)),
      getter_(std::move(getter.call)),
      setter_(std::move(setter.call)),
      elementGetter_(std::move(elementGetter)),
      options_(setter_ ? options : options | privateSet | transient | notCopied),
      undoDescription_(u"Change property " + fl::i18n::to_ustring(name_)),
      stepDescription_(u"Set " + fl::i18n::to_ustring(name_)) {
    if (!getter.argumentWords.empty() || (setter_ && setter.argumentWords != getter.resultWords)) {
        throw std::logic_error("The getter and the setter of " + name_ + " must give and take one value of one type.");
    }
}

std::optional<kxArray> ZBCOSPropInfo::getElement(kcos::COSInterface& object, std::size_t index) const {
    const ZBCOSAPI* element = elementGetter_ ? elementGetter_(*getBoundObject(object), index) : nullptr;
    if (!element) return std::nullopt;
    return toKxArray(element);
}

void ZBCOSPropInfo::setValue(kcos::COSInterface& object, kcos::COSValue value) const {
    if (!setter_) return;
    ZBCOSAPI& native = *getBoundObject(object);
    if (native.getIsBuiltIn()) {
        qelError("Velorin:CannotChangeBuiltinLibraryComponent", bmodel::CannotChangeBuiltinLibraryComponent());
    }

    const TransactionPtr transaction = TransactionManager::getInstance().createTransaction(native);
    if (isUndoable()) transaction->push(TransactionManager::createUndoFcn(native, *this, false), undoDescription_);
    try {
        setNativeValue(&native, value);
    } catch (...) {
        // A refused value leaves nothing to restore, and the rollback must not run the setter again.
        transaction->withdrawFirstClosure();
        throw;
    }
    if (isVisible() && isListenerSetAllowed()) {
        transaction->push(std::make_unique<PropertyChanged>(&native, name_, true));
        transaction->setDescription(stepDescription_);
    }
    transaction->commit();
}

kcos::COSValue ZBCOSPropInfo::getNativeValue(void* native) const {
    kcos::COSValue value;
    getter_(static_cast<ZBCOSAPI*>(native), {}, {&value, 1});
    return value;
}

void ZBCOSPropInfo::setNativeValue(void* native, kcos::COSValue value) const {
    if (setter_) setter_(static_cast<ZBCOSAPI*>(native), {&value, 1}, {});
}

}  // namespace qelcos
