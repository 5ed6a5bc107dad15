// A copy of a whole model may take over what its source's holders mean instead of resolving their names
// again. Whichever way it goes, the copy must mean and listen exactly as a copy that resolved everything
// would: renames, deletes and undo rely on who listens to a component and who waits for a name.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/ExpressionBasedComponent.h"
#include "core/SymbolTable.h"
#include "model/Model.h"
#include "reactions/Reaction.h"
#include "support/Session.h"

namespace {

using namespace session;
using qelcos::Model;

std::string labelOf(const void* object) {
    return object ? std::to_string(reinterpret_cast<std::uintptr_t>(object)) : "-";
}

std::string labelOf(const kxArray& objects) {
    std::vector<std::string> labels;
    for (const auto& object : objects.objects()) labels.push_back(labelOf(qelcos::getBoundObject(*object)));
    std::ranges::sort(labels);  // The table lists listeners by age, which a rebuild does not keep.
    std::string joined;
    for (const std::string& label : labels) joined.append(" ").append(label);
    return joined;
}

/// What each reaction's names mean and collide with, and every entry of the table with its listeners,
/// waiting names included. Objects go by address, as the same copy is compared with itself.
std::string meaningsAndListening(const kxArray& model) {
    const Model& copy = native<Model>(model);
    std::string out;
    for (const qelcos::Reaction* reaction : copy.getReactions()) {
        out.append(labelOf(reaction)).append(" means");
        for (const qelcos::Expression* expression : reaction->getExpressions()) {
            expression->forEachToken([&](const std::u16string& token, const qelcos::ModelComponent* meaning) {
                out.append(" ").append(fl::i18n::to_string(token)).append(":").append(labelOf(meaning));
                if (expression->containsCollisionToken(token)) out += "(collides)";
            });
        }
        out += '\n';
    }
    const kxArray table = call("getSymbolTable", model);
    for (const std::string& section : table.fieldNames()) {
        const kxArray& rows = *kxGetField(table, 0, section);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const kxArray& symbol = *kxGetField(rows, row, "symbol");
            out.append(section).append(" ").append(fl::i18n::to_string(symbol.text()));
            const kxArray& component = *kxGetField(rows, row, "component");
            if (omIsKCOS(component)) out.append(" is").append(labelOf(component));
            out.append(" <").append(labelOf(*kxGetField(rows, row, "listeners"))).append("\n");
        }
    }
    return out;
}

struct Case {
    const char* name;
    std::function<void(const kxArray& model)> build;
};

kxArray reaction(const kxArray& model, const char* equation, const char* rate) {
    return call("addreaction", model, equation, "ReactionRate", rate);
}

const std::vector<Case> kCases = {
    {"plain names",
     [](const kxArray& m) {
         call("addparameter", m, "k0", 1.0);
         reaction(m, "A + A -> B", "k0*A*A");
         call("addparameter", m, "k1", 1.0);
         reaction(m, "B + A -> C", "k1*B*A");
     }},
    {"qualified names and species in nested compartments",
     [](const kxArray& m) {
         const kxArray outer = call("addcompartment", m, "c");
         call("addcompartment", outer, "inner");
         reaction(m, "c.A + inner.A -> inner.B", "inner.A*c.A");
         reaction(m, "inner.B -> c.B", "B");
     }},
    {"namesakes",
     [](const kxArray& m) {
         call("addparameter", m, "k", 1.0);
         reaction(m, "k -> A", "k*A");
         reaction(m, "A -> B", "A*B");
     }},
    {"names that nothing answers, and host functions",
     [](const kxArray& m) {
         reaction(m, "A -> B", "q*A + exp(time)");
         reaction(m, "B -> A", "q*B");
     }},
    {"law parameters, one used by an earlier reaction",
     [](const kxArray& m) {
         const kxArray first = reaction(m, "A -> B", "r2.kl*A");
         const kxArray second = reaction(m, "B -> A", "kl*B");
         set(second, "Name", "r2");
         call("addparameter", call("addkineticlaw", second, "Unknown"), "kl", 2.0);
         set(first, "ReactionRate", "r2.kl*A");
         reaction(m, "A -> C", "kl*A");
     }},
    {"observables and reaction names",
     [](const kxArray& m) {
         call("addobservable", m, "o", "2*A");
         const kxArray first = reaction(m, "A -> B", "o*A");
         set(first, "Name", "first");
         reaction(m, "B -> C", "first*B + later*B");
         set(reaction(m, "C -> A", "C"), "Name", "later");
     }},
};

TEST(CopiedMeanings, AreThoseOfACopyThatResolvesEverything) {
    for (const Case& example : kCases) {
        const kxArray source = call("Velorin.Model", "m");
        example.build(source);
        const kxArray copy = call("copyobj", source);
        const std::string copied = meaningsAndListening(copy);
        native<Model>(copy).rebuildSymbolTable();
        EXPECT_EQ(copied, meaningsAndListening(copy)) << example.name;
        call("delete", copy);
        call("delete", source);
    }
}

}  // namespace
