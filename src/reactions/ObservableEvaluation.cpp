/*
 * Prepares observables for evaluation: it finds what they depend on, reports circles among them,
 * checks each formula and turns it into a host function. All of this walks the tokens of an
 * expression together with the component each one resolved to, which is null for an unresolved
 * name. Checking comes before building, because the function text looks up a position for every
 * resolved component and relies on the check having found one. Circles through several observables
 * are looked for separately, since a check sees one formula alone.
 */
#include <limits>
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

// Positions count from 0 and the host's cells from 1, so position 2 of `STATES_` becomes
// `STATES_{3}`.
std::u16string cellElement(const std::u16string& cell, std::uint64_t position) {
    return cell + u'{' + fl::i18n::to_ustring(std::to_string(position + 1)) + u'}';
}

/// The strongly connected group of each node: Tarjan's method, with a stack of its own so that a long
/// chain cannot exhaust the thread's. Linear in nodes and edges.
std::vector<std::size_t> groupsOf(const std::vector<std::vector<std::size_t>>& edges) {
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    // `order` is the number a node got when first visited, and `low` the smallest such number
    // known to be reachable from it among nodes without a group. `kNone` marks a node not yet
    // visited or not yet grouped.
    std::vector<std::size_t> order(edges.size(), kNone), low(edges.size()), group(edges.size(), kNone);
    std::vector<std::size_t> ungrouped;
    struct Visit {
        std::size_t node;
        std::size_t nextEdge;
    };
    // Stands in for the call stack of a recursive walk: `nextEdge` is where a node resumes after
    // the node below it is finished.
    std::vector<Visit> path;
    std::size_t visited = 0, groups = 0;
    const auto enter = [&](std::size_t node) {
        order[node] = low[node] = visited++;
        ungrouped.push_back(node);
        path.push_back({node, 0});
    };
    for (std::size_t root = 0; root < edges.size(); ++root) {
        if (order[root] == kNone) enter(root);
        while (!path.empty()) {
            const std::size_t node = path.back().node;
            // `next` refers into `path`, and `enter` may reallocate that vector, so the edge is
            // counted off before `enter` runs and `next` is not touched afterwards.
            if (std::size_t& next = path.back().nextEdge; next < edges[node].size()) {
                const std::size_t target = edges[node][next++];
                if (order[target] == kNone) {
                    enter(target);
                } else if (group[target] == kNone) {
                    // A target that already has a group is passed over: it cannot lead back to
                    // this node, or the two would have been grouped together.
                    low[node] = std::min(low[node], order[target]);
                }
                continue;
            }
            path.pop_back();
            if (!path.empty()) low[path.back().node] = std::min(low[path.back().node], low[node]);
            // A node that reaches nothing earlier than itself closes a group, made up of all nodes
            // above it in `ungrouped` and itself. With edges 0 to 1, 1 to 0 and 2 to 0, node 1
            // gets `low` 0 and waits, node 0 then closes group 0 with both, and node 2 ends alone
            // in group 1.
            if (low[node] != order[node]) continue;
            std::size_t member = kNone;
            while (member != node) {
                member = ungrouped.back();
                ungrouped.pop_back();
                group[member] = groups;
            }
            ++groups;
        }
    }
    return group;
}

}  // namespace

void Observable::reportCycles(const std::vector<Observable*>& observables) {
    std::unordered_map<const ModelComponent*, std::size_t> positions;
    // The map's size serves as the index, which holds as long as the list names each observable
    // once.
    for (const Observable* observable : observables) positions.emplace(observable, positions.size());
    std::vector<std::vector<std::size_t>> uses(observables.size());
    for (std::size_t user = 0; user < observables.size(); ++user) {
        observables[user]->expression_.forEachToken([&](const std::u16string&, const ModelComponent* component) {
            // Naming itself is a problem of its own.
            const auto used = positions.find(component);
            if (used != positions.end() && used->second != user) uses[user].push_back(used->second);
        });
    }

    // Each group in the order of its first member, and its members in the order given.
    const auto group = groupsOf(uses);
    // There are never more groups than observables, so a group's number can index this list.
    std::vector<std::vector<const Observable*>> members(observables.size());
    std::vector<std::size_t> groups;
    for (std::size_t position = 0; position < observables.size(); ++position) {
        if (members[group[position]].empty()) groups.push_back(group[position]);
        members[group[position]].push_back(observables[position]);
    }
    for (const std::size_t circle : groups) {
        // Self-references were left out of the edges, so a group of one is not a circle.
        if (members[circle].size() < 2) continue;
        std::u16string names;
        for (const Observable* member : members[circle]) names += (names.empty() ? u"" : u", ") + member->getName();
        reportProblem(*members[circle].front(), "Velorin:ObservableReferencesSelf",
                      bmodel::ObservablesReferenceEachOther(names));
    }
}

