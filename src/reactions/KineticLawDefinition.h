#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "adt/IndexedList.h"

namespace qelcos {

class KineticLaw;

/// It follows from the law's name.
enum class KineticLawKind { General = 0, Unknown = 1, MassAction = 2 };

/// What an `AbstractKineticLaw` says. The kinetic laws and undo steps that refer to it share it, so it
/// outlives the removal or deletion of the library entry.
struct KineticLawDefinition {
    std::u16string name;
    std::u16string expression;
    std::vector<std::u16string> parameterVariables;
    std::vector<std::u16string> speciesVariables;
    KineticLawKind kind = KineticLawKind::General;

    /// Remembers that `isConsistent` has answered true. A change of the expression or a list clears it.
    bool verified = false;

    /// Every kinetic law that is bound to this, in a model or not.
    IndexedList<KineticLaw> users;

    /// The names in the expression. One that does not parse has none, and warns.
    std::set<std::u16string> getParsedExpression() const;

    /// The host functions that the expression calls and that are none of its variables, without a warning.
    std::vector<std::u16string> getCalledFunctions() const;

    /// The expression with those names in place of its variables. One that does not parse gives none, and warns.
    std::u16string substitute(const std::map<std::u16string, std::u16string>& names) const;

    /// Whether the expression has as many names as there are variables.
    bool isConsistent();

    /// Raises unless it is consistent.
    void verify();

    /// Whether it says what the other says.
    bool hasSameContent(const KineticLawDefinition& other) const;

    static KineticLawKind kindOf(const std::u16string& name);

    /// These raise for the first variable that is no identifier. A parameter's may be empty, a species' not.
    static void checkParameterVariables(const std::vector<std::u16string>& variables);
    static void checkSpeciesVariables(const std::vector<std::u16string>& variables);
};

}  // namespace qelcos
