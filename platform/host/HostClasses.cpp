/*
 * Provides the base classes "handle", "SetGet", "Heterogeneous" and "CustomDisplay", and the
 * adapter that lets their methods be written as plain functions over arrays. Registration gives a
 * class its name and a definition function; when the class is defined, that function wraps each
 * body in an `ArrayMethod`. A call then enters `invoke`, which unpacks the inputs, runs the body
 * and stores its result. The bodies keep no state between calls: they read and write the objects
 * in their first input, and report misuse as user errors.
 */
#include "host/HostClasses.h"

#include <algorithm>
#include <array>

#include "host/COSPropInfo.h"
#include "host/HostMessages.h"
#include "host/HostTypes.h"
#include "host/ObjectSystem.h"
#include "host/Text.h"

using fl::i18n::to_string;
using kcos::COSInterface;
using kcos::COSInterfacePtr;

namespace tessal::host {

// If the first output slot already holds an array, the body gets that array ahead of the inputs
// and the slot keeps it; the body's result is then dropped. `outputs` needs at least one slot even
// for a method without outputs, because the slot is read before anything else.
void ArrayMethod::invoke(kcos::COSClient /*client*/, int& nlhs, std::span<kcos::COSValue> outputs,
                         std::span<const kcos::COSValue> inputs) const {
    const kxArray* constructed = outputs.front().asPointer<kxArray>();
    std::vector<kxArray> arrays;
    arrays.reserve(inputs.size() + 1);
    if (constructed) arrays.push_back(*constructed);
    for (const kcos::COSValue input : inputs) arrays.push_back(*input.asPointer<kxArray>());

    kxArray result = body_(arrays);
    // The count reported is the declared one, whatever the caller asked for. "delete" declares no
    // outputs, so the empty array its body returns never reaches the slot.
    nlhs = static_cast<int>(signature_.outputs.size());
    // The new array is released nowhere here; it passes to whoever takes the output.
    if (nlhs > 0 && !constructed) outputs.front() = kcos::COSValue::fromPointer(new kxArray(std::move(result)));
}

void addMethod(kcos::COSClassBuilder& builder, const char* name, kcos::COSMethodSignature signature,
               ArrayMethod::Body body, kcos::COSAccess access) {
    builder.addMethodInfo(std::make_unique<ArrayMethod>(name, std::move(signature), body, access));
}

std::vector<std::string> listShownProperties(const kcos::COSClass& cls) {
    std::vector<std::string> names;
    for (const kcos::COSPropInfo* property : cls.getProperties()) {
        if (property->isVisible() && property->getMemberGetAccess() == kcos::COSAccess::Public) {
            names.emplace_back(property->getName());
        }
    }
    return names;
}

namespace {

/// Element by element, a scalar against every element of the other side. An object equals only itself.
template <bool WantEqual>
kxArray compareHandles(Inputs inputs) {
    const kxArray& a = inputs[0];
    const kxArray& b = inputs[1];
    // Two empty arrays count as the same shape whatever their dimensions, so 0-by-0 against 0-by-3
    // is no error and gives a result shaped like the first.
    const bool sameShape = (a.rows() == b.rows() && a.columns() == b.columns()) || (kxIsEmpty(a) && kxIsEmpty(b));
    if (!sameShape && !kxIsScalar(a) && !kxIsScalar(b))
        fail(SizeMismatch(a.rows(), a.columns(), b.rows(), b.columns()));

    // Gives null for an input that holds no objects, and the single object of a scalar for every
    // index.
    const auto element = [](const kxArray& array, std::size_t i) {
        return omIsKCOS(array) ? array.objects()[kxIsScalar(array) ? 0 : i].get() : nullptr;
    };
    const kxArray& shape = kxIsScalar(a) ? b : a;
    kxArray result = kxCreateLogicalMatrix(shape.rows(), shape.columns());
    const std::span<std::uint8_t> flags = result.writableBytes();
    for (std::size_t i = 0; i < flags.size(); ++i) {
        // The first test keeps two nulls from counting as equal. For a handle against the number 5
        // the bracket is false, so "eq" stores false == true, which is 0, and "ne" stores false ==
        // false, which is 1.
        flags[i] = (element(a, i) && element(a, i) == element(b, i)) == WantEqual;
    }
    return result;
}

kxArray isValid(Inputs inputs) {
    kxArray result = kxCreateLogicalMatrix(inputs[0].rows(), inputs[0].columns());
    std::ranges::transform(inputs[0].objects(), result.writableBytes().begin(),
                           [](const COSInterfacePtr& object) { return !object->isDeleted(); });
    return result;
}

kxArray deleteObjects(Inputs inputs) {
    // The open-ended signature lets extra inputs through, so they are counted here.
    if (inputs.size() > 1) fail(TooManyInputs("delete", inputs.size()));
    for (const COSInterfacePtr& object : inputs[0].objects()) {
        // This also covers an object that stands twice in the array: once the first pass has
        // destroyed it, the second skips it.
        if (object->isDeleted()) continue;
        if (&object->getClass() == &inputs[0].objectClass()) {
            object->destroy();  // One that declines says why itself.
        } else {
            // Mixing objects must not get them past the checks of their own classes' "delete".
            omCallMethod(object->getClass(), "delete", 0, std::array{omCreateKCOSScalar(object)});
        }
    }
    return {};
}

// An empty tail passes: "findobj" then finds every object not yet deleted, and "set" writes
// nothing.
void requirePairs(const char* method, Inputs tail) {
    bool paired = tail.size() % 2 == 0;
    for (std::size_t i = 0; paired && i < tail.size(); i += 2) paired = kxIsChar(tail[i]);
    if (!paired) fail(NameValuePairsExpected(method));
}

// Looser than identity: any two empties match, logical true matches the double 1, and a row
// matches the column with the same elements. Scalars of other numeric types get no such
// conversion.
bool isSameValue(const kxArray& a, const kxArray& b) {
    const auto isNumber = [](const kxArray& x) { return kxIsScalar(x) && (kxIsDouble(x) || kxIsLogical(x)); };
    return kxIsIdentical(a, b) || (kxIsEmpty(a) && kxIsEmpty(b)) ||
           (isNumber(a) && isNumber(b) && kxGetScalar(a) == kxGetScalar(b)) ||
           (kxIsVector(a) && kxIsIdentical(kxTranspose(a), b));
}

/// An object that lacks one of the properties does not match, so that mixed arrays can be searched.
bool hasValues(COSInterface& object, Inputs pairs) {
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        const std::string name = to_string(pairs[i].text());
        // The class is asked first, so that only a property it has is read.
        if (!object.getClass().matchProperty(name) || !isSameValue(omGetProperty(object, name), pairs[i + 1])) {
            return false;
        }
    }
    return true;
}

kxArray findObjects(Inputs inputs) {
    requirePairs("findobj", inputs.subspan(1));
    std::vector<COSInterfacePtr> found;
    for (const COSInterfacePtr& object : inputs[0].objects()) {
        if (!object->isDeleted() && hasValues(*object, inputs.subspan(1))) found.push_back(object);
    }
    // No match gives 0-by-0, three matches give 3-by-1. The array starts with the class of the
    // searched one, and its class is settled below once all elements are in place.
    kxArray result = omCreateKCOSMatrix(found.size(), found.empty() ? 0 : 1, inputs[0].objectClass());
    for (std::size_t i = 0; i < found.size(); ++i) omSetArrayElement(result, i, std::move(found[i]));
    omSetClassOfHeterogeneousArray(result);
    return result;
}

// The fields come from the class of the array, not of each element, so what only an element's own
// class adds is left out.
kxArray getAllProperties(const kxArray& objects) {
    const std::vector<std::string> names = listShownProperties(objects.objectClass());
    kxArray result = kxCreateStructMatrix(objects.size(), 1, names);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (const std::string& name : names) kxSetField(result, i, name, omGetProperty(*objects.objects()[i], name));
    }
    return result;
}

