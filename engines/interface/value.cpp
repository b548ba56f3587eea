/*
 * Computes the old Variant arithmetic, comparisons and serial-date conversions. The binary + - *
 * operators share one path: Null first, then texts and dates, then the higher rank of the two
 * operands picks the type that both are converted to. Comparisons go through compareValues, which
 * yields a sign that a small predicate turns into a Boolean, or Null. Integer work is done in 64
 * bits and Currency in 128, so that a result is range-checked before it is narrowed. Nothing is
 * kept between calls; a result out of range widens or raises error 6.
 */
#include "engines/interface/value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

using i128 = __int128;

constexpr int64_t kSerialEpoch = 25569;        // days from 30 Dec 1899 to 1 Jan 1970
constexpr int64_t kMinDay = -657434;           // 1 January 100
constexpr int64_t kMaxDay = 2958465;           // 31 December 9999
constexpr int64_t kSecondsPerDay = 86400;

// Rounds toward minus infinity where C++ truncates toward zero: -1 by 12 gives -1, not 0. Months,
// seconds and eras before their origin need this to leave a remainder that is not negative.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Proleptic Gregorian calendar, as the old serial dates use (H. Hinnant's civil algorithms).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so that the leap day falls at the end and shifts no later
    // month. 1 January 1970 becomes year 1969, day 306 of it, and the result is 0.
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // The divisions take out the leap days gathered so far, so that the last day of a leap year or
    // of the 400-year era does not spill into the next year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// The month must be 1 to 12, as it indexes the table; parseIso tests it before calling.
int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// Integer of `v` divided by `d`, rounded half to even.
i128 divHalfEven(i128 v, i128 d) {
    // The divisor must be positive, since only the remainder's sign is removed. 25 by 10 gives 2
    // and 35 by 10 gives 4; -35 by 10 truncates to -3 and then steps away from zero to -4.
    i128 q = v / d;
    i128 r = v % d;
    if (r < 0) r = -r;
    if (2 * r > d || (2 * r == d && (q % 2) != 0)) q += v < 0 ? -1 : 1;
    return q;
}

int64_t checkedCurrency(i128 scaled) {
    if (scaled > std::numeric_limits<int64_t>::max() || scaled < std::numeric_limits<int64_t>::min())
        throwOverflow();
    return static_cast<int64_t>(scaled);
}

// --- arithmetic ---

enum class Op { Add, Sub, Mul };

// The result type of + - *: the higher operand, in the order Integer < Long < Double < Currency
// < Decimal (Empty and Boolean as Integer, a numeric text as Double).
enum Rank { RInteger, RLong, RDouble, RCurrency, RDecimal };

// Null would land in the default, but arithmetic has returned before asking. A Date gets here only
// for a product, which is then a Double.
Rank rankOf(const Value& v) {
    switch (v.type()) {
    case VType::Long: return RLong;
    case VType::Double:
    case VType::String:
    case VType::Date: return RDouble;
    case VType::Currency: return RCurrency;
    case VType::Decimal: return RDecimal;
    default: return RInteger;
    }
}

bool isIntegerRank(const Value& v) {
    return v.type() == VType::Empty || v.type() == VType::Boolean || v.type() == VType::Integer;
}

// True counts as -1, so True + True is -2. Empty takes the default, 0.
int64_t integerOf(const Value& v) {
    switch (v.type()) {
    case VType::Boolean: return v.boolean() ? -1 : 0;
    case VType::Integer: return v.integer();
    case VType::Long: return v.longValue();
    default: return 0;
    }
}

// Integer results widen on overflow: Integer to Long, Long to Double.
Value integerResult(int64_t r, bool integerRank) {
    // Only Integer operands may give an Integer: 200 * 200 is 40000 and becomes a Long, while a
    // Long result stays Long however small. 2147483647 + 1 becomes a Double.
    if (integerRank && r >= std::numeric_limits<int16_t>::min() && r <= std::numeric_limits<int16_t>::max())
        return Value(static_cast<int16_t>(r));
    if (r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max())
        return Value(static_cast<int32_t>(r));
    return Value(static_cast<double>(r));
}

Value doubleResult(double r) {
    if (!std::isfinite(r)) throwOverflow();
    return Value(r);
}

