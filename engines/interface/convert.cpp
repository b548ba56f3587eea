/*
 * Converts a Value among number, text, date, Boolean and decimal forms by the rules of the Visual
 * Basic functions whose names it uses. Text goes through one of two readers: the strict path needs
 * the whole text to be a number, while Val takes the longest leading one. Both reduce the text to
 * a plain form that plainToDouble parses. Whole-number conversions meet in roundedWhole, which
 * rounds half to even before a range check narrows the result. Conversions raise an error on Null,
 * whereas Round, Int, Fix and textOf let it through.
 */
#include "engines/interface/convert.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engines/interface/vb_error.h"

namespace corvanta {

std::string upperAscii(std::string_view s) {
    std::string r(s);
    // The cast to unsigned char is required because toupper has undefined behavior for negative
    // char values, which bytes above 127 can be.
    for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the caller's text, so the result is valid only as long as that text is. Only
// spaces and tabs are removed; a line feed stays and makes a number text fail.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// "&H" and "&O" numbers read as the old run time did: up to 16 bits as a signed Integer, up to
// 32 bits as a signed Long ("&HFFFF" is -1).
double radixValue(uint64_t v) {
    // The choice goes by value and not by the count of digits: &H8000 gives -32768, &H10000 gives
    // 65536 and &HFFFFFFFF gives -1.
    if (v <= 0xFFFF) return static_cast<int16_t>(static_cast<uint16_t>(v));
    if (v <= 0xFFFFFFFFULL) return static_cast<int32_t>(static_cast<uint32_t>(v));
    return static_cast<double>(v);
}

// Reads "&H..." or "&O..." digits from the start of s; `used` counts the characters read.
bool readRadix(std::string_view s, double& out, size_t& used) {
    if (s.size() < 2 || s[0] != '&') return false;
    const char kind = lowerAscii(s[1]);
    if (kind != 'h' && kind != 'o') return false;
    const int base = kind == 'h' ? 16 : 8;
    uint64_t v = 0;
    size_t i = 2;
    for (; i < s.size(); ++i) {
        const char c = lowerAscii(s[i]);
        int digit = -1;
        if (isDigit(c)) digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0 || digit >= base) break;
        // Tested before the multiply: a v of at most 2^60-1, times 16 plus 15, still fits in 64
        // bits. Octal shares the same bound.
        if (v > (std::numeric_limits<uint64_t>::max() >> 4)) throwOverflow();
        v = v * base + static_cast<uint64_t>(digit);
    }
    // Reading stops at the first character that is not a digit of the base, and the result is
    // still true. The caller decides what leftovers mean: the strict reader refuses them, Val
    // ignores them.
    used = i;
    out = radixValue(v);
    return true;
}

// A text that is wholly a number, rewritten as plain "[-]digits[.digits][e[-]digits]" (thousands
// commas and a "+" removed, "D" exponents as "e"); "&H"/"&O" numbers come back as their value.
bool normalizedNumberText(std::string_view text, std::string& out) {
    const std::string_view s = trimmed(text);
    double radix = 0.0;
    size_t used = 0;
    if (readRadix(s, radix, used)) {
        // A used count of 2 means the prefix had no digits after it, so "&H" alone is not a number
        // here.
        if (used != s.size() || used == 2) return false;
        char buf[32];
        const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(radix));
        out.assign(buf, res.ptr);
        return true;
    }
    out.clear();
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        if (s[i] == '-') out.push_back('-');
        ++i;
    }
    // Set by a digit on either side of the point, so "5." and ".5" pass while "-" and "." fail.
    bool digits = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            out.push_back(s[i]);
            // Also lets a comma follow from here on. Group sizes are not checked, so "1,234" gives
            // 1234 and "1,2,3" gives 123, but a comma at the start, at the end or after the point
            // is refused.
            digits = true;
        } else if (s[i] == ',' && digits && i + 1 < s.size() && isDigit(s[i + 1])) {
            continue;  // thousands separator between digits
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == '.') {
        out.push_back('.');
        for (++i; i < s.size() && isDigit(s[i]); ++i) {
            out.push_back(s[i]);
            digits = true;
        }
    }
    if (!digits) return false;
    if (i < s.size() && (lowerAscii(s[i]) == 'e' || lowerAscii(s[i]) == 'd')) {
        out.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
            if (s[i] == '-') out.push_back('-');
            ++i;
        }
        // An exponent mark without digits spoils the whole text: "1e" is refused here, where Val
        // would read 1.
        if (i >= s.size() || !isDigit(s[i])) return false;
        for (; i < s.size() && isDigit(s[i]); ++i) out.push_back(s[i]);
    }
    // Anything left over, such as the letters in "12abc", makes the text not a number.
    return i == s.size();
}

