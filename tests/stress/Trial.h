#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "stress/Action.h"
#include "stress/Generator.h"
#include "stress/Snapshot.h"
#include "tessal/Interpreter.h"

namespace qelcos {
class ZBCOSAPI;
}

namespace stress {

/// A promise that the library has broken.
struct Failure : std::runtime_error {
    Failure(std::string brokenPromise, const std::string& detail)
        : std::runtime_error(brokenPromise + ": " + detail), promise(std::move(brokenPromise)) {}

    std::string promise;
};

/// Runs actions on a new model, and checks after each that no work has been lost. Every check throws `Failure`.
class Trial final : public Models {
public:
    explicit Trial(bool sendEvents);
    ~Trial();

    void perform(const Action& action);

    /// Undoes everything and redoes it, and only then lets a rebuild of the symbol table near the model.
    void finish();

    const kxArray& getModel() const override { return model_; }
    const kxArray& getOtherModel() const override { return other_; }
    const kxArray& getUserLibrary() const override { return userLibrary_; }

    /// Every statement so far, including one that is running.
    const std::string& getScript() const { return script_; }

    struct Counts {
        std::uint64_t accepted = 0, refused = 0, replays = 0, copies = 0;

        void operator+=(const Counts& more) {
            accepted += more.accepted;
            refused += more.refused;
            replays += more.replays;
            copies += more.copies;
        }
    };
    const Counts& getCounts() const { return counts_; }

private:
    /// The model after a step of its history.
    struct Stage {
        Snapshot content;

        /// The most closures that may undo that step, and that may redo it once it has been undone.
        double undoClosures = 0;
        std::optional<double> redoClosures = {};
    };

    /// False when the statement is refused.
    bool attempt(const std::string& statement);
    void run(const std::string& statement);
    bool attemptEdit(const std::string& statement);

    void startHistory();
    void edit(const Action& action);
    void noteRemovals(const Snapshot& before);
    bool noteRewritten(const std::string& statement, std::set<const void*>& rewritten) const;
    bool editsLibrary(const std::string& statement) const;
    /// The object at a path such as `m.Reactions(2).KineticLaw(1)`; null where the path leads nowhere.
    const qelcos::ZBCOSAPI* objectAt(const std::string& path) const;
    /// A holder that an edit copies, into the other model or its own, as it was before.
    struct Crossing {
        Snapshot::User original;
        const Snapshot& source;
        bool intoOther;
        bool withinModel;
        bool pasted;
        /// All that a paste brings, below the components too, as it was where it was copied.
        std::set<const void*> pastedObjects;
    };
    std::optional<Crossing> findCrossing(const Action& action, const Snapshot& before,
                                         const Snapshot& otherBefore) const;
    void expectCopyMeanings(const Crossing& crossing, const Snapshot& targetBefore) const;
    void expectCopyMeansAsOriginal(const Crossing& crossing) const;
    /// With `keepsCalls`, a name that a formula called is never to mean a new component.
    void expectMeaningsKept(const Snapshot& before, const Snapshot& otherBefore, const std::set<const void*>& rewritten,
                            bool keepsCalls) const;
    void undo();
    void redo();
    void replaceOther(const char* expression, Snapshot::Likeness likeness);

    Snapshot look(const kxArray& model) const;
    void expectPresentStage(const char* promise) const;
    void expectHistory(const char* promise) const;
    std::array<double, 2> ask(const char* query) const;

    bool sendEvents_;
    std::ostringstream diagnostics_;
    tessal::command::Interpreter interpreter_;
    std::string script_;
    kxArray model_, other_, userLibrary_;
    std::vector<Stage> stages_;
    std::size_t present_ = 0;
    std::set<std::string> removedModifiers_;
    /// Whether `h` holds a kinetic law of the user's library.
    bool handleIsLibraryLaw_ = false;
    Counts counts_;
};

}  // namespace stress
