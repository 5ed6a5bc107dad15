/*
 * Checks the root object, its user library and the events sent to the web interface. The fixture
 * gives each test a new root and puts a recording function in place of `qelgate`, which shows what
 * kinds of library entry were reported and can be made to fail. Changes of entries are reported
 * once enableSynchronizationOfLibrariesToDisk has been called. Reports and web events are emptied
 * as they are read, so a check sees only what happened since the last reading.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <utility>

#include "host/KParseTreeUstr.h"
#include "host/SearchPath.h"
#include "library/Library.h"
#include "library/Root.h"
#include "support/Session.h"
#include "toolbox/UnitManager.h"

namespace {

using namespace session;
using Orvane::PathManagement::PathEvent;
using qelcos::Root;
using testing::ElementsAre;
using testing::IsEmpty;

/// A root that no other test has touched, and a "qelgate" that takes notes.
class RootTest : public testing::Test {
protected:
    void SetUp() override {
        restart();
        // What defineFunction returns is kept, so that TearDown can put it back under the same
        // name.
        realGate_ = tessal::defineFunction("qelgate", [this](int /*nlhs*/, std::span<const kxArray> inputs) {
            if (inputs[0].text() == u"privateupdatelibrary") reports_.push_back(fl::i18n::to_string(inputs[1].text()));
            // The failure comes after the note, so a report that fails has still been recorded.
            if (failure) failure();
            return std::vector<kxArray>();
        });
    }

    // The replacement function captures `this` and may still have a failure set, so it is taken
    // out before the root is torn down and before the fixture goes.
    void TearDown() override {
        tessal::defineFunction("qelgate", realGate_);
        restart();
    }

    // The handle is fetched last because the cleanup invalidates the one held before.
    void restart() {
        Root::cleanupForUnitTest();
        JXInitialize_libqwzb_model();
        root = call("Velorin.Root.getroot");
    }

    // Hands the entry back, so that a test can create, add and keep it in one expression.
    kxArray added(const kxArray& entry) const {
        call("addtolibrary", root, entry);
        return entry;
    }

    std::vector<std::string> takeReports() { return std::exchange(reports_, {}); }

    /// A model whose events reach the web user interface.
    kxArray watchedModel() const {
        const kxArray model = call("Velorin.Model", "m");
        set(model, "SendEvents", true);
        set(root, "SendJSEvents", true);
        return model;
    }

    // Takes every pending event and counts those of the given name. Events of other names are lost
    // with them, so two names cannot be counted one after the other.
    static int takeWebEventsNamed(const std::u16string& name) {
        const kxArray events = tessal::takeWebEvents();
        int count = 0;
        for (const kxArray& event : events.cells()) count += event.cells()[0].text() == name ? 1 : 0;
        return count;
    }

    kxArray root;
    // Runs within each call of the gate when set; while it is empty the gate succeeds.
    std::function<void()> failure;

private:
    tessal::HostFunction realGate_;
    std::vector<std::string> reports_;
};

TEST_F(RootTest, ALibraryLetsGoOfAKineticLawByName) {
    const kxArray law = added(call("Velorin.AbstractKineticLaw", "Square", "k*S^2"));
    qelcos::Library& library = *native<Root>(root).getUserLibrary();

    // Names are matched by case: 'square' does not find 'Square', which gives a warning and leaves
    // the entry in place.
    EXPECT_THAT(warningsOf([&] { library.removeAbstractKineticLawByName(u"square"); }),
                ElementsAre("Velorin:AKLDoesNotExistInUser"));
    library.removeAbstractKineticLawByName(u"Square");
    // Removal does not delete the object. It lives on without a parent, which is why the test
    // deletes it itself at the end.
    EXPECT_TRUE(isValid(law));
    EXPECT_EQ(native<qelcos::ModelComponent>(law).getParent(), nullptr);
    EXPECT_THAT(get(get(root, "UserDefinedLibrary"), "KineticLaws").objects(), IsEmpty());
    call("delete", law);
}

TEST_F(RootTest, AFreshRootKnowsNothingOfTheOldOne) {
    // restart() overwrites `root`, so the old handle needs a variable of its own.
    const kxArray oldRoot = root;
    const kxArray model = call("Velorin.Model", "m");
    const kxArray unit = added(call("Velorin.Unit", "dozen", "item", 12));
    added(call("Velorin.UnitPrefix", "myria", 4));

    restart();
    EXPECT_FALSE(isValid(oldRoot) || isValid(model) || isValid(unit));
    using qelcos::misc_defs::libtype;
    using enum qelcos::misc_defs::RootVectorSource;
    EXPECT_EQ(Root::getInstance()->getRootVectorSource(libtype::unitprefix, u"milli"), BuiltIn);
    EXPECT_EQ(Root::getInstance()->getRootVectorSource(libtype::unitprefix, u"myria"), None);
    // The unit manager is a singleton outside the root, so it has to forget the old library's
    // units too.
    EXPECT_FALSE(QWUnits::UnitManager::Instance().isUnitRegistered(u"dozen"));
}

TEST_F(RootTest, EntriesAddedBeforeSynchronizationStartsAreNotListenedTo) {
    const kxArray unit = added(call("Velorin.Unit", "dozen", "item", 12));
    call("enableSynchronizationOfLibrariesToDisk", root);
    set(unit, "Notes", "twelve");
    EXPECT_THAT(takeReports(), IsEmpty());

    // The removal is reported although writes to this entry are not: it is the library that
    // changes here, not the entry.
    call("removefromlibrary", root, unit);
    EXPECT_THAT(takeReports(), ElementsAre("unit"));
}

