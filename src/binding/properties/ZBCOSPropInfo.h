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
    /// and is neither saved nor copied, whatever `options` says.
    ZBCOSPropInfo(std::string name, BoundFunction getter, BoundFunction setter, ElementGetter elementGetter,
                  ZBCOSOptions options);

    const char* getName() const override { return name_.c_str(); }
    const std::string& getTypeWord() const override { return typeWord_; }

    kcos::COSAccess getMemberGetAccess() const override { return options_.getAccess(); }
    kcos::COSAccess getMemberSetAccess() const override { return options_.getSetAccess(); }
    bool isVisible() const override { return options_.has(ZBCOSAttribute::Visible); }
    bool isTransient() const override { return options_.has(ZBCOSAttribute::Transient); }
    bool isDependent() const override { return options_.has(ZBCOSAttribute::Dependent); }
    bool isCopyAllowed() const override { return options_.has(ZBCOSAttribute::CopyAllowed); }
    bool isAbortSet() const override { return options_.has(ZBCOSAttribute::AbortSet); }
    bool isListenerSetAllowed() const override { return options_.has(ZBCOSAttribute::ListenerSetAllowed); }
    bool canContainInterfaces() const override { return options_.has(ZBCOSAttribute::CanContainInterfaces); }
    bool isChildList() const override { return options_.has(ZBCOSAttribute::ChildList); }
    bool isUndoable() const { return options_.has(ZBCOSAttribute::Undoable); }
    bool hasSetter() const override { return static_cast<bool>(setter_); }

    kcos::COSValue getValue(kcos::COSInterface& object) const override { return getNativeValue(object.getNative()); }
    void destroyValue(kcos::COSValue value) const noexcept override { getDataType().destroyValue(value); }
    std::optional<kxArray> getElement(kcos::COSInterface& object, std::size_t index) const override;
    void setValue(kcos::COSInterface& object, kcos::COSValue value) const override;
    kcos::COSValue getNativeValue(void* native) const override;
    void setNativeValue(void* native, kcos::COSValue value) const override;

private:
    std::string name_;
    std::string typeWord_;
    BoundFunction::Body getter_;
    BoundFunction::Body setter_;
    ElementGetter elementGetter_;
    ZBCOSOptions options_;
    std::u16string undoDescription_;
    std::u16string stepDescription_;
};

namespace detail {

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

}  // namespace detail

}  // namespace qelcos
