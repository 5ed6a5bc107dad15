/*
 * Keeps a dose's texts, finds the quantities they name in a model, and follows those quantities as
 * the model changes. Storing a name resolves it again, listens to the result and marks the dose
 * for compilation. Verification, UUID lookup, index lookup and usage recording all build on one
 * resolution step, which yields the target and the parameter of each field. When a component is
 * renamed, the affected texts are rewritten in one undoable transaction, and resolving is held
 * back during each rewrite.
 */
#include "settings/Dose.h"

#include <algorithm>
#include <cmath>

#include "changes/TransactionLambdaFactory.h"
#include "core/EventRecords.h"
#include "core/PropertyUsageMap.h"
#include "core/QuantityComponent.h"
#include "core/SymbolTable.h"
#include "host/Text.h"
#include "model/Model.h"
#include "settings/SettingsMessages.h"
#include "settings/UnitWarning.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {

using kestro::compiler::Dose::EventMode;
using kestro::compiler::Dose::getPropertyName;
using kestro::compiler::Dose::kFields;
using QWUnits::Quantity;
using Field = Dose::Field;
using Scope = SymbolTable::ScopeFlag;

namespace {

/// The order in which the fields are reported to the user.
constexpr std::array kReportedFields{Field::Duration, Field::Lag,       Field::Amount,     Field::Rate,
                                     Field::Interval, Field::StartTime, Field::RepeatCount};

// The field's numeric value is the index, so the descriptions must stand in the order of the
// enumerators, which is not the order of kReportedFields. The returned pointer refers to a string
// literal and stays valid.
const char16_t* describeChangeOf(Field field) {
    constexpr std::array descriptions{
        u"Set LagParameterName", u"Set DurationParameterName", u"Dose amount",      u"Dose rate",
        u"Dose interval",        u"Dose start time",           u"Dose repeat count"};
    return descriptions[static_cast<std::size_t>(field)];
}

// The cast is unchecked and relies on the scope to admit nothing but quantities.
QuantityComponent* resolveIn(const Model* model, const std::u16string& name, Scope scope) {
    if (!model) qelError("Velorin:InvalidObject", bmodel::InvalidObject(u"an empty model"));
    return static_cast<QuantityComponent*>(model->getSymbolTable()->resolve(name, scope, true));
}

// The first list wins if both hold the UUID. With a, b in the first and c in the second, b gives
// position 1 in the first list and c gives position 0 in the second; an unknown UUID gives
// nothing.
std::optional<Dose::ODEIndex> locate(const std::string& uuid, const std::vector<std::string>& first,
                                     const std::vector<std::string>& second) {
    for (const auto* uuids : {&first, &second}) {
        const auto found = std::ranges::find(*uuids, uuid);
        if (found == uuids->end()) continue;
        return Dose::ODEIndex{uuids == &first, static_cast<std::uint64_t>(found - uuids->begin())};
    }
    return std::nullopt;
}

}  // namespace

void Dose::storeName(std::u16string& stored, std::u16string name) {
    stored = std::move(name);
    // During a rename the model may be halfway between old and new names, so resolving now could
    // bind the text to the wrong component.
    if (!followingRename_) resolveAndListen();
    setCompileNeeded();
}

void Dose::setAmountUnits(std::u16string units) {
    amountUnits_ = trimmed(std::move(units));
    setCompileNeeded();
    // The units are already stored and the dose marked for compilation at this point; the check
    // only warns.
    warnUnlessUnitsMeasure(amountUnits_, {Quantity::Mass, Quantity::Amount}, "Velorin:InvalidDoseAmountUnits",
                           bmodel::ZB_INVALID_DOSE_AMOUNT_UNITS);
}

void Dose::setRateUnits(std::u16string units) {
    rateUnits_ = trimmed(std::move(units));
    setCompileNeeded();
    warnUnlessUnitsMeasure(rateUnits_, {Quantity::MassOverTime, Quantity::CatalyticActivity},
                           "Velorin:InvalidDoseRateUnits", bmodel::ZB_INVALID_DOSE_RATE_UNITS);
}

void Dose::setTimeUnits(std::u16string units) {
    timeUnits_ = trimmed(std::move(units));
    setCompileNeeded();
    warnUnlessUnitsMeasure(timeUnits_, {Quantity::Time}, "Velorin:DOSE_INVALID_TIMEUNITS",
                           bmodel::ZB_DOSE_INVALID_TIMEUNITS);
}

