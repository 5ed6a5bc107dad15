/*
 * Feeds short scripts to runScript and compares the whole console text, in which values, warnings
 * and errors stand in the order they were produced. A case therefore fails on a missing line and
 * on a surplus one alike. Two tests first register a host function with defineFunction, through
 * which their script reaches a host warning or a ready-made sparse matrix.
 */
#include <gmock/gmock.h>

#include "apps/tessal/RunScript.h"
#include "host/Functions.h"
#include "tessal/CommandMessages.h"

namespace tessal::command {
namespace {

using testing::MatchesRegex;

// A count of zero or less gives empty text, and repeat("f(", 2) gives "f(f(".
std::string repeat(const std::string& text, int count) {
    std::string result;
    while (count-- > 0) result += text;
    return result;
}

TEST(Interpreter, BadInputGivesOneErrorWithAnIdentifier) {
    // With this many levels, a parser or evaluator that recursed without a bound could exhaust the
    // stack before it reported anything.
    constexpr int kAbsurd = 20000;
    // Scripts are grouped by the identifier they must raise, which also fixes the order of the
    // checks: 'ab'(0) is no index at all and gives InvalidIndex, while 'ab'(3) is a proper index
    // beyond two characters and gives IndexOutOfRange. The NUL script needs the count constructor,
    // because a "\0" literal would convert to an empty string.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"SyntaxError",
         {"1 + 2", "[1 2]", "[1 -2]", "a = 1; [a (1)]", "{'a' 'b'}", "[1, 2", "[1,]", "'open", "a = 1, b = 2", "a.",
          "x =", "@numel", "1e", ")", "é", std::string(1, '\0')}},
        {"InvalidUtf8", {"'\xC3'", "1 % \xFF"}},
        {"NestingTooDeep",
         {repeat("(", kAbsurd), repeat("{", kAbsurd), repeat("~", kAbsurd), repeat("@()", kAbsurd),
          repeat("f(", kAbsurd), repeat("1==", kAbsurd), "s" + repeat(".a", kAbsurd) + " = 1",
          "c = 1;" + repeat("c = {c};", kAbsurd) + "printed(@() disp(c)); expect(c, c)"}},
        {"RecursionTooDeep", {"f = @(g) g(g); f(f)", "f = @() 1;" + repeat("f = @() f();", kAbsurd) + "f()"}},
        {"UndefinedName", {"nothing", "nothing(1)", "Velorin.Nothing.here"}},
        {"InvalidAssignment", {"true = 1", "[] = 1", "{a} = 1", "struct('a', 1).a = 2"}},
        {"InvalidIndex", {"'ab'(0)", "'ab'(1.5)", "'ab'(NaN)", "'ab'('a')"}},
        {"IndexOutOfRange", {"'ab'(3)", "'ab'(2, 1)", "{}{Inf}", "x(1e15) = 1"}},
        {"WrongIndexCount", {"'ab'(1, 1, 1)"}},
        {"NotIndexable", {"'ab'{1}", "'ab'.c", "x = 1; x.a = 1"}},
        {"NotOneElement", {"{1, 2}{[1, 2]}", "s = struct('a', 1); [s, s].a", "x = 1; x(1) = []"}},
        {"UnknownField", {"struct('a', 1).b"}},
        {"SizeMismatch", {"[1, 2; 3]", "{1, 2; 3}", "[1, 2] == [1, 2, 3]"}},
        {"ClassMismatch", {"['a', 1]", "[@() 1, @() 2]"}},
        {"FieldMismatch", {"[struct('a', 1), struct('b', 1)]"}},
        {"TextRows", {"['a'; 'b']"}},
        {"InvalidOperand", {"-'a'", "~{}", "{1} == 1"}},
        {"WrongInputCount", {"numel(1, 2)", "f = @(a) a; f()"}},
        {"TooManyOutputs", {"x = disp(1)", "[a, b] = 1", "[a, b] = size(1)"}},
        {"InvalidArgument", {"struct('a')", "struct('a b', 1)", "raises(1)", "contains({}, 'a')"}},
    };
    for (const auto& [identifier, scripts] : cases) {
        for (const std::string& script : scripts) {
            // The pattern must match the whole output and [^\n]+ cannot cross a line, so a second
            // error or a printed value fails the case. The failure note is cut to 40 characters
            // because some scripts are tens of thousands long.
            EXPECT_THAT(runScript(script), MatchesRegex("t:1: error: [^\n]+ \\[Tessal:" + identifier + "]\n"))
                << script.substr(0, 40);
        }
    }
}

TEST(Interpreter, GoesOnWithTheNextStatementAndKeepsWhatAFailedOneTouched) {
    EXPECT_THAT(runScript("\xEF\xBB\xBF"
                          "disp(1); f([1 2; 3], ';'; disp(2)\r\n"
                          "\r\n"
                          "s.a = 1; s.b.c(2) = 1; fieldnames(s)"),
                MatchesRegex("1\nt:1: error: [^\n]+\n2\nt:3: error: [^\n]+\n\\{'a'}\n"));
}

TEST(Interpreter, AFailedExpectationShowsBothValues) {
    // The first argument is the value got and the second the one expected. Element 1 is 'a' on
    // both sides, so the report points at element 2.
    EXPECT_EQ(runScript("expect({'a', 1}, {'a', [2, 3]})"),
              "t:1: error: Expected {'a', [2, 3]} but got {'a', 1}; they first differ at element 2. "
              "[Tessal:ExpectationFailed]\n");
    EXPECT_THAT(runScript("expect(cell2table({'a', 1}, 'VariableNames', {'N', 'V'}), 1)"),
                MatchesRegex(".*Expected 1 but got a table of \\{'a', 1}.*"));
}

TEST(Interpreter, WarningsNameTheirLineUnlessWarnsTakesThem) {
    defineFunction("complain", [](int, std::span<const kxArray>) {
        kxWarningMsgId("Test:Complaint", msg::UnknownField("x"));
        return Values();
    });
    EXPECT_EQ(runScript("warns(@() complain)\ncomplain;"),
              "{'Test:Complaint'}\nt:2: warning: There is no field or column 'x'. [Test:Complaint]\n");
}

TEST(Interpreter, SparseMatricesAreIndexedComparedAndDisplayed) {
    defineFunction("sample", [](int, std::span<const kxArray>) {
        kxArray matrix = kxCreateSparse(2, 3, 2);
        // The lists are column starts, zero-based rows and values. Column 1 owns entry 0, row 1
        // with -1, shown as (2, 1); column 2 runs from 1 to 1 and is empty; column 3 owns entry 1,
        // row 0 with 2, shown as (1, 3).
        matrix.writableSparse() = {{0, 1, 1, 2}, {1, 0}, {-1, 2}};
        return Values{matrix, kxCreateSparse(0, 4, 0)};
    });
    EXPECT_EQ(runScript("[S, none] = sample\n"
                        "expect(full(S), [0, 0, 2; -1, 0, 0]); expect(S, full(S)); expect(S(1, 3), 2);\n"
                        "expect(size(full(none)), [0, 4]);"),
              "S =\n2x3 sparse double\n    (2, 1)  -1\n    (1, 3)   2\nnone =\n0x4 sparse double\n");
}

}  // namespace
}  // namespace tessal::command
