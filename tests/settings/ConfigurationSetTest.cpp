/*
 * Covers configuration sets and their option objects: which changes call for compiling, who owns
 * the objects, which set is active, and what becomes of the states to log. Most tests work through
 * the fixture's model and its active set, mixing property access through host handles with calls
 * on the native objects behind them. Others use sets and options that belong to no model, or a
 * copy of the model that was saved and loaded.
 */
#include "core/QuantityComponent.h"
#include "model/Model.h"
#include "settings/ConfigurationSet.h"
#include "settings/ConfigurationSetRuntimeOptions.h"
#include "settings/ConfigurationSetSolverOptions.h"
#include "settings/StatesToLog.h"
#include "support/Session.h"
#include "toolbox/Serialization.h"

namespace qelcos {
namespace {

using namespace session;

class ConfigurationSetTest : public testing::Test {
protected:
    // The tests delete what they load themselves; this removes just the fixture's model.
    void TearDown() override { call("delete", model); }

    const kxArray model = call("Velorin.Model", "m");
    const kxArray settings = call("getconfigset", model, "active");
};

TEST_F(ConfigurationSetTest, NeedsCompilingUnlessOnlyTheRunChanges) {
    const auto marksCompile = [&](const kxArray& object, const char* property, const auto& newValue) {
        // The flag is cleared before each change, so the answer reflects that change alone and not
        // an earlier one.
        native<ConfigurationSet>(settings).setCompileNeeded(false);
        set(object, property, newValue);
        return native<ConfigurationSet>(settings).isCompileNeeded();
    };
    EXPECT_FALSE(marksCompile(settings, "StopTime", 5));
    EXPECT_FALSE(marksCompile(get(settings, "SolverOptions"), "OutputTimes", 5));
    EXPECT_TRUE(marksCompile(get(settings, "SolverOptions"), "MaxStep", 5));
    EXPECT_TRUE(marksCompile(get(settings, "RuntimeOptions"), "StatesToLog", "all"));
    EXPECT_EQ(native<ConfigurationSet>(settings).getCurrentSimulationType(), 3);
    EXPECT_TRUE(marksCompile(settings, "SolverType", "ssa"));
    EXPECT_EQ(native<ConfigurationSet>(settings).getCurrentSimulationType(), 0);
    // The seed is tried after the switch to `ssa`. Giving one calls for compiling, while taking it
    // away again does not.
    EXPECT_TRUE(marksCompile(get(settings, "SolverOptions"), "RandomState", 5));
    EXPECT_FALSE(marksCompile(get(settings, "SolverOptions"), "RandomState", kxArray()));
}

TEST_F(ConfigurationSetTest, ABareSetDoesWithoutOptionObjects) {
    // A set made directly has no option objects until `addChildConfigurationSets` is called or
    // they are set one by one.
    const kxArray bare = toKxArray(native<Model>(model).addConfigSetObject(new ConfigurationSet));
    EXPECT_TRUE(kxIsEmpty(get(bare, "SolverOptions")));
    EXPECT_TRUE(kxIsEmpty(get(bare, "RuntimeOptions")));
    // Deleting a parameter must also work while the model holds a set without options; the empty
    // text means that no error was raised.
    EXPECT_EQ(errorOf([&] { call("delete", call("addparameter", model, "k")); }), "");
}

TEST_F(ConfigurationSetTest, LetsGoOfOptionObjectsThatAreReplacedOrDestroyed) {
    auto& set = native<ConfigurationSet>(settings);
    // Replacing the runtime options leaves the number of children as it was, and destroying the
    // solver options lowers it by one, hence `children - 1` below.
    const std::size_t children = set.getChildren().size();
    // The handle is taken before the replacement, to show afterwards that the old object is gone.
    const kxArray replaced = get(settings, "RuntimeOptions");
    set.setRuntimeOptions(new ConfigurationSetRuntimeOptions);
    set.getSolverOptions()->destroy();
    EXPECT_FALSE(isValid(replaced));
    EXPECT_EQ(set.getSolverOptions(), nullptr);
    EXPECT_EQ(set.getChildren().size(), children - 1);
}

TEST_F(ConfigurationSetTest, LoadingCannotGiveAnObjectASecondOwner) {
    auto& owner = native<Model>(model);
    auto& set = native<ConfigurationSet>(settings);
    // Each object offered here already has an owner: the set and the new dose belong to the model,
    // and the options belong to the set.
    EXPECT_NE(errorOf([&] { owner.setConfigSets({&set}); }), "");
    EXPECT_NE(errorOf([&] { owner.setDoses({owner.addNewRepeatDose(u"d")}); }), "");
    EXPECT_NE(errorOf([&] { ConfigurationSet().setRuntimeOptions(set.getRuntimeOptions()); }), "");
}

TEST_F(ConfigurationSetTest, ActivationNeedsNoSetWithTheActiveName) {
    const kxArray added = call("addconfigset", model, "added");
    // The active name now matches no set, so activation cannot rely on finding the previous one.
    native<Model>(model).setActiveConfigSetNameHelper(u"lost");
    call("setactiveconfigset", model, added);
    EXPECT_EQ(call("getconfigset", model, "active"), added);
}

TEST(StatesToLogTest, WithoutAModelTheyReachTheHostAsTheyAreHeld) {
    // These options have no set above them, so names are kept as given, without being resolved.
    const kxArray detached = toKxArray(new ConfigurationSetRuntimeOptions);
    set(detached, "StatesToLog", cell("A", "B"));
    EXPECT_TRUE(std::ranges::equal(get(detached, "StatesToLog").cells(), cell("A", "B").cells()));

    const kxArray free = toKxArray(new ConfigurationSet);
    native<ConfigurationSet>(free).addChildConfigurationSets();
    EXPECT_EQ(get(get(free, "RuntimeOptions"), "StatesToLog"), value("all"));
    // Under a set that has no model, a name is refused instead of kept, as there is nothing to
    // find it in.
    EXPECT_EQ(errorOf([&] { set(get(free, "RuntimeOptions"), "StatesToLog", "A"); }), "Velorin:InvalidObject");
}

TEST_F(ConfigurationSetTest, StatesToLogLoseEveryEntryOfTheQuantitiesTakenOut) {
    std::vector<QuantityComponent*> quantities;
    for (const char* name : {"a", "b", "c"})
        quantities.push_back(&native<QuantityComponent>(call("addparameter", model, name)));
    QuantityComponent* const a = quantities[0];
    QuantityComponent* const b = quantities[1];
    QuantityComponent* const c = quantities[2];
    // `a` and `b` are entered twice. Taking out `a` and `c` has to remove both entries of `a` and
    // leave both of `b`.
    StatesToLog states(QuantityList(std::vector{a, b, c, a, b}));

    states.removeStatesToLog(std::vector<const QuantityComponent*>{a, c});
    EXPECT_EQ(states.getComponents()->toVector(), (std::vector{b, b}));

    // Neither value holds a list of quantities: one is the default and the other holds names. The
    // removal throws, and must leave the value unchanged.
    for (StatesToLog other : {StatesToLog(), StatesToLog(StatesToLog::Names{u"a"})}) {
        const StatesToLog before = other;
        EXPECT_THROW(other.removeStatesToLog(std::vector<const QuantityComponent*>{b}), std::bad_variant_access);
        EXPECT_EQ(other, before);
    }
}

TEST_F(ConfigurationSetTest, ALoadedModelKeepsItsListsAndItsActiveSet) {
    call("addspecies", model, "A");
    const kxArray k = call("addparameter", model, "k");
    const kxArray chosen = call("addconfigset", model, "chosen", true);
    set(get(chosen, "RuntimeOptions"), "StatesToLog", k);
    set(get(chosen, "SensitivityAnalysisOptions"), "Inputs", k);

    // The lists must refer to the loaded model's own parameter and not to `k` of the first model,
    // so they are compared with the `Parameters` of `loaded`.
    const kxArray loaded = kxDeserialize(kxSerialize(model));
    const kxArray active = call("getconfigset", loaded, "active");
    EXPECT_EQ(get(active, "Name"), value("chosen"));
    EXPECT_EQ(get(get(active, "RuntimeOptions"), "StatesToLog"), get(loaded, "Parameters"));
    EXPECT_EQ(get(get(active, "SensitivityAnalysisOptions"), "Inputs"), get(loaded, "Parameters"));
    // Loading must not make the untouched default set look as if its states had been chosen.
    EXPECT_EQ(get(get(call("getconfigset", loaded, "default"), "RuntimeOptions"), "StatesToLogSet"), value(false));
    call("delete", loaded);
}

}  // namespace
}  // namespace qelcos
