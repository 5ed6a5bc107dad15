/*
 * Keeps one process-wide registry of packages, classes and package functions under dotted names,
 * and answers lookups from it. omGetGlobalPackage and omGetSubPackage make a package the first
 * time it is asked for. addClass and addPackageFunction then give ownership to the registry, while
 * the package itself holds plain pointers. The find functions add nothing for an unknown name.
 */
#include "host/COSClass.h"
#include "host/COSMethodInfo.h"
#include "host/HostClasses.h"
#include "host/NameMap.h"

namespace kcos {

namespace {

/// Everything by its qualified name.
struct Registry {
    tessal::NameMap<COSPackage> packages;
    tessal::NameMap<std::unique_ptr<COSClass>> classes;
    tessal::NameMap<std::vector<const COSMethodInfo*>> overloads;
    std::vector<std::unique_ptr<COSMethodInfo>> functions;
};

Registry& registry() {
    // Set before the host's classes are added, which comes back here.
    static Registry* instance = nullptr;
    if (!instance) {
        instance = new Registry;
        tessal::host::registerHostClasses();
    }
    return *instance;
}

}  // namespace

const COSClass* COSClass::findClass(std::string_view name) {
    const auto found = registry().classes.find(name);
    return found == registry().classes.end() ? nullptr : found->second.get();
}

const COSPackage* COSPackage::findPackage(std::string_view name) {
    const auto found = registry().packages.find(name);
    return found == registry().packages.end() ? nullptr : &found->second;
}

// The span views the stored list, so do not keep it while overloads of the same name may still be
// added.
std::span<const COSMethodInfo* const> COSPackage::findFunctions(std::string_view name) {
    const auto found = registry().overloads.find(name);
    if (found == registry().overloads.end()) return {};
    return found->second;
}

const std::string& COSPackage::getName() const { return name_; }

// Package `a.b` and member `C` give `a.b.C`; in the package with an empty name it stays `C`.
std::string COSPackage::qualify(std::string_view member) const {
    return name_.empty() ? std::string(member) : name_ + '.' + std::string(member);
}

const COSClass& COSPackage::addClass(std::unique_ptr<COSClassInfo> info) {
    std::string name = qualify(info->getName());
    // The lookup makes an empty slot for a new name. If the slot is already filled, the first
    // class stays and is returned, and the new `info` is destroyed.
    std::unique_ptr<COSClass>& cls = registry().classes[name];
    if (!cls) {
        cls.reset(new COSClass(std::move(name), std::move(info)));
        classes_.push_back(cls.get());
    }
    return *cls;
}

void COSPackage::addPackageFunction(std::unique_ptr<COSMethodInfo> function) {
    functions_.push_back(function.get());
    registry().overloads[qualify(function->getName())].push_back(function.get());
    // The move comes last, because `function` is null after it and the lines above still need its
    // pointer and name.
    registry().functions.push_back(std::move(function));
}

std::span<const COSClass* const> COSPackage::getClasses() const { return classes_; }

std::span<const COSMethodInfo* const> COSPackage::getFunctions() const { return functions_; }

COSPackage& omGetGlobalPackage(std::string_view name) {
    return registry().packages.try_emplace(std::string(name), std::string(name)).first->second;
}

COSPackage& omGetSubPackage(COSPackage& package, std::string_view name) {
    return omGetGlobalPackage((package.getName() + '.').append(name));
}

}  // namespace kcos
