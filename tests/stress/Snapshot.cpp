/*
 * Writes a model down as text and lookup tables, so that two models, or one model at two moments,
 * can be compared. Writer first walks the model and labels each object by its type and place in
 * the walk, then goes over the objects again and writes their values with labels instead of
 * addresses. Labelling has to be complete before writing starts, since a reference to an
 * unlabelled object throws. differenceFrom() compares the results as far as the likeness asks,
 * while held() follows one object between snapshots.
 */
#include "stress/Snapshot.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "core/AssignmentExpression.h"
#include "core/ExpressionBasedComponent.h"
#include "host/COSClass.h"
#include "host/COSPropInfo.h"
#include "host/Functions.h"
#include "host/ObjectSystem.h"
#include "host/Text.h"
#include "model/Model.h"
#include "model/Species.h"
#include "reactions/KineticLaw.h"
#include "reactions/Reaction.h"
#include "settings/Dose.h"
#include "settings/Variant.h"

namespace stress {
namespace {

using fl::i18n::to_string;
using namespace qelcos;

/// What is read of the objects of one class.
struct Properties {
    // A class counts as a modifier when it has a property `Content` or `TargetName`. That is
    // settled before the loop, which depends on it.
    explicit Properties(const kcos::COSClass& cls)
        : isModifier(cls.findProperty("Content") || cls.findProperty("TargetName")) {
        for (const kcos::COSPropInfo* property : cls.getProperties()) {
            const std::string_view name = property->getName();
            const bool isEquation = name == "Stoichiometry" || name == "Reactants" || name == "Products";
            // The three equation properties are read even without a setter. Any other property
            // needs one, and must be neither transient nor dependent.
            if (!isEquation && (!property->hasSetter() || property->isTransient() || property->isDependent())) continue;
            // fill() records these three in the snapshot's modifiers instead. In the text they
            // would count as a difference even where differenceFrom() allows one.
            if (isModifier && (name == "Active" || name == "ID" || name == "UUID")) continue;
            // There is no `continue` here: an owning property is followed by the walk and is also
            // written as a value.
            if (property->isChildList() || property->canContainInterfaces()) owning.push_back(property->getName());
            // A copy keeps the components that its settings list, as its own.
            const bool refers =
                name == "StatesToLog" || name == "StatesToLogSet" || name == "Inputs" || name == "Outputs";
            (isEquation || refers || property->isCopyAllowed() ? copied : saved).push_back(property->getName());
        }
    }

    // Builds the entry for a class on its first use. The reference stays good while more classes
    // are added, because an unordered_map does not move its elements.
    static const Properties& of(const kcos::COSInterface& object) {
        static std::unordered_map<const kcos::COSClass*, Properties> known;
        return known.try_emplace(&object.getClass(), object.getClass()).first->second;
    }

    bool isModifier;
    // `copied` is compared for every likeness, `saved` only where identity is kept. The pointers
    // are not copies of the names, so the class descriptions must outlive this cache.
    std::vector<const char*> owning, copied, saved;
};

kxArray read(kcos::COSInterface& object, const char* property) {
    return omGetProperty(object, property, kcos::COSClient::Host);
}

/// Writes one model down. An object is known by its place in the model, so that two models can be compared.
class Writer {
public:
    // The whole walk happens here, so every label exists before fill() can run.
    explicit Writer(const kxArray& model) : model_(model) { collect(model); }

    void fill(Snapshot& snapshot) const {
        for (const kcos::COSInterfacePtr& object : objects_) {
            const Properties& properties = Properties::of(*object);
            const ZBCOSAPI& native = *getBoundObject(*object);
            writeProperties(snapshot.copiedProperties, *object, properties.copied);
            writeProperties(snapshot.savedProperties, *object, properties.saved);
            writeMeanings(snapshot.symbols, native);
            writeChildren(snapshot.children, native);
            writeUses(snapshot, native);
            // Modifiers are added in the order of the walk, and differenceFrom() pairs them by
            // that order.
            if (!properties.isModifier) continue;
            std::string identity;
            // The identity has writeValue()'s form, with a space before each value. The strings in
            // `removed` must have the same form to match.
            for (const char* name : {"ID", "UUID"}) writeValue(identity, read(*object, name));
            snapshot.modifiers.push_back({std::move(identity), kxGetScalar(read(*object, "Active")) != 0});
        }
        // The table's rows follow the objects' meanings in the same text, so one comparison covers
        // both.
        writeTable(snapshot.symbols, inCallFcn("getSymbolTable", 1, {model_}).front());
    }

private:
    void collect(const kxArray& value) {
        if (!omIsKCOS(value)) return;
        for (const kcos::COSInterfacePtr& object : value.objects()) {
            const ZBCOSAPI* native = getBoundObject(*object);
            // The number is the object's index in objects_, starting at 0. An object that has a
            // label already is skipped, which also ends the walk where objects refer to each other
            // in a circle.
            if (!labels_.try_emplace(native, native->getType() + ('#' + std::to_string(objects_.size()))).second)
                continue;
            objects_.push_back(object);
            for (const char* property : Properties::of(*object).owning) collect(read(*object, property));
        }
    }