Value arithmetic(const Value& a, const Value& b, Op op) {
    if (a.isNull() || b.isNull()) return Value::null();
    if (op == Op::Add) {
        // Two texts are joined, so "1" + "2" is "12"; a text with a number is added as a Double
        // further down. Empty beside a text leaves the text as it is.
        if (a.isString() && (b.isString() || b.isEmpty())) return Value(a.str() + (b.isString() ? b.str() : ""));
        if (a.isEmpty() && b.isString()) return b;
    }
    const bool dateA = a.type() == VType::Date, dateB = b.type() == VType::Date;
    if ((dateA || dateB) && op != Op::Mul) {
        const double x = CDbl(a), y = CDbl(b);
        const double r = op == Op::Add ? x + y : x - y;
        // The span between two dates is a plain number of days; any other sum or difference with a
        // date is a Date again and must lie within the calendar.
        if (op == Op::Sub && dateA && dateB) return doubleResult(r);
        return Value(Date::fromSerial(r));
    }
    const Rank rank = std::max(rankOf(a), rankOf(b));
    switch (rank) {
    case RInteger:
    case RLong: {
        const int64_t x = integerOf(a), y = integerOf(b);
        // Both operands fit 32 bits, so even their product cannot overflow 64.
        const int64_t r = op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y;
        return integerResult(r, rank == RInteger);
    }
    case RDouble: {
        const double x = CDbl(a), y = CDbl(b);
        return doubleResult(op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y);
    }
    case RCurrency: {
        const i128 x = CCur(a).scaled, y = CCur(b).scaled;
        // The product of two counts carries eight places and is brought back to four: 1.5 * 2.25
        // is 15000 * 22500 = 337500000, then 33750, which is 3.3750. The product may exceed 64
        // bits, hence the wide type.
        const i128 r = op == Op::Add ? x + y : op == Op::Sub ? x - y : divHalfEven(x * y, 10000);
        return Value(Currency{checkedCurrency(r)});
    }
    case RDecimal: {
        const Decimal x = CDec(a), y = CDec(b);
        return Value(op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y);
    }
    }
    return Value();
}

// --- comparison ---

bool exactType(VType t) {
    // Types that convert to ten-thousandths without loss. Empty is absent because compareNonNull
    // has already replaced it with an Integer 0.
    return t == VType::Boolean || t == VType::Integer || t == VType::Long || t == VType::Currency;
}

i128 tenThousandths(const Value& v) {
    return v.type() == VType::Currency ? i128(v.currency().scaled) : i128(integerOf(v)) * 10000;
}

template <typename T>
int threeWay(const T& x, const T& y) { return x < y ? -1 : (y < x ? 1 : 0); }

int compareNumbers(const Value& a, const Value& b) {
    if (a.type() == VType::Decimal || b.type() == VType::Decimal) {
        try {
            return compare(CDec(a), CDec(b));
        } catch (const VbError&) {
            // A Double beyond the Decimal's range: it is larger in magnitude than any Decimal.
        }
    } else if (exactType(a.type()) && exactType(b.type())) {
        // Large Currency amounts differing only in the last place can be the same Double, so these
        // are compared as integer counts.
        return threeWay(tenThousandths(a), tenThousandths(b));
    }
    return threeWay(CDbl(a), CDbl(b));
}

// Empty takes the kind of the other side, "" against a text and 0 against anything else. Two texts
// compare by their bytes even when both are numeric, so "10" is below "9", yet "10" is above the
// number 9.
int compareNonNull(const Value& a, const Value& b) {
    if (a.isEmpty() && b.isEmpty()) return 0;
    if (a.isEmpty()) return b.isString() ? threeWay(std::string(), b.str()) : compareNumbers(Value(int16_t(0)), b);
    if (b.isEmpty()) return a.isString() ? threeWay(a.str(), std::string()) : compareNumbers(a, Value(int16_t(0)));
    if (a.isString() && b.isString()) return threeWay(a.str(), b.str());
    if (a.isString() || b.isString()) {
        const std::string& text = a.isString() ? a.str() : b.str();
        double number = 0.0;
        if (!parseNumber(text, number)) return a.isString() ? 1 : -1;  // a number is below a text
        return a.isString() ? compareNumbers(Value(number), b) : compareNumbers(a, Value(number));
    }
    return compareNumbers(a, b);
}

template <typename Pred>
Value comparison(const Value& a, const Value& b, Pred pred) {
    // On Null the predicate is not run, as r then holds no answer.
    int r = 0;
    Value v = compareValues(a, b, r);
    if (v.isNull()) return v;
    return Value(pred(r));
}

}  // namespace

// --- Currency ---

Currency Currency::fromDouble(double d) {
    const double x = d * 10000.0;
    // 2^63 bounds the 64-bit count; the comparison also refuses NaN.
    if (!(x > -9223372036854775808.0 && x < 9223372036854775808.0)) throwOverflow();
    return Currency{static_cast<int64_t>(roundHalfEven(x))};
}