/// The value itself for one object and one name; otherwise a cell with a row for each object.
kxArray getProperties(Inputs inputs) {
    if (inputs.size() > 2) fail(TooManyInputs("get", inputs.size()));
    if (inputs.size() == 1) return getAllProperties(inputs[0]);
    const auto objects = inputs[0].objects();
    // A name inside a cell does not take this path, so even one object then gives a cell.
    if (objects.size() == 1 && kxIsChar(inputs[1])) return omGetProperty(*objects[0], to_string(inputs[1].text()));

    const std::vector<std::u16string> names = toTextList(inputs[1]);
    std::vector<kxArray> values;
    values.reserve(objects.size() * names.size());
    // Names run outside and objects inside because a cell is filled column by column. With two
    // objects and three names, the fourth value is the second name of the second object, at row 2,
    // column 2.
    for (const std::u16string& text : names) {
        const std::string name = to_string(text);
        for (const COSInterfacePtr& object : objects) values.push_back(omGetProperty(*object, name));
    }
    return kxCreateCellMatrix(objects.size(), names.size(), std::move(values));
}

using Pairs = std::vector<std::pair<std::string, const kxArray*>>;

/// `Value, Notes`, and for an array of objects `Value, Notes of element 1; Value of element 2`.
std::u16string describeSet(const std::vector<std::vector<std::string>>& namesByElement, std::size_t elements) {
    // `elements` is the number of objects addressed, not of those reached: if the first of three
    // fails after `Value` was set, the text is still `Value of element 1`.
    std::u16string text;
    for (std::size_t element = 0; element < namesByElement.size(); ++element) {
        if (namesByElement[element].empty()) continue;
        if (!text.empty()) text += u"; ";
        for (std::size_t i = 0; i < namesByElement[element].size(); ++i) {
            text += (i > 0 ? u", " : u"") + fl::i18n::to_ustring(namesByElement[element][i]);
        }
        if (elements > 1) text += u" of element " + resource_core::toArgument(element + 1);
    }
    return text;
}

