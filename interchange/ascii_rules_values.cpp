// The value scope checks of the ASCII import: each non-empty key value of the first group is looked
// up in the LEA directory as it is staged. One table of checks: column, tables, lookup, what fails,
// what is remembered.
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "engines/interface/vb_error.h"
#include "interchange/ascii_rules.h"

namespace corvanta::interchange::ascii {

// Keeps the name as spelled and, beside it, a copy in capitals, because inTableSet compares some
// entries with the one and some with the other. valueCheckColumnMatches borrows it to put a column
// name in capitals.
AsciiTable asciiTable(const std::string& name) {
    AsciiTable t{name, name};
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for letters outside ASCII.
    std::transform(t.upper.begin(), t.upper.end(), t.upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return t;
}

// A closing star is no prefix pattern: it is cut off and the rest must equal the name as spelled,
// letter case included. An entry without a star is compared with the name in capitals, so it must
// be written in capitals itself. Under "ATT_SD*" the table ATT_SD matches, but ATT_SD_BS and
// att_sd do not; under "TAX" the table Tax matches as well.
bool inTableSet(const AsciiTable& table, AsciiTableSet set) {
    for (const std::string_view entry : set) {
        // The empty test comes first because back() on an empty view is undefined.
        if (!entry.empty() && entry.back() == '*') {
            if (table.name == entry.substr(0, entry.size() - 1)) return true;
        } else if (table.upper == entry) {
            return true;
        }
    }
    return false;
}

// Joins the conditions with AND and tells whether at least one row meets them all. Table and
// column names go into the SQL text as they stand, so callers pass literals; the values are bound
// as parameters. Without conditions, any row of the table counts as found.
bool rowFound(Database& db, const char* table, const AsciiConditions& conditions) {
    std::string sql = std::string("SELECT 1 FROM ") + table;
    std::vector<Value> params;
    for (const auto& [column, value] : conditions) {
        // In SQL a comparison with NULL is never true, so such a lookup would quietly find
        // nothing. It throws instead, and stagedRulePasses and AsciiValueChecks::fault turn the
        // VbError into a refusal.
        if (value.isNull() || value.isEmpty()) throwInvalidUseOfNull();
        // An empty params marks the first condition, so the value must be pushed after this line.
        // Two conditions on A and B give " WHERE A = ? AND B = ?", with the parameters in the same
        // order.
        sql += (params.empty() ? " WHERE " : " AND ") + std::string(column) + " = ?";
        params.push_back(value);
    }
    return !db.scalar(sql + " LIMIT 1", params).isEmpty();
}

// Narrows a directory lookup to entries open in the fiscal year logged on. The conditions are
// taken by value because the two common ones are put in front of the caller's own.
bool openLeaFound(Database& db, const AsciiScope& scope, AsciiConditions conditions) {
    conditions.insert(conditions.begin(), {{"STAT_TYPE", Value("OPEN")}, {"FISCAL_YEAR", Value(scope.year)}});
    return rowFound(db, "QEL_LEAS", conditions);
}

bool isFigureColumn(const Recordset& rs, int index) {
    // The old database kept the figures as exact decimals; they are DOUBLE columns here.
    const FieldInfo& f = rs.field(index);
    // Left out by name, whatever its type, so that a row is not taken to have figures because of
    // this column.
    if (f.name == "CERT_KEY") return false;
    return f.type == FieldType::Double || f.type == FieldType::Decimal || f.type == FieldType::Currency;
}

namespace {

// The table sets of the value checks.
constexpr std::array<const char*, 5> kValueSetA = {"INFANTFUNDING", "INFANTFUNDINGALLOCATION", "INFANTFUNDINGTRANSFER",
                                                   "SECOSTPOOL", "SENPSLCI"};
// Tables on which check 2b lets a flagged district pass. "ATT_SD*" covers the table ATT_SD alone,
// so ATT_SD_BS and ATT_SD_SUPP are still refused.
constexpr std::array<const char*, 8> kValueSetB = {"ATT_SD*",      "CS_BA*",           "BRL_SD_CSP_NEW*",
                                                   "SE_SDCOE_ROCPH*", "GATE_ALL*",     "BRL_SD_NSCHS_ADA*",
                                                   "BRL_SD_NSES_ADA*", "BRL_SD_NSHS_ADA*"};
// Tables whose district check 2d remembers for the school checks. Sets D and E must stay within
// this set, or checks 3 and 5 would look up a school under a district that was not taken from the
// line.
constexpr std::array<const char*, 11> kValueSetC = {"ATT_CS_RL*",       "ATT_CS_BG_U*",      "SELPAADAALLOC*",
                                                    "BRL_SD_NSHS_ADA*", "BRL_SD_NSES_ADA*",  "BRL_SD_NSCHS_ADA*",
                                                    "GATE_ALL*",        "SPEDTAXALLOC*",     "EDS_CS*",
                                                    "SCICS",            "ATTCSBGCOE"};
constexpr std::array<const char*, 5> kValueSetD = {"ATT_CS_RL*", "ATT_CS_BG_U*", "EDS_CS*", "SCICS", "ATTCSBGCOE"};
constexpr std::array<const char*, 5> kValueSetE = {"BRL_SD_NSHS_ADA*", "BRL_SD_NSES_ADA*", "BRL_SD_NSCHS_ADA*",
                                                   "SELPAADAALLOC*", "SPEDTAXALLOC*"};
// Tables whose residence county and district are remembered by checks 6 and 8b. Set G, used by the
// name checks 7 and 9, must stay within this one, since those checks read the remembered ids.
constexpr std::array<const char*, 10> kValueSetF = {"ATT_SD_BS*", "ATT_SD_SUPP*", "CS_BA*", "AECOE",      "ATT_CS_BG_U",
                                                    "BASICAID",   "TAX",          "TAXMISC", "ATTCOECCSE", "ATTCOECHCCSE"};
constexpr std::array<const char*, 8> kValueSetG = {"ATT_SD_BS*", "ATT_SD_SUPP*", "CS_BA*",     "AECOE",
                                                   "TAX",        "TAXMISC",      "ATTCOECCSE", "ATTCOECHCCSE"};
constexpr std::array<const char*, 1> kValueSetGate = {"GATE"};
constexpr std::array<const char*, 1> kSupplementTable = {"ATT_SD_SUPP*"};
constexpr std::array<const char*, 1> kBasicAidTable = {"ATT_SD_BS*"};
constexpr std::array<const char*, 2> kSelpaAllocationTables = {"SELPAADAALLOC*", "SPEDTAXALLOC*"};
constexpr std::array<const char*, 2> kExceptionSchoolTables = {"BRL_SD_NSES_ADA*", "BRL_SD_NSHS_ADA*"};

constexpr int32_t kValueCheckYes = -1;  // a set flag of the LEA directory
// For this user group, checks 3 and 4 take the district from the logon instead of from the file.
constexpr int32_t kValueCheckDistrictUser = 3;

// What one check has to work with.
struct ValueCheckInput {
    Database& db;
    const AsciiTable& table;
    const AsciiScope& scope;
    // Read-only for the lookups; fault() alone writes to it, after a check has passed.
    const AsciiValueChecks::Remembered& remembered;
    const std::string& text;          // the value as the file gives it
    const Recordset& row;             // the record line's values staged so far
    const AsciiLineValue& lineValue;  // any value of the record line, as the file gives it
    // Throws a VbError when the text does not convert to a number; fault() catches it and the
    // check fails.
    Value id() const { return Value(CLng(Value(text))); }
    bool supplement() const { return inTableSet(table, kSupplementTable); }
};

using ValueLookup = AsciiConditions (*)(const ValueCheckInput&);

// What counts as a failure: no entry found; an entry found on a table outside set B; or no entry
// found for a value other than 0, where 0 passes without a lookup.
enum class ValueCheckFails { NothingFound, FoundOutsideSetB, NothingFoundUnlessZero };
// Where a value that passed is kept, so that later columns of the line can be checked against it.
enum class ValueCheckRemember { Nothing, LineDistrict, ResCounty, ResDistrict };

struct ValueCheckTables {
    AsciiTableSet set;
    // With this set, a table matches when it is not in the set, so a table unknown to the set gets
    // the check too.
    bool allBut = false;        // every table except those of the set
};

struct ValueCheck {
    const char* label;
    const char* column;         // compared exactly
    const char* upperColumn;    // or, when given, the column name in upper case
    ValueCheckTables tables;
    ValueLookup lookup;
    ValueCheckFails fails;
    ValueCheckRemember remember;
    const char* asks;           // what the check asks of the value, in plain words
    // Left null, the wording in asks serves the attendance supplement as well.
    const char* supplementAsks = nullptr;  // what it asks on the attendance supplement, where that differs
};

// The charter school a record line is of: its SCHOOL_ID when that names an open charter school of
// the line's district in the county logged on. A school id that is no whole number is left to the
// school's own checks.
std::optional<int32_t> lineCharterSchool(const ValueCheckInput& in) {
    // Read from the record line, not from the staged row: this runs while the district is being
    // checked, when the school may not be staged yet.
    const std::string school = in.lineValue("SCHOOL_ID");
    if (school.empty()) return std::nullopt;
    int32_t id = 0;
    try {
        id = CLng(Value(school));
    } catch (const VbError&) {
        return std::nullopt;
    }
    // School 0 stands for the district's own row, so no charter needs to be looked up.
    if (id == 0) return std::nullopt;
    // The value under check is the district here, so in.id() is the district's id and id the
    // school's. A district that does not convert throws past this function and fails the check.
    const bool charter = openLeaFound(in.db, in.scope,
                                      {{"LEA_TYPE", Value(4)}, {"CHARTER_ID", Value("Y")},
                                       {"COUNTY_ID", Value(in.scope.county)}, {"SCHOOL_DISTRICT_ID", in.id()},
                                       {"SCHOOL_ID", Value(id)}});
    return charter ? std::optional<int32_t>(id) : std::nullopt;
}

// Who fills a charter's basic aid supplement is a flag of each charter: a charter school's row asks
// its own charter, any other row the district's charters as a whole.
AsciiConditions supplementFillerLookup(const ValueCheckInput& in) {
    AsciiConditions c = {{"SCHOOL_DISTRICT_ID", in.id()}, {"COUNTY_ID", Value(in.scope.county)},
                         {"CS_BA_CHARTER_FILL_BY_DIST", Value(kValueCheckYes)}};
    // A line with school 7, an open charter of its district, asks about the flag of school 7
    // alone. With the school blank, 0 or not such a charter, one flagged entry in the district is
    // enough for a match.
    if (const auto school = lineCharterSchool(in)) c.emplace_back("SCHOOL_ID", Value(*school));
    return c;
}

AsciiConditions withSupplementList(const ValueCheckInput& in, AsciiConditions c) {
    if (in.supplement()) c.emplace_back("EXCEPTION_ATT_SUPP_LIST", Value(kValueCheckYes));
    return c;
}

// The school variants: a district user's own district, otherwise the district the file names.
AsciiConditions charterSchoolLookup(const ValueCheckInput& in) {
    // Outside the district user group this relies on check 2d having run, so SCHOOL_DISTRICT_ID
    // must be checked before SCHOOL_ID.
    const Value district = in.scope.userGroup == kValueCheckDistrictUser ? Value(in.scope.district)
                                                               : Value(in.remembered.lineDistrict);
    return {{"SCHOOL_DISTRICT_ID", district}, {"SCHOOL_ID", in.id()}, {"COUNTY_ID", Value(in.scope.county)}};
}

AsciiConditions gateSchoolLookup(const ValueCheckInput& in) {
    // GATE is not in set C, so no line district is remembered for it and the staged row has to
    // supply one. If that value is Null, rowFound throws and the check fails.
    const Value district = in.scope.userGroup == kValueCheckDistrictUser ? Value(in.scope.district)
                                                               : in.row.value("SCHOOL_DISTRICT_ID");
    return {{"LEA_TYPE", Value(4)},      {"CHARTER_ID", Value("Y")},
            {"COUNTY_ID", Value(in.scope.county)}, {"SCHOOL_DISTRICT_ID", district},
            {"SCHOOL_ID", in.id()}};
}

AsciiConditions smallSchoolLookup(const ValueCheckInput& in) {
    // Unlike the other two school lookups, this one uses the line's district for district users
    // too.
    AsciiConditions c = {{"COUNTY_ID", Value(in.scope.county)},
                         {"SCHOOL_DISTRICT_ID", Value(in.remembered.lineDistrict)},
                         {"SCHOOL_ID", in.id()}};
    // A SELPA names its administrative unit as the school of its allocation forms.
    if (in.scope.userGroup != kValueCheckDistrictUser && inTableSet(in.table, kSelpaAllocationTables)) {
        c.emplace_back("LEA_TYPE", Value(5));
    } else {
        // A district user on the allocation forms comes here as well, and so must name a school
        // that is not a charter.
        c.emplace_back("LEA_TYPE", Value(4));
        c.emplace_back("CHARTER_ID", Value("N"));
    }
    if (inTableSet(in.table, kExceptionSchoolTables)) c.emplace_back("EXCEPTION_SD_SCH_2501", Value(kValueCheckYes));
    return c;
}

// The order matters: all checks that match a column and table run from top to bottom, and the
// first failure ends the run. SCHOOL_DISTRICT_ID on ATT_CS_RL goes through 2a, 2b and 2d, and only
// then is the district remembered. Check 1 looks up the county logged on, not the value in the
// file; stagedRowsFault compares the rows' own county later.
const ValueCheck kValueChecks[] = {
    {"1", "COUNTY_ID", nullptr, {kValueSetA, true},
     [](const ValueCheckInput& in) -> AsciiConditions { return {{"LEA_TYPE", Value(2)}, {"COUNTY_ID", Value(in.scope.county)}}; },
     ValueCheckFails::NothingFound, ValueCheckRemember::Nothing,
     "must be of a county whose county office is open in the LEA directory of the year (the county logged on)"},
    {"2a", "SCHOOL_DISTRICT_ID", nullptr, {kValueSetA, true},
     [](const ValueCheckInput& in) {
         AsciiConditions c = {{"SCHOOL_DISTRICT_ID", in.id()}, {"COUNTY_ID", Value(in.scope.county)}};
         if (in.supplement()) c.emplace_back("EXCEPTION_ATT_SUPP", Value(kValueCheckYes));
         return c;
     },
     ValueCheckFails::NothingFound, ValueCheckRemember::Nothing,
     "must be an LEA open in the county logged on",
     "must be a district of the county logged on that has the attendance supplement exception"},
    {"2b", "SCHOOL_DISTRICT_ID", nullptr, {kValueSetA, true}, supplementFillerLookup, ValueCheckFails::FoundOutsideSetB,
     ValueCheckRemember::Nothing,
     "must not be a district that fills its charters' basic aid supplement itself, whose rows this form does not take"},
    {"2c", "SCHOOL_DISTRICT_ID", nullptr, {kBasicAidTable},
     [](const ValueCheckInput& in) -> AsciiConditions {
         return {{"SCHOOL_DISTRICT_ID", in.id()}, {"COUNTY_ID", Value(in.scope.county)}, {"IS_BASIC_AID_CHOICE", Value(kValueCheckYes)}};
     },
     ValueCheckFails::NothingFound, ValueCheckRemember::Nothing,
     "must be a district of the county logged on that chose basic aid"},
    {"2d", "SCHOOL_DISTRICT_ID", nullptr, {kValueSetC},
     [](const ValueCheckInput& in) -> AsciiConditions { return {{"SCHOOL_DISTRICT_ID", in.id()}, {"COUNTY_ID", Value(in.scope.county)}}; },
     ValueCheckFails::NothingFound, ValueCheckRemember::LineDistrict,
     "must be an LEA open in the county logged on"},
    {"3", "SCHOOL_ID", nullptr, {kValueSetD}, charterSchoolLookup, ValueCheckFails::NothingFound, ValueCheckRemember::Nothing,
     "must be a school of the line's district (a district user's own district) in the county logged on"},
    {"4", "SCHOOL_ID", nullptr, {kValueSetGate}, gateSchoolLookup, ValueCheckFails::NothingFoundUnlessZero, ValueCheckRemember::Nothing,
     "must be 0 (the district's own row) or a charter school of the row's district (a district user's own district) in the county logged on"},
    {"5", "SCHOOL_ID", nullptr, {kValueSetE}, smallSchoolLookup, ValueCheckFails::NothingFound, ValueCheckRemember::Nothing,
     "must be a school of the line's district in the county logged on that is not a charter (for a SELPA on its allocation "
     "forms, its administrative unit; on the necessary small school forms, a school of the exception)"},
    {"6", "RES_COUNTY_ID", nullptr, {kValueSetF},
     [](const ValueCheckInput& in) { return withSupplementList(in, {{"COUNTY_ID", in.id()}}); },
     ValueCheckFails::NothingFound, ValueCheckRemember::ResCounty,
     "must be a county open in the LEA directory",
     "must be a county of the attendance supplement list"},
    {"7", "RES_COUNTY_NAME", "RESCOUNTYNAME", {kValueSetG},
     [](const ValueCheckInput& in) {
         // The county comes from check 6, so RES_COUNTY_ID has to be checked before its name. The
         // name is bound as the file gives it, untrimmed.
         return withSupplementList(in, {{"SCHOOL_ID", Value(0)},
                                        {"COUNTY_ID", Value(in.remembered.resCounty)},
                                        {"COUNTY_NAME", Value(in.text)}});
     },
     ValueCheckFails::NothingFound, ValueCheckRemember::Nothing,
     "must be the name of the county of residence given before it",
     "must be the name of the county of residence given before it, on the attendance supplement list"},
    {"8a", "RES_SCHOOL_DISTRICT_ID", nullptr, {kSelpaAllocationTables},
     [](const ValueCheckInput& in) -> AsciiConditions {
         // Uses the county logged on, because check 6 does not run on the allocation tables and no
         // residence county is remembered for them. They are not in set F either, so 8a and 8b
         // never both apply to one table.
         return {{"LEA_TYPE", Value(5)}, {"COUNTY_ID", Value(in.scope.county)}, {"SCHOOL_DISTRICT_ID", in.id()}};
     },
     ValueCheckFails::NothingFound, ValueCheckRemember::ResDistrict, "must be a SELPA of the county logged on"},
    {"8b", "RES_SCHOOL_DISTRICT_ID", nullptr, {kValueSetF},
     [](const ValueCheckInput& in) {
         // Ties the district to the county remembered by check 6: a district that exists, but in
         // another county, is refused.
         return withSupplementList(in, {{"SCHOOL_ID", Value(0)},
                                        {"COUNTY_ID", Value(in.remembered.resCounty)},
                                        {"SCHOOL_DISTRICT_ID", in.id()}});
     },
     ValueCheckFails::NothingFound, ValueCheckRemember::ResDistrict, "must be a district of the county of residence",
     "must be a district of the county of residence on the attendance supplement list"},
    {"9", "RES_SCHOOL_DISTRICT_NAME", "RESSCHOOLDISTNAME", {kValueSetG},
     [](const ValueCheckInput& in) {
         // Relies on the district id remembered by 8b, so the id has to be checked before the
         // name.
         return withSupplementList(in, {{"SCHOOL_DISTRICT_ID", Value(in.remembered.resDistrict)},
                                        {"SCHOOL_ID", Value(0)},
                                        {"SCHOOL_DISTRICT_NAME", Value(in.text)}});
     },
     ValueCheckFails::NothingFound, ValueCheckRemember::Nothing,
     "must be the name of the district of residence given before it",
     "must be the name of the district of residence given before it, on the attendance supplement list"},
};

bool valueCheckColumnMatches(const ValueCheck& check, const std::string& column) {
    if (column == check.column) return true;
    if (!check.upperColumn) return false;
    // Only the spelling without underscores is matched regardless of case: ResCountyName becomes
    // RESCOUNTYNAME and matches check 7, while Res_County_Name matches neither form.
    return asciiTable(column).upper == check.upperColumn;
}

bool valueCheckTableMatches(const ValueCheckTables& scope, const AsciiTable& table) {
    const bool inSet = inTableSet(table, scope.set);
    return scope.allBut ? !inSet : inSet;
}

}  // namespace

// One object has to serve the successive values of a group, since the remembered ids live in it
// between calls to fault().
AsciiValueChecks::AsciiValueChecks(Database& db, const AsciiScope& scope, AsciiTable table)
    : db_(db), scope_(scope), table_(std::move(table)) {}

// Runs the checks that match the column and table, and returns what the first failing one asks, or
// nothing when all pass or none applies. Passing values overwrite the remembered ids, which are
// not cleared here between lines, so the columns of a line must be given in an order that puts ids
// before what depends on them.
std::optional<std::string> AsciiValueChecks::fault(const std::string& column, const std::string& value,
                                                   const Recordset& row, const AsciiLineValue& lineValue) {
    const ValueCheckInput in{db_, table_, scope_, remembered_, value, row, lineValue};
    for (const ValueCheck& check : kValueChecks) {
        if (!valueCheckColumnMatches(check, column) || !valueCheckTableMatches(check.tables, table_)) continue;
        const char* asks = in.supplement() && check.supplementAsks ? check.supplementAsks : check.asks;
        bool found = false;
        // Covers the conversion of the value, the building of the conditions and the query, since
        // each of them can throw.
        try {
            // The Gate table's school 0 is the district's own row: nothing to look up.
            if (check.fails == ValueCheckFails::NothingFoundUnlessZero && CLng(Value(value)) == 0) continue;
            found = openLeaFound(db_, scope_, check.lookup(in));
        } catch (const VbError&) {
            // A lookup that cannot run (an id that is no whole number, a Null) fails the check.
            return asks;
        }
        switch (check.fails) {
        case ValueCheckFails::NothingFound:
        case ValueCheckFails::NothingFoundUnlessZero:
            if (!found) return asks;
            break;
        case ValueCheckFails::FoundOutsideSetB:
            // Here a match is the bad outcome: finding nothing passes, and so does a match on a
            // table of set B.
            if (found && !inTableSet(table_, kValueSetB)) return asks;
            break;
        }
        // Reached only when the check passed, so a refused value is never remembered. The
        // conversions stand outside the try block; they rely on the lookup of each remembering
        // check having already converted the same text through in.id().
        switch (check.remember) {
        case ValueCheckRemember::Nothing: break;
        case ValueCheckRemember::LineDistrict: remembered_.lineDistrict = CLng(Value(value)); break;
        case ValueCheckRemember::ResCounty: remembered_.resCounty = CLng(Value(value)); break;
        case ValueCheckRemember::ResDistrict: remembered_.resDistrict = CLng(Value(value)); break;
        }
    }
    return std::nullopt;
}

}  // namespace corvanta::interchange::ascii
