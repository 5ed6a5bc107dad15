/*
 * Builds a small tree of parts and binds it to the host, so that constructors, properties,
 * methods, copying and deletion can be tested across the binding. Parts join a tree through adopt,
 * which addPart, the list setters and the copy hook all go through, and which pushes an undo step
 * for the new part. The class descriptions are put in the host package by SetUpTestSuite; SetUp
 * then makes a widget through its bound constructor and hands it to the transaction manager.
 * TearDown relies on the count of live widgets that all tests share.
 */
#include "binding/Widget.h"

#include "binding/classes/ZBCOSClassInfo.h"
#include "core/ComponentType.h"
#include "core/Messages.h"
#include "host/COSClass.h"

namespace qelcos {

using TransactionFramework::TransactionManager;

void Widget::handleDelete() {
    // The widget leaves its parent's list before the base class goes on with the deletion, so that
    // the list no longer names it. The top of a tree has no parent and skips this.
    if (parent) parent->parts.remove(this);
    Part::handleDelete();
}

void Widget::setSize(double newSize) {
    // Counted before the check, so refused writes count too: after setSize(2) and setSize(-1) on a
    // new widget, sizeWrites is 2 and size is still 2.
    ++sizeWrites;
    if (newSize < 0) qelError("Test:Negative", bmodel::PlaceholderMessage("negative"));
    size = newSize;
}

void Widget::adopt(Widget& part) {
    // From here on the part's getUndoKey climbs to the same object as this widget's.
    part.parent = this;
    parts.push_back(&part);
    addChild(&part);
    // Undoing the step destroys the part. The step tests its ObjectRef first, because the part may
    // be gone by then, and in that case does nothing.
    TransactionManager::getInstance().push(
        *this, [added = ObjectRef<Widget>(part)] { added ? added->destroy() : void(); }, u"Add part");
}

Widget& Widget::addPart(std::u16string partName) {
    auto* part = new Widget;
    part->name = std::move(partName);
    adopt(*part);
    return *part;
}

Lonely* Lonely::getInstance() {
    static BoundPtr<Lonely> instance;
    // The object is made at the first call, not at program start, and its session-end callback is
    // registered along with it.
    if (!instance) {
        instance = BoundPtr<Lonely>(std::make_unique<Lonely>());
        tessal::atSessionEnd([] { delete instance.get(); });
    }
    return instance.get();
}

namespace {

// The bound function hands its argument straight back, so a call shows a T going through both
// conversions, from the host and to it. Where T is a reference or a pointer, the lambda returns
// the very object it was given.
template <class T>
void addEcho(ZBCOSFactory& factory, const char* name) {
    factory.addStaticMethod(name, [](T argument) -> T { return argument; });
}

class COSPart final : public ZBCOSClassInfo<Part> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<ZBCOSAPI>();
        factory.addProperty("Type", &ZBCOSAPI::getType);
        factory.addGetMethod();
        factory.addSetMethod();
    }
};

class COSLonely final : public ZBSingletonCOSClassInfo<Lonely> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<Part>();
        factory.addSingleton<Lonely>("getlonely");
    }
};

class COSWidget final : public ZBCOSClassInfo<Widget> {
    void defineMembers(ZBCOSFactory& factory) const override {
        factory.addSuperclass<Part>();
        defineProperties(factory);
        defineMethods(factory);
        defineEchoes(factory);
    }

    // Serves as the setter of Name and also as the body of the constructor that takes a name.
    static void setName(Widget& widget, std::u16string name) { widget.name = std::move(name); }

    static void defineProperties(ZBCOSFactory& factory) {
        const auto getSize = [](const Widget& widget) { return widget.size; };
        const auto getParts = [](const Widget& widget) -> const IndexedList<Widget>& { return widget.parts; };
        // Assigning a list adopts each of its widgets and removes none, so parts already there
        // stay, and each adopted widget gets an undo step of its own.
        const auto setParts = [](Widget& widget, const std::vector<Widget*>& parts) {
            for (Widget* part : parts) widget.adopt(*part);
        };
        factory.addProperty(
            "Name", [](const Widget& widget) { return widget.name; }, &setName);
        factory.addProperty("Size", getSize, &Widget::setSize, observable);
        // The three size properties share getter and setter and differ only in name and flags, so
        // a write through one shows in the others and in sizeWrites.
        factory.addProperty("HiddenSize", getSize, &Widget::setSize, secondName | hidden);
        factory.addProperty("UnrecordedSize", getSize, &Widget::setSize, secondName | notUndoable | noAbortSet);
        factory.addProperty("Parts", getParts, setParts, childList);
        // Reading by index deliberately differs from reading the whole list, which tells the two
        // paths apart: index 0 gives the widget itself, not its first part, and other indexes give
        // null.
        factory.addProperty(
            "BuiltParts", [](Widget& widget) { return widget.parts.toVector(); }, setParts,
            [](Widget& widget, std::size_t index) { return index == 0 ? &widget : nullptr; }, childList | dependent);
        factory.addProperty("Owner", [](const Widget& widget) { return widget.parent; });
    }

