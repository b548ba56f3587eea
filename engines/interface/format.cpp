/*
 * Turns a Value into text under a format pattern. Format first decides whether the pattern is one
 * for dates; if so, formatDate walks it and writes the parts of the date. Otherwise the value
 * becomes a Digits, formatNumber picks the pattern section for its sign, and formatSection rounds
 * the digits and lays them over the placeholders. Numbers are scaled and rounded as decimal text,
 * so no binary error enters after the conversion. All passes over a pattern go through
 * scanPattern, so quoted and escaped text is treated alike in each.
 */
#include "engines/interface/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {


// `word` must be in lower case, since only `s` is lowered, and `at` must not exceed the size of
// `s`, or the unsigned subtraction wraps.
bool startsWithNoCase(std::string_view s, size_t at, std::string_view word) {
    if (s.size() - at < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k)
        if (lowerAscii(s[at + k]) != word[k]) return false;
    return true;
}

// Walks a pattern, calling `onChar(i)` for each character outside quotes and backslash escapes
// and `onLiteral(text)` for quoted or escaped text. onChar returns how many characters it used.
template <typename OnChar, typename OnLiteral>
void scanPattern(std::string_view p, OnChar onChar, OnLiteral onLiteral) {
    for (size_t i = 0; i < p.size();) {
        if (p[i] == '"') {
            // A quote that is never closed runs to the end of the pattern; i then lands past the
            // end and the walk stops. A backslash as the last character yields nothing.
            const size_t end = p.find('"', i + 1);
            const size_t stop = end == std::string_view::npos ? p.size() : end;
            onLiteral(p.substr(i + 1, stop - i - 1));
            i = stop + 1;
        } else if (p[i] == '\\') {
            if (i + 1 < p.size()) onLiteral(p.substr(i + 1, 1));
            i += 2;
        } else {
            // onChar must return at least 1, or the walk would stay on the same character.
            i += onChar(i);
        }
    }
}

// The sections are views into `p`, so its text must outlive them. A semicolon inside quotes does
// not split, because scanPattern does not pass it to the first callback.
std::vector<std::string_view> splitSections(std::string_view p) {
    std::vector<std::string_view> out;
    size_t start = 0;
    scanPattern(
        p,
        [&](size_t i) -> size_t {
            if (p[i] == ';') {
                out.push_back(p.substr(start, i - start));
                start = i + 1;
            }
            return 1;
        },
        [](std::string_view) {});
    // The rest is added even when empty, so there is at least one section and callers may read the
    // first unchecked.
    out.push_back(p.substr(start));
    return out;
}

// `length` is set on a match alone. Callers start it at 1, so that without a match they move on by
// one character.
bool isAmPmAt(std::string_view p, size_t i, size_t& length) {
    for (std::string_view word : {"am/pm", "ampm", "a/p"}) {
        if (startsWithNoCase(p, i, word)) {
            length = word.size();
            return true;
        }
    }
    return false;
}

// A pattern is a date pattern when it has date or time letters and no digit placeholders.
bool isDatePattern(std::string_view p) {
    bool digits = false, dateLetters = false;
    scanPattern(
        p,
        [&](size_t i) -> size_t {
            const char c = lowerAscii(p[i]);
            size_t len = 1;
            if (c == '0' || c == '#') digits = true;
            else if (std::string_view("dmyhnsqwc").find(c) != std::string_view::npos) dateLetters = true;
            else if (c == 'a' && isAmPmAt(p, i, len)) dateLetters = true;
            return len;
        },
        [](std::string_view) {});
    // One digit placeholder is enough to make the pattern numeric, whatever letters it holds.
    // "yyyy-mm-dd" is a date pattern, "0.00 d" is not, and neither is a pattern of nothing but
    // quoted text.
    return dateLetters && !digits;
}

// --- numbers ---

// A magnitude as decimal digits times a power of ten, with its sign.
struct Digits {
    // The value is digits times 10^exponent, so 12.5 can be "125" with exponent -1. Trailing zeros
    // are allowed, leading ones are not: isZero compares with exactly "0".
    bool negative = false;
    std::string digits = "0";  // no leading zeros; "0" for zero
    int exponent = 0;

