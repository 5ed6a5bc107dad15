#pragma once

#include <map>
#include <string_view>
#include <vector>

namespace stress {

/// What each `$symbol` may stand for, starting from `$edit`. An alternative that is repeated is more likely.
///
/// `$(owner.List)` is one element of that list, and `$[owner.List]` is all of it in a random order.
using Grammar = std::map<std::string_view, std::vector<std::string_view>>;
const Grammar& getGrammar();

}  // namespace stress
