#pragma once

#include <cstdint>

#include "settings/ChildConfigurationSet.h"

namespace qelcos {

namespace prop_defs {
enum class DefaultSpeciesDimension : std::uint32_t { Substance, Concentration };
}

/// How a model is prepared for simulation. Unit conversion needs dimensional analysis: the setter of
/// either keeps that rule by switching the other with a warning, and records its own undo step.
class ConfigurationSetCompileOptions final : public ChildConfigurationSet {
public:
    const char* getType() const override { return "compileoptions"; }

    bool getDimensionalAnalysis() const { return dimensionalAnalysis_; }
    void setDimensionalAnalysis(bool on);
    bool getUnitConversion() const { return unitConversion_; }
    void setUnitConversion(bool on);

    prop_defs::DefaultSpeciesDimension getDefaultSpeciesDimension() const { return speciesDimension_; }
    void setDefaultSpeciesDimension(prop_defs::DefaultSpeciesDimension value) { store(speciesDimension_, value); }

    void errorIfDeletingCompileOptions();

private:
    using Flag = bool ConfigurationSetCompileOptions::*;
    void storeUndoably(Flag flag, const char* property, bool on);
    void setDimensionalAnalysisInternal(bool on);
    void setUnitConversionInternal(bool on);

    bool dimensionalAnalysis_ = true;
    bool unitConversion_ = false;
    prop_defs::DefaultSpeciesDimension speciesDimension_ = prop_defs::DefaultSpeciesDimension::Concentration;
};

}  // namespace qelcos
