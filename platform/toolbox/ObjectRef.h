#pragma once

#include "toolbox/ZBCOSAPI.h"

namespace qelcos {

/// A pointer that does not own and turns null when its object is freed. It survives a delete that can
/// be undone. Undo closures and event records reach their objects through it.
template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(T* object) : anchor_(object ? object->getAnchor() : nullptr) {}
    ObjectRef(T& object) : anchor_(object.getAnchor()) {}

    T* get() const { return anchor_ ? static_cast<T*>(anchor_->resolve()) : nullptr; }

    /// The same as `ObjectRef(get())`, without touching the object while it keeps this anchor.
    ObjectRef current() const {
        if (!anchor_ || !anchor_->object || anchor_->successor) return ObjectRef(get());
        ObjectRef same;
        same.anchor_ = anchor_;
        return same;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    AnchorPtr anchor_;
};

/// A typed handle. It keeps a free object alive, as a script's variable does, and turns null when the
/// object is deleted.
template <class T>
class BoundPtr {
public:
    BoundPtr() = default;
    explicit BoundPtr(T* object) : handle_(object ? object->releaseCOSInterfacePtr() : nullptr) {}
    explicit BoundPtr(std::unique_ptr<T> object) : BoundPtr(object.release()) {}

    T* get() const { return handle_ ? static_cast<T*>(getBoundObject(*handle_)) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    const kcos::COSInterfacePtr& handle() const { return handle_; }

private:
    kcos::COSInterfacePtr handle_;
};

}  // namespace qelcos
