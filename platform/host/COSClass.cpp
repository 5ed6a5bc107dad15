/*
 * Builds the member tables of a class on first use and answers lookups from them. Queries about
 * members and ancestry pass through `members()`, which has the class information declare the class
 * through a `COSClassBuilder`, then merges the superclasses' tables with what was declared. Asking
 * for a superclass's tables builds those first, so one query can set up a whole ancestry. The
 * tables point to properties and methods that the declaring classes own.
 */
#include "host/COSClass.h"

#include <algorithm>

#include "host/COSMethodInfo.h"
#include "host/COSPropInfo.h"
#include "host/HostMessages.h"
#include "host/NameMap.h"
#include "host/Text.h"

namespace host = tessal::host;

namespace kcos {

struct COSClass::Members {
    // As declared.
    std::vector<const COSClass*> superclasses;
    std::vector<std::unique_ptr<COSPropInfo>> ownProperties;
    std::vector<std::unique_ptr<COSMethodInfo>> ownMethods;
    std::vector<std::unique_ptr<COSMethodInfo>> ownConstructors;

    /// The class and all that it is, each before its own superclasses.
    std::vector<const COSClass*> lineage;

    std::vector<const COSPropInfo*> properties;
    std::vector<const COSMethodInfo*> methods;
    std::vector<const COSMethodInfo*> constructors;
    tessal::NameMap<const COSPropInfo*> propertiesByName;
    tessal::NameMap<std::vector<const COSMethodInfo*>> methodsByName;

    void inherit(const Members& base) {
        for (const COSClass* ancestor : base.lineage) {
            // An ancestor reached again moves to the back, so that it stays behind every class
            // that derives from it. With B and C both on "handle", D's lineage goes from D, B,
            // handle to D, B, C, handle.
            std::erase(lineage, ancestor);
            lineage.push_back(ancestor);
        }
        for (const COSPropInfo* property : base.properties) add(*property);
        for (const COSMethodInfo* method : base.methods) {
            // Compares pointers, not names: a method reached by two paths is listed once, while
            // overloads and redeclared names all stay.
            if (std::ranges::find(methods, method) == methods.end()) methods.push_back(method);
        }
    }

    /// A property that is declared again takes the place of the inherited one.
    void add(const COSPropInfo& property) {
        const COSPropInfo*& entry = propertiesByName[property.getName()];
        // A null entry marks a new name; a redeclared one keeps its inherited position in the
        // order.
        if (entry) {
            *std::ranges::find(properties, entry) = &property;
        } else {
            properties.push_back(&property);
        }
        entry = &property;
    }