/// Each object in turn, the pairs in order. A refused write stops the rest and keeps those before it, which its
/// error then lists.
void setPairs(std::span<const COSInterfacePtr> objects, const Pairs& pairs) {
    std::vector<std::vector<std::string>> set;
    for (const COSInterfacePtr& object : objects) {
        // Added before the first write, so that positions in `set` match those of the objects,
        // even for one with nothing set.
        set.emplace_back();
        for (const auto& [name, value] : pairs) {
            try {
                // Only user errors are caught below; an `InterruptException` passes through
                // without a list of the pairs set.
                omSetProperty(*object, name, *value);
            } catch (const foundation::core::except::IUserException& refusal) {
                const std::u16string done = describeSet(set, objects.size());
                // Nothing was set before the refusal, so the original error goes on unchanged.
                if (done.empty()) throw;
                // The key stays the refusal's, so that the error is still known by it.
                throw tessal::PartialSetError(
                    refusal,
                    {kCatalogue, refusal.getKey(), PairsSetBefore.text, {refusal.GetUnicodeMessageTxt(), done}});
            }
            // Recorded only after the write succeeded, so the refused name is never listed.
            set.back().push_back(name);
        }
    }
}

// Takes one scalar struct, whose fields serve as the pairs, or names and values in turn. `pairs`
// points at the values in the inputs rather than copying them, so it must not outlive this call. A
// struct array fails the pair check.
kxArray setProperties(Inputs inputs) {
    const Inputs tail = inputs.subspan(1);
    Pairs pairs;
    if (tail.size() == 1 && kxIsStruct(tail[0]) && kxIsScalar(tail[0])) {
        for (const std::string& name : tail[0].fieldNames()) pairs.emplace_back(name, kxGetField(tail[0], 0, name));
    } else {
        requirePairs("set", tail);
        for (std::size_t i = 0; i < tail.size(); i += 2) pairs.emplace_back(to_string(tail[i].text()), &tail[i + 1]);
    }
    setPairs(inputs[0].objects(), pairs);
    return {};
}

// A closed form outranks an open one, so "delete", "get" and "set" are open here even where they take no
// more inputs: a subclass's own method must win, however it is declared.
constexpr bool kOpenEnded = true;

// The bodies index their inputs without counting them, so each signature must name at least as
// many as its body reads. "any" on both sides of "eq" and "ne" admits a comparison with something
// that is no object.
void defineHandle(kcos::COSClassBuilder& builder) {
    addMethod(builder, "eq", {{"any", "any"}, {"any"}}, compareHandles<true>);
    addMethod(builder, "ne", {{"any", "any"}, {"any"}}, compareHandles<false>);
    addMethod(builder, "findobj", {{"handle"}, {"any"}, kOpenEnded}, findObjects);
    addMethod(builder, "delete", {{"handle"}, {}, kOpenEnded}, deleteObjects);
    addMethod(builder, "isvalid", {{"handle"}, {"any"}}, isValid);
}

void defineSetGet(kcos::COSClassBuilder& builder) {
    addMethod(builder, "get", {{"handle"}, {"any"}, kOpenEnded}, getProperties);
    addMethod(builder, "set", {{"handle"}, {}, kOpenEnded}, setProperties);
}

// A class without native data: `createInstance` gives null, so `destroyInstance` has nothing to
// free. The name is kept as a pointer and must outlive the class, as a literal does.
class AbstractHostClass final : public kcos::COSClassInfo {
public:
    using Definition = void (*)(kcos::COSClassBuilder&);

    AbstractHostClass(const char* name, Definition define) : name_(name), define_(define) {}

    const char* getName() const override { return name_; }
    void defineClass(kcos::COSClassBuilder& builder) const override { define_(builder); }
    void* createInstance(COSInterface& /*object*/) const override { return nullptr; }
    void destroyInstance(void* /*native*/) const override {}
    bool isAbstractClass() const override { return true; }

private:
    const char* name_;
    Definition define_;
};

}  // namespace

void registerHostClasses() {
    kcos::omGetGlobalPackage("").addClass(std::make_unique<AbstractHostClass>("handle", defineHandle));
    kcos::COSPackage& mixins = kcos::omGetSubPackage(kcos::omGetGlobalPackage("tessal"), "mixin");
    mixins.addClass(std::make_unique<AbstractHostClass>("SetGet", defineSetGet));
    // Defines no methods; inheriting from it only marks a class.
    mixins.addClass(std::make_unique<AbstractHostClass>("Heterogeneous", [](kcos::COSClassBuilder&) {}));
    mixins.addClass(std::make_unique<AbstractHostClass>("CustomDisplay", defineCustomDisplay));
    kcos::omGetGlobalPackage("containers").addClass(makeMapClass());
}

}  // namespace tessal::host
