// Edits models at random and checks that no work is ever lost: `stress_test [EDITS [FIRST_SEED]]`.
//
// Each seed is one trial on a new model. A failure prints its seed and a short script that repeats it.
//
// `stress_test --scripts DIR COUNT FIRST_SEED` checks nothing: it writes the trials of COUNT seeds, and the fixed
// ones, as scripts into DIR that show all that a user sees, for two builds to run and compare.
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "binding/classes/LibraryEntry.h"
#include "host/Runtime.h"
#include "stress/Generator.h"
#include "stress/ScriptWriter.h"
#include "stress/Trial.h"

/// A sanitizer's finding is to end in `reportCrash` too.
extern "C" const char* __asan_default_options() { return "abort_on_error=1"; }
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1:print_stacktrace=1"; }

namespace stress {
namespace {

constexpr std::uint64_t kDefaultEdits = 3000;
constexpr int kMostFailures = 20;
constexpr std::size_t kActionsBeforeRenamingWhatManyUse = 25;

constexpr const char* kUsage =
    "Usage: stress_test [EDITS [FIRST_SEED]]\n"
    "       stress_test --scripts DIR COUNT FIRST_SEED\n"
    "Edits models at random, a trial on a new model for each seed from FIRST_SEED (0) on, until EDITS edits\n"
    "(3000) are made, and checks after each that no work has been lost. A failure prints its seed and a short\n"
    "script that repeats it. With --scripts it checks nothing: it writes the trials of COUNT seeds, and the fixed\n"
    "ones, into DIR as scripts that show all that a user sees, for two builds to run and compare.\n";

/// The numbers that the arguments give; nothing when one is not a whole number.
std::optional<std::vector<std::uint64_t>> readCounts(std::span<const std::string_view> arguments) {
    std::vector<std::uint64_t> counts;
    for (std::string_view argument : arguments) {
        std::uint64_t count = 0;
        const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), count);
        if (error != std::errc() || end != argument.data() + argument.size()) return std::nullopt;
        counts.push_back(count);
    }
    return counts;
}

std::uint64_t runningSeed;
const Trial* runningTrial;

void printScript(const char* problem, const std::string& script) {
    std::printf("%% options: --keep-going\n%% Seed %ju: %s\n%s\n", std::uintmax_t{runningSeed}, problem,
                script.c_str());
    std::fflush(stdout);
}

void reportCrash(int signal) {
    std::signal(signal, SIG_DFL);
    if (runningTrial) printScript("the last statement crashes", runningTrial->getScript());
    std::raise(signal);
}

struct Outcome {
    std::optional<Failure> failure;
    std::string script;
    Trial::Counts counts;
};

Outcome runTrial(const auto& act) {
    Trial trial(/*sendEvents=*/runningSeed % 2 == 1);
    runningTrial = &trial;
    std::optional<Failure> failure;
    try {
        act(trial);
        trial.finish();
    } catch (const Failure& found) {
        failure = found;
    }
    runningTrial = nullptr;
    return {failure, trial.getScript(), trial.getCounts()};
}

/// The ways to do a little less than action `index` does.
std::vector<std::vector<Action>> simplifications(const std::vector<Action>& actions, std::size_t index) {
    const auto without = [](auto list, std::size_t place) {
        list.erase(list.begin() + std::ptrdiff_t(place));
        return list;
    };
    std::vector<std::vector<Action>> simpler{without(actions, index)};
    if (index > 0) simpler.push_back(without(simpler.front(), index - 1));
    const auto& edits = actions[index].edits;
    for (std::size_t i = 0; edits.size() > 1 && i < edits.size(); ++i) {
        simpler.emplace_back(actions)[index].edits = without(edits, i);
    }
    return simpler;
}

/// Leaves out actions for as long as the same promise stays broken.
Outcome shrink(std::vector<Action> actions, Outcome outcome) {
    for (bool shrunk = true; std::exchange(shrunk, false);) {
        for (std::size_t index = actions.size(); index > 0; index = std::min(index - 1, actions.size())) {
            for (const auto& simpler : simplifications(actions, index - 1)) {
                Outcome other = runTrial([&](Trial& trial) {
                    for (const Action& action : simpler) trial.perform(action);
                });
                if (!other.failure || other.failure->promise != outcome.failure->promise) continue;
                actions = simpler;
                outcome = std::move(other);
                shrunk = true;
                break;
            }
        }
    }
    return outcome;
}

