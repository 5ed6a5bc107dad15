// The network of the rows "E in every rate", built and edited with libSBML through its public interface, the way
// its users do, so that a table can set the two libraries side by side. Each row is named as ours is where the
// work is the same.

#include <malloc.h>
#include <sbml/SBMLTypes.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Table.h"

LIBSBML_CPP_NAMESPACE_USE

namespace benchmarks {
namespace {

std::string numbered(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

/// The libSBML formula of reaction `i`'s rate.
std::string rateOf(int i, std::string_view enzyme) {
    return numbered("k", i) + " * " + std::string(enzyme) + " * " + numbered("S", i);
}

void addSpecies(Model& model, const std::string& id) {
    Species& species = *model.createSpecies();
    species.setId(id);
    species.setCompartment("cell");
    species.setInitialAmount(0);
    species.setHasOnlySubstanceUnits(false);
    species.setBoundaryCondition(false);
    species.setConstant(false);
}

void refer(SpeciesReference& reference, const std::string& species) {
    reference.setSpecies(species);
    reference.setStoichiometry(1);
    reference.setConstant(true);
}

void addReaction(Model& model, int i) {
    const std::string substrate = numbered("S", i);
    const std::string product = numbered("P", i);
    addSpecies(model, substrate);
    addSpecies(model, product);
    Parameter& parameter = *model.createParameter();
    parameter.setId(numbered("k", i));
    parameter.setValue(1);
    parameter.setConstant(true);
    Reaction& reaction = *model.createReaction();
    reaction.setId(numbered("R", i));
    reaction.setReversible(false);
    refer(*reaction.createReactant(), substrate);
    refer(*reaction.createProduct(), product);
    // The law keeps a copy of the tree.
    const std::unique_ptr<ASTNode> rate(SBML_parseL3Formula(rateOf(i, "E").c_str()));
    reaction.createKineticLaw()->setMath(rate.get());
}

/// A document with the compartment `cell`, the species `E` and reactions `S(i) -> P(i)` with the rates `k(i)*E*S(i)`.
std::unique_ptr<SBMLDocument> network(int size) {
    auto document = std::make_unique<SBMLDocument>(3, 2);
    Model& model = *document->createModel("network");
    Compartment& cell = *model.createCompartment();
    cell.setId("cell");
    cell.setSize(1);
    cell.setConstant(true);
    addSpecies(model, "E");
    for (int i = 0; i < size; ++i) addReaction(model, i);
    return document;
}

/// Gives back what earlier runs freed, as our rows do.
void startAfresh() { malloc_trim(0); }

double build(int size) {
    startAfresh();
    std::unique_ptr<SBMLDocument> document;
    return microsecondsOf([&] { document = network(size); }) / size;
}

double kilobytesInUse() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1024;
}

double memory(int size) {
    const double before = kilobytesInUse();
    const std::unique_ptr<SBMLDocument> document = network(size);
    return (kilobytesInUse() - before) / size;
}

/// `measure` gets a network of its own, and times the part of its work that counts.
Row onNetwork(std::string name, double (*measure)(SBMLDocument& document)) {
    return {std::move(name), [measure](int size) {
                startAfresh();
                return measure(*network(size)) / size;
            }};
}

/// What a user does to rename an id: every element that may refer to it is asked to rename its references.
void renameEverywhere(SBMLDocument& document, const std::string& from, const std::string& to) {
    document.getModel()->getSpecies(from)->setId(to);
    // The list is linked: finding each element by its index would make the rename quadratic.
    const std::unique_ptr<List> elements(document.getAllElements());
    for (void* element : *elements) static_cast<SBase*>(element)->renameSIdRefs(from, to);
}

double rename(SBMLDocument& document) {
    const double time = microsecondsOf([&] { renameEverywhere(document, "E", "F"); });
    // Else the row would time a rename that leaves the rates as they were.
    const Model& model = *document.getModel();
    const int last = static_cast<int>(model.getNumReactions()) - 1;
    if (model.getReaction(last)->getKineticLaw()->getFormula() != rateOf(last, "F")) {
        throw std::logic_error("The rename of E did not reach the last rate.");
    }
    return time;
}

double cloneModel(SBMLDocument& document) {
    std::unique_ptr<Model> copy;
    return microsecondsOf([&] { copy.reset(document.getModel()->clone()); });
}

double cloneDocument(SBMLDocument& document) {
    std::unique_ptr<SBMLDocument> copy;
    return microsecondsOf([&] { copy.reset(document.clone()); });
}

double write(SBMLDocument& document) {
    return microsecondsOf([&] { writeSBMLToStdString(&document); });
}

double read(SBMLDocument& document) {
    const std::string text = writeSBMLToStdString(&document);
    std::unique_ptr<SBMLDocument> copy;
    const double time = microsecondsOf([&] { copy.reset(readSBMLFromString(text.c_str())); });
    if (copy->getNumErrors(LIBSBML_SEV_ERROR) + copy->getNumErrors(LIBSBML_SEV_FATAL) > 0 ||
        copy->getModel()->getNumReactions() != document.getModel()->getNumReactions()) {
        throw std::logic_error("The written network did not read back.");
    }
    return time;
}

std::vector<Row> rows() {
    return {
        {"E in every rate: build", build},
        {"E in every rate: memory (KB)", memory},
        onNetwork("E in every rate: rename E", rename),
        onNetwork("E in every rate: clone the model", cloneModel),
        onNetwork("E in every rate: clone the document", cloneDocument),
        onNetwork("E in every rate: write", write),
        onNetwork("E in every rate: read", read),
    };
}

}  // namespace
}  // namespace benchmarks

int main(int argc, char** argv) {
    using namespace benchmarks;
    const Arguments arguments = argumentsOf(argc, argv, "peer_benchmarks");
    const std::vector<Row> table = rows();
    for (const Row& row : table) {
        for (const int size : arguments.sizes) registerRow(row, size, wholeModelIterations(arguments, size));
    }
    runAndPrint(table, arguments.sizes);
}