Currency Currency::fromDecimal(const Decimal& d) {
    const Decimal r = d.round(4);
    i128 m = static_cast<i128>(r.mantissa());
    // Pads the mantissa to four places: 1.5, held as 15 with one place, becomes 15000.
    for (int s = r.scale(); s < 4; ++s) m *= 10;
    return Currency{checkedCurrency(r.negative() ? -m : m)};
}

// --- Date ---

Date Date::fromSerial(double serial) {
    // The bounds lie one day outside the range and are themselves excluded, so that any time on
    // the first and last day passes: -657434.75 is 18:00 on 1 January 100. Written as a negated
    // test, it also refuses NaN.
    if (!(serial > static_cast<double>(kMinDay - 1) && serial < static_cast<double>(kMaxDay + 1))) throwOverflow();
    return Date{serial};
}

Date Date::fromParts(int year, int month, int day, int hour, int minute, int second) {
    int64_t y = year, m = int64_t(month) - 1;
    // The year takes its carry before the month is reduced, since both need the unreduced month.
    // Month 0 of 2024 is m = -1, which gives 2023 and m = 11, December.
    y += floorDiv(m, 12);
    m -= floorDiv(m, 12) * 12;
    // The day is added to the first of the month as an offset, so day 0 is the last day of the
    // month before.
    int64_t days = daysFromCivil(y, m + 1, 1) + kSerialEpoch + (int64_t(day) - 1);
    int64_t secs = int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
    // Hour -1 is -3600 seconds: one day back, with 82800 seconds left, 23:00.
    days += floorDiv(secs, kSecondsPerDay);
    secs -= floorDiv(secs, kSecondsPerDay) * kSecondsPerDay;
    if (days < kMinDay || days > kMaxDay) throwOverflow();
    const double fraction = static_cast<double>(secs) / kSecondsPerDay;
    // The fraction always points away from zero, as parts reads it: day -1 at 06:00 is -1.25, not
    // -0.75.
    return Date{days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction};
}

void Date::parts(int& year, int& month, int& day, int& hour, int& minute, int& second) const {
    fromSerial(serial);  // a serial set directly may lie outside the calendar: error 6, not garbage
    const double whole = std::trunc(serial);
    int64_t days = static_cast<int64_t>(whole);
    int64_t secs = std::llround(std::fabs(serial - whole) * kSecondsPerDay);
    // Rounding can reach a full day: a fraction of 0.999999 is 86399.9 seconds, rounds to 86400
    // and becomes 00:00:00 of the next day. The day goes up for negative serials too, because
    // their time also runs forward.
    if (secs >= kSecondsPerDay) {
        secs -= kSecondsPerDay;
        ++days;
    }
    civilFromDays(days - kSerialEpoch, year, month, day);
    hour = static_cast<int>(secs / 3600);
    minute = static_cast<int>(secs / 60 % 60);
    second = static_cast<int>(secs % 60);
}

bool Date::parseIso(std::string_view text, Date& out) {
    size_t i = 0;
    // Takes exactly the given count of digits, so "2024-1-5" is refused. A failed read may leave
    // the position moved, so a caller has to give up at once.
    auto number = [&](int width, int& value) {
        if (i + width > text.size()) return false;
        value = 0;
        for (int k = 0; k < width; ++k, ++i) {
            const char c = text[i];
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        return true;
    };
    auto literal = [&](char c) { return i < text.size() && text[i] == c ? (++i, true) : false; };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!number(4, y) || !literal('-') || !number(2, mo) || !literal('-') || !number(2, d)) return false;
    if (i < text.size()) {
        if (!literal(' ') && !literal('T')) return false;
        if (!number(2, h) || !literal(':') || !number(2, mi)) return false;
        // The seconds may be left out, but a colon must be followed by two digits.
        if (literal(':') && !number(2, s)) return false;
        if (literal('.')) {  // fractions of a second, rounded to the second
            const size_t start = i;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
            if (i == start) return false;
            // The first digit alone decides the rounding. 23:59:59.7 gives second 60, which the
            // check below lets through and fromParts rolls over to midnight of the next day.
            if (text[start] >= '5') ++s;
        }
        if (i != text.size()) return false;
    }
    if (y < 100 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 60)
        return false;
    out = fromParts(y, mo, d, h, mi, s);
    return true;
}

std::string Date::toIso() const {
    int y, mo, d, h, mi, s;
    parts(y, mo, d, h, mi, s);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return buf;
}

