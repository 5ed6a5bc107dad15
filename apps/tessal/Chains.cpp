#include "tessal/Chains.h"

#include <algorithm>

#include "host/COSClass.h"
#include "host/Functions.h"
#include "host/ObjectSystem.h"
#include "tessal/CommandMessages.h"

namespace tessal::command {
namespace {

Values callFunction(std::string_view name, int nlhs, std::span<const kxArray> inputs, Results results) {
    if (results == Results::Kept) return inCallFcn(name, nlhs, inputs);
    inCallFcnDroppingResults(name, inputs);
    return {};
}

bool startsWith(Steps steps, SuffixKind kind) { return !steps.empty() && steps.front().kind == kind; }

const Step& take(Steps& steps) {
    const Step& step = steps.front();
    steps = steps.subspan(1);
    return step;
}

std::span<const kxArray> takeArguments(Steps& steps) {
    if (!startsWith(steps, SuffixKind::Parentheses)) return {};
    return take(steps).arguments();
}

int outputsWanted(Steps remaining, int nlhs) { return remaining.empty() ? nlhs : 1; }

bool isMemberOfObject(const kxArray& value, const Step& step) {
    return step.kind == SuffixKind::Member && omIsKCOS(value);
}

/// Whether `member` is no property of `cls` but a method that serves it. "addlistener" serves every object, as a
/// method would. A method of other classes is called too, so that the error names the classes that have it rather
/// than a missing property.
bool isMethodOf(const kcos::COSClass& cls, std::string_view member) {
    if (!cls.findMethods(member).empty() || member == "addlistener") return true;
    return !cls.matchProperty(member) && tessal::isMethodOfNeighbours(cls, member);
}

bool isCall(const kxArray& value, const Step& step) {
    if (step.kind == SuffixKind::Parentheses) return value.getClassID() == kxClassID::FunctionHandle;
    if (!isMemberOfObject(value, step)) return false;
    const kcos::COSClass& cls = value.objectClass();
    return !cls.findProperty(step.member) && isMethodOf(cls, step.member);
}

/// Calls a handle or a method of `value`.
Values call(const kxArray& value, Steps& steps, int nlhs, Results results) {
    const Step& step = take(steps);
    if (step.kind == SuffixKind::Parentheses)
        return value.callable().call(outputsWanted(steps, nlhs), step.arguments());
    const auto arguments = takeArguments(steps);
    Values inputs{value};
    inputs.insert(inputs.end(), arguments.begin(), arguments.end());
    return callFunction(step.member, outputsWanted(steps, nlhs), inputs, steps.empty() ? results : Results::Kept);
}

kcos::COSInterface& ownerOf(std::string_view property, const kxArray& objects) {
    if (!kxIsScalar(objects)) fail(msg::NotOneObject(property, objects.size()));
    return *objects.objects().front();
}

/// `List(i)` without building the list, where the property offers that.
std::optional<kxArray> takeListElement(kcos::COSInterface& object, std::string_view property, Steps& steps) {
    const auto index = startsWith(steps, SuffixKind::Parentheses) ? singleIndex(steps.front()) : std::nullopt;
    auto element = index ? omGetPropertyElement(object, property, *index) : std::nullopt;
    if (element) take(steps);
    return element;
}

/// Writes through the result of the call at the front of `steps`; false, as the write goes to an object.
bool writeThroughCall(const kxArray& target, Steps steps, const kxArray& value) {
    // Refuse `m.delete = 1` before the method has done anything.
    if (std::ranges::count(steps.subspan(1), SuffixKind::Member, &Step::kind) == 0) fail(msg::InvalidAssignment());
    kxArray result = firstValue(call(target, steps, 1, Results::Kept));
    writeThroughResult(std::move(result), steps, value);
    return false;
}

/// After a dot, a name that begins no property may as well have been meant for a method.
void requireMember(const kcos::COSInterface& object, std::string_view name) {
    const kcos::COSClass& cls = object.getClass();
    if (!object.isDeleted() && cls.propertiesStartingWith(name).empty() && !cls.matchProperty(name)) {
        kxErrMsgId("Tessal:UnknownProperty", msg::UnknownMember(cls.getName(), name));
    }
}

kxArray readProperty(const kxArray& objects, Steps& steps) {
    const std::string_view property = take(steps).member;
    kcos::COSInterface& object = ownerOf(property, objects);
    requireMember(object, property);
    if (auto element = takeListElement(object, property, steps)) return *std::move(element);
    return omGetProperty(object, property);
}

/// `exact` is the property of that name of the class of `objects`, if it has one.
void writeProperty(const kxArray& objects, Steps steps, const kxArray& value, const kcos::COSPropInfo* exact) {
    const std::string_view property = take(steps).member;
    kcos::COSInterface& object = ownerOf(property, objects);
    if (steps.empty()) {
        // The object's own class is nearly always that of the array, whose property was found already.
        if (exact && &object.getClass() == &objects.objectClass()) return omSetProperty(object, *exact, value);
        return omSetProperty(object, property, value);
    }
    if (steps.size() > 1 && steps[1].kind == SuffixKind::Member) {
        if (auto element = takeListElement(object, property, steps)) return writeThroughResult(*element, steps, value);
    }
    kxArray held = omGetProperty(object, property);
    if (writeChain(held, steps, value)) omSetProperty(object, property, held);
}

}  // namespace

void requireValues(const Values& values, int count) {
    if (std::ssize(values) < count) fail(msg::TooManyOutputs(values.size(), count));
}

kxArray firstValue(Values values) {
    requireValues(values, 1);
    return std::move(values.front());
}

Values callByName(std::string_view name, Steps& steps, int nlhs, Results results) {
    // Only a package or a class can stand before a dot without being a variable: what follows is no part of the name
    // that is missing.
    if (startsWith(steps, SuffixKind::Member) && !isPackageOrClass(name) && !isCallable(name)) {
        fail(msg::UndefinedName(name, ""));
    }
    std::string qualified(name);
    while (startsWith(steps, SuffixKind::Member) && (isPackageOrClass(qualified) || !isCallable(qualified))) {
        qualified.append(".").append(take(steps).member);
    }
    const auto arguments = takeArguments(steps);
    // With an object among the arguments it may be a method, which the host looks for.
    if (std::ranges::none_of(arguments, omIsKCOS) && !isCallable(qualified)) {
        fail(msg::UndefinedName(qualified, arguments.empty() ? "" : " for these inputs"));
    }
    return callFunction(qualified, outputsWanted(steps, nlhs), arguments, steps.empty() ? results : Results::Kept);
}

Values readChain(kxArray start, Steps steps, int nlhs, Results results) {
    kxArray value = std::move(start);
    while (!steps.empty()) {
        if (isCall(value, steps.front())) {
            Values given = call(value, steps, nlhs, results);
            if (steps.empty()) return given;
            value = firstValue(std::move(given));
        } else if (isMemberOfObject(value, steps.front())) {
            value = readProperty(value, steps);
        } else {
            value = readPart(value, take(steps));
        }
    }
    return {std::move(value)};
}

bool writeChain(kxArray& target, Steps steps, const kxArray& value) {
    if (steps.empty()) {
        target = value;
        return true;
    }
    if (isMemberOfObject(target, steps.front())) {
        const kcos::COSClass& cls = target.objectClass();
        const kcos::COSPropInfo* exact = cls.findProperty(steps.front().member);
        if (!exact && isMethodOf(cls, steps.front().member)) return writeThroughCall(target, steps, value);
        writeProperty(target, steps, value, exact);
        return false;
    }
    if (isCall(target, steps.front())) return writeThroughCall(target, steps, value);
    const Step& step = take(steps);
    const bool startsEmpty = steps.empty() || (!omIsKCOS(target) && isNewPart(target, step));
    kxArray part = startsEmpty ? kxArray() : readPart(target, step);
    if (!writeChain(part, steps, value)) return false;
    writePart(target, step, part);
    return true;
}

void writeThroughResult(kxArray result, Steps steps, const kxArray& value) {
    if (writeChain(result, steps, value)) fail(msg::InvalidAssignment());
}

}  // namespace tessal::command