void Dose::setEventMode(std::u16string mode) {
    // The comparison is exact, with no trimming, so "Stop" or a trailing blank raises and the
    // former mode stays.
    if (mode != u"stop" && mode != u"continue") {
        qelError("Velorin:DOSE_INVALID_EVENT_MODE", bmodel::ZB_DOSE_INVALID_EVENT_MODE(mode));
    }
    eventMode_ = std::move(mode);
    setCompileNeeded();
}

// The setter admits two texts only, so whatever is not "continue" is "stop".
EventMode Dose::getEventModeType() const { return eventMode_ == u"continue" ? EventMode::Continue : EventMode::Stop; }

// Models are compared by identity and only the latest is remembered: after compiling with A and
// then with B, the dose needs compiling for A again.
bool Dose::isCompileNeeded(const Model* model) const { return !compiledWith_ || compiledWith_.get() != model; }

void Dose::setCompileNotNeeded(const Model* model) const { compiledWith_ = model; }

// Zero is allowed. NaN fails the first comparison, and infinity passes it but fails the second
// test.
bool Dose::isValidNumber(double number) { return number >= 0 && std::isfinite(number); }

// The caller must take hadRate before it changes the rate, because hasRateSpecified here reads the
// new state.
void Dose::noteRateChange(bool hadRate) {
    if (!hadRate && hasRateSpecified() && rateUnits_.empty()) setCompileNeeded();
}

void Dose::validateNameStatic(const std::u16string& name) {
    if (name.empty()) qelError("Velorin:DOSE_MUST_HAVE_NAME", bmodel::ZB_DOSE_MUST_HAVE_NAME());
}

void Dose::initializeOnCopy(Model& model) {
    // The duplicate check comes first, so that when it raises the dose has not been added.
    model.getSymbolTable()->errorIfDuplicateName(getName(), getEnumType(), &model);
    model.addNewDose(this);
}

void Dose::handleDelete() {
    auto* model = static_cast<Model*>(getParent());
    // A dose without a parent has no container to be taken from and leaves through the base class.
    // Otherwise the undo step adds it back to the model captured here.
    if (!model) return ModelComponent::handleDelete();
    deleteUndoably(
        *this, model->getDoseContainer(), [model](Dose& dose) { model->addNewDose(&dose); }, u"Restore deleted dose");
}

QuantityComponent* Dose::resolveTarget(const Model* model) const {
    return resolveIn(model, targetName_, Scope::Species);
}

QuantityComponent* Dose::resolveParameter(const Model* model, const std::u16string& name) const {
    return resolveIn(model, name, Scope::ModelParameter);
}

const std::u16string* Dose::findParameterName(Field field) const {
    if (field == Field::Lag) return &lagParameterName_;
    return field == Field::Duration ? &durationParameterName_ : nullptr;
}

// Every field but Lag lands in the duration name here. Call this version only for the two fields
// for which the base findParameterName gives a text; a subclass with further names has to handle
// those itself.
void Dose::setParameterName(Field field, std::u16string name) {
    storeName(field == Field::Lag ? lagParameterName_ : durationParameterName_, std::move(name));
}

// A field has three states: absent when it holds no name, present but null when its name resolves
// to nothing, and present with a quantity otherwise. Callers that dereference a field depend on
// this difference.
Dose::ComponentInfo<const QuantityComponent*> Dose::getComponents(const Model& model) const {
    ComponentInfo<const QuantityComponent*> components{.target = resolveTarget(&model)};
    for (Field field : kFields) {
        if (const auto* name = findParameterName(field)) components[field] = resolveParameter(&model, *name);
    }
    return components;
}

Dose::ComponentInfo<std::string> Dose::getComponentUUIDs(const Model& model) const {
    const auto components = getComponents(model);
    ComponentInfo<std::string> uuids;
    for (Field field : kFields) {
        // Falling back to null treats an absent field and an unresolved name alike, so both are
        // left out.
        if (const auto* parameter = components[field].value_or(nullptr)) uuids[field] = parameter->getUuid().toString();
    }
    // An unresolved target leaves its UUID empty, which is what getComponentIndices tests for.
    if (components.target) uuids.target = components.target->getUuid().toString();
    return uuids;
}