// Plain number text to double; false when it is beyond the Double's range.
bool plainToDouble(const std::string& plain, double& out) {
    // from_chars ignores the locale, so the point is the decimal separator on any machine. It
    // takes no leading "+" and no commas, which is why the callers strip or stop at them first.
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), out);
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is refused.
        const auto e = plain.find('e');
        // The sign of the exponent tells the two range errors apart: "1e-400" becomes 0, while
        // "1e400" returns false and the callers that raise errors report an overflow.
        if (e != std::string::npos && plain.compare(e + 1, 1, "-") == 0) {
            out = 0.0;
            return true;
        }
        return false;
    }
    return res.ec == std::errc();
}

// Keeps two failures distinct: text that is not a number is a type mismatch, a number too large
// for a Double is an overflow.
double textToDouble(const std::string& text) {
    std::string plain;
    double d = 0.0;
    if (!normalizedNumberText(text, plain)) throwTypeMismatch();
    if (!plainToDouble(plain, d)) throwOverflow();
    return d;
}

// Rounded to a whole number (half to even), error 6 beyond 64 bits.
int64_t roundedWhole(const Value& v) {
    auto fromDouble = [](double d) {
        const double r = roundHalfEven(d);
        // Written as a negated test so that NaN, which fails each comparison, is refused too. The
        // upper bound is exclusive because 2^63 itself does not fit in an int64_t.
        if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) throwOverflow();
        return static_cast<int64_t>(r);
    };
    switch (v.type()) {
    case VType::Null: throwInvalidUseOfNull();
    case VType::Empty: return 0;
    // True is -1 throughout these conversions, not 1.
    case VType::Boolean: return v.boolean() ? -1 : 0;
    case VType::Integer: return v.integer();
    case VType::Long: return v.longValue();
    case VType::Double: return fromDouble(v.dbl());
    case VType::Date: return fromDouble(v.date().serial);
    case VType::String: return fromDouble(textToDouble(v.str()));
    case VType::Currency: {
        const int64_t s = v.currency().scaled;
        int64_t q = s / 10000;
        const int64_t r = s % 10000 < 0 ? -(s % 10000) : s % 10000;
        // Currency holds ten-thousandths, so the rounding is done on integers without passing
        // through a double. 2.5 is 25000: q is 2 and r is 5000, and the even q stays 2. 3.5 gives
        // q 3, which is odd and moves to 4; -3.5 moves away from zero to -4.
        if (r > 5000 || (r == 5000 && q % 2 != 0)) q += s < 0 ? -1 : 1;
        return q;
    }
    case VType::Decimal: {
        const Decimal r = v.decimal().round(0);
        // Checked on the unsigned 128-bit magnitude before the cast, which would otherwise drop
        // high bits silently.
        if (r.mantissa() > static_cast<unsigned __int128>(std::numeric_limits<int64_t>::max())) throwOverflow();
        const auto m = static_cast<int64_t>(r.mantissa());
        return r.negative() ? -m : m;
    }
    }
    throwTypeMismatch();
}

template <typename T>
T checkedRange(int64_t v) {
    // Compares in 64 bits before narrowing, so a value outside T raises an overflow instead of
    // wrapping.
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) throwOverflow();
    return static_cast<T>(v);
}

std::string twoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string currencyText(Currency c) {
    const bool negative = c.scaled < 0;
    // Negating as unsigned gives the right magnitude even for the smallest int64_t, whose signed
    // negation would overflow.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(c.scaled) : static_cast<uint64_t>(c.scaled);
    std::string s = std::to_string(magnitude / 10000);
    std::string fraction = std::to_string(magnitude % 10000);
    // Restores the leading zeros that to_string drops: a scaled 10500 leaves 500, which becomes
    // "0500" and, once trailing zeros go, prints as 1.05.
    fraction.insert(0, 4 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) s += "." + fraction;
    return negative ? "-" + s : s;
}

