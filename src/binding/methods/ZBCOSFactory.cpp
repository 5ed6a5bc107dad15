#include "binding/methods/ZBCOSFactory.h"

#include <algorithm>

#include "binding/methods/ZBCOSDeepCopy.h"
#include "binding/methods/ZBCOSDelete.h"
#include "binding/methods/ZBConstructor.h"
#include "binding/methods/ZBMemberMethod.h"
#include "binding/methods/ZBStaticMethod.h"
#include "host/COSClass.h"
#include "host/Functions.h"

namespace qelcos {
namespace {

constexpr char kPropertyMixin[] = "tessal.mixin.SetGet";

/// The package of a dotted name, made if need be.
kcos::COSPackage& getPackage(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return kcos::omGetGlobalPackage(name);
    return kcos::omGetSubPackage(getPackage(name.substr(0, dot)), name.substr(dot + 1));
}

}  // namespace

template <class Method>
void ZBCOSFactory::addWithTwin(Method method, ZBCOSOptions options) {
    addMethodInfo(std::make_unique<Method>(method));
    if (!options.has(ZBCOSAttribute::NameValuePairs)) return;
    method.addOpenEndedInput();
    const std::size_t typedInputs = method.getSignature().inputs.size();
    pendingMethods_.emplace(typedInputs, std::make_unique<Method>(std::move(method)));
}

void ZBCOSFactory::flushMethodRegistration() {
    for (auto& [typedInputs, twin] : std::exchange(pendingMethods_, {})) addMethodInfo(std::move(twin));
}

void ZBCOSFactory::addPropertyImpl(const char* name, BoundFunction getter, BoundFunction setter,
                                   ZBCOSPropInfo::ElementGetter elementGetter, ZBCOSOptions options,
                                   bool givesHostArrays) {
    builder_.addPropertyInfo(std::make_unique<ZBCOSPropInfo>(name, std::move(getter), std::move(setter),
                                                             std::move(elementGetter), options, givesHostArrays));
}

void ZBCOSFactory::addMethodImpl(const char* name, const BoundFunction& function, ZBCOSOptions options) {
    addWithTwin(ZBMemberMethod(builder_.getQualifiedClassName(), name, function, options), options);
}

void ZBCOSFactory::addStaticMethodImpl(const char* name, const BoundFunction& function, ZBCOSOptions options) {
    addWithTwin(ZBStaticMethod(name, function, options), options);
}

void ZBCOSFactory::addConstructorImpl(const BoundFunction& initializer, ZBCOSOptions options) {
    addWithTwin(ZBConstructor(builder_.getQualifiedClassName(), builder_.getClassName(), initializer, options),
                options);
}

void ZBCOSFactory::addCopyObjImpl(const BoundFunction& initializer, ZBCOSOptions options) {
    addMethodInfo(std::make_unique<ZBCOSDeepCopy>(builder_.getQualifiedClassName(), initializer, options));
}

void ZBCOSFactory::addDeleteImpl(const BoundFunction& preDelete, ZBCOSOptions options) {
    addMethodInfo(std::make_unique<ZBCOSDelete>(builder_.getQualifiedClassName(), preDelete, options));
}

void ZBCOSFactory::addForwardingMethod(const char* name, kcos::COSMethodSignature signature,
                                       ZBForwardingMethod::Target target, ZBCOSOptions options) {
    addMethodInfo(std::make_unique<ZBForwardingMethod>(name, std::move(signature), std::move(target), options));
}

void ZBCOSFactory::addGetMethod(ZBCOSOptions options) {
    addForwardingMethod("get", {{"any", "any"}, {"any"}}, forwardToClass(kPropertyMixin, "get"), options);
}

void ZBCOSFactory::addSetMethod(ZBCOSOptions options) {
    addForwardingMethod("set", {.inputs = {"any"}, .outputs = {"any"}, .inputsOpenEnded = true},
                        forwardToClass(kPropertyMixin, "set", 0), options);
}

void ZBCOSFactory::addMethod(const char* name, std::string hostFunction) {
    addForwardingMethod(
        name,
        {.inputs = {builder_.getQualifiedClassName()},
         .outputs = {"any"},
         .inputsOpenEnded = true,
         .outputsOpenEnded = true},
        [hostFunction = std::move(hostFunction)](kcos::COSClient, int nlhs, std::span<const kxArray> inputs) {
            return inCallFcn(hostFunction, std::max(nlhs, 1), inputs);
        });
}

void ZBCOSFactory::addFunctionHelper(std::string_view qualifiedName, const BoundFunction& function) {
    const std::size_t dot = qualifiedName.rfind('.');
    getPackage(qualifiedName.substr(0, dot))
        .addPackageFunction(
            std::make_unique<ZBStaticMethod>(std::string(qualifiedName.substr(dot + 1)), function, ZBCOSOptions()));
}

}  // namespace qelcos
