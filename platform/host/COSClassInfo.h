#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/COSInterface.h"

namespace kcos {

class COSMethodInfo;

/// Collects the declaration of one class. The order of the calls is the order of the members.
class COSClassBuilder {
public:
    explicit COSClassBuilder(COSClass& cls) : class_(cls) {}

    /// "Model" and "Velorin.Model".
    const std::string& getClassName() const;
    const std::string& getQualifiedClassName() const;

    void addSuperclass(std::string_view qualifiedName);
    void addPropertyInfo(std::unique_ptr<COSPropInfo> property);

    /// Equal names are overloads. A method named like the class is a constructor.
    void addMethodInfo(std::unique_ptr<COSMethodInfo> method);

private:
    COSClass& class_;
};

/// What a library tells the host about one of its classes.
class COSClassInfo {
public:
    virtual ~COSClassInfo() = default;

    /// Without the package.
    virtual const char* getName() const = 0;

    /// Called once, when the class is first used.
    virtual void defineClass(COSClassBuilder& builder) const = 0;

    /// The native object for the new host object; null for an abstract class.
    virtual void* createInstance(COSInterface& object) const = 0;
    virtual void destroyInstance(void* native) const = 0;
    virtual bool isOkToDestroyInstance(COSInterface& /*object*/) const { return true; }
    virtual std::vector<COSInterfacePtr> getChildrenOfInstance(COSInterface& /*object*/) const { return {}; }

    /// The last handle to `object` is gone. True when its native object lives on, which then either keeps
    /// the host object with a handle of its own or invalidates it; false has the host destroy the native object.
    virtual bool outlivesLastHandle(COSInterface& /*object*/) const { return false; }

    virtual bool isAbstractClass() const { return false; }
    virtual bool isConstructible() const { return !isAbstractClass(); }
    virtual bool isPropertyTruncationAllowed() const { return false; }
    virtual bool arePropertiesCaseInsensitive() const { return false; }

    /// Whether the host constructs an object before it loads the object's properties.
    virtual bool isConstructedOnLoad() const { return true; }

    /// Traits that the host asks of a library's classes; the defaults are those of the host's own.
    virtual bool classTraitAfterContainment() const { return false; }
    virtual int classTraitAfterConnectAccess() const { return 1; }
    virtual bool classTraitAfterInexactWarning() const { return false; }

    /// A singleton is never copied, saved or loaded, and the host creates no instance of it.
    virtual bool isSingleton() const { return false; }

    /// Properties that copying and saving carry although their attributes leave them out.
    virtual std::vector<std::string> getCarriedProperties() const { return {}; }

    /// Before an object is saved, and after one has been loaded and filled.
    virtual void customSave(COSInterface* /*object*/) const {}
    virtual void customLoad(COSInterface* /*object*/) const {}
};

}  // namespace kcos
