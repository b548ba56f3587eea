// The staged-row rules of the ASCII import, run over the whole first group once it is staged: the
// class-size-penalty districts and values, the coded values of a few tables, GATE pupil counts, and
// for every table the period, year and county of each row and the dates and directory entries the
// rows name. A Null neither equals nor differs from anything, so a rule that fails on a differing
// value, or on a value outside a set, passes a Null unless the rule says otherwise.
#include <QCoreApplication>
#include <array>
#include <map>
#include <optional>
#include <set>

#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "engines/interface/vb_error.h"
#include "interchange/ascii_rules.h"

namespace corvanta::interchange::ascii {

namespace {

constexpr std::array<const char*, 1> kClassSizePenaltyTable = {"BRL_SD_CSP_NEW*"};
constexpr std::array<const char*, 1> kTaxTable = {"TAX"};
constexpr std::array<const char*, 1> kBlockGrantTable = {"ATT_CS_BG_U"};
constexpr std::array<const char*, 1> kEdsTable = {"EDS_CS*"};
constexpr std::array<const char*, 1> kTaxMiscTable = {"TAXMISC"};
constexpr std::array<const char*, 1> kGateAllTable = {"GATE_ALL"};
// Rows checked against the directories instead of the current county.
constexpr std::array<const char*, 3> kAnyCountyTables = {"SENPSLCI", "SECOSTPOOL", "INFANTFUNDING"};

constexpr char kRowRuleEmptyDateMask[] = "__/__/____";
constexpr int32_t kRowRuleYes = -1;

void yieldDuringRowRules() { QCoreApplication::processEvents(); }

// Null answers false: it neither equals nor lies outside anything.
bool rowValueDiffers(const Value& v, const Value& other) { return v != other; }
bool rowValueOutside(const Value& v, std::initializer_list<Value> set) {
    if (v.isNull()) return false;
    for (const Value& s : set)
        if (v == s) return false;
    return true;
}
bool rowValueAbove(const Value& v, double limit) { return !v.isNull() && isTrue(gt(v, Value(limit))); }

std::string rowTrimmedText(const Value& v) {
    const std::string t = textOf(v);
    const size_t a = t.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// Ids from a staged row enter a lookup as the row's numbers (a Null one cannot run), names as their
// trimmed text.
Value rowIdOf(const Recordset& rs, const char* column) { return rs.value(column); }
Value rowNameOf(const Recordset& rs, const char* column) { return Value(rowTrimmedText(rs.value(column))); }

// The date rule: the empty date mask or a valid date; a Null passes.
bool rowDateValid(const Value& v) {
    if (v.isNull() || v.type() == VType::Date) return true;
    const std::string text = textOf(v);
    Date d;
    return text == kRowRuleEmptyDateMask || Utilities::parseDateText(text, d);
}

struct RowRuleInput {
    Database& db;
    const AsciiScope& scope;
    const AsciiTable& table;
    Recordset& rs;  // standing on the row checked
};

// A class-size-penalty district that sends small-school lines (grade S) alone is an open small
// district of the county logged on. Refused, the rows stand on the first line of that district.
bool classSizePenaltyDistrictsPass(const RowRuleInput& in) {
    Recordset& rs = in.rs;
    struct Counts {
        int small = 0, other = 0;
    };
    std::map<int32_t, Counts> districts;  // in ascending id order
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const Value district = rs.value("SCHOOL_DISTRICT_ID");
        if (district.isNull()) throwInvalidUseOfNull();
        Counts& c = districts[CLng(district)];
        const Value grade = rs.value("GRADE");
        if (grade.isNull()) continue;
        (grade == Value("S") ? c.small : c.other) += 1;
    }
    for (const auto& [district, counts] : districts) {
        if (counts.small == 0 || counts.other > 0) continue;
        const bool smallDistrict = openLeaFound(in.db, in.scope,
                                                {{"LEA_TYPE", Value(3)},
                                                 {"SMALL_DISTRICT", Value(kRowRuleYes)},
                                                 {"SCHOOL_DISTRICT_ID", Value(district)},
                                                 {"COUNTY_ID", Value(in.scope.county)}});
        if (smallDistrict) continue;
        for (rs.moveFirst(); !rs.eof() && rs.value("SCHOOL_DISTRICT_ID") != Value(district);) rs.moveNext();
        return false;
    }
    return true;
}

// The code tests of the tax and block-grant rows ride on the row's figure columns: a row without
// any gets none of them.
bool rowHasFigures(const Recordset& rs) {
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (isFigureColumn(rs, i)) return true;
    return false;
}

// A county office's tax row names a resident district whose id begins with 10; a district's row
// never does.
bool taxResidentOfItsType(const Recordset& rs) {
    const Value type = rs.value("TAXTYPE"), resident = rs.value("RES_SCHOOL_DISTRICT_ID");
    if (resident.isNull()) return true;
    const bool countyOfficeId = textOf(resident).substr(0, 2) == "10";
    return !(type == Value(1) && countyOfficeId) && !(type == Value(0) && !countyOfficeId);
}

// Grades four to eight carry full-time teachers; the other grades' fraction of the period.
bool fractionInSessionPasses(const Value& fraction, const Value& grade, const Value& fullPeriod) {
    if (fraction.isNull()) return true;
    const std::string text = textOf(fraction);
    const size_t dot = text.find('.');
    const std::string before = text.substr(0, dot);
    const std::string after = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    if (grade.isNull() || grade == Value("F")) {
        // Up to seven digits.
        return dot != std::string::npos ? before.size() <= 7 : rowTrimmedText(fraction).size() <= 7;
    }
    if (fullPeriod == Value(1)) return !(dot != std::string::npos && Val(before) > 0);
    if (fullPeriod == Value(0)) {
        if (dot != std::string::npos) return !(Val(before) > 1 || Val(after) > 0);
        return !rowValueAbove(fraction, 1);
    }
    return true;
}

bool classSizeAveragePasses(const Recordset& rs) {
    const Value grade = rs.value("GRADE"), average = rs.value("AVG_CLASS_ENROLL_SIZE");
    const bool fourToEight = grade.isNull() || grade == Value("F");
    return average.isNull() || rowTrimmedText(average).size() <= (fourToEight ? 7u : 2u);
}

// Lookup L1 of the SELPA forms: the row's own LEA in the SELPA's county.
bool selpaLeaFound(const RowRuleInput& in) {
    const Recordset& rs = in.rs;
    return openLeaFound(in.db, in.scope,
                        {{"SCHOOL_DISTRICT_ID", rowIdOf(rs, "SCHOOL_DISTRICT_ID")},
                         {"SCHOOL_ID", rowIdOf(rs, "SCHOOL_ID")},
                         {"COUNTY_ID", rowIdOf(rs, "COUNTY_ID")},
                         {"AU_COUNTY", rowIdOf(rs, "SELPALOCATION")}});
}

bool rowDatesValid(const Recordset& rs, std::initializer_list<const char*> columns) {
    for (const char* c : columns)
        if (!rowDateValid(rs.value(c))) return false;
    return true;
}

// The nonpublic provider of an NPS/LCI row is on the state's list under its code and name: a school
// (type 0), or an agency with its licensed children's institution (type 1).
bool npsLciProviderListed(const RowRuleInput& in) {
    const Recordset& rs = in.rs;
    const Value type = rs.value("NPSNPATYPEID");
    if (type.isNull()) return true;
    if (type == Value(0))
        return rowFound(in.db, "QELNPS", {{"NPSCODE", rowNameOf(rs, "CODE")}, {"NPSNAME", rowNameOf(rs, "NAME")}});
    if (type == Value(1))
        return rowFound(in.db, "QELNPA", {{"NPACODE", rowNameOf(rs, "CODE")}, {"NPANAME", rowNameOf(rs, "NAME")}}) &&
               rowFound(in.db, "QELLCI",
                        {{"LCILICENSENUMBER", rowNameOf(rs, "LCILICENSENUMBER")}, {"LCINAME", rowNameOf(rs, "LCINAME")}});
    return true;
}

constexpr std::array<const char*, 3> kCharterDaterTables = {"ATT_CS_BG_U", "ATT_CS_RL", "ATTCSBGCOE"};
constexpr std::array<const char*, 2> kSmallSchoolApprovalTables = {"BRL_SD_NSCHS", "BRL_SD_NSCHS_ADA"};
constexpr std::array<const char*, 1> kCostPoolTable = {"SECOSTPOOL"};
constexpr std::array<const char*, 1> kNpsLciTable = {"SENPSLCI"};
constexpr std::array<const char*, 1> kInfantTable = {"INFANTFUNDING"};
constexpr std::array<const char*, 1> kRocpDistrictTable = {"ROCPDISTRICT"};
constexpr std::array<const char*, 2> kSelpaAllocTables = {"SELPAADAALLOC", "SPEDTAXALLOC"};
constexpr std::array<const char*, 2> kSelpaLeaTables = {"SECOSTPOOL", "SENPSLCI"};

// One rule of the staged rows: the tables it applies to (none: every table), whether it runs once
// over the whole group or on every row, its test, and what it asks in plain words, which the
// refusal tells after the failure message. A whole-group rule that refuses one row's district
// leaves the rows standing on that row.
struct StagedRowRule {
    std::span<const char* const> tables;
    bool wholeGroup;
    bool (*passes)(const RowRuleInput&);
    const char* asks;
};

// The rules in their order; the first that fails refuses the file.
const StagedRowRule kStagedRowRules[] = {
    // Class-size-penalty districts and codes.
    {kClassSizePenaltyTable, true, [](const RowRuleInput& in) { return in.rs.recordCount() > 0; },
     "class-size penalties are never sent without lines"},
    {kClassSizePenaltyTable, false,
     [](const RowRuleInput& in) {
         return !rowValueOutside(in.rs.value("GRADE"), {Value("O"), Value("K"), Value("F"), Value("S")});
     },
     "a class-size penalty line's grade is O, K, F or S"},
    {kClassSizePenaltyTable, false,
     [](const RowRuleInput& in) { return !rowValueOutside(in.rs.value("FULL_PERIOD"), {Value(0), Value(1)}); },
     "a class-size penalty line's full period is 0 or 1"},
    {kClassSizePenaltyTable, true, classSizePenaltyDistrictsPass,
     "a district that sends small-school lines (grade S) alone is an open small district of the county logged on"},

    // Coded values.
    {kTaxTable, false,
     [](const RowRuleInput& in) { return !rowHasFigures(in.rs) || !rowValueOutside(in.rs.value("TAXTYPE"), {Value(1), Value(0)}); },
     "the tax type is 1 (a district's taxes) or 0 (the county office's)"},
    {kTaxTable, false, [](const RowRuleInput& in) { return !rowHasFigures(in.rs) || taxResidentOfItsType(in.rs); },
     "a district's tax row (tax type 1) names a resident district whose id does not begin with 10, the county "
     "office's (tax type 0) one whose id does"},
    {kBlockGrantTable, false,
     [](const RowRuleInput& in) {
         return !rowHasFigures(in.rs) || !rowValueOutside(in.rs.value("TYPE"), {Value(1), Value(2), Value(11)});
     },
     "the block grant row's type is 1, 2 or 11"},
    {kBlockGrantTable, false,
     [](const RowRuleInput& in) { return !rowHasFigures(in.rs) || !rowValueOutside(in.rs.value("FORM_NO"), {Value(43), Value(45)}); },
     "the block grant row's form is 43 or 45"},
    {kEdsTable, false, [](const RowRuleInput& in) { return !rowValueOutside(in.rs.value("PERIOD_ID"), {Value(1), Value(2)}); },
     "this form is sent at P-1 or P-2 only"},
    {kTaxMiscTable, false, [](const RowRuleInput& in) { return !rowValueOutside(in.rs.value("PERIOD_ID"), {Value(3)}); },
     "miscellaneous funds are sent at the annual report only"},

    // GATE pupil counts belong to the district's row.
    {kGateAllTable, false,
     [](const RowRuleInput& in) {
         const Recordset& rs = in.rs;
         const Value school = rs.value("SCHOOL_ID");
         if (!school.isNull() && !rowValueAbove(school, 0)) return true;
         for (const char* count : {"NO_PUPILS_ONE_SEMESTER", "NO_PUPILS_TWO_SEMESTER", "TOT"})
             if (rs.hasField(count) && rowValueAbove(rs.value(count), 0)) return false;
         return true;
     },
     "GATE pupil counts stand on the district's own row (school 0) only"},

    // Class-size-penalty values of each line.
    {kClassSizePenaltyTable, false, [](const RowRuleInput& in) { return classSizeAveragePasses(in.rs); },
     "the average class enrollment has at most 2 characters in a kindergarten to grade three line, 7 in a line of "
     "grades four to eight"},
    {kClassSizePenaltyTable, false,
     [](const RowRuleInput& in) {
         const Value grade = in.rs.value("GRADE");
         return grade.isNull() || grade == Value("S") || !rowValueAbove(in.rs.value("SCHOOL_ID"), 0);
     },
     "only a small-school line (grade S) names a school"},
    {kClassSizePenaltyTable, false,
     [](const RowRuleInput& in) {
         const Value v = in.rs.value("NO_CLASSES_SIZE");
         return v.isNull() || rowTrimmedText(v).size() <= 4;
     },
     "the number of classes has at most 4 characters"},
    {kClassSizePenaltyTable, false,
     [](const RowRuleInput& in) {
         return fractionInSessionPasses(in.rs.value("FRACTION_IN_SESSION"), in.rs.value("GRADE"), in.rs.value("FULL_PERIOD"));
     },
     "the fraction in session has at most 7 digits before its point in a line of grades four to eight, and is at "
     "most 1, with no whole part where the full period is 1, in the other lines"},
    {kClassSizePenaltyTable, false, [](const RowRuleInput& in) { return !rowValueDiffers(in.rs.value("PERIOD_ID"), Value(2)); },
     "class-size penalties are P-2 data"},

    // Every row: the period, year and county logged on.
    {{}, false,
     [](const RowRuleInput& in) {
         return !rowValueDiffers(in.rs.value("PERIOD_ID"), Value(in.scope.period)) &&
                !rowValueDiffers(in.rs.value("FISCAL_YEAR"), Value(in.scope.year));
     },
     "the row is of the fiscal year and period logged on"},
    {{}, false,
     [](const RowRuleInput& in) {
         return inTableSet(in.table, kAnyCountyTables) || !rowValueDiffers(in.rs.value("COUNTY_ID"), Value(in.scope.county));
     },
     "the row is of the county logged on"},

    // The dates and directory entries the rows name.
    {kCharterDaterTables, false, [](const RowRuleInput& in) { return rowDatesValid(in.rs, {"DATER"}); },
     "the charter's date is a valid date or left empty"},
    {kSmallSchoolApprovalTables, false, [](const RowRuleInput& in) { return rowDatesValid(in.rs, {"DATERAPPROVED"}); },
     "the approval date is a valid date or left empty"},
    {kCostPoolTable, false, [](const RowRuleInput& in) { return rowDatesValid(in.rs, {"StudentBirthDate", "StudentPlacementDate"}); },
     "the pupil's birth and placement dates are valid dates or left empty"},
    {kSelpaLeaTables, false, selpaLeaFound, "the row's LEA is open in the directory, in the county of its SELPA"},
    {kCostPoolTable, false,
     [](const RowRuleInput& in) {
         return rowFound(in.db, "QELNPS", {{"NPSCODE", rowNameOf(in.rs, "LICENSENUMBER")}, {"NPSNAME", rowNameOf(in.rs, "NAME")}});
     },
     "the nonpublic school is on the state's list under its license number and name"},
    {kCostPoolTable, false,
     [](const RowRuleInput& in) {
         // A Null flag fails as well.
         const Value userAdded = in.rs.value("USERADDED");
         return !userAdded.isNull() && userAdded == Value(0);
     },
     "only schools of the state's list are claimed (user added 0)"},
    {kNpsLciTable, false, npsLciProviderListed,
     "the nonpublic school, or the agency and its licensed children's institution, is on the state's list under its "
     "code and name"},
    {kInfantTable, false,
     [](const RowRuleInput& in) {
         const Recordset& rs = in.rs;
         return openLeaFound(in.db, in.scope,
                             {{"SCHOOL_DISTRICT_ID", rowIdOf(rs, "SCHOOL_DISTRICT_ID")},
                              {"SCHOOL_ID", rowIdOf(rs, "SCHOOL_ID")},
                              {"COUNTY_ID", rowIdOf(rs, "COUNTY_ID")},
                              {"LEA_TYPE", Value(5)},
                              {"INFANTPROGRAM", Value(kRowRuleYes)}});
     },
     "the LEA is an open SELPA with an infant program"},
    {kRocpDistrictTable, false,
     [](const RowRuleInput& in) {
         const Recordset& rs = in.rs;
         return openLeaFound(in.db, in.scope,
                             {{"LEA_TYPE", Value(6)},
                              {"SCHOOL_DISTRICT_NAME", rowNameOf(rs, "ROPNAME")},
                              {"SCHOOL_DISTRICT_ID", rowIdOf(rs, "ROP")}}) &&
                openLeaFound(in.db, in.scope,
                             {{"SCHOOL_DISTRICT_NAME", rowNameOf(rs, "ROPDISTNAME")},
                              {"SCHOOL_DISTRICT_ID", rowIdOf(rs, "ROP_DISTRICT")},
                              {"ROCP", rowIdOf(rs, "ROP")}});
     },
     "the ROC/P is open under its id and name, and the member district is one of it under its id and name"},
    {kSelpaAllocTables, false,
     [](const RowRuleInput& in) {
         const Recordset& rs = in.rs;
         return openLeaFound(in.db, in.scope,
                             {{"LEA_TYPE", Value(5)},
                              {"SCHOOL_DISTRICT_NAME", rowNameOf(rs, "RESSCHOOLDISTNAME")},
                              {"COUNTY_ID", rowIdOf(rs, "COUNTY_ID")},
                              {"SCHOOL_ID", rowIdOf(rs, "SCHOOL_ID")},
                              {"SCHOOL_DISTRICT_ID", rowIdOf(rs, "RES_SCHOOL_DISTRICT_ID")}});
     },
     "the SELPA allocated to is open under its id and name"},
};

}  // namespace

namespace {

// A lookup that cannot run (a Null id) refuses the row under the rule that makes it.
bool stagedRulePasses(const StagedRowRule& rule, const RowRuleInput& in) {
    try {
        return rule.passes(in);
    } catch (const VbError&) {
        return false;
    }
}

}  // namespace

std::optional<AsciiRuleFault> stagedRowsFault(Database& db, const AsciiScope& scope, const AsciiTable& table,
                                              Recordset& staged) {
    const RowRuleInput in{db, scope, table, staged};
    for (const StagedRowRule& rule : kStagedRowRules) {
        if (!rule.tables.empty() && !inTableSet(table, rule.tables)) continue;
        if (rule.wholeGroup) {
            if (stagedRulePasses(rule, in)) continue;
            return AsciiRuleFault{rule.asks, staged.eof() ? -1 : staged.absolutePosition() - 1};
        }
        for (staged.moveFirst(); !staged.eof(); staged.moveNext()) {
            if (!stagedRulePasses(rule, in)) return AsciiRuleFault{rule.asks, staged.absolutePosition() - 1};
            yieldDuringRowRules();
        }
    }
    return std::nullopt;
}

}  // namespace corvanta::interchange::ascii
