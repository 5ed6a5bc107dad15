// The stand-in compiler. It finds the problems of a model, and builds no equations.
#include "core/Messages.h"
#include "model/MiniCompileObject.h"
#include "model/Model.h"
#include "model/Species.h"
#include "reactions/Event.h"
#include "reactions/KineticLaw.h"
#include "reactions/Observable.h"
#include "reactions/Reaction.h"
#include "reactions/Rule.h"
#include "reactions/Verification.h"
#include "services/ServiceMessages.h"
#include "settings/Dose.h"
#include "settings/SettingsMessages.h"
#include "settings/Variant.h"
#include "toolbox/CompileManager.h"
#include "toolbox/Transaction.h"

namespace qelcos {
namespace {

/// For a check that raises its problem instead of reporting it.
void reportIfRefused(const ModelComponent& component, const auto& check) {
    try {
        // The savepoint is declared inside the try block, so its destructor has run before the
        // handler reports the problem. Exceptions other than user ones pass through to the caller.
        const TransactionFramework::Savepoint savepoint;
        check();
    } catch (const IUserException& error) {
        reportProblem(component, error.GetID(), bmodel::PlaceholderMessage(error.GetUnicodeMessageTxt()));
    }
}

void verifyReaction(const Reaction& reaction) {
    // A problem of the law is reported against its reaction. The rate syntax is checked afterwards
    // even when the law was refused or there is none.
    if (const KineticLaw* law = reaction.getKineticLaw()) reportIfRefused(reaction, [law] { law->verify(); });
    reaction.verifyReactionRateSyntax();
}

void verifyObservables(const MiniCompileObject& bundle) {
    if (bundle.observables.empty()) return;
    Observable::Positions states, observables;
    const auto enter = [](Observable::Positions& positions, const auto& components) {
        // A component's position is the number entered before it. States run on from species to
        // parameters: with 3 species, the first parameter gets 3. Observables count from 0 in a
        // map of their own.
        for (const ModelComponent* component : components) positions.emplace(component, positions.size());
    };
    enter(states, bundle.species);
    enter(states, bundle.parameters);
    enter(observables, bundle.observables);
    // Both maps are filled before the first check, so an observable's position is known to those
    // listed ahead of it too.
    for (const Observable* observable : bundle.observables) {
        reportIfRefused(*observable, [&] { observable->verifyExpression(states, observables); });
    }
    Observable::reportCycles(bundle.observables);
}

void verifyDose(const Dose& dose, const Model& model) {
    const bool verified = dose.verify(model);

    // A dose searches the lists it is given, so it gets its own parameters and not the model's.
    std::vector<double> values;
    std::vector<std::string> uuids;
    const auto named = dose.getComponents(model);
    for (const auto& field : named.fields) {
        // An absent field and a null component are both skipped. Values and identifiers are added
        // in pairs, so one index means the same parameter in both lists.
        if (const QuantityComponent* parameter = field.value_or(nullptr)) {
            values.push_back(parameter->getValue());
            uuids.push_back(parameter->getUuid().toString());
        }
    }
    // Moves the identifiers out, so it may run only once; each path below calls it a single time.
    // It passes a bare pointer to the values, which therefore have to stay alive and unchanged
    // until then.
    const auto checkValues = [&] {
        dose.verifyParameterValues({}, {values.data(), std::move(uuids)}, dose.getComponentUUIDs(model));
    };
    if (verified) return reportIfRefused(dose, checkValues);
    try {
        const TransactionFramework::Savepoint savepoint;
        checkValues();
    } catch (const IUserException&) {
        // A value that cannot be had belongs to a name that means nothing, and `verify` has reported that.
    }
}

/// What `Variant::resolve` finds, with exactly one entry for each row.
std::vector<ModelComponent*> resolveRows(const Variant& variant, const Model& model) {
    auto found = variant.resolve(&model);
    // Equal counts mean that no row was left out, so the entries already line up with the rows.
    if (found.size() == variant.getContent().size()) return found;
    std::vector<ModelComponent*> targets;
    auto next = found.begin();
    for (const VariantQuad& row : variant.getContent()) {
        // Rows of unknown type take a null and use up no entry. Known, unknown, known with found
        // A, B becomes A, null, B. This relies on `resolve` giving one entry, possibly null, for
        // each row of known type.
        targets.push_back(row.getComponentType() == bcomptype::Unknown ? nullptr : *next++);
    }
    return targets;
}

void verifyVariant(const Variant& variant, const Model& model) {
    enum Flag { Type, Name, Property, Value, FlagCount };
    const kxArray flags = variant.validateContent();
    const auto targets = resolveRows(variant, model);
    for (std::size_t index = 0; index < targets.size(); ++index) {
        const VariantQuad& row = variant.getContent()[index];
        // The flags hold four entries for each row of the variant, in the order of the
        // enumerators, so that order must match `validateContent`. Property of row index 2 is at 2
        // * 4 + 2 = 10. An empty array means that nothing failed.
        const auto fails = [&](Flag flag) { return !kxIsEmpty(flags) && !flags.bytes()[index * FlagCount + flag]; };
        const auto report = [&](const char* identifier, const resource_core::BaseMsgID& problem) {
            reportProblem(variant, identifier,
                          Velorin::services::VariantRowProblem(index + 1, variant.getName(), problem.render()));
        };
        // The target of such a row may be null merely because its type is unknown, so going on
        // could also report a missing component.
        if (fails(Type)) {
            report("Velorin:VariantComponentTypeNotSupported", bmodel::ZB_PATCH_COMPONENT_TYPE_NOT_SUPPORTED(row.type));
            continue;
        }
        // The remaining checks are independent, and one row can report several problems.
        if (!targets[index]) {
            report("Velorin:VariantComponentDoesNotExist", bmodel::ZB_PATCH_COMMIT_COMPONENT_DOES_NOT_EXIST(row.name));
        }
        if (fails(Property)) {
            report("Velorin:PatchInvalidProperty",
                   bmodel::ZB_PATCH_INVALID_PROPERTY(row.property, row.type, row.getValueProperty()));
        }
        if (fails(Value)) report("Velorin:MalformedVariantValue", Velorin::services::VariantValueNotScalar(row.name));
    }
}

void raiseTogether(const std::vector<qel::StackedError>& problems) {
    if (problems.empty()) return;
    std::u16string lines;
    // Problems "a" and "b" become one error with the text "a", a line break and "b", under the
    // identifier of the first.
    for (const auto& problem : problems) lines.append(lines.empty() ? u"" : u"\n").append(problem.text);
    qelError(problems.front().identifier, bmodel::PlaceholderMessage(lines));
}

class MiniCompileManager final : public CompileManager {
    // The configuration set, the flag and the compile data are ignored; the compile data stays as
    // the caller passed it.
    void compile(const Model& model, const ConfigurationSet&, const std::vector<Variant*>* variants,
                 const std::vector<Dose*>* doses, bool, std::unique_ptr<MiniCompileObject>& result,
                 std::unique_ptr<CompileData>&) const override {
        auto bundle = std::make_unique<MiniCompileObject>();
        bundle->initialize(model);
        if (doses) bundle->setDoses(*doses);

        // Has to exist before the first check and outlive the last, as its errors are read only
        // once all checks are done.
        qel::StackedErrorCollector collector;
        for (const Reaction* reaction : bundle->reactions) verifyReaction(*reaction);
        for (const Rule* rule : bundle->rules) rule->verifyRuleSyntax();
        for (const Event* event : bundle->events) {
            event->verifyTrigger();
            event->verifyTransitionFunction();
        }
        verifyObservables(*bundle);
        for (const Dose* dose : bundle->doses) verifyDose(*dose, model);
        if (variants) {
            for (const Variant* variant : *variants) verifyVariant(*variant, model);
        }
        raiseTogether(collector.errors);
        // Reached only when no problem was raised, so after a failure the caller's result is
        // unchanged.
        result = std::move(bundle);
    }
};

}  // namespace
}  // namespace qelcos

const CompileManager& getMiniCompileManager() {
    // Built on the first call and shared by all callers; it holds no state of its own.
    static const qelcos::MiniCompileManager manager;
    return manager;
}