    bool isZero() const { return digits == "0"; }
};

Digits fromInteger(int64_t v) {
    Digits n;
    n.negative = v < 0;
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude has no
    // signed form.
    n.digits = std::to_string(v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v));
    return n;
}

// A Double rounds on its 15-significant-digit text, as the old Format did.
Digits fromDouble(double d) {
    Digits n;
    // Zero has to leave here, since its scientific text would give fifteen zeros, which isZero
    // would not recognise. NaN and the infinities are shown as zero too.
    if (d == 0.0 || !std::isfinite(d)) return n;
    n.negative = d < 0;
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::scientific, 14);
    const std::string_view s(buf, static_cast<size_t>(res.ptr - buf));  // "d.dddddddddddddde+XX"
    const size_t e = s.find('e');
    n.digits = std::string(1, s[0]) + std::string(s.substr(2, e - 2));
    int exp10 = 0;
    // from_chars does not accept a leading plus sign, so it is skipped, while a minus is left for
    // it to read.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exp10);
    // The digits are now read as a whole number, so the exponent drops by the 14 places behind the
    // first digit. 12.5 comes as 1.25000000000000e+01 and ends as 125000000000000 with exponent
    // -13.
    n.exponent = exp10 - static_cast<int>(n.digits.size() - 1);
    return n;
}

Digits fromDecimal(const Decimal& d) {
    Digits n;
    n.negative = d.negative();
    std::string text = d.toString();  // plain, no exponent, trailing zeros dropped
    if (n.negative) text.erase(0, 1);
    const size_t point = text.find('.');
    if (point != std::string::npos) {
        n.exponent = -static_cast<int>(text.size() - point - 1);
        text.erase(point, 1);
    }
    // Removing the point can leave zeros in front: "0.05" has become "005" with exponent -2, and
    // is cut to "5".
    const size_t first = text.find_first_not_of('0');
    n.digits = first == std::string::npos ? "0" : text.substr(first);
    return n;
}

// Rounds the magnitude to `places` fraction digits, half away from zero.
void roundAway(Digits& n, int places) {
    // `drop` counts the digits beyond the wanted places. 2.345 is "2345" with exponent -3, so for
    // two places drop is 1, the cut digit is 5, and "234" becomes "235".
    const int drop = -n.exponent - places;
    if (drop <= 0) return;
    const int size = static_cast<int>(n.digits.size());
    // Here the value is below a tenth of the last kept place and rounds to zero. When drop equals
    // size the first digit still decides: 0.5 at no places becomes "0" and is then raised to "1".
    if (drop > size) {
        n.digits = "0";
        n.exponent = -places;
        return;
    }
    const char first = n.digits[static_cast<size_t>(size - drop)];
    n.digits.resize(static_cast<size_t>(size - drop));
    n.exponent += drop;
    if (n.digits.empty()) n.digits = "0";
    if (first >= '5') {
        int k = static_cast<int>(n.digits.size()) - 1;
        // The carry runs through trailing nines, and if it passes the first digit a 1 goes in
        // front: "999" becomes "1000".
        for (; k >= 0 && n.digits[static_cast<size_t>(k)] == '9'; --k) n.digits[static_cast<size_t>(k)] = '0';
        if (k < 0) n.digits.insert(0, 1, '1');
        else ++n.digits[static_cast<size_t>(k)];
    }
}

struct Item {
    enum Kind { Literal, IntDigit, Point, FracDigit } kind;
    std::string text;  // the literal, or the placeholder character
};

