/*
 * Enters and leaves the library through JXInitialize_libqwzb_model and JXTerminate_libqwzb_model
 * and checks what the host then holds: data types, classes, package functions and listeners. These
 * registries belong to the whole process, so a test that exits enters again, and one that replaces
 * a host function or a flag puts it back. The remaining tests walk the metadata of the Velorin
 * package and compare it with fixed expectations.
 */
#include <map>

#include "host/COSClass.h"
#include "host/COSMethodInfo.h"
#include "host/COSPropInfo.h"
#include "host/KParseTreeUstr.h"
#include "host/SearchPath.h"
#include "library/Root.h"
#include "support/Session.h"

namespace {

using namespace session;
using Orvane::PathManagement::PathEvent;

// Its presence in the type repository serves as the sign that the library is entered: it goes with
// the exit and returns with the next entry.
constexpr char kDataType[] = "Velorin.ModelComponent scalar or empty";

TEST(LibraryEntry, AnEntryAfterAnExitBringsBackTheDataTypesButNoSecondClass) {
    kxArray command;
    // defineFunction returns the function it replaces, which is kept so that it can be put back
    // after the exit.
    const tessal::HostFunction gate =
        tessal::defineFunction("qelgate", [&](int, std::span<const kxArray> inputs) -> std::vector<kxArray> {
            // The command is recorded before the throw, so the test can still tell which clean-up
            // the exit asked for.
            command = inputs[0];
            // A failing clean-up must neither escape from the exit nor stop it; the data type has
            // to be gone all the same.
            throw std::runtime_error("the clean-up fails");
        });
    JXTerminate_libqwzb_model();
    // Restored while command is still in scope, because the replacement captures it by reference.
    tessal::defineFunction("qelgate", gate);
    EXPECT_EQ(command, value("qelCleanupForShutdown"));
    EXPECT_FALSE(kcos::COSTypeRepository::hasType(kDataType));

    // Two entries in a row follow one exit. The types must be back, and the class count must not
    // grow with either entry.
    JXInitialize_libqwzb_model();
    JXInitialize_libqwzb_model();
    EXPECT_TRUE(kcos::COSTypeRepository::hasType(kDataType));
    EXPECT_TRUE(kcos::COSTypeRepository::hasType("Velorin.internal.Code.CompiledModel scalar or empty"));
    // The total is fixed, so adding a class to the package or removing one means changing it here.
    EXPECT_EQ(kcos::omGetGlobalPackage("Velorin").getClasses().size(), 34U);
}

TEST(LibraryEntry, AHostThatKeepsClassesPerSessionGetsThePackageAtEveryEntry) {
    const kcos::COSPackage& internal = kcos::omGetSubPackage(kcos::omGetGlobalPackage("Velorin"), "internal");
    // Counted first, because earlier entries have already filled the package.
    const std::size_t functions = internal.getFunctions().size();
    JXInitialize_libqwzb_model();
    EXPECT_EQ(internal.getFunctions().size(), functions);

    omSetKcosUsingUSM(true);
    JXInitialize_libqwzb_model();
    omSetKcosUsingUSM(false);
    // With the flag set, an entry adds the package functions again although they are there
    // already. The 7 is the number of functions that the signature test below lists, so both
    // change together.
    EXPECT_EQ(internal.getFunctions().size(), functions + 7);
}

TEST(LibraryEntry, ASecondEntryDoesNotDoubleTheEvents) {
    JXInitialize_libqwzb_model();
    const kxArray model = call("Velorin.Model", "m");
    int notifications = 0;
    // The listener captures a local counter, so the model is deleted before the test ends.
    model.objects()[0]->addPropertyListener(*model.objectClass().findProperty("Tag"),
                                            [&](auto&, auto&) { ++notifications; });
    set(model, "SendEvents", true);
    set(model, "Tag", "new");
    // One write must give one notification; an entry that attached its events a second time would
    // give two.
    EXPECT_EQ(notifications, 1);
    call("delete", model);
}

TEST(LibraryEntry, EveryClassCanBeDefinedAndNamesOnlyKnownTypes) {
    for (const kcos::COSClass* cls : kcos::omGetGlobalPackage("Velorin").getClasses()) {
        for (const kcos::COSPropInfo* property : cls->getProperties()) {
            // A type word is plain text, so a misspelt one still compiles; looking it up in the
            // repository is what reveals it.
            EXPECT_TRUE(kcos::COSTypeRepository::hasType(property->getTypeWord())) << property->getTypeWord();
        }
        for (const kcos::COSMethodInfo* method : cls->getMethods()) {
            for (const auto& words : {method->getSignature().inputs, method->getSignature().outputs}) {
                for (const std::string& word : words) EXPECT_TRUE(kcos::COSTypeRepository::hasType(word)) << word;
            }
        }
    }
}

TEST(LibraryEntry, ThePackageFunctionsAreStaticAndDeclareTheirTypes) {
    using Words = std::vector<std::string>;
    const std::string set = "Velorin string or char set";
    const std::string components = "Velorin.ModelComponent vector";
    // Each name maps to its input words and then its output words. An empty second list, as for
    // setClipboardData, means that the function returns nothing.
    const std::map<std::string, std::pair<Words, Words>> expected = {
        {"parseExpression", {{"unicodeString", set}, {set, set, "unicodeString", "unicodeString"}}},
        {"serialize", {{"any"}, {"any"}}},
        {"deserialize", {{"any"}, {"any"}}},
        {"setClipboardData", {{"unicodeString", "unicodeString"}, {}}},
        {"getClipboardData", {{"unicodeString"}, {"unicodeString"}}},
        {"paste",
         {{components, "Velorin.ModelComponent scalar or empty", "any"},
          {"any", components, "Velorin.Model scalar or empty"}}},
        {"sortAndFilterCreatedObjectsForUI", {{"Velorin.Model scalar or empty", components}, {components}}},
    };
    // Keyed by name, so a function that an earlier test registered twice still gives one entry.
    std::map<std::string, std::pair<Words, Words>> found;
    for (const kcos::COSMethodInfo* function :
         kcos::omGetSubPackage(kcos::omGetGlobalPackage("Velorin"), "internal").getFunctions()) {
        EXPECT_TRUE(function->isStatic()) << function->getName();
        EXPECT_FALSE(function->getSignature().inputsOpenEnded) << function->getName();
        found[function->getName()] = {function->getSignature().inputs, function->getSignature().outputs};
    }
    // Comparing whole maps also catches a function that was added or dropped, not just a changed
    // signature.
    EXPECT_EQ(found, expected);
}

TEST(LibraryEntry, TheDefaultElementIsANewPlaceholderEachTime) {
    const auto make = [] {
        const kcos::COSClass& object = kcos::COSClass::getClass("Velorin.Object");
        // Asks for one output with no inputs, as the host itself; at(0) throws if nothing comes
        // back.
        return omCallMethod(object, "getDefaultScalarElement", 1, {}, kcos::COSClient::Host).at(0);
    };
    const kxArray first = make();
    EXPECT_EQ(kxGetClassName(first), "Velorin.Placeholder");
    // The second handle must differ from the first, so two users never share one placeholder.
    EXPECT_NE(first, make());
}

TEST(LibraryEntry, EveryClassAnswersThePackagesTraitsAndObjectTheHostDefaults) {
    const kxArray model = call("Velorin.Model", "m");
    for (const kcos::COSClass* cls : kcos::omGetGlobalPackage("Velorin").getClasses()) {
        const kcos::COSClassInfo& info = cls->getInfo();
        // The last four traits flip for Velorin.Object: it alone is constructed on load, and it
        // alone refuses truncated property names and tells upper from lower case.
        const bool root = cls->getName() == "Velorin.Object";
        EXPECT_TRUE(info.classTraitAfterContainment()) << cls->getName();
        EXPECT_EQ(info.classTraitAfterConnectAccess(), 0) << cls->getName();
        EXPECT_EQ(info.classTraitAfterInexactWarning(), !root) << cls->getName();
        EXPECT_EQ(info.isConstructedOnLoad(), root) << cls->getName();
        EXPECT_EQ(info.isPropertyTruncationAllowed(), !root) << cls->getName();
        EXPECT_EQ(info.arePropertiesCaseInsensitive(), !root) << cls->getName();
    }
    const kcos::COSClassInfo& object = kcos::COSClass::getClass("Velorin.Object").getInfo();
    EXPECT_STREQ(object.getName(), "Object");
    // The answer is no even for a live model, an instance of a different class.
    EXPECT_FALSE(object.isOkToDestroyInstance(*model.objects()[0]));
    EXPECT_FALSE(kcos::COSTypeRepository::hasType("Velorin.Object scalar or empty"));
    EXPECT_FALSE(kcos::COSTypeRepository::hasType("Velorin.Object vector or empty numeric"));
    call("delete", model);
}

TEST(LibraryEntry, TheExitKeepsThePathListenersOfAHostThatIsNowDeployed) {
    // Returns how many web events a path change causes after an exit made with the given deployed
    // state.
    const auto statusEventsAfterExit = [](bool deployed) {
        const kxArray model = call("Velorin.Model", "m");
        set(model, "SendEvents", true);
        // The rule calls a function that is unknown at first, so a listener that is still attached
        // has something to report once helper appears.
        call("addrule", model, "x = helper(1)");
        // Must be set before the exit, whose handling of the listeners depends on it, and is
        // cleared right after so that nothing later sees it.
        kcrInstance::GetKCR()->setDeployed(deployed);
        JXTerminate_libqwzb_model();
        kcrInstance::GetKCR()->setDeployed(false);

        qelcos::Root::getInstance()->setSendJSEvents(true);
        // Discards events that are already waiting, so the count below covers only the path
        // change.
        tessal::takeWebEvents();
        // The function has to exist before the announcement, because the listeners react to the
        // announcement and not to this call.
        KParseTreeUstr::setTessalFcn(u"helper", true);
        Orvane::PathManagement::announce(PathEvent::PathHasBeenChanged);
        KParseTreeUstr::setTessalFcn(u"helper", false);
        const std::size_t events = tessal::takeWebEvents().size();
        // The library must be entered again before the model is deleted, and the next round and
        // later tests need it too.
        JXInitialize_libqwzb_model();
        call("delete", model);
        return events;
    };
    // An ordinary exit detaches the path listener, so the change goes unnoticed; a deployed one
    // keeps it, and the one rule gives one event.
    EXPECT_EQ(statusEventsAfterExit(false), 0U);
    EXPECT_EQ(statusEventsAfterExit(true), 1U);
}

}  // namespace
