// The expression evaluator through its public members: values and exact failure texts as tables
// of cases, the variable store, and the list and text utilities.
#include <QDate>
#include <QDir>
#include <gtest/gtest.h>

#include "core/eval.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace eval_test {

namespace {

using corvanta::Eval;
using corvanta::EvalItem;
using corvanta::EvalList;
using corvanta::Value;
using corvanta::VType;

// What an evaluation must give: its type name and text form, or its failure text.
struct Case {
    const char* expr;
    const char* type;   // expected type name; nullptr when the evaluation fails
    const char* text;   // expected text form, or the failure text
};

// Joins type and text into one string, such as "Double 7", so a single comparison catches a right
// value of the wrong type.
std::string describe(const Value& v) { return std::string(v.typeName()) + " " + corvanta::textOf(v); }

// The evaluator is passed by reference and kept across cases. Variables therefore carry over from
// one case to the next, and a case that succeeds after a failing one also proves that the error
// state was reset.
void expectCase(Eval& e, const Case& c) {
    const Value v = e.EvalExpr(c.expr);
    if (c.type) {
        EXPECT_FALSE(e.Error()) << c.expr << ": " << e.ErrDescription();
        EXPECT_EQ(describe(v), std::string(c.type) + " " + c.text) << c.expr;
    } else {
        EXPECT_TRUE(e.Error()) << c.expr << " gave " << describe(v);
        EXPECT_EQ(e.ErrDescription(), c.text) << c.expr;
        // Holds for a failure at the outer level. An expression with a failed group can return a
        // value together with an error, so it does not fit this check and has a test of its own.
        EXPECT_TRUE(v.isEmpty()) << c.expr;
    }
}

TEST(EvalExpressions, ValuesAndPriorities) {
    // Operators of equal rank group from the left: 2 ^ 3 ^ 2 is 8 ^ 2 = 64. A leading minus binds
    // tighter than ^, so -2 ^ 2 is 4. A comma in a number is a decimal sign: 1,5 + 1.5 is 3 and
    // 1,000 is 1. True counts as -1, so (1 = 1) + 1 is 0. With semicolons the last value is the
    // result, and + comes before &, so "ab" & 1 + 2 gives ab3.
    const Case cases[] = {
        {"1 + 2 * 3", "Double", "7"},
        {"(1 + 2) * 3", "Double", "9"},
        {"10 - 4 - 3", "Double", "3"},
        {"8 / 4 / 2", "Double", "1"},
        {"2 ^ 3 ^ 2", "Double", "64"},
        {"7 \\ 2", "Long", "3"},
        {"7 MOD 4", "Long", "3"},
        {"10 - 2 * 3 ^ 2", "Double", "-8"},
        {"1 + 2 - 3 * 2", "Double", "-3"},
        {"-2 ^ 2", "Double", "4"},
        {"1,5 + 1.5", "Double", "3"},
        {"1,000", "Double", "1"},
        {"1 < 2 = 2", "Boolean", "False"},
        {"NOT 1 = 2 AND 1 = 1", "Boolean", "True"},
        {"(1 = 1) + 1", "Double", "0"},
        {"1; 2", "Double", "2"},
        {"; 2", "Double", "2"},
        {"Z := 2; Z * 3", "Double", "6"},
        {"1 'note", "Double", "1"},
        {"true", "Boolean", "True"},
        {"2 * -3", "Double", "-6"},
        {"5 --3", "Double", "8"},
        {"-(2 + 3)", "Double", "-5"},
        {"-(-5)", "Double", "5"},
        {"()", "Double", "0"},
        {"((((1))))", "Double", "1"},
        {"\"ab\" & \"Cd\"", "String", "abCd"},
        {"\"ab\" & 1 + 2", "String", "ab3"},
        {"2 AND 3", "Long", "2"},
        {"\"b\" > \"a\"", "Boolean", "True"},
        {"#1/2/2003# + 1", "Date", "1/3/2003"},
        {"", "Empty", ""},
        {"   ", "Empty", ""},
    };
    Eval e;
    for (const auto& c : cases) expectCase(e, c);
}

TEST(EvalExpressions, BuiltInFunctions) {
    // INT rounds down and FIX towards zero, so -3.7 gives -4 and -3. MYROUND with 0 places adds
    // 0.01 before rounding: -2.51 becomes -2.5, which goes to the even -2. IIF gives 0 for a
    // missing third argument and does not fail on 1 / 0 in the branch not chosen. A text result
    // that reads as a number comes back as Double, which is why STR(5) is not a String. STRING
    // repeats only the first character of its text.
    const Case cases[] = {
        {"INT(3.7)", "Double", "3"},
        {"INT(-3.7)", "Double", "-4"},
        {"FIX(-3.7)", "Double", "-3"},
        {"INT(1,5)", "Double", "1"},
        {"ABS(-2)", "Double", "2"},
        {"SGN(-4)", "Double", "-1"},
        {"SQR(16)", "Double", "4"},
        {"EXP(0)", "Double", "1"},
        {"LOG(1)", "Double", "0"},
        {"COS(0) + SIN(0) + TAN(0) + ATN(0)", "Double", "1"},
        {"RUP(2.1)", "Double", "3"},
        {"RUP(2)", "Double", "2"},
        {"MYROUND(2.5, 0)", "Double", "3"},
        {"MYROUND(2.345, 2)", "Double", "2.35"},
        {"MYROUND(2.49, 0)", "Double", "2"},    // 2.49 + 0.01 is the half: to the even 2
        {"MYROUND(3.49, 0)", "Double", "4"},
        {"MYROUND(-2.51, 0)", "Double", "-2"},
        {"IIF(1 > 2, 1, 2)", "Double", "2"},
        {"IIF(TRUE, 1, 1 / 0)", "Double", "1"},
        {"IIF(FALSE, 1)", "Double", "0"},
        {"LEN(12.5)", "Double", "4"},
        {"STR(5)", "Double", "5"},
        {"STR(-5) & \"\"", "String", "-5"},
        {"CSTR(\"a\") & STR(2)", "String", "a2"},
        {"CDATE(1/2/2003)", "Date", "1/2/2003"},
        {"INSTR(\"abcabc\", \"ca\")", "Double", "3"},
        {"STRING(3, \"xy\")", "String", "xxx"},
        {"COUNTCHR(\"a,b,c\", \",\")", "Double", "2"},
        {"CHR(65) & CHR(66)", "String", "AB"},
        {"ASC(\"A\")", "Double", "65"},
        {"VAL(\"12abc\")", "Double", "12"},
        {"FORMAT(1234.5, \"#,##0.00\")", "Double", "1234.5"},  // the text reads as a number
        {"FORMAT(#1/2/2003#, \"mmm-dd-yyyy\")", "String", "Jan-02-2003"},
        {"FORMAT(3)", "Double", "3"},
    };
    Eval e;
    for (const auto& c : cases) expectCase(e, c);
}

// Every failure text of the evaluator, exactly.
TEST(EvalExpressions, FailureTexts) {
    // Spacing changes the outcome: 2*-3 fails with *- reported as one operator, while 2 * -3 gives
    // -6 in the table of values. There is no exponent form, so 2E3 is read as 2 followed by a
    // name. DATE refuses brackets and INT demands them. Run-time errors inside an evaluation, such
    // as a division by zero, come out as failure texts and are not thrown to the caller.
    const Case cases[] = {
        {"2E3", nullptr, "No Function Or MemVar Expected\nE3"},
        {"B + 1", nullptr, "Function Or Memvar NOT declared\n( B )"},
        {"1 ;", nullptr, "Error in Expression"},
        {"2*-3", nullptr, "*- NOT Expected!!"},
        {"INSTR()", nullptr, "INSTR Argument ( 2 ) not given"},
        {"STRING(3)", nullptr, "STRING Argument ( 2 ) not given"},
        {"COUNTCHR(\"a, b)", nullptr, "COUNTCHR error  ( \" ) in Argument ( 1 )"},
        {"DATE()", nullptr, "(   Not Expected"},
        {"INT", nullptr, "Error in Expression"},
        {"INT 5", nullptr, "Brackets Expected"},
        {"(1 + 2", nullptr, "Different Number of Brackets"},
        {"1 + 2)", nullptr, ")   Not Expected"},
        {"1 +", nullptr, "+   Not Expected"},
        {"1 / 0", nullptr, "Division by zero"},
        {"\"abc", nullptr, "String Not Completed!\n( \" ) "},
        {"#1/2/2003", nullptr, "String Not Completed!\n( # ) "},
        {"1 2", nullptr, "2   Not Expected"},
        {"AND 1", nullptr, "No comparison Operand expected\nAND"},
        {"1 @ 2", nullptr, "@   Not Expected"},
        {"1 * * 2", nullptr, "*   Not Expected"},
        {"<", nullptr, "<   NOT Expected!!"},
        {"1 +* 2", nullptr, "+* NOT Expected!!"},
        {"\"x\" - 1", nullptr, "Type mismatch"},
        {"SQR(-1)", nullptr, "Invalid procedure call or argument"},
        {"#13/45/2003#", nullptr, "Type mismatch"},
    };
    Eval e;
    for (const auto& c : cases) expectCase(e, c);
}

TEST(EvalExpressions, OverlongTextOverflows) {
    Eval e;
    // With its two quotes this expression has 32767 characters, the largest signed 16-bit value.
    // One more letter makes 32768 and gives the overflow below.
    const std::string longest = "\"" + std::string(32765, 'a') + "\"";
    EXPECT_EQ(e.EvalExpr(longest).str().size(), 32765u);
    EXPECT_FALSE(e.Error());
    e.EvalExpr("\"" + std::string(32766, 'a') + "\"");
    EXPECT_TRUE(e.Error());
    EXPECT_EQ(e.ErrDescription(), "Overflow");
}

TEST(EvalExpressions, DeepBracketsFailInsteadOfCrashing) {
    Eval e;
    // Nesting must end in an ordinary failure before the call stack runs out. The test fixes no
    // exact limit: 200 levels must work and 5000 must be refused.
    const std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')');
    e.EvalExpr(deep);
    EXPECT_TRUE(e.Error());
    EXPECT_EQ(e.ErrDescription(), "Error In Expression");
    const std::string fine = std::string(200, '(') + "1" + std::string(200, ')');
    // The same object is used after the refusal, so the nesting count must not carry over from the
    // failed evaluation.
    EXPECT_EQ(describe(e.EvalExpr(fine)), "Double 1");
    EXPECT_FALSE(e.Error());
}

