/*
 * Holds a reaction's equation as one list of terms, reactants first and products after them, with
 * a count that marks where the products begin. A parsed equation fills the list through a finder
 * that the caller supplies, and a term that has its species takes its name from it. The text is
 * written from the terms on demand and then kept, so changes to names, coefficients, terms or
 * direction end in `dropText`. The functions at the end turn coefficients into text, rounded for
 * display or exact for reading back.
 */
#include "reactions/ReactionExpression.h"

#include <algorithm>
#include <charconv>

#include "model/Species.h"

namespace qelcos {
namespace {

using Terms = ReactionExpression::Terms;

// Significant digits, not decimals: 0.123456789 is shown as 0.123457. The terms keep the full
// value.
constexpr int kShownDigits = 6;

template <class... Format>
std::u16string toText(double value, Format... format) {
    char buffer[400];  // The smallest double, written without an exponent, takes 326.
    return {buffer, std::to_chars(buffer, std::end(buffer), value, format...).ptr};
}

template <class All, class Visit>
void forEachTerm(All& terms, Visit visit) {
    for (auto& term : terms) visit(term);
}

void appendTerms(std::vector<ReactionTerm>& terms, const ReactionTokens& tokens,
                 const ReactionExpression::SpeciesFinder& find) {
    for (const ReactionToken& token : tokens) {
        // An empty side adds no term, so `null -> A` gives zero reactants and one product.
        if (token.isNull()) continue;
        // A term that finds its species takes its name from it, in `refreshNames`.
        Species* species = find(token);
        terms.push_back({species ? std::u16string() : getCanonicalName(token), token.coefficient, species});
    }
}

const ReactionTerm* findTerm(Terms terms, const std::u16string& name) {
    const auto found = std::ranges::find(terms, name, &ReactionTerm::name);
    return found == terms.end() ? nullptr : &*found;
}

// Unresolved terms are skipped, so the result can be shorter than the side and its positions need
// not match the terms'. A species in two terms appears twice.
std::vector<Species*> speciesOf(Terms terms) {
    std::vector<Species*> species;
    for (const ReactionTerm& term : terms) {
        if (term.species) species.push_back(term.species.get());
    }
    return species;
}

void writeSide(std::u16string& text, Terms terms) {
    if (terms.empty()) text += u"null";
    for (const ReactionTerm& term : terms) {
        // Compares addresses, not values, since a later term may equal the first.
        if (&term != &terms.front()) text += u" + ";
        if (term.stoichiometry != 1.0) text += formatCoefficient(term.stoichiometry) + u' ';
        text += term.name;
    }
}

}  // namespace

ReactionExpression::ReactionExpression(const ParsedReaction& parsed, const SpeciesFinder& find)
    : reversible_(parsed.reversible) {
    terms_.reserve(parsed.reactants.size() + parsed.products.size());
    appendTerms(terms_, parsed.reactants, find);
    // Must be taken between the two appends: at this point the list holds just the reactants, and
    // null tokens have already been left out.
    reactants_ = static_cast<std::uint32_t>(terms_.size());
    appendTerms(terms_, parsed.products, find);
    refreshNames();
}

void ReactionExpression::forEachToken(const TokenVisitor& visit) const {
    forEachTerm(terms_, [&](const ReactionTerm& term) { visit(term.name, term.species.get()); });
}

bool ReactionExpression::containsToken(const std::u16string& token) const { return findTerm(terms_, token); }

ModelComponent* ReactionExpression::getResolvedComponent(const std::u16string& token) const {
    const ReactionTerm* term = findTerm(terms_, token);
    return term ? term->species.get() : nullptr;
}

// Updates every term of that name on both sides. A component that is not a species leaves those
// terms unresolved, as null does. The names stay as they are, so the text remains valid.
void ReactionExpression::setResolvedComponent(const std::u16string& token, ModelComponent* component) {
    const bool isSpecies = component && component->getEnumType() == bcomptype::Species;
    Species* species = isSpecies ? static_cast<Species*>(component) : nullptr;
    forEachTerm(terms_, [&](ReactionTerm& term) {
        if (term.species.get() != species && term.name == token) term.species = species;
    });
}

void ReactionExpression::setReversible(bool reversible) {
    reversible_ = reversible;
    dropText();
}

bool ReactionExpression::hasTermOf(Terms terms, const Species* species) {
    // Without the null check, a null species would match any unresolved term.
    return species &&
           std::ranges::any_of(terms, [species](const ReactionTerm& term) { return term.species.get() == species; });
}

// Compares with the name the species has now, not the one stored in the term, so it can differ
// from a search by stored name after a rename and before `refreshNames`. Unresolved terms don't
// match.
bool ReactionExpression::hasTermNamed(Terms terms, std::u16string_view name) {
    return std::ranges::any_of(terms, [name](const ReactionTerm& term) {
        return term.species && term.species->getPartiallyQualifiedName() == name;
    });
}

bool ReactionExpression::doAllTokensResolve() const {
    const auto resolved = [](const ReactionTerm& term) { return term.species.get() != nullptr; };
    return std::ranges::all_of(terms_, resolved);
}

ReactionExpression::Terms::iterator ReactionExpression::findFirstSpeciesInVectorByName(std::u16string_view name,
                                                                                       Terms terms) {
    return std::ranges::find(terms, name, &ReactionTerm::name);
}

std::vector<Species*> ReactionExpression::getReactantSpecies() const { return speciesOf(getReactants()); }

std::vector<Species*> ReactionExpression::getProductSpecies() const { return speciesOf(getProducts()); }

std::vector<double> ReactionExpression::getStoichiometry() const {
    std::vector<double> values;
    values.reserve(terms_.size());
    for (std::size_t i = 0; i < terms_.size(); ++i) values.push_back(signedStoichiometry(i));
    return values;
}

bool ReactionExpression::hasStoichiometryOf(const ReactionExpression& other) const {
    if (terms_.size() != other.terms_.size()) return false;
    for (std::size_t i = 0; i < terms_.size(); ++i) {
        // Written as a negated equality so that a NaN counts as a difference.
        if (!(signedStoichiometry(i) == other.signedStoichiometry(i))) return false;
    }
    return true;
}

// Takes signed values in term order, and needs at least one for each term. For `A -> B`, the
// values -2 and 3 store 2 and 3, giving `2 A -> 3 B`.
void ReactionExpression::setStoichiometry(const std::vector<double>& values) {
    for (std::size_t i = 0; i < terms_.size(); ++i) terms_[i].stoichiometry = i < reactants_ ? -values[i] : values[i];
    dropText();
}

void ReactionExpression::addTerm(ReactionSide side, Species& species, double stoichiometry) {
    const bool reactant = side == ReactionSide::Reactants;
    // A new reactant goes in at the boundary, before the first product. With A + B -> C the count
    // is 2, so D lands at index 2, C moves to 3, and the count becomes 3.
    terms_.insert(terms_.begin() + (reactant ? reactants_ : terms_.size()),
                  {species.getPartiallyQualifiedName(), stoichiometry, species});
    reactants_ += reactant ? 1 : 0;
    dropText();
}

bool ReactionExpression::removeTerms(ReactionSide side, const Species* species) {
    const bool reactant = side == ReactionSide::Reactants;
    const auto first = terms_.begin() + (reactant ? 0 : reactants_);
    const auto last = reactant ? terms_.begin() + reactants_ : terms_.end();
    // Works within one side, so the same species on the other side stays. All its terms on this
    // side go, duplicates included.
    const auto kept =
        std::remove_if(first, last, [&](const ReactionTerm& term) { return term.species.get() == species; });
    // Counted before the erase, which invalidates both iterators.
    const auto removed = static_cast<std::uint32_t>(last - kept);
    terms_.erase(kept, last);
    reactants_ -= reactant ? removed : 0;
    dropText();
    return removed > 0;
}

// The terms keep their names, so the copy can be resolved again by name, for instance in another
// model.
ReactionExpression ReactionExpression::unresolved() const {
    ReactionExpression copy = *this;
    copy.clearCollisionTokens();
    forEachTerm(copy.terms_, [](ReactionTerm& term) { term.species = nullptr; });
    return copy;
}

// Gives a copy whose species are replaced by their counterparts, or nothing if one is missing or
// is no species, or if names collide. Terms that were unresolved stay so and don't prevent the
// copy. Names and text are carried over without a refresh.
std::optional<ReactionExpression> ReactionExpression::withCounterparts(
    const std::function<ModelComponent*(const ModelComponent&)>& counterpart) const {
    if (!getCollisionTokens().empty()) return std::nullopt;
    ReactionExpression copy = *this;
    bool whole = true;
    forEachTerm(copy.terms_, [&](ReactionTerm& term) {
        if (!term.species || !whole) return;
        ModelComponent* found = counterpart(*term.species);
        whole = found && found->getEnumType() == bcomptype::Species;
        term.species = whole ? static_cast<Species*>(found) : nullptr;
    });
    if (!whole) return std::nullopt;
    return copy;
}

void ReactionExpression::repoint(FunctionRef<Species*(const ReactionTerm&)> find) {
    // `find` sees the term with its old name and species. Where it gives null, the term keeps that
    // name, because `refreshNames` passes over it.
    forEachTerm(terms_, [&](ReactionTerm& term) { term.species = find(term); });
    refreshNames();
}

void ReactionExpression::refreshNames() {
    forEachTerm(terms_, [](ReactionTerm& term) {
        if (term.species) term.name = term.species->getPartiallyQualifiedName();
    });
    dropText();
}

const std::u16string& ReactionExpression::getExpressionString() const {
    if (text_) return *text_;
    // Written where the last text was, and then copied at its own length: the room that writing wants would add a
    // half to a text that the reaction keeps for good.
    static std::u16string written;
    // Room for the names, their separators and an empty side, so that the text seldom grows on the way.
    std::size_t length = std::u16string_view(u" <-> null").size();
    forEachTerm(terms_, [&](const ReactionTerm& term) { length += term.name.size() + 3; });
    written.clear();
    written.reserve(length);
    writeSide(written, getReactants());
    written += reversible_ ? u" <-> " : u" -> ";
    writeSide(written, getProducts());
    text_ = std::make_shared<const std::u16string>(written);
    return *text_;
}

// Rounds to the shown digits and spells out an exponent that follows a fraction. One after a
// single digit stays: 1000000 gives `1e+06`.
std::u16string formatCoefficient(double value) {
    std::u16string text = formatExponent(value);
    const std::size_t letter = text.find('e');
    if (letter == text.npos || text[1] != '.') return text;

    // After a fraction, an exponent would read back as the start of a name.
    const int exponent = std::stoi(std::string(text.begin() + static_cast<std::ptrdiff_t>(letter) + 1, text.end()));
    // Drops the exponent and the point, leaving bare digits: `1.23457e+06` becomes `123457` with
    // exponent 6.
    text.erase(letter).erase(1, 1);
    // The point moves left past the first digit, hence one zero fewer than the exponent: `1.5e-05`
    // gives four zeros and `0.000015`.
    if (exponent < 0) return u"0." + std::u16string(static_cast<std::size_t>(-exponent - 1), '0') + text;
    // Pads and never cuts: this notation starts at exponent 6, so at least seven places are wanted
    // for at most six digits. `123457` becomes `1234570`.
    text.resize(static_cast<std::size_t>(exponent) + 1, '0');
    return text;
}

// Without a precision, `to_chars` writes the fewest digits that read back as the same double, and
// the fixed format avoids an exponent: 1e-7 gives `0.0000001`.
std::u16string formatExactCoefficient(double value) { return toText(value, std::chars_format::fixed); }

std::u16string formatExponent(double value) { return toText(value, std::chars_format::general, kShownDigits); }

}  // namespace qelcos
