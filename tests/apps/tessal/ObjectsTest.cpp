/*
 * Runs scripts over handle objects of a small package built here, in which Tree.Leaf and Tree.Twig
 * derive from Tree.Node. runWithTree registers the classes on first use, prepares the variables a,
 * b and n, and strips what that preparation printed. Property values live in the Node behind each
 * object, and Slot announces whole reads and writes on the console. The expected texts thus record
 * which properties a statement touched and in what order, not just its result.
 */
#include <gmock/gmock.h>

#include <map>

#include "apps/tessal/RunScript.h"
#include "host/COSClass.h"
#include "host/COSMethodInfo.h"
#include "host/COSPropInfo.h"

namespace tessal::command {
namespace {

using kcos::COSInterface;
using kcos::COSValue;

using Words = std::vector<std::string>;

// The native half of an object. It refers back to its host object, which destroyInstance needs,
// and holds the property values by name.
struct Node {
    COSInterface& object;
    std::map<std::string, kxArray> slots;
};

// The reference points into the array that the value carries, so it must not outlive that array.
const kxArray& arrayIn(COSValue value) { return *value.asPointer<kxArray>(); }

/// A property that holds anything. It announces each write, and says on the console when it is written or read whole.
class Slot final : public kcos::COSPropInfo {
public:
    // Only the pointer to the name is kept, so the text must outlive the property; the callers
    // here pass literals.
    explicit Slot(const char* name, bool visible = true) : name_(name), visible_(visible) {}

    const char* getName() const override { return name_; }
    const std::string& getTypeWord() const override { return typeWord_; }
    // A hidden property can still be read and written by name, as the scripts do with Secret, but
    // properties(a) leaves it out.
    bool isVisible() const override { return visible_; }
    bool isAbortSet() const override { return false; }
    bool hasSetter() const override { return true; }
    // Frees the array that getNativeValue allocated; each value read must come back here once.
    void destroyValue(COSValue value) const noexcept override { delete value.asPointer<kxArray>(); }
    COSValue getNativeValue(void* native) const override { return COSValue::fromPointer(new kxArray(slot(native))); }
    void setNativeValue(void* native, COSValue value) const override { slot(native) = arrayIn(value); }

    // The announcement is made here and not in getNativeValue, so a read that goes straight to the
    // native value prints nothing.
    COSValue getValue(COSInterface& object) const override {
        services::io::uout() << "get " << name_ << ';';
        return getNativeValue(object.getNative());
    }

    // The value is stored before listeners are told, so a PostSet callback that reads the property
    // finds the new one. The announcement comes first, which puts "set Value;" ahead of whatever a
    // listener prints.
    void setValue(COSInterface& object, COSValue value) const override {
        services::io::uout() << "set " << name_ << ';';
        setNativeValue(object.getNative(), value);
        object.notifyPropertyChanged(name_);
    }

    // Fetches one object without announcing a whole read, which is why n.List(2).Value = 3 prints
    // no "get List;". The index counts from zero: List(2) arrives as 1 and yields b. A slot that
    // holds no objects, or an index past the end, gives an empty optional instead of an exception.
    std::optional<kxArray> getElement(COSInterface& object, std::size_t index) const override {
        const kxArray& list = slot(object.getNative());
        if (!omIsKCOS(list) || index >= list.size()) return {};
        return omCreateKCOSScalar(list.objects()[index]);
    }

private:
    // The map's operator[] makes a missing entry, so a property that was never written reads as a
    // default-constructed kxArray.
    kxArray& slot(void* native) const { return static_cast<Node*>(native)->slots[name_]; }

    const char* name_;
    bool visible_;
    std::string typeWord_ = "any";
};

/// A method that gives back its last input.
class Last final : public kcos::COSMethodInfo {
public:
    Last(const char* name, Words inputs) : name_(name), signature_{std::move(inputs), {"any"}} {}

    const char* getName() const override { return name_; }
    const kcos::COSMethodSignature& getSignature() const override { return signature_; }
    // A first input of type "any" marks a method that needs no object, so "same" is static and
    // "last" is not. The list of inputs must not be empty, since front() is called on it.
    bool isStatic() const override { return signature_.inputs.front() == "any"; }

    void invoke(kcos::COSClient, int& nlhs, std::span<COSValue> outputs, std::span<const COSValue> in) const override {
        // The input stays with the caller and a newly allocated array goes out. With the object as
        // the only input, that object is also the last one, so a.last gives a.
        outputs[0] = COSValue::fromPointer(new kxArray(arrayIn(in.back())));
        nlhs = 1;
    }

private:
    const char* name_;
    kcos::COSMethodSignature signature_;
};

/// "Tree.Node", or a subclass of it that adds a property.
class NodeClass final : public kcos::COSClassInfo {
public:
    explicit NodeClass(const char* name) : name_(name) {}

    const char* getName() const override { return name_; }
    // Ownership passes to the host until it calls destroyInstance with the same pointer.
    void* createInstance(COSInterface& object) const override { return new Node{object, {}}; }

    void destroyInstance(void* native) const override {
        // The unique_ptr takes over first, so the Node is freed even if invalidate throws, yet
        // stays alive during the call that reaches the object through it.
        const std::unique_ptr<Node> node(static_cast<Node*>(native));
        node->object.invalidate();
    }

