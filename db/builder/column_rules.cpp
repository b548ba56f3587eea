/*
 * Turns the type a column was declared with into a rule, and checks text values against that rule.
 * columnRule sorts the declared type into a kind and fills in the limits that kind needs; misfit
 * then picks the check by kind and answers either the reason a value is refused or nothing. The
 * parsers above them take a value only when the whole text fits, so trailing characters refuse it.
 * A value that passes is handed back as written, except a date, which may gain a time.
 */
#include "db/builder/column_rules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <vector>

#include "engines/interface/recordset.h"

namespace corvanta::db {
namespace {

// std::from_chars reads a minus but no plus, so a leading plus is stepped over first. Text left
// over ("12a") fails on the end pointer, and a figure beyond 64 bits fails on the error code.
bool parseWhole(const std::string& s, int64_t* out) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;
    if (b == e) return false;
    const auto r = std::from_chars(b, e, *out);
    return r.ec == std::errc() && r.ptr == e;
}

bool parseReal(const std::string& s, double* out) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;
    if (b == e) return false;
    const auto r = std::from_chars(b, e, *out);
    // std::from_chars also reads "inf" and "nan"; the finite test refuses them.
    return r.ec == std::errc() && r.ptr == e && std::isfinite(*out);
}

// Plain decimal text: optional sign, digits, optional point and digits. Counts the digits.
bool parseExact(const std::string& s, int* intDigits, int* fracDigits) {
    size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    int a = 0, f = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++a, ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++f, ++i;
    }
    *intDigits = a;
    *fracDigits = f;
    // One digit on either side of the point is enough: "5." and ".5" pass, while "." and "-" do
    // not.
    return i == s.size() && a + f > 0;
}

// YYYY-MM-DD or YYYY-MM-DD HH:MM:SS, a real calendar date; answers the stored form with the time.
bool parseDate(const std::string& s, std::string* stored) {
    // Reads exactly `len` digits at `pos`. `*v` is written only on success, so the callers below
    // return on a failure before they use it.
    auto num = [&](size_t pos, size_t len, int* v) {
        if (pos + len > s.size()) return false;
        int x = 0;
        for (size_t i = pos; i < pos + len; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
            x = x * 10 + (s[i] - '0');
        }
        *v = x;
        return true;
    };
    int y, mo, d, h = 0, mi = 0, se = 0;
    // The length is settled first, since the separators are then read by fixed position.
    if (!(s.size() == 10 || s.size() == 19)) return false;
    if (!num(0, 4, &y) || s[4] != '-' || !num(5, 2, &mo) || s[7] != '-' || !num(8, 2, &d)) return false;
    if (s.size() == 19 && (s[10] != ' ' || !num(11, 2, &h) || s[13] != ':' || !num(14, 2, &mi) || s[16] != ':' ||
                           !num(17, 2, &se)))
        return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month must be known to be 1 to 12 before it indexes the table of days.
    if (y < 100 || mo < 1 || mo > 12 || d < 1) return false;
    // February gains a day in a leap year: 2000-02-29 passes (28 + 1), 1900-02-29 does not, as
    // 1900 divides by 100 but not by 400.
    if (d > days[mo - 1] + (mo == 2 && leap ? 1 : 0)) return false;
    if (h > 23 || mi > 59 || se > 59) return false;
    *stored = s.size() == 19 ? s : s + " 00:00:00";
    return true;
}

}  // namespace

