// Reading the equations and the names that users write, such as `2 A + cell.B <-> [my species]`; no model is needed.

#pragma once

#include <boost/container/small_vector.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qelcos {

/// One term of an equation as it was written. The names are trimmed and have no brackets.
struct ReactionToken {
    std::u16string name;

    /// What stood before the dot; empty for a plain name.
    std::u16string compartment;
    double coefficient = 1.0;

    /// Whether it is the word that stands for an empty side.
    bool isNull() const { return name == u"null"; }
};

/// Most sides have one or two terms, which are parsed without a block.
using ReactionTokens = boost::container::small_vector<ReactionToken, 2>;

struct ParsedReaction {
    ReactionTokens reactants;
    ReactionTokens products;
    bool reversible = false;
};

/// Reads equations such as `2 A + cell.B <-> [my species]`, and single names. It knows no model.
/// A text that breaks the grammar gives no value.
class ReactionParser {
public:
    static std::optional<ParsedReaction> parse(std::u16string_view text);

    /// One term, which may begin with a coefficient.
    static std::optional<ReactionToken> parseSpeciesName(std::u16string_view text);

    /// One name, which may look like a number.
    static std::optional<ReactionToken> parseParameterName(std::u16string_view text);
};

/// The name as expressions spell it: `c.[my s]`, with brackets only where they are needed.
std::u16string getCanonicalName(const ReactionToken& token);

/// The same for a name as a user wrote it; empty when it does not parse.
std::u16string getCanonicalSpeciesName(std::u16string_view name);
std::u16string getCanonicalParameterName(std::u16string_view name);

/// Puts brackets around each name that is not an identifier, in place.
void bracketNames(std::vector<std::u16string>& names);

}  // namespace qelcos
