#include "core/MathExpression.h"

#include <algorithm>
#include <boost/container/small_vector.hpp>

#include "toolbox/STDStringHelpers.h"

namespace qelcos {
namespace {

/// Spares the copy of a token that has no brackets, as most have none. The map's search is compiled in here, where a
/// rename of many holders runs it once for each.
template <class Tokens>
[[gnu::flatten]] auto findToken(Tokens& tokens, const std::u16string& token) {
    return token.find(u'[') == token.npos ? tokens.find(token) : tokens.find(withoutUnneededBrackets(token));
}

}  // namespace

MathExpression::MathExpression(const MathExpression& other)
    : Expression(other),
      unparsed_(other.unparsed_ ? std::make_unique<std::u16string>(*other.unparsed_) : nullptr),
      tree_(other.tree_),
      tokens_(other.tokens_) {}

MathExpression& MathExpression::operator=(const MathExpression& other) {
    if (this != &other) *this = MathExpression(other);
    return *this;
}

const std::u16string& MathExpression::getExpressionString() const {
    static const std::u16string none;
    return tree_.hasRoot() ? tree_.text() : unparsed_ ? *unparsed_ : none;
}

void MathExpression::reset(std::u16string text) {
    clearCollisionTokens();
    tokens_.clear();
    tree_ = {};
    unparsed_.reset();
    text = trimmed(std::move(text));
    // A text that parses is kept by the parse alone.
    if (text.empty()) return;
    if (!tree_.tryTake(text)) {
        unparsed_ = std::make_unique<std::u16string>(std::move(text));
        return;
    }

    // The names are viewed where the parse keeps them, and each is copied once, into its token. A name that has
    // brackets to lose is the rare one that needs a string of its own first.
    const std::size_t count = tree_.nameCount();
    boost::container::small_vector<std::u16string_view, 8> names;
    std::vector<std::u16string> unbracketed;
    for (std::size_t i = 0; i < count; ++i) {
        const std::u16string_view name = tree_.name(i);
        if (name.find(u'[') == name.npos) {
            names.push_back(name);
            continue;
        }
        // Room for every name at once, so that the views of those already kept stay valid.
        unbracketed.reserve(count);
        names.push_back(unbracketed.emplace_back(withoutUnneededBrackets(std::u16string(name))));
    }
    std::ranges::sort(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    // Sorted and unique already, they become the map's entries as they are.
    decltype(tokens_)::sequence_type entries;
    entries.reserve(names.size());
    for (const std::u16string_view name : names) entries.emplace_back(name, nullptr);
    tokens_.adopt_sequence(boost::container::ordered_unique_range, std::move(entries));
}

MathExpression MathExpression::unresolved() const {
    MathExpression copy = *this;
    copy.clearCollisionTokens();
    for (auto& entry : copy.tokens_) entry.second = nullptr;
    return copy;
}

std::optional<MathExpression> MathExpression::withCounterparts(
    const std::function<ModelComponent*(const ModelComponent&)>& counterpart) const {
    if (!getCollisionTokens().empty()) return std::nullopt;
    MathExpression copy = *this;
    for (auto& entry : copy.tokens_) {
        if (!entry.second) continue;
        entry.second = counterpart(*entry.second);
        if (!entry.second) return std::nullopt;
    }
    return copy;
}

Expression::TokenSet MathExpression::getSubsrefedComponentNames() const {
    // Most expressions index nothing; they need no set of their resolved names.
    if (!isSyntacticallyValid() || !tree_.hasSubsrefedNames()) return {};
    TokenSet resolved, indexed;
    for (const auto& [token, component] : tokens_) {
        if (component) resolved.insert(token);
    }
    tree_.fillSetWithSubsrefedComponentNames(resolved, indexed);
    return indexed;
}

void MathExpression::forEachToken(const TokenVisitor& visit) const {
    for (const auto& [token, component] : tokens_) visit(token, component);
}

bool MathExpression::containsToken(const std::u16string& token) const {
    return findToken(tokens_, token) != tokens_.end();
}

ModelComponent* MathExpression::getResolvedComponent(const std::u16string& token) const {
    const auto found = findToken(tokens_, token);
    return found == tokens_.end() ? nullptr : found->second;
}

void MathExpression::setResolvedComponent(const std::u16string& token, ModelComponent* component) {
    if (const auto found = findToken(tokens_, token); found != tokens_.end()) {
        found->second = component;
    } else {
        tokens_.emplace(withoutUnneededBrackets(token), component);
    }
}

void MathExpression::resolveEachToken(const TokenResolver& resolve) {
    // Each token is set where it is visited, with no search for it.
    for (auto& [token, component] : tokens_) component = resolve(token, component);
}

void MathExpression::substitute(const Substitutions& oldToNew) {
    reset(isSyntacticallyValid() ? tree_.traverseSubstitute(oldToNew) : getExpressionString());
}

void MathExpression::substituteKeepingMeanings(const Substitutions& oldToNew) {
    // The new text has the names of the old one, but for the substituted, so its tokens are those renamed.
    if (!isSyntacticallyValid()) return substitute(oldToNew);
    KParseTreeUstr tree = tree_.substituted(oldToNew);
    if (!tree.hasRoot()) return substitute(oldToNew);
    tree_ = std::move(tree);
    for (const auto& [from, to] : oldToNew) {
        const auto found = findToken(tokens_, from);
        if (found == tokens_.end()) continue;
        ModelComponent* component = found->second;
        tokens_.erase(found);
        std::u16string token = to;
        STDStringHelpers::removeUnneededBrackets(token);
        tokens_.emplace(std::move(token), component);
    }
}

}  // namespace qelcos
