// Work that touches every reaction. Its cost is given for one reaction, so linear work shows as a constant.

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Network.h"
#include "Rows.h"
#include "host/Functions.h"
#include "host/Runtime.h"
#include "host/Text.h"

namespace benchmarks {
namespace {

using namespace session;

/// Gives back what earlier runs freed. Else a small model would be built in memory that is already mapped, and a
/// large one would not.
void startAfresh() { malloc_trim(0); }

Row building(std::string name, Shape shape) {
    return {std::move(name), [shape](int size) {
                startAfresh();
                std::optional<Network> network;
                return microsecondsOf([&] { network.emplace(size, shape); }) / size;
            }};
}

/// `measure` gets a network of its own, and times the part of its work that counts.
Row onNetwork(std::string name, std::function<double(const Network&)> measure, Shape shape = Shape::Plain) {
    return {std::move(name), [measure = std::move(measure), shape](int size) {
                startAfresh();
                return measure(Network(size, shape)) / size;
            }};
}

/// A method that takes the model alone.
Row calling(const char* method, int outputs) {
    return onNetwork(method, [method, outputs](const Network& network) {
        return microsecondsOf([&] { callFor(outputs, method, network.model()); });
    });
}

double kilobytesInUse() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1024;
}

double memory(int size, Shape shape) {
    const double before = kilobytesInUse();
    const Network network(size, shape);
    return (kilobytesInUse() - before) / size;
}

/// Builds where the same network has just been freed, in memory that is mostly mapped already.
double buildAgain(int size) {
    std::optional<Network> network(std::in_place, size);
    network.reset();
    return microsecondsOf([&] { network.emplace(size); }) / size;
}

double makeModel(const std::function<kxArray()>& make) {
    kxArray model;
    const double time = microsecondsOf([&] { model = make(); });
    call("delete", model);
    return time;
}

/// Not inlined, so that `valgrind --tool=callgrind --toggle-collect='*copyModel*'` counts its instructions alone.
[[gnu::noinline]] kxArray copyModel(const kxArray& source) { return call("copyobj", source); }

double copy(const Network& network) {
    return makeModel([&] { return copyModel(network.model()); });
}

double serialise(const Network& network) {
    return microsecondsOf([&] { call("Velorin.internal.serialize", network.model()); });
}

double deserialise(const Network& network) {
    const kxArray text = call("Velorin.internal.serialize", network.model());
    return makeModel([&] { return call("Velorin.internal.deserialize", text); });
}

double reverseReactions(const Network& network) {
    const kxArray reactions = get(network.model(), "Reactions");
    kxArray reversed = reactions;
    for (int i = 0; i < network.size(); ++i) omSetArrayElement(reversed, i, reactions.objects().rbegin()[i]);
    return microsecondsOf([&] { call("reorder", network.model(), reversed); });
}

double deleteModel(const Network& network) {
    return microsecondsOf([&] { call("delete", network.model()); });
}

double endSession(const Network& /*network*/) { return microsecondsOf(tessal::endSession); }

/// Shutting down frees every model left, so the edits' network goes first: else the first size would time it.
Row endingTheSession(Row row) {
    row.endsTheSession = true;
    row.measure = [measure = std::move(row.measure)](int size) {
        releaseEditNetwork();
        return measure(size);
    };
    return row;
}

double readEach(const Network& network, const char* list) {
    return microsecondsOf([&] {
        for (int i = 0; i < network.size(); ++i) network.at(list, i);
    });
}

double readReactions(const Network& network) { return readEach(network, "Reactions"); }

double readSpecies(const Network& network) { return readEach(network, "Species"); }

double deleteOneByOne(const Network& network) {
    return microsecondsOf([&] {
        for (const char* list : {"Reactions", "Species", "Parameters"}) {
            for (int i = 0; i < network.size(); ++i) call("delete", network.at(list, 0));
        }
    });
}

double logSpecies(const Network& network) {
    const kxArray options = get(call("getconfigset", network.model()), "RuntimeOptions");
    return microsecondsOf([&] { set(options, "StatesToLog", get(network.model(), "Species")); });
}

double fillVariant(const Network& network) {
    const kxArray variant = call("addvariant", network.model(), "variant");
    return microsecondsOf([&] {
        for (int i = 0; i < network.size(); ++i) {
            call("addcontent", variant, cell("species", numbered("S", i), "Value", 2.0));
        }
    });
}

double deleteListed(const Network& network) {
    logSpecies(network);
    fillVariant(network);
    return deleteOneByOne(network);
}

double addSecondCompartment(const Network& network) {
    return microsecondsOf([&] { call("addcompartment", network.model(), "second"); });
}

double renameShared(const Network& network) {
    return microsecondsOf([&] { call("rename", network.at("Parameters", 0), "common"); });
}

/// Not inlined, so that `valgrind --tool=callgrind --toggle-collect='*renameTheEnzyme*'` counts its instructions alone.
[[gnu::noinline]] void renameTheEnzyme(const kxArray& species) { call("rename", species, "F"); }

double renameEnzyme(const Network& network) {
    const kxArray enzyme = network.at("Species", 0);
    const double time = microsecondsOf([&] { renameTheEnzyme(enzyme); });
    // Else the row would time the rename of a species that one rate names, or of none.
    const int last = network.size() - 1;
    if (fl::i18n::to_string(get(network.at("Reactions", last), "ReactionRate").text()) != enzymeRateOf(last, "F")) {
        throw std::logic_error("The rename of E did not reach the last rate.");
    }
    return time;
}

double renameEnzymeWithHistory(const Network& network) {
    call("Velorin.Transaction.addstack", network.model());
    return renameEnzyme(network);
}

double renameEnzymeAloud(const Network& network) {
    set(network.model(), "SendEvents", true);
    return renameEnzyme(network);
}

enum class Replay { None, Undo, Redo };

/// Makes the edit with a history, undoes it and redoes it, and times the part that `timed` names. `check` sees the
/// model after each part, so that a row cannot time an edit that did less than it says.
double withReplay(const Network& network, Replay timed, const std::function<void()>& edit,
                  const std::function<void(Replay)>& check) {
    call("Velorin.Transaction.addstack", network.model());
    double times[3];
    times[0] = microsecondsOf(edit);
    check(Replay::None);
    times[1] = microsecondsOf([&] { call("Velorin.Transaction.undo", network.model()); });
    check(Replay::Undo);
    times[2] = microsecondsOf([&] { call("Velorin.Transaction.redo", network.model()); });
    check(Replay::Redo);
    return times[static_cast<int>(timed)];
}

/// The rename of E with a history, or its undo or redo.
Row replayingEnzymeRename(std::string name, Replay timed) {
    return onNetwork(
        std::move(name),
        [timed](const Network& network) {
            const kxArray enzyme = network.at("Species", 0);
            const int last = network.size() - 1;
            return withReplay(
                network, timed, [&] { renameTheEnzyme(enzyme); },
                [&](Replay done) {
                    const std::string name = done == Replay::Undo ? "E" : "F";
                    if (fl::i18n::to_string(get(network.at("Reactions", last), "ReactionRate").text()) !=
                        enzymeRateOf(last, name)) {
                        throw std::logic_error("The rename of E or its replay did not reach the last rate.");
                    }
                });
        },
        Shape::OneEnzyme);
}

/// The rename of the parameter that all rates share, or of the compartment that holds all species, with a history,
/// or its undo or redo.
Row replayingRename(std::string name, Replay timed, Shape shape, const char* list) {
    return onNetwork(
        std::move(name),
        [timed, list](const Network& network) {
            const kxArray renamed = network.at(list, 0);
            const std::string before = fl::i18n::to_string(get(renamed, "Name").text());
            return withReplay(
                network, timed, [&] { call("rename", renamed, "common"); },
                [&](Replay done) {
                    const std::string now = fl::i18n::to_string(get(renamed, "Name").text());
                    if (now != (done == Replay::Undo ? before : "common"))
                        throw std::logic_error("The rename or its replay did not happen.");
                });
        },
        shape);
}

/// Deletes reactions all over the network, as an edit that follows a large undo may, and times each delete. The
/// undo of a rename that every rate follows goes first when `afterUndo`.
Row deletingReactions(std::string name, bool afterUndo) {
    return {std::move(name), [afterUndo](int size) {
                startAfresh();
                const Network network(size, Shape::OneEnzyme);
                call("Velorin.Transaction.addstack", network.model());
                if (afterUndo) {
                    renameTheEnzyme(network.at("Species", 0));
                    call("Velorin.Transaction.undo", network.model());
                }
                const int count = std::min(size, 500);
                std::vector<kxArray> reactions;
                reactions.reserve(count);
                for (int i = 0; i < count; ++i) reactions.push_back(network.at("Reactions", i * (size / count)));
                return microsecondsOf([&] {
                           for (const kxArray& reaction : reactions) call("delete", reaction);
                       }) /
                       count;
            }};
}

double undoAloud(const Network& network) {
    call("addreaction", network.model(), "A -> B");
    set(network.model(), "SendEvents", true);
    return microsecondsOf([&] { call("Velorin.Transaction.undo", network.model()); });
}

double addNamesakeAloud(const Network& network) {
    const kxArray law = call("addkineticlaw", call("addreaction", network.model(), "A -> B"), "MassAction");
    set(network.model(), "SendEvents", true);
    return microsecondsOf([&] { call("addparameter", law, "k"); });
}

/// Copies of one parameter, each of which has to pass over the names of all the others.
double copyWithForce(int size) {
    startAfresh();
    const kxArray model = call("Velorin.Model", "copies");
    const kxArray parameter = call("addparameter", model, "k", 1.0);
    const double time = microsecondsOf([&] {
        for (int i = 0; i < size; ++i) call("copyobj", parameter, model, "force");
    });
    call("delete", model);
    return time / size;
}

/// Not inlined, so that `valgrind --tool=callgrind --toggle-collect='*undoAndRedo*'` counts its instructions alone.
[[gnu::noinline]] void undoAndRedo(const kxArray& model) {
    call("Velorin.Transaction.undo", model);
    call("Velorin.Transaction.redo", model);
}

/// Undoing and redoing an addreaction announces the whole model, with some web events for each reaction. The
/// time of both, which a user waits for, is divided by the number of events they send.
double undoToTheWeb(int size) {
    startAfresh();
    const Network network(size, Shape::WithHistory);
    const kxArray root = call("Velorin.Root.getroot");
    call("addreaction", network.model(), "A -> B");
    set(root, "SendJSEvents", true);
    set(network.model(), "SendEvents", true);
    tessal::takeWebEvents();
    const double time = microsecondsOf([&] { undoAndRedo(network.model()); });
    const double events = static_cast<double>(tessal::takeWebEvents().size());
    set(root, "SendJSEvents", false);
    return time / events;
}

double runTessal(const std::string& arguments) {
    return microsecondsOf([&] {
        if (std::system(("exec '" TESSAL_PATH "' " + arguments).c_str()) != 0)
            throw std::runtime_error("tessal failed");
    });
}

double runScript(int size) {
    const auto path = std::filesystem::temp_directory_path() / (numbered("network", getpid()) + ".tsl");
    std::ofstream script(path);
    script << "m = Velorin.Model('network');\n";
    for (int i = 0; i < size; ++i) {
        script << "addparameter(m, 'k" << i << "', 1);\nr = addreaction(m, '" << equationOf(i) << "');\n"
               << "r.ReactionRate = '" << rateOf(i, i) << "';\n";
    }
    script.close();
    const double time = runTessal("'" + path.string() + "'");
    std::filesystem::remove(path);
    return time / size;
}

}  // namespace

