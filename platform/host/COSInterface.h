#pragma once

#include <boost/smart_ptr/intrusive_ptr.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace kcos {

class COSClass;
class COSInterface;
class COSPropInfo;

/// A counted handle. The host object is destroyed with its last handle.
using COSInterfacePtr = boost::intrusive_ptr<COSInterface>;
inline void intrusive_ptr_add_ref(COSInterface* object) noexcept;
inline void intrusive_ptr_release(COSInterface* object) noexcept;

}  // namespace kcos

/// A new host object that owns `native`. Around null it is a deleted object.
kcos::COSInterfacePtr omWrapData(void* native, const kcos::COSClass& cls);

namespace kcos {

/// A host object: what a script's handle refers to. It carries a native object until it is deleted.
class COSInterface {
public:
    using PropertyListener = std::function<void(COSInterface& source, const COSPropInfo& property)>;
    using ListenerId = std::uint64_t;

    const COSClass& getClass() const { return *class_; }
    bool isDeleted() const { return deleted_; }

    /// Whether one handle alone refers to this, so that dropping it destroys the object.
    bool hasOneHandle() const { return references_ == 1; }

    /// Whether a script's or a native listener is attached.
    bool hasListeners() const { return listeners_ && !listeners_->empty(); }

    /// Null once deleted.
    void* getNative() const { return native_; }

    /// Has the class destroy the native object, if it agrees to. The handle dies when the native side
    /// calls `invalidate`, so an object that refuses or raises stays usable.
    void destroy();

    /// Destroys the native object without asking, as the loss of the last handle does. An error is only a warning.
    void discard() noexcept;

    /// Marks this deleted for good and drops its listeners. Nothing native is touched.
    void invalidate() noexcept;

    /// A script's listener. It is called by `notifyPropertyChanged` alone and lives as long as the object.
    void addPropertyListener(const COSPropInfo& property, PropertyListener listener);
    void notifyPropertyChanged(std::string_view property);

    /// A native listener, which the host calls after each completed write of the property.
    ListenerId addPostSetListener(const COSPropInfo& property, PropertyListener listener);
    void removePostSetListener(ListenerId listener) noexcept;
    void notifyPostSet(const COSPropInfo& property);

    /// Whether a write of a property should announce no change, because the host keeps the object's
    /// listeners quiet. False unless the host says so.
    bool suppressesChangeEvents() const { return suppressesChangeEvents_; }
    void setSuppressesChangeEvents(bool suppresses) { suppressesChangeEvents_ = suppresses; }

    /// For the end of a session: listeners and property values can hold objects in cycles.
    static void dropScriptListeners();
    static void destroySurvivors();

private:
    struct Listener;
    using Listeners = std::vector<std::shared_ptr<Listener>>;

    friend class COSClass;
    friend void intrusive_ptr_add_ref(COSInterface* object) noexcept;
    friend void intrusive_ptr_release(COSInterface* object) noexcept;
    static void lastHandleGone(COSInterface* object) noexcept;
    friend COSInterfacePtr(::omWrapData)(void* native, const kcos::COSClass& cls);

    explicit COSInterface(const COSClass& cls);
    ~COSInterface();

    /// An undo can make a host object for every component it announces, so freed blocks are kept for the next.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    static std::vector<COSInterfacePtr> liveObjects();
    ListenerId addListener(const COSPropInfo& property, PropertyListener listener, bool native);
    void notify(std::string_view property, bool native);

    const COSClass* class_;
    void* native_ = nullptr;
    std::unique_ptr<Listeners> listeners_;

    /// The objects that are not deleted form a list, from the newest to the oldest.
    COSInterface* newer_ = nullptr;
    COSInterface* older_;

    std::uint32_t references_ = 0;
    bool deleted_ = false;
    bool suppressesChangeEvents_ = false;
};

inline void intrusive_ptr_add_ref(COSInterface* object) noexcept { ++object->references_; }

inline void intrusive_ptr_release(COSInterface* object) noexcept {
    if (--object->references_ == 0) COSInterface::lastHandleGone(object);
}

}  // namespace kcos