bool parseTimeText(std::string_view s, int& h, int& mi, int& sec) {
    // "h:mm[:ss][ AM|PM]"
    unsigned a = 0, b = 0, c = 0;
    int used = 0;
    const std::string str(s);
    // The %n conversion stores how many characters were read and is not counted in the result, so
    // two fields mean success.
    if (std::sscanf(str.c_str(), "%2u:%2u%n", &a, &b, &used) != 2) return false;
    std::string_view rest = s.substr(static_cast<size_t>(used));
    if (!rest.empty() && rest.front() == ':') {
        int more = 0;
        const std::string r(rest);
        if (std::sscanf(r.c_str(), ":%2u%n", &c, &more) != 1) return false;
        rest.remove_prefix(static_cast<size_t>(more));
    }
    rest = trimmed(rest);
    if (!rest.empty()) {
        const std::string ampm{lowerAscii(rest[0]), rest.size() > 1 ? lowerAscii(rest[1]) : ' '};
        if (rest.size() != 2 || (ampm != "am" && ampm != "pm") || a < 1 || a > 12) return false;
        // Hours with a suffix were limited to 1 through 12 above. The remainder turns 12 AM into 0
        // and 12 PM into 12, while 1 PM becomes 13.
        a = a % 12 + (ampm == "pm" ? 12 : 0);
    }
    if (a > 23 || b > 59 || c > 59) return false;
    h = static_cast<int>(a);
    mi = static_cast<int>(b);
    sec = static_cast<int>(c);
    return true;
}

// Date texts: the database's ISO form, "M/D/YYYY" with an optional time, or a time alone.
bool parseDateText(std::string_view text, Date& out) {
    const std::string_view s = trimmed(text);
    if (Date::parseIso(s, out)) return true;
    unsigned m = 0, d = 0, y = 0;
    int used = 0;
    const std::string str(s);
    // Once this pattern matches, the text must be a complete date: a bad day or trailing text
    // returns false and is not tried again as a time.
    if (std::sscanf(str.c_str(), "%2u/%2u/%4u%n", &m, &d, &y, &used) == 3) {
        // Two-digit years are not accepted: their century would be a guess.
        if (m < 1 || m > 12 || d < 1 || d > 31 || y < 100) return false;
        const Date day = Date::fromParts(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
        int yy, mm, dd, h, mi, sec;
        // Splits the built date again to see whether the month survived. The time values it writes
        // are overwritten by parseTimeText if a time follows.
        day.parts(yy, mm, dd, h, mi, sec);
        if (mm != static_cast<int>(m)) return false;  // 2/30 and the like
        const std::string_view rest = trimmed(s.substr(static_cast<size_t>(used)));
        if (rest.empty()) {
            out = day;
            return true;
        }
        if (!parseTimeText(rest, h, mi, sec)) return false;
        out = Date::fromParts(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d), h, mi, sec);
        return true;
    }
    int h, mi, sec;
    if (!parseTimeText(s, h, mi, sec)) return false;
    // A time alone is placed on 12/30/1899, the date that dateText leaves out, so it prints back
    // as a time only.
    out = Date::fromParts(1899, 12, 30, h, mi, sec);
    return true;
}

// Powers of ten up to 10^22 are exact in a double, so repeated multiplication builds the table
// without rounding error. The index must be 0 through 22; roundDouble returns early for larger
// values.
double exactPowerOf10(int places) {
    static const std::array<double, 23> powers = [] {
        std::array<double, 23> p{};
        double v = 1.0;
        for (auto& x : p) {
            x = v;
            v *= 10.0;
        }
        return p;
    }();
    return powers[static_cast<size_t>(places)];
}

// The old Round of a Double: scaled by 10^places, rounded half to even, scaled back.
double roundDouble(double d, int places) {
    if (places == 0) return roundHalfEven(d);
    if (places > 22) return d;
    const double f = exactPowerOf10(places);
    // The product is itself a rounded double, so a decimal tie may not arrive as a tie: 1.005 *
    // 100 is slightly below 100.5, and rounding to 2 places gives 1.
    const double x = d * f;
    if (!std::isfinite(x) || std::fabs(x) >= 4503599627370496.0) return d;  // no fraction left at 2^52
    return roundHalfEven(x) / f;
}

