/*
 * Turns the declarations of a class definition into the property and method objects that the host
 * keeps. Functions arrive already bound to untyped calls, and each `add` wraps one in the kind of
 * method it needs and passes it on to the builder. Methods that accept name-value pairs are made
 * twice, and the second form waits in `pendingMethods_` until `flushMethodRegistration`. Package
 * functions bypass the class builder and go to the package that their dotted name gives.
 */
#include "binding/methods/ZBCOSFactory.h"

#include <algorithm>
#include <stdexcept>

#include "binding/methods/SingletonConstructor.h"
#include "binding/methods/ZBCOSDeepCopy.h"
#include "binding/methods/ZBCOSDelete.h"
#include "binding/methods/ZBConstructor.h"
#include "binding/methods/ZBMemberMethod.h"
#include "binding/methods/ZBStaticMethod.h"
#include "host/COSClass.h"
#include "host/Functions.h"
#include "toolbox/Transaction.h"

namespace qelcos {
namespace {

constexpr char kPropertyMixin[] = "tessal.mixin.SetGet";

}  // namespace

// Registers the plain form at once, as a copy, so that `addPropertyPairs` then changes only the
// twin. Without the `NameValuePairs` option there is no twin.
template <class Method>
void ZBCOSFactory::addWithTwin(Method method, ZBCOSOptions options) {
    addMethodInfo(std::make_unique<Method>(method));
    if (!options.has(ZBCOSAttribute::NameValuePairs)) return;
    method.addPropertyPairs();
    // Read before the call below, not inside it: the order in which arguments are evaluated is
    // unspecified, so `method` might already have been moved from.
    const std::size_t typedInputs = method.getSignature().inputs.size();
    pendingMethods_.emplace(typedInputs, std::make_unique<Method>(std::move(method)));
}

// The exchange empties the member before the first twin is added, so a second flush finds nothing
// and registers nothing twice.
void ZBCOSFactory::flushMethodRegistration() {
    for (auto& [typedInputs, twin] : std::exchange(pendingMethods_, {})) addMethodInfo(std::move(twin));
}

void ZBCOSFactory::addPropertyImpl(const char* name, BoundFunction getter, BoundFunction setter,
                                   ZBCOSPropInfo::ElementGetter elementGetter, ZBCOSOptions options,
                                   bool givesHostArrays) {
    auto property = std::make_unique<ZBCOSPropInfo>(name, std::move(getter), std::move(setter),
                                                    std::move(elementGetter), options, givesHostArrays);
    // Taken before the move, after which the builder owns the property. The pointer does not own
    // it, and the next property added replaces it.
    lastProperty_ = property.get();
    builder_.addPropertyInfo(std::move(property));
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

void ZBCOSFactory::addSingletonConstructor(ZBCOSOptions options) {
    // The qualified name becomes the type of the result, the plain class name the name of the
    // method. This constructor goes in directly and gets no twin, whatever its options.
    addMethodInfo(
        std::make_unique<SingletonConstructor>(builder_.getQualifiedClassName(), builder_.getClassName(), options));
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
    // Takes exactly two inputs, the object and what to get, whereas "set" below is open-ended
    // after the object and so takes any number of further arguments.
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
            // Scripts may catch a refusal and go on, so each call that they make takes back its own.
            const TransactionFramework::Savepoint savepoint;
            // Asks for at least one output even when the caller wants none: `nlhs` of 0 becomes 1,
            // and 3 stays 3. So `hostFunction` must be able to return a value.
            return inCallFcn(hostFunction, std::max(nlhs, 1), inputs);
        });
}

// Splits at each dot: "Velorin.internal.paste" gives "Velorin", "internal" and "paste". An empty
// name gives no parts, a trailing dot adds none, but two dots in a row leave an empty part between
// them.
std::vector<std::string> ZBCOSFactory::splitQualifiedName(std::string_view qualifiedName) {
    std::vector<std::string> parts;
    for (std::size_t begin = 0; begin < qualifiedName.size();) {
        // Without a further dot, `find` returns `npos`, which the minimum turns into the end of
        // the name. `begin` then passes the end and the loop stops.
        const std::size_t dot = std::min(qualifiedName.find('.', begin), qualifiedName.size());
        parts.emplace_back(qualifiedName.substr(begin, dot - begin));
        begin = dot + 1;
    }
    return parts;
}

void ZBCOSFactory::addFunctionHelper(std::string_view qualifiedName, const BoundFunction& function) {
    const std::vector<std::string> parts = splitQualifiedName(qualifiedName);
    if (parts.empty()) throw std::invalid_argument("A package function needs a name.");
    // The first part names a global package, the ones between it and the last its nested packages.
    kcos::COSPackage* package = &kcos::omGetGlobalPackage(parts.front());
    // For "Velorin.internal.paste" this runs once and steps from "Velorin" into "internal"; the
    // last part is left over as the function's name. With two parts it does not run, and the
    // function goes into the global package itself.
    for (std::size_t part = 1; part + 1 < parts.size(); ++part) package = &kcos::omGetSubPackage(*package, parts[part]);
    package->addPackageFunction(std::make_unique<ZBStaticMethod>(parts.back(), function, ZBCOSOptions()));
}

}  // namespace qelcos
