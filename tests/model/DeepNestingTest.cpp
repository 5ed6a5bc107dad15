#include <sstream>

#include "binding/types/ObjectArrays.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "model/Species.h"
#include "support/Session.h"
#include "toolbox/TransactionManager.h"

namespace {

using namespace qelcos;
using namespace session;

// Far deeper than a walk that recursed over the tree could go before its stack ran out. The unoptimised build
// with the sanitizers, whose stack frames are larger and whose steps cost many times more, takes a twentieth.
#ifdef NDEBUG
constexpr std::size_t kDepth = 1'000'000;
#else
constexpr std::size_t kDepth = 50'000;
#endif

std::u16string levelName(std::size_t level) { return u"c" + fl::i18n::to_ustring(std::to_string(level)); }

/// Compartments c0 to c(kDepth-1), each inside the one before, and a species A in the innermost.
kxArray nestedModel() {
    const kxArray handle = call("Velorin.Model", "nested");
    Compartment* compartment = native<Model>(handle).addCompartmentName(u"c0");
    for (std::size_t level = 1; level < kDepth; ++level) {
        compartment = compartment->addCompartmentName(levelName(level));
    }
    compartment->addSpeciesName(u"A");
    return handle;
}

/// Checks the nesting from the outermost compartment down, and gives the innermost.
const Compartment& innermostOf(const Model& model) {
    EXPECT_EQ(model.getTotalNumCompartments(), kDepth);
    const Compartment* compartment = model.getCompartments().front();
    for (std::size_t level = 1; level < kDepth; ++level) {
        if (compartment->getCompartments().size() != 1) {
            ADD_FAILURE() << "level " << level;
            break;
        }
        compartment = compartment->getCompartments().front();
    }
    return *compartment;
}

kxArray outermostOf(const kxArray& model) { return toKxArray(native<Model>(model).getCompartments().front()); }

TEST(DeepNesting, EveryWalkOfTheTreeKeepsToItsStack) {
    const kxArray model = nestedModel();

    std::ostringstream shown;
    tessal::displayValue(shown, model);
    EXPECT_NE(shown.str().find(std::to_string(kDepth)), std::string::npos) << shown.str();
    call("verify", model);

    // A species' qualified name goes with its own compartment's name, however deep that lies.
    const Compartment& innermost = innermostOf(native<Model>(model));
    set(outermostOf(model), "Name", "outer");
    set(toKxArray(&innermost), "Name", "inner");
    EXPECT_EQ(innermost.getSpecies().front()->getPartiallyQualifiedName(), u"inner.A");

    const kxArray loaded = call("Velorin.internal.deserialize", call("Velorin.internal.serialize", model));
    EXPECT_EQ(innermostOf(native<Model>(loaded)).getSpecies().front()->getName(), u"A");
    EXPECT_EQ(get(outermostOf(loaded), "Name"), value("outer"));
    // A tree alone is checked once, at its top; a check at each level would take the square of the depth.
    const kxArray tree = call("Velorin.internal.deserialize", call("Velorin.internal.serialize", outermostOf(model)));
    EXPECT_EQ(native<Compartment>(tree).getNumDescendantCompartments(), kDepth - 1);

    // A copy of the whole tree into another model; its undo deletes the tree, and redo brings it back.
    const kxArray target = call("Velorin.Model", "target");
    auto& history = TransactionFramework::TransactionManager::getInstance();
    history.addObject(native<Model>(target));
    call("copyobj", outermostOf(model), target);
    history.undo(native<Model>(target));
    EXPECT_EQ(native<Model>(target).getTotalNumCompartments(), 0U);
    history.redo(native<Model>(target));
    EXPECT_EQ(innermostOf(native<Model>(target)).getName(), u"inner");

    for (const kxArray& deleted : {model, target}) call("delete", deleted);
    // The loaded model goes when the session ends.
}

}  // namespace