/// A model with every kind of component and expression, copied whole and then edited as the original.
const std::vector<std::string> kEveryKind = {
    "c = addcompartment(m, 'c', 2, 'Notes', 'outer')",
    "inner = addcompartment(c, 'inner', 0.5)",
    "c.CapacityUnits = 'liter'",
    "addspecies(c, 'A', 1)",
    "addspecies(inner, 'A', 2)",
    "addspecies(c, 'a b', 3)",
    "b = addspecies(c, 'B', 0)",
    "b.BoundaryCondition = true",
    "addparameter(m, 'k', 0.5, 'Constant', false)",
    "addparameter(m, 'k2', 0.25, 'Tag', 'x')",
    "r = addreaction(m, 'c.A + c.[a b] -> 2 inner.A', 'ReactionRate', 'k*c.A*[a b]', 'Notes', 'n', 'Tag', 't')",
    "r.Active = false",
    "w = addreaction(m, 'c.A + c.B -> null', 'Name', 'withLaw')",
    "law = addkineticlaw(w, 'MassAction')",
    "addparameter(law, 'k', 3)",
    "law.ParameterVariableNames = {'k'}",
    "addreaction(m, 'null -> c.B', 'ReactionRate', 'unknown*2 + exp(k2)/time')",
    "addreaction(m, 'c.B <-> c.A', 'ReactionRate', 'k*B +')",
    "addreaction(m, '0.123456789 c.B -> c.B', 'ReactionRate', 'A')",
    "addrule(m, 'k2 = k*2')",
    "addrule(m, 'B = k2', 'rate')",
    "addrule(m, 'k*B')",
    "addevent(m, 'time > 1', {'k = 2', 'B = c.A'})",
    "addobservable(m, 'obs', 'k*B + withLaw.k')",
    "d = adddose(m, 'd')",
    "d.TargetName = 'B'",
    "adddose(m, 'later', 'schedule')",
    "addvariant(m, Velorin.Variant('v', {{'species', 'B', 'Value', 1}; {'parameter', 'k', 'Value', 2}}))",
    "own = addreaction(m, 'c.A -> null', 'Name', 'own', 'ReactionRate', 'own.j*c.A + k')",
    "addkineticlaw(own, 'Unknown')",
    "addparameter(own.KineticLaw, 'j', 4)",
    "copyobj(m.Reactions(6), m)",
    "mine = addreaction(m, 'c.A -> null', 'Name', 'mine', 'ReactionRate', 'own.j*c.A + mine.j')",
    "addkineticlaw(mine, 'Unknown')",
    "addparameter(mine.KineticLaw, 'j', 5)",
    "copyobj(m.Reactions(8), m)",
};

const std::vector<std::string> kEditsOfTheCopy = {
    "copyobj(o.Reactions(8), m)",   "rename(m.Species(1), 'Z')",
    "rename(m.Parameters(1), 'q')", "m.Reactions(3).ReactionRate = 'k2*B*Z'",
    "delete(m.Parameters(2))",      "addparameter(m, 'unknown', 1)",
};

/// Every kind of edit, on a model and on its copy, and an undo: the fixed trial that a run checks and that the
/// scripts show, whether `models` is a `Trial` or a `ScriptWriter`.
template <class Performer>
void performEveryKind(Performer& models) {
    for (const std::string& edit : kEveryKind) models.perform({Action::Kind::Edit, {edit}});
    models.perform({Action::Kind::Copy});
    models.perform({Action::Kind::Swap});
    for (const std::string& edit : kEditsOfTheCopy) models.perform({Action::Kind::Edit, {edit}});
    models.perform({Action::Kind::Undo});
}

int runFixedTrials() {
    int failures = 0;
    for (const bool sendEvents : {false, true}) {
        Trial trial(sendEvents);
        runningTrial = &trial;
        try {
            performEveryKind(trial);
            trial.finish();
        } catch (const Failure& failure) {
            ++failures;
            printScript(failure.what(), trial.getScript());
        }
        runningTrial = nullptr;
    }
    return failures;
}

/// Most trials are short, since small models are quick and show most faults.
std::size_t lengthOfTrial() { return runningSeed / 2 % 16 == 0 ? 200 : 70; }