std::tuple<std::vector<QuantityComponent*>, std::vector<Observable*>> Observable::getDependencies(
    std::vector<Observable*> observables, std::vector<QuantityComponent*> quantities) {
    // Starting with everything given keeps it out of the result, and marking each component when
    // first met ends the walk even when observables name each other.
    std::unordered_set<const ModelComponent*> seen(observables.begin(), observables.end());
    seen.insert(quantities.begin(), quantities.end());
    const auto given = std::ssize(observables);
    std::vector<QuantityComponent*> needed;
    // The list grows while it is walked, so that the needs of observables found on the way are
    // followed too. Given A, which names B, where B names A and a quantity q, the result is q and
    // B. An index is used because growth would invalidate iterators.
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
    // The given observables still stand at the front; what remains are those that were found.
    observables.erase(observables.begin(), observables.begin() + given);
    return {std::move(needed), std::move(observables)};
}

// Goes on after a failure, so that one call reports the different problems of a formula together.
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

    // Unlogged and inactive names are gathered first, so that one message can list them all.
    Expression::TokenSet unresolved, unlogged, inactive;
    expression_.fillUnresolvedTokens(unresolved);
    for (const auto& token : unresolved) {
        fail("Velorin:ObservableObjectDoesNotResolve",
             bmodel::ZB_UNRESOLVED_OBJECT_IN_OBSERVABLE(token, makeErrWarnPhrase(*this)));
    }
    expression_.forEachToken([&](const std::u16string& token, const ModelComponent* component) {
        if (!component) return;
        // Tested before the lookup, as an observable that has a position itself would otherwise be
        // recorded as its own reference.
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
    // A valid result means that every name resolved and has a position, which
    // `createFunctionHandle` needs for its `at` lookups. Otherwise the handle stays empty.
    if (result.valid) result.functionHandle = createFunctionHandle(states, observables);
    return result;
}

// If the formula already uses `STATES_`, the argument becomes `STATES__`, so that it does not
// capture the formula's own name.
std::u16string Observable::unusedName(std::u16string name) const {
    while (expression_.containsToken(name)) name += u'_';
    return name;
}

kxArray Observable::createFunctionHandle(const Positions& states, const Positions& observables) const {
    const auto statesName = unusedName(u"STATES_");
    const auto observablesName = unusedName(u"OBSERVABLES_");
    Expression::Substitutions elements;
    expression_.forEachToken([&](const std::u16string& token, const ModelComponent* component) {
        // A token without a component is left in the text as written.
        if (!component) return;
        elements[token] = isObservable(*component) ? cellElement(observablesName, observables.at(component))
                                                   : cellElement(statesName, states.at(component));
    });
    // For a formula that names a state at position 0 and an observable at position 2, the body
    // reads `STATES_{1}` and `OBSERVABLES_{3}` in their places, after the head
    // `@(time,STATES_,OBSERVABLES_)`.
    auto text = u"@(time," + statesName + u',' + observablesName + u") " +
                expression_.getParseTree().traverseSubstitute(elements);
    try {
        return inCallFcn("str2func", 1, {kxCreateString(std::move(text))}).front();
    } catch (const IUserException& error) {
        // The host's message is passed on inside an error that names the observable, since the
        // host saw only the generated text.
        qelError("Velorin:ObservableStr2funcError",
                 bmodel::ObservableStr2funcError(getName(), error.GetUnicodeMessageTxt()));
    }
}

}  // namespace qelcos
