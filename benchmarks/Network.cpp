/*
 * Builds a model through host calls, one reaction at a time, and composes the numbered names,
 * equations and rates that go into it. The constructor first prepares what a shape needs once per
 * model, then addReaction varies each reaction by shape; the destructor discards the model.
 */
#include "Network.h"

namespace benchmarks {
namespace {

using namespace session;

constexpr int kCompartments = 1000;

void addReaction(const kxArray& model, int i, Shape shape) {
    if (shape == Shape::OneEnzyme) {
        call("addparameter", model, numbered("k", i), 1.0);
        const kxArray reaction = call("addreaction", model, numbered("S", i) + " -> " + numbered("P", i));
        return set(reaction, "ReactionRate", enzymeRateOf(i));
    }
    if (shape == Shape::OwnParameters) {
        const kxArray law = call("addkineticlaw", call("addreaction", model, equationOf(i)), "MassAction");
        call("addparameter", law, "k", 1.0);
        return set(law, "ParameterVariableNames", "k");
    }
    // With ManyCompartments, reaction 2345 lands in compartment c345 with the number 2 there:
    // `c345.S2 + c345.S1 -> c345.S3`. Its parameter stays `k2345`, since parameters belong to the
    // whole model, where reaction 2 already has `k2`.
    const bool spread = shape == Shape::ManyCompartments;
    const std::string species = spread ? numbered("c", i % kCompartments) + ".S" : "S";
    const int number = spread ? i / kCompartments : i;
    std::string rate = rateOf(number, i, species);
    if (shape == Shape::SharedNames) rate += "*exp(-shared*time)";
    call("addparameter", model, numbered("k", i), 1.0);
    set(call("addreaction", model, equationOf(number, species)), "ReactionRate", rate);
}

}  // namespace

Network::Network(int size, Shape shape) : size_(size), model_(call("Velorin.Model", "network")) {
    // Order matters here: the stack is added before anything is built, `shared` before the rates
    // that name it, and `E` before the reactions bring in their species.
    if (shape == Shape::WithHistory) call("Velorin.Transaction.addstack", model_);
    if (shape == Shape::SendingEvents) set(model_, "SendEvents", true);
    if (shape == Shape::SharedNames) call("addparameter", model_, "shared", 1.0);
    if (shape == Shape::OneEnzyme) call("addspecies", call("addcompartment", model_, "cell"), "E");
    for (int i = 0; i < size; ++i) addReaction(model_, i, shape);
}

Network::~Network() { model_.objects().front()->discard(); }

kxArray Network::at(std::string_view list, int index) const {
    return omGetPropertyElement(*model_.objects().front(), list, index).value();
}

std::string numbered(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

// The halving rounds down: reaction 5 gives `S5 + S2 -> S6`, and reaction 0 uses one species
// twice, `S0 + S0 -> S1`.
std::string equationOf(int i, std::string_view species) {
    return numbered(species, i) + " + " + numbered(species, i / 2) + " -> " + numbered(species, i + 1);
}

std::string rateOf(int i, int parameter, std::string_view species) {
    return numbered("k", parameter) + '*' + numbered(species, i) + '*' + numbered(species, i / 2);
}

std::string enzymeRateOf(int i, std::string_view enzyme) {
    return numbered("k", i) + '*' + std::string(enzyme) + '*' + numbered("S", i);
}

}  // namespace benchmarks
