#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/Errors.h"
#include "settings/ModelModifier.h"
#include "toolbox/DoseScheduler.h"
#include "toolbox/ObjectRef.h"

namespace qelcos {

class QuantityComponent;

/// Material that is given to one species during a simulation. Its texts name that species and parameters
/// of the model; they are stored as typed, and `verify` says whether they resolve.
class Dose : public ModelModifier {
public:
    template <class T>
    using ComponentInfo = kestro::compiler::Dose::ComponentInfo<T>;
    using Field = kestro::compiler::Dose::Field;
    using ODEIndex = kestro::compiler::ODEIndex;
    using Scheduler = kestro::compiler::Dose::Scheduler;
    using UnitFactors = kestro::compiler::DoseUnitConversionFactors;

    /// Values, and the UUIDs of the quantities that they belong to.
    using ValuesByUuid = std::pair<const double*, std::vector<std::string>>;

    /// An inactive copy of the same kind that belongs to no model.
    virtual std::unique_ptr<Dose> clone() const = 0;

    const std::u16string& getTargetName() const { return targetName_; }
    void setTargetName(std::u16string name) { storeName(targetName_, std::move(name)); }
    const std::u16string& getDurationParameterName() const { return durationParameterName_; }
    void setDurationParameterName(std::u16string name) { storeName(durationParameterName_, std::move(name)); }
    const std::u16string& getLagParameterName() const { return lagParameterName_; }
    void setLagParameterName(std::u16string name) { storeName(lagParameterName_, std::move(name)); }

    /// Units that are unreadable or of another dimension are stored with a warning.
    const std::u16string& getAmountUnits() const { return amountUnits_; }
    void setAmountUnits(std::u16string units);
    const std::u16string& getRateUnits() const { return rateUnits_; }
    void setRateUnits(std::u16string units);
    const std::u16string& getTimeUnits() const { return timeUnits_; }
    void setTimeUnits(std::u16string units);

    /// "stop" or "continue".
    const std::u16string& getEventMode() const { return eventMode_; }
    void setEventMode(std::u16string mode);
    kestro::compiler::Dose::EventMode getEventModeType() const;

    /// True for every model but the one that the dose, as it is now, was compiled with.
    bool isCompileNeeded(const Model* model) const;
    void setCompileNeeded() { compiledWith_ = {}; }
    void setCompileNotNeeded(const Model* model) const;

    static void validateNameStatic(const std::u16string& name);

    /// Adds this copy to the model, which must not have a dose of its name.
    void initializeOnCopy(Model& model);

    /// Null when nothing answers. Both raise without a model.
    QuantityComponent* resolveTarget(const Model* model) const;
    QuantityComponent* resolveParameter(const Model* model, const std::u16string& name) const;

    /// What the names mean in the model; null for one that means nothing. Lag and duration are always
    /// present, another field only while it holds a name.
    ComponentInfo<const QuantityComponent*> getComponents(const Model& model) const;

    /// These two leave out the fields that mean nothing. Only the second raises for such a target.
    ComponentInfo<std::string> getComponentUUIDs(const Model& model) const;
    ComponentInfo<ODEIndex> getComponentIndices(const Model& model, const std::vector<std::string>& firstUuids,
                                                const std::vector<std::string>& secondUuids) const;

    /// Each reports every problem as a stacked error, and answers true when there is none.
    bool verify(const Model& model) const;
    bool verifyParameterValues(const ValuesByUuid& first, const ValuesByUuid& second,
                               const ComponentInfo<std::string>& uuids) const;

    virtual bool hasRateSpecified() const = 0;
    virtual std::unique_ptr<Scheduler> getDoseScheduler(const ComponentInfo<ODEIndex>& indices,
                                                        const std::optional<UnitFactors>& factors) const = 0;

    void handleDelete() override;
    void resolveAndListen() override;
    void recordUsages(PropertyUsageMap& usages, const ModelComponent& used) const override;
    void sendExpressionStatusEvent() override;

protected:
    Dose() = default;
    Dose(const Dose&) = default;

    void validateName(const std::u16string& name) override { validateNameStatic(name); }
    void namesChanged(const ModelComponent& component, std::initializer_list<std::u16string> keys) override;
    void keepMeanings(const ModelComponent& newcomer) override;
    void updateComponentNameOrPQN(const ModelComponent& component, const std::u16string& newName,
                                  const std::u16string& newQualifiedName) override;

    /// The name that a field holds; null when it holds a number or this kind of dose lacks it.
    virtual const std::u16string* findParameterName(Field field) const;
    virtual void setParameterName(Field field, std::u16string name);

    /// Adds the dose's own numbers to the values that are about to be checked.
    virtual void getParameterValuesForSubclass(ComponentInfo<double>& /*values*/) const {}
    virtual bool verifyNumericProperties() const { return true; }

    /// Whether a dose can have this as an amount, a time or a rate.
    static bool isValidNumber(double number);

    /// A first rate without units changes what the dose compiles to.
    void noteRateChange(bool hadRate);

    /// Stacks one problem of a verification, and answers false.
    bool report(const char* identifier, const resource_core::BaseMsgID& problem) const;

private:
    void storeName(std::u16string& stored, std::u16string name);

    /// Resolves the names anew and listens to what they mean; a kept target goes on meaning what it meant.
    void listen(bool keepTarget);

    /// Set while a rename rewrites the names: they keep what they meant, which midway through the rename may not
    /// be what they read as, and the dose resolves them once the rename is done.
    bool followingRename_ = false;

    mutable ObjectRef<const ZBCOSAPI> compiledWith_;
    /// What the target name meant when it was last resolved. Only parameters can be doses' other names, and
    /// their plain names never become ambiguous.
    ModelComponent* target_ = nullptr;
    std::u16string targetName_;
    std::u16string amountUnits_;
    std::u16string rateUnits_;
    std::u16string timeUnits_;
    std::u16string durationParameterName_;
    std::u16string lagParameterName_;
    std::u16string eventMode_ = u"stop";
};

}  // namespace qelcos