// Works in two steps, because the number of placeholders must be known before the first digit can
// be placed: the section is first split into items, then the items are written in order. `n` is a
// copy, since percent signs and scaling commas shift its exponent. Its sign is not read;
// formatNumber adds it.
std::string formatSection(std::string_view section, Digits n) {
    std::vector<Item> items;
    bool grouping = false, point = false;
    int thousands = 0, intCount = 0;
    std::string fracPlaceholders;
    scanPattern(
        section,
        [&](size_t i) -> size_t {
            const char c = section[i];
            if (c == '0' || c == '#') {
                items.push_back({point ? Item::FracDigit : Item::IntDigit, std::string(1, c)});
                if (point) fracPlaceholders.push_back(c);
                else ++intCount;
            } else if (c == '.' && !point) {
                point = true;
                items.push_back({Item::Point, "."});
            } else if (c == ',' && !point && intCount > 0) {
                // Between digit placeholders it groups thousands; after the last it divides by 1000.
                const char next = i + 1 < section.size() ? section[i + 1] : '\0';
                // In "#,##0" the comma stands before a placeholder and turns grouping on. In "0,,"
                // both commas count as thousands, so 1234567 is divided by a million and shows as
                // 1.
                if (next == '0' || next == '#') grouping = true;
                else ++thousands;
            } else {
                // Each percent sign multiplies by 100 through the exponent and is still written
                // out, so 0.25 under "0%" gives "25%".
                if (c == '%') n.exponent += 2;
                items.push_back({Item::Literal, std::string(1, c)});
            }
            return 1;
        },
        [&](std::string_view text) { items.push_back({Item::Literal, std::string(text)}); });
    n.exponent -= 3 * thousands;

    const int places = static_cast<int>(fracPlaceholders.size());
    // Rounding has to follow the percent and thousands shifts, since they change which digits lie
    // beyond the shown places.
    roundAway(n, places);

    // Integer and fraction digits of the rounded magnitude.
    std::string intDigits, fraction;
    if (n.exponent >= 0) {
        intDigits = n.digits + std::string(static_cast<size_t>(n.exponent), '0');
    } else {
        const size_t k = static_cast<size_t>(-n.exponent);
        if (n.digits.size() > k) {
            intDigits = n.digits.substr(0, n.digits.size() - k);
            fraction = n.digits.substr(n.digits.size() - k);
        } else {
            // The digits start below the first fraction place, so zeros fill the gap: "5" with
            // exponent -2 gives the fraction "05".
            fraction = std::string(k - n.digits.size(), '0') + n.digits;
        }
    }
    // After rounding there are at most `places` fraction digits, so this only pads with zeros.
    fraction.resize(static_cast<size_t>(places), '0');
    const size_t nonZero = intDigits.find_first_not_of('0');
    // A zero integer part becomes empty, so that "#" shows nothing for it: 0.5 under "#.##" gives
    // ".5". A "0" placeholder brings the zero back below.
    intDigits = nonZero == std::string::npos ? std::string() : intDigits.substr(nonZero);

    // "0" placeholders from the first one on fix the least number of integer digits.
    int minDigits = 0;
    {
        int seen = 0;
        for (const Item& it : items) {
            if (it.kind != Item::IntDigit) continue;
            // The first "0" and all placeholders to its right need a digit: "#,##0" asks for 1 and
            // "0##" for 3. A minDigits of 0 doubles as "none found yet", since a hit sets it to at
            // least 1.
            if (it.text == "0" && minDigits == 0) minDigits = intCount - seen;
            ++seen;
        }
    }
    if (static_cast<int>(intDigits.size()) < minDigits)
        intDigits.insert(0, static_cast<size_t>(minDigits) - intDigits.size(), '0');

    // Trailing "#" places show no zeros.
    int shown = places;
    while (shown > 0 && fracPlaceholders[static_cast<size_t>(shown - 1)] == '#' &&
           fraction[static_cast<size_t>(shown - 1)] == '0')
        --shown;

    std::string out;
    const int total = static_cast<int>(intDigits.size());
    auto emitDigits = [&](int from, int to) {  // [from, to)
        for (int q = from; q < to; ++q) {
            out.push_back(intDigits[static_cast<size_t>(q)]);
            // Commas go by the distance from the last integer digit, so they fall right even when
            // the digits are written in several calls.
            const int fromRight = total - 1 - q;
            if (grouping && fromRight > 0 && fromRight % 3 == 0) out.push_back(',');
        }
    };
    int intSeen = 0, fracSeen = 0;
    // With no integer placeholder and no integer digits there is nothing to owe before the point:
    // 0.5 under ".00" gives ".50", while 12.5 still gets its 12 written at the point.
    bool intDone = intCount == 0 && total == 0;
    for (const Item& it : items) {
        switch (it.kind) {
        case Item::Literal: out += it.text; break;
        case Item::IntDigit: {
            // The first placeholder also takes the digits that have no placeholder of their own.
            const int position = total - intCount + intSeen;
            if (intSeen == 0) emitDigits(0, std::max(0, position + 1));
            else if (position >= 0) emitDigits(position, position + 1);
            ++intSeen;
            intDone = true;
            break;
        }
        case Item::Point:
        case Item::FracDigit:
            if (!intDone) {  // a pattern with no integer placeholders still shows the integer part
                emitDigits(0, total);
                intDone = true;
            }
            if (it.kind == Item::Point) out.push_back('.');
            else if (fracSeen++ < shown) out.push_back(fraction[static_cast<size_t>(fracSeen - 1)]);
            break;
        }
    }
    return out;
}

