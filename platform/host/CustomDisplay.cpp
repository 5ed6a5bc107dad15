/*
 * Prints host objects as a header, a list of properties and a footer. omDisplayObjects calls the
 * display method that the class has for a scalar or an array, or runs `display` directly when it
 * has none. `display` gets each part through getPart, which prefers a method of the class to the
 * standard function here. defineCustomDisplay registers the same standard functions as protected
 * methods, so both routes give the same output unless a class answers for itself.
 */
#include <algorithm>

#include "host/Display.h"
#include "host/Errors.h"
#include "host/HostClasses.h"
#include "host/HostTypes.h"
#include "host/ObjectSystem.h"
#include "host/Runtime.h"
#include "host/Text.h"

using fl::i18n::to_string;

namespace tessal::host {

namespace {

// The scalar test comes first, so an empty array does not reach `objects()[0]`.
bool isDeletedScalar(const kxArray& objects) { return kxIsScalar(objects) && objects.objects()[0]->isDeleted(); }

kxArray getPropertyGroups(Inputs inputs) {
    std::vector<kxArray> names;
    if (!isDeletedScalar(inputs[0])) {
        for (const auto& name : listShownProperties(inputs[0].objectClass())) names.push_back(kxCreateString(name));
    }
    // Taken before the call, since the order in which arguments are evaluated is not fixed and the
    // move may empty `names` first.
    const std::size_t count = names.size();
    return kxCreateCellMatrix(count, 1, std::move(names));
}

kxArray getHeader(Inputs inputs) {
    const kxArray& objects = inputs[0];
    std::string header = objects.objectClass().getName();
    if (isDeletedScalar(objects)) return kxCreateString("  handle to deleted " + header + '\n');
    if (!kxIsScalar(objects)) {
        // A row of three objects of class `C` becomes `1x3 C array`; a live scalar keeps the bare
        // class name.
        header = std::to_string(objects.rows()) + 'x' + std::to_string(objects.columns()) + ' ' + header + " array";
    }
    const bool hasProperties = !kxIsEmpty(getPropertyGroups(inputs));
    return kxCreateString("  " + header + (hasProperties ? " with properties:\n\n" : " with no properties.\n"));
}

/// Tells of deleted elements, which the list of an array's properties does not show.
kxArray getFooter(Inputs inputs) {
    const kxArray& objects = inputs[0];
    const auto deleted =
        std::ranges::count_if(objects.objects(), [](const auto& object) { return object->isDeleted(); });
    // A deleted scalar is already named as such in the header, so the count is for arrays: one
    // deleted object among three gives `1 of 3`.
    if (deleted == 0 || kxIsScalar(objects)) return kxCreateString(u"");
    return kxCreateString("\n  Deleted elements: " + std::to_string(deleted) + " of " + std::to_string(objects.size()) +
                          '\n');
}

/// The class's own answer where it has the method, else ours.
kxArray getPart(Inputs inputs, const char* method, ArrayMethod::Body standard) {
    const kcos::COSClass& cls = inputs[0].objectClass();
    if (cls.findMethods(method).empty()) return standard(inputs);
    // One output is requested and the first is used, so the class's method must return a value.
    return omCallMethod(cls, method, 1, inputs, kcos::COSClient::Host).front();
}

/// One property that cannot be read does not keep the others from being shown.
std::string summarizeProperty(kcos::COSInterface& object, const std::string& name) {
    try {
        return summarizeValue(omGetProperty(object, name));
    } catch (const foundation::core::except::IUserException& error) {
        // The message stands in for the value, as in `<message>`. Exceptions of other types pass
        // through and end the display.
        return std::string("<") + error.what() + '>';
    }
}

kxArray display(Inputs inputs) {
    constexpr std::size_t kIndent = 4;
    std::ostream& out = services::io::uout();
    const std::vector<std::u16string> names = toTextList(getPart(inputs, "getPropertyGroups", getPropertyGroups));
    std::size_t width = 0;
    // The widest name sets the column, so all names must be known before the first line is
    // written.
    for (const std::u16string& name : names) width = std::max(width, name.size());

    out << to_string(getPart(inputs, "getHeader", getHeader).text());
    for (const std::u16string& text : names) {
        const std::string name = to_string(text);
        if (kxIsScalar(inputs[0])) {
            // Names are aligned to the right so that the colons line up: with `Rate` and `Amount`
            // the width is 6, and `Rate` gets 4 + 6 - 4 = 6 spaces, `Amount` 4.
            out << std::string(kIndent + width - text.size(), ' ') << name << ": "
                << summarizeProperty(*inputs[0].objects()[0], name) << '\n';
        } else {
            out << std::string(kIndent, ' ') << name << '\n';
        }
    }
    out << to_string(getPart(inputs, "getFooter", getFooter).text());
    return {};
}

}  // namespace

void defineCustomDisplay(kcos::COSClassBuilder& builder) {
    constexpr auto kProtected = kcos::COSAccess::Protected;
    addMethod(builder, "getHeader", {{"handle"}, {"any"}}, getHeader, kProtected);
    addMethod(builder, "getPropertyGroups", {{"handle"}, {"any"}}, getPropertyGroups, kProtected);
    addMethod(builder, "getFooter", {{"handle"}, {"any"}}, getFooter, kProtected);
    addMethod(builder, "displayNonScalarObject", {{"handle"}, {}}, display, kProtected);
    // Both methods can share `display`, as it tests for a scalar itself.
    addMethod(builder, "displayScalarObject", {{"handle"}, {}}, display, kProtected);
}

}  // namespace tessal::host

void omDisplayObjects(const kxArray& objects) {
    // An empty array is not a scalar, so it takes the non-scalar method.
    const char* method = kxIsScalar(objects) ? "displayScalarObject" : "displayNonScalarObject";
    if (objects.objectClass().findMethods(method).empty()) {
        tessal::host::display({&objects, 1});
    } else {
        omCallMethod(objects.objectClass(), method, 0, {&objects, 1}, kcos::COSClient::Host);
    }
}