    /// Never looks at the object, which may be a stale pointer.
    std::string_view labelOf(const ZBCOSAPI* object) const {
        // A null reference is written as a word, so that a lost meaning shows up as a difference.
        if (!object) return "nothing";
        const auto found = labels_.find(object);
        if (found == labels_.end()) throw std::logic_error("the model refers to an object that is not in it");
        return found->second;
    }

    // A cell that holds 1 and 'a' becomes ` { 1 'a' }`. An empty array of numbers or objects adds
    // nothing.
    void writeValue(std::string& out, const kxArray& value) const {
        if (kxIsChar(value)) {
            out.append(" '").append(to_string(value.text())) += '\'';
        } else if (omIsKCOS(value)) {
            for (const auto& object : value.objects()) out.append(" ").append(labelOf(getBoundObject(*object)));
        } else if (kxIsCell(value)) {
            out += " {";
            for (const kxArray& element : value.cells()) writeValue(out, element);
            out += " }";
        } else if (kxIsDouble(value)) {
            char digits[32];
            for (double number : value.doubles()) {
                // to_chars gives the shortest text that reads back as the same double, so numbers
                // that differ at all are written differently. No such text needs more than the 32
                // characters.
                out.append(" ").append(digits, std::to_chars(digits, std::end(digits), number).ptr);
            }
        } else {
            // Whatever is none of the kinds above is read as flags, where any byte but zero is
            // true.
            for (auto flag : value.bytes()) out += flag ? " true" : " false";
        }
    }

    void writeProperties(std::string& out, kcos::COSInterface& object, const std::vector<const char*>& names) const {
        const std::string_view label = labelOf(getBoundObject(object));
        for (const char* name : names) {
            out.append(label).append(".").append(name).append(" =");
            writeValue(out, read(object, name));
            out += '\n';
        }
    }

    // Writes what each name refers to, such as `k:` and a label. A name can keep its text and
    // still come to mean another component, which the property values alone would not show.
    void writeMeanings(std::string& out, const ZBCOSAPI& object) const {
        if (const auto* holder = dynamic_cast<const ExpressionBasedComponent*>(&object)) {
            out.append(labelOf(holder)).append(" means");
            for (const Expression* expression : holder->getExpressions()) {
                expression->forEachToken([&](const std::u16string& token, const ModelComponent* meaning) {
                    out.append(" ").append(to_string(token)).append(":").append(labelOf(meaning));
                    // Sets apart two models in which a name has the same meaning but collides in
                    // only one.
                    if (expression->containsCollisionToken(token)) out += "(collides)";
                });
            }
            out += '\n';
        } else if (const auto* variant = dynamic_cast<const Variant*>(&object)) {
            out.append(labelOf(variant)).append(" means");
            for (const ModelComponent* meaning : variant->resolve(variant->getModel()))
                out.append(" ").append(labelOf(meaning));
            out += '\n';
        }
    }

    /// Species first: where a name could stand for several components, the lowest rank wins.
    static int rankOf(const ModelComponent& component) {
        switch (component.getEnumType()) {
        case bcomptype::Species: return 0;
        case bcomptype::Parameter:
            // A kinetic law's own parameter comes before compartments and the model's parameters.
            // Rank 1 also tells writeUses() to record the law as its owner.
            return component.getParent() && component.getParent()->getEnumType() == bcomptype::KineticLaw ? 1 : 3;
        case bcomptype::Compartment: return 2;
        case bcomptype::Observable: return 4;
        default: return 5;
        }
    }

    /// Whether `text` writes `word` as a whole name followed by an opening bracket.
    static bool isWrittenAsCall(std::u16string_view text, std::u16string_view word) {
        const auto isNameCharacter = [](char16_t c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
                   c == u'.';
        };
        // For `sin` in `asin(x) + sin (y)`, the first match follows an `a` and is passed over. The
        // second is followed by a space and a bracket, so it is a call. In `sinh(y)` the next
        // character is `h`, so the longer name needs no check of its own.
        for (auto at = text.find(word); at != std::u16string_view::npos; at = text.find(word, at + 1)) {
            if (at > 0 && isNameCharacter(text[at - 1])) continue;
            auto after = at + word.size();
            while (after < text.size() && text[after] == u' ') ++after;
            if (after < text.size() && text[after] == u'(') return true;
        }
        return false;
    }