std::vector<Row> wholeModelRows() {
    return {
        building("build", Shape::Plain),
        building("build with a history", Shape::WithHistory),
        building("build with mass action and own k", Shape::OwnParameters),
        building("build over 1,000 compartments", Shape::ManyCompartments),
        building("build with names that all rates share", Shape::SharedNames),
        building("build with SendEvents on", Shape::SendingEvents),
        {"build again in the memory just freed", buildAgain},
        {"memory (KB)", [](int size) { return memory(size, Shape::Plain); }},
        onNetwork("copyobj", copy),
        onNetwork("copyobj with mass action and own k", copy, Shape::OwnParameters),
        onNetwork("serialise", serialise),
        onNetwork("deserialise", deserialise),
        calling("getstoichmatrix", 3),
        calling("getadjacencymatrix", 3),
        calling("verify", 0),
        calling("findUnusedComponents", 1),
        onNetwork("reorder the reactions", reverseReactions),
        onNetwork("delete the model", deleteModel),
        endingTheSession(onNetwork("leave the process", endSession)),
        onNetwork("read each m.Reactions(i)", readReactions),
        onNetwork("read each m.Species(i) over 1,000 compartments", readSpecies, Shape::ManyCompartments),
        onNetwork("delete everything one by one", deleteOneByOne),
        onNetwork("the same over 1,000 compartments", deleteOneByOne, Shape::ManyCompartments),
        onNetwork("the same with all species logged and in a variant", deleteListed),
        onNetwork("log every species", logSpecies),
        onNetwork("fill a variant row by row", fillVariant),
        onNetwork("add the second compartment", addSecondCompartment),
        onNetwork("rename a parameter that all rates use", renameShared, Shape::SharedNames),
        replayingRename("rename a parameter that all rates use with a history", Replay::None, Shape::SharedNames,
                        "Parameters"),
        replayingRename("rename a parameter that all rates use with a history: undo", Replay::Undo, Shape::SharedNames,
                        "Parameters"),
        replayingRename("rename a parameter that all rates use with a history: redo", Replay::Redo, Shape::SharedNames,
                        "Parameters"),
        replayingRename("rename the compartment with a history", Replay::None, Shape::Plain, "Compartments"),
        replayingRename("rename the compartment with a history: undo", Replay::Undo, Shape::Plain, "Compartments"),
        replayingRename("rename the compartment with a history: redo", Replay::Redo, Shape::Plain, "Compartments"),
        building("E in every rate: build", Shape::OneEnzyme),
        {"E in every rate: memory (KB)", [](int size) { return memory(size, Shape::OneEnzyme); }},
        onNetwork("E in every rate: rename E", renameEnzyme, Shape::OneEnzyme),
        onNetwork("E in every rate: rename E with a history", renameEnzymeWithHistory, Shape::OneEnzyme),
        onNetwork("E in every rate: rename E with SendEvents on", renameEnzymeAloud, Shape::OneEnzyme),
        replayingEnzymeRename("E in every rate: rename E with a history: undo", Replay::Undo),
        replayingEnzymeRename("E in every rate: rename E with a history: redo", Replay::Redo),
        deletingReactions("E in every rate: delete one of 500 reactions", false),
        deletingReactions("E in every rate: delete one of 500 reactions, after undoing rename E", true),
        onNetwork("E in every rate: copyobj", copy, Shape::OneEnzyme),
        onNetwork("E in every rate: serialise", serialise, Shape::OneEnzyme),
        onNetwork("E in every rate: deserialise", deserialise, Shape::OneEnzyme),
        onNetwork("SendEvents on: undo one addreaction", undoAloud, Shape::WithHistory),
        onNetwork("SendEvents on: add one more own k", addNamesakeAloud, Shape::OwnParameters),
        {"SendEvents and web events on: undo and redo addreaction, for each event", undoToTheWeb},
        {"copyobj(k, m, 'force') N times, for each copy", copyWithForce},
        {"tessal: build by a script and leave", runScript},
        {"tessal: start and leave (ms in all)", [](int) { return runTessal("-e ''") / 1000; }},
    };
}

}  // namespace benchmarks
