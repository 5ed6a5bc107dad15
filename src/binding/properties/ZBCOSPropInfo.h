#pragma once

#include <functional>
#include <string>

#include "binding/methods/BoundFunction.h"
#include "binding/properties/ZBCOSOptions.h"
#include "host/COSPropInfo.h"

namespace qelcos {

/// One property of a bound class: its attributes, and the paths of a read and of a write.
class ZBCOSPropInfo final : public kcos::COSPropInfo {
public:
    /// One object of a list property; null beyond the end.
    using ElementGetter = std::function<const ZBCOSAPI*(ZBCOSAPI& object, std::size_t index)>;

    /// The setter and the element getter may be empty. Without a setter the property is closed to writes
    /// and is neither saved nor copied, whatever `options` says. `givesHostArrays` says that the getter's
    /// values are host arrays, which may hold host objects.
    ZBCOSPropInfo(std::string name, BoundFunction getter, BoundFunction setter, ElementGetter elementGetter,
                  ZBCOSOptions options, bool givesHostArrays);

    const char* getName() const override { return name_.c_str(); }
    const std::string& getTypeWord() const override { return typeWord_; }

    kcos::COSAccess getMemberGetAccess() const override { return options_.getAccess(); }
    kcos::COSAccess getMemberSetAccess() const override { return options_.getSetAccess(); }

    // Each answers its attribute; the write path asks them too.
    bool isSealed() const override { return options_.has(ZBCOSAttribute::Sealed); }
    bool isInitAllowed() const override { return options_.has(ZBCOSAttribute::InitAllowed); }
    bool isDefaultAllowed() const override { return options_.has(ZBCOSAttribute::DefaultAllowed); }
    bool isResetAllowed() const override { return options_.has(ZBCOSAttribute::ResetAllowed); }
    bool isAbstract() const override { return options_.has(ZBCOSAttribute::Abstract); }
    bool isVisible() const override { return options_.has(ZBCOSAttribute::Visible); }
    bool isTransient() const override { return options_.has(ZBCOSAttribute::Transient); }
    bool isDependent() const override { return options_.has(ZBCOSAttribute::Dependent); }
    bool isCopyAllowed() const override { return options_.has(ZBCOSAttribute::CopyAllowed); }
    bool isAbortSet() const override { return options_.has(ZBCOSAttribute::AbortSet); }
    bool isListenerGetAllowed() const override { return options_.has(ZBCOSAttribute::ListenerGetAllowed); }
    bool isListenerSetAllowed() const override { return options_.has(ZBCOSAttribute::ListenerSetAllowed); }
    bool isInspectAllowed() const override { return options_.has(ZBCOSAttribute::InspectAllowed); }
    bool isGrandfathered() const override { return options_.has(ZBCOSAttribute::Grandfathered); }
    bool canContainInterfaces() const override { return options_.has(ZBCOSAttribute::CanContainInterfaces); }
    bool isChildList() const override { return options_.isChildList(); }
    bool isUndoable() const { return options_.has(ZBCOSAttribute::Undoable); }
    bool hasSetter() const override { return static_cast<bool>(setter_); }

    /// The zero word, without asking the getter, when the object carries no native object.
    kcos::COSValue getValue(kcos::COSInterface& object) const override;
    void destroyValue(kcos::COSValue value) const noexcept override { getDataType().destroyValue(value); }
    kcos::Enumeration<kcos::COSInterface*> getInterfaces(kcos::COSClient client,
                                                         kcos::COSInterface& object) const override;
    std::optional<kxArray> getElement(kcos::COSInterface& object, std::size_t index) const override;
    bool getNativeElements(void* native, std::vector<void*>& elements) const override;
    bool hasNativeElementsFiller() const override { return static_cast<bool>(elementsWriter_); }
    void fillNativeElements(void* native, std::span<void* const> elements) const override;
    void setValue(kcos::COSInterface& object, kcos::COSValue value) const override;
    kcos::COSValue getNativeValue(void* native) const override;
    void setNativeValue(void* native, kcos::COSValue value) const override;
    void fillNativeValue(void* native, kcos::COSValue value) const override;
    bool cloneNativeValue(const void* source, void* copy) const override;

    /// Copies the value from the source to the copy; see `kcos::COSPropInfo::cloneNativeValue`.
    using Cloner = std::function<void(const ZBCOSAPI& source, ZBCOSAPI& copy)>;

    /// Quicker paths for copying and loading, which take the setter's place there. Either may be empty.
    void setFillPaths(BoundFunction filler, Cloner cloner);

    /// Reads all the objects of a list property at once, for copying; see `getNativeElements`.
    using ElementsReader = std::function<void(ZBCOSAPI& object, std::vector<void*>& elements)>;
    void setElementsReader(ElementsReader reader) { elementsReader_ = std::move(reader); }

