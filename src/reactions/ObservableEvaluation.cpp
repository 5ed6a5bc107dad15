#include <unordered_set>

#include "core/QuantityComponent.h"
#include "host/Functions.h"
#include "host/Text.h"
#include "reactions/Observable.h"
#include "reactions/RuleMessages.h"
#include "reactions/Verification.h"

namespace qelcos {
namespace {

bool isObservable(const ModelComponent& component) { return component.getEnumType() == bcomptype::Observable; }

std::u16string cellElement(const std::u16string& cell, std::uint64_t position) {
    return cell + u'{' + fl::i18n::to_ustring(std::to_string(position + 1)) + u'}';
}

}  // namespace

std::tuple<std::vector<QuantityComponent*>, std::vector<Observable*>> Observable::getDependencies(
    std::vector<Observable*> observables, std::vector<QuantityComponent*> quantities) {
    std::unordered_set<const ModelComponent*> seen(observables.begin(), observables.end());
    seen.insert(quantities.begin(), quantities.end());
    const auto given = std::ssize(observables);
    std::vector<QuantityComponent*> needed;
    for (std::size_t i = 0; i < observables.size(); ++i) {
        observables[i]->expression_.forEachToken([&](const std::u16string&, ModelComponent* component) {
            if (!component || !seen.insert(component).second) return;
            if (isObservable(*component)) {
                observables.push_back(static_cast<Observable*>(component));
            } else {
                needed.push_back(static_cast<QuantityComponent*>(component));
            }
        });
    }
    observables.erase(observables.begin(), observables.begin() + given);
    return {std::move(needed), std::move(observables)};
}

Observable::Verification Observable::verifyExpression(const Positions& states, const Positions& observables) const {
    Verification result{.functionHandle = {}, .referencedObservables = {}, .valid = true};
    const auto fail = [&](std::string identifier, const resource_core::BaseMsgID& message) {
        reportProblem(*this, std::move(identifier), message);
        result.valid = false;
    };
    if (getExpressionString().empty()) {
        fail("Velorin:EmptyObservable", bmodel::EmptyObservable(getName()));
    } else if (!expression_.isSyntacticallyValid()) {
        fail("Velorin:CannotParseObservable", bmodel::CannotParseObservable(getName()));
    }

    Expression::TokenSet unresolved, unlogged, inactive;
    expression_.fillUnresolvedTokens(unresolved);
    for (const auto& token : unresolved) {
        fail("Velorin:ObservableObjectDoesNotResolve",
             bmodel::ZB_UNRESOLVED_OBJECT_IN_OBSERVABLE(token, makeErrWarnPhrase(*this)));
    }
    expression_.forEachToken([&](const std::u16string& token, const ModelComponent* component) {
        if (!component) return;
        if (component == this) {
            fail("Velorin:ObservableReferencesSelf", bmodel::ObservableReferencesSelf(getName()));
        } else if (!isObservable(*component)) {
            if (!states.contains(component)) unlogged.insert(token);
        } else if (const auto position = observables.find(component); position != observables.end()) {
            result.referencedObservables.insert(position->second);
        } else {
            inactive.insert(component->getName());
        }
    });
    if (!inactive.empty()) {
        fail("Velorin:ObservableReferencesInactiveObservable",
             bmodel::ObservableReferencesInactiveObservable(getName(), joinNames(inactive)));
    }
    if (!unlogged.empty()) {
        fail("Velorin:ObservableUnloggedComponent",
             bmodel::ObservableUnloggedComponent(getName(), joinNames(unlogged)));
    }
    if (result.valid) result.functionHandle = createFunctionHandle(states, observables);
    return result;
}

std::u16string Observable::unusedName(std::u16string name) const {
    while (expression_.containsToken(name)) name += u'_';
    return name;
}

kxArray Observable::createFunctionHandle(const Positions& states, const Positions& observables) const {
    const auto statesName = unusedName(u"STATES_");
    const auto observablesName = unusedName(u"OBSERVABLES_");
    Expression::Substitutions elements;
    expression_.forEachToken([&](const std::u16string& token, const ModelComponent* component) {
        if (!component) return;
        elements[token] = isObservable(*component) ? cellElement(observablesName, observables.at(component))
                                                   : cellElement(statesName, states.at(component));
    });
    auto text = u"@(time," + statesName + u',' + observablesName + u") " +
                expression_.getParseTree().traverseSubstitute(elements);
    try {
        return inCallFcn("str2func", 1, {kxCreateString(std::move(text))}).front();
    } catch (const IUserException& error) {
        qelError("Velorin:ObservableStr2funcError",
                 bmodel::ObservableStr2funcError(getName(), error.GetUnicodeMessageTxt()));
    }
}

}  // namespace qelcos
