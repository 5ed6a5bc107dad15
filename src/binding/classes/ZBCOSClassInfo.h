#pragma once

#include <typeinfo>

#include "binding/classes/ClassDefinitions.h"
#include "binding/methods/ZBCOSFactory.h"
#include "binding/types/EnumerationTypes.h"

namespace qelcos {

/// What every class of the package answers, its abstract root included.
class ZBCOSPackageClassInfo : public kcos::COSClassInfo {
public:
    void defineClass(kcos::COSClassBuilder& builder) const final;
    bool classTraitAfterContainment() const override { return true; }
    int classTraitAfterConnectAccess() const override { return 0; }

protected:
    /// The superclass, then the members.
    virtual void defineMembers(ZBCOSFactory& factory) const = 0;
};

/// The untyped half of `ZBCOSClassInfo`, compiled once.
class ZBCOSClassInfoBase : public ZBCOSPackageClassInfo {
public:
    const char* getName() const override { return name_.c_str(); }
    void destroyInstance(void* native) const override;
    bool isOkToDestroyInstance(kcos::COSInterface& object) const override;
    std::vector<kcos::COSInterfacePtr> getChildrenOfInstance(kcos::COSInterface& object) const override;
    bool outlivesLastHandle(kcos::COSInterface& object) const override;
    bool isAbstractClass() const override { return hostClass_.isAbstract(); }
    bool isPropertyTruncationAllowed() const override { return true; }
    bool arePropertiesCaseInsensitive() const override { return true; }
    bool isConstructedOnLoad() const override { return false; }
    bool classTraitAfterInexactWarning() const override { return true; }

protected:
    /// Registers the class's data types, and the class as that of the host objects of `nativeClass`.
    ZBCOSClassInfoBase(const HostClass& hostClass, const std::type_info& nativeClass);

    /// Passes a new native object to its host object.
    static void* tie(std::unique_ptr<ZBCOSAPI> native, kcos::COSInterface& object);

    [[noreturn]] void refuseToSave() const;
    [[noreturn]] void refuseToLoad() const;

private:
    HostClass hostClass_;
    std::string name_;
};

/// Tells the host about the native class `T`. Each class has a file of its own, and a row in Package.cpp:
///
///     class COSSpecies final : public ZBCOSClassInfo<Species> {
///         void defineMembers(ZBCOSFactory& factory) const override {
///             factory.addSuperclass<QuantityComponent>();
///             factory.addConstructor(privateAccess);
///         }
///     };
///
///     ClassInfoPtr makeCOSSpecies() { return std::make_unique<COSSpecies>(); }
template <BoundClass T>
class ZBCOSClassInfo : public ZBCOSClassInfoBase, public NativeMaker {
public:
    ZBCOSClassInfo() : ZBCOSClassInfoBase(kHostClass<T>, typeid(T)) {}

    void* createInstance(kcos::COSInterface& object) const override {
        std::unique_ptr<ZBCOSAPI> native = makeNative();
        return native ? tie(std::move(native), object) : nullptr;
    }

    std::unique_ptr<ZBCOSAPI> makeNative() const override {
        if constexpr (kHostClass<T>.isAbstract()) {
            return nullptr;
        } else {
            return std::make_unique<T>();
        }
    }

    /// A host object without a native object, such as that of a deleted component, has nothing to check.
    void customLoad(kcos::COSInterface* object) const final {
        if (ZBCOSAPI* native = object ? getBoundObject(*object) : nullptr) afterLoad(static_cast<T&>(*native));
    }

protected:
    /// After the host has loaded and filled `native`.
    virtual void afterLoad(T& /*native*/) const {}
};

/// For a class whose one object is `T::getInstance()`. The host can neither destroy, save nor load it.
template <BoundClass T>
class ZBSingletonCOSClassInfo : public ZBCOSClassInfoBase {
public:
    ZBSingletonCOSClassInfo() : ZBCOSClassInfoBase(kHostClass<T>, typeid(T)) {}

    bool isSingleton() const override { return true; }
    void* createInstance(kcos::COSInterface& /*object*/) const override {
        return static_cast<ZBCOSAPI*>(T::getInstance());
    }
    void destroyInstance(void* /*native*/) const override {}
    bool isOkToDestroyInstance(kcos::COSInterface& /*object*/) const override { return false; }
    void customSave(kcos::COSInterface* /*object*/) const override { refuseToSave(); }
    void customLoad(kcos::COSInterface* /*object*/) const override { refuseToLoad(); }
};

}  // namespace qelcos
