// Which components use this one.

#include <boost/optional.hpp>

#include "core/ModelComponent.h"
#include "core/ModelWalks.h"
#include "core/PropertyUsageMap.h"
#include "core/SymbolTable.h"

namespace qelcos {

// The doses go on as an empty list, not as a missing one, so `recordUsers` gets a pointer that
// isn't null.
Usages ModelComponent::findUsages() { return findUsagesWithDoses({}); }

Usages ModelComponent::findUsagesWithDoses(std::vector<Dose*> doses) {
    return findUsagesWithDosesAndVariants(std::move(doses), {});
}

Usages ModelComponent::findUsagesWithDosesAndVariants(boost::optional<std::vector<Dose*>> doses,
                                                      std::vector<Variant*> variants) {
    // Has to stay first: symbolTable_ is dereferenced below without the null test that it gets
    // elsewhere in the class.
    errorIfObjectNotInModel();
    PropertyUsageMap usages;
    symbolTable_->getWalks().recordUsers(usages, *this, doses.get_ptr(), variants);
    // Referrers that are first met here come after those from the walks.
    addTypeSpecificComponentReferences(usages);
    return {usages.getListeners(), usages.getTable()};
}

}  // namespace qelcos