int runTrials(std::uint64_t edits, std::uint64_t firstSeed) {
    Trial::Counts total;
    int failures = 0;
    for (runningSeed = firstSeed; total.accepted + total.refused < edits && failures < kMostFailures; ++runningSeed) {
        std::vector<Action> actions;
        const Outcome outcome = runTrial([&](Trial& trial) {
            Generator generator(runningSeed, trial);
            while (actions.size() < lengthOfTrial()) trial.perform(actions.emplace_back(generator.next()));
            trial.perform(actions.emplace_back(Action{Action::Kind::Load}));
        });
        total += outcome.counts;
        if (!outcome.failure) continue;
        ++failures;
        const Outcome shortest = shrink(std::move(actions), outcome);
        printScript(shortest.failure->what(), shortest.script);
    }
    if (runningSeed == firstSeed) {
        std::cout << "No trials run: no edits were asked for." << std::endl;
        return 0;
    }
    std::cout << "Seeds " << firstSeed << " to " << runningSeed - 1 << ": " << total.accepted << " edits accepted, "
              << total.refused << " refused, " << total.replays << " undone or redone, " << total.copies
              << " models copied or loaded, " << failures << " trials failed." << std::endl;
    return failures;
}

void writeScript(const std::string& path, const std::string& title, const ScriptWriter& writer) {
    std::ofstream file(path, std::ios::binary);
    if (!(file << "% options: --keep-going\n% " << title << '\n' << writer.getScript() && file.flush())) {
        throw std::runtime_error("cannot write " + path);
    }
}

/// The fixed trials and those of `count` seeds, as `every-kind-N.tsl` and `seed-N.tsl`.
void writeScripts(const std::string& directory, std::uint64_t count, std::uint64_t firstSeed) {
    for (const bool sendEvents : {false, true}) {
        // The two choose different names for the rename of what many use.
        ScriptWriter writer(/*seed=*/sendEvents, sendEvents);
        performEveryKind(writer);
        writer.renameWhatManyUse();
        writer.finish();
        writeScript(directory + "/every-kind-" + std::to_string(sendEvents) + ".tsl",
                    sendEvents ? "Every kind of component, with events" : "Every kind of component", writer);
    }
    for (runningSeed = firstSeed; runningSeed < firstSeed + count; ++runningSeed) {
        ScriptWriter writer(runningSeed, /*sendEvents=*/runningSeed % 2 == 1);
        Generator generator(runningSeed, writer);
        for (std::size_t actions = 0; actions < lengthOfTrial(); ++actions) {
            // Once the model has some content, so that the new names may collide with it.
            if (actions == kActionsBeforeRenamingWhatManyUse) writer.renameWhatManyUse();
            writer.perform(generator.next());
        }
        writer.perform({Action::Kind::Load});
        writer.finish();
        writeScript(directory + "/seed-" + std::to_string(runningSeed) + ".tsl",
                    "Seed " + std::to_string(runningSeed) + (runningSeed % 2 == 1 ? ", with events" : ""), writer);
    }
}

}  // namespace
}  // namespace stress

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::cout << stress::kUsage;
        return 0;
    }
    const bool writesScripts = !arguments.empty() && arguments[0] == "--scripts";
    const std::size_t numbersFrom = writesScripts ? 2 : 0;
    const auto counts =
        arguments.size() < numbersFrom ? std::nullopt : stress::readCounts(std::span(arguments).subspan(numbersFrom));
    if (!counts || (writesScripts ? arguments.size() != 4 : arguments.size() > 2)) {
        std::cerr << stress::kUsage;
        return 2;
    }
    if (writesScripts) {
        JXInitialize_libqwzb_model();
        int status = 0;
        try {
            stress::writeScripts(std::string(arguments[1]), (*counts)[0], (*counts)[1]);
        } catch (const std::exception& error) {
            std::cerr << "stress_test: " << error.what() << '\n';
            status = 2;
        }
        tessal::endSession();
        JXTerminate_libqwzb_model();
        return status;
    }
    std::signal(SIGABRT, stress::reportCrash);
#ifndef __SANITIZE_ADDRESS__
    std::signal(SIGSEGV, stress::reportCrash);
#endif
    JXInitialize_libqwzb_model();
    const int failures =
        stress::runFixedTrials() + stress::runTrials(counts->size() > 0 ? (*counts)[0] : stress::kDefaultEdits,
                                                     counts->size() > 1 ? (*counts)[1] : 0);
    tessal::endSession();
    JXTerminate_libqwzb_model();
    return failures == 0 ? 0 : 1;
}
