/*
 * Carries out property reads, property writes, method calls and construction that name their
 * target by text. Reads and writes first find the property on a live object, then test the
 * client's access, then convert between `kxArray` and the property's stored type. Both forms of
 * `omSetProperty` meet in `setFoundProperty`, so they share the access test, the conversion and
 * the notification. Methods and declared constructors go on to `callBestOverload`, which picks the
 * form to run.
 */
#include "host/ObjectSystem.h"

#include "host/COSClass.h"
#include "host/COSPropInfo.h"
#include "host/HostMessages.h"
#include "host/HostTypes.h"
#include "host/Overloads.h"
#include "host/OwnedValue.h"

namespace host = tessal::host;
using kcos::COSClient;
using kcos::COSInterface;
using kcos::COSPropInfo;
using kcos::OwnedValue;

namespace {

bool usingSessionRegistrations = false;

// The host passes whatever the access; other clients need it to be public.
bool isOpenTo(COSClient client, kcos::COSAccess access) {
    return client == COSClient::Host || access == kcos::COSAccess::Public;
}

/// Why `name` matches no property: an abbreviation that fits several is told apart from a name that fits none.
[[noreturn]] void failToMatch(const kcos::COSClass& cls, std::string_view name) {
    const std::vector<const COSPropInfo*> fitting = cls.propertiesStartingWith(name);
    // An empty name is a prefix of every property, so it counts as unknown rather than ambiguous.
    // With abbreviations allowed, "Co" against "Color" and "Count" lists both as candidates.
    if (fitting.size() < 2 || name.empty() || !cls.getInfo().isPropertyTruncationAllowed()) {
        host::fail(host::UnknownProperty(cls.getName(), name));
    }
    std::string candidates;
    for (const COSPropInfo* property : fitting) {
        candidates += (candidates.empty() ? "'" : ", '") + std::string(property->getName()) + "'";
    }
    host::fail(host::AmbiguousProperty(cls.getName(), name, candidates));
}

const COSPropInfo& findProperty(const COSInterface& object, std::string_view name) {
    const kcos::COSClass& cls = object.getClass();
    // Tested before the name, so a deleted object reports its deletion even when the name is wrong
    // too.
    if (object.isDeleted()) host::fail(host::DeletedObject(cls.getName()));
    const COSPropInfo* property = cls.matchProperty(name);
    if (!property) failToMatch(cls, name);
    return *property;
}

const COSPropInfo& findReadableProperty(const COSInterface& object, std::string_view name, COSClient client) {
    const COSPropInfo& property = findProperty(object, name);
    if (!isOpenTo(client, property.getMemberGetAccess())) {
        host::fail(host::PropertyNotReadable(property.getName(), object.getClass().getName()));
    }
    return property;
}

/// The host's conversions do not know which property they serve, so their errors get its name here.
kcos::COSValue convertForWriting(const COSInterface& object, const COSPropInfo& property, const kxArray& value) try {
    return property.getConversion().fromKxArray(value);
} catch (const foundation::core::except::IUserException& error) {
    // Errors without the host's prefix pass through unchanged; the host's own keep their
    // identifier and get a new message.
    if (!error.GetID().starts_with(host::kIdentifierPrefix)) throw;
    kxErrMsgId(error.GetID(),
               host::InvalidPropertyValue(property.getName(), object.getClass().getName(), error.what()));
}

bool holdsValue(COSInterface& object, const COSPropInfo& property, kcos::COSValue value) {
    // `getValue` hands over a value that must be destroyed, which `OwnedValue` does even if the
    // comparison throws.
    const OwnedValue current(property, property.getValue(object));
    return property.getDataType().isEqual(current.get(), value);
}

void writeConverted(COSInterface& object, const COSPropInfo& property, kcos::COSValue value) {
    // An equal value ends the write here: neither the setter nor the listeners run. Otherwise the
    // listeners come after the setter, so they see the new value, and a setter that throws
    // notifies nobody.
    if (property.isAbortSet() && holdsValue(object, property, value)) return;
    property.setValue(object, value);
    object.notifyPostSet(property);
}

/// A write to a property of an object that is not deleted.
void setFoundProperty(COSInterface& object, const COSPropInfo& property, const kxArray& value, COSClient client) {
    if (!property.hasSetter() || !isOpenTo(client, property.getMemberSetAccess())) {
        host::fail(host::ReadOnlyProperty(property.getName(), object.getClass().getName()));
    }
    // The setter or a listener may release the last other reference to the object, which is still
    // used after the setter returns.
    const kcos::COSInterfacePtr keepAlive(&object);
    // The caller keeps `value` for the whole write, so where it holds the value as the property's type stores it,
    // the setter is given that value itself rather than a copy.
    if (const void* lent = host::borrowValue(property.getConversion(), value)) {
        return writeConverted(object, property, kcos::COSValue::fromPointer(lent));
    }
    // The converted value belongs to this scope and is destroyed after the write, also when the
    // setter throws.
    const OwnedValue converted(property.getDataType(), convertForWriting(object, property, value));
    writeConverted(object, property, converted.get());
}

}  // namespace

kxArray omGetProperty(COSInterface& object, std::string_view name, COSClient client) {
    const COSPropInfo& property = findReadableProperty(object, name, client);
    // The stored value has to outlive its conversion to the result, and is destroyed on return.
    const OwnedValue value(property, property.getValue(object));
    return property.getConversion().toKxArray(value.get());
}

std::optional<kxArray> omGetPropertyElement(COSInterface& object, std::string_view name, std::size_t index) {
    // Takes no client, so it reads with public access only. An empty result is not an error: the
    // caller has to read the whole list instead.
    return findReadableProperty(object, name, COSGetPublicClient()).getElement(object, index);
}

void omSetProperty(COSInterface& object, std::string_view name, const kxArray& value, COSClient client) {
    setFoundProperty(object, findProperty(object, name), value, client);
}

void omSetProperty(COSInterface& object, const COSPropInfo& property, const kxArray& value, COSClient client) {
    // This form skips `findProperty`, so it makes the deletion test itself.
    if (object.isDeleted()) host::fail(host::DeletedObject(object.getClass().getName()));
    setFoundProperty(object, property, value, client);
}

std::vector<kxArray> omCallMethod(const kcos::COSClass& cls, std::string_view method, int nlhs,
                                  std::span<const kxArray> inputs, COSClient client) {
    const auto candidates = cls.findMethods(method);
    if (candidates.empty()) host::fail(host::UnknownMethod(cls.getName(), method));
    return host::callBestOverload({method, candidates, nlhs, inputs, client});
}

kxArray omConstructObjectWithClient(const kcos::COSClass& cls, std::span<const kxArray> inputs, COSClient client) {
    if (!cls.getInfo().isConstructible()) host::fail(host::AbstractClass(cls.getName()));
    if (!cls.getConstructors().empty()) {
        // Passing `&cls` marks the call as a construction, which makes the object before the
        // constructor runs and returns it as the single result.
        return host::callBestOverload({cls.getName(), cls.getConstructors(), 1, inputs, client, &cls}).front();
    }
    // Without declared constructors nothing could take an input, so even one is an error, and the
    // bare instance is the result.
    if (!inputs.empty()) host::fail(host::TooManyInputs(cls.getName(), inputs.size()));
    return omCreateKCOSScalar(cls.createInstance());
}

bool omGetKcosUsingUSM() { return usingSessionRegistrations; }

// Only stores the choice; no class is registered or removed here.
void omSetKcosUsingUSM(bool perSession) { usingSessionRegistrations = perSession; }
