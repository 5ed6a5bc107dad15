#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "host/kxArray.h"

namespace qelcos {

class ModelComponent;

/// One reference to a component: the property that makes it, and how.
struct ModelUsage {
    std::u16string property;
    kxArray usage;
};

/// Collects the uses of a component, grouped by referrer in the order that the referrers were met.
class PropertyUsageMap {
public:
    void add(const ModelComponent& referrer, std::u16string property, kxArray usage);
    void add(const ModelComponent& referrer, std::u16string property, std::u16string usage);

    /// Each referrer once.
    const std::vector<ModelComponent*>& getListeners() const { return referrers_; }

    /// A row for each use, with the columns "Component", "Property" and "Usage".
    kxArray getTable() const;

private:
    std::vector<ModelComponent*> referrers_;
    std::unordered_map<const ModelComponent*, std::vector<ModelUsage>> usages_;
};

}  // namespace qelcos
