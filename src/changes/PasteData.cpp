/*
 * Turns the host's struct array into one PasteItem for each component, matched by position. The
 * text helpers check a field's type before converting it, and every failed check goes through
 * require, which raises with the problem named. The components themselves are only pointed to
 * here, so a raise leaves them unchanged.
 */
#include "changes/PasteData.h"

#include <algorithm>

#include "changes/ChangeMessages.h"
#include "host/HostTypes.h"
#include "host/Text.h"

namespace qelcos {

namespace {

void require(bool condition, std::string_view problem) {
    if (!condition) qelError("Velorin:InvalidPasteData", bmodel::InvalidPasteData(problem));
}

// Emptiness is tested before type, so an empty value of another type, such as [], reads as empty
// text instead of raising.
std::u16string textOf(const kxArray& value, std::string_view field) {
    if (kxIsEmpty(value)) return {};
    require(kxIsChar(value), "its field " + std::string(field) + " is no text");
    return value.text();
}

std::vector<std::u16string> textsOf(const kxArray& value, std::string_view field) {
    const bool isText = kxIsChar(value) || kxIsEmpty(value);
    const bool isCellOfTexts =
        kxIsCell(value) && std::ranges::all_of(value.cells(), [](const kxArray& cell) { return kxIsChar(cell); });
    require(isText || isCellOfTexts, "its field " + std::string(field) + " is no text or cell of texts");
    return tessal::host::toTextList(value);
}

std::map<std::u16string, std::string> readTokenUuids(const kxArray& tokenList, const kxArray& uuidList) {
    if (kxIsEmpty(tokenList)) return {};
    const auto tokens = textsOf(tokenList, "tokens");
    const auto uuids = textsOf(uuidList, "uuids");
    // Surplus UUIDs are ignored, but a missing one would make the loop below read past the end.
    require(uuids.size() >= tokens.size(), "it has fewer UUIDs than tokens");
    std::map<std::u16string, std::string> tokenUuids;
    // The first of duplicate tokens wins: tokens a, b, a with UUIDs 1, 2, 3 give a→1 and b→2.
    for (std::size_t i = 0; i < tokens.size(); ++i) tokenUuids.try_emplace(tokens[i], fl::i18n::to_string(uuids[i]));
    return tokenUuids;
}

}  // namespace

PasteItems readPasteData(const std::vector<ModelComponent*>& components, const kxArray& pasteStruct) {
    require(kxIsEmpty(pasteStruct) || kxIsStruct(pasteStruct), "it is no struct");
    require(pasteStruct.size() >= components.size(), "it has fewer elements than there are components");
    PasteItems items;
    for (ModelComponent* component : components) {
        // Each pass adds one item at its end, so the size taken here is this component's index.
        const auto field = [&, index = items.size()](const std::string& name) {
            const kxArray* value = kxGetField(pasteStruct, index, name);
            require(value != nullptr, "it lacks the field " + name);
            return *value;
        };
        const std::u16string parentName = textOf(field("parentName"), "parentName");
        const std::u16string defaultCompartmentName = textOf(field("defaultCompartmentName"), "defaultCompartmentName");
        items.push_back({component, parentName.empty() ? defaultCompartmentName : parentName,
                         readTokenUuids(field("tokens"), field("uuids"))});
    }
    return items;
}

}  // namespace qelcos
