#include "host/COSInterface.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "adt/RecycledBlocks.h"
#include "host/COSClass.h"
#include "host/COSPropInfo.h"
#include "host/HostMessages.h"

namespace kcos {

namespace {
COSInterface* newestObject = nullptr;
COSInterface::ListenerId lastListenerId = 0;
}  // namespace

void* COSInterface::operator new(std::size_t size) { return tessal::host::RecycledBlocks<COSInterface>::take(size); }

void COSInterface::operator delete(void* block, std::size_t size) noexcept {
    tessal::host::RecycledBlocks<COSInterface>::give(block, size);
}

struct COSInterface::Listener {
    ListenerId id;
    const COSPropInfo* property;
    PropertyListener call;
    bool native;
    bool removed = false;
};

COSInterface::COSInterface(const COSClass& cls) : class_(&cls), older_(std::exchange(newestObject, this)) {
    if (older_) older_->newer_ = this;
}

COSInterface::~COSInterface() = default;

void COSInterface::lastHandleGone(COSInterface* object) noexcept {
    // The native side takes and drops handles while it destroys the object.
    object->references_ = 1;
    if (!object->native_ || !object->class_->getInfo().outlivesLastHandle(*object)) object->discard();
    if (--object->references_ == 0 && object->deleted_) delete object;
}

void COSInterface::discard() noexcept {
    // A native object that lives on still points here, so this stays too.
    if (native_ && class_->getInfo().isSingleton()) return;
    try {
        if (native_) class_->getInfo().destroyInstance(native_);
        invalidate();
    } catch (const std::exception& error) {
        kxWarningMsgId(tessal::host::DestructionFailed(class_->getName(), error.what()));
    }
}

void COSInterface::destroy() {
    const COSInterfacePtr keepAlive(this);
    if (!native_) {
        invalidate();
    } else if (class_->getInfo().isOkToDestroyInstance(*this)) {
        class_->getInfo().destroyInstance(native_);
    }
}

void COSInterface::invalidate() noexcept {
    if (std::exchange(deleted_, true)) return;
    native_ = nullptr;
    (newer_ ? newer_->older_ : newestObject) = older_;
    if (older_) older_->newer_ = newer_;

    // A listener may hold the last handle.
    const COSInterfacePtr keepAlive(this);
    listeners_.reset();
}

COSInterface::ListenerId COSInterface::addListener(const COSPropInfo& property, PropertyListener listener,
                                                   bool native) {
    if (deleted_) tessal::host::fail(tessal::host::DeletedObject(class_->getName()));
    if (!listeners_) listeners_ = std::make_unique<Listeners>();
    listeners_->push_back(
        std::make_shared<Listener>(Listener{++lastListenerId, &property, std::move(listener), native}));
    return lastListenerId;
}

void COSInterface::addPropertyListener(const COSPropInfo& property, PropertyListener listener) {
    addListener(property, std::move(listener), false);
}

COSInterface::ListenerId COSInterface::addPostSetListener(const COSPropInfo& property, PropertyListener listener) {
    return addListener(property, std::move(listener), true);
}

void COSInterface::removePostSetListener(ListenerId listener) noexcept {
    if (!listeners_) return;
    const auto found = std::ranges::lower_bound(*listeners_, listener, {}, &Listener::id);
    if (found == listeners_->end() || (*found)->id != listener) return;
    const std::shared_ptr<Listener> removed = *found;
    removed->removed = true;
    listeners_->erase(found);
}

void COSInterface::notifyPropertyChanged(std::string_view property) {
    if (listeners_) notify(property, false);
}

void COSInterface::notifyPostSet(const COSPropInfo& property) {
    if (listeners_) notify(property.getName(), true);
}

void COSInterface::notify(std::string_view property, bool native) {
    // A listener may add or remove listeners, or delete the object.
    const COSInterfacePtr keepAlive(this);
    for (const auto& listener : Listeners(*listeners_)) {
        if (deleted_) return;
        if (!listener->removed && listener->native == native && listener->property->getName() == property) {
            listener->call(*this, *listener->property);
        }
    }
}

std::vector<COSInterfacePtr> COSInterface::liveObjects() {
    std::vector<COSInterfacePtr> objects;
    for (COSInterface* object = newestObject; object; object = object->older_) objects.emplace_back(object);
    return objects;
}

void COSInterface::dropScriptListeners() {
    // Collected first, because a dying listener can take objects out of the list.
    Listeners dropped;
    for (const COSInterface* object = newestObject; object; object = object->older_) {
        if (!object->listeners_) continue;
        dropped.insert(dropped.end(), object->listeners_->begin(), object->listeners_->end());
        std::erase_if(*object->listeners_, [](const auto& listener) { return !listener->native; });
    }
}

void COSInterface::destroySurvivors() {
    const std::vector<COSInterfacePtr> survivors = liveObjects();
    std::unordered_set<const COSInterface*> children;
    for (const COSInterfacePtr& object : survivors) {
        if (!object->native_) continue;
        for (const auto& child : object->class_->getInfo().getChildrenOfInstance(*object)) children.insert(child.get());
    }
    for (const COSInterfacePtr& object : survivors) {
        if (!children.contains(object.get())) object->discard();
    }
}

}  // namespace kcos

kcos::COSInterfacePtr omWrapData(void* native, const kcos::COSClass& cls) {
    kcos::COSInterfacePtr object(new kcos::COSInterface(cls));
    object->native_ = native;
    if (!native) object->invalidate();
    return object;
}
