#pragma once

#include <boost/smart_ptr/intrusive_ptr.hpp>
#include <cstdint>
#include <functional>
#include <string_view>

namespace kcos {

class COSClass;
class COSInterface;
class COSPropInfo;

/// A counted handle. The host object is destroyed with its last handle.
using COSInterfacePtr = boost::intrusive_ptr<COSInterface>;
void intrusive_ptr_add_ref(COSInterface* object) noexcept;
void intrusive_ptr_release(COSInterface* object) noexcept;

/// A host object: what a script's handle refers to. It carries a native object until it is deleted.
class COSInterface {
public:
    using PropertyListener = std::function<void(COSInterface& source, const COSPropInfo& property)>;
    using ListenerId = std::uint64_t;

    const COSClass& getClass() const { return *class_; }
    bool isDeleted() const { return deleted_; }

    /// Null once deleted.
    void* getNative() const { return native_; }

    /// Has the class destroy the native object, if it agrees to. The handle dies when the native side
    /// calls `invalidate`, so an object that refuses or raises stays usable.
    void destroy();

    /// Marks this deleted for good and drops its listeners. Nothing native is touched.
    void invalidate() noexcept;

    /// A script's listener. It is called by `notifyPropertyChanged` alone and lives as long as the object.
    void addPropertyListener(const COSPropInfo& property, PropertyListener listener);
    void notifyPropertyChanged(std::string_view property);

    /// A native listener, which the host calls after each completed write of the property.
    ListenerId addPostSetListener(const COSPropInfo& property, PropertyListener listener);
    void removePostSetListener(ListenerId listener) noexcept;

private:
    const COSClass* class_ = nullptr;
    void* native_ = nullptr;
    bool deleted_ = false;
};

}  // namespace kcos

/// A new host object that owns `native`. Around null it is a deleted object.
kcos::COSInterfacePtr omWrapData(void* native, const kcos::COSClass& cls);
