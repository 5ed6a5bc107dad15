#pragma once

#include <string>
#include <vector>

#include "settings/ModelModifier.h"
#include "settings/VariantListening.h"
#include "settings/VariantQuads.h"

namespace qelcos {

class ConfigurationSet;

/// Alternative values for quantities of a model. They change nothing until they are committed.
class Variant final : public ModelModifier {
public:
    Variant() = default;

    /// The copy is inactive and belongs to no model.
    Variant(const Variant& other) : ModelModifier(other), content_(other.content_) {}

    const char* getType() const override { return "variant"; }
    bcomptype getEnumType() const override { return bcomptype::Variant; }

    const VariantQuads& getContent() const { return content_; }
    void setContent(VariantQuads content);
    void setNameAndContent(std::u16string name, const VariantQuads& content);

    /// Each is one undo step that records only the rows concerned. Positions count from 1 and are rounded.
    void addContent(const VariantQuads& rows);
    void addContentFromAnotherVariant(const Variant& other) { addContent(other.content_); }
    void removeContent(const VariantQuads& rows);
    void removeContentByIndex(std::vector<double> positions);

    /// Writes the values into the model as one undo step: all of them or, on an error, none.
    void commit(Model& model) const;

    /// What each row names in the model, or null. In another model than its own, rows of an unknown type
    /// are left out.
    std::vector<ModelComponent*> resolve(const Model* model) const;

    /// `[]` when all is well; else a logical column for each row: whether its type, name, property and
    /// value are acceptable.
    kxArray validateContent() const;

    void verify(Model& model);
    void verifyWithConfigSet(Model& model, ConfigurationSet& configSet);

    static void validateNameStatic(const std::u16string& name);

    /// Adds this copy to the model, which must not have a variant of its name.
    void initializeOnCopy(Model& model);

    void handleDelete() override;
    void resolveAndListen() override;
    void recordUsages(PropertyUsageMap& usages, const ModelComponent& used) const override;
    void sendExpressionStatusEvent() override;

protected:
    void validateName(const std::u16string& name) override { validateNameStatic(name); }
    bool doesReparentingRequireModelRecompile() const override { return false; }
    void namesChanged(const ModelComponent& component, std::initializer_list<std::u16string> keys) override;
    void keepMeanings(const ModelComponent& newcomer) override;
    void updateComponentNameOrPQN(const ModelComponent& component, const std::u16string& newName,
                                  const std::u16string& newQualifiedName) override;

private:
    using Positions = VariantQuads::Positions;

    /// Runs `change` as one announced, undoable edit. It gives back the action that reverses it.
    template <class Change>
    void changeContent(const char16_t* description, Change change);
    void insertRows(Positions positions, VariantQuads rows, const char16_t* description);
    void removeRows(Positions positions, const char16_t* description);
    /// `following` tells that the rows name a component whose rename rewrites them.
    void renameRows(Positions positions, std::vector<std::u16string> names, bool following = false);

    VariantQuads content_;
    VariantListening listening_{*this};
};

}  // namespace qelcos