// A failed group keeps the evaluation failed even when a later group succeeds.
TEST(EvalExpressions, NestedFailureSurvivesLaterGroups) {
    Eval e;
    // The failed group adds nothing to the sum, so the result is 2. The general text replaces
    // "Division by zero", which would be reported if the division stood outside brackets. A caller
    // must therefore test Error() and not rely on an Empty result.
    const Value v = e.EvalExpr("(1 / 0) + (2)");
    EXPECT_TRUE(e.Error());
    EXPECT_EQ(e.ErrDescription(), "Error In Expression");
    EXPECT_EQ(describe(v), "Double 2");  // the value computed is still returned

    // A failing condition is different from a failing branch that is not chosen: it marks the
    // whole evaluation as failed, and the later INT(2) must not clear that.
    e.EvalExpr("IIF(1 / 0, 1, 2) + INT(2)");
    EXPECT_TRUE(e.Error());
    EXPECT_EQ(e.ErrDescription(), "Error In Expression");

    // The parts between semicolons follow the same rule: the good second part does not hide the
    // failure of the first.
    e.EvalExpr("1 / 0; 2");
    EXPECT_TRUE(e.Error());
    EXPECT_EQ(e.ErrDescription(), "Error In Expression");

    // The failure lasts for one evaluation only; the next call starts with a clear flag and an
    // empty text.
    EXPECT_EQ(describe(e.EvalExpr("(1) + (2)")), "Double 3");
    EXPECT_FALSE(e.Error());
    EXPECT_EQ(e.ErrDescription(), "");
}

