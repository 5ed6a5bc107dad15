/*
 * Gives tests a small class system of their own and short ways to make and open arrays. A Class
 * passes a builder to its definition function, which fills it with Property and Form objects.
 * Those describe the class and are shared by its objects; what belongs to one object lies in its
 * Native, which Class creates and destroys, Property reads and writes, and Form fills when it runs
 * as a constructor. `addShapes` must have run before a test calls a constructor such as
 * "shapes.Circle".
 */
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "host/COSClass.h"
#include "host/COSMethodInfo.h"
#include "host/COSPropInfo.h"
#include "host/Errors.h"
#include "host/Functions.h"
#include "host/ObjectSystem.h"
#include "host/Text.h"

/// Small classes that are written straight against the host, and short ways to make arrays.
namespace host_testing {

inline kxArray number(double value) { return kxCreateDoubleScalar(value); }
inline kxArray text(std::string_view value) { return kxCreateString(value); }
inline std::string textOf(const kxArray& array) { return fl::i18n::to_string(array.text()); }
inline kxArray cell(const std::vector<kxArray>& cells) { return kxCreateCellMatrix(1, cells.size(), cells); }
// Takes the first element unchecked, so the array must hold at least one object.
inline kcos::COSInterface& objectOf(const kxArray& array) { return *array.objects()[0]; }

// Asks for one output and takes it unchecked, so the function must give one. Constructors are
// called in the same way, by their full name.
inline kxArray call(std::string_view name, const std::vector<kxArray>& inputs = {}) {
    return inCallFcn(name, 1, inputs).front();
}

// Stacks the first object of each array in a column. It starts as an array of handles because the
// objects may differ in class; the class of the whole is settled last, when the elements are in
// place.
inline kxArray join(const std::vector<kxArray>& objects) {
    kxArray array = omCreateKCOSMatrix(objects.size(), 1, kcos::COSClass::getClass("handle"));
    for (std::size_t i = 0; i < objects.size(); ++i) omSetArrayElement(array, i, objects[i].objects()[0]);
    omSetClassOfHeterogeneousArray(array);
    return array;
}

/// The identifier of the user error that `action` raises; empty when it raises none.
inline std::string raisedBy(const std::function<void()>& action) {
    // Only user errors are caught; any other exception goes on and fails the test.
    try {
        action();
    } catch (const foundation::core::except::IUserException& error) {
        return error.GetID();
    }
    return {};
}

// The message macro reads this name from the namespace around it, so the identifier of the message
// below is "Test:host:Refused".
inline constexpr const char* kCatalogue = "Test:host";
CATALOGUE_MESSAGE(Refused, "Refused.");

/// The native side of every test class: its property values by name.
struct Native {
    // Points back to the object without owning it; `destroyInstance` needs it.
    kcos::COSInterface* object;
    // A property has no entry until it is first read or written.
    std::map<std::string, kxArray> values;
    // Counts writes through Property; the "Data" that a constructor stores goes straight into
    // `values` and is not counted.
    int writes = 0;

    // Shared by all tests in the process, so a test that compares it relies on earlier ones having
    // left no objects.
    static inline int alive = 0;
};

// The cast is unchecked: the object must be of a class made with Class below.
inline Native& nativeOf(const kxArray& array) { return *static_cast<Native*>(objectOf(array).getNative()); }

class Property final : public kcos::COSPropInfo {
public:
    // The name is kept as a pointer, so it must outlive the property, as a string literal does.
    Property(const char* name, std::string word, kxArray initial, kcos::COSAccess get, kcos::COSAccess set)
        : name_(name), word_(std::move(word)), initial_(std::move(initial)), get_(get), set_(set) {}

    const char* getName() const override { return name_; }
    const std::string& getTypeWord() const override { return word_; }
    kcos::COSAccess getMemberGetAccess() const override { return get_; }
    kcos::COSAccess getMemberSetAccess() const override { return set_; }
    bool hasSetter() const override { return true; }
    void destroyValue(kcos::COSValue value) const noexcept override { getDataType().destroyValue(value); }
    kcos::COSValue getValue(kcos::COSInterface& object) const override { return getNativeValue(object.getNative()); }
    void setValue(kcos::COSInterface& object, kcos::COSValue value) const override {
        setNativeValue(object.getNative(), value);
    }
    kcos::COSValue getNativeValue(void* native) const override {
        // `emplace` leaves a present value alone and stores the initial one otherwise, so even the
        // first read makes an entry.
        return getConversion().fromKxArray(static_cast<Native*>(native)->values.emplace(name_, initial_).first->second);
    }
    void setNativeValue(void* native, kcos::COSValue value) const override {
        static_cast<Native*>(native)->values[name_] = getConversion().toKxArray(value);
        ++static_cast<Native*>(native)->writes;
    }

private:
    const char* name_;
    std::string word_;
    kxArray initial_;
    kcos::COSAccess get_;
    kcos::COSAccess set_;
};

inline void addProperty(kcos::COSClassBuilder& builder, const char* name, std::string word, kxArray initial,
                        kcos::COSAccess get = kcos::COSAccess::Public, kcos::COSAccess set = kcos::COSAccess::Public) {
    builder.addPropertyInfo(std::make_unique<Property>(name, std::move(word), std::move(initial), get, set));
}

/// Tells which overload ran: a method gives its label, and a constructor stores it in "Data".
/// The label "raise" raises instead, and a constructor so labelled first makes its object hold itself.
class Form final : public kcos::COSMethodInfo {
public:
    // Name and label are kept without a copy and must outlive the method; string literals do.
    Form(const char* name, kcos::COSMethodSignature signature, const char* label, kcos::COSAccess access)
        : name_(name), signature_(std::move(signature)), label_(label), access_(access) {}

