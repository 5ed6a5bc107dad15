#pragma once

#include <cstdint>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "host/Runtime.h"
#include "stress/Action.h"
#include "stress/Generator.h"
#include "tessal/Interpreter.h"

namespace stress {

/// Runs actions as a trial does, without its checks, and writes them as a script that shows all that a user can
/// see of them: the result, error or warning of each statement, the events that the listeners hear, the web
/// events, the undo and redo steps and, now and then, the content of the models. Two builds that run the script
/// must print the same, byte for byte.
class ScriptWriter final : public Models {
public:
    ScriptWriter(std::uint64_t seed, bool sendEvents);
    ~ScriptWriter();

    void perform(const Action& action);

    /// Gives every reaction one species and one parameter to name, and renames both, as a user does who renames
    /// what the whole model uses.
    void renameWhatManyUse();

    /// Undoes everything, redoes it and shows both models.
    void finish();

    const kxArray& getModel() const override { return model_; }
    const kxArray& getOtherModel() const override { return other_; }
    const kxArray& getUserLibrary() const override { return userLibrary_; }

    const std::string& getScript() const { return script_; }

private:
    /// Runs the statement here, so that the next actions suit the models, and writes it, to display its value
    /// when `displayed`.
    void act(const std::string& statement, bool displayed = true);
    /// Writes a statement that only shows something, and changes nothing that a later action depends on.
    void show(const std::string& statement) { script_.append(statement).append("\n"); }
    /// Lets the actions follow `m`, `o` and `u` after they are made anew.
    void watch();

    void edit(const Action& action);
    void replay(const char* direction);
    void startHistory();
    void swap();
    void showWebEvents();
    void showObjectsOf(const kxArray& value, const std::string& path);
    void showStack();
    void showModel(const char* name, const kxArray& model);
    void listenToNewObjects(const char* name, const kxArray& model);
    void listenTo(const kxArray& list, const std::string& path, std::initializer_list<std::string_view> properties);
    double undoSteps() const;

    std::uint64_t seed_;
    bool sendEvents_;
    std::ostream nowhere_{nullptr};
    /// What the statements display here is not wanted: the script shows it when it runs.
    services::io::ConsoleRedirect quiet_{nowhere_};
    std::ostringstream diagnostics_;
    tessal::command::Interpreter interpreter_;
    std::string script_;
    kxArray model_, other_, userLibrary_;
    /// The session identities of the objects that the script listens to.
    std::set<double> heard_;
};

}  // namespace stress
