/*
 * Drives the host's commands to test two exchanges: the events a model sends to a web handler, and
 * the bytes that objects are saved to and loaded from. The event tests put a WebHandler in place
 * of the real one and let it fail or delete the model in the middle of a batch. The Deserialize
 * tests save a sound object, damage or rewrite its bytes, and check the error that loading gives.
 * Several of them also compare the root's list of models before and after, so models that load
 * successfully must be deleted again.
 */
#include "support/Session.h"

namespace {

using namespace session;

/// Stands in for the web user interface while it lives.
class WebHandler {
public:
    // Turns events on at both the root and the model, then swaps in its own function and keeps the
    // one it replaces. The function captures this, so the handler must stay where it is until the
    // destructor has put the previous function back.
    WebHandler(const kxArray& model, std::function<void(const std::string& event)> react)
        : root_(get(model, "Parent")) {
        set(root_, "SendJSEvents", true);
        set(model, "SendEvents", true);
        previous_ = tessal::defineFunction(kName, [this, react](int, std::span<const kxArray> inputs) {
            const std::string event = fl::i18n::to_string(inputs[0].text());
            // Recorded before the reaction runs, so an event whose reaction throws or deletes the
            // model is still in the list.
            heard.push_back(event);
            react(event);
            return std::vector<kxArray>();
        });
    }

    // Uses only the root, since the model may have been deleted while the handler was alive.
    ~WebHandler() {
        tessal::defineFunction(kName, previous_);
        set(root_, "SendJSEvents", false);
    }

    std::vector<std::string> heard;

private:
    static constexpr const char* kName = "Velorin.web.eventhandler";

