// Adding rules, events and observables.

#include "model/Model.h"
#include "model/Placement.h"
#include "reactions/Event.h"
#include "reactions/Observable.h"
#include "reactions/Rule.h"
#include "toolbox/TransactionManager.h"

namespace qelcos {

namespace {

// Shared by rules, events and observables. The holder is placed first, because its expressions are
// resolved against the model it is in, and its status is sent only after that, when it is known
// what the names lead to. The transaction keeps the placing and the resolving in one edit.
template <class Holder>
Holder* addHolder(Model& model, ZBContainer<Holder>& container, Holder& holder, std::u16string_view undoDescription) {
    auto edit = openTransaction(model);
    addUndoably(model, container, holder, undoDescription);
    holder.resolveAndListen();
    holder.sendExpressionStatusEvent();
    edit->commit();
    return &holder;
}

// The counterpart of addHolder for stored objects: no transaction, no undo step and no status
// event. Each holder is adopted and resolved before the next one is adopted, so list order decides
// what is present at that moment.
template <class Holder>
void loadHolders(Model& model, ZBContainer<Holder>& container, const std::vector<Holder*>& holders) {
    for (Holder* holder : holders) {
        adopt(model, container, *holder);
        holder->resolveAndListen();
    }
}

}  // namespace

Rule* Model::addRule(Rule* rule) { return addHolder(*this, rules_, *rule, u"Delete rule"); }

Rule* Model::addRuleWithRuleString(std::u16string text) {
    return addRule(std::make_unique<Rule>(std::move(text)).release());
}

Rule* Model::addRuleWithRuleStringAndType(std::u16string text, prop_defs::RuleType type) {
    // This outer transaction joins the adding of the rule, which opens one of its own, with the
    // change of type. Without it they would be two edits.
    auto edit = openTransaction(*this);
    Rule* rule = addRuleWithRuleString(std::move(text));
    rule->setRuleType(type);
    edit->push(TransactionFramework::TransactionManager::createUndoFcn(*rule, "RuleType"), {});
    edit->commit();
    return rule;
}

void Model::setRules(std::vector<Rule*> rules) { loadHolders(*this, rules_, rules); }

Event* Model::addEvent(Event* event) { return addHolder(*this, events_, *event, u"Delete event"); }

Event* Model::addEventWithTriggerAndTransitionStrings(std::u16string trigger, std::vector<std::u16string> functions) {
    // Trigger and functions are set while the event is still outside the model, so addHolder
    // resolves it complete. Until release() the unique_ptr frees it if a setter throws.
    auto event = std::make_unique<Event>();
    event->setTrigger(std::move(trigger));
    event->setTransitionFunctions(std::move(functions));
    return addEvent(event.release());
}

void Model::setEvents(std::vector<Event*> events) { loadHolders(*this, events_, events); }

Observable* Model::addObservableHelper(Observable* observable) {
    return addHolder(*this, observables_, *observable, u"Delete observable");
}

Observable* Model::addObservable(std::u16string name, std::u16string expression) {
    auto observable = makeNamed<Observable>(std::move(name), *this);
    // The expression must be in place before the observable is added, for adding resolves it.
    observable->setExpressionString(std::move(expression));
    return addObservableHelper(observable.release());
}

void Model::setObservables(std::vector<Observable*> observables) { loadHolders(*this, observables_, observables); }

}  // namespace qelcos
