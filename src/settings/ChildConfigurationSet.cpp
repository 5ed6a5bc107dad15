/*
 * Links an option object to the configuration set that holds it. Undo key, model and the need to
 * compile are all looked up through the parent pointer, so a detached object is its own undo key,
 * has no model and tells nobody of its changes.
 */
#include "settings/ChildConfigurationSet.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/ExpressionBasedComponent.h"
#include "settings/ConfigurationSet.h"

namespace qelcos {
namespace {

struct OptionsWords {
    std::string_view type;
    std::u16string_view words;
};

/// The option objects as users call them, after their classes.
constexpr auto kOptionsWords = std::to_array<OptionsWords>({
    {"compileoptions", u"compile options"},
    {"runtimeoptions", u"runtime options"},
    {"sensitivityanalysisoptions", u"sensitivity analysis options"},
    {"ssasolver", u"SSA solver options"},
    {"etlsolver", u"explicit tau solver options"},
    {"itlsolver", u"implicit tau solver options"},
    {"odesolver", u"ODE solver options"},
});

}  // namespace

const ZBCOSAPI* ChildConfigurationSet::getUndoKey() const { return parent_ ? parent_->getUndoKey() : this; }

void ChildConfigurationSet::handleDelete() {
    // The set must drop its pointer before the base class goes on with the deletion, because its
    // getters hand that pointer out unchecked.
    if (parent_) parent_->removeOptions(*this);
    ZBCOSAPI::handleDelete();
}

// An attached "ssasolver" reads "the SSA solver options of" and then the set's description;
// detached, it is just "SSA solver options". A type that the table lacks becomes "options".
std::u16string ChildConfigurationSet::describeInMessages() const {
    const auto found = std::ranges::find(kOptionsWords, std::string_view(getType()), &OptionsWords::type);
    const std::u16string words(found == kOptionsWords.end() ? u"options" : found->words);
    return parent_ ? u"the " + words + u" of " + describe(*parent_) : words;
}

Model* ChildConfigurationSet::getModel() const { return parent_ ? parent_->getParentModel() : nullptr; }

void ChildConfigurationSet::setCompileNeeded(bool needed) {
    if (parent_) parent_->setCompileNeeded(needed);
}

}  // namespace qelcos
