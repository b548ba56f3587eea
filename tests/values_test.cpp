// The Variant semantics of the old program: Decimal arithmetic, the old operators, conversions,
// rounding at the half, the one text form of values, Val and Format. Every expected figure is
// worked out by hand from the old run time's rules.
#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "engines/interface/decimal.h"
#include "engines/interface/format.h"
#include "engines/interface/value.h"
#include "engines/interface/vb_error.h"

namespace values_test {

using namespace corvanta;

namespace {

// The old error number raised by `f`, or 0 when it raised none.
int errorOf(const std::function<void()>& f) {
    // Only VbError is caught. Another kind of exception leaves errorOf and fails the calling test,
    // so it cannot be mistaken for 0.
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

Decimal dec(const char* text) {
    auto d = Decimal::parse(text);
    // A text that does not parse is recorded as a failure and replaced by 0, so the test goes on
    // without reading an empty optional. A text that is too large makes parse throw instead.
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

Value decv(const char* text) { return Value(dec(text)); }
// The argument is the scaled integer, not the amount: cur(15000) is 1.5 and cur(-1) is -0.0001.
Value cur(int64_t tenThousandths) { return Value(Currency{tenThousandths}); }
Value date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return Value(Date::fromParts(y, mo, d, h, mi, s)); }
// The cast makes the value an Integer; an int32_t would make a Long and change the result type of
// the operators. Callers keep to -32768 to 32767.
Value i16(int v) { return Value(static_cast<int16_t>(v)); }
// Null is not the same as Empty, which Value() makes: CDbl of Empty gives 0, while CDbl of Null
// raises an error.
const Value kNull = Value::null();

// A value's type and its text form, the two things later steps and keys see.
struct Shown {
    VType type;
    std::string text;
};

// Both parts are compared because the text hides the type: Integer 3, Long 3 and Double 3 all read
// "3". The enum is cast to int so that a failure prints numbers, with the type's name beside them.
void expectShown(const Value& v, const Shown& want, const std::string& what) {
    EXPECT_EQ(static_cast<int>(v.type()), static_cast<int>(want.type)) << what << ": got " << v.typeName();
    EXPECT_EQ(textOf(v), want.text) << what;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Decimal

TEST(DecimalExactness, ThirdsThatAddUpStayExact) {
    // CDec takes a Double through its 15-digit text, so 33.3 becomes exactly 33.3 and the binary
    // error never enters the sum.
    const Decimal sum = CDec(Value(33.3)) + CDec(Value(33.3)) + CDec(Value(33.4));
    EXPECT_EQ(sum, Decimal(100));
    EXPECT_EQ(textOf(Value(sum)), "100");

    const Value exact = CDec(Value(10.1)) + CDec(Value(20.2));
    // eq answers with a Value, which could be Null, so isTrue is needed to turn it into a bool.
    EXPECT_TRUE(isTrue(eq(exact, decv("30.3"))));
    EXPECT_EQ(textOf(exact), "30.3");
    // The same sum in binary floating point misses 30.3.
    EXPECT_NE(10.1 + 20.2, 30.3);
    EXPECT_EQ(textOf(Value(10.1) + Value(20.2)), "30.3");  // 15 significant digits hide the miss
}

TEST(DecimalExactness, TextAndDoubleConversions) {
    // The largest value is 2^96 - 1 and the smallest step is 1E-28. In the last two rows 1.5E-28
    // lies between 1 and 2 and goes to 2, and 2.5E-28 lies between 2 and 3 and also goes to 2.
    struct Case {
        const char* in;
        const char* text;
    } cases[] = {
        {"1.50", "1.5"}, {"2.00", "2"}, {"-0.0", "0"}, {"0", "0"}, {"1E-3", "0.001"},
        {"1.5E2", "150"}, {"-12.345", "-12.345"}, {"  7 ", "7"}, {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        // Past 28 places the text rounds half to even.
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
    };
    for (const auto& c : cases) EXPECT_EQ(dec(c.in).toString(), c.text) << c.in;

    // Bad text gives no value rather than an error. Group commas are refused here, although CDec
    // accepts "1,234.50".
    for (const char* bad : {"", "abc", "1.2.3", "1E", "--1", "1,000"}) EXPECT_FALSE(Decimal::parse(bad)) << bad;
    // One above the largest value is well-formed text, so it raises Overflow instead of giving no
    // value.
    EXPECT_EQ(errorOf([] { Decimal::parse("79228162514264337593543950336"); }), vberr::Overflow);

    // From a Double through its 15-significant-digit text.
    struct FromDouble {
        double d;
        const char* text;
    } doubles[] = {{0.1, "0.1"}, {1.005, "1.005"}, {1.0 / 3.0, "0.333333333333333"}, {1e20, "100000000000000000000"},
                   {-2.5, "-2.5"}, {1e-5, "0.00001"}, {0.1 + 0.2, "0.3"}};
    // Fifteen digits hide the binary error: 0.1 + 0.2 is stored as about 0.30000000000000004 and
    // comes out as 0.3.
    for (const auto& c : doubles) EXPECT_EQ(Decimal::fromDouble(c.d).toString(), c.text) << c.d;
    EXPECT_EQ(errorOf([] { Decimal::fromDouble(1e29); }), vberr::Overflow);
    // Figures with a few places take a shorter way than their text: it must end where the text
    // does, in value and in places, at the edges of the short way too (six places, 10^15, halves,
    // sums that miss their decimal by a bit, tiny and huge values, negative zero).
    auto viaText = [](double d) {
        // Fifteen digits with sign, point and exponent stay far below 40 characters, so to_chars
        // has no failure to check for.
        char buf[40];
        const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
        return *Decimal::parse(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
    };
    // 4503599627370497 needs 16 digits, so its text rounds it to 4503599627370500. The short way
    // must lose that digit too instead of keeping the exact integer.
    std::vector<double> probes = {0.0, -0.0, 1e-6, 1.5e-6, 1e-7, 0.1 + 0.2, 0.3 - 0.1, 999999999999999.0,
                                  1e15, 1e15 - 1, 123456789.123456, 12345678901.23456, 4503599627370497.0,
                                  99.99999999999999, 2.675, 1.005, 120.5, 1234.5678, 0.000123, 7e-5};
    // The step of 7 varies the last digits on both sides of zero. A scale of 1e7 reaches seven
    // places, one past the short way, and a scale of 3 gives fractions without a finite decimal.
    for (int i = -3000; i <= 3000; i += 7)
        for (double scale : {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6, 1e7, 3.0})
            probes.push_back(i / scale);
    for (int i = 1; i < 2000; ++i) probes.push_back(i * 0.1 + i * 0.01 - i * 0.001);
    for (double d : probes) {
        const Decimal fast = Decimal::fromDouble(d), text = viaText(d);
        EXPECT_EQ(fast.toString(), text.toString()) << d;
        // The text drops trailing zeros, so 1.5 and 1.50 would look alike; the places are compared
        // on their own.
        EXPECT_EQ(fast.scale(), text.scale()) << d;
        // Zero reads "0" whatever its sign, so only this check notices a lost or added sign on a
        // zero.
        EXPECT_EQ(fast.negative(), text.negative()) << d;
    }

    // The way back must give the very Double the literal gives, hence an exact comparison.
    EXPECT_EQ(dec("0.1").toDouble(), 0.1);
    EXPECT_EQ(dec("-1234.5678").toDouble(), -1234.5678);
}

// Two limits end a quotient: 28 places, and digits that read as a whole number below 2^96. 1/3
// stops at the first limit and 100/3 at the second. An exact quotient such as 1/4 sheds its zeros.
TEST(DecimalArithmetic, DivisionGivesAsManyPlacesAsFit) {
    struct Case {
        const char* a;
        const char* b;
        const char* quotient;
    } cases[] = {
        {"1", "4", "0.25"},
        {"10", "2", "5"},
        {"1", "8", "0.125"},
        {"1", "3", "0.3333333333333333333333333333"},   // 28 places
        {"2", "3", "0.6666666666666666666666666667"},   // last place rounded up
        {"10", "3", "3.3333333333333333333333333333"},  // 29 digits still fit below 2^96
        {"100", "3", "33.333333333333333333333333333"}, // a 30th digit would not
        {"-1", "3", "-0.3333333333333333333333333333"},
        {"1", "0.001", "1000"},
        {"1.50", "1", "1.5"},
        {"7", "-2", "-3.5"},
    };
    for (const auto& c : cases) EXPECT_EQ((dec(c.a) / dec(c.b)).toString(), c.quotient) << c.a << "/" << c.b;
    EXPECT_EQ(errorOf([] { dec("1") / dec("0"); }), vberr::DivisionByZero);
    // Dividing by 0.1 multiplies by ten, so a quotient can overflow although both operands are in
    // range.
    EXPECT_EQ(errorOf([] { dec("79228162514264337593543950335") / dec("0.1"); }), vberr::Overflow);
}

TEST(DecimalArithmetic, ResultsRoundHalfToEvenAtTheLastPlace) {
    // Each product falls at or near a half of the last place. 0.5 * 1E-28 is a tie between 0 and 1
    // and goes to the even 0, 3.5 goes to 4, and 2.51 is past the tie and goes up to 3.
    const Decimal tiny = dec("0.0000000000000000000000000001");  // 1E-28
    struct Case {
        const char* factor;
        const char* product;
    } cases[] = {{"0.5", "0"}, {"1.5", "0.0000000000000000000000000002"}, {"2.5", "0.0000000000000000000000000002"},
                 {"3.5", "0.0000000000000000000000000004"}, {"2.51", "0.0000000000000000000000000003"}};
    for (const auto& c : cases) EXPECT_EQ((dec(c.factor) * tiny).toString(), c.product) << c.factor;

    // A sum of 30 digits drops its last place: ...0.55 becomes ...0.6 (5 is odd, so up) ...
    EXPECT_EQ((dec("1000000000000000000000000000.5") + dec("0.05")).toString(), "1000000000000000000000000000.6");
    // ... and ...0.45 keeps 4: the dropped 5 is a tie and 4 is even.
    EXPECT_EQ((dec("1000000000000000000000000000.4") + dec("0.05")).toString(), "1000000000000000000000000000.4");
    // 0.4 + 0.051 is 0.451. The dropped 51 is more than half, so this is no tie and the place goes
    // up to 5.
    EXPECT_EQ((dec("1000000000000000000000000000.4") + dec("0.051")).toString(), "1000000000000000000000000000.5");

    EXPECT_EQ((dec("1.1") * dec("1.1")).toString(), "1.21");
    EXPECT_EQ((dec("0.3") - dec("0.1")).toString(), "0.2");
    // A sum that cancels out reads "0", without a minus sign from either operand.
    EXPECT_EQ((dec("-5") + dec("5")).toString(), "0");
}

TEST(DecimalArithmetic, OverflowIsErrorSix) {
    const Decimal max = dec("79228162514264337593543950335");
    // The lambdas capture max by reference and run at once inside errorOf, so it outlives them.
    EXPECT_EQ(errorOf([&] { max + Decimal(1); }), vberr::Overflow);
    EXPECT_EQ(errorOf([&] { -max - Decimal(1); }), vberr::Overflow);
    EXPECT_EQ(errorOf([&] { max * dec("1.1"); }), vberr::Overflow);
    // 1E28 still fits but 1E29 does not, because the limit is near 7.9E28.
    EXPECT_EQ(errorOf([] { dec("10000000000000000000000000000") * Decimal(10); }), vberr::Overflow);
    // The subtraction must be exact even at the top of the range, where the last of 29 digits
    // changes.
    EXPECT_EQ((max - Decimal(1)).toString(), "79228162514264337593543950334");
}

TEST(DecimalArithmetic, RoundingAndComparison) {
    struct Case {
        // `even` is the result of round and `away` that of roundHalfAway. They differ only at a
        // tie with an even digit before it: 1.005 gives 1 or 1.01, while 1.015 gives 1.02 both
        // ways.
        const char* in;
        int places;
        const char* even;
        const char* away;
    } cases[] = {
        {"2.5", 0, "2", "3"},       {"3.5", 0, "4", "4"},        {"-2.5", 0, "-2", "-3"},
        {"1.005", 2, "1", "1.01"},  {"1.015", 2, "1.02", "1.02"}, {"1.2345", 3, "1.234", "1.235"},
        {"1.2346", 3, "1.235", "1.235"}, {"0.4", 0, "0", "0"},   {"12.3", 4, "12.3", "12.3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dec(c.in).round(c.places).toString(), c.even) << c.in;
        EXPECT_EQ(dec(c.in).roundHalfAway(c.places).toString(), c.away) << c.in;
    }
    // truncated drops the fraction toward zero and floor goes down, so they part only for negative
    // values: -2.7 truncates to -2, and -2.2 floors to -3.
    EXPECT_EQ(dec("-2.7").truncated().toString(), "-2");
    EXPECT_EQ(dec("-2.2").floor().toString(), "-3");
    EXPECT_EQ(dec("2.7").floor().toString(), "2");

    // Trailing places do not count in a comparison. The tests rely only on the sign of the result,
    // not on its size.
    EXPECT_EQ(compare(dec("1.50"), dec("1.5")), 0);
    EXPECT_LT(compare(dec("-3"), dec("-2.99")), 0);
    EXPECT_GT(compare(dec("0.0000000000000000000000000001"), Decimal(0)), 0);
    EXPECT_LT(compare(dec("-0.1"), Decimal(0)), 0);
}

// ---------------------------------------------------------------------------------------------
// Rounding at the half: Round, RoundHalfUp, CLng and CInt

struct HalfCase {
    double in;
    int places;
    double round;        // Round: half to even on the binary value
    // The addend moves the value upward, not away from zero: -2.5 becomes -2.49999999999 and
    // rounds to -2, where 2.5 rounds to 3.
    double roundHalfUp;  // RoundHalfUp: 1E-11 added first
};

class RoundingAtTheHalf : public ::testing::TestWithParam<HalfCase> {};

TEST_P(RoundingAtTheHalf, DoubleRoundsAsTheOldCodeDid) {
    const HalfCase& c = GetParam();
    const Value r = Round(Value(c.in), c.places);
    const Value up = RoundHalfUp(Value(c.in), c.places);
    // The types are asserted first, so dbl() is read only from a value known to be a Double.
    ASSERT_EQ(r.type(), VType::Double);
    ASSERT_EQ(up.type(), VType::Double);
    // The comparison is exact: the result must be the same Double as the literal, so 1.01 may not
    // be off by a last bit.
    EXPECT_EQ(r.dbl(), c.round) << c.in;
    EXPECT_EQ(up.dbl(), c.roundHalfUp) << c.in;
}

// Near 131072 neighbouring Doubles lie about 2.9E-11 apart, so adding 1E-11 changes nothing and
// 131072.5 stays a tie that goes to the even number. Test names come from the index, so a case put
// in the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundingAtTheHalf,
    ::testing::Values(HalfCase{2.5, 0, 2, 3}, HalfCase{3.5, 0, 4, 4}, HalfCase{-2.5, 0, -2, -2},
                      HalfCase{0.125, 2, 0.12, 0.13},         // 0.125 is exact in binary
                      HalfCase{1.005, 2, 1, 1.01},            // 1.005 lies below the half in binary
                      HalfCase{10365.125, 2, 10365.12, 10365.13},
                      HalfCase{131072.5, 0, 131072, 131072},  // the addend is below the Double's precision
                      HalfCase{100.5, 0, 100, 101}, HalfCase{7.405, 2, 7.4, 7.41},  // 7.405 * 100 is 740.5
                      HalfCase{2.345, 2, 2.35, 2.35}, HalfCase{-2.345, 2, -2.35, -2.34},
                      HalfCase{1234.5678, 2, 1234.57, 1234.57}, HalfCase{0.4, 0, 0, 0},
                      // 2.675 lies below the half in binary, but 2.675 * 100 is 267.5 exactly.
                      HalfCase{2.675, 2, 2.68, 2.68}, HalfCase{-2.675, 2, -2.68, -2.67},
                      HalfCase{0.285, 2, 0.28, 0.29},  // 0.285 * 100 lies below 28.5: only the addend lifts it
                      HalfCase{-1.005, 2, -1, -1}, HalfCase{-0.125, 2, -0.12, -0.12}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Rounding, OtherTypes) {
    // Null passes through both functions as Null and raises nothing, unlike in CDbl or CLng.
    EXPECT_TRUE(Round(kNull, 2).isNull());
    EXPECT_TRUE(RoundHalfUp(kNull, 0).isNull());

    // A Decimal stays Decimal and rounds exactly; 131072.5 goes up where the Double did not.
    const struct {
        const char* in;
        int places;
        const char* round;
        const char* roundHalfUp;
    } decimals[] = {{"2.5", 0, "2", "3"}, {"-2.5", 0, "-2", "-2"}, {"0.125", 2, "0.12", "0.13"},
                    {"1.005", 2, "1", "1.01"}, {"131072.5", 0, "131072", "131073"}, {"10365.125", 2, "10365.12", "10365.13"}};
    for (const auto& c : decimals) {
        // In Decimal the addend is never lost: 131072.5 becomes 131072.50000000001 and rounds up
        // to 131073.
        expectShown(Round(decv(c.in), c.places), {VType::Decimal, c.round}, c.in);
        expectShown(RoundHalfUp(decv(c.in), c.places), {VType::Decimal, c.roundHalfUp}, c.in);
    }

    expectShown(Round(i16(7), 0), {VType::Integer, "7"}, "Integer unchanged");
    expectShown(Round(Value(int32_t(70000)), 2), {VType::Long, "70000"}, "Long unchanged");
    // RoundHalfUp turns an Integer into a Double even when there is nothing to round, while Round
    // keeps the type.
    expectShown(RoundHalfUp(i16(7), 0), {VType::Double, "7"}, "an integer is worked as Double");
    expectShown(Round(cur(25000), 0), {VType::Currency, "2"}, "Currency 2.5");
    // 1.2345 at three places is a tie, and the 4 before it is even, so it stays 1.234.
    expectShown(Round(cur(12345), 3), {VType::Currency, "1.234"}, "Currency 1.2345");
    expectShown(Round(Value("2.5"), 0), {VType::Double, "2"}, "text");
    // A negative number of places is an error, not a request to round to tens or hundreds.
    EXPECT_EQ(errorOf([] { Round(Value(1.5), -1); }), vberr::InvalidProcedureCall);
    EXPECT_EQ(errorOf([] { RoundHalfUp(Value("x"), 0); }), vberr::TypeMismatch);
}

// Int goes down and Fix goes toward zero, so -2.5 gives -3 and -2. A whole negative amount such as
// Currency -2 must not step down to -3. A Date stays a Date and loses its time: 37991.75 becomes
// midnight of the same day.
TEST(Rounding, IntFixAndNz) {
    struct Case {
        Value in;
        Shown intPart, fixPart;
    } cases[] = {
        {Value(2.7), {VType::Double, "2"}, {VType::Double, "2"}},
        {Value(-2.5), {VType::Double, "-3"}, {VType::Double, "-2"}},
        {decv("-2.2"), {VType::Decimal, "-3"}, {VType::Decimal, "-2"}},
        {cur(-25000), {VType::Currency, "-3"}, {VType::Currency, "-2"}},
        {cur(-20000), {VType::Currency, "-2"}, {VType::Currency, "-2"}},
        {Value("2.7"), {VType::Double, "2"}, {VType::Double, "2"}},
        {i16(-4), {VType::Integer, "-4"}, {VType::Integer, "-4"}},
        {Value(), {VType::Integer, "0"}, {VType::Integer, "0"}},
        {kNull, {VType::Null, ""}, {VType::Null, ""}},
        {Value(Date{37991.75}), {VType::Date, "1/5/2004"}, {VType::Date, "1/5/2004"}},
    };
    for (const auto& c : cases) {
        expectShown(Int(c.in), c.intPart, "Int " + textOf(c.in));
        expectShown(Fix(c.in), c.fixPart, "Fix " + textOf(c.in));
    }
    expectShown(Nz(kNull, i16(0)), {VType::Integer, "0"}, "Nz Null");
    // Without a replacement Nz answers Empty. That has the same empty text as Null, but takes part
    // in arithmetic as 0.
    expectShown(Nz(kNull), {VType::Empty, ""}, "Nz Null without replacement");
    // A value that is not Null comes back with its own type; the Integer replacement does not turn
    // 1.5 into an Integer.
    expectShown(Nz(Value(1.5), i16(0)), {VType::Double, "1.5"}, "Nz value");
}

TEST(Conversions, CLngAndCIntRoundHalfToEven) {
    // The same table serves both functions, so the expected figures must fit 16 bits. The text "
    // 1,234.5 " loses its spaces and comma first and is then a tie that goes to the even 1234.
    struct Case {
        Value in;
        int32_t expected;
    } cases[] = {
        {Value(250.5), 250}, {Value(251.5), 252}, {Value(-2.5), -2}, {Value(2.5), 2}, {Value(3.5), 4},
        {Value(0.5), 0},     {Value(1.5), 2},     {Value(1.005), 1}, {Value(-0.5), 0}, {Value(2.5000001), 3},
        {Value("2.5"), 2},   {Value(" 1,234.5 "), 1234}, {decv("250.5"), 250}, {decv("-3.5"), -4},
        {cur(25000), 2},     {cur(-35000), -4},   {Value(true), -1}, {Value(), 0}, {i16(-7), -7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CLng(c.in), c.expected) << textOf(c.in);
        EXPECT_EQ(CInt(c.in), c.expected) << textOf(c.in);
    }
    // Rounding comes before the range check, so -2147483648.4 still fits. The limit is written as
    // a difference because 2147483648 alone is not an int in C++.
    EXPECT_EQ(CLng(Value(-2147483648.4)), -2147483647 - 1);
    EXPECT_EQ(CInt(Value(-32768.5)), -32768);
    // The tie goes to the even 2147483648, one past the range, although the input is only a half
    // above the largest Long.
    EXPECT_EQ(errorOf([] { CLng(Value(2147483647.5)); }), vberr::Overflow);
    EXPECT_EQ(errorOf([] { CInt(Value(32767.5)); }), vberr::Overflow);
    EXPECT_EQ(errorOf([] { CInt(Value(int32_t(40000))); }), vberr::Overflow);
    // The range must be checked on the Double itself, since casting 1e300 to an integer is
    // undefined behaviour.
    EXPECT_EQ(errorOf([] { CLng(Value(1e300)); }), vberr::Overflow);
}

// ---------------------------------------------------------------------------------------------
// Conversions

TEST(Conversions, NullAndBadTextRaiseTheOldErrors) {
    // The lambdas drop the results, so conversions with different return types fit one signature
    // and share the checks.
    const std::vector<std::pair<const char*, std::function<void(const Value&)>>> conversions = {
        {"CDbl", [](const Value& v) { CDbl(v); }}, {"CLng", [](const Value& v) { CLng(v); }},
        {"CInt", [](const Value& v) { CInt(v); }}, {"CCur", [](const Value& v) { CCur(v); }},
        {"CDec", [](const Value& v) { CDec(v); }}, {"CBool", [](const Value& v) { CBool(v); }},
        {"CDate", [](const Value& v) { CDate(v); }},
    };
    for (const auto& [name, convert] : conversions) {
        EXPECT_EQ(errorOf([&] { convert(kNull); }), vberr::InvalidUseOfNull) << name;
        EXPECT_EQ(errorOf([&] { convert(Value("abc")); }), vberr::TypeMismatch) << name;
        EXPECT_EQ(errorOf([&] { convert(Value()); }), 0) << name << " of Empty";
    }
    // CStr stands apart from the table because "abc" is a valid input for it; only Null is an
    // error.
    EXPECT_EQ(errorOf([] { CStr(kNull); }), vberr::InvalidUseOfNull);
    // An empty text is not Empty: it raises a type mismatch, while Value() converts to 0.
    EXPECT_EQ(errorOf([] { CDbl(Value("")); }), vberr::TypeMismatch);
    EXPECT_EQ(errorOf([] { CCur(Value(1e16)); }), vberr::Overflow);
}

TEST(Conversions, TextToNumber) {
    // Commas between digits are dropped without a look at groups of three, so "1,2" is 12, but one
    // at the start or end makes the text no number. D marks an exponent just as E does.
    struct Case {
        const char* text;
        bool numeric;
        double value;
    } cases[] = {
        {" 12 ", true, 12},      {"-1,234.5", true, -1234.5}, {"1.5E3", true, 1500}, {"+7", true, 7},
        {"1,2", true, 12},       {"&H1F", true, 31},          {".5", true, 0.5},     {"2.", true, 2},
        {"1.5e-2", true, 0.015}, {"1D2", true, 100},          {"\t3\t", true, 3},    {"", false, 0},
        {",5", false, 0},        {"1e", false, 0},            {".", false, 0},       {"12abc", false, 0},
        {"1 2", false, 0},       {"-", false, 0},             {"5,", false, 0},      {"&H", false, 0},
    };
    for (const auto& c : cases) {
        double d = -99;
        EXPECT_EQ(parseNumber(c.text, d), c.numeric) << c.text;
        EXPECT_EQ(IsNumeric(Value(c.text)), c.numeric) << c.text;
        // CDbl raises an error for the other texts, which would end the test, so it is called only
        // for numeric ones.
        if (c.numeric) {
            EXPECT_EQ(CDbl(Value(c.text)), c.value) << c.text;
        }
    }
    // Empty and True are numeric without being text. A date is not, although it has a serial
    // number and can be compared with one.
    EXPECT_TRUE(IsNumeric(Value()));
    EXPECT_TRUE(IsNumeric(Value(true)));
    EXPECT_FALSE(IsNumeric(kNull));
    EXPECT_FALSE(IsNumeric(date(2004, 1, 5)));
}

TEST(Conversions, OtherTargets) {
    EXPECT_EQ(CDbl(Value()), 0.0);
    EXPECT_EQ(CStr(Value()), "");
    EXPECT_FALSE(CBool(Value()));
    EXPECT_EQ(CDec(Value()).toString(), "0");

    // Anything other than zero is True, without rounding first: Decimal 0.001 is True although it
    // would round to 0.
    struct BoolCase {
        Value in;
        bool expected;
    } bools[] = {{Value("True"), true}, {Value(" false "), false}, {Value("0"), false}, {Value("2"), true},
                 {Value(0.0), false},   {decv("0.001"), true},     {i16(-1), true},     {cur(0), false}};
    for (const auto& c : bools) EXPECT_EQ(CBool(c.in), c.expected) << textOf(c.in);

    // Currency: four places, half to even; a text converts exactly.
    EXPECT_EQ(CCur(Value(1.23456)).scaled, 12346);
    // 1.00005 is 10000.5 ten-thousandths and goes to the even 10000; 1.00015 is 10001.5 and goes
    // to 10002. Through a binary Double these ties could fall to either side.
    EXPECT_EQ(CCur(Value("1.00005")).scaled, 10000);
    EXPECT_EQ(CCur(Value("1.00015")).scaled, 10002);
    EXPECT_EQ(CCur(i16(-3)).scaled, -30000);
    // This is the largest Currency, the top of a 64-bit integer. The next line adds one
    // ten-thousandth and must overflow.
    EXPECT_EQ(CCur(decv("922337203685477.5807")).scaled, 9223372036854775807LL);
    EXPECT_EQ(errorOf([] { CCur(decv("922337203685477.5808")); }), vberr::Overflow);

    EXPECT_EQ(CDec(Value("1,234.50")).toString(), "1234.5");
    // A text goes to Decimal directly. By way of a Double it would keep 15 digits and lose the
    // final 1.
    EXPECT_EQ(CDec(Value("0.1000000000000000000000000001")).toString(), "0.1000000000000000000000000001");
    EXPECT_EQ(CDec(cur(-15)).toString(), "-0.0015");

    // Dates from text: the database's ISO form, the United States form, a time alone.
    const Date expected = Date::fromParts(2004, 1, 5, 14, 3, 9);
    // Three spellings of one moment must give the identical serial, seconds included.
    for (const char* text : {"2004-01-05 14:03:09", "1/5/2004 2:03:09 PM", "01/05/2004 14:03:09"})
        EXPECT_EQ(CDate(Value(text)).serial, expected.serial) << text;
    EXPECT_EQ(CDate(Value("1/5/2004")).serial, 37991.0);
    // A time alone has no day part, so noon is half a day, 0.5.
    EXPECT_EQ(CDate(Value("12:00:00 PM")).serial, 0.5);
    EXPECT_EQ(CDate(Value(37991.5)).serial, 37991.5);
    // Text is not rolled over as Date::fromParts does with its parts: February 30, month 13 and
    // hour 25 are refused. So are a year of two digits and anything left over after the date.
    for (const char* bad : {"2/30/2004", "13/1/2004", "1/5/04", "25:00", "2004-01-05 x"})
        EXPECT_EQ(errorOf([&] { CDate(Value(bad)); }), vberr::TypeMismatch) << bad;
    // The last day, 12/31/9999, has the serial 2958465, so 3000000 is out of range.
    EXPECT_EQ(errorOf([] { CDate(Value(3e6)); }), vberr::Overflow);
}

// ---------------------------------------------------------------------------------------------
// The old operators

struct OpCase {
    const char* name;
    // The operation is kept as a function and runs inside the test body, so an error it raises
    // fails that one case and not the building of the list.
    std::function<Value()> run;
    Shown expected;
};

class Operators : public ::testing::TestWithParam<OpCase> {};

TEST_P(Operators, ResultTypeAndValue) {
    const OpCase& c = GetParam();
    expectShown(c.run(), c.expected, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Operators,
    ::testing::Values(
        OpCase{"Empty + Empty", [] { return Value() + Value(); }, {VType::Integer, "0"}},
        OpCase{"Empty - 5", [] { return Value() - i16(5); }, {VType::Integer, "-5"}},
        OpCase{"Integer overflow widens", [] { return i16(32767) + i16(1); }, {VType::Long, "32768"}},
        OpCase{"Integer product widens", [] { return i16(200) * i16(200); }, {VType::Long, "40000"}},
        OpCase{"Long overflow widens", [] { return Value(int32_t(2147483647)) + i16(1); }, {VType::Double, "2147483648"}},
        OpCase{"Integer + Long", [] { return i16(1) + Value(int32_t(2)); }, {VType::Long, "3"}},
        OpCase{"Integer + Double", [] { return i16(1) + Value(0.5); }, {VType::Double, "1.5"}},
        OpCase{"Double + Currency", [] { return Value(0.5) + cur(10000); }, {VType::Currency, "1.5"}},
        OpCase{"Currency * Currency", [] { return cur(15000) * cur(15000); }, {VType::Currency, "2.25"}},
        OpCase{"Currency + Decimal", [] { return cur(10000) + decv("0.00001"); }, {VType::Decimal, "1.00001"}},
        OpCase{"Double + Decimal", [] { return Value(0.1) + decv("0.2"); }, {VType::Decimal, "0.3"}},
        OpCase{"True + True", [] { return Value(true) + Value(true); }, {VType::Integer, "-2"}},
        OpCase{"text + number", [] { return Value("1") + i16(2); }, {VType::Double, "3"}},
        OpCase{"text + text", [] { return Value("a") + Value("b"); }, {VType::String, "ab"}},
        OpCase{"text + Empty", [] { return Value("a") + Value(); }, {VType::String, "a"}},
        OpCase{"text * text", [] { return Value("2") * Value("3"); }, {VType::Double, "6"}},
        OpCase{"Date + number", [] { return date(2004, 1, 5) + i16(1); }, {VType::Date, "1/6/2004"}},
        OpCase{"Date - number", [] { return date(2004, 1, 5) - Value(0.5); }, {VType::Date, "1/4/2004 12:00:00 PM"}},
        OpCase{"Date - Date", [] { return date(2004, 1, 5) - date(2004, 1, 1); }, {VType::Double, "4"}},
        OpCase{"Double / Double", [] { return i16(7) / i16(2); }, {VType::Double, "3.5"}},
        OpCase{"Currency / number", [] { return cur(10000) / i16(4); }, {VType::Double, "0.25"}},
        OpCase{"Decimal / number", [] { return decv("1") / i16(3); }, {VType::Decimal, "0.3333333333333333333333333333"}},
        OpCase{"Integer \\", [] { return intDiv(i16(7), i16(2)); }, {VType::Integer, "3"}},
        OpCase{"\\ rounds first", [] { return intDiv(Value(7.5), i16(2)); }, {VType::Long, "4"}},
        OpCase{"\\ rounds half even", [] { return intDiv(Value(2.5), i16(1)); }, {VType::Long, "2"}},
        OpCase{"negative \\", [] { return intDiv(i16(-7), i16(2)); }, {VType::Integer, "-3"}},
        OpCase{"Mod", [] { return mod(i16(7), i16(3)); }, {VType::Integer, "1"}},
        OpCase{"Mod keeps the dividend's sign", [] { return mod(i16(-7), i16(3)); }, {VType::Integer, "-1"}},
        OpCase{"Mod rounds first", [] { return mod(Value(6.5), i16(4)); }, {VType::Long, "2"}},
        OpCase{"-Integer", [] { return -i16(5); }, {VType::Integer, "-5"}},
        OpCase{"-(-32768) widens", [] { return -i16(-32768); }, {VType::Long, "32768"}},
        OpCase{"-True", [] { return -Value(true); }, {VType::Integer, "1"}},
        OpCase{"-Decimal", [] { return -decv("1.5"); }, {VType::Decimal, "-1.5"}},
        OpCase{"-Empty", [] { return -Value(); }, {VType::Integer, "0"}},
        OpCase{"number & text", [] { return concat(i16(1), Value("a")); }, {VType::String, "1a"}},
        OpCase{"Null & text", [] { return concat(kNull, Value("a")); }, {VType::String, "a"}},
        OpCase{"Empty & Double", [] { return concat(Value(), Value(1.5)); }, {VType::String, "1.5"}},
        OpCase{"Null & Null", [] { return concat(kNull, kNull); }, {VType::Null, ""}}),
    [](const ::testing::TestParamInfo<OpCase>& info) { return "case" + std::to_string(info.index); });

TEST(OperatorErrors, DivisionByZeroOverflowAndMismatch) {
    EXPECT_EQ(errorOf([] { i16(1) / i16(0); }), vberr::DivisionByZero);
    // Empty counts as 0 in arithmetic, so as a divisor it raises the same error as a zero.
    EXPECT_EQ(errorOf([] { Value(1.5) / Value(); }), vberr::DivisionByZero);
    EXPECT_EQ(errorOf([] { decv("1") / i16(0); }), vberr::DivisionByZero);
    EXPECT_EQ(errorOf([] { intDiv(i16(1), Value(0.4)); }), vberr::DivisionByZero);  // 0.4 rounds to 0
    EXPECT_EQ(errorOf([] { mod(i16(1), i16(0)); }), vberr::DivisionByZero);
    // Currency does not widen as Integer and Long do; one ten-thousandth past the top is an error.
    EXPECT_EQ(errorOf([] { Value(Currency{INT64_MAX}) + cur(1); }), vberr::Overflow);
    // A Double result past the range must raise an error and not become infinity.
    EXPECT_EQ(errorOf([] { Value(1e308) * Value(10.0); }), vberr::Overflow);
    EXPECT_EQ(errorOf([] { decv("79228162514264337593543950335") + i16(1); }), vberr::Overflow);
    // A number on one side makes + an addition, so the text has to be numeric. Two texts would be
    // joined instead, but - has no such meaning for texts.
    EXPECT_EQ(errorOf([] { Value("a") + i16(1); }), vberr::TypeMismatch);
    EXPECT_EQ(errorOf([] { Value("a") - Value("b"); }), vberr::TypeMismatch);
    EXPECT_EQ(errorOf([] { intDiv(Value(3e9), i16(1)); }), vberr::Overflow);
}

TEST(NullPropagation, EveryOperatorGivesNull) {
    // Every operator gets the same signature here, so each can be tried against the same list of
    // partners.
    const std::vector<std::pair<const char*, std::function<Value(const Value&, const Value&)>>> ops = {
        {"+", [](const Value& a, const Value& b) { return a + b; }},
        {"-", [](const Value& a, const Value& b) { return a - b; }},
        {"*", [](const Value& a, const Value& b) { return a * b; }},
        {"/", [](const Value& a, const Value& b) { return a / b; }},
        {"\\", [](const Value& a, const Value& b) { return intDiv(a, b); }},
        {"Mod", [](const Value& a, const Value& b) { return mod(a, b); }},
        {"=", [](const Value& a, const Value& b) { return eq(a, b); }},
        {"<>", [](const Value& a, const Value& b) { return ne(a, b); }},
        {"<", [](const Value& a, const Value& b) { return lt(a, b); }},
        {"<=", [](const Value& a, const Value& b) { return le(a, b); }},
        {">", [](const Value& a, const Value& b) { return gt(a, b); }},
        {">=", [](const Value& a, const Value& b) { return ge(a, b); }},
    };
    // Null beside any kind of value, on either side, even a zero divisor or a text.
    const Value others[] = {i16(0), Value(2.5), decv("1"), cur(10000), Value("x"), Value(), date(2004, 1, 5), kNull};
    for (const auto& [name, op] : ops) {
        for (const Value& other : others) {
            // Null has to be looked at before anything else: Null / 0 is Null and not a division
            // by zero, and Null beside "x" is no type mismatch.
            EXPECT_TRUE(op(kNull, other).isNull()) << "Null " << name << " " << other.typeName();
            EXPECT_TRUE(op(other, kNull).isNull()) << other.typeName() << " " << name << " Null";
        }
    }
    EXPECT_TRUE((-kNull).isNull());
    // Null + a text that is not a number is Null, not a type mismatch.
    EXPECT_TRUE((kNull + Value("abc")).isNull());
}

// ---------------------------------------------------------------------------------------------
// Comparisons

TEST(Comparisons, AcrossTypes) {
    // Two texts compare as texts, so "10" comes before "9", but a number beside a numeric text
    // compares by value, so 10 is above "9". A text that is no number ranks above a number, even
    // 1e300.
    struct Case {
        const char* name;
        Value a, b;
        int expected;  // sign of a compared with b
    } cases[] = {
        {"Integer with Double", i16(1), Value(1.0), 0},
        {"Long with Integer", Value(int32_t(70000)), i16(7), 1},
        {"Decimal with Double", decv("0.1"), Value(0.1), 0},
        {"Decimal exact", decv("0.1000000000000000000000000001"), decv("0.1"), 1},
        {"Decimal with Integer", decv("100"), i16(100), 0},
        {"Currency with Double", cur(15000), Value(1.5), 0},
        {"Currency with Long", cur(10001), Value(int32_t(1)), 1},
        {"Double beyond Decimal range", Value(1e30), decv("79228162514264337593543950335"), 1},
        {"texts binary", Value("abc"), Value("abd"), -1},
        {"upper before lower", Value("B"), Value("a"), -1},
        {"numeric texts as texts", Value("10"), Value("9"), -1},
        {"number with numeric text", i16(10), Value("9"), 1},
        {"numeric text with number", Value(" 9 "), Value(9.0), 0},
        {"number below other text", i16(5), Value("abc"), -1},
        {"text above number", Value("abc"), Value(1e300), 1},
        {"Empty with 0", Value(), i16(0), 0},
        {"Empty with empty text", Value(), Value(""), 0},
        {"Empty below 1", Value(), Value(1.0), -1},
        {"Empty below text", Value(), Value("a"), -1},
        {"True is -1", Value(true), i16(-1), 0},
        {"True below 0", Value(true), Value(0.0), -1},
        {"dates by serial", date(2004, 1, 5), date(2004, 1, 6), -1},
        {"date with number", date(2004, 1, 5), Value(37991.0), 0},
    };
    for (const auto& c : cases) {
        int r = 99;
        // The order comes back through r and the returned Value only tells whether there is an
        // answer. 99 is a start value that would show as a positive sign if r were never set.
        const Value answered = compareValues(c.a, c.b, r);
        EXPECT_FALSE(answered.isNull()) << c.name;
        // Only the sign of r is compared, so its size may vary.
        EXPECT_EQ((r > 0) - (r < 0), c.expected) << c.name;
        // The six operators are checked against the same expected sign, so they cannot drift away
        // from compareValues.
        EXPECT_EQ(c.a == c.b, c.expected == 0) << c.name;
        EXPECT_EQ(c.a != c.b, c.expected != 0) << c.name;
        EXPECT_EQ(c.a < c.b, c.expected < 0) << c.name;
        EXPECT_EQ(c.a <= c.b, c.expected <= 0) << c.name;
        EXPECT_EQ(c.a > c.b, c.expected > 0) << c.name;
        EXPECT_EQ(c.a >= c.b, c.expected >= 0) << c.name;
    }
}

TEST(Comparisons, WithNullNothingIsTrue) {
    for (const Value& other : {i16(0), Value(""), Value(), kNull}) {
        // With Null both == and != are false, so !(a == b) may not stand in for a != b.
        EXPECT_FALSE(kNull == other) << other.typeName();
        EXPECT_FALSE(kNull != other) << other.typeName();
        EXPECT_FALSE(kNull < other);
        EXPECT_FALSE(kNull <= other);
        EXPECT_FALSE(other > kNull);
        EXPECT_FALSE(other >= kNull);
        int r = 99;
        EXPECT_TRUE(compareValues(other, kNull, r).isNull());
        // r keeps its old content when there is no answer, so a caller has to test the returned
        // Value for Null before using r.
        EXPECT_EQ(r, 99);
    }
}

// ---------------------------------------------------------------------------------------------
// The one text form

TEST(TextForm, NumbersBooleansAndEmpties) {
    // Doubles switch to an exponent at 1E+15 and for small values such as 1.5E-05, while
    // 123456789012345 and 0.0001 stay plain. The lowest Currency has no positive counterpart in 64
    // bits, so its text cannot be made by simply negating it.
    struct Case {
        Value in;
        const char* text;
    } cases[] = {
        {i16(42), "42"},
        {i16(-32768), "-32768"},
        {Value(int32_t(-7)), "-7"},
        {Value(1e-20), "1E-20"},
        {Value(1.5e20), "1.5E+20"},
        {Value(123456789012345.0), "123456789012345"},
        {Value(1e15), "1E+15"},
        {Value(0.1 + 0.2), "0.3"},
        {Value(0.5), "0.5"},
        {Value(-0.5), "-0.5"},
        {Value(1.5e-5), "1.5E-05"},
        {Value(0.0001), "0.0001"},
        {Value(100.0), "100"},
        {Value(1.0 / 3.0), "0.333333333333333"},
        {Value(-0.0), "0"},
        {Value(2.5), "2.5"},
        {Value(-1234.5678), "-1234.5678"},
        {decv("1.50"), "1.5"},
        {decv("-0.0000000000000000000000000001"), "-0.0000000000000000000000000001"},
        {cur(15000), "1.5"},
        {cur(20000), "2"},
        {cur(-1), "-0.0001"},
        {cur(INT64_MIN), "-922337203685477.5808"},
        {Value(true), "True"},
        {Value(false), "False"},
        {Value("as is "), "as is "},
        {Value(), ""},
        {kNull, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(textOf(c.in), c.text) << c.text;
    EXPECT_EQ(CStr(Value(1e-20)), "1E-20");
    EXPECT_EQ(doubleText(1.5e20), "1.5E+20");
}

TEST(TextForm, Dates) {
    // Midnight is left out when the day is not day zero, and day zero itself is left out when a
    // time is shown. The hour after midnight is written as 12, so 0:30 reads 12:30:00 AM.
    struct Case {
        Value in;
        const char* text;
    } cases[] = {
        {Value(Date{0.0}), "12:00:00 AM"},  // the zero date shows only its time
        {date(2004, 1, 5, 14, 3, 9), "1/5/2004 2:03:09 PM"},
        {date(2004, 1, 5), "1/5/2004"},
        {date(1899, 12, 30, 13), "1:00:00 PM"},
        {date(2003, 12, 31, 0, 30), "12/31/2003 12:30:00 AM"},
        {date(2004, 11, 25, 12), "11/25/2004 12:00:00 PM"},
        {date(1899, 12, 29, 6), "12/29/1899 6:00:00 AM"},
        {date(9999, 12, 31, 23, 59, 59), "12/31/9999 11:59:59 PM"},
    };
    for (const auto& c : cases) EXPECT_EQ(textOf(c.in), c.text) << c.text;
    EXPECT_EQ(dateText(Date{37991.5}), "1/5/2004 12:00:00 PM");
}

// ---------------------------------------------------------------------------------------------
// Dates

TEST(Dates, SerialsAndParts) {
    // Serials count days from December 30, 1899, with the time as the fraction. Before that day
    // the fraction still counts away from zero: 6:00 on December 29 is -1.25, not -0.75.
    struct Case {
        int y, mo, d, h, mi, s;
        double serial;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},   {1900, 1, 1, 0, 0, 0, 2.0},       {2004, 1, 1, 0, 0, 0, 37987.0},
        {2004, 1, 5, 12, 0, 0, 37991.5}, {1899, 12, 29, 6, 0, 0, -1.25},   {1899, 12, 30, 18, 0, 0, 0.75},
        {2000, 2, 29, 0, 0, 0, 36585.0}, {100, 1, 1, 0, 0, 0, -657434.0},  {9999, 12, 31, 0, 0, 0, 2958465.0},
    };
    for (const auto& c : cases) {
        // The times used are halves and quarters of a day, which binary holds exactly, so exact
        // equality is fair.
        EXPECT_EQ(Date::fromParts(c.y, c.mo, c.d, c.h, c.mi, c.s).serial, c.serial) << c.serial;
        int y, mo, d, h, mi, s;
        // The same row is read back into its parts, so both directions must agree on negative
        // serials too.
        Date{c.serial}.parts(y, mo, d, h, mi, s);
        EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s}), std::vector<int>({c.y, c.mo, c.d, c.h, c.mi, c.s})) << c.serial;
    }
    // Out-of-range months, days and times roll over.
    EXPECT_EQ(Date::fromParts(2004, 13, 1).serial, Date::fromParts(2005, 1, 1).serial);
    // Day 0 is the day before the first, so day 0 of March 2004 is February 29.
    EXPECT_EQ(Date::fromParts(2004, 3, 0).serial, Date::fromParts(2004, 2, 29).serial);
    EXPECT_EQ(Date::fromParts(2004, 1, 5, 25).serial, Date::fromParts(2004, 1, 6, 1).serial);
    // Years from 100 to 9999 are valid; rolling over does not reach past either end.
    EXPECT_EQ(errorOf([] { Date::fromParts(10000, 1, 1); }), vberr::Overflow);
    EXPECT_EQ(errorOf([] { Date::fromParts(99, 12, 31); }), vberr::Overflow);
    // A Date can be built directly from a serial out of range, so the error comes only when its
    // parts are needed for the text.
    EXPECT_EQ(errorOf([] { textOf(Value(Date{1e300})); }), vberr::Overflow);

    // The time rounds to the nearest second, carrying into the next day.
    int y, mo, d, h, mi, s;
    // 0.9999999 of a day is 86399.99 seconds, which rounds to 86400. That must carry into January
    // 6 and not show as 24:00:00 or 23:59:60.
    Date{37991.0 + 0.9999999}.parts(y, mo, d, h, mi, s);
    EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s}), std::vector<int>({2004, 1, 6, 0, 0, 0}));
    // 3723.4 seconds rounds to 3723, which is 1 hour, 2 minutes and 3 seconds.
    Date{37991.0 + 3723.4 / 86400}.parts(y, mo, d, h, mi, s);
    EXPECT_EQ(std::vector<int>({h, mi, s}), std::vector<int>({1, 2, 3}));
}

TEST(Dates, IsoText) {
    Date d;
    ASSERT_TRUE(Date::parseIso("2004-01-05 14:03:09", d));
    EXPECT_EQ(d.serial, Date::fromParts(2004, 1, 5, 14, 3, 9).serial);
    EXPECT_EQ(d.toIso(), "2004-01-05 14:03:09");
    ASSERT_TRUE(Date::parseIso("2004-02-29", d));
    // toIso writes the time even at midnight, where textOf would leave it out.
    EXPECT_EQ(d.toIso(), "2004-02-29 00:00:00");
    // The letter T is accepted between date and time as well as a space.
    ASSERT_TRUE(Date::parseIso("1899-12-29T06:00:00", d));
    EXPECT_EQ(d.serial, -1.25);
    EXPECT_EQ(Date{0.0}.toIso(), "1899-12-30 00:00:00");
    for (const char* bad : {"2004-13-01", "2003-02-29", "2004-1-5", "abc", "", "2004-01-05 24:00:00",
                            "2004-01-05 12:60:00", "2004-01-05 12:00:00x", "2004/01/05"}) {
        Date untouched{123.0};
        EXPECT_FALSE(Date::parseIso(bad, untouched)) << bad;
        // A failed parse leaves the target as it was, so a caller may set a default first and keep
        // it.
        EXPECT_EQ(untouched.serial, 123.0) << bad;
    }
}

// ---------------------------------------------------------------------------------------------
// Val

TEST(Val, ReadsTheNumberAtTheStart) {
    // Blanks, tabs and line breaks are skipped even between digits, and reading stops at the first
    // character that cannot belong to the number. An exponent without digits is dropped, so "1e"
    // is 1. &HFFFF is read as a signed 16-bit number and gives -1.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"1 2 3", 123},  {"  -12.5abc", -12.5}, {"&H1F", 31},      {"&h1f", 31},      {"&O17", 15},
        {"&HFFFF", -1},  {"abc", 0},            {"", 0},           {"1.5E2", 150},    {"1.5D2", 150},
        {"1,000", 1},    {"12.34.56", 12.34},   {"+5", 5},         {".5", 0.5},       {"1e", 1},
        {"2e+", 2},      {"- 3", -3},           {"1\t2\n3", 123},  {"--5", 0},        {"7 days", 7},
        {"1.5e-1x", 0.15}, {"0.1", 0.1},
    };
    for (const auto& c : cases) EXPECT_EQ(Val(c.text), c.value) << c.text;
    // Text without a number gives 0, but a number past the range of a Double is still an error.
    EXPECT_EQ(errorOf([] { Val("1e400"); }), vberr::Overflow);
}

// ---------------------------------------------------------------------------------------------
// Format

struct FormatCase {
    Value in;
    const char* pattern;
    const char* text;
};

class FormatPatterns : public ::testing::TestWithParam<FormatCase> {};

// The value's own text and the pattern are added to a failure message, because the test name holds
// only an index.
TEST_P(FormatPatterns, GivesTheOldText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(Format(c.in, c.pattern), c.text) << textOf(c.in) << " with " << c.pattern;
}

// The section is chosen by the value before rounding: -0.4 with "0;(0);\-" gives "(0)" and not the
// dash for zero. Ties go away from zero on the 15-digit text, so 0.125 gives 0.13 where Round
// gives 0.12. A # shows nothing for a missing digit but the point stays, so 1 with "#.##" reads
// "1.".
INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatPatterns,
    ::testing::Values(
        // Sections: a negative value in its own section loses its sign.
        FormatCase{Value(-1234.5), "#,##0.00;(#,##0.00)", "(1,234.50)"},
        FormatCase{Value(1234.5), "#,##0.00;(#,##0.00)", "1,234.50"},
        FormatCase{Value(0.0), "#,##0.00;(#,##0.00)", "0.00"},
        FormatCase{Value(-0.001), "0.00;(0.00)", "(0.00)"},
        FormatCase{Value(-5.0), "0.00", "-5.00"},
        FormatCase{Value(-1234.0), "#,##0;(#,##0)", "(1,234)"},
        FormatCase{Value(-7.0), "#,##0.00; (#,##0.00)", " (7.00)"},
        FormatCase{Value(0.0), "0.00;(0.00);\"Zero\"", "Zero"},
        FormatCase{i16(0), "#,##0;(#,##0);-", "-"},
        FormatCase{i16(3), "#,##0;(#,##0);-", "3"},
        FormatCase{Value(-0.4), "0;(0);\\-", "(0)"},
        // Half away from zero on the 15-digit text.
        FormatCase{Value(2.5), "0", "3"},
        FormatCase{Value(-2.5), "0", "-3"},
        FormatCase{Value(0.125), "0.00", "0.13"},
        FormatCase{Value(1.005), "0.00", "1.01"},
        FormatCase{Value(-1.005), "0.00", "-1.01"},
        FormatCase{Value(2.675), "#,##0.00;(#,##0.00)", "2.68"},
        FormatCase{Value(-2.675), "#,##0.00;(#,##0.00)", "(2.68)"},
        FormatCase{Value(0.285), "0.00", "0.29"},
        FormatCase{Value(-0.5), "#,##0;(#,##0)", "(1)"},
        FormatCase{Value(-2.25), "0.0", "-2.3"},
        FormatCase{Value(999.5), "#,##0", "1,000"},
        FormatCase{Value(0.0049), "0.00", "0.00"},
        FormatCase{Value(1e20), "#,##0", "100,000,000,000,000,000,000"},
        // Padding and grouping.
        FormatCase{Value(int32_t(61119)), "0000000", "0061119"},
        FormatCase{i16(7), "00", "07"},
        FormatCase{i16(123), "00", "123"},
        FormatCase{Value(int32_t(1234567)), "#,##0", "1,234,567"},
        FormatCase{i16(0), "#,##0", "0"},
        FormatCase{i16(999), "#,##0", "999"},
        FormatCase{Value(int32_t(-1000)), "#,##0", "-1,000"},
        FormatCase{Value(1234.5678), "#,##0.0000;(#,##0.0000)", "1,234.5678"},
        FormatCase{Value(0.123456789), "#,##0.000000000;(#,##0.000000000)", "0.123456789"},
        FormatCase{Value(12.5), "#,##0.0", "12.5"},
        FormatCase{i16(5), "(#0)", "(5)"},
        FormatCase{Value(int32_t(1234567)), "(#0)", "(1234567)"},
        FormatCase{Value(0.5), "#.##", ".5"},
        FormatCase{Value(1.0), "#.##", "1."},
        FormatCase{i16(0), "#", ""},
        FormatCase{Value(0.25), "0%", "25%"},
        FormatCase{Value(12.5), ".00", "12.50"},
        FormatCase{i16(1), "0,000,000,000", "0,000,000,001"},
        FormatCase{Value(int32_t(100000)), "#,###,###,###", "100,000"},
        FormatCase{i16(-1), "#;-#", "-1"},
        FormatCase{i16(1), "00\\c\\o\\p\\y", "01copy"},
        FormatCase{Value(1.2), "0#.0#0#0#0#0", "01.200000000"},
        FormatCase{Value(0.0049), "#.##", "."},
        FormatCase{Value(-0.1), ".#", "-.1"},
        FormatCase{Value(9.9999999), "#0.000000", "10.000000"},
        FormatCase{i16(0), "\"pos\";\"neg\"", "pos"},
        FormatCase{Value(int32_t(-1234567)), "#,##0.00", "-1,234,567.00"},
        FormatCase{cur(INT64_MIN), "0.0000", "-922337203685477.5808"},
        // Decimal and Currency round their exact value.
        FormatCase{decv("1234567890123456789.5"), "0", "1234567890123456790"},
        FormatCase{decv("-2.675"), "0.00", "-2.68"},
        FormatCase{cur(15000), "0.00", "1.50"},
        // Other kinds of value.
        FormatCase{kNull, "0.00", ""},
        FormatCase{Value("12.5"), "0.00", "12.50"},
        FormatCase{Value("abc"), "0.00", "abc"},
        FormatCase{Value(true), "0", "-1"},
        FormatCase{Value(1.5), "", "1.5"},
        FormatCase{date(2004, 1, 5), "0", "37991"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// These cases reuse the test above under their own prefix, so the numbering can start again
// without a clash of names. An AM/PM mark turns the hour to the 12-hour clock and sets the case of
// the mark: 0:07 with "hh:nn am/pm" reads "12:07 am". In "dd:hh :mm:mm" the first mm follows the
// hour and is minute 03, the second is month 01.
INSTANTIATE_TEST_SUITE_P(
    Dates, FormatPatterns,
    ::testing::Values(FormatCase{date(2004, 1, 5, 14, 3, 9), "mmm-dd-yyyy hh:mm:ss", "Jan-05-2004 14:03:09"},
                      FormatCase{date(2004, 1, 5, 14, 3, 9), "yyyy", "2004"},
                      FormatCase{date(2004, 1, 5, 14, 3, 9), "mm/dd/yyyy", "01/05/2004"},
                      FormatCase{date(2004, 1, 5, 14, 3, 9), "m/d/yyyy", "1/5/2004"},
                      FormatCase{date(2004, 1, 5, 14, 3, 9), "hh:mm:ss", "14:03:09"},
                      FormatCase{date(2004, 1, 5, 14, 3, 9), "h:mm:ss AM/PM", "2:03:09 PM"},
                      FormatCase{date(2004, 1, 5, 9, 3, 9), "h:mm:ss AM/PM", "9:03:09 AM"},
                      FormatCase{date(2004, 1, 5, 0, 7, 0), "hh:nn am/pm", "12:07 am"},
                      FormatCase{date(2004, 1, 5, 14, 3, 9), "mmm", "Jan"},
                      FormatCase{date(2004, 1, 5, 14, 3, 9), "hh:mm", "14:03"},
                      // "m" is the minute only right after an hour, separators between.
                      FormatCase{date(2004, 1, 5, 14, 3, 9), "dd:hh :mm:mm", "05:14 :03:01"},
                      FormatCase{date(2004, 1, 5, 14, 3, 9), "mm :mm:ss", "01 :01:09"},
                      FormatCase{date(2004, 1, 5, 14, 3, 9), "hh:nn yyyy mm", "14:03 2004 01"},
                      FormatCase{date(2004, 3, 5, 14, 3, 9), "mmmm d, yyyy", "March 5, 2004"},
                      FormatCase{date(2004, 1, 5), "dddd dd", "Monday 05"},
                      FormatCase{date(2004, 1, 5), "ddd yy", "Mon 04"},
                      FormatCase{date(2004, 1, 5, 14, 3, 9), "\"Run \"yyyy", "Run 2004"},
                      FormatCase{Value(37991.5), "m/d/yyyy hh:mm", "1/5/2004 12:00"},
                      FormatCase{Value("2004-01-05 14:03:09"), "mmm-dd-yyyy", "Jan-05-2004"},
                      FormatCase{Value("not a date"), "yyyy", "not a date"},
                      FormatCase{kNull, "mm/dd/yyyy", ""},
                      FormatCase{date(2004, 1, 5, 14, 3, 9), "", "1/5/2004 2:03:09 PM"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A failed comparison of values shows their type and text, not their bytes.
TEST(ValuePrinting, TypeAndText) {
    // Texts are printed in quotes, so a String "21" could not be mistaken for the Long 21 in a
    // failure message.
    const std::pair<Value, const char*> kCases[] = {
        {Value(30.75), "Double 30.75"},  {Value(int32_t{21}), "Long 21"},  {Value(int16_t{-3}), "Integer -3"},
        {Value("No"), "String \"No\""},   {Value::null(), "Null"},         {Value(), "Empty"},
        {Value(true), "Boolean True"},    {date(2004, 1, 5), "Date 1/5/2004"},
    };
    // PrintToString takes the same path as a failed EXPECT_EQ, so this covers what a maintainer
    // will actually read.
    for (const auto& [value, text] : kCases) EXPECT_EQ(::testing::PrintToString(value), text);
}

}  // namespace values_test