TEST(EvalExpressions, ReturnBoolean) {
    const Case cases[] = {
        {"1 + 1 > 1", "Boolean", "True"},
        {"2 AND 3", "Boolean", "True"},
        {"7 MOD 4", "Long", "3"},
        {"(2 > 1) + 1", "Double", "0"},
        {"1 = 2", "Boolean", "False"},
    };
    Eval e;
    // The setting turns the Long 2 of 2 AND 3 into True. It leaves 7 MOD 4 and (2 > 1) + 1 as
    // numbers, so a comparison inside brackets is not enough to make the whole result Boolean.
    e.setReturnBoolean(true);
    for (const auto& c : cases) expectCase(e, c);
}

TEST(EvalExpressions, VariablesAndAssignments) {
    Eval e;
    // The order matters, since each step starts from what the last one stored. A++ returns 6 and
    // leaves 7, ++A returns the new 8, a-- returns 8 and leaves 7, and --A returns 6. Names ignore
    // case. In A + B -= 1 the assignment to B runs first: B becomes 9 and the result is 6 + 9 =
    // 15. "~C" inside quotes is replaced by the value of C.
    const Case steps[] = {
        {"A := 5", "Double", "5"},
        {"A += 1", "Double", "6"},
        {"A++", "Double", "6"},
        {"A", "Double", "7"},
        {"++A", "Double", "8"},
        {"A * 2", "Double", "16"},
        {"a--", "Double", "8"},
        {"--A", "Double", "6"},
        {"B := 2; B *= 5", "Double", "10"},
        {"B", "Double", "10"},
        {"A + B -= 1", "Double", "15"},
        {"B", "Double", "9"},
        {"C := \"x\"; C &= \"y\"", "String", "xy"},
        {"\"~C\" & \"z\"", "String", "xyz"},
        {"D := 1 = 1", "Boolean", "True"},
    };
    for (const auto& c : steps) expectCase(e, c);
    // A * B -= 1 multiplies first, then the product's assignment stores nothing.
    EXPECT_EQ(describe(e.EvalExpr("A * B -= 1")), "Double 53");
    // A is 6 and B is 9 at this point, so the product is 54 and the result 53, while B keeps its
    // 9.
    EXPECT_EQ(describe(e.EvalExpr("B")), "Double 9");
}