TEST_F(RootTest, EachChangeOfAnEntryIsReportedOnce) {
    struct Case {
        kxArray entry;
        std::string kind;
        std::vector<std::pair<const char*, kxArray>> writes;
    };
    // A prefix is reported under the kind 'unit' as well, so only two kinds occur in the three
    // cases.
    Case cases[] = {
        {call("Velorin.Unit", "dozen", "item", 12), "unit", {{"Composition", value("mole")}, {"Multiplier", value(2)}}},
        {call("Velorin.UnitPrefix", "myria", 4), "unit", {{"Exponent", value(5)}}},
        {call("Velorin.AbstractKineticLaw", "Square", "k"),
         "kineticlaw",
         {{"Expression", value("k*S")}, {"ParameterVariables", cell("k")}, {"SpeciesVariables", cell("S")}}}};
    call("enableSynchronizationOfLibrariesToDisk", root);

    for (auto& [entry, kind, writes] : cases) {
        added(entry);
        // The second add finds the entry already there and must not report again.
        added(entry);
        EXPECT_THAT(takeReports(), ElementsAre(kind));

        // Every kind has these four properties too, so the unit goes through 2 + 4 = 6 writes, the
        // prefix through 5 and the law through 7, with one report for each.
        for (const char* common : {"Name", "Notes", "Tag", "UserData"}) writes.emplace_back(common, value("changed"));
        for (const auto& [property, newValue] : writes) {
            set(entry, property, newValue);
            EXPECT_THAT(takeReports(), ElementsAre(kind)) << property;
        }

        call("rename", entry, "renamed");
        call("rename", entry, "renamed");
        // Of the three renames only the first changes anything: the second repeats the name and
        // this one is refused, so one report is left.
        EXPECT_NE(errorOf([&, &entry = entry] { call("rename", entry, "[bad]"); }), "");
        EXPECT_THAT(takeReports(), ElementsAre(kind));

        call("removefromlibrary", root, entry);
        set(entry, "Notes", "no longer stored");
        // One report for the removal and none for the write after it, as the entry is no longer
        // listened to.
        EXPECT_THAT(takeReports(), ElementsAre(kind));
    }
}

TEST_F(RootTest, AnEntryThatLeavesOnAnotherObjectsAccountIsNoLongerReported) {
    call("enableSynchronizationOfLibrariesToDisk", root);
    const kxArray replaced = added(call("Velorin.Unit", "dozen", "item", 12));
    const kxArray removedByName = added(call("Velorin.Unit", "dozen", "item", 13));
    // The second 'dozen' has taken the place of the first, and removing by the first object goes
    // by name and takes out the second. That makes three reports: two adds and one removal.
    call("removefromlibrary", root, replaced);
    EXPECT_THAT(takeReports(), ElementsAre("unit", "unit", "unit"));

    set(replaced, "Notes", "old");
    set(removedByName, "Notes", "old");
    EXPECT_THAT(takeReports(), IsEmpty());
}

TEST_F(RootTest, AFailedReportWarnsAndTheChangeStands) {
    call("enableSynchronizationOfLibrariesToDisk", root);
    // Calling an unknown function raises a user error, the sort that is turned into a warning.
    failure = [] { call("noSuchFunction"); };
    const auto outOfSync = ElementsAre("Velorin:ZB_ROOT_LIBRARY_MAY_BE_OUT_OF_SYNC");
    const kxArray unit = call("Velorin.Unit", "dozen", "item", 12);

    EXPECT_THAT(warningsOf([&] { added(unit); }), outOfSync);
    EXPECT_EQ(get(unit, "Parent"), get(root, "UserDefinedLibrary"));
    EXPECT_THAT(warningsOf([&] { set(unit, "Multiplier", 13); }), outOfSync);
    EXPECT_EQ(get(unit, "Multiplier"), value(13));
    EXPECT_THAT(warningsOf([&] { call("removefromlibrary", root, unit); }), outOfSync);
    EXPECT_EQ(get(unit, "Parent"), kxArray());

    // An exception that is not a user error is not turned into a warning but reaches the caller.
    failure = [] { throw std::runtime_error("not a user error"); };
    EXPECT_THROW(added(unit), std::runtime_error);
}

TEST_F(RootTest, SearchPathEventsRetestUnresolvedNamesUntilTheExit) {
    call("addrule", watchedModel(), "x = helper(1)");
    tessal::takeWebEvents();

    bool onPath = false;
    // Each use flips whether 'helper' exists before announcing the event, so the rule's status
    // really changes every time: found after the first call, missing after the second.
    const auto statusEventsAfter = [&](PathEvent event) {
        KParseTreeUstr::setTessalFcn(u"helper", onPath = !onPath);
        announce(event);
        return takeWebEventsNamed(u"expressionStatus");
    };
    EXPECT_EQ(statusEventsAfter(PathEvent::PathHasBeenChanged), 1);
    EXPECT_EQ(statusEventsAfter(PathEvent::PathHasBeenRefreshed), 1);

    JXTerminate_libqwzb_model();
    // Web events are switched on again after the exit, so that the zeros below cannot come from
    // muted events.
    Root::getInstance()->setSendJSEvents(true);
    EXPECT_EQ(statusEventsAfter(PathEvent::PathHasBeenChanged), 0);
    EXPECT_EQ(statusEventsAfter(PathEvent::PathHasBeenRefreshed), 0);
    JXInitialize_libqwzb_model();
}

TEST_F(RootTest, ASecondEntryDoesNotDoubleTheEvents) {
    // SetUp has already initialized the library once. Listeners registered a second time would
    // make the count 2.
    JXInitialize_libqwzb_model();
    call("addparameter", watchedModel(), "k");
    EXPECT_EQ(takeWebEventsNamed(u"objectAdded"), 1);
}

}  // namespace