std::string upperText(std::string s) {
    // Taken as unsigned char because std::toupper is undefined for negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Splits the declaration at the first parenthesis, regardless of case: "decimal(10,2)" gives the
// base DECIMAL and the arguments 10 and 2, so precision 10 and scale 2.
ColumnRule columnRule(const std::string& name, const std::string& declared) {
    ColumnRule c;
    c.name = name;
    const std::string d = upperText(declared);
    std::string base = d.substr(0, d.find('('));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    std::vector<int> args;
    if (const auto open = d.find('('); open != std::string::npos) {
        std::string inner = d.substr(open + 1, d.find(')') - open - 1);
        std::stringstream ss(inner);
        // std::atoi skips leading spaces, so "10, 2" reads as "10,2"; a part that is no number
        // counts as 0.
        for (std::string part; std::getline(ss, part, ',');) args.push_back(std::atoi(part.c_str()));
    }
    if (base == "INTEGER" || base == "INT" || base == "LONG" || base == "COUNTER" || base == "AUTOINCREMENT") {
        c.kind = ColumnKind::Whole;
        c.min = std::numeric_limits<int32_t>::min();
        c.max = std::numeric_limits<int32_t>::max();
    } else if (base == "SMALLINT" || base == "SHORT") {
        c.kind = ColumnKind::Whole;
        c.min = std::numeric_limits<int16_t>::min();
        c.max = std::numeric_limits<int16_t>::max();
    } else if (base == "BYTE" || base == "TINYINT") {
        c.kind = ColumnKind::Whole;
        c.min = 0;
        c.max = 255;
    } else if (base == "YESNO" || base == "BIT" || base == "BOOLEAN" || base == "LOGICAL") {
        c.kind = ColumnKind::YesNo;
    } else if (base == "DOUBLE" || base == "REAL" || base == "FLOAT" || base == "SINGLE" || base == "DOUBLE PRECISION") {
        c.kind = ColumnKind::Real;
    } else if (base == "CURRENCY" || base == "MONEY") {
        c.kind = ColumnKind::Exact;
        c.precision = 19;
        c.scale = 4;
    } else if (base == "DECIMAL" || base == "NUMERIC") {
        c.kind = ColumnKind::Exact;
        c.precision = args.empty() ? 18 : args[0];
        c.scale = args.size() > 1 ? args[1] : 0;
    } else if (base == "DATETIME" || base == "DATE" || base == "TIMESTAMP") {
        c.kind = ColumnKind::Date;
    } else {
        // Any type not named above is held as text. A size of 0 means no limit, which is also what
        // a sized type declared without a length gets.
        c.kind = ColumnKind::Text;
        const bool sized = base == "TEXT" || base == "VARCHAR" || base == "CHAR" || base == "NVARCHAR";
        c.size = sized && !args.empty() ? args[0] : 0;
    }
    return c;
}

// `stored` may be null, and is written only when the value fits; after a refusal the caller's
// string is unchanged.
std::optional<std::string> misfit(const ColumnRule& col, const std::string& v, std::string* stored) {
    std::string kept = v;
    switch (col.kind) {
    case ColumnKind::Whole: {
        int64_t x = 0;
        if (!parseWhole(v, &x)) return "is not a whole number";
        if (x < col.min || x > col.max)
            return "is out of range (" + std::to_string(col.min) + " to " + std::to_string(col.max) + ")";
        break;
    }
    case ColumnKind::YesNo: {
        int64_t x = 1;
        if (!parseWhole(v, &x) || (x != -1 && x != 0)) return "is not a yes/no value (-1 or 0)";
        break;
    }
    case ColumnKind::Real: {
        double x = 0;
        if (!parseReal(v, &x)) return "is not a number";
        break;
    }
    case ColumnKind::Exact: {
        int a = 0, fr = 0;
        if (!parseExact(v, &a, &fr)) return "is not a decimal number";
        // Digits before the point may fill only what the scale leaves: DECIMAL(5,2) leaves 3, so
        // "123.45" fits, while "1234.5" (4 before) and "1.234" (3 after) are refused. A negative
        // scale turns the check off.
        if (col.scale >= 0 && (fr > col.scale || a > col.precision - col.scale))
            return "does not fit " + std::to_string(col.precision) + " digits with " + std::to_string(col.scale) +
                   " decimals";
        break;
    }
    case ColumnKind::Date:
        // The one kind that rewrites the value: "2024-03-05" is kept as "2024-03-05 00:00:00".
        if (!parseDate(v, &kept)) return "is not a date (YYYY-MM-DD or YYYY-MM-DD HH:MM:SS)";
        break;
    case ColumnKind::Text:
        if (col.size > 0 && textLength(v) > static_cast<size_t>(col.size))
            return "is longer than " + std::to_string(col.size) + " characters";
        break;
    }
    if (stored) *stored = std::move(kept);
    return std::nullopt;
}

}  // namespace corvanta::db
