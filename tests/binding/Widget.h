#pragma once

#include "binding/types/HostClass.h"
#include "support/Session.h"
#include "toolbox/TransactionManager.h"

namespace qelcos {

/// An abstract class and a concrete one that exist only to be bound. Widget.cpp declares their members.
class Part : public ZBCOSAPI {
public:
    const char* getType() const override { return "widget"; }
};

class Widget : public Part {
public:
    Widget() { ++liveCount; }
    ~Widget() override { --liveCount; }

    const ZBCOSAPI* getUndoKey() const override { return parent ? parent->getUndoKey() : this; }
    bool isOkToDestroy() override { return name != u"stubborn"; }
    void handleDelete() override;

    /// Refuses negative numbers.
    void setSize(double newSize);

    /// These can be undone.
    void adopt(Widget& part);
    Widget& addPart(std::u16string partName);

    static inline int liveCount = 0;
    std::u16string name;
    double size = 0;
    int sizeWrites = 0;
    Widget* parent = nullptr;
    IndexedList<Widget> parts;
};

/// The one object of its class.
class Lonely : public Part {
public:
    static Lonely* getInstance();
};

template <>
inline constexpr HostClass kHostClass<Part>{"Test.Part", ""};
template <>
inline constexpr HostClass kHostClass<Widget>{"Test.Widget", "widget"};
template <>
inline constexpr HostClass kHostClass<Lonely>{"Test.Lonely", "lonely"};

/// Gives each test a widget with an undo history, and checks that no widget outlives the test.
class WidgetTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    static TransactionFramework::TransactionManager& manager() {
        return TransactionFramework::TransactionManager::getInstance();
    }
    Widget& nativeWidget() const { return session::native<Widget>(widget); }
    double undoSteps() const { return manager().undoIndex(nativeWidget()); }
    static kxArray makeDeletedWidget();

    kxArray widget;
};

}  // namespace qelcos
