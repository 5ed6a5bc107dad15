#pragma once

#include "core/ModelComponent.h"

namespace qelcos {

/// A unit or a unit prefix: a word that compositions use. Its parent, if it has one, is a library.
class UnitComponent : public ModelComponent {
public:
    /// The library units whose compositions use the word, then the quantities and observables of the models and
    /// the doses whose units do. One that is in no library has no usages.
    Usages findUsagesWithModelsAndDoses(boost::optional<std::vector<Model*>> models, std::vector<Dose*> doses) const;
    Usages findUsagesWithModels(std::vector<Model*> models) const;
    Usages findUsages() const;

    void handleDelete() override;

protected:
    /// Hands a name to the units manager's entry, which may refuse it by raising.
    virtual void nameEntry(const std::u16string& name) = 0;

private:
    void validateName(const std::u16string& name) final;
    void nameStored(const std::u16string& oldName) final;

    /// Refuses while it is in a library.
    void preDeleteCallbackHelper() final;

    bool isUnit() const { return getEnumType() == bcomptype::Unit; }
    void collectUsages(PropertyUsageMap& usages, const std::vector<Model*>& models,
                       const std::vector<Dose*>& doses) const;
};

}  // namespace qelcos
