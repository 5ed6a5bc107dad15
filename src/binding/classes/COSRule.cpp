/*
 * Describes Rule to the host as an ExpressionBasedComponent with two observable properties, its
 * text and its type. The constructor is private, and a copied rule is set up by a native function
 * registered for that purpose.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "model/Model.h"
#include "reactions/Rule.h"

namespace qelcos {
namespace {

class COSRule final : public ZBCOSClassInfo<Rule> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ExpressionBasedComponent>();

        factory.addProperty("Rule", &Rule::getRule, &Rule::setRule, observable);
        factory.addProperty("RuleType", &Rule::getRuleType, &Rule::setRuleType, observable);

        factory.addConstructor(privateAccess);
        factory.addMethod("parserule", &Rule::parseRule, hidden);
        factory.addCopyObj(&Rule::initializeOnCopy);
    }
};

}  // namespace

ClassInfoPtr makeCOSRule() { return std::make_unique<COSRule>(); }

}  // namespace qelcos
