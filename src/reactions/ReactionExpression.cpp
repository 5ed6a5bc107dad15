#include "reactions/ReactionExpression.h"

#include <algorithm>
#include <charconv>

#include "model/Species.h"

namespace qelcos {
namespace {

using Terms = ReactionExpression::Terms;

constexpr int kShownDigits = 6;

template <class... Format>
std::u16string toText(double value, Format... format) {
    char buffer[400];  // The smallest double, written without an exponent, takes 326.
    return {buffer, std::to_chars(buffer, std::end(buffer), value, format...).ptr};
}

template <class Side, class Visit>
void forBothSides(Side& reactants, Side& products, Visit visit) {
    for (auto& term : reactants) visit(term);
    for (auto& term : products) visit(term);
}

Terms makeTerms(const std::vector<ReactionToken>& tokens, const ReactionExpression::SpeciesFinder& find) {
    Terms terms;
    terms.reserve(tokens.size());
    for (const ReactionToken& token : tokens) {
        if (token.isNull()) continue;
        // A term that finds its species takes its name from it, in `refreshNames`.
        Species* species = find(token);
        terms.push_back({species ? std::u16string() : getCanonicalName(token), token.coefficient, species});
    }
    return terms;
}

const ReactionTerm* findTerm(const Terms& terms, const std::u16string& name) {
    const auto found = std::ranges::find(terms, name, &ReactionTerm::name);
    return found == terms.end() ? nullptr : &*found;
}

std::vector<Species*> speciesOf(const Terms& terms) {
    std::vector<Species*> species;
    for (const ReactionTerm& term : terms) {
        if (term.species) species.push_back(term.species.get());
    }
    return species;
}

void writeSide(std::u16string& text, const Terms& terms) {
    if (terms.empty()) text += u"null";
    for (const ReactionTerm& term : terms) {
        if (&term != &terms.front()) text += u" + ";
        if (term.stoichiometry != 1.0) text += formatCoefficient(term.stoichiometry) + u' ';
        text += term.name;
    }
}

}  // namespace

ReactionExpression::ReactionExpression(const ParsedReaction& parsed, const SpeciesFinder& find)
    : reactants_(makeTerms(parsed.reactants, find)),
      products_(makeTerms(parsed.products, find)),
      reversible_(parsed.reversible) {
    refreshNames();
}

void ReactionExpression::forEachToken(const TokenVisitor& visit) const {
    forBothSides(reactants_, products_, [&](const ReactionTerm& term) { visit(term.name, term.species.get()); });
}

bool ReactionExpression::containsToken(const std::u16string& token) const {
    return findTerm(reactants_, token) || findTerm(products_, token);
}

ModelComponent* ReactionExpression::getResolvedComponent(const std::u16string& token) const {
    const ReactionTerm* term = findTerm(reactants_, token);
    if (!term) term = findTerm(products_, token);
    return term ? term->species.get() : nullptr;
}

void ReactionExpression::setResolvedComponent(const std::u16string& token, ModelComponent* component) {
    const bool isSpecies = component && component->getEnumType() == bcomptype::Species;
    Species* species = isSpecies ? static_cast<Species*>(component) : nullptr;
    forBothSides(reactants_, products_, [&](ReactionTerm& term) {
        if (term.species.get() != species && term.name == token) term.species = species;
    });
}

void ReactionExpression::setReversible(bool reversible) {
    reversible_ = reversible;
    dropText();
}

bool ReactionExpression::hasTermOf(const Terms& terms, const Species* species) {
    return species &&
           std::ranges::any_of(terms, [species](const ReactionTerm& term) { return term.species.get() == species; });
}

bool ReactionExpression::hasTermNamed(const Terms& terms, std::u16string_view name) {
    return std::ranges::any_of(terms, [name](const ReactionTerm& term) {
        return term.species && term.species->getPartiallyQualifiedName() == name;
    });
}

bool ReactionExpression::doAllTokensResolve() const {
    const auto resolved = [](const ReactionTerm& term) { return term.species.get() != nullptr; };
    return std::ranges::all_of(reactants_, resolved) && std::ranges::all_of(products_, resolved);
}

ReactionExpression::Terms::const_iterator ReactionExpression::findFirstSpeciesInVectorByName(std::u16string_view name,
                                                                                             const Terms& terms) {
    return std::ranges::find(terms, name, &ReactionTerm::name);
}

std::vector<Species*> ReactionExpression::getReactantSpecies() const { return speciesOf(reactants_); }

std::vector<Species*> ReactionExpression::getProductSpecies() const { return speciesOf(products_); }

std::vector<double> ReactionExpression::getStoichiometry() const {
    std::vector<double> values;
    for (const ReactionTerm& term : reactants_) values.push_back(-term.stoichiometry);
    for (const ReactionTerm& term : products_) values.push_back(term.stoichiometry);
    return values;
}

bool ReactionExpression::hasStoichiometryOf(const ReactionExpression& other) const {
    if (reactants_.size() + products_.size() != other.reactants_.size() + other.products_.size()) return false;
    // The two lists of terms are read as one, reactants negated, as `getStoichiometry` makes it.
    const auto signedAt = [](const ReactionExpression& equation, std::size_t i) {
        const std::size_t reactants = equation.reactants_.size();
        return i < reactants ? -equation.reactants_[i].stoichiometry : equation.products_[i - reactants].stoichiometry;
    };
    for (std::size_t i = 0; i < reactants_.size() + products_.size(); ++i) {
        if (!(signedAt(*this, i) == signedAt(other, i))) return false;
    }
    return true;
}

void ReactionExpression::setStoichiometry(const std::vector<double>& values) {
    auto value = values.begin();
    for (ReactionTerm& term : reactants_) term.stoichiometry = -*value++;
    for (ReactionTerm& term : products_) term.stoichiometry = *value++;
    dropText();
}

void ReactionExpression::addTerm(ReactionSide side, Species& species, double stoichiometry) {
    termsOf(side).push_back({species.getPartiallyQualifiedName(), stoichiometry, species});
    dropText();
}

bool ReactionExpression::removeTerms(ReactionSide side, const Species* species) {
    const auto removed =
        std::erase_if(termsOf(side), [&](const ReactionTerm& term) { return term.species.get() == species; });
    dropText();
    return removed > 0;
}

ReactionExpression ReactionExpression::unresolved() const {
    ReactionExpression copy = *this;
    copy.clearCollisionTokens();
    forBothSides(copy.reactants_, copy.products_, [](ReactionTerm& term) { term.species = nullptr; });
    return copy;
}

std::optional<ReactionExpression> ReactionExpression::withCounterparts(
    const std::function<ModelComponent*(const ModelComponent&)>& counterpart) const {
    if (!getCollisionTokens().empty()) return std::nullopt;
    ReactionExpression copy = *this;
    bool whole = true;
    forBothSides(copy.reactants_, copy.products_, [&](ReactionTerm& term) {
        if (!term.species || !whole) return;
        ModelComponent* found = counterpart(*term.species);
        whole = found && found->getEnumType() == bcomptype::Species;
        term.species = whole ? static_cast<Species*>(found) : nullptr;
    });
    if (!whole) return std::nullopt;
    return copy;
}

void ReactionExpression::repoint(FunctionRef<Species*(const ReactionTerm&)> find) {
    forBothSides(reactants_, products_, [&](ReactionTerm& term) { term.species = find(term); });
    refreshNames();
}

void ReactionExpression::refreshNames() {
    forBothSides(reactants_, products_, [](ReactionTerm& term) {
        if (term.species) term.name = term.species->getPartiallyQualifiedName();
    });
    dropText();
}

const std::u16string& ReactionExpression::getExpressionString() const {
    if (!text_.empty()) return text_;
    // Written where the last text was, and then copied at its own length: the room that writing wants would add a
    // half to a text that the reaction keeps for good.
    static std::u16string written;
    // Room for the names, their separators and an empty side, so that the text seldom grows on the way.
    std::size_t length = std::u16string_view(u" <-> null").size();
    forBothSides(reactants_, products_, [&](const ReactionTerm& term) { length += term.name.size() + 3; });
    written.clear();
    written.reserve(length);
    writeSide(written, reactants_);
    written += reversible_ ? u" <-> " : u" -> ";
    writeSide(written, products_);
    text_ = std::u16string(written);
    return text_;
}

std::u16string formatCoefficient(double value) {
    std::u16string text = formatExponent(value);
    const std::size_t letter = text.find('e');
    if (letter == text.npos || text[1] != '.') return text;

    // After a fraction, an exponent would read back as the start of a name.
    const int exponent = std::stoi(std::string(text.begin() + static_cast<std::ptrdiff_t>(letter) + 1, text.end()));
    text.erase(letter).erase(1, 1);
    if (exponent < 0) return u"0." + std::u16string(static_cast<std::size_t>(-exponent - 1), '0') + text;
    text.resize(static_cast<std::size_t>(exponent) + 1, '0');
    return text;
}

std::u16string formatExactCoefficient(double value) { return toText(value, std::chars_format::fixed); }

std::u16string formatExponent(double value) { return toText(value, std::chars_format::general, kShownDigits); }

}  // namespace qelcos
