// Names: setting and checking them, and the qualified forms.

#include <algorithm>
#include <array>
#include <utility>

#include "core/CoreMessages.h"
#include "core/Edit.h"
#include "core/ModelComponent.h"
#include "core/SymbolTable.h"
#include "host/Text.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {
namespace {

bool needsBrackets(std::u16string_view level) { return !level.empty() && !kxIsValidIdentifier(level); }

/// `name` becomes `level.name`, or the level alone when it was empty. It is written in place, so a caller that
/// reserved room makes no new block.
void prependLevel(std::u16string_view level, std::u16string& name, bool bracketed) {
    const std::size_t brackets = bracketed ? 2 : 0;
    name.insert(0, level.size() + brackets + (name.empty() ? 0 : 1), u'.');
    auto at = name.begin();
    if (bracketed) *at++ = u'[';
    at = std::copy(level.begin(), level.end(), at);
    if (bracketed) *at = u']';
}

std::u16string filled(const ModelComponent& component, void (ModelComponent::*fill)(std::u16string&) const) {
    std::u16string name;
    (component.*fill)(name);
    return name;
}

}  // namespace

void ModelComponent::setName(std::u16string name) {
    if (checkNewName(name)) nameChangeHelper(std::move(name));
}

void ModelComponent::rename(std::u16string name) { renameFollowed(std::move(name), true); }

void ModelComponent::renameAsPartOfEdit(std::u16string name) { renameFollowed(std::move(name), false); }

void ModelComponent::renameFollowed(std::u16string name, bool keepMeanings) {
    if (getIsBuiltIn()) {
        qelError("Velorin:CannotChangeBuiltinLibraryComponent", bmodel::CannotChangeBuiltinLibraryComponent());
    }
    if (!checkNewName(name)) return;
    Model* model = getModel();
    if (!model) return nameChangeHelper(std::move(name));

    if (!symbolTable_->allExpressionsSyntacticallyValid()) {
        kxWarningMsgId("Velorin:InvalidExpressionDuringRename", bmodel::InvalidExpressionDuringRename(name_, name));
    }
    const auto change = [&] {
        symbolTable_->followRename(*this, name, [&](UndoFunction undo) {
            undo ? nameChangeHelper(std::move(name), std::move(undo)) : nameChangeHelper(std::move(name));
        });
    };
    withSymbolTableRebuild(*model, u"ModelComponent::rename",
                           [&] { keepMeanings ? symbolTable_->renameKeepingMeanings(*this, name, change) : change(); });
}

void ModelComponent::setNameInternal(std::u16string name) { nameStored(std::exchange(name_, std::move(name))); }

void ModelComponent::fillName(std::u16string name) {
    if (name == name_) return;
    if (symbolTable_ || parent_) return setName(std::move(name));
    if (checkNewName(name)) setNameInternal(std::move(name));
}

void ModelComponent::fillNameFrom(const ModelComponent& source) {
    // The checks of these kinds' names read nothing but the text, which passed them when the source took it. A
    // copy of a model would otherwise check each of its names again.
    static constexpr std::array kJudgedByText{bcomptype::Compartment, bcomptype::Species, bcomptype::Parameter,
                                              bcomptype::Reaction};
    const bcomptype type = getEnumType();
    if (symbolTable_ || parent_ || source.getEnumType() != type ||
        std::ranges::find(kJudgedByText, type) == kJudgedByText.end()) {
        return fillName(source.getName());
    }
    if (source.name_ != name_) setNameInternal(source.name_);
}

void ModelComponent::commonNameChecks(const std::u16string& name) {
    // Every copied and loaded name passes here, so one pass over it rather than a search for each bracket.
    if (std::ranges::any_of(name, [](char16_t c) { return c == u'[' || c == u']'; })) {
        qelError("Velorin:NameCannotContainBrackets", bmodel::ZB_MODELCOMPONENT_NAME_CANNOT_CONTAIN_BRACKETS(name));
    }
    if (isKestroReservedToken(name)) qelError("Velorin:InvalidComponentName", bmodel::ZB_INVALID_COMPONENT_NAME(name));
}

bool ModelComponent::checkNewName(std::u16string& name) {
    STDStringHelpers::trimWhitespace(name);
    if (!name_.empty() && name == name_) return false;
    if (symbolTable_ && parent_) symbolTable_->errorIfDuplicateName(name, getEnumType(), parent_);
    commonNameChecks(name);
    validateName(name);
    return name != name_;
}

void ModelComponent::nameChangeHelper(std::u16string name) {
    UndoFunction undo = restoreValue(*this, &ModelComponent::restoreName, name_);
    nameChangeHelper(std::move(name), std::move(undo));
}

void ModelComponent::nameChangeHelper(std::u16string name, UndoFunction undo) {
    auto edit = openTransaction(*this);
    edit->push(std::move(undo), u"Name change helper: revert from name " + name + u" to " + name_);
    // The setters have checked a new name already; an undo gives back an old one, which may be one that no setter
    // takes now, such as the empty name of a dose that was pasted unnamed.
    setNameInternal(std::move(name));
    pushPropertyChanged(*this, "Name");
    setModelCompileNeeded();
    if (symbolTable_) symbolTable_->renameComponent(*this);
    edit->setDescription(u"Change Name");
    edit->commit();
}

void ModelComponent::restoreName(std::u16string name) {
    validateRestoredName(name);
    nameChangeHelper(std::move(name));
}

std::u16string ModelComponent::getFullyQualifiedName() const {
    return filled(*this, &ModelComponent::fillFullyQualifiedName);
}

std::u16string ModelComponent::getPartiallyQualifiedName() const { return getQualifiedKey(); }

std::u16string ModelComponent::getDisplayQualifiedName() const {
    return filled(*this, &ModelComponent::fillDisplayQualifiedName);
}

std::u16string ModelComponent::getQualifiedKey() const {
    return filled(*this, &ModelComponent::fillPartiallyQualifiedName);
}

std::u16string ModelComponent::getPQNR() const {
    std::u16string name;
    const ModelComponent* level = this;
    do {
        if (!level->name_.empty()) prependLevel(level->name_, name, needsBrackets(level->name_));
        level = level->parent_;
    } while (level && level->getEnumType() != bcomptype::Model);
    return name;
}

void ModelComponent::fillFullyQualifiedName(std::u16string& name) const {
    prependLevel(name_, name, needsBrackets(name_));
    if (parent_) parent_->fillFullyQualifiedName(name);
}

void ModelComponent::fillPartiallyQualifiedName(std::u16string& name) const {
    prependLevel(name_, name, needsBrackets(name_));
    if (parent_) parent_->fillPartiallyQualifiedName(name);
}

void ModelComponent::fillDisplayQualifiedName(std::u16string& name) const {
    prependLevel(name_, name, name_.find(u'.') != name_.npos);
    if (parent_) parent_->fillDisplayQualifiedName(name);
}

}  // namespace qelcos