Dose::ComponentInfo<Dose::ODEIndex> Dose::getComponentIndices(const Model& model,
                                                              const std::vector<std::string>& firstUuids,
                                                              const std::vector<std::string>& secondUuids) const {
    const auto uuids = getComponentUUIDs(model);
    if (uuids.target.empty()) {
        qelError("Velorin:DOSE_VERIFY_INVALID_TARGETNAME", bmodel::ZB_DOSE_VERIFY_INVALID_TARGETNAME(getName()));
    }
    // A UUID that is in neither list yields a default ODEIndex rather than an error.
    const auto indexOf = [&](const auto& uuid) { return locate(uuid, firstUuids, secondUuids).value_or(ODEIndex{}); };
    ComponentInfo<ODEIndex> indices{.target = indexOf(uuids.target)};
    for (Field field : kFields) {
        if (uuids[field]) indices[field] = indexOf(*uuids[field]);
    }
    return indices;
}

bool Dose::report(const char* identifier, const resource_core::BaseMsgID& problem) const {
    qelStackedError(qel::StackedMessageSource::Dose, this, problem, identifier);
    return false;
}

// Goes on after a problem so that a single run reports them all. The names are resolved once, up
// front.
bool Dose::verify(const Model& model) const {
    const auto components = getComponents(model);
    bool valid = true;
    if (!components.target) {
        valid = report("Velorin:DOSE_VERIFY_INVALID_TARGETNAME", bmodel::ZB_DOSE_VERIFY_INVALID_TARGETNAME(getName()));
    } else if (components.target->getConstantValue()) {
        valid = report("Velorin:DOSE_VERIFY_INVALID_TARGETNAME_CONSTANT",
                       bmodel::ZB_DOSE_VERIFY_INVALID_TARGETNAME_CONSTANT(getName()));
    }
    for (Field field : kReportedFields) {
        const auto* name = findParameterName(field);
        // An empty name means that the parameter is not used and is no error. The dereference
        // comes last because the field is sure to be present only when findParameterName gave a
        // text.
        if (!name || name->empty() || *components[field]) continue;
        valid = report("Velorin:DOSE_VERIFY_INVALID_DOSEPARAMETERNAME",
                       bmodel::ZB_DOSE_VERIFY_INVALID_DOSEPARAMETERNAME(getName(), getPropertyName(field)));
    }
    // The numeric check stands on the left so that it runs, and reports, even when a name has
    // already failed.
    return verifyNumericProperties() && valid;
}

bool Dose::verifyParameterValues(const ValuesByUuid& first, const ValuesByUuid& second,
                                 const ComponentInfo<std::string>& uuids) const {
    ComponentInfo<double> values;
    for (Field field : kFields) {
        if (!uuids[field]) continue;
        const auto index = locate(*uuids[field], first.second, second.second);
        // The position found among the UUIDs also indexes the values beside them, so each array
        // needs at least as many values as its list has UUIDs. With UUIDs a, b and values 2, 5, b
        // reads 5. A parameter in neither list counts as 0.
        values[field] = index ? (index->inFirstList ? first : second).first[index->position] : 0.0;
    }
    // The dose's own numbers must be in place before the scheduler checks the values.
    getParameterValuesForSubclass(values);
    const bool valid = Scheduler::verifyParameterValues(values, getName(), this);
    // Duration and rate exclude each other. What counts is that a duration is present, not its
    // value, so a duration of 0 conflicts as well. The scheduler's check has already run, so its
    // problems are reported too.
    if (values[Field::Duration] && hasRateSpecified()) {
        return report("Velorin:DOSE_VERIFY_INVALID_RATE", bmodel::ZB_DOSE_VERIFY_INVALID_RATE(getName()));
    }
    return valid;
}

void Dose::resolveAndListen() { listen(/*keepTarget=*/false); }

