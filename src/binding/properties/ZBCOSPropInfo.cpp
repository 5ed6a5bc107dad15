/*
 * Carries reads and writes of one property between a host object and the native object behind it.
 * A read through the host object finds the native object and runs the getter; a write through
 * setValue opens a transaction, stores the undo closure, runs the setter, adds the change event
 * and commits. The calls that take a native pointer go straight to the bound functions and add no
 * transaction, undo step or event of their own. The filler, the cloner and the list reader and
 * writer are installed after construction, so callers can ask, or are told by the result, whether
 * such a path exists.
 */
#include "binding/properties/ZBCOSPropInfo.h"

#include <set>
#include <stdexcept>

#include "core/Edit.h"
#include "core/Messages.h"
#include "host/OwnedValue.h"
#include "host/Text.h"
#include "toolbox/TransactionManager.h"

namespace qelcos {

using namespace TransactionFramework;

/// The host objects in one value, each once, handed out in the order of their addresses.
class PropInterfaceEnum final : public kcos::EnumerationUtil<kcos::COSInterface*> {
public:
    /// Objects in structs and cells count; those in other arrays (tables among them) do not.
    void collect(const kxArray& array) {
        // Structs and cells are walked recursively, so an object nested at some depth is still
        // found. A struct array of 2 elements with fields a and b leads to 4 further calls.
        if (kxIsStruct(array)) {
            for (std::size_t i = 0; i < array.size(); ++i) {
                for (const std::string& field : array.fieldNames()) collect(*kxGetField(array, i, field));
            }
        } else if (kxIsCell(array)) {
            for (const kxArray& cell : array.cells()) collect(cell);
        } else if (omIsKCOS(array)) {
            // The set drops repeats: an array that holds one object twice adds it once.
            found_.insert(array.objects().begin(), array.objects().end());
        }
    }

