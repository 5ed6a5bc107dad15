#pragma once

#include <map>
#include <string_view>
#include <vector>

namespace stress {

/// What each `$symbol` may stand for, starting from `$start` or `$edit`. An alternative that is repeated is more
/// likely.
///
/// `$(owner.List)` is one element of that list, `${owner.List}` is the qualified name of one, and
/// `$[owner.List]` is all of the list in a random order.
using Grammar = std::map<std::string_view, std::vector<std::string_view>>;
const Grammar& getGrammar();

}  // namespace stress
