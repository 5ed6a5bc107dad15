#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/COSClassInfo.h"

namespace kcos {

/// A registered class. Its members are declared on first use, and it lives as long as the process.
///
/// The host brings "handle", "tessal.mixin.SetGet", "tessal.mixin.Heterogeneous",
/// "tessal.mixin.CustomDisplay" and "containers.Map". Every class is a "handle".
class COSClass {
public:
    /// By qualified name. `getClass` raises for a class that is not registered.
    static const COSClass& getClass(std::string_view name);
    static const COSClass* findClass(std::string_view name);

    /// "Velorin.Model".
    const std::string& getName() const;
    const COSClassInfo& getInfo() const;
    std::span<const COSClass* const> getSuperclasses() const;
    bool isA(const COSClass& other) const;

    /// The nearest class that this and `other` both are.
    const COSClass& getCommonClass(const COSClass& other) const;

    /// Inherited members included: a superclass's first, then in order of registration.
    std::span<const COSPropInfo* const> getProperties() const;
    std::span<const COSMethodInfo* const> getMethods() const;
    std::span<const COSMethodInfo* const> getConstructors() const;

    /// By its exact name; null when there is none.
    const COSPropInfo* findProperty(std::string_view name) const;

    /// By a name as a user typed it: exact, else in any case or by a unique prefix where the class allows it.
    const COSPropInfo* matchProperty(std::string_view name) const;

    /// Those whose names begin with `name`, in any case where the class allows it: what an abbreviation fits.
    std::vector<const COSPropInfo*> propertiesStartingWith(std::string_view name) const;

    /// The overloads of a name: this class's, then its superclasses'.
    std::span<const COSMethodInfo* const> findMethods(std::string_view name) const;

    /// A new object from the class information, with no constructor run.
    COSInterfacePtr createInstance() const;

    ~COSClass();

private:
    struct Members;
    friend class COSClassBuilder;
    friend class COSPackage;

    COSClass(std::string name, std::unique_ptr<COSClassInfo> info);
    const Members& members() const;

    std::string name_;
    std::string shortName_;
    std::unique_ptr<COSClassInfo> info_;
    mutable std::unique_ptr<Members> members_;
};

/// A named group of classes, functions and further packages.
class COSPackage {
public:
    explicit COSPackage(std::string name) : name_(std::move(name)) {}

    /// By qualified name; null when there is none.
    static const COSPackage* findPackage(std::string_view name);

    /// The overloads of a package function, by qualified name.
    static std::span<const COSMethodInfo* const> findFunctions(std::string_view name);

    const std::string& getName() const;

    /// A class is registered once: a second one of its name is dropped, and the first is given back.
    const COSClass& addClass(std::unique_ptr<COSClassInfo> info);
    void addPackageFunction(std::unique_ptr<COSMethodInfo> function);

    /// In order of registration.
    std::span<const COSClass* const> getClasses() const;
    std::span<const COSMethodInfo* const> getFunctions() const;

private:
    std::string qualify(std::string_view member) const;

    std::string name_;
    std::vector<const COSClass*> classes_;
    std::vector<const COSMethodInfo*> functions_;
};

/// Both create the package on first use.
COSPackage& omGetGlobalPackage(std::string_view name);
COSPackage& omGetSubPackage(COSPackage& package, std::string_view name);

}  // namespace kcos