// Sections stand for positive, negative and zero values, in that order. A missing or empty one
// falls back to the first. The negative section gets no minus sign of its own, so -5 under "0;(0)"
// gives "(5)", whereas under "0" the sign is put in front.
std::string formatNumber(const Digits& value, std::string_view pattern) {
    const auto sections = splitSections(pattern);
    Digits magnitude = value;
    magnitude.negative = false;
    // The section follows the sign of the value before rounding, as the old Format chose it.
    if (value.isZero() && sections.size() >= 3 && !sections[2].empty()) return formatSection(sections[2], magnitude);
    if (value.negative && sections.size() >= 2 && !sections[1].empty()) return formatSection(sections[1], magnitude);
    const std::string text = formatSection(sections[0], magnitude);
    return value.negative ? "-" + text : text;
}

// --- dates ---

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string padded(int v, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

std::string formatDate(Date date, std::string_view p) {
    int y, mo, d, h, mi, s;
    date.parts(y, mo, d, h, mi, s);
    const double day = Date::fromParts(y, mo, d).serial;
    // Serial 1 gives 0, so it counts as a Sunday. The second fmod brings serials below zero into
    // 0..6: -10 gives -4 first and then 3.
    const int weekday = static_cast<int>(std::fmod(std::fmod(day + 6.0, 7.0) + 7.0, 7.0));  // 0 = Sunday
    const int dayOfYear = static_cast<int>(day - Date::fromParts(y, 1, 1).serial) + 1;

    // The hour usually comes before its am/pm mark, so the whole pattern is searched for one
    // before anything is written.
    bool twelveHour = false;
    scanPattern(
        p,
        [&](size_t i) -> size_t {
            size_t len = 1;
            if (isAmPmAt(p, i, len)) twelveHour = true;
            return len;
        },
        [](std::string_view) {});

    std::string out;
    bool afterHour = false;  // "m" right after an hour (separators between) means minutes
    scanPattern(
        p,
        [&](size_t i) -> size_t {
            const char c = lowerAscii(p[i]);
            size_t run = 1;
            while (i + run < p.size() && lowerAscii(p[i + run]) == c) ++run;
            // The flag is cleared for each unquoted character and set again by the cases that keep
            // it. In "hh:mm" the hour sets it, the colon restores it, and "mm" is then minutes; in
            // "mm/dd" it is month. Quoted text does not touch it.
            const bool wasAfterHour = afterHour;
            afterHour = false;
            const int n = static_cast<int>(run);
            switch (c) {
            case 'y':
                if (n >= 4) out += padded(y, 4);
                else if (n >= 2) out += padded(y % 100, 2);
                else out += std::to_string(dayOfYear);
                return run;
            case 'm':
                // Three or more letters mean the month name even after an hour.
                if (n <= 2 && wasAfterHour) out += n == 2 ? padded(mi, 2) : std::to_string(mi);
                else if (n == 1) out += std::to_string(mo);
                else if (n == 2) out += padded(mo, 2);
                else if (n == 3) out += std::string(kMonths[mo - 1]).substr(0, 3);
                else out += kMonths[mo - 1];
                return run;
            case 'd':
                if (n == 1) out += std::to_string(d);
                else if (n == 2) out += padded(d, 2);
                else if (n == 3) out += std::string(kDays[weekday]).substr(0, 3);
                else if (n == 4) out += kDays[weekday];
                else out += dateText(Date::fromParts(y, mo, d));
                return run;
            case 'h': {
                // With an am/pm mark, hour 0 and hour 12 both show as 12, and 13 shows as 1.
                const int hour = twelveHour ? (h % 12 == 0 ? 12 : h % 12) : h;
                out += n >= 2 ? padded(hour, 2) : std::to_string(hour);
                afterHour = true;
                return run;
            }
            case 'n': out += n >= 2 ? padded(mi, 2) : std::to_string(mi); return run;
            case 's': out += n >= 2 ? padded(s, 2) : std::to_string(s); return run;
            case 'q': out += std::to_string((mo - 1) / 3 + 1); return 1;
            case 'w':
                if (n >= 2) {
                    // Works back to the weekday of January 1; weeks begin on Sunday and the one
                    // holding January 1 is week 1. For day 10 on a Wednesday (3), January 1 was a
                    // Monday (1), and (9 + 1) / 7 + 1 gives week 2.
                    const int firstWeekday = (weekday - (dayOfYear - 1) % 7 + 7) % 7;
                    out += std::to_string((dayOfYear - 1 + firstWeekday) / 7 + 1);
                } else {
                    out += std::to_string(weekday + 1);
                }
                return run;
            case 'c': out += textOf(Value(date)); return 1;
            case 'a': {
                size_t len = 1;
                if (isAmPmAt(p, i, len)) {
                    const bool pm = h >= 12;
                    const bool upper = p[i] == 'A';
                    // Length 3 is the "a/p" form with a single letter. The case of the first
                    // pattern letter sets the case of the output.
                    if (len == 3) out += pm ? (upper ? "P" : "p") : (upper ? "A" : "a");
                    else out += pm ? (upper ? "PM" : "pm") : (upper ? "AM" : "am");
                    return len;
                }
                out.push_back(p[i]);
                afterHour = wasAfterHour;
                return 1;
            }
            default:
                out.push_back(p[i]);
                afterHour = wasAfterHour;  // separators keep an hour's claim on a following "m"
                return 1;
            }
        },
        [&](std::string_view text) { out += text; });
    return out;
}

}  // namespace