    /// Only in a formula can a name be a function's; `text` is the formula's.
    static void addUse(Snapshot::User& user, std::u16string word, const ModelComponent* meaning,
                       std::u16string_view text = {}) {
        // A component's meaning goes first: a name that resolves to one is not a function, even if
        // a function is called the same.
        const bool isFunction =
            !text.empty() && !meaning &&
            Expression::getSymbolResolutionStatus(word, nullptr) != Expression::Resolution::Unresolved;
        // A function's name without a bracket after it is still recorded, as a function but not as
        // a call.
        const bool isCall = isFunction && isWrittenAsCall(text, word);
        user.uses.push_back({to_string(word), meaning, isFunction, isCall});
    }

    /// Every name in the order of the text, called functions included, so that a call and a reference cannot
    /// change places unseen.
    static void addUses(Snapshot::User& user, const MathExpression& expression) {
        // A formula that does not parse adds no names.
        if (!expression.isSyntacticallyValid()) return;
        std::vector<std::u16string> names;
        expression.getParseTree().parseJXExpression(names);
        for (std::u16string& name : names) {
            // Looked up before the next line moves the name away.
            const ModelComponent* meaning = expression.getResolvedComponent(name);
            addUse(user, std::move(name), meaning, expression.getExpressionString());
        }
    }

    static void addUses(Snapshot::User& user, const Expression& expression) {
        // The pointer's type picks the overload for formulas. Passing `expression` itself would
        // call this same function again without end.
        if (const auto* math = dynamic_cast<const MathExpression*>(&expression)) return addUses(user, *math);
        if (const auto* assignment = dynamic_cast<const AssignmentExpression*>(&expression)) {
            // The left side comes first, so the uses keep the order of the text.
            addUses(user, assignment->getLHS());
            return addUses(user, assignment->getRHS());
        }
        if (const auto* equation = dynamic_cast<const ReactionExpression*>(&expression)) {
            // No formula text is passed, so a species' name is never taken for a function's.
            for (const ReactionTerm& term : equation->getReactants()) addUse(user, term.name, term.species.get());
            for (const ReactionTerm& term : equation->getProducts()) addUse(user, term.name, term.species.get());
        }
    }

    // Every model component goes into `components`, but only those that can refer to others go
    // into `users`. A dose or variant without a model ends in the last branch and gets no entry
    // there.
    void writeUses(Snapshot& snapshot, const ZBCOSAPI& object) const {
        const auto* component = dynamic_cast<const ModelComponent*>(&object);
        if (!component) return;
        std::string label = std::string(labelOf(component)) + " '" + to_string(component->getName()) + "'";
        const int rank = rankOf(*component);
        // `label` is copied here and moved into the user below, so the two statements cannot
        // change places.
        snapshot.components.emplace(
            component, Snapshot::Known{rank, label, to_string(component->getName()),
                                       to_string(component->getPartiallyQualifiedName()),
                                       component->getUuid().toString(), rank == 1 ? component->getParent() : nullptr});
        Snapshot::User user{std::move(label), {}, true};
        const Model* model = component->getModel();
        if (const auto* holder = dynamic_cast<const ExpressionBasedComponent*>(component)) {
            user.parses = holder->isSyntacticallyValid();
            if (const auto* reaction = dynamic_cast<const Reaction*>(holder)) user.law = reaction->getKineticLaw();
            for (const Expression* expression : holder->getExpressions()) addUses(user, *expression);
        } else if (const auto* dose = dynamic_cast<const Dose*>(component); dose && model) {
            const auto meanings = dose->getComponents(*model);
            addUse(user, dose->getTargetName(), static_cast<const ModelComponent*>(meanings.target));
            for (const auto& field : meanings.fields) {
                // `field` is a fixed word, not a name from the model, and so is `row` for
                // variants. Only the component and its position tell such uses apart. A field that
                // is not set is skipped.
                if (field) addUse(user, u"field", static_cast<const ModelComponent*>(*field));
            }
        } else if (const auto* variant = dynamic_cast<const Variant*>(component); variant && model) {
            for (const ModelComponent* meaning : variant->resolve(model)) addUse(user, u"row", meaning);
        } else if (const auto* law = dynamic_cast<const KineticLaw*>(component)) {
            user.law = law;
            const auto names = law->getParameterVariableNames();
            // Names and parameters are paired by index.
            for (std::size_t i = 0; i < names.size(); ++i) addUse(user, names[i], law->findParameterObjectAt(i));
        } else {
            return;
        }
        snapshot.users.emplace(component, std::move(user));
    }

