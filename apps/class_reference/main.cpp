// Prints docs/classes.md from the classes that the library registers with the host.

#include <algorithm>
#include <exception>
#include <iostream>
#include <locale>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/COSClass.h"
#include "host/COSMethodInfo.h"
#include "host/COSPropInfo.h"
#include "host/ModelLibrary.h"

namespace {

using kcos::COSAccess;
using kcos::COSClass;
using kcos::COSMethodInfo;
using kcos::COSPackage;
using kcos::COSPropInfo;
using Texts = std::vector<std::string>;

constexpr std::string_view kIntroduction = R"(# Classes

<!-- Generated from the registered classes by scripts/update-reference. Do not edit. -->

Each class lists what it adds to its superclasses and what scripts may use. Names are shown without
their package, `Velorin`. A *hidden* member works like any other, but is not listed or displayed.
A write to an *observable* property is announced to listeners.

A method's inputs follow its object: `addparameter(text, number, ...)` of `Model` is called as
`addparameter(m, 'k', 2)`. `...` stands for any further values, usually pairs of a property's name and
its value. `X?` is one X or `[]`, `X[]` is an array of X, and `text[]` is one text or a cell of texts.
An enumeration, such as `VelorinRuleType`, is given and read as the name of its value.
)";

/// What a class's members cannot say of themselves, below its heading.
constexpr std::pair<std::string_view, std::string_view> kClassNotes[] = {
    {"Velorin.ModelComponent",
     "After a `delete` and its undo, the handle that was deleted stays deleted: the component comes back with a\n"
     "handle of its own, so find it again, as in `m.Parameters(1)`."},
    {"Velorin.Species",
     "A `delete` of a species that a reaction uses only warns. It changes nothing and makes no undo step, so the\n"
     "next undo takes back an earlier edit."},
};

constexpr std::string_view kPasteData = R"(
The *data* of `paste(components, target, data)` is a struct array with an element for each component, in
their order, and these fields:

| Field | |
|---|---|
| `parentName` | the compartment of a species, which is made if the target's model lacks it; the reaction whose kinetic law takes a parameter; the compartment of a reaction's species that have none |
| `defaultCompartmentName` | used where `parentName` is empty |
| `tokens`, `uuids` | names in the component's expressions, and for each the UUID of what it meant where it was copied. A name that meant another component than the one of that name pasted with it does not follow that one's new name |

The components are free copies, as `deserialize` makes them. They are pasted as one undo step, under free
names and new UUIDs. Compartments, species, parameters, reactions, rules, events, observables, variants and doses
are placed; a component of any other kind, such as a kinetic law (which comes with its reaction), gets a new UUID
and stays where it was, and a paste of such components alone changes nothing and makes no undo step. `tokens` and
`uuids` are each a text or a cell of texts, with at least as many UUIDs as tokens; elements of the data beyond the
components are not read. `paste` gives a `containers.Map` from each old UUID to the new one with its session
identifier, the components that it made to hold or complete the pasted ones, such as a compartment or a
reaction's species, and the model.

```tessal
>> m = Velorin.Model('m');
>> k = addparameter(m, 'k', 2);
>> rule = addrule(m, 'x = k');
>> plain = struct('parentName', '', 'defaultCompartmentName', '', 'tokens', {}, 'uuids', {});
>> copies = Velorin.internal.deserialize(Velorin.internal.serialize([k; rule]));
>> Velorin.internal.paste(copies, m, [plain; plain]);
>> elsewhere = struct('parentName', '', 'defaultCompartmentName', '', 'tokens', {'k'}, 'uuids', {'another'});
>> copies = Velorin.internal.deserialize(Velorin.internal.serialize([k; rule]));
>> Velorin.internal.paste(copies, m, [plain; elsewhere]);
>> get(m.Rules, 'Rule')
    'x = k'
    'x = k_1'
    'x = k'
>> A = addspecies(addcompartment(m, 'c'), 'A');
>> inCell = struct('parentName', 'cell', 'defaultCompartmentName', '', 'tokens', {}, 'uuids', {});
>> [uuids, made] = Velorin.internal.paste(Velorin.internal.deserialize(Velorin.internal.serialize(A)), m, inCell);
>> made.Name
cell
```
)";

std::string join(const Texts& texts, std::string_view separator = ", ") {
    std::string joined;
    for (const std::string& text : texts) joined.append(joined.empty() ? "" : separator).append(text);
    return joined;
}

std::string withoutPackage(std::string_view name) {
    constexpr std::string_view kPackage = "Velorin.";
    return std::string(name.starts_with(kPackage) ? name.substr(kPackage.size()) : name);
}

/// A type word as a script's author would say it.
std::string describeType(std::string_view word) {
    if (word == "unicodeString" || word == "asciiString") return "text";
    if (word == "double scalar") return "number";
    if (word == "Velorin numeric vector") return "number[]";
    if (word == "Velorin logical vector") return "logical[]";
    if (word.starts_with("Velorin string or char ")) return "text[]";
    std::string first = withoutPackage(word.substr(0, word.find(' ')));
    if (word.ends_with(" scalar")) return first;
    if (word.ends_with(" scalar or empty")) return first + '?';
    if (word.ends_with(" vector") || word.ends_with(" vector or empty numeric")) return first + "[]";
    constexpr std::string_view kOwnType = "Velorin ";
    return withoutPackage(word.starts_with(kOwnType) ? word.substr(kOwnType.size()) : word);
}

std::string describeTypes(std::span<const std::string> words, bool openEnded) {
    Texts types;
    for (const std::string& word : words) types.push_back(describeType(word));
    if (openEnded) types.emplace_back("...");
    return join(types);
}