void Dose::listen(bool keepTarget) {
    // Old listeners go first, so that the dose does not go on listening to components its names no
    // longer mean. This also holds when there is no symbol table, where the target is forgotten as
    // well.
    detachListeners();
    const auto& table = getSymbolTable();
    if (!table) {
        target_ = nullptr;
        return;
    }
    for (Field field : kFields) {
        if (const auto* name = findParameterName(field)) {
            // The resolved parameter is not kept, since only the target's meaning is remembered
            // between changes.
            table->resolveAndListenInScope(*name, Scope::ModelParameter, true, *this);
        }
    }
    // Detaching has removed the listener from the kept target too, so it must be added again.
    if (keepTarget && target_) return target_->addListener(this);
    target_ = table->resolveAndListenInScope(targetName_, Scope::Species, true, *this);
}

void Dose::namesChanged(const ModelComponent& component, std::initializer_list<std::u16string> keys) {
    // A change that concerns only a parameter's name may come while the target's name is about to be taken up
    // by a namesake; the target must then still mean what it meant, so that its text can be qualified.
    const SymbolTable::ParsedName target = SymbolTable::parseName(targetName_, true);
    // The target is concerned if it is the changed component itself, or if a changed key equals
    // its text in qualified or plain form. Empty keys are skipped, or they would match an empty
    // target name. If the target's plain form is drug, a change to the key drug resolves it anew,
    // while a change to the key ka renews only the parameters.
    const bool targetConcerned = target_ == &component || std::ranges::any_of(keys, [&](const auto& key) {
                                     return !key.empty() && (key == target.qualified || key == target.plain);
                                 });
    listen(/*keepTarget=*/!targetConcerned);
}

// When the newcomer would take over the target's text, the text is replaced by the former target's
// qualified key, so the dose still means the same component. The undo entry is pushed first, while
// the old text is still there to be recorded.
void Dose::keepMeanings(const ModelComponent& newcomer) {
    const ModelComponent* former = lostMeaning(targetName_, target_, newcomer, Scope::Species);
    if (!former) return;
    pushPropertyUndo(*this, "TargetName", u"Set TargetName");
    setTargetName(former->getQualifiedKey());
}

void Dose::sendExpressionStatusEvent() { pushRecord<EventDispatcher::DoseStatus>(*this); }

void Dose::updateComponentNameOrPQN(const ModelComponent& component, const std::u16string& newName,
                                    const std::u16string& newQualifiedName) {
    const Scope scope = component.getEnumType() == bcomptype::Species ? Scope::Species : Scope::ModelParameter;
    const auto rewrite = [&](const std::u16string& text, const char* property, const char16_t* description, auto set) {
        // The plain new name is used where it still identifies the component in its scope;
        // otherwise the qualified one is.
        const auto& replacement = canStayPlain(text, component, newName, scope) ? newName : newQualifiedName;
        // A text that would not change gets no undo entry.
        if (replacement == text) return;
        pushPropertyUndo(*this, property, description);
        followingRename_ = true;
        set(replacement);  // stores a text, and so cannot throw
        followingRename_ = false;
    };
    // Resolved once, before any text is rewritten, because the rewritten names need not resolve to
    // the same components while the rename is under way. The dose must belong to a model here.
    const auto components = getComponents(*getModel());
    // One component can stand in several fields. If a parameter serves as both lag and duration,
    // two texts are rewritten within this one transaction.
    auto edit = openTransaction(*this);
    for (Field field : kFields) {
        if (components[field].value_or(nullptr) != &component) continue;
        rewrite(*findParameterName(field), getPropertyName(field), describeChangeOf(field),
                [&](const auto& name) { setParameterName(field, name); });
    }
    if (components.target == &component) {
        rewrite(targetName_, "TargetName", u"Set TargetName", [&](const auto& name) { setTargetName(name); });
    }
    edit->commit();
}

void Dose::recordUsages(PropertyUsageMap& usages, const ModelComponent& used) const {
    const Model* model = used.getModel();
    // A component outside any model gives the names nothing to be resolved against, so no usage is
    // recorded.
    if (!model) return;
    const auto components = getComponents(*model);
    if (components.target == &used) usages.add(*this, u"TargetName", targetName_);
    // The target is recorded first and the parameters follow in the order in which they are
    // reported to the user, one entry for each field that names the component.
    for (Field field : kReportedFields) {
        if (components[field].value_or(nullptr) != &used) continue;
        usages.add(*this, fl::i18n::to_ustring(getPropertyName(field)), *findParameterName(field));
    }
}

}  // namespace qelcos
