/*
 * Loads the input as a saved value with kxDeserialize and, if that succeeds, saves, queries,
 * copies, renames and deletes what came out. Steps wrapped in accepts may be refused with a user
 * error, while an exception from a step outside it escapes as a finding. A run that loads
 * something ends by clearing the models under the root, which later runs rely on. The custom
 * mutator rewrites one short text together with its header, so that the lengths still agree.
 */
#include <algorithm>
#include <array>
#include <random>

#include "Fuzz.h"
#include "adt/SerialFormat.h"
#include "host/Display.h"
#include "support/HostCalls.h"
#include "toolbox/Serialization.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace fuzz {
namespace {

using namespace session;

constexpr std::array kChildLists{"Compartments", "Species", "Parameters", "Reactions",  "Rules",
                                 "Events",       "Doses",   "Variants",   "Observables"};

bool isLive(const kxArray& object) { return !object.objects()[0]->isDeleted(); }

// Splits an array into 1x1 handles, so that one object can be passed to a call or deleted alone.
// Null and deleted entries are dropped, and a value without objects gives an empty list.
std::vector<kxArray> elementsOf(const kxArray& array) {
    std::vector<kxArray> elements;
    if (!omIsKCOS(array)) return elements;
    for (const auto& object : array.objects()) {
        if (!object || object->isDeleted()) continue;
        omSetArrayElement(elements.emplace_back(omCreateKCOSMatrix(1, 1, object->getClass())), 0, object);
    }
    return elements;
}

void query(const kxArray& object) {
    accepts([&] { call("get", object); });
    accepts([&] { tessal::displayValue(services::io::uout(), object); });
}

/// Queries, verifies, copies and takes apart a model.
void useModel(const kxArray& model) {
    std::vector<kxArray> children;
    for (const char* list : kChildLists) std::ranges::move(elementsOf(get(model, list)), std::back_inserter(children));
    std::ranges::for_each(children, query);
    accepts([&] { call("verify", model); });
    accepts([&] { call("getstoichmatrix", model); });
    accepts([&] { call("delete", call("copyobj", model)); });
    for (const kxArray& child : children) accepts([&] { call("rename", child, "renamed"); });
    // Goes backwards through the order of kChildLists, so observables go first and compartments
    // last. The check skips a child that an earlier delete has already taken with it.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (isLive(*child)) accepts([&] { call("delete", *child); });
    }
}

void useComponent(const kxArray& component) {
    const kxArray model = call("Velorin.Model", "target");
    if (accepts([&] { call("copyobj", component, model); })) accepts([&] { call("verify", model); });
    call("delete", model);
}

constexpr std::size_t kTextHeader = 4;
// findTexts also uses this as a bit mask, which keeps each length up to it only while kMoreGroups
// is a power of two.
constexpr std::size_t kLongestText = qelcos::serial::kMoreGroups - 1;

/// The class, the rows, the columns and the length that stand before a short text.
std::string textHeader(std::size_t length) {
    // A length of 3 gives the class byte, 1, 3, 3. An empty text has 0 rows, not 1.
    return {char(kxClassID::Char), char(length > 0), char(length), char(length)};
}

/// What looks like the short texts of a saved value, with their headers.
std::vector<std::string_view> findTexts(std::string_view bytes) {
    std::vector<std::string_view> texts;
    for (; bytes.size() >= kTextHeader; bytes.remove_prefix(1)) {
        // The mask drops the higher bits, but a length byte that had them set then fails the
        // comparison with the rebuilt header.
        const std::size_t length = bytes[kTextHeader - 1] & kLongestText;
        if (bytes.front() == char(kxClassID::Char) && bytes.starts_with(textHeader(length))) {
            texts.push_back(bytes.substr(0, kTextHeader + length));
        }
    }
    return texts;
}

/// Changes one text, or gives it the content of another, and keeps the lengths right.
std::string mutateText(std::string_view bytes, std::minstd_rand& random) {
    const auto texts = findTexts(bytes);
    if (texts.empty()) return {};
    const std::string_view old = texts[random() % texts.size()];
    const bool borrows = random() % 2 == 0;
    std::string text((borrows ? texts[random() % texts.size()] : old).substr(kTextHeader));
    if (!borrows) {
        const std::size_t length = text.size();
        text.resize(kLongestText);
        text.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(text.data()), length, text.size()));
    }
    // The pointer difference is valid because the found texts are views into `bytes`. Putting
    // `xyz` in place of `ab` also turns 1, 2, 2 in the header into 1, 3, 3.
    return std::string(bytes).replace(old.data() - bytes.data(), old.size(), textHeader(text.size()) + text);
}

}  // namespace

void check(std::string_view input) {
    static const kxArray root = [] {
        const kxArray model = call("Velorin.Model", "m");
        kxArray parent = get(model, "Parent");
        call("delete", model);
        return parent;
    }();

    kxArray bytes = kxCreateUint8Matrix(1, input.size());
    std::ranges::copy(input, bytes.writableBytes().begin());
    kxArray loaded;
    if (!accepts([&] { loaded = kxDeserialize(bytes); })) {
        // Counts on the root having no models before the load: one left by an earlier run would
        // break this promise.
        return require(kxIsEmpty(get(root, "Models")), "refused bytes leave no model behind");
    }
    accepts([&] { kxSerialize(loaded); });
    for (const kxArray& object : elementsOf(loaded)) {
        if (!isLive(object)) continue;
        query(object);
        kxGetClassName(object) == "Velorin.Model" ? useModel(object) : useComponent(object);
        accepts([&] { call("delete", object); });
    }
    // Models may also have come inside cells, structs and UserData.
    for (const kxArray& model : elementsOf(get(root, "Models"))) call("delete", model);
}

}  // namespace fuzz

/// Most blind changes are refused at once, so every other change is one that reaches the setters.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    std::minstd_rand random(seed);
    const std::string bytes = random() % 2 == 0 ? fuzz::mutateText({reinterpret_cast<char*>(data), size}, random) : "";
    // `bytes` is empty for the blind half and when no text was found. A result above maxSize would
    // not fit in `data`.
    if (bytes.empty() || bytes.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::ranges::copy(bytes, data);
    return bytes.size();
}
