/*
 * Makes random actions for a stress trial by expanding a grammar against the models as they stand.
 * An action begins with a symbol, one of whose alternatives is chosen; each `$` in it is replaced
 * by another symbol's text or by a pick from a list in a model. A pick from an empty list fails
 * the whole expansion, and a new one is tried. Since the choices depend on both the seed and the
 * models, each action should be carried out before the next is requested.
 */
#include "stress/Generator.h"

#include <algorithm>
#include <cctype>

#include "host/ObjectSystem.h"
#include "host/Text.h"

namespace stress {
namespace {

using Kind = Action::Kind;

constexpr std::size_t kStartingEdits = 20;

/// The length of the bracketed text that `text` begins with.
std::size_t bracketedLength(std::string_view text) {
    // The text must begin with a bracket and close it, because the depth alone ends the loop.
    // `[a(1)]x` gives 6.
    std::size_t length = 0;
    int depth = 0;
    do {
        const char next = text[length++];
        depth += (next == '(' || next == '[' || next == '{') - (next == ')' || next == ']' || next == '}');
    } while (depth > 0);
    return length;
}

/// Follows a path such as `m.Reactions(2).KineticLaw(1).Parameters`, from `m`, `o` or the user's library.
kxArray follow(const Models& models, std::string_view path) {
    kxArray value = path.front() == 'm'   ? models.getModel()
                    : path.front() == 'o' ? models.getOtherModel()
                                          : models.getUserLibrary();
    // The models and the library are single objects, so the first property is read from element 0.
    std::size_t index = 0;
    for (path.remove_prefix(1); !path.empty();) {
        // A path of a fixed place may lead nowhere in this model.
        if (index >= value.size()) return {};
        // After `m`, the path `.Reactions(2).KineticLaw` has its bracket at 10, so `Reactions` is
        // read, the index becomes 1, and `.KineticLaw` remains. An index takes effect only when
        // another property follows.
        const std::size_t end = std::min(path.find('(', 1), path.size());
        value = omGetProperty(*value.objects()[index], path.substr(1, end - 1));
        if (end == path.size()) break;
        index = std::stoul(std::string(path.substr(end + 1))) - 1;
        path.remove_prefix(path.find(')') + 1);
    }
    return value;
}

}  // namespace

Generator::Generator(std::uint64_t seed, const Models& models) : random_(seed), models_(models) {
    // Each trial has its own habits. Rare things then happen together, as they hardly would in an even mix.
    for (auto& [symbol, alternatives] : grammar_) {
        // A symbol gains up to two favourites, each with an even chance. Among four alternatives,
        // a favourite is added twice more and then holds three of six places.
        for (int habits = 0; habits < 2 && below(2) == 0 && symbol != "model"; ++habits) {
            const std::string_view favourite = alternatives[below(alternatives.size())];
            alternatives.insert(alternatives.end(), alternatives.size() / 2, favourite);
        }
    }
}

Action Generator::next() {
    // The first actions fill the model, so that later edits find something to work on.
    if (++actionsMade_ <= kStartingEdits) return {Kind::Edit, {makeEdit("start")}};
    const std::size_t percent = below(100);
    if (percent < 80) return {Kind::Edit, {makeEdit("edit")}};
    if (percent < 85) {
        // The three edits are written before any of them runs, so a later one may name something
        // that an earlier one removes.
        Action group{below(2) ? Kind::Group : Kind::Abandoned};
        while (group.edits.size() < 3) group.edits.push_back(makeEdit("groupedEdit"));
        return group;
    }
    // Two in three of these are undone steps, so that there is usually something to redo.
    if (percent < 97) return {below(3) ? Kind::Undo : Kind::Redo};
    return {below(10) == 0 ? Kind::Swap : below(2) ? Kind::Copy : Kind::Load};
}

std::string Generator::makeEdit(std::string_view symbol) {
    // The symbol needs an alternative that works even in an empty model, or this would not end.
    while (true) {
        if (auto statement = expandSymbol(symbol)) return *statement;
    }
}

std::optional<std::string> Generator::expand(std::string_view pattern) {
    std::string text;
    for (std::size_t mark; (mark = pattern.find('$')) != pattern.npos;) {
        text += pattern.substr(0, mark);
        pattern.remove_prefix(mark + 1);
        const auto letters =
            std::ranges::find_if_not(pattern, [](char c) { return std::isalpha(c) != 0; }) - pattern.begin();
        // Letters after the mark name a symbol; otherwise a bracketed list follows, and its kind
        // of bracket decides what is picked.
        const std::size_t length = letters > 0 ? std::size_t(letters) : bracketedLength(pattern);
        const auto part = letters > 0 ? expandSymbol(pattern.substr(0, length))
                                      : pickFromList(pattern.substr(1, length - 2), pattern.front());
        if (!part) return std::nullopt;
        text += *part;
        pattern.remove_prefix(length);
    }
    return text.append(pattern);
}

std::optional<std::string> Generator::expandSymbol(std::string_view symbol) {
    const auto& alternatives = grammar_.at(symbol);
    return expand(alternatives[below(alternatives.size())]);
}

std::optional<std::string> Generator::pickFromList(std::string_view list, char bracket) {
    // The path may hold random picks itself, so it is expanded once and the same text is both
    // followed and returned.
    const auto path = expand(list);
    const kxArray elements = path ? follow(models_, *path) : kxArray();
    const std::size_t count = elements.size();
    if (count == 0) return std::nullopt;
    if (bracket == '{') {
        return fl::i18n::to_string(
            omGetProperty(*elements.objects()[below(count)], "PartiallyQualifiedNameReally").text());
    }
    if (bracket == '(') return *path + '(' + std::to_string(1 + below(count)) + ')';

    std::vector<std::size_t> order;
    // Each number goes to a random place among those before it, which gives a random order of all.
    // With draws 0, 0 and 1, three elements become `2, 3, 1`.
    for (std::size_t i = 0; i < count; ++i) order.insert(order.begin() + std::ptrdiff_t(below(i + 1)), i + 1);
    std::string indices;
    for (std::size_t index : order) indices += (indices.empty() ? "" : ", ") + std::to_string(index);
    return *path + "([" + indices + "])";
}

}  // namespace stress
