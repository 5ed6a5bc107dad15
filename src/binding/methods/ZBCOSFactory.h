#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "binding/methods/BoundFunction.h"
#include "binding/methods/ValueCloner.h"
#include "binding/methods/ZBForwardingMethod.h"
#include "binding/properties/ZBCOSPropInfo.h"
#include "host/COSClassInfo.h"

namespace qelcos {

/// Declares the members of one host class, one to a line and in the order in which the host lists them:
///
///     factory.addSuperclass<ModelComponent>();
///     factory.addProperty("Value", &Parameter::getValue, &Parameter::setValue, observable);
///     factory.addProperty("Scope", &Parameter::getScope, hidden);
///     factory.addProperty("Rules", &Model::getRules, &Model::setRules, childList);
///     factory.addMethod("addrule", &Model::addRule, nameValuePairs);
///     factory.addMethod("getdose", [](Model& model) { return model.getDoses().toVector(); });
///
/// A member is a member function of the class or of a base, or a function or lambda that takes a reference
/// to the object first. Its type words follow from `ValueTraits`, for which the classes that it names must
/// be complete. A tuple or a pair is several outputs. Methods of one name are overloads.
class ZBCOSFactory {
public:
    explicit ZBCOSFactory(kcos::COSClassBuilder& builder) : builder_(builder) {}
    ~ZBCOSFactory() { flushMethodRegistration(); }
    ZBCOSFactory(const ZBCOSFactory&) = delete;
    ZBCOSFactory& operator=(const ZBCOSFactory&) = delete;

    /// `ZBCOSAPI` stands for "Velorin.Object".
    template <BoundClass T>
    void addSuperclass() {
        addSuperclass(kHostClass<T>.name);
    }
    void addSuperclass(std::string_view qualifiedName) { builder_.addSuperclass(qualifiedName); }

    /// A read-only property. Where a getter gives a reference to a list of objects, here and below, the
    /// host reads one element without building the list.
    template <Bindable Getter>
    void addProperty(const char* name, Getter getter, ZBCOSOptions options = {}) {
        addPropertyImpl(name, bindMember(getter), {}, detail::deriveElementGetter(getter, detail::ShapeOf<Getter>()),
                        options, detail::givesHostArrays(detail::ShapeOf<Getter>()));
    }

    /// A copy takes a plain value, such as a number or a text, from its source without the host's types.
    template <Bindable Getter, Bindable Setter>
    void addProperty(const char* name, Getter getter, Setter setter, ZBCOSOptions options = {}) {
        addPropertyImpl(name, bindMember(getter), bindProcedure(setter),
                        detail::deriveElementGetter(getter, detail::ShapeOf<Getter>()), options,
                        detail::givesHostArrays(detail::ShapeOf<Getter>()));
        lastProperty_->setElementsReader(detail::deriveElementsReader(getter, detail::ShapeOf<Getter>()));
        lastProperty_->setElementsWriter(detail::deriveElementsWriter(setter, detail::ShapeOf<Setter>()));
        if constexpr (detail::ClonableByValue<Getter, Setter>) {
            if (lastProperty_->getTypeWord() == detail::clonedValueWord<Getter>()) {
                lastProperty_->setFillPaths({}, detail::makeValueCloner(getter, setter));
            }
        }
    }

    /// A list that its getter has to build. `getElement` takes an index from 0 and gives null beyond the end.
    template <Bindable Getter, Bindable Setter, Bindable ElementGetter>
    void addProperty(const char* name, Getter getter, Setter setter, ElementGetter getElement,
                     ZBCOSOptions options = {}) {
        addPropertyImpl(name, bindMember(getter), bindProcedure(setter),
                        detail::bindElementGetter(getElement, detail::ShapeOf<ElementGetter>()), options,
                        detail::givesHostArrays(detail::ShapeOf<Getter>()));
    }

    /// Quicker paths for copying and loading the property added last, which leave a new object as its setter
    /// would (see `kcos::COSPropInfo::fillNativeValue`). `fill` takes what the setter takes, and leaves the object
    /// as it is when it holds that value already. A copy keeps taking a plain value straight from its source.
    template <Bindable Filler>
    void addFillPaths(Filler fill) {
        lastProperty_->setFillPaths(bindProcedure(fill), lastProperty_->getCloner());
    }

    template <Bindable Filler, class T>
    void addFillPaths(Filler fill, void (*clone)(const T& source, T& copy)) {
        lastProperty_->setFillPaths(bindProcedure(fill), asCloner(clone));
    }