std::string linkTo(const COSClass& cls) {
    if (!cls.getName().starts_with("Velorin.")) return '`' + cls.getName() + '`';
    const std::string name = withoutPackage(cls.getName());
    std::string anchor = name;
    for (char& letter : anchor) letter = std::tolower(letter, std::locale::classic());
    return '[' + name + "](#" + anchor + ')';
}

std::string propertyRow(const COSPropInfo& property) {
    const bool writable = property.getMemberSetAccess() == COSAccess::Public;
    Texts notes;
    if (!writable) notes.emplace_back("read-only");
    if (!property.isVisible()) notes.emplace_back("hidden");
    if (writable && property.isVisible() && property.isListenerSetAllowed()) notes.emplace_back("observable");
    return join({'`' + std::string(property.getName()) + '`', describeType(property.getTypeWord()), join(notes)},
                " | ");
}

/// `kind` is empty for a method that takes an object.
std::string methodRow(const COSMethodInfo& method, const std::string& kind) {
    const kcos::COSMethodSignature& signature = method.getSignature();
    std::span<const std::string> inputs = signature.inputs;
    if (kind.empty() && !inputs.empty()) inputs = inputs.subspan(1);
    Texts notes;
    if (!kind.empty()) notes.push_back(kind);
    if (!method.isVisible()) notes.emplace_back("hidden");
    const std::string_view name = method.getName();
    if ((name == "move" || name == "copyobj") && !inputs.empty() && inputs.back() == "unicodeString") {
        notes.emplace_back(
            "text: `'strict'` refuses a name that is taken there, `'force'` takes a free one; without it, `'strict'`");
    }
    return join({'`' + std::string(method.getName()) + '(' + describeTypes(inputs, signature.inputsOpenEnded) + ")`",
                 describeTypes(signature.outputs, signature.outputsOpenEnded), join(notes)},
                " | ");
}

void printTable(std::string_view heading, const Texts& rows) {
    if (rows.empty()) return;
    std::cout << "\n| " << heading << " |\n|---|---|---|\n";
    for (const std::string& row : rows) std::cout << "| " << row << " |\n";
}

void printProperties(const COSClass& cls) {
    Texts rows;
    for (const COSPropInfo* property : cls.getProperties()) {
        const bool inherited = std::ranges::any_of(cls.getSuperclasses(), [&](const COSClass* base) {
            return base->findProperty(property->getName()) == property;
        });
        if (!inherited && property->getMemberGetAccess() == COSAccess::Public) rows.push_back(propertyRow(*property));
    }
    printTable("Property | Type | Notes", rows);
}

/// Whether `open` is `closed` with further inputs allowed, so that one row shows both.
bool covers(const COSMethodInfo& open, const COSMethodInfo& closed) {
    return std::string_view(open.getName()) == closed.getName() && open.getSignature().inputsOpenEnded &&
           !closed.getSignature().inputsOpenEnded && open.getSignature().inputs == closed.getSignature().inputs;
}

/// The forms that scripts may call and `cls` itself declares, by name.
std::vector<const COSMethodInfo*> listedForms(const COSClass& cls, std::span<const COSMethodInfo* const> methods) {
    const auto isOwn = [&](const COSMethodInfo* method) {
        return method->getDefiningClass() == &cls && method->getAccess() == COSAccess::Public;
    };
    std::vector<const COSMethodInfo*> forms;
    for (const COSMethodInfo* method : methods) {
        const auto coversIt = [&](const COSMethodInfo* other) { return isOwn(other) && covers(*other, *method); };
        if (isOwn(method) && std::ranges::none_of(methods, coversIt)) forms.push_back(method);
    }
    std::ranges::stable_sort(forms, {},
                             [](const COSMethodInfo* method) { return std::string_view(method->getName()); });
    return forms;
}

void printMethods(const COSClass& cls) {
    Texts rows;
    for (const COSMethodInfo* constructor : listedForms(cls, cls.getConstructors())) {
        rows.push_back(methodRow(*constructor, "constructor"));
    }
    for (const COSMethodInfo* method : listedForms(cls, cls.getMethods())) {
        rows.push_back(methodRow(*method, method->isStatic() ? "static" : ""));
    }
    printTable("Method | Gives | Notes", rows);
}

void printClass(const COSClass& cls) {
    Texts bases;
    for (const COSClass* base : cls.getSuperclasses()) bases.push_back(linkTo(*base));
    std::cout << "\n## " << withoutPackage(cls.getName()) << "\n\n"
              << (cls.getInfo().isAbstractClass() ? "Abstract. " : "") << "Inherits from " << join(bases) << ".\n";
    for (const auto& [name, note] : kClassNotes) {
        if (name == cls.getName()) std::cout << '\n' << note << '\n';
    }
    printProperties(cls);
    printMethods(cls);
}

void printReference() {
    const auto registered = COSPackage::findPackage("Velorin")->getClasses();
    std::vector classes(registered.begin(), registered.end());
    std::ranges::sort(classes, {}, &COSClass::getName);

    Texts links;
    for (const COSClass* cls : classes) links.push_back(linkTo(*cls));
    std::cout << kIntroduction << '\n' << join(links, ",\n") << '\n';
    for (const COSClass* cls : classes) printClass(*cls);

    Texts rows;
    for (const COSMethodInfo* function : COSPackage::findPackage("Velorin.internal")->getFunctions()) {
        rows.push_back(methodRow(*function, "function"));
    }
    std::cout << "\n## Functions of `Velorin.internal`\n";
    printTable("Function | Gives | Notes", rows);
    std::cout << kPasteData;
}

}  // namespace

int main() try {
    const tessal::ModelLibrary library;
    printReference();
    return std::cout.flush() ? 0 : 1;
} catch (const std::exception& error) {
    std::cerr << "class_reference: " << error.what() << '\n';
    return 1;
}