    const char* getName() const override { return name_; }
    const kcos::COSMethodSignature& getSignature() const override { return signature_; }
    kcos::COSAccess getAccess() const override { return access_; }
    bool isStatic() const override { return label_ == "static"; }

    void invoke(kcos::COSClient /*client*/, int& nlhs, std::span<kcos::COSValue> outputs,
                std::span<const kcos::COSValue> inputs) const override {
        // Must come first, as the label would otherwise be handed out like any other.
        if (label_ == "echo") return echo(nlhs, outputs, inputs);
        // An array already in the first output is the object under construction; in an ordinary
        // method that place is still empty.
        if (const kxArray* made = outputs[0].asPointer<kxArray>()) {
            nativeOf(*made).values["Data"] = label_ == "raise" ? *made : text(label_);
        } else {
            // The new array is handed over by its bare pointer, and nothing here deletes it.
            outputs[0] = kcos::COSValue::fromPointer(new kxArray(text(label_)));
            // One output is given even when the caller asked for none.
            nlhs = std::max(nlhs, 1);
        }
        // Raised only after the store above, so a failing constructor leaves behind an object that
        // holds itself.
        if (label_ == "raise") kxErrMsgId("Test:Invoked", Refused());
    }

private:
    /// Gives a row cell of what it read from each input.
    void echo(int& nlhs, std::span<kcos::COSValue> outputs, std::span<const kcos::COSValue> inputs) const {
        std::vector<kxArray> seen;
        // Each input goes through the conversion for its own position, so the cell shows what the
        // signature made of it.
        for (std::size_t i = 0; i < inputs.size(); ++i) seen.push_back(getInputConversion(i).toKxArray(inputs[i]));
        // Taken before the move: the order in which arguments are evaluated is not fixed, so
        // `seen` might already be empty in the call below.
        const std::size_t count = seen.size();
        outputs[0] = kcos::COSValue::fromPointer(new kxArray(kxCreateCellMatrix(1, count, std::move(seen))));
        nlhs = std::max(nlhs, 1);
    }

    const char* name_;
    kcos::COSMethodSignature signature_;
    std::string_view label_;
    kcos::COSAccess access_;
};

inline void addForm(kcos::COSClassBuilder& builder, const char* name, kcos::COSMethodSignature signature,
                    const char* label, kcos::COSAccess access = kcos::COSAccess::Public) {
    builder.addMethodInfo(std::make_unique<Form>(name, std::move(signature), label, access));
}

class Class final : public kcos::COSClassInfo {
public:
    using Definition = void (*)(kcos::COSClassBuilder&);

    // The definition is a plain function pointer, so a lambda given for it can capture nothing.
    Class(const char* name, Definition define) : name_(name), define_(define) {}

    const char* getName() const override { return name_; }
    void defineClass(kcos::COSClassBuilder& builder) const override { define_(builder); }
    bool isPropertyTruncationAllowed() const override { return true; }
    bool arePropertiesCaseInsensitive() const override { return true; }
    bool isOkToDestroyInstance(kcos::COSInterface& object) const override {
        // An entry named "Locked" keeps the object from being destroyed, whatever its value.
        return !static_cast<Native*>(object.getNative())->values.contains("Locked");
    }
    void* createInstance(kcos::COSInterface& object) const override {
        ++Native::alive;
        return new Native{&object, {}};
    }
    void destroyInstance(void* native) const override {
        // Owns the native until the function returns, since the pointer to the object is read from
        // it first.
        const std::unique_ptr<Native> owned(static_cast<Native*>(native));
        owned->object->invalidate();
        --Native::alive;
    }

private:
    const char* name_;
    Definition define_;
};

// The name comes without its package: "Circle" is then called as "shapes.Circle".
inline const kcos::COSClass& addClass(const char* name, Class::Definition define) {
    return kcos::omGetGlobalPackage("shapes").addClass(std::make_unique<Class>(name, define));
}

/// "shapes.Shape", and below it "shapes.Circle" and "shapes.Square".
inline void addShapes() {
    addClass("Shape", [](kcos::COSClassBuilder& builder) {
        using enum kcos::COSAccess;
        builder.addSuperclass("tessal.mixin.SetGet");
        builder.addSuperclass("tessal.mixin.CustomDisplay");
        addProperty(builder, "Name", "unicodeString", text(""));
        // Anyone may read it, but its setter is private, which gives tests a property that refuses
        // writes from outside.
        addProperty(builder, "NameLength", "double scalar", number(0), Public, Private);
        addProperty(builder, "Data", "any", {});
        addProperty(builder, "Secret", "any", {}, Protected, Protected);
    });
    addClass("Circle", [](kcos::COSClassBuilder& builder) {
        builder.addSuperclass("shapes.Shape");
        addProperty(builder, "Radius", "double scalar", number(1));
    });
    // Adds nothing of its own, so it differs from Circle by lacking "Radius".
    addClass("Square", [](kcos::COSClassBuilder& builder) { builder.addSuperclass("shapes.Shape"); });
}

}  // namespace host_testing