std::string Format(const Value& v, std::string_view pattern) {
    if (v.isNull()) return std::string();
    if (pattern.empty()) return textOf(v);

    // The pattern decides before the type does, so a number under a date pattern is converted by
    // CDate and a Date under a numeric pattern shows its serial.
    if (isDatePattern(pattern)) {
        Date date;
        if (v.isString()) {
            try {
                date = CDate(v);
            } catch (const VbError&) {
                return v.str();  // a text that is no date stays as it is
            }
        } else {
            // An Empty value is formatted as serial 0. Errors from CDate are caught for text
            // alone; for other types they reach the caller.
            date = CDate(v.isEmpty() ? Value(0.0) : v);
        }
        return formatDate(date, pattern);
    }

    Digits value;
    switch (v.type()) {
    case VType::String: {
        double d = 0.0;
        if (!parseNumber(v.str(), d)) return v.str();  // a text that is no number stays as it is
        // Numeric text passes through a Double and so keeps 15 significant digits, while Decimal
        // and Currency values go through fromDecimal with all their digits.
        value = fromDouble(d);
        break;
    }
    case VType::Decimal: value = fromDecimal(v.decimal()); break;
    case VType::Currency: value = fromDecimal(v.currency().toDecimal()); break;
    case VType::Double: value = fromDouble(v.dbl()); break;
    case VType::Date: value = fromDouble(v.date().serial); break;
    default: value = fromInteger(CLng(v)); break;  // Empty, Boolean, Integer, Long
    }
    return formatNumber(value, pattern);
}

}  // namespace corvanta