    void buildTables() {
        for (const COSClass* superclass : superclasses) inherit(superclass->members());
        for (const auto& property : ownProperties) add(*property);
        for (const auto& method : ownMethods) methods.push_back(method.get());
        for (const auto& constructor : ownConstructors) constructors.push_back(constructor.get());
        // The lineage puts this class first, so its overloads precede inherited ones. `members()`
        // on this class returns the tables still being built, since `members_` is already set.
        for (const COSClass* cls : lineage) {
            for (const auto& method : cls->members().ownMethods) {
                methodsByName[method->getName()].push_back(method.get());
            }
        }
    }
};

// `shortName_` has to be declared before `info_`, since its initializer reads the argument that
// the one of `info_` moves from.
COSClass::COSClass(std::string name, std::unique_ptr<COSClassInfo> info)
    : name_(std::move(name)), shortName_(info->getName()), info_(std::move(info)) {}

COSClass::~COSClass() = default;

const COSClass::Members& COSClass::members() const {
    if (members_) return *members_;
    // Set before `defineClass` runs, since the builder writes straight into it and a nested call
    // from `buildTables` must find it rather than start over.
    members_ = std::make_unique<Members>();
    members_->lineage.push_back(this);
    try {
        COSClassBuilder builder(const_cast<COSClass&>(*this));
        info_->defineClass(builder);
        // "handle" is the root and must not become its own superclass.
        if (members_->superclasses.empty() && name_ != "handle") builder.addSuperclass("handle");
        members_->buildTables();
    } catch (...) {
        // A declaration that fails leaves no half-built tables; the next use declares the class
        // anew.
        members_.reset();
        throw;
    }
    return *members_;
}

const COSClass& COSClass::getClass(std::string_view name) {
    const COSClass* cls = findClass(name);
    if (!cls) host::fail(host::UnknownClass(name));
    return *cls;
}

const std::string& COSClass::getName() const { return name_; }

const COSClassInfo& COSClass::getInfo() const { return *info_; }

std::span<const COSClass* const> COSClass::getSuperclasses() const { return members().superclasses; }

bool COSClass::isA(const COSClass& other) const {
    return this == &other || std::ranges::count(members().lineage, &other) > 0;
}

const COSClass& COSClass::getCommonClass(const COSClass& other) const {
    // The result is dereferenced unchecked, which relies on both classes sharing at least
    // "handle".
    return **std::ranges::find_if(members().lineage, [&](const COSClass* cls) { return other.isA(*cls); });
}

std::span<const COSPropInfo* const> COSClass::getProperties() const { return members().properties; }

std::span<const COSMethodInfo* const> COSClass::getMethods() const { return members().methods; }

std::span<const COSMethodInfo* const> COSClass::getConstructors() const { return members().constructors; }

const COSPropInfo* COSClass::findProperty(std::string_view name) const {
    const auto& byName = members().propertiesByName;
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

const COSPropInfo* COSClass::matchProperty(std::string_view name) const {
    if (const COSPropInfo* exact = findProperty(name)) return exact;
    const std::vector<const COSPropInfo*> fitting = propertiesStartingWith(name);
    // A whole name in another case fits however many longer names begin with it.
    const auto whole = std::ranges::find_if(fitting, [&](const COSPropInfo* property) {
        // The fitting names already begin with `name`, so equal length means the whole name: where
        // case is ignored, "color" picks "Color" although "ColorOrder" fits too.
        return std::string_view(property->getName()).size() == name.size();
    });
    if (whole != fitting.end()) return *whole;
    // Every property begins with an empty name, which would otherwise select the sole property of
    // a class.
    return fitting.size() == 1 && !name.empty() && info_->isPropertyTruncationAllowed() ? fitting.front() : nullptr;
}

std::vector<const COSPropInfo*> COSClass::propertiesStartingWith(std::string_view name) const {
    const bool anyCase = info_->arePropertiesCaseInsensitive();
    std::vector<const COSPropInfo*> fitting;
    for (const COSPropInfo* property : getProperties()) {
        const std::string_view start = std::string_view(property->getName()).substr(0, name.size());
        if (anyCase ? fl::i18n::equalsIgnoringCase(start, name) : start == name) fitting.push_back(property);
    }
    return fitting;
}

std::span<const COSMethodInfo* const> COSClass::findMethods(std::string_view name) const {
    const auto& byName = members().methodsByName;
    const auto found = byName.find(name);
    if (found == byName.end()) return {};
    return found->second;
}

COSInterfacePtr COSClass::createInstance() const {
    if (info_->isSingleton()) host::fail(host::SingletonClass(name_));
    COSInterfacePtr object(new COSInterface(*this));
    object->native_ = info_->createInstance(*object);
    if (!object->native_) host::fail(host::AbstractClass(name_));
    return object;
}

const std::string& COSClassBuilder::getClassName() const { return class_.shortName_; }

const std::string& COSClassBuilder::getQualifiedClassName() const { return class_.name_; }

void COSClassBuilder::addSuperclass(std::string_view qualifiedName) {
    // This does not build the superclass's tables, which `buildTables` asks for later.
    class_.members_->superclasses.push_back(&COSClass::getClass(qualifiedName));
}

void COSClassBuilder::addPropertyInfo(std::unique_ptr<COSPropInfo> property) {
    class_.members_->ownProperties.push_back(std::move(property));
}

void COSClassBuilder::addMethodInfo(std::unique_ptr<COSMethodInfo> method) {
    const bool isConstructor = method->getName() == getClassName() || method->getName() == getQualifiedClassName();
    // These are set before the move below gives the method away. Neither a constructor nor a
    // static method takes an object.
    method->definingClass_ = &class_;
    method->takesObject_ = !isConstructor && !method->isStatic();
    (isConstructor ? class_.members_->ownConstructors : class_.members_->ownMethods).push_back(std::move(method));
}

}  // namespace kcos
