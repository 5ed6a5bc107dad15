#pragma once

#include <optional>
#include <span>
#include <vector>

#include "host/COSAccess.h"
#include "host/COSDataType.h"
#include "host/Enumeration.h"

namespace kcos {

/// Describes one property to the host, and reads and writes it. The host never passes a deleted object.
class COSPropInfo {
public:
    virtual ~COSPropInfo() = default;

    virtual const char* getName() const = 0;
    virtual const std::string& getTypeWord() const = 0;

    /// Null when there is none.
    virtual const char* getDescription() const { return nullptr; }
    virtual const char* getDetailedDescription() const { return nullptr; }
    virtual const kxArray* getFactoryDefault() const { return nullptr; }

    virtual COSAccess getMemberGetAccess() const { return COSAccess::Public; }
    virtual COSAccess getMemberSetAccess() const { return COSAccess::Public; }

    // What the host may do with the property. The stand-in acts on only a few of these.
    virtual bool isSealed() const { return false; }
    virtual bool hasInternalDefault() const { return false; }
    virtual bool isInitAllowed() const { return false; }
    virtual bool isDefaultAllowed() const { return false; }
    virtual bool isResetAllowed() const { return false; }
    virtual bool isAbstract() const { return false; }
    virtual bool isVisible() const { return true; }
    virtual bool isTransient() const { return false; }
    virtual bool isDependent() const { return false; }
    virtual bool isCopyAllowed() const { return true; }
    virtual bool isWarnOnCopyError() const { return false; }
    virtual bool isAbortSet() const { return true; }
    virtual bool isListenerGetAllowed() const { return false; }
    virtual bool isListenerSetAllowed() const { return false; }
    virtual bool isInspectAllowed() const { return true; }
    virtual bool isNeverAmbiguous() const { return false; }
    virtual double getPartialMatchPriority() const { return 1.0; }
    virtual bool isStatic() const { return false; }
    virtual bool isGrandfathered() const { return false; }
    virtual bool isWeakReference() const { return false; }
    virtual bool isDestructible() const { return true; }
    virtual bool canContainInterfaces() const { return false; }
    virtual bool hasSetter() const = 0;

    /// True for a list of children. Its setter appends, so a write cannot be undone by writing the old value.
    virtual bool isChildList() const { return false; }

    /// The caller hands the value back to `destroyValue`.
    virtual COSValue getValue(COSInterface& object) const = 0;
    virtual void destroyValue(COSValue value) const noexcept = 0;

    /// The host objects that the property's value on `object` holds, each once. For a property that can
    /// contain interfaces.
    virtual Enumeration<COSInterface*> getInterfaces(COSClient /*client*/, COSInterface& /*object*/) const {
        return {};
    }

    /// The host arrays that the value holds apart from its host objects.
    virtual Enumeration<const kxArray*> getJXArrays(COSClient /*client*/, COSInterface& /*object*/) const { return {}; }

    /// One element of an object list, without building the list. Nothing when the property has no such
    /// short cut or the index is beyond the end: the host then reads the whole value.
    virtual std::optional<kxArray> getElement(COSInterface& /*object*/, std::size_t /*index*/) const { return {}; }

    /// For copying: the native objects of an object list on `native`, in order, or the one object or none of a
    /// property that holds at most one, read without making a host object for any of them. False, and nothing
    /// added, where the property has no such short cut.
    virtual bool getNativeElements(void* /*native*/, std::vector<void*>& /*elements*/) const { return false; }

    /// For copying: whether `fillNativeElements` can fill the object list, so that a copy may make the list's new
    /// objects without host objects.
    virtual bool hasNativeElementsFiller() const { return false; }

    /// Fills the object list of a new object that has no parent yet with new native objects, as filling it with their
    /// host objects would. Only for a property that `hasNativeElementsFiller`.
    virtual void fillNativeElements(void* /*native*/, std::span<void* const> /*elements*/) const {}

    /// A user's write, with its undo step and its event. The value stays the caller's.
    virtual void setValue(COSInterface& object, COSValue value) const = 0;

    /// The bare getter and setter, for undo, copying and loading: no test, no undo step, no event.
    /// The caller destroys the value that it gets, or gives, through the data type.
    virtual COSValue getNativeValue(void* native) const = 0;
    virtual void setNativeValue(void* native, COSValue value) const = 0;

    /// For copying and loading, which fill a new object that has no parent yet: the bare setter, unless the object
    /// holds the value already. A property may have a quicker way that leaves the same state, skipping what only
    /// matters to an object in a model (its undo step, its events, its symbol table) or reading no value back.
    virtual void fillNativeValue(void* native, COSValue value) const {
        const COSDataType& type = getDataType();
        const COSValue held = getNativeValue(native);
        const bool isHeld = type.isEqual(value, held);
        type.destroyValue(held);
        if (!isHeld) setNativeValue(native, value);
    }

    /// For copying: gives the new object the value of `source` as filling it would, but takes over what the source
    /// has worked out already, such as a parsed text. False, and nothing done, where the property has no such way.
    virtual bool cloneNativeValue(const void* /*source*/, void* /*copy*/) const { return false; }

    /// What the type word means now.
    const COSDataType& getDataType() const {
        return type_.getTypeOnDemand([this]() -> std::string_view { return getTypeWord(); });
    }
    const COSTypeConversion& getConversion() const {
        return type_.getConversionOnDemand([this]() -> std::string_view { return getTypeWord(); });
    }

private:
    COSTypeCache type_;
};

}  // namespace kcos