// Shared type dispatch for Int and Fix, which differ only in the three operations they pass in.
// Whole types and Null come back as they are, Empty and Boolean become Integer, and String becomes
// Double. The Currency operation receives and returns ten-thousandths.
template <typename DoubleOp, typename CurrencyOp, typename DecimalOp>
Value wholePart(const Value& v, DoubleOp onDouble, CurrencyOp onCurrency, DecimalOp onDecimal) {
    switch (v.type()) {
    case VType::Null: return v;
    case VType::Empty: return Value(int16_t(0));
    case VType::Boolean: return Value(int16_t(v.boolean() ? -1 : 0));
    case VType::Integer:
    case VType::Long: return v;
    case VType::Double: return Value(onDouble(v.dbl()));
    case VType::Currency: return Value(Currency{onCurrency(v.currency().scaled)});
    case VType::Decimal: return Value(onDecimal(v.decimal()));
    case VType::Date: return Value(Date::fromSerial(onDouble(v.date().serial)));
    case VType::String: return Value(onDouble(CDbl(v)));
    }
    return v;
}

}  // namespace

// Works from the floor, so negatives need no separate case: 2.5 has floor 2, which is even, and
// gives 2; -2.5 has floor -3, which is odd, and gives -2. Infinities and NaN come back unchanged,
// leaving callers to refuse them.
double roundHalfEven(double d) {
    if (!std::isfinite(d)) return d;
    const double f = std::floor(d);
    const double diff = d - f;  // exact for doubles
    if (diff > 0.5) return f + 1.0;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

// Follows the same steps as textToDouble, but bad text and a result beyond the Double's range both
// come back as false. On false, out holds no usable result.
bool parseNumber(std::string_view text, double& out) {
    std::string plain;
    return normalizedNumberText(text, plain) && plainToDouble(plain, out);
}

double CDbl(const Value& v) {
    switch (v.type()) {
    case VType::Null: throwInvalidUseOfNull();
    case VType::Empty: return 0.0;
    case VType::Boolean: return v.boolean() ? -1.0 : 0.0;
    case VType::Integer: return v.integer();
    case VType::Long: return v.longValue();
    case VType::Double: return v.dbl();
    case VType::Currency: return v.currency().toDouble();
    case VType::Decimal: return v.decimal().toDouble();
    case VType::Date: return v.date().serial;
    case VType::String: return textToDouble(v.str());
    }
    throwTypeMismatch();
}

// Rounding comes before the range check: CInt of 32767.4 is 32767, but 32767.5 rounds to 32768 and
// raises an overflow.
int32_t CLng(const Value& v) { return checkedRange<int32_t>(roundedWhole(v)); }
int16_t CInt(const Value& v) { return checkedRange<int16_t>(roundedWhole(v)); }

Currency CCur(const Value& v) {
    switch (v.type()) {
    case VType::Currency: return v.currency();
    case VType::Decimal: return Currency::fromDecimal(v.decimal());
    // Goes through Decimal rather than double, so the decimal digits of the text are not first
    // turned into a binary approximation.
    case VType::String: return Currency::fromDecimal(CDec(v));
    case VType::Double:
    case VType::Date: return Currency::fromDouble(CDbl(v));
    default: return Currency{roundedWhole(v) * 10000};  // Null raises 94 here
    }
}

Decimal CDec(const Value& v) {
    switch (v.type()) {
    case VType::Null: throwInvalidUseOfNull();
    case VType::Double: return Decimal::fromDouble(v.dbl());
    case VType::Date: return Decimal::fromDouble(v.date().serial);
    case VType::Currency: return v.currency().toDecimal();
    case VType::Decimal: return v.decimal();
    case VType::String: {
        std::string plain;
        if (!normalizedNumberText(v.str(), plain)) throwTypeMismatch();
        const auto d = Decimal::parse(plain);
        // Text that passed as a number but that Decimal::parse does not accept is also a type
        // mismatch.
        if (!d) throwTypeMismatch();
        return *d;
    }
    default: return Decimal(roundedWhole(v));  // Empty, Boolean, Integer, Long
    }
}

bool CBool(const Value& v) {
    switch (v.type()) {
    case VType::Null: throwInvalidUseOfNull();
    case VType::Empty: return false;
    case VType::Boolean: return v.boolean();
    // Decimal and Currency are tested for zero in their own form, without a conversion to double.
    case VType::Decimal: return !v.decimal().isZero();
    case VType::Currency: return v.currency().scaled != 0;
    case VType::String: {
        // The words are matched in any letter case with outer blanks removed. Other text must be a
        // number, so "0" is false, "2" is true and "yes" raises a type mismatch.
        std::string t(trimmed(v.str()));
        std::transform(t.begin(), t.end(), t.begin(), lowerAscii);
        if (t == "true") return true;
        if (t == "false") return false;
        return textToDouble(v.str()) != 0.0;
    }
    default: return CDbl(v) != 0.0;
    }
}

Date CDate(const Value& v) {
    switch (v.type()) {
    case VType::Null: throwInvalidUseOfNull();
    case VType::Date: return v.date();
    case VType::String: {
        Date d;
        if (!parseDateText(v.str(), d)) throwTypeMismatch();
        return d;
    }
    // Numbers, Booleans and Empty are taken as a date serial through CDbl, so Empty gives serial
    // 0.
    default: return Date::fromSerial(CDbl(v));
    }
}

// Differs from textOf only for Null, which raises an error here and becomes empty text there.
std::string CStr(const Value& v) {
    if (v.isNull()) throwInvalidUseOfNull();
    return textOf(v);
}

std::string textOf(const Value& v) {
    switch (v.type()) {
    case VType::Empty:
    case VType::Null: return std::string();
    case VType::Boolean: return v.boolean() ? "True" : "False";
    case VType::Integer: return std::to_string(v.integer());
    case VType::Long: return std::to_string(v.longValue());
    case VType::Double: return doubleText(v.dbl());
    case VType::Currency: return currencyText(v.currency());
    case VType::Decimal: return v.decimal().toString();
    case VType::Date: return dateText(v.date());
    case VType::String: return v.str();
    }
    return std::string();
}

std::string doubleText(double d) {
    if (d == 0.0) return "0";  // also for -0
    char buf[40];
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3. Exponent form starts
    // at 1E+15.
    const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
    std::string s(buf, res.ptr);
    // %G form: exponents as "E+15", "E-05".
    for (auto& c : s)
        if (c == 'e') c = 'E';
    return s;
}

std::string dateText(Date d) {
    int y, mo, day, h, mi, s;
    d.parts(y, mo, day, h, mi, s);
    std::string text;
    const bool zeroDate = y == 1899 && mo == 12 && day == 30;
    const bool midnight = h == 0 && mi == 0 && s == 0;
    if (!zeroDate) text = std::to_string(mo) + "/" + std::to_string(day) + "/" + std::to_string(y);
    // The time is left out only for midnight on an ordinary date. Midnight on 12/30/1899 prints
    // "12:00:00 AM", so the text is never empty.
    if (zeroDate || !midnight) {
        if (!text.empty()) text += " ";
        text += std::to_string(h % 12 == 0 ? 12 : h % 12) + ":" + twoDigits(mi) + ":" + twoDigits(s) +
                (h < 12 ? " AM" : " PM");
    }
    return text;
}

// Reads as much of the start as forms a number and ignores the rest: "12abc" gives 12, "1 234"
// gives 1234, "1,234" gives 1 because a comma ends the number, and text without a leading number
// gives 0.
double Val(std::string_view text) {
    // Blanks, tabs and line feeds are ignored anywhere in the number.
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);
    double radix = 0.0;
    size_t used = 0;
    if (readRadix(s, radix, used)) return radix;

    std::string plain;
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        if (s[i] == '-') plain.push_back('-');
        ++i;
    }
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            digits = true;
            plain.push_back(s[i]);
        } else if (s[i] == '.' && !point) {
            point = true;
            plain.push_back('.');
        } else {
            break;
        }
    }
    if (!digits) return 0.0;
    // The exponent is collected apart and added only when a digit follows, so "5e" and "5e+" read
    // as 5 while "2d3" reads as 2000.
    if (i + 1 < s.size() && (lowerAscii(s[i]) == 'e' || lowerAscii(s[i]) == 'd')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (s[j] == '-' || s[j] == '+') {
            if (s[j] == '-') exponent.push_back('-');
            ++j;
        }
        if (j < s.size() && isDigit(s[j])) {
            for (; j < s.size() && isDigit(s[j]); ++j) exponent.push_back(s[j]);
            plain += exponent;
        }
    }
    if (plain.back() == '.') plain.pop_back();
    double d = 0.0;
    if (!plainToDouble(plain, d)) throwOverflow();
    return d;
}