TEST(EvalExpressions, AssignmentsLandEvenWhenTheEvaluationFails) {
    Eval e;
    // The first part is stored as soon as it is evaluated, and the failure of "1 +" does not roll
    // it back.
    e.EvalExpr("Q := 3; 1 +");
    EXPECT_TRUE(e.Error());
    EXPECT_EQ(describe(e.EvalExpr("Q")), "Double 3");
}

TEST(EvalExpressions, DateTimeAndFolderConstants) {
    Eval e;
    const Value d = e.EvalExpr("DATE");
    ASSERT_EQ(d.type(), VType::Date);
    const QDate t = QDate::currentDate();
    // The text form of a date is month/day/year without leading zeros, so plain numbers can be
    // joined to build the expected text.
    EXPECT_EQ(corvanta::textOf(d), std::to_string(t.month()) + "/" + std::to_string(t.day()) + "/" +
                                       std::to_string(t.year()));
    EXPECT_EQ(e.EvalExpr("NOW").type(), VType::Date);
    // A time without a day is a fraction of one day, so as a number it stays below 1.
    EXPECT_LT(corvanta::CDbl(e.EvalExpr("TIME")), 1.0);
    EXPECT_EQ(corvanta::textOf(e.EvalExpr("CURDIR")), QDir::currentPath().toStdString());
}

TEST(EvalExpressions, RandomNumbersFollowTheArgument) {
    Eval e;
    const double first = corvanta::CDbl(e.EvalExpr("RND(1)"));
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 1.0);
    EXPECT_EQ(corvanta::CDbl(e.EvalExpr("RND(0)")), first);  // 0 repeats the last number
    const double seeded = corvanta::CDbl(e.EvalExpr("RND(-2)"));
    EXPECT_EQ(corvanta::CDbl(e.EvalExpr("RND(-2)")), seeded);  // a negative argument reseeds
    // A new object starts with the same first number, although the other one has drawn numbers and
    // been reseeded in the meantime.
    Eval other;
    EXPECT_EQ(corvanta::CDbl(other.EvalExpr("RND(1)")), first);  // each object owns its generator
}