// --- Value ---

Value::Value(int64_t l) {
    // A count beyond 32 bits becomes a Double, which is exact only up to 2^53 in magnitude.
    if (l >= std::numeric_limits<int32_t>::min() && l <= std::numeric_limits<int32_t>::max())
        v_ = static_cast<int32_t>(l);
    else
        v_ = static_cast<double>(l);
}

bool Value::isNumberType() const {
    switch (type()) {
    case VType::Boolean:
    case VType::Integer:
    case VType::Long:
    case VType::Double:
    case VType::Currency:
    case VType::Decimal: return true;
    default: return false;
    }
}

// Indexed by the variant's position, so this list, VType and the variant's alternatives must keep
// the same order.
const char* Value::typeName() const {
    static const char* const names[] = {"Empty", "Null",     "Boolean", "Integer", "Long",
                                        "Double", "Currency", "Decimal", "Date",    "String"};
    return names[v_.index()];
}

// No conversion takes place: Integer 1 and Long 1 differ here although eq finds them equal, and
// Null is identical to Null.
bool Value::identical(const Value& o) const { return v_ == o.v_; }

Value operator+(const Value& a, const Value& b) { return arithmetic(a, b, Op::Add); }
Value operator-(const Value& a, const Value& b) { return arithmetic(a, b, Op::Sub); }
Value operator*(const Value& a, const Value& b) { return arithmetic(a, b, Op::Mul); }

Value operator/(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return Value::null();
    // A Decimal on either side keeps the quotient Decimal; all other types, Currency included,
    // divide as Doubles, so 7 / 2 is 3.5.
    if (a.type() == VType::Decimal || b.type() == VType::Decimal) return Value(CDec(a) / CDec(b));
    const double x = CDbl(a), y = CDbl(b);
    if (y == 0.0) throwDivisionByZero();
    return doubleResult(x / y);
}

// The negative of the lowest Integer, -32768, widens to Long 32768, and -True is Integer 1. A
// numeric text comes out as a Double.
Value operator-(const Value& a) {
    switch (a.type()) {
    case VType::Null: return a;
    case VType::Empty:
    case VType::Boolean:
    case VType::Integer: return integerResult(-integerOf(a), true);
    case VType::Long: return integerResult(-integerOf(a), false);
    case VType::Currency: return Value(Currency{checkedCurrency(-i128(a.currency().scaled))});
    case VType::Decimal: return Value(-a.decimal());
    case VType::Date: return Value(Date::fromSerial(-a.date().serial));
    default: return doubleResult(-CDbl(a));
    }
}

// Both sides become whole numbers before the division, which truncates toward zero: -7 by 2 is -3.
// In 64 bits the lowest Long by -1 is representable and widens to a Double.
Value intDiv(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return Value::null();
    const int64_t x = CLng(a), y = CLng(b);
    if (y == 0) throwDivisionByZero();
    return integerResult(x / y, isIntegerRank(a) && isIntegerRank(b));
}

// The result takes the sign of the left operand: -7 Mod 3 is -1.
Value mod(const Value& a, const Value& b) {
    if (a.isNull() || b.isNull()) return Value::null();
    const int64_t x = CLng(a), y = CLng(b);
    if (y == 0) throwDivisionByZero();
    return integerResult(x % y, isIntegerRank(a) && isIntegerRank(b));
}

Value concat(const Value& a, const Value& b) {
    if (a.isNull() && b.isNull()) return Value::null();
    return Value(textOf(a) + textOf(b));
}

// On Null, result is left untouched, so a caller must look at the returned value first.
Value compareValues(const Value& a, const Value& b, int& result) {
    if (a.isNull() || b.isNull()) return Value::null();
    result = compareNonNull(a, b);
    return Value(true);
}

Value eq(const Value& a, const Value& b) { return comparison(a, b, [](int r) { return r == 0; }); }
// With a Null operand this is Null, not True, so neither == nor != holds between such values.
Value ne(const Value& a, const Value& b) { return comparison(a, b, [](int r) { return r != 0; }); }
Value lt(const Value& a, const Value& b) { return comparison(a, b, [](int r) { return r < 0; }); }
Value le(const Value& a, const Value& b) { return comparison(a, b, [](int r) { return r <= 0; }); }
Value gt(const Value& a, const Value& b) { return comparison(a, b, [](int r) { return r > 0; }); }
Value ge(const Value& a, const Value& b) { return comparison(a, b, [](int r) { return r >= 0; }); }

}  // namespace corvanta
