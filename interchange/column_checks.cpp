#include "interchange/column_checks.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "interchange/form_tables.h"
#include "screens/box_digits.h"
#include "screens/framework/field_table.h"

namespace corvanta::interchange {

namespace {

bool wholeType(FieldType t) { return t == FieldType::Long || t == FieldType::Integer || t == FieldType::Boolean; }
bool figureType(FieldType t) { return t == FieldType::Double || t == FieldType::Decimal || t == FieldType::Currency; }

std::pair<long long, long long> wholeRange(FieldType t) {
    if (t == FieldType::Long) return {INT32_MIN, INT32_MAX};
    return {INT16_MIN, INT16_MAX};
}

std::string tooLong(int size) { return "is longer than " + std::to_string(size) + " characters"; }
// A NUL in a text would cut it short wherever it is read as a C string (SQLite's length() among them).
constexpr char kHoldsNul[] = "holds a NUL character";

// A stored text with a NUL among its bytes: read as bytes, since text functions stop at the NUL.
std::string nulInText(const std::string& column) {
    return "typeof(" + column + ") = 'text' AND instr(CAST(" + column + " AS BLOB), x'00') > 0";
}

// " for LEA 07-61004-0000000", the LEA of the file row with the rowid, read as texts so that a
// value of any kind can be shown; empty for a table without LEA columns.
std::string leaOfRow(Database& file, const std::string& table, const Value& rowid) {
    const std::vector<std::string> columns = file.columns(table);
    auto has = [&](const char* c) {
        for (const std::string& n : columns)
            if (upper(n) == c) return true;
        return false;
    };
    if (!has("COUNTY_ID") || !has("SCHOOL_DISTRICT_ID")) return {};
    const bool school = has("SCHOOL_ID");
    auto rs = file.query(std::string("SELECT CAST(COUNTY_ID AS TEXT), CAST(SCHOOL_DISTRICT_ID AS TEXT), ") +
                             (school ? "CAST(SCHOOL_ID AS TEXT)" : "''") + " FROM " + quoteIdentifier(table) +
                             " WHERE rowid = ?",
                         {rowid});
    if (rs->eof()) return {};
    auto code = [&](int i, int width) {
        const std::string t = rs->value(i).isNull() ? std::string() : textOf(rs->value(i));
        const bool digits = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
        return digits && t.size() < static_cast<size_t>(width) ? std::string(width - t.size(), '0') + t : t;
    };
    std::string text = code(0, 2) + "-" + code(1, 5);
    if (school) text += "-" + code(2, 7);
    return " for LEA " + text;
}

// The tables no entry box shows whose figures take more digits: the county auditor's tax amounts.
// Thirteen digits: up to there a double still keeps the cents exact.
struct TableFigureDigits {
    const char* table;
    int digits;
};
constexpr TableFigureDigits kFigureDigitsOfTables[] = {{"Tax", 13}, {"TaxMisc", 13}};

}  // namespace

int figureDigitsOf(const std::string& table, const std::string& column) {
    if (const std::optional<int> box = screens::boxDigits(table, column)) return *box;
    for (const TableFigureDigits& t : kFigureDigitsOfTables)
        if (upper(table) == upper(t.table)) return t.digits;
    return screens::kBoxDigits;
}

std::vector<ColumnRule> columnRules(Database& program, const std::string& table) {
    std::vector<ColumnRule> rules;
    for (auto rs = program.query("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)", {Value(table)});
         !rs->eof(); rs->moveNext()) {
        ColumnRule r;
        r.info = fieldInfoFromDecl(textOf(rs->value(1)));
        r.info.name = textOf(rs->value(0));
        r.key = CLng(rs->value(3)) > 0;
        r.notNull = CLng(rs->value(2)) != 0 || r.key;
        r.figureDigits = figureDigitsOf(table, r.info.name);
        if (wholeType(r.info.type)) r.wholeDigits = screens::boxDigits(table, r.info.name).value_or(0);
        rules.push_back(std::move(r));
    }
    return rules;
}

std::string quotedValue(const std::string& text) {
    constexpr size_t kShown = 40;
    const size_t length = textLength(text);
    if (length <= kShown) return "\"" + text + "\"";
    // Its first characters, cut before a character's first byte so that the message stays valid UTF-8.
    size_t cut = 0;
    for (size_t shown = 0; cut < text.size(); ++cut)
        if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80 && shown++ == kShown) break;
    return "\"" + text.substr(0, cut) + "...\" (" + std::to_string(length) + " characters)";
}

