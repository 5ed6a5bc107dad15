/*
 * Groups the recorded uses of a component by referrer and turns them into a host table. The text
 * form of `add` wraps its text and hands it to the other, which keeps the list and the map in
 * step. The list holds the order, which the unordered map can't give, so `getTable` walks the
 * list.
 */
#include "core/PropertyUsageMap.h"

#include <array>

#include "core/ModelComponent.h"
#include "host/Functions.h"

namespace qelcos {

void PropertyUsageMap::add(const ModelComponent& referrer, std::u16string property, kxArray usage) {
    // Makes an empty entry for a new referrer; the test for emptiness must therefore come before
    // the push below.
    auto& records = usages_[&referrer];
    // Referrers go back to the host, whose handles know no constness.
    if (records.empty()) referrers_.push_back(const_cast<ModelComponent*>(&referrer));
    records.push_back({std::move(property), std::move(usage)});
}

void PropertyUsageMap::add(const ModelComponent& referrer, std::u16string property, std::u16string usage) {
    add(referrer, std::move(property), kxCreateString(std::move(usage)));
}

kxArray PropertyUsageMap::getTable() const {
    const std::array<std::u16string, 3> columns{u"Component", u"Property", u"Usage"};
    std::vector<kxArray> rowByRow;
    for (const ModelComponent* referrer : referrers_) {
        for (const auto& [property, usage] : usages_.at(referrer)) {
            rowByRow.insert(rowByRow.end(),
                            {omCreateKCOSScalar(referrer->releaseCOSInterfacePtr()), kxCreateString(property), usage});
        }
    }
    const std::size_t rows = rowByRow.size() / columns.size();
    // Cells fill a matrix column by column, so two uses make a 3 by 2 matrix, turned here into 2
    // by 3.
    const std::array inputs{kxTranspose(kxCreateCellMatrix(columns.size(), rows, std::move(rowByRow))),
                            kxCreateString("VariableNames"), kxCreateCellOfStrings(1, columns.size(), columns)};
    return inCallFcn("cell2table", 1, inputs).front();
}

}  // namespace qelcos