    kxArray root_;
    tessal::HostFunction previous_;
};

TEST(WebHandler, ItsErrorBecomesAWarningAndTheBatchGoesOn) {
    const kxArray model = call("Velorin.Model", "m");
    // Fails at the first event of the batch; the three events after it must still arrive, and the
    // caller sees one warning and no error.
    const WebHandler handler(model, [](const std::string& event) {
        if (event == "objectAdded") call("noSuchFunction");
    });
    EXPECT_EQ(warningsOf([&] { call("addparameter", model, "k"); }),
              std::vector<std::string>{"Velorin:bmodel:ZB_INTERNAL_JS_EVENT_ERROR"});
    EXPECT_EQ(handler.heard, (std::vector<std::string>{"objectAdded", "inUseCount", "equationsChanged", "saveNeeded"}));
}

// The parameter is the name of the event at which the handler deletes the model.
class ModelDeletingHandler : public testing::TestWithParam<const char*> {};

TEST_P(ModelDeletingHandler, HearsNothingMoreOfTheBatch) {
    const kxArray model = call("Velorin.Model", "m");
    call("addrule", model, "A = 1");
    // With an undo stack the batch also carries undoRedoStatus, one of the events tried.
    call("Velorin.Transaction.addstack", model);
    const WebHandler handler(model, [&](const std::string& event) {
        // An event of the same name may come again after the deletion, and the validity check
        // keeps the model from being deleted twice.
        if (event == GetParam() && isValid(model)) call("delete", model);
    });
    call("addreaction", model, "A -> B");
    // Must hold before the search below: a deleted model proves that the event was heard, so the
    // search finds it and stepping one past it stays within the list.
    ASSERT_FALSE(isValid(model));

    // What follows is the deletion's own news.
    std::vector<std::string> later(std::ranges::find(handler.heard, GetParam()) + 1, handler.heard.end());
    // Dropped because this test makes no claim about how often saveNeeded comes. What is left must
    // be a single objectDeleted.
    std::erase(later, "saveNeeded");
    EXPECT_EQ(later, std::vector<std::string>{"objectDeleted"});
}

INSTANTIATE_TEST_SUITE_P(AtEachEvent, ModelDeletingHandler,
                         testing::Values("undoRedoStatus", "objectAdded", "lhsChange", "propertyChanged", "inUseCount",
                                         "expressionStatus", "equationsChanged"));

TEST(WebHandler, MayDeleteTheModelWhileAComponentIsBeingDeleted) {
    for (const char* method : {"delete", "removevariant", "undo"}) {
        const kxArray model = call("Velorin.Model", "m");
        const kxArray variant = call("addvariant", model, "v");
        const kxArray compartment = call("addcompartment", model, "c");
        call("addspecies", compartment, "A");
        call("Velorin.Transaction.addstack", model);
        call("addreaction", model, "d.A -> d.B");
        // Deleting the model can itself send objectDeleted, so only the first such event triggers
        // the deletion. The exchange runs only for that event, so earlier events of other names do
        // not use up the flag.
        bool first = true;
        const WebHandler handler(model, [&](const std::string& event) {
            if (event == "objectDeleted" && std::exchange(first, false)) call("delete", model);
        });
        // The command may fail or succeed once its model is gone, so the error text is ignored;
        // what counts is that the call returns and the model is invalid. The method name is
        // captured as a std::string so that the comparisons are of text, not of pointers.
        errorOf([&, method = std::string(method)] {
            if (method == "delete") call(method, compartment);
            if (method == "removevariant") call(method, model, variant);
            if (method == "undo") call("Velorin.Transaction.undo", model);
        });
        EXPECT_FALSE(isValid(model)) << method;
    }
}

TEST(Deserialize, DamagedBytesAreRefusedOrLoadAndLeaveNoHalfMadeModel) {
    // The model gets a component of many kinds, so that the damage below falls on many kinds of
    // stored data.
    const kxArray model = call("Velorin.Model", "m");
    const kxArray law = call("addkineticlaw", call("addreaction", model, "c.A -> d.B"), "MassAction");
    call("addparameter", law, "k");
    set(law, "ParameterVariableNames", "k");
    call("addevent", model, "time > 1", "c.A = 1");
    call("addcontent", call("addvariant", model, "v"), cell("species", "A", "Value", 1));
    set(call("adddose", model, "d"), "TargetName", "A");
    const kxArray root = get(model, "Parent");
    const kxArray models = get(root, "Models");
    const kxArray bytes = call("Velorin.internal.serialize", model);

    // Loads the bytes and returns the error, or an empty text on success. Warnings are swallowed,
    // since damaged bytes may well cause some. A model that loads is deleted before the
    // comparison, so in both outcomes the root must list exactly the models it had.
    const auto load = [&](const kxArray& damaged) {
        kxArray loaded;
        const std::string error =
            errorOf([&] { warningsOf([&] { loaded = call("Velorin.internal.deserialize", damaged); }); });
        if (error.empty()) call("delete", loaded);
        EXPECT_EQ(get(root, "Models"), models);
        return error;
    };
    // Every fifth position is tried, starting with 0, which gives an empty array. A cut must
    // always be refused, whereas a changed byte may load, for instance inside a text, so the
    // result of those loads is not checked.
    for (std::size_t i = 0; i < bytes.size(); i += 5) {
        kxArray truncated = kxCreateUint8Matrix(1, i);
        std::ranges::copy(bytes.bytes().first(i), truncated.writableBytes().begin());
        EXPECT_EQ(load(truncated), "Velorin:InvalidSerializedData") << i;
        // The first mask flips the lowest bit of the byte, the second all eight.
        for (const std::uint8_t mask : {0x01, 0xff}) {
            kxArray forged = bytes;
            forged.writableBytes()[i] ^= mask;
            load(forged);
        }
    }
}

/// The bytes with each text `from` replaced by `to`, which has as many characters. All are below 128, so that
/// each takes one byte.
kxArray replaced(const kxArray& bytes, std::string_view from, std::string_view to) {
    // The length byte is part of what is sought, so only whole texts match: "ccc1" is sought as 4,
    // c, c, c, 1 and is not found inside "ccc1.AAAA", whose length byte is 9.
    std::vector<std::uint8_t> text{static_cast<std::uint8_t>(from.size())};
    text.insert(text.end(), from.begin(), from.end());
    kxArray result = bytes;
    std::span<std::uint8_t> rest = result.writableBytes();
    for (auto found = std::ranges::search(rest, text); !found.empty(); found = std::ranges::search(rest, text)) {
        // Writes past the length byte, which stays right only because both texts have the same
        // length.
        std::ranges::copy(to, found.begin() + 1);
        // Goes on behind the match, so a replacement is not searched again. A match of four
        // characters at offset 10 fills 10 to 14, and the search resumes at 15.
        rest = rest.subspan(static_cast<std::size_t>(found.end() - rest.begin()));
    }
    return result;
}

struct Forgery {
    const char* from;
    const char* to;
};

TEST(Deserialize, RefusesBytesThatNoEditCouldMake) {
    const kxArray model = call("Velorin.Model", "m");
    const kxArray outer = call("addcompartment", model, "ccc1");
    call("addcompartment", outer, "ccc2");
    call("addreaction", model, "ccc1.AAAA -> ccc1.BBBB");
    const kxArray reaction = call("addreaction", model, "ccc1.BBBB -> null");
    const kxArray law = call("addkineticlaw", reaction, "MassAction");
    call("addparameter", law, "kkk1");
    call("addparameter", law, "kkk2");
    call("addparameter", model, "ppp1");
    call("addparameter", model, "ppp2");
    call("addobservable", model, "ooo1", "1");
    const kxArray root = get(model, "Parent");
    const kxArray models = get(root, "Models");

    // Two compartments, two species of a compartment or two parameters of a law with one name; a species that a
    // reaction names renamed. A model, a compartment or a reaction alone is refused alike.
    const std::vector<Forgery> twins{{"ccc2", "ccc1"}, {"BBBB", "AAAA"}, {"kkk2", "kkk1"}};
    // The first case must stay the model, because the loop below adds its forgeries to cases[0].
    std::vector<std::pair<kxArray, std::vector<Forgery>>> cases{
        {model, twins}, {outer, {twins[0], twins[1]}}, {reaction, {twins[2]}}};
    // In a model, also names that components of different kinds must not share.
    for (const Forgery forgery : {Forgery{"BBBB", "CCCC"}, Forgery{"ppp2", "ppp1"}, Forgery{"ooo1", "ppp1"},
                                  Forgery{"ooo1", "ccc1"}, Forgery{"ooo1", "AAAA"}}) {
        cases[0].second.push_back(forgery);
    }
    for (const auto& [saved, forgeries] : cases) {
        const kxArray bytes = call("Velorin.internal.serialize", saved);
        for (const auto& [from, to] : forgeries) {
            const kxArray forged = replaced(bytes, from, to);
            // Guards against a forgery whose text is not in the bytes, which would load unchanged
            // and test nothing.
            ASSERT_NE(forged, bytes) << from;
            EXPECT_EQ(errorOf([&] { call("Velorin.internal.deserialize", forged); }), "Velorin:InvalidObject")
                << tessal::summarizeValue(get(saved, "Name")) << " " << from;
            EXPECT_EQ(get(root, "Models"), models) << from;
        }
        // The counterpart to the refusals: a rename that clashes with nothing loads, so it is the
        // names that are refused and not the rewriting. The result is deleted because later rounds
        // compare the root's models with the list taken at the start.
        call("delete", call("Velorin.internal.deserialize", replaced(bytes, "ccc2", "ccc3")));
    }
}

TEST(Deserialize, HoldsNamesToTheRulesOfNaming) {
    const kxArray model = call("Velorin.Model", "m");
    call("addcompartment", model, "ccc1");
    call("addparameter", model, "kkk1");
    call("addreaction", model, "ccc1.AAAA -> null", "Name", "rrr1");
    const kxArray bytes = call("Velorin.internal.serialize", model);

    // Each new name has four characters like the old one, as replaced requires. They stand for a
    // reserved word, an opening and a closing bracket.
    const std::vector<std::pair<Forgery, const char*>> refused{{{"ccc1", "time"}, "Velorin:InvalidComponentName"},
                                                               {{"kkk1", "kk[1"}, "Velorin:NameCannotContainBrackets"},
                                                               {{"rrr1", "r]r1"}, "Velorin:NameCannotContainBrackets"}};
    for (const auto& [forgery, error] : refused) {
        EXPECT_EQ(errorOf([&] { call("Velorin.internal.deserialize", replaced(bytes, forgery.from, forgery.to)); }),
                  error)
            << forgery.to;
    }
    // A leading blank is no error: it is trimmed, and " kk1" becomes "kk1".
    const kxArray loaded = call("Velorin.internal.deserialize", replaced(bytes, "kkk1", " kk1"));
    EXPECT_EQ(get(get(loaded, "Parameters"), "Name"), kxCreateString("kk1"));
    call("delete", loaded);
}

TEST(Deserialize, TakesATextPropertyAsTheStringOfItsText) {
    const kxArray model = call("Velorin.Model", "m");
    const kxArray parameter = call("addparameter", model, "k");
    // Empty, plain ASCII, and text with a character above 127 and one that takes two UTF-16 units.
    for (const std::u16string notes : {u"", u"n", u"n\u00f6tes \U0001F600"}) {
        set(parameter, "Notes", kxCreateString(notes));
        const kxArray bytes = call("Velorin.internal.serialize", parameter);
        // A string saved alone, past the mark and the version.
        const kxArray string = call("Velorin.internal.serialize", kxCreateString(notes));
        EXPECT_FALSE(std::ranges::search(bytes.bytes(), string.bytes().subspan(5)).empty());

        const kxArray loaded = call("Velorin.internal.deserialize", bytes);
        EXPECT_EQ(get(loaded, "Notes"), kxCreateString(notes));
        // The loaded copy keeps the identity of the original, even though the original still
        // exists.
        EXPECT_EQ(get(loaded, "UUID"), get(parameter, "UUID"));
        EXPECT_EQ(get(loaded, "ID"), get(parameter, "ID"));
    }
}

}  // namespace
