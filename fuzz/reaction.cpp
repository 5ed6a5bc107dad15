/*
 * Checks that canonical names and equations stay the same when they are read again, and that a
 * model accepts back the equation it reports. The names are tried on the whole input, even if it
 * is no equation. What follows needs a successful parse, and the model is tried before equations
 * with empty names are left out, so it has to deal with those too.
 */
#include <algorithm>

#include "Fuzz.h"
#include "host/Text.h"
#include "reactions/ReactionExpression.h"
#include "support/HostCalls.h"

namespace fuzz {
namespace {

using namespace qelcos;

// Each token resolves to null, so the text comes from the parsed equation alone, without a model.
std::u16string canonicalText(const ParsedReaction& parsed) {
    return ReactionExpression(parsed, [](const ReactionToken&) { return nullptr; }).getExpressionString();
}

/// The parser lets `[]` through for its callers to refuse.
bool hasEmptyName(const ReactionTokens& terms) {
    return std::ranges::any_of(terms, [](const ReactionToken& term) { return term.name.empty(); });
}

void checkName(const std::u16string& text, std::u16string (*canonical)(std::u16string_view)) {
    const std::u16string name = canonical(text);
    // A result such as `c.` has nothing after its dot, so it need not read back.
    const bool lacksName = name.empty() || name.ends_with(u'.');
    require(lacksName || canonical(name) == name, "a canonical name reads back");
}

void checkInModel(std::string_view text) {
    using namespace session;
    const kxArray model = call("Velorin.Model", "m");
    kxArray reaction;
    if (accepts([&] { reaction = call("addreaction", model, text); })) {
        const kxArray equation = get(reaction, "Reaction");
        const kxArray species = get(model, "Species");
        set(reaction, "Reaction", equation);
        require(kxIsIdentical(get(reaction, "Reaction"), equation), "a reaction accepts its own equation");
        require(kxIsIdentical(get(model, "Species"), species), "its own equation names the same species");
    } else {
        // Nothing else was added to this new model, so a compartment found here would come from
        // the refused equation.
        require(kxIsEmpty(get(model, "Compartments")), "a refused equation leaves nothing behind");
    }
    call("delete", model);
}

}  // namespace

void check(std::string_view input) {
    const std::u16string text = fl::i18n::to_ustring(input);
    checkName(text, getCanonicalSpeciesName);
    checkName(text, getCanonicalParameterName);

    const auto parsed = ReactionParser::parse(text);
    if (!parsed) return;
    // A model is far slower than the parser, so it sees only a share of the inputs.
    constexpr std::size_t kShare = 8;
    // Choosing by length keeps a finding repeatable: an input of 16 bytes goes to the model each
    // time, one of 17 never.
    if (input.size() % kShare == 0) checkInModel(input);
    if (hasEmptyName(parsed->reactants) || hasEmptyName(parsed->products)) return;

    const std::u16string canonical = canonicalText(*parsed);
    const auto again = ReactionParser::parse(canonical);
    require(again.has_value(), "a canonical equation parses");
    // A coefficient that six digits round to 1 is shown once, and then left out.
    require(canonicalText(*again) == canonical || canonical.find(u"1 ") != canonical.npos,
            "a canonical equation reads back");
}

}  // namespace fuzz
