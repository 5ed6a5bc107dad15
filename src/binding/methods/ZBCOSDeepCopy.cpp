#include "binding/methods/ZBCOSDeepCopy.h"

#include "binding/types/COSFactoryMessages.h"
#include "core/ExpressionBasedComponent.h"
#include "host/Errors.h"
#include "model/Model.h"
#include "reactions/KineticLaw.h"
#include "reactions/Reaction.h"
#include "toolbox/TransactionManager.h"
#include "toolbox/ZBDeepCopy.h"
#include "toolbox/qelError.h"

namespace qelcos {
namespace {

/// Where a copy has come to, a name that its source calls may answer to a component: the call would index it. A
/// kinetic law's calls are those of the rate that it writes for its reaction.
void errorIfCallsHidden(const ZBCOSAPI& copy, const ZBCOSAPI& source) {
    if (const auto* law = dynamic_cast<const KineticLaw*>(&copy)) {
        const Reaction* reaction = law->getReaction();
        if (!reaction || !reaction->getModel()) return;
        const auto& original = dynamic_cast<const KineticLaw&>(source);
        return errorIfCopyHidesCalls(*reaction, law->getCallsOfRate(), describe(original),
                                     reaction->getModel()->getName());
    }
    const auto* copied = dynamic_cast<const ExpressionBasedComponent*>(&copy);
    const auto* original = dynamic_cast<const ExpressionBasedComponent*>(&source);
    if (!copied || !original || !copied->getModel()) return;
    errorIfCopyHidesCalls(*copied, original->getWrittenCalls(), describe(*original), copied->getModel()->getName());
}

/// Keeps back what making a copy warns of until the copy stands, so that a refused copy prints its error alone.
class CopyWarnings {
public:
    CopyWarnings() : hold_(tessal::holdWarnings()) {}
    ~CopyWarnings() { tessal::dropWarnings(hold_); }
    CopyWarnings(const CopyWarnings&) = delete;
    CopyWarnings& operator=(const CopyWarnings&) = delete;

    void passOn() const { tessal::passOnWarnings(hold_); }

private:
    tessal::WarningHold hold_;
};

}  // namespace

ZBCOSDeepCopy::ZBCOSDeepCopy(std::string className, const BoundFunction& initializer, ZBCOSOptions options)
    : ZBMethodInfo("copyobj", {makeInputWords("any", initializer.argumentWords), {"any"}}, options),
      className_(std::move(className)),
      initializer_(initializer.call) {}

void ZBCOSDeepCopy::invoke(kcos::COSClient /*client*/, int& nlhs, Outputs outputs, Inputs inputs) const {
    checkInputCount(inputs);
    const kxArray& sources = ArrayTraits::fromValue(inputs[0]);
    if (!kxIsA(sources, className_)) {
        qelError("Velorin:InvalidObject",
                 Velorin::COSFactory::CopyRequiresObjectsOfClass(className_, kxGetClassName(sources)));
    }

    ZBDeepCopy context;
    kxArray copies = sources;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        kcos::COSInterface& source = *sources.objects()[i];
        detail::getLiveObject(source);
        bool alreadyCopied = false;
        const CopyWarnings warnings;
        const kcos::COSInterfacePtr copy = context.copy(source, alreadyCopied);
        omSetArrayElement(copies, i, copy);
        if (initializer_ && !alreadyCopied)
            initialize(*getBoundObject(*copy), *getBoundObject(source), inputs.subspan(1));
        warnings.passOn();
    }
    claimOutputs(nlhs, outputs)[0] = ArrayTraits::toValue(std::move(copies));
}

void ZBCOSDeepCopy::initialize(ZBCOSAPI& copy, const ZBCOSAPI& source, Inputs arguments) const {
    if (arguments.empty()) return initializer_(&copy, arguments, {});

    const ZBCOSAPI& parent = ValueTraits<ZBCOSAPI>::fromValue(arguments[0]);
    const auto transaction = TransactionFramework::TransactionManager::getInstance().createTransaction(parent);
    const auto* target = dynamic_cast<const ModelComponent*>(&parent);
    const CallersOfArrivals callers(target ? target->getSymbolTable().get() : nullptr, namesArrivingWith({&source}));
    initializer_(&copy, arguments, {});
    // A refused copy goes with the transaction that is not committed, and so do the warnings of its adds.
    errorIfCallsHidden(copy, source);
    if (const auto* original = dynamic_cast<const ModelComponent*>(&source); original && target && target->getModel()) {
        callers.errorIfAnyHidden(describe(*original), target->getModel()->getName(), original);
    }
    transaction->commit();
}

}  // namespace qelcos