    void defineClass(kcos::COSClassBuilder& builder) const override {
        // One class serves all three names: Node defines the base members, and the other two only
        // name their superclass and add Colour.
        if (builder.getClassName() != "Node") {
            builder.addSuperclass("Tree.Node");
            builder.addPropertyInfo(std::make_unique<Slot>("Colour"));
            return;
        }
        builder.addPropertyInfo(std::make_unique<Slot>("Value"));
        builder.addPropertyInfo(std::make_unique<Slot>("Secret", false));
        builder.addPropertyInfo(std::make_unique<Slot>("List"));
        // The two overloads let a script write both a.last and last(n, a).
        builder.addMethodInfo(std::make_unique<Last>("last", Words{"Tree.Node"}));
        builder.addMethodInfo(std::make_unique<Last>("last", Words{"Tree.Node", "any"}));
        builder.addMethodInfo(std::make_unique<Last>("same", Words{"any"}));
    }

private:
    const char* name_;
};

/// What `script` prints when `a` is a Tree.Leaf, `b` a Tree.Twig and `n` a Tree.Node that lists them.
std::string runWithTree(const std::string& script) {
    // The package outlives a single test, so the classes are added only when Tree.Node cannot be
    // found yet.
    if (!kcos::COSClass::findClass("Tree.Node")) {
        for (const char* name : {"Node", "Leaf", "Twig"}) {
            kcos::omGetGlobalPackage("Tree").addClass(std::make_unique<NodeClass>(name));
        }
    }
    const std::string output = runScript("a = Tree.Leaf; b = Tree.Twig(); n = Tree.Node; n.List = [a; b];" + script);
    constexpr std::string_view kSetUp = "set List;";
    // If the set-up printed something else, the text is returned whole, so the failure shows what
    // went wrong there.
    return output.starts_with(kSetUp) ? output.substr(kSetUp.size()) : output;
}

TEST(Objects, AChainWritesOnlyItsLastProperty) {
    // A handle inside a container is written directly, without writing the container back. In the
    // last case n.Value holds a struct, so storing a in it takes "get Value;set Value;", but the
    // Colour of that stored object needs only "get Value;set Colour;". The logical index [false,
    // true] cannot use getElement and reads the whole list first.
    const std::pair<const char*, const char*> cases[] = {
        {"n.List(2).Value = 3; b.Value", "set Value;get Value;3\n"},
        {"n.List([false, true]).Value = 3;", "get List;set Value;"},
        {"last(n, a).Secret = 1; a.Secret", "set Secret;get Secret;1\n"},
        {"n.last(a).last.Value = 2; Tree.Node.same(b).Value = 3; [a.Value, b.Value](2)",
         "set Value;set Value;get Value;get Value;3\n"},
        {"s.nodes = {n}; s.nodes{1}.Value = 4; n.Value", "set Value;get Value;4\n"},
        {"n.Value.list{1} = a; n.Value.list{1}.Colour = 5;", "get Value;set Value;get Value;set Colour;"},
    };
    for (const auto& [script, output] : cases) EXPECT_EQ(runWithTree(script), output) << script;
}

TEST(Objects, ArraysHaveTheNearestCommonClassAndKeepDeletedElements) {
    // A Leaf and a Twig meet in Tree.Node, while all([1, 3]) picks two Leaves and narrows to
    // Tree.Leaf. An empty object array keeps its class alone but does not widen a join: [none; b]
    // is a Tree.Twig. After a.delete the handle is invalid, yet it still equals the one kept in
    // all(3). A passing expect prints nothing, so the expected text is empty.
    EXPECT_EQ(
        runWithTree("all = [a, [], b, a]; none = all([]); two = [a, a]; two(2) = b;"
                    "expect({class(all), class(all([1, 3])), class(two)}, {'Tree.Node', 'Tree.Leaf', 'Tree.Node'});"
                    "expect({class([[], none]), class([none; b])}, {'Tree.Node', 'Tree.Twig'});"
                    "expect(raises(@() expect(a, Tree.Leaf)), 'Tessal:ExpectationFailed');"
                    "expect(all == a, [true, false, true]); expect(a ~= b, true);"
                    "a.delete; expect(isvalid([b; a]), [true, false]); expect(all(3), a);"),
        "");
}

TEST(Objects, ListenersAndMemberLists) {
    // Only the write to a.Value prints "true": the listener is bound to one object and one
    // property, so a.Colour and b.Value give just their announcements. The hidden Secret is not
    // listed, and the two overloads of last appear as one name.
    EXPECT_EQ(runWithTree("addlistener(a, 'Value', 'PostSet', @(source, event) disp(source == a));"
                          "a.Value = 1; a.Colour = 1; b.Value = 1;"
                          "expect(properties(a), {'Value', 'List', 'Colour'});"
                          "expect(methods('Tree.Leaf'), {'last', 'same'});"),
              "set Value;true\nset Colour;set Value;");
}

TEST(Objects, MisuseIsAnError) {
    // EndsWith leaves the message wording open but lets nothing follow the error. That matters for
    // a.delete = 1, where the expect after it would add a second error if the assignment had
    // deleted a.
    const std::pair<const char*, const char*> cases[] = {
        {"[a, b].Value", "NotOneObject"},
        {"both = [a, b]; both.Value = 1", "NotOneObject"},
        {"a.Nothing", "UnknownProperty"},
        {"n.List(3).Value = 1", "IndexOutOfRange"},
        {"delete(n); n.List(1)", "DeletedObject"},
        {"a.delete = 1; expect(isvalid(a), true)", "InvalidAssignment"},
        {"a.last(struct()).field = 1", "InvalidAssignment"},
        {"addlistener(a, 'Nothing', 'PostSet', @(s, e) 1)", "InvalidArgument"},
        {"addlistener(a, 'Value', 'PreSet', @(s, e) 1)", "InvalidArgument"},
    };
    for (const auto& [script, identifier] : cases) {
        EXPECT_THAT(runWithTree(script), testing::EndsWith(std::string("[Tessal:") + identifier + "]\n")) << script;
    }
}

}  // namespace
}  // namespace tessal::command