    /// A quicker path for copying alone; loading fills the property by its setter.
    template <class T>
    void addCloner(void (*clone)(const T& source, T& copy)) {
        lastProperty_->setFillPaths({}, asCloner(clone));
    }

    template <Bindable F>
    void addMethod(const char* name, F function, ZBCOSOptions options = {}) {
        addMethodImpl(name, bindMember(function), options);
    }

    /// A method that hands the object and every argument to a function of the host.
    void addMethod(const char* name, std::string hostFunction);

    template <Bindable F>
    void addStaticMethod(const char* name, F function, ZBCOSOptions options = {}) {
        addStaticMethodImpl(name, bindFunction(function), options);
    }

    /// The constructor without arguments.
    void addConstructor(ZBCOSOptions options = {}) { addConstructorImpl({}, options); }

    /// A constructor that runs `initializer` on the new object.
    template <Bindable F>
    void addConstructor(F initializer, ZBCOSOptions options = {}) {
        addConstructorImpl(bindProcedure(initializer), options);
    }

    /// For a `ZBSingletonCOSClassInfo<T>`: its closed constructor, and the static method that gives the instance.
    template <BoundClass T>
    void addSingleton(const char* getterName) {
        addSingletonConstructor(hidden);
        addStaticMethod(
            getterName, []() -> T& { return *T::getInstance(); }, hidden);
    }

    /// "copyobj" for copies without a parent.
    void addCopyObj(ZBCOSOptions options = {}) { addCopyObjImpl({}, options); }

    /// "copyobj" that runs `initializer` on each copy. A first argument is a reference to the new parent.
    template <Bindable F>
    void addCopyObj(F initializer, ZBCOSOptions options = {}) {
        addCopyObjImpl(bindProcedure(initializer), options);
    }

    /// "delete". `preDelete` runs on each object before it goes, and refuses by raising.
    template <Bindable F>
    void addDelete(F preDelete, ZBCOSOptions options = {}) {
        addDeleteImpl(bindProcedure(preDelete), options);
    }

    /// "get" and "set" of the host's property mixin.
    void addGetMethod(ZBCOSOptions options = {});
    void addSetMethod(ZBCOSOptions options = {});

    /// A method on plain host arrays, with its type words given by hand.
    void addForwardingMethod(const char* name, kcos::COSMethodSignature signature, ZBForwardingMethod::Target target,
                             ZBCOSOptions options = {});

    /// A hand-written method.
    void addMethodInfo(std::unique_ptr<ZBMethodInfo> method) { builder_.addMethodInfo(std::move(method)); }

    /// A member with `nameValuePairs` has an open-ended twin. The twins wait for this call, or for the end of
    /// the definition, and are then registered in ascending order of their number of arguments.
    void flushMethodRegistration();

    /// A package function, such as "Velorin.internal.paste".
    template <Bindable F>
    static void addFunction(std::string_view qualifiedName, F function) {
        addFunctionHelper(qualifiedName, bindFunction(function));
    }

    /// The parts between the dots, empty ones included, except that a dot at the end adds none.
    static std::vector<std::string> splitQualifiedName(std::string_view qualifiedName);

private:
    template <class T>
    static ZBCOSPropInfo::Cloner asCloner(void (*clone)(const T& source, T& copy)) {
        return [clone](const ZBCOSAPI& source, ZBCOSAPI& copy) {
            clone(static_cast<const T&>(source), static_cast<T&>(copy));
        };
    }

    void addPropertyImpl(const char* name, BoundFunction getter, BoundFunction setter,
                         ZBCOSPropInfo::ElementGetter elementGetter, ZBCOSOptions options, bool givesHostArrays);
    void addMethodImpl(const char* name, const BoundFunction& function, ZBCOSOptions options);
    void addStaticMethodImpl(const char* name, const BoundFunction& function, ZBCOSOptions options);
    void addConstructorImpl(const BoundFunction& initializer, ZBCOSOptions options);
    void addSingletonConstructor(ZBCOSOptions options);
    void addCopyObjImpl(const BoundFunction& initializer, ZBCOSOptions options);
    void addDeleteImpl(const BoundFunction& preDelete, ZBCOSOptions options);
    static void addFunctionHelper(std::string_view qualifiedName, const BoundFunction& function);

    template <class Method>
    void addWithTwin(Method method, ZBCOSOptions options);

    ZBCOSPropInfo* lastProperty_ = nullptr;

    kcos::COSClassBuilder& builder_;
    std::multimap<std::size_t, std::unique_ptr<ZBMethodInfo>> pendingMethods_;
};

}  // namespace qelcos
