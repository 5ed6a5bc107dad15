// The rate, and the kinetic law that may give it.
//
// Every change of the rate's text is recorded with the text before and after, whatever caused it. Undo and
// redo play those records and derive nothing, so they restore the exact text and a step keeps its size.
#include "changes/TransactionLambdaFactory.h"
#include "reactions/KineticLaw.h"
#include "reactions/Reaction.h"
#include "reactions/ReactionMessages.h"
#include "reactions/Verification.h"
#include "toolbox/ZBDeepCopy.h"

namespace qelcos {
namespace {

/// A reaction whose equation, rate or law is set counts as taking up all its names anew, so the user interface
/// also hears of those that it keeps and that no one else uses.
void announceSoleUses(Reaction& reaction) {
    if (!isHeard(reaction) || !reaction.getSymbolTable()) return;
    std::vector<std::u16string> tokens;
    for (const Expression* expression : reaction.getExpressions()) {
        expression->forEachToken([&](const std::u16string& token, const ModelComponent*) { tokens.push_back(token); });
    }
    if (const KineticLaw* law = reaction.getKineticLaw()) law->addMappedTokens(tokens);
    for (const std::u16string& token : tokens) {
        const ModelComponent* used = reaction.getSymbolTable()->resolveSymbol(token, &reaction);
        if (used && used->getInUseCount() == 1 && used->getListeners().contains(&reaction)) {
            pushRecord<EventDispatcher::InUseCount>(*used);
        }
    }
}

}  // namespace

void Reaction::setReactionRate(std::u16string text) {
    auto edit = openTransaction(*this);
    if (KineticLaw* law = getKineticLaw()) law->setKineticLawName(u"Unknown");
    changeRate(getReactionRate(), std::move(text));
    edit->setDescription(u"Set ReactionRate");
    edit->commit();
}

void Reaction::fillReactionRate(std::u16string text) {
    ZBDeepCopy::noteTakenOver(*this, false);
    if (text == getReactionRate()) return;
    if (isInModel() || getKineticLaw()) return setReactionRate(std::move(text));
    rate_.reset(std::move(text));
}

void Reaction::cloneReactionRate(const Reaction& source, Reaction& copy) {
    if (copy.isInModel() || copy.getKineticLaw()) return copy.setReactionRate(source.getReactionRate());
    // A law's parameters come later, and a law resolves names of its own: its reaction resolves again.
    const bool canTakeOver = source.isInModel() && !source.getKineticLaw();
    auto taken = canTakeOver ? source.rate_.withCounterparts([](const ModelComponent& component) {
        return static_cast<ModelComponent*>(ZBDeepCopy::copyInTree(component));
    })
                             : std::nullopt;
    ZBDeepCopy::noteTakenOver(copy, taken.has_value());
    copy.rate_ = taken ? std::move(*taken) : source.rate_.unresolved();
}

void Reaction::changeRate(std::u16string before, std::u16string after) {
    // A rate that named nothing, as a first one, leaves nothing when it changes, unless a law's names change with it.
    const bool namedNothing = !rate_.hasTokens() && !getKineticLaw();
    rate_.reset(std::move(after));
    recordRateChange(std::move(before));
    if (isInModel()) {
        if (namedNothing) {
            resolveAndListenToNamesNewIn(rate_);
        } else {
            resolveAndListenAfterChangeOf(rate_);
        }
    }
    announceSoleUses(*this);
    announceRate();
}

void Reaction::recordRateChange(std::u16string_view before) {
    const std::u16string& after = getReactionRate();
    const Description description{u"ReactionRate: ", before, u" to ", after};
    // A text that parses is kept by its parse, which the closure shares: only the text before is copied, and a
    // rate set for the first time has none.
    if (rate_.isSyntacticallyValid()) {
        pushUndo(*this,
                 undoOn(*this, [parsed = rate_.getParseTree(), before = std::u16string(before)](
                                   Reaction& reaction) { reaction.changeRate(parsed.text(), before); }),
                 description);
        return setModelCompileNeeded();
    }
    // Both texts share one string, so that the closure fits in the undo function and takes no block of its own.
    std::u16string texts;
    texts.reserve(before.size() + after.size());
    texts.append(before).append(after);
    auto undo = undoOn(*this, [texts = std::move(texts), split = before.size()](Reaction& reaction) {
        const std::u16string_view both(texts);
        reaction.changeRate(std::u16string(both.substr(split)), std::u16string(both.substr(0, split)));
    });
    pushUndo(*this, std::move(undo), description);
    setModelCompileNeeded();
}

void Reaction::confirmSoleUses() { announceSoleUses(*this); }

void Reaction::announceRate() {
    pushPropertyChanged(*this, "ReactionRate");
    sendExpressionStatusEvent();
}

bool Reaction::deriveRate() {
    if (!hasNonUnknownKineticLaw() || isReplaying()) return false;
    announceSoleUses(*this);
    std::u16string derived = getKineticLaw()->getRateExpression();
    if (derived == getReactionRate()) return false;
    std::u16string before = getReactionRate();
    rate_.reset(std::move(derived));
    recordRateChange(std::move(before));
    return true;
}

void Reaction::refresh() {
    if (!isInModel()) return;
    deriveRate();
    resolveAndListen();
    announceSoleUses(*this);
    announceRate();
    setModelCompileNeeded();
}

void Reaction::refreshOnArrivalOfModel() {
    if (!isInModel()) return;
    if (deriveRate()) resolveAndListen();
    announceSoleUses(*this);
    announceRate();
    setModelCompileNeeded();
}

std::set<std::u16string> Reaction::parseRate() const { return tokensOf(rate_); }

void Reaction::verifyReactionRateSyntax() const {
    if (!rate_.isSyntacticallyValid()) {
        if (getReactionRate().empty()) {
            return reportProblem(*this, "Velorin:InvalidReactionRateSyntax",
                                 bmodel::REACTION_RATE_EMPTY(makeErrWarnPhrase(*this)));
        }
        return reportProblem(*this, "Velorin:InvalidReactionRateSyntax",
                             bmodel::REACTION_RATE_SYNTAX_ERROR(getReactionRate(), makeErrWarnPhrase(*this)));
    }
    if (const auto indexed = rate_.getSubsrefedComponentNames(); !indexed.empty()) {
        reportProblem(
            *this, "Velorin:ReactionRateSubsref",
            bmodel::ZB_REACTION_RATE_SUBSREF(getReactionRate(), joinNames(indexed), makeErrWarnPhrase(*this)));
    }
    errorForUnresolvedToks(*this, rate_, "Velorin:ReactionObjectDoesNotResolve");
}

bool Reaction::hasNonUnknownKineticLaw() const { return getKineticLaw() && !getKineticLaw()->isUnknownKineticLaw(); }

KineticLawType Reaction::getKineticLawType() const {
    if (!getKineticLaw()) return KineticLawType::None;
    return getKineticLaw()->isMassActionKineticLaw() ? KineticLawType::MassAction : KineticLawType::Other;
}

KineticLaw* Reaction::addKineticLaw(KineticLaw* law) {
    if (getKineticLaw()) qelError("Velorin:KineticLawAlreadyExists", bmodel::KineticLawAlreadyExists(describe(*this)));

    auto edit = openTransaction(*this);
    law->setParent(this);
    law->setSymbolTable(getSymbolTable());
    kineticLaws_.append(law);
    recordAddition(*law, u"Delete kinetic law");
    if (isInModel()) {
        // The law's parameters come to the reaction together, not one by one.
        detachListeners();
        law->connectKineticLawToSymbolTable(getSymbolTable());
    }
    refresh();
    pushPropertyChanged(*this, "KineticLaw");
    edit->commit();
    return law;
}

KineticLaw* Reaction::addKineticLawAKLName(std::u16string name) {
    const BoundPtr<KineticLaw> law(std::make_unique<KineticLaw>(name));
    return addKineticLaw(law.get());
}

void Reaction::setKineticLaw(KineticLaw* law) {
    if (law == getKineticLaw()) return;
    if (KineticLaw* old = getKineticLaw()) {
        detachListeners();
        old->disconnectFromTree();
        old->connectKineticLawToSymbolTable(nullptr);
        old->setParent(nullptr);
        kineticLaws_.remove(old);
        refresh();
    }
    if (law) addKineticLaw(law);
}

}  // namespace qelcos
