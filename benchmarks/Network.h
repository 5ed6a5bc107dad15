#pragma once

#include <string>
#include <string_view>

#include "support/HostCalls.h"

namespace benchmarks {

/// How a network differs from the plain one.
enum class Shape {
    Plain,
    WithHistory,
    SendingEvents,
    /// Each reaction has a mass-action law with a parameter `k` of its own.
    OwnParameters,
    /// The reactions are dealt out over 1,000 compartments, which use the same species names.
    ManyCompartments,
    /// Every rate also uses the parameter `shared`, `exp` and `time`.
    SharedNames,
    /// Reactions `S(i) -> P(i)` with the rates `k(i)*E*S(i)`, in one compartment with the species `E`, which is
    /// the first species and which every rate names.
    OneEnzyme
};

/// A model of reactions `S(i) + S(i/2) -> S(i+1)`, each with a parameter and the rate `k(i)*S(i)*S(i/2)`, unless its
/// shape says otherwise. It is built through the host, and deleted with this object.
class Network {
public:
    explicit Network(int size, Shape shape = Shape::Plain);
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    int size() const { return size_; }
    const kxArray& model() const { return model_; }
    /// `model.list(index + 1)`.
    kxArray at(std::string_view list, int index) const;

private:
    int size_;
    kxArray model_;
};

/// `S12` for "S" and 12.
std::string numbered(std::string_view prefix, int number);

/// The texts of the plain network's reaction `i`. `species` is what comes before a species' number.
std::string equationOf(int i, std::string_view species = "S");
std::string rateOf(int i, int parameter, std::string_view species = "S");
/// The rate of reaction `i` of the shape `OneEnzyme`, whose first species is called `enzyme`.
std::string enzymeRateOf(int i, std::string_view enzyme = "E");

}  // namespace benchmarks