namespace {

size_t digitRun(std::string_view t, size_t from) {
    size_t i = from;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i - from;
}

// A whole number as the export writes it: an optional minus sign and one to ten digits.
bool wholeText(std::string_view t) {
    if (!t.empty() && t.front() == '-') t.remove_prefix(1);
    return !t.empty() && t.size() <= 10 && digitRun(t, 0) == t.size();
}

// A figure as the export writes it: plain decimals, very small ones with an exponent ("1E-05"):
// an optional minus sign, digits, a point and digits, "E", a sign and two or three digits.
bool figureText(std::string_view t) {
    if (!t.empty() && t.front() == '-') t.remove_prefix(1);
    size_t i = digitRun(t, 0);
    if (i == 0) return false;
    if (i < t.size() && t[i] == '.') {
        const size_t fraction = digitRun(t, i + 1);
        if (fraction == 0) return false;
        i += 1 + fraction;
    }
    if (i < t.size() && t[i] == 'E') {
        if (i + 1 >= t.size() || (t[i + 1] != '-' && t[i + 1] != '+')) return false;
        const size_t exponent = digitRun(t, i + 2);
        if (exponent < 2 || exponent > 3) return false;
        i += 2 + exponent;
    }
    return i == t.size();
}

// A figure longer than this is no figure the export writes (fifteen significant digits, a sign, a
// point and an exponent), however its digits are placed.
constexpr size_t kLongestFigureText = 64;

}  // namespace

std::optional<std::string> asciiValueFault(const ColumnRule& rule, const std::string& text) {
    const FieldType t = rule.info.type;
    if (text.empty()) {
        if (rule.notNull) return std::string("is missing");
        return std::nullopt;
    }
    if (text.find('\0') != std::string::npos) return std::string(kHoldsNul);
    const bool whole = wholeType(t) || (figureType(t) && upper(rule.info.name) == "CERT_KEY");
    if (whole) {
        if (!wholeText(text)) return quotedValue(text) + " is not a whole number";
        const long long v = std::strtoll(text.c_str(), nullptr, 10);
        const auto [low, high] = t == FieldType::Integer || t == FieldType::Boolean ? wholeRange(FieldType::Integer)
                                                                                     : wholeRange(FieldType::Long);
        if (v < low || v > high) return quotedValue(text) + " is out of range";
        // No more digits than the program's own box for the column takes (a minus sign on top).
        const size_t digits = text.size() - (text.front() == '-' ? 1 : 0);
        if (rule.wholeDigits > 0 && digits > static_cast<size_t>(rule.wholeDigits))
            return quotedValue(text) + " has more than " + std::to_string(rule.wholeDigits) + " digits";
        return std::nullopt;
    }
    if (figureType(t)) {
        const std::string many = quotedValue(text) + " has more than " + std::to_string(rule.figureDigits) +
                                 " digits before its decimal point";
        // The digits before the point, as the entry boxes count them: a minus sign comes on top.
        const size_t before = std::min(text.find_first_of(".E"), text.size());
        const size_t digits = before - (text.front() == '-' ? 1 : 0);
        if (text.size() > kLongestFigureText)
            return digits > static_cast<size_t>(rule.figureDigits) && figureText(std::string_view(text).substr(0, before))
                       ? many
                       : quotedValue(text) + " is too long for a number";
        if (!figureText(text)) return quotedValue(text) + " is not a number";
        const double v = std::strtod(text.c_str(), nullptr);
        if (!std::isfinite(v) || std::fabs(v) >= std::pow(10.0, rule.figureDigits) ||
            digits > static_cast<size_t>(rule.figureDigits))
            return many;
        // A figure too small for a double, which would be stored as 0 or with digits lost: only a
        // figure whose digits are all zero may come out as 0.
        const bool zeroDigits = text.find_first_of("123456789") >= std::min(text.find('E'), text.size());
        if ((v == 0 && !zeroDigits) || (v != 0 && std::fabs(v) < DBL_MIN)) return quotedValue(text) + " is not a number";
        return std::nullopt;
    }
    if (t == FieldType::Text && rule.info.size > 0 && textLength(text) > static_cast<size_t>(rule.info.size))
        return tooLong(rule.info.size);
    return std::nullopt;
}

