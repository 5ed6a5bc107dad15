// Single edits, and their undo and redo. The cost of one should not depend on the size of the model.

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "Network.h"
#include "Rows.h"

namespace benchmarks {
namespace {

using namespace session;

/// Gets ready for the edit of the place `i`, and gives the edit itself. No two places of a run are the same.
using Edit = std::function<void()> (*)(const Network& network, int i);

enum class Phase { Edit, Undo, Redo };

/// How many edits a run makes, and how far apart their places are.
int editsFor(int size) { return std::clamp(size / 4, 1, 250); }
int strideFor(int size) { return size / editsFor(size); }

std::optional<Network>& keptNetwork() {
    static auto& network = *new std::optional<Network>;
    return network;
}

/// Every run leaves the network as it found it, so one serves all the rows.
const Network& sharedNetwork(int size) {
    std::optional<Network>& network = keptNetwork();
    if (!network || network->size() != size) network.emplace(size);
    return *network;
}

double replay(const char* direction, const Network& network, int steps) {
    return microsecondsOf([&] {
        for (int step = 0; step < steps; ++step) call(direction, network.model());
    });
}

/// Edits places all over the model, and others in each run, so that a large one gets little help from the
/// processor's caches.
double measure(Edit edit, Phase phase, int size) {
    const Network& network = sharedNetwork(size);
    const int count = editsFor(size);
    static int runs = 0;
    const int shift = ++runs % strideFor(size);
    std::vector<std::function<void()>> edits;
    edits.reserve(count);
    for (int i = 0; i < count; ++i) edits.push_back(edit(network, i * strideFor(size) + shift));

    call("Velorin.Transaction.addstack", network.model());
    const double editTime = microsecondsOf([&] {
        for (const auto& run : edits) run();
    });
    const auto steps = static_cast<int>(kxGetScalar(call("Velorin.Transaction.getUndoIndex", network.model())));
    const double undoTime = replay("Velorin.Transaction.undo", network, steps);
    const double redoTime = replay("Velorin.Transaction.redo", network, steps);
    replay("Velorin.Transaction.undo", network, steps);
    call("Velorin.Transaction.removestack", network.model());
    return (phase == Phase::Edit ? editTime : phase == Phase::Undo ? undoTime : redoTime) / count;
}

std::function<void()> setValue(const Network& network, int i) {
    return [parameter = network.at("Parameters", i)] { set(parameter, "Value", 2.0); };
}

std::function<void()> setRate(const Network& network, int i) {
    return [reaction = network.at("Reactions", i), i] { set(reaction, "ReactionRate", rateOf(i + 1, i)); };
}

std::function<void()> renameParameter(const Network& network, int i) {
    return [parameter = network.at("Parameters", i), i] { call("rename", parameter, numbered("p", i)); };
}

std::function<void()> renameSpecies(const Network& network, int i) {
    return [species = network.at("Species", i), i] { call("rename", species, numbered("T", i)); };
}

std::function<void()> deleteReaction(const Network& network, int i) {
    return [reaction = network.at("Reactions", i)] { call("delete", reaction); };
}

std::function<void()> deleteFirstReaction(const Network& network, int i) {
    return deleteReaction(network, i / strideFor(network.size()));
}

std::function<void()> deleteLastReaction(const Network& network, int i) {
    return deleteReaction(network, network.size() - 1 - i / strideFor(network.size()));
}

std::function<void()> addReaction(const Network& network, int i) {
    return [&network, i] { call("addreaction", network.model(), numbered("S", i) + " -> " + numbered("P", i)); };
}

std::function<void()> addReactionAfterUndo(const Network& network, int i) {
    return [&network, add = addReaction(network, i)] {
        add();
        call("Velorin.Transaction.undo", network.model());
        add();
    };
}

std::function<void()> moveParameter(const Network& network, int i) {
    return [parameter = network.at("Parameters", i), reaction = network.at("Reactions", i)] {
        call("move", parameter, reaction);
    };
}

std::function<void()> findUsages(const Network& network, int i) {
    return [species = network.at("Species", i)] { callFor(2, "findUsages", species); };
}

std::function<void()> refusedReaction(const Network& network, int i) {
    return [&network, text = numbered("S", i) + " -> " + numbered("P", i)] {
        // The name is taken, which shows only once the reaction and its species have been added.
        if (errorOf([&] { call("addreaction", network.model(), text, "Name", "Reaction_1"); }).empty()) {
            throw std::logic_error("The reaction was not refused.");
        }
    };
}

std::function<void()> logOneSpecies(const Network& network, int i) {
    return [options = get(call("getconfigset", network.model()), "RuntimeOptions"), name = numbered("S", i)] {
        set(options, "StatesToLog", cell(name));
    };
}

}  // namespace

std::vector<Row> editRows() {
    std::vector<Row> rows;
    const auto add = [&](const std::string& name, Edit edit, Phase phase = Phase::Edit) {
        rows.push_back({name, [edit, phase](int size) { return measure(edit, phase, size); }});
    };
    const auto addWithReplay = [&](const std::string& name, Edit edit) {
        add(name, edit);
        add(name + ": undo", edit, Phase::Undo);
        add(name + ": redo", edit, Phase::Redo);
    };
    addWithReplay("set a value", setValue);
    addWithReplay("set a rate", setRate);
    addWithReplay("rename a parameter", renameParameter);
    addWithReplay("rename a species", renameSpecies);
    addWithReplay("delete the first reaction", deleteFirstReaction);
    addWithReplay("delete a reaction in between", deleteReaction);
    addWithReplay("delete the last reaction", deleteLastReaction);
    addWithReplay("addreaction", addReaction);
    addWithReplay("move a parameter into its reaction", moveParameter);
    add("addreaction, undo, addreaction", addReactionAfterUndo);
    add("addreaction that is refused", refusedReaction);
    add("findUsages", findUsages);
    add("log one species", logOneSpecies);
    return rows;
}

void releaseEditNetwork() { keptNetwork().reset(); }

}  // namespace benchmarks
