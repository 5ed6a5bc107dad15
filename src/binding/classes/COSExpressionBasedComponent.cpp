/*
 * Describes the shared base of components that hold expressions, giving classes such as events the
 * Active property and a hidden name lookup.
 */
#include "binding/classes/ZBCOSClassInfo.h"
#include "core/ExpressionBasedComponent.h"

namespace qelcos {
namespace {

class COSExpressionBasedComponent final : public ZBCOSClassInfo<ExpressionBasedComponent> {
    void defineMembers(ZBCOSFactory& factory) const override {
        using Component = ExpressionBasedComponent;
        factory.addSuperclass<ModelComponent>();

        // The two forms share one script name; the second also takes a scope flag.
        factory.addMethod("resolveobject", &Component::resolveObject, hidden);
        factory.addMethod("resolveobject", &Component::resolveObjectWithScopeFlag, hidden);
        factory.addProperty("Active", &Component::getActive, &Component::setActive, observable);
    }
};

}  // namespace

ClassInfoPtr makeCOSExpressionBasedComponent() { return std::make_unique<COSExpressionBasedComponent>(); }

}  // namespace qelcos