    // Keeps the order of the children. The line is compared only for Likeness::Same, so a
    // reordering does not count elsewhere.
    void writeChildren(std::string& out, const ZBCOSAPI& parent) const {
        if (parent.getChildren().empty()) return;
        out.append(labelOf(&parent)).append(" holds");
        for (const ZBCOSAPI* child : parent.getChildren()) out.append(" ").append(labelOf(child));
        out += '\n';
    }

    void writeTable(std::string& out, const kxArray& table) const {
        for (const std::string& section : table.fieldNames()) {
            // Each field of the table is a section, and its value is an array with one element per
            // symbol.
            const kxArray& rows = *kxGetField(table, 0, section);
            for (std::size_t row = 0; row < rows.size(); ++row) {
                out += section;
                for (const char* field : {"symbol", "type", "component"})
                    writeValue(out, *kxGetField(rows, row, field));

                // The table lists them by age, which a copy does not keep.
                std::vector<std::string_view> listeners;
                for (const auto& listener : kxGetField(rows, row, "listeners")->objects()) {
                    listeners.push_back(labelOf(getBoundObject(*listener)));
                }
                // The listeners are sorted by label as text, where #10 comes before #9. That does
                // no harm, as both sides are sorted alike.
                std::ranges::sort(listeners);
                for (std::string_view listener : listeners) out.append(" <").append(listener);
                out += '\n';
            }
        }
    }

    kxArray model_;
    std::vector<kcos::COSInterfacePtr> objects_;
    std::unordered_map<const ZBCOSAPI*, std::string> labels_;
};

// For `a`, `bc` against `a`, `bd` on two lines each, the texts part at index 3. The last line
// break before that is at 1, so the line starts at 2 and the result is "bc" instead of "bd".
std::string firstDifferentLine(const std::string& actual, const std::string& expected) {
    if (actual == expected) return {};
    const auto common = static_cast<std::size_t>(std::ranges::mismatch(actual, expected).in1 - actual.begin());
    // With no line break before the difference, rfind gives npos, and adding 1 wraps it to 0, the
    // start of the text.
    const std::size_t start = std::string_view(actual).substr(0, common).rfind('\n') + 1;
    // `start` lies within the part that both texts share, so it is valid for either. Where no line
    // break follows, substr stops at the end of the text.
    const auto lineOf = [&](const std::string& text) { return text.substr(start, text.find('\n', start) - start); };
    return "\"" + lineOf(actual) + "\" instead of \"" + lineOf(expected) + '"';
}

}  // namespace

Snapshot::Snapshot(const kxArray& model) { Writer(model).fill(*this); }

// Returns the first difference found, or an empty string. The saved properties are left out for a
// copy, and the children count only for Likeness::Same.
std::string Snapshot::differenceFrom(const Snapshot& expected, Likeness likeness,
                                     const std::set<std::string>& removed) const {
    const bool keepsIdentity = likeness != Likeness::Copy;
    std::string difference = firstDifferentLine(copiedProperties, expected.copiedProperties);
    if (difference.empty() && keepsIdentity) difference = firstDifferentLine(savedProperties, expected.savedProperties);
    if (difference.empty()) difference = firstDifferentLine(symbols, expected.symbols);
    if (difference.empty() && likeness == Likeness::Same) difference = firstDifferentLine(children, expected.children);
    if (!difference.empty()) return difference;

    // Modifiers are paired by place, so this comes only after the texts have been found equal.
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
        const Modifier &is = modifiers[i], &was = expected.modifiers[i];
        const bool isCopy = is.identity != was.identity;
        // A changed identity passes for a copy, or when the old one is listed in `removed`.
        if (isCopy && keepsIdentity && !removed.contains(was.identity)) return "a dose or variant has another identity";
        // A removed modifier may go from active to inactive, but not the other way. For one that
        // was not removed, any change counts.
        if (is.active != was.active && !(removed.contains(was.identity) && !is.active))
            return "a dose's or variant's Active differs";
    }
    return {};
}

// An address alone is not enough, since a new object can be given the address of a deleted one.
// The UUIDs must agree too, and an object that either snapshot lacks gives false. The pointer only
// serves as a key and is not followed.
bool Snapshot::held(const void* object, const Snapshot& later) const {
    const auto then = components.find(object);
    const auto now = later.components.find(object);
    return then != components.end() && now != later.components.end() && then->second.uuid == now->second.uuid;
}

}  // namespace stress