    static void defineMethods(ZBCOSFactory& factory) {
        factory.addConstructor(nameValuePairs);
        factory.addConstructor(&setName, nameValuePairs);
        factory.addMethod("addpart", &Widget::addPart, nameValuePairs);
        factory.addMethod("resize", &Widget::setSize, nameValuePairs);
        factory.addMethod("resizeQuietly", &Widget::setSize, returnsNothing);
        // One result of each kind: a unique_ptr, a BoundPtr and a plain number.
        factory.addMethod("spawn", [](Widget&) {
            return std::tuple(std::make_unique<Widget>(), BoundPtr<Widget>(std::make_unique<Widget>()), 3.0);
        });
        // The declared type is the base class while the object is a Widget.
        factory.addMethod("unwrapped", [](Widget&) -> Part* { return new Widget; });
        factory.addMethod("withGap", [](Widget& widget) {
            return std::pair(std::vector<Part*>{&widget, nullptr}, true);
        });
        factory.addMethod("viaHost", "Test.hostFunction");
        // The part is added before the name is checked, so a copy refused for an empty name has
        // already changed the parent. The copy itself is named and adopted only after the check.
        factory.addCopyObj([](Widget& copy, Widget& parent, const std::u16string& name) {
            parent.addPart(u"side effect");
            if (name.empty()) qelError("Test:NoName", bmodel::PlaceholderMessage("no name"));
            copy.name = name;
            parent.adopt(copy);
        });
        factory.addDelete([](Widget& widget) {
            if (widget.name == u"precious") qelError("Test:Precious", bmodel::PlaceholderMessage("precious"));
        });
    }

    static void defineEchoes(ZBCOSFactory& factory) {
        addEcho<bool>(factory, "logical");
        addEcho<int>(factory, "int");
        addEcho<std::uint64_t>(factory, "count");
        addEcho<double>(factory, "number");
        addEcho<bcomptype>(factory, "kind");
        addEcho<std::string>(factory, "ascii");
        addEcho<const std::u16string&>(factory, "text");
        addEcho<std::vector<double>>(factory, "numbers");
        addEcho<std::vector<bool>>(factory, "logicals");
        addEcho<std::vector<std::u16string>>(factory, "texts");
        addEcho<std::set<std::u16string>>(factory, "textSet");
        addEcho<const kxArray&>(factory, "any");
        addEcho<const Part&>(factory, "reference");
        addEcho<const Part*>(factory, "pointer");
        addEcho<std::vector<Part*>>(factory, "list");
        addEcho<boost::optional<std::vector<Part*>>>(factory, "optionalList");
        // Tells a missing list from an empty one: an empty list that was passed still gives true.
        factory.addStaticMethod("isGiven", [](boost::optional<std::vector<Part*>> list) { return list.has_value(); });
    }
};

}  // namespace

void WidgetTest::SetUpTestSuite() {
    // Registration outlasts the suite, so a further setup in the same session must not add the
    // classes again.
    if (kcos::COSClass::findClass(kHostClass<Widget>.name)) return;
    kcos::COSPackage& package = kcos::omGetGlobalPackage("Test");
    package.addClass(std::make_unique<COSPart>());
    package.addClass(std::make_unique<COSWidget>());
    package.addClass(std::make_unique<COSLonely>());
    ZBCOSFactory::addFunction("Test.inner.twice", [](double number) { return 2 * number; });
    ZBCOSFactory::addFunction("Test.inner.thrice.", [](double number) { return 3 * number; });
}

void WidgetTest::SetUp() {
    widget = session::call("Test.Widget", "top");
    manager().addObject(nativeWidget());
}

void WidgetTest::TearDown() {
    // The fixture's handle has to go first, or its widget could still be counted below.
    widget = {};
    EXPECT_EQ(Widget::liveCount, 0);
}

kxArray WidgetTest::makeDeletedWidget() {
    const kxArray deleted = session::call("Test.Widget");
    session::call("delete", deleted);
    return deleted;
}

}  // namespace qelcos