    /// Gives a new object's list its objects as the setter does, for copying; see `fillNativeElements`.
    using ElementsWriter = std::function<void(ZBCOSAPI& object, std::span<void* const> elements)>;
    void setElementsWriter(ElementsWriter writer) { elementsWriter_ = std::move(writer); }
    const Cloner& getCloner() const { return cloner_; }

private:
    std::string name_;
    std::string typeWord_;
    BoundFunction::Body getter_;
    BoundFunction::Body setter_;
    BoundFunction::Body filler_;
    Cloner cloner_;
    ElementGetter elementGetter_;
    ElementsReader elementsReader_;
    ElementsWriter elementsWriter_;
    ZBCOSOptions options_;
    bool givesHostArrays_;
    std::u16string undoDescription_;
    std::u16string stepDescription_;
};

namespace detail {

template <class T, ObjectForm form>
constexpr ObjectForm objectFormOf(const ObjectWord<T, form>*) {
    return form;
}

/// Whether the values of `R` are host arrays, as "any" and the forms of objects that must be there cross.
template <class R>
constexpr bool givesHostArrays() {
    using Traits = TraitsOf<R>;
    if constexpr (std::is_same_v<Traits, ArrayTraits>) {
        return true;
    } else if constexpr (requires { objectFormOf(static_cast<const Traits*>(nullptr)); }) {
        constexpr ObjectForm form = objectFormOf(static_cast<const Traits*>(nullptr));
        return form == ObjectForm::Scalar || form == ObjectForm::Vector;
    } else {
        return false;
    }
}

template <class R, class... P>
constexpr bool givesHostArrays(Shape<R, P...>) {
    return givesHostArrays<R>();
}

/// Binds a function from an object and an index to an element or null.
template <class F, class R, class Object, class Index>
ZBCOSPropInfo::ElementGetter bindElementGetter(F getElement, Shape<R, Object, Index>) {
    return [getElement](ZBCOSAPI& object, std::size_t index) -> const ZBCOSAPI* {
        return std::invoke(getElement, static_cast<Object>(object), index);
    };
}

/// A getter that gives a reference to a list that the object keeps can give one element too.
template <class F, class R, class Object>
ZBCOSPropInfo::ElementGetter deriveElementGetter([[maybe_unused]] F getList, Shape<R, Object>) {
    if constexpr (std::is_reference_v<R> && ObjectList<std::remove_cvref_t<R>>) {
        return [getList](ZBCOSAPI& object, std::size_t index) -> const ZBCOSAPI* {
            const auto& list = std::invoke(getList, static_cast<Object>(object));
            return index < list.size() ? list[index] : nullptr;
        };
    } else {
        return {};
    }
}

/// The same getter can give all the elements in one pass, which a copy of a long list reads. One that gives an
/// object, or null, gives a list of one or none, so that a copy sees without reading the value that there is
/// nothing to copy.
template <class F, class R, class Object>
ZBCOSPropInfo::ElementsReader deriveElementsReader([[maybe_unused]] F getList, Shape<R, Object>) {
    if constexpr (std::is_reference_v<R> && ObjectList<std::remove_cvref_t<R>>) {
        return [getList](ZBCOSAPI& object, std::vector<void*>& elements) {
            const auto& list = std::invoke(getList, static_cast<Object>(object));
            elements.reserve(elements.size() + list.size());
            for (const ZBCOSAPI* element : list) elements.push_back(const_cast<ZBCOSAPI*>(element));
        };
    } else if constexpr (std::is_pointer_v<R> && BoundClass<std::remove_pointer_t<R>>) {
        return [getList](ZBCOSAPI& object, std::vector<void*>& elements) {
            const ZBCOSAPI* element = std::invoke(getList, static_cast<Object>(object));
            if (element) elements.push_back(const_cast<ZBCOSAPI*>(element));
        };
    } else {
        return {};
    }
}

/// A setter that takes a vector of objects can take native objects without their host objects.
template <class F, class R, class... P>
ZBCOSPropInfo::ElementsWriter deriveElementsWriter(F /*setList*/, Shape<R, P...>) {
    return {};
}

template <class F, class R, class Object, class Element>
ZBCOSPropInfo::ElementsWriter deriveElementsWriter(F setList, Shape<R, Object, std::vector<Element*>>) {
    if constexpr (BoundClass<Element>) {
        return [setList](ZBCOSAPI& object, std::span<void* const> elements) {
            std::vector<Element*> list;
            list.reserve(elements.size());
            for (void* element : elements) list.push_back(static_cast<Element*>(static_cast<ZBCOSAPI*>(element)));
            std::invoke(setList, static_cast<Object>(object), std::move(list));
        };
    } else {
        return {};
    }
}

}  // namespace detail

}  // namespace qelcos
