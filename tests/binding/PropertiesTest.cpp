#include "binding/Widget.h"
#include "binding/properties/ZBCOSOptions.h"
#include "host/COSClass.h"
#include "host/COSPropInfo.h"

namespace qelcos {
namespace {

using namespace session;
using namespace TransactionFramework;

class ChangeLog : public EventListener {
public:
    void handleEvents(const ZBCOSAPI*, std::span<const std::unique_ptr<EventInfo>> records, const std::u16string&,
                      UndoRedoStatus) override {
        for (const auto& record : records) {
            if (const auto* change = dynamic_cast<const PropertyChanged*>(record.get())) {
                names.push_back(change->getPropertyName());
            }
        }
    }

    std::vector<std::string> names;
};

class Properties : public WidgetTest {
protected:
    Properties() { manager().registerEventListener(log); }
    ~Properties() override { manager().unregisterEventListener(log); }

    std::shared_ptr<ChangeLog> log = std::make_shared<ChangeLog>();
};

TEST(Options, TheRightSideWinsWhereItIsExplicit) {
    constexpr ZBCOSOptions shown{ZBCOSAttribute::Visible, true};
    EXPECT_TRUE((hidden | shown).has(ZBCOSAttribute::Visible));
    EXPECT_FALSE((shown | (hidden | observable)).has(ZBCOSAttribute::Visible));
    EXPECT_FALSE((hidden | ZBCOSOptions()).has(ZBCOSAttribute::Visible));
    EXPECT_EQ((protectedAccess | privateSet).getAccess(), kcos::COSAccess::Protected);
    EXPECT_EQ((protectedAccess | privateAccess).getAccess(), kcos::COSAccess::Private);
    EXPECT_EQ(privateAccess.getSetAccess(), kcos::COSAccess::Public);
}

TEST_F(Properties, AWriteIsOneStepThatCanBeUndoneAndRedone) {
    set(widget, "Size", 2);
    set(widget, "Size", 2);
    set(widget, "siz", 3);
    EXPECT_EQ(undoSteps(), 2);
    manager().undo(nativeWidget());
    EXPECT_EQ(get(widget, "Size"), value(2));
    manager().redo(nativeWidget());
    EXPECT_EQ(get(widget, "Size"), value(3));
}

TEST_F(Properties, AttributesDecideOnTheStepAndTheEvent) {
    set(widget, "Name", "quiet");
    set(widget, "HiddenSize", 1);
    set(widget, "Size", 2);
    set(widget, "UnrecordedSize", 2);
    EXPECT_EQ(undoSteps(), 3);
    EXPECT_EQ(log->names, (std::vector<std::string>{"Size", "UnrecordedSize"}));
}

TEST_F(Properties, ARefusedWriteLeavesNoTraceAndRunsTheSetterOnce) {
    EXPECT_EQ(errorOf([&] { set(widget, "Size", -1); }), "Test:Negative");
    EXPECT_EQ(nativeWidget().sizeWrites, 1);
    nativeWidget().setIsBuiltIn(true);
    EXPECT_EQ(errorOf([&] { set(widget, "Size", 1); }), "Velorin:CannotChangeBuiltinLibraryComponent");
    EXPECT_EQ(get(widget, "Size"), value(0));
    EXPECT_EQ(undoSteps(), 0);
    EXPECT_TRUE(log->names.empty());
}

TEST_F(Properties, ReadOnlyPropertiesAndChildListsAreClosedToScripts) {
    EXPECT_NE(errorOf([&] { set(widget, "Owner", widget); }), "");
    EXPECT_NE(errorOf([&] { set(widget, "Parts", call("Test.Widget")); }), "");
    const kcos::COSPropInfo& owner = *widget.objectClass().findProperty("Owner");
    EXPECT_TRUE(owner.isTransient());
    EXPECT_FALSE(owner.isCopyAllowed());
}

TEST_F(Properties, ADeletedObjectCanBeNeitherReadNorWritten) {
    const kxArray deleted = makeDeletedWidget();
    EXPECT_NE(errorOf([&] { get(deleted, "Size"); }), "");
    EXPECT_NE(errorOf([&] { set(deleted, "Size", 1); }), "");
}

TEST_F(Properties, ListsGiveSingleElements) {
    EXPECT_EQ(get(widget, "Parts"), omCreateKCOSMatrix(0, 1, widget.objectClass()));
    const kxArray first = call("addpart", widget, "a");
    const kxArray second = call("addpart", widget, "b");
    EXPECT_EQ(get(widget, "Parts"), column(first, second));

    kcos::COSInterface& object = *widget.objects()[0];
    EXPECT_EQ(omGetPropertyElement(object, "Parts", 1), second);
    EXPECT_EQ(omGetPropertyElement(object, "Parts", 2), std::nullopt);
    EXPECT_EQ(omGetPropertyElement(object, "BuiltParts", 0), widget);
    EXPECT_EQ(omGetPropertyElement(object, "Size", 0), std::nullopt);
}

}  // namespace
}  // namespace qelcos