TEST(EvalStore, PairsNamesAndOrder) {
    Eval e;
    // The pair is stored before the expression is evaluated, and it stays in the store, as the
    // next line shows.
    EXPECT_EQ(describe(e.EvalExpr("X * 2", {"X", 4.0})), "Double 8");
    EXPECT_EQ(describe(e.EvalExpr("X")), "Double 4");

    e.ClearMemVars();
    // The blank expression is not an error, but it ends the call before the pair is stored. The
    // store was cleared just before, so it must still count as not allocated.
    e.EvalExpr("   ", {"Y", 1.0});  // an empty expression stores nothing
    EXPECT_FALSE(e.VarValues().allocated);
    EXPECT_FALSE(e.Error());

    corvanta::EvalTable loaded;
    // Each row holds the name first and the value second. The names are given in small letters on
    // purpose: they are found in any case and come back in capitals.
    loaded.push_back({EvalItem("rate"), EvalItem(0.5)});
    loaded.push_back({EvalItem("base"), EvalItem(10.0)});
    e.setVarNamesAndValues(loaded);
    EXPECT_EQ(describe(e.EvalExpr("Rate * BASE")), "Double 5");
    // The new value replaces the old one in place. Names and values are parallel lists, so RATE
    // must stay at index 0 in both.
    e.EvalExpr("RATE := 2");  // a second store keeps its first place
    const EvalList names = e.VarNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(corvanta::textOf(names.items[0].value), "RATE");
    EXPECT_EQ(corvanta::textOf(names.items[1].value), "BASE");
    EXPECT_EQ(corvanta::textOf(e.VarValues().items[0].value), "2");

    const auto table = e.VarNamesAndValues();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(corvanta::textOf(table[1][0].value), "BASE");
    EXPECT_EQ(corvanta::textOf(table[1][1].value), "10");
    // The flat form alternates name and value, so two variables give four items and the second
    // name is at index 2.
    const EvalList flat = e.VarAndVal1D();
    ASSERT_EQ(flat.size(), 4u);
    EXPECT_EQ(corvanta::textOf(flat.items[2].value), "BASE");
}

TEST(EvalStore, EmptyStoreBounds) {
    Eval e;
    // The views of an empty store differ: the values are an unallocated list, the names throw, the
    // table has one row of Empty and the flat list has two items. A size above zero in the last
    // two is therefore no proof that a variable exists.
    EXPECT_FALSE(e.VarValues().allocated);
    EXPECT_THROW(e.VarNames(), corvanta::VbError);
    const auto table = e.VarNamesAndValues();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_TRUE(table[0][0].value.isEmpty());
    EXPECT_TRUE(table[0][1].value.isEmpty());
    EXPECT_EQ(e.VarAndVal1D().size(), 2u);
}