std::optional<std::string> fileValueFault(Database& file, const std::string& fileTable,
                                          const std::vector<ColumnRule>& rules, const std::string& where,
                                          const std::vector<Value>& params) {
    const std::string from = " FROM " + quoteIdentifier(fileTable) + (where.empty() ? " WHERE 1" : where);
    for (const ColumnRule& r : rules) {
        const std::string c = quoteIdentifier(r.info.name);
        const FieldType t = r.info.type;
        std::vector<std::pair<std::string, std::string>> tests;  // condition, what it means
        if (r.notNull) tests.emplace_back(c + " IS NULL", "is missing");
        if (wholeType(t)) {
            const auto [low, high] = wholeRange(t == FieldType::Long ? t : FieldType::Integer);
            tests.emplace_back("typeof(" + c + ") NOT IN ('integer', 'null')", "is not a whole number");
            tests.emplace_back(c + " NOT BETWEEN " + std::to_string(low) + " AND " + std::to_string(high),
                               "is out of range");
        } else if (figureType(t)) {
            tests.emplace_back("typeof(" + c + ") NOT IN ('integer', 'real', 'null')", "is not a number");
            tests.emplace_back("abs(" + c + ") > 1.7976931348623157e308", "is not a finite number");
            if (upper(r.info.name) == "CERT_KEY")
                tests.emplace_back(c + " <> CAST(" + c + " AS INTEGER) OR " + c + " NOT BETWEEN -2147483648 AND 2147483647",
                                   "is not a whole number");
        } else if (t == FieldType::Text || t == FieldType::Memo) {
            tests.emplace_back("typeof(" + c + ") NOT IN ('text', 'null')", "is not a text");
            tests.emplace_back(nulInText(c), kHoldsNul);
            if (t == FieldType::Text && r.info.size > 0)
                tests.emplace_back("length(" + c + ") > " + std::to_string(r.info.size), tooLong(r.info.size));
        } else if (t != FieldType::Variant) {
            tests.emplace_back("typeof(" + c + ") = 'blob'", "is not a value");
        } else {
            tests.emplace_back(nulInText(c), kHoldsNul);
        }
        for (const auto& [condition, meaning] : tests) {
            const Value rowid = file.scalar("SELECT rowid" + from + " AND (" + condition + ") LIMIT 1", params);
            if (!rowid.isEmpty()) return r.info.name + " of " + fileTable + leaOfRow(file, fileTable, rowid) + " " + meaning;
        }
    }
    return std::nullopt;
}

std::optional<std::string> duplicatedKey(Database& file, const std::string& fileTable, const std::vector<std::string>& key) {
    if (key.empty()) return std::nullopt;
    std::string columns;
    for (const std::string& c : key) columns += (columns.empty() ? "" : ", ") + quoteIdentifier(c);
    const Value rowid = file.scalar("SELECT MIN(rowid) FROM " + quoteIdentifier(fileTable) + " GROUP BY " + columns +
                                    " HAVING COUNT(*) > 1 LIMIT 1");
    if (rowid.isEmpty()) return std::nullopt;
    return "two rows of " + fileTable + leaOfRow(file, fileTable, rowid) + " have one key";
}

}  // namespace corvanta::interchange