// Tells whether the value counts as a number, which is not the same as whether CDbl takes it: a
// Date converts but is false here, and Empty and Boolean are true.
bool IsNumeric(const Value& v) {
    switch (v.type()) {
    case VType::Null:
    case VType::Date: return false;
    case VType::String: {
        double d = 0.0;
        return parseNumber(v.str(), d);
    }
    default: return true;
    }
}

// Replaces Null only; Empty and empty text pass through.
Value Nz(const Value& v, const Value& replacement) { return v.isNull() ? replacement : v; }

Value Round(const Value& v, int places) {
    if (places < 0) throwInvalidProcedureCall();
    switch (v.type()) {
    case VType::Null: return v;
    case VType::Empty: return Value(int16_t(0));
    case VType::Boolean: return Value(int16_t(v.boolean() ? -1 : 0));
    case VType::Integer:
    case VType::Long: return v;
    case VType::Double: return Value(roundDouble(v.dbl(), places));
    case VType::Decimal: return Value(v.decimal().round(places));
    case VType::Currency: {
        if (places >= 4) return v;
        // The rounding step in ten-thousandths: 2 places give 100, 0 places give 10000.
        __int128 unit = 1;
        for (int k = places; k < 4; ++k) unit *= 10;
        const __int128 s = v.currency().scaled;
        __int128 q = s / unit;
        const __int128 r = s % unit < 0 ? -(s % unit) : s % unit;
        // Half to even on the scaled integer. 2.345 to 2 places is 23450 / 100: q is 234 with a
        // remainder of exactly half, so it stays and gives 2.34. 2.355 has the odd q 235 and gives
        // 2.36.
        if (2 * r > unit || (2 * r == unit && q % 2 != 0)) q += s < 0 ? -1 : 1;
        const __int128 scaled = q * unit;
        // Rounding away from zero near the ends of the Currency range can pass 64 bits, which is
        // why the arithmetic is done in 128.
        if (scaled > std::numeric_limits<int64_t>::max() || scaled < std::numeric_limits<int64_t>::min())
            throwOverflow();
        return Value(Currency{static_cast<int64_t>(scaled)});
    }
    case VType::Date: return Value(Date::fromSerial(roundDouble(v.date().serial, places)));
    case VType::String: return Value(roundDouble(CDbl(v), places));
    }
    return v;
}

// Adds a small amount so that a tie lands just above half before Round sees it: a Double 2.5 gives
// 3 where Round alone gives 2. Ties move upward rather than away from zero, so -2.5 gives -2. A
// value less than 1E-11 below a tie can go up as well.
Value RoundHalfUp(const Value& v, int places) {
    if (places < 0) throwInvalidProcedureCall();
    return Round(v + Value(1E-11), places);
}

// Rounds toward negative infinity, so -1.5 gives -2. For Currency, -15000 divides to -1 and the
// negative remainder takes off one more, giving -20000.
Value Int(const Value& v) {
    return wholePart(
        v, [](double d) { return std::floor(d); },
        [](int64_t s) { return (s / 10000 - (s % 10000 < 0 ? 1 : 0)) * 10000; },
        [](const Decimal& d) { return d.floor(); });
}

// Cuts toward zero, so -1.5 gives -1; it differs from Int only for negative values with a
// fraction.
Value Fix(const Value& v) {
    return wholePart(
        v, [](double d) { return std::trunc(d); }, [](int64_t s) { return s / 10000 * 10000; },
        [](const Decimal& d) { return d.truncated(); });
}

}  // namespace corvanta