TEST(EvalStore, NestedPairListsAndMissingValue) {
    Eval e;
    const EvalList inner{"B", 2, "C", 3};
    const EvalList valueList{"v1", "v2"};
    // The place decides what a list means. Where a name is due, inner is read as further pairs and
    // gives B = 2 and C = 3; after E, where a value is due, valueList is stored whole. That makes
    // five names from seven items.
    e.setVarAndVal1D(EvalList{"A", 1, inner, "D", 4, "E", valueList});
    const EvalList names = e.VarNames();
    ASSERT_EQ(names.size(), 5u);
    const char* expected[] = {"A", "B", "C", "D", "E"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(corvanta::textOf(names.items[i].value), expected[i]);
    EXPECT_TRUE(e.VarValues().items[4].isList());  // a list in a value place is the value

    Eval f;
    // B has no value, so the call throws when it reaches it. Pairs are stored one by one, and A is
    // already in.
    EXPECT_THROW(f.setVarAndVal1D(EvalList{"A", 1, "B"}), corvanta::VbError);
    ASSERT_EQ(f.VarNames().size(), 1u);  // the pairs before the failure were stored
}

TEST(EvalUtilities, ListsAndTexts) {
    EvalList list;
    // The upper bound is the last index, not the size, so an empty list gives -1. The result has
    // the Integer type and not Long.
    EXPECT_EQ(Eval::tUbound(list).type(), VType::Integer);
    EXPECT_EQ(corvanta::textOf(Eval::tUbound(list)), "-1");
    EXPECT_EQ(Eval::aFind(list, Value("a")), -1);
    Eval::aAdd(list, Value("x"));
    Eval::aAdd(list, Value("y"));
    // Without a value the new item is Empty, but it still counts: the upper bound becomes 2.
    Eval::aAdd(list);
    EXPECT_EQ(corvanta::textOf(Eval::tUbound(list)), "2");
    EXPECT_TRUE(list.items[2].value.isEmpty());
    list.items[2] = Value("z");
    EXPECT_EQ(Eval::aFind(list, Value("y")), 1);
    EXPECT_EQ(Eval::aFind(list, Value("Y")), -1);  // texts compare exactly
    // The arguments are a start index from 0 and a count, not an end index: here only "x" goes,
    // and y and z move down by one place.
    Eval::aDel(list, 0, 1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(corvanta::textOf(list.items[0].value), "y");
    EXPECT_EQ(corvanta::textOf(list.items[1].value), "z");

    EvalList five{"a", "b", "c", "d", "e"};
    // Removes two items from index 1, b and c, so d takes the place of b.
    Eval::aDel(five, 1, 2);
    ASSERT_EQ(five.size(), 3u);
    EXPECT_EQ(corvanta::textOf(five.items[1].value), "d");

    EvalItem x;
    // Stores the value in x and also returns it, so an assignment can stand inside a larger
    // expression; both effects are checked.
    EXPECT_EQ(corvanta::textOf(Eval::InLine(x, Value(3.0)).value), "3");
    EXPECT_EQ(corvanta::textOf(x.value), "3");
}

TEST(EvalUtilities, FixSize) {
    struct FixCase {
        const char* text;
        // A positive length is the wanted size: the text is padded or cut to it. A negative one is
        // the number of characters to drop from the end, so "hello" with -1 gives "hell" and with
        // -5 nothing.
        int32_t len;
        const char* fill;
        const char* result;
        int32_t lenAfter;
    };
    const FixCase cases[] = {
        {"abc", 6, "-", "abc---", 6}, {"hello", 7, "*", "hello**", 7}, {"hello", -1, " ", "hell", 4},
        {"hello", 2, " ", "he", 2},   {"hello", -5, " ", "", 0},
    };
    for (const auto& c : cases) {
        // FixSize writes the resulting length back through this argument, so it needs a variable:
        // -1 for "hello" comes back as 4.
        int32_t len = c.len;
        EXPECT_EQ(Eval::FixSize(c.text, len, c.fill), c.result) << c.text << " " << c.len;
        EXPECT_EQ(len, c.lenAfter);
    }
    int32_t len = 7;
    EXPECT_THROW(Eval::FixSize("hello", len, ""), corvanta::VbError);
}

TEST(EvalUtilities, TokenAndCountChr) {
    // The position counts from 1 and is both read and written. The token index counts from 0.
    int16_t pos = 1;
    EXPECT_EQ(Eval::Token("a^bb^c", 1, "^", pos), "bb");
    // In a^bb^c the token bb fills places 3 and 4 and its delimiter is at 5, so the position moves
    // to 6, where the next token starts.
    EXPECT_EQ(pos, 6);
    pos = 1;
    EXPECT_EQ(Eval::Token("a^bb^c", 0, "^", pos), "a");
    EXPECT_EQ(pos, 3);
    // A start position of 0 is accepted. The text begins with the delimiter, so token 0 is empty
    // and X is token 1.
    pos = 0;
    EXPECT_EQ(Eval::Token("~X~++", 1, "~", pos), "X");
    pos = 1;
    EXPECT_EQ(Eval::Token("abc", 0, "", pos), "");
    pos = 1;
    // The text has no delimiter, so the scan would have to pass 32767, which the position type
    // cannot hold; the call throws instead of wrapping round.
    EXPECT_THROW(Eval::Token(std::string(40000, 'a'), 0, "^", pos), corvanta::VbError);  // 16-bit position

    // Matches do not overlap: in aaaaa the pair aa is found at 1 and 3, and the last letter is
    // left over, so the count is 2.
    const struct {
        const char* text;
        const char* sought;
        int32_t count;
    } counts[] = {{"aaaaa", "aa", 2}, {"aaaa", "aa", 2}, {"a,b,c", ",", 2}, {"abc", "", 0}, {"", "a", 0}};
    for (const auto& c : counts) {
        int32_t start = 0;
        EXPECT_EQ(Eval::CountChr(c.text, c.sought, start), c.count) << c.text;
        // The start is passed by reference too: 0 is raised to 1, the first valid place, and the
        // caller sees the corrected value whatever the count was.
        EXPECT_EQ(start, 1);
    }
}

TEST(EvalUtilities, FunctionListHoldsThirtyNamesInOrder) {
    Eval e;
    // The first, the sixteenth and the last name are checked along with the size, which pins the
    // order without repeating the whole list.
    const auto& names = e.functionNames();
    ASSERT_EQ(names.size(), 30u);
    EXPECT_EQ(names.front(), "INT");
    EXPECT_EQ(names[15], "DATE");
    EXPECT_EQ(names.back(), "CSTR");
}

}  // namespace

}  // namespace eval_test