    // Must follow the last collect. Until then next_ stands at the end and the enumeration looks
    // empty.
    void start() { next_ = found_.begin(); }
    bool hasMoreElements() const override { return next_ != found_.end(); }
    kcos::COSInterface* nextElement() override { return (next_++)->get(); }

private:
    // Counted, so that the objects outlive a value that was their only holder.
    std::set<kcos::COSInterfacePtr> found_;
    std::set<kcos::COSInterfacePtr>::const_iterator next_ = found_.end();
};

// The members are initialised in the order of their declaration, which this list relies on:
// options_ asks the member setter_, already filled, and the descriptions read name_, since the
// parameter has been moved from. A getter without a result word throws at once from at(0).
ZBCOSPropInfo::ZBCOSPropInfo(std::string name, BoundFunction getter, BoundFunction setter, ElementGetter elementGetter,
                             ZBCOSOptions options, bool givesHostArrays)
    : name_(std::move(name)),
      typeWord_(getter.resultWords.at(0)),
      getter_(std::move(getter.call)),
      setter_(std::move(setter.call)),
      elementGetter_(std::move(elementGetter)),
      options_(setter_ ? options : options | privateSet | transient | notCopied),
      givesHostArrays_(givesHostArrays),
      undoDescription_(u"Change property " + fl::i18n::to_ustring(name_)),
      stepDescription_(u"Set " + fl::i18n::to_ustring(name_)) {
    // Only the call bodies were moved out above, so the words can still be compared here. A getter
    // that gives "double" passes with a setter that takes "double", and fails with one that takes
    // "double" twice.
    if (!getter.argumentWords.empty() || (setter_ && setter.argumentWords != getter.resultWords)) {
        throw std::logic_error("The getter and the setter of " + name_ + " must give and take one value of one type.");
    }
}

kcos::COSValue ZBCOSPropInfo::getValue(kcos::COSInterface& object) const {
    void* native = object.getNative();
    return native ? getNativeValue(native) : kcos::COSValue();
}

kcos::Enumeration<kcos::COSInterface*> ZBCOSPropInfo::getInterfaces(kcos::COSClient /*client*/,
                                                                    kcos::COSInterface& object) const {
    // Holds the value that the getter made until the objects in it have been collected; the
    // enumeration then keeps its own counted references.
    const kcos::OwnedValue value(*this, getValue(object));
    auto found = std::make_unique<PropInterfaceEnum>();
    if (givesHostArrays_) found->collect(ArrayTraits::fromValue(value.get()));
    found->start();
    return kcos::Enumeration<kcos::COSInterface*>(found.release());
}

std::optional<kxArray> ZBCOSPropInfo::getElement(kcos::COSInterface& object, std::size_t index) const {
    ZBCOSAPI* native = getBoundObject(object);
    const ZBCOSAPI* element = elementGetter_ && native ? elementGetter_(*native, index) : nullptr;
    if (!element) return std::nullopt;
    return toKxArray(element);
}

bool ZBCOSPropInfo::getNativeElements(void* native, std::vector<void*>& elements) const {
    ZBCOSAPI& object = *static_cast<ZBCOSAPI*>(native);
    if (elementsReader_) {
        elementsReader_(object, elements);
        return true;
    }
    if (!elementGetter_) return false;
    // The size of the vector is the next index to ask for, so the vector must come in empty. A
    // list of 3 is asked for 0, 1, 2 and 3, and the null at 3 ends the loop.
    while (const ZBCOSAPI* element = elementGetter_(object, elements.size())) {
        elements.push_back(const_cast<ZBCOSAPI*>(element));
    }
    return true;
}

void ZBCOSPropInfo::fillNativeElements(void* native, std::span<void* const> elements) const {
    // Needs a writer: ask hasNativeElementsFiller first, as calling an empty std::function throws.
    elementsWriter_(*static_cast<ZBCOSAPI*>(native), elements);
}

void ZBCOSPropInfo::setValue(kcos::COSInterface& object, kcos::COSValue value) const {
    // Without a setter or a native object the write is dropped silently, not reported.
    if (!setter_ || !object.getNative()) return;
    ZBCOSAPI& native = *getBoundObject(object);
    if (native.getIsBuiltIn()) {
        qelError("Velorin:CannotChangeBuiltinLibraryComponent", bmodel::CannotChangeBuiltinLibraryComponent());
    }

    const TransactionPtr transaction = TransactionManager::getInstance().createTransaction(native);
    // Has to come before the setter runs, because the closure keeps the value that the property
    // has now.
    if (isUndoable()) transaction->push(TransactionManager::createUndoFcn(native, *this, false), undoDescription_);
    try {
        setNativeValue(&native, value);
    } catch (...) {
        // A refused value leaves nothing to restore, and the rollback must not run the setter again. The setter's own
        // edits need no level of their own to be taken back before the closure goes: it keeps the old value and weak
        // references, and nothing that they bring back depends on it.
        transaction->withdrawFirstClosure();
        throw;
    }
    // Reached only after the setter has accepted the value, so a refused write announces nothing.
    // The description is set even when nobody hears the event.
    if (isVisible() && isListenerSetAllowed() && !object.suppressesChangeEvents()) {
        if (isHeard(native)) transaction->push(std::make_unique<PropertyChanged>(&native, name_, true));
        transaction->setDescription(stepDescription_);
    }
    transaction->commit();
}

kcos::COSValue ZBCOSPropInfo::getNativeValue(void* native) const {
    kcos::COSValue value;
    // No arguments go in, and the getter writes its one result into the local word through the
    // span.
    getter_(static_cast<ZBCOSAPI*>(native), {}, {&value, 1});
    return value;
}

void ZBCOSPropInfo::setNativeValue(void* native, kcos::COSValue value) const {
    if (setter_) setter_(static_cast<ZBCOSAPI*>(native), {&value, 1}, {});
}

void ZBCOSPropInfo::fillNativeValue(void* native, kcos::COSValue value) const {
    if (!filler_) return COSPropInfo::fillNativeValue(native, value);
    filler_(static_cast<ZBCOSAPI*>(native), {&value, 1}, {});
}

bool ZBCOSPropInfo::cloneNativeValue(const void* source, void* copy) const {
    // False tells the caller that nothing was copied and that it must take another path.
    if (!cloner_) return false;
    cloner_(*static_cast<const ZBCOSAPI*>(source), *static_cast<ZBCOSAPI*>(copy));
    return true;
}

void ZBCOSPropInfo::setFillPaths(BoundFunction filler, Cloner cloner) {
    // An empty filler skips the check and leaves fillNativeValue on the base class's path.
    if (filler.call && filler.argumentWords != std::vector{typeWord_}) {
        throw std::logic_error("The filler of " + name_ + " must take one value of the property's type.");
    }
    filler_ = std::move(filler.call);
    cloner_ = std::move(cloner);
}

}  // namespace qelcos
