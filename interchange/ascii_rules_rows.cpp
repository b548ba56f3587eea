// The staged-row rules of the ASCII import, run over the whole first group once it is staged: the
// class-size-penalty districts and values, the coded values of a few tables, GATE pupil counts, and
// for every table the period, year and county of each row and the dates and directory entries the
// rows name. A Null neither equals nor differs from anything, so a rule that fails on a differing
// value, or on a value outside a set, passes a Null unless the rule says otherwise.
#include <QCoreApplication>
#include <array>
#include <map>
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

// Rule 1, class-size-penalty districts: small-school rows alone only from an open small district.
bool classSizePenaltyDistrictsPass(const RowRuleInput& in) {
    Recordset& rs = in.rs;
    // A file without rows is refused: class-size penalties are never sent empty.
    if (rs.recordCount() == 0) return false;
    struct Counts {
        int small = 0, other = 0;
    };
    std::map<int32_t, Counts> districts;  // in ascending id order
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const Value grade = rs.value("GRADE");
        if (rowValueOutside(grade, {Value("O"), Value("K"), Value("F"), Value("S")})) return false;
        if (rowValueOutside(rs.value("FULL_PERIOD"), {Value(0), Value(1)})) return false;
        const Value district = rs.value("SCHOOL_DISTRICT_ID");
        if (district.isNull()) throwInvalidUseOfNull();
        Counts& c = districts[CLng(district)];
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
        if (!smallDistrict) return false;
    }
    return true;
}

// Rule 2, coded values of one row.
bool rowCodesPass(const RowRuleInput& in) {
    const Recordset& rs = in.rs;
    bool hasFigures = false;
    for (int i = 0; i < rs.fieldCount() && !hasFigures; ++i) hasFigures = isFigureColumn(rs, i);
    // The code tests ride on the row's figure columns: a row without any gets none of them.
    if (hasFigures && inTableSet(in.table, kTaxTable)) {
        const Value type = rs.value("TAXTYPE");
        if (rowValueOutside(type, {Value(1), Value(0)})) return false;
        // A county office's row names a resident district whose id begins with 10; a district's
        // row never does.
        const Value resident = rs.value("RES_SCHOOL_DISTRICT_ID");
        if (!resident.isNull()) {
            const bool countyOfficeId = textOf(resident).substr(0, 2) == "10";
            if (type == Value(1) && countyOfficeId) return false;
            if (type == Value(0) && !countyOfficeId) return false;
        }
    }
    if (hasFigures && inTableSet(in.table, kBlockGrantTable)) {
        if (rowValueOutside(rs.value("TYPE"), {Value(1), Value(2), Value(11)})) return false;
        if (rowValueOutside(rs.value("FORM_NO"), {Value(43), Value(45)})) return false;
    }
    if (inTableSet(in.table, kEdsTable) && rowValueOutside(rs.value("PERIOD_ID"), {Value(1), Value(2)})) return false;
    if (inTableSet(in.table, kTaxMiscTable) && rowValueOutside(rs.value("PERIOD_ID"), {Value(3)})) return false;
    return true;
}

// Rule 3, GATE pupil counts: only the district's row (school 0) carries them.
bool gatePupilCountsPass(const RowRuleInput& in) {
    const Recordset& rs = in.rs;
    const Value school = rs.value("SCHOOL_ID");
    if (!school.isNull() && !rowValueAbove(school, 0)) return true;
    for (const char* count : {"NO_PUPILS_ONE_SEMESTER", "NO_PUPILS_TWO_SEMESTER", "TOT"})
        if (rs.hasField(count) && rowValueAbove(rs.value(count), 0)) return false;
    return true;
}

// Rule 4, class-size-penalty values of one row.
bool fractionInSessionPasses(const Value& fraction, const Value& grade, const Value& fullPeriod) {
    if (fraction.isNull()) return true;
    const std::string text = textOf(fraction);
    const size_t dot = text.find('.');
    const std::string before = text.substr(0, dot);
    const std::string after = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    if (grade.isNull() || grade == Value("F")) {
        // Grades four to eight carry full-time teachers: up to seven digits.
        return dot != std::string::npos ? before.size() <= 7 : rowTrimmedText(fraction).size() <= 7;
    }
    if (fullPeriod == Value(1)) return !(dot != std::string::npos && Val(before) > 0);
    if (fullPeriod == Value(0)) {
        if (dot != std::string::npos) return !(Val(before) > 1 || Val(after) > 0);
        return !rowValueAbove(fraction, 1);
    }
    return true;
}

bool classSizePenaltyValuesPass(const RowRuleInput& in) {
    const Recordset& rs = in.rs;
    const Value grade = rs.value("GRADE");
    const bool fourToEight = grade.isNull() || grade == Value("F");
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const std::string& name = rs.field(i).name;
        const Value v = rs.value(i);
        if (name == "AVG_CLASS_ENROLL_SIZE") {
            if (!v.isNull() && rowTrimmedText(v).size() > (fourToEight ? 7u : 2u)) return false;
        } else if (name == "GRADE") {
            // Only small-school rows name a school.
            if (!grade.isNull() && grade != Value("S") && rowValueAbove(rs.value("SCHOOL_ID"), 0)) return false;
        } else if (name == "NO_CLASSES_SIZE") {
            if (!v.isNull() && rowTrimmedText(v).size() > 4) return false;
        } else if (name == "FRACTION_IN_SESSION") {
            if (!fractionInSessionPasses(v, grade, rs.value("FULL_PERIOD"))) return false;
        }
        yieldDuringRowRules();
    }
    // Class-size penalties are P-2 data.
    return !rowValueDiffers(rs.value("PERIOD_ID"), Value(2));
}

// Rule 5: lookup L1 of the SELPA forms: the row's own LEA in the SELPA's county.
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

// Rule 5.3: the first entry whose tables match the row's table applies.
struct RowScopeRule {
    std::span<const char* const> tables;
    bool (*passes)(const RowRuleInput&);
};

constexpr std::array<const char*, 3> kCharterDaterTables = {"ATT_CS_BG_U", "ATT_CS_RL", "ATTCSBGCOE"};
constexpr std::array<const char*, 2> kSmallSchoolApprovalTables = {"BRL_SD_NSCHS", "BRL_SD_NSCHS_ADA"};
constexpr std::array<const char*, 1> kCostPoolTable = {"SECOSTPOOL"};
constexpr std::array<const char*, 1> kNpsLciTable = {"SENPSLCI"};
constexpr std::array<const char*, 1> kInfantTable = {"INFANTFUNDING"};
constexpr std::array<const char*, 1> kRocpDistrictTable = {"ROCPDISTRICT"};
constexpr std::array<const char*, 2> kSelpaAllocTables = {"SELPAADAALLOC", "SPEDTAXALLOC"};

const RowScopeRule kRowScopeRules[] = {
    {kCharterDaterTables, [](const RowRuleInput& in) { return rowDatesValid(in.rs, {"DATER"}); }},
    {kSmallSchoolApprovalTables, [](const RowRuleInput& in) { return rowDatesValid(in.rs, {"DATERAPPROVED"}); }},
    {kCostPoolTable,
     [](const RowRuleInput& in) {
         const Recordset& rs = in.rs;
         if (!rowDatesValid(rs, {"StudentBirthDate", "StudentPlacementDate"})) return false;
         if (!selpaLeaFound(in)) return false;
         if (!rowFound(in.db, "QELNPS", {{"NPSCODE", rowNameOf(rs, "LICENSENUMBER")}, {"NPSNAME", rowNameOf(rs, "NAME")}}))
             return false;
         // Only schools of the state's list are claimed; a Null flag fails as well.
         const Value userAdded = rs.value("USERADDED");
         return !userAdded.isNull() && userAdded == Value(0);
     }},
    {kNpsLciTable,
     [](const RowRuleInput& in) {
         const Recordset& rs = in.rs;
         if (!selpaLeaFound(in)) return false;
         const Value type = rs.value("NPSNPATYPEID");
         if (type.isNull()) return true;
         if (type == Value(0))
             return rowFound(in.db, "QELNPS", {{"NPSCODE", rowNameOf(rs, "CODE")}, {"NPSNAME", rowNameOf(rs, "NAME")}});
         if (type == Value(1))
             return rowFound(in.db, "QELNPA", {{"NPACODE", rowNameOf(rs, "CODE")}, {"NPANAME", rowNameOf(rs, "NAME")}}) &&
                    rowFound(in.db, "QELLCI",
                             {{"LCILICENSENUMBER", rowNameOf(rs, "LCILICENSENUMBER")}, {"LCINAME", rowNameOf(rs, "LCINAME")}});
         return true;
     }},
    {kInfantTable,
     [](const RowRuleInput& in) {
         const Recordset& rs = in.rs;
         // The LEA is a SELPA with an infant program.
         return openLeaFound(in.db, in.scope,
                             {{"SCHOOL_DISTRICT_ID", rowIdOf(rs, "SCHOOL_DISTRICT_ID")},
                              {"SCHOOL_ID", rowIdOf(rs, "SCHOOL_ID")},
                              {"COUNTY_ID", rowIdOf(rs, "COUNTY_ID")},
                              {"LEA_TYPE", Value(5)},
                              {"INFANTPROGRAM", Value(kRowRuleYes)}});
     }},
    {kRocpDistrictTable,
     [](const RowRuleInput& in) {
         const Recordset& rs = in.rs;
         // The ROC/P, then the member district that belongs to it.
         return openLeaFound(in.db, in.scope,
                             {{"LEA_TYPE", Value(6)},
                              {"SCHOOL_DISTRICT_NAME", rowNameOf(rs, "ROPNAME")},
                              {"SCHOOL_DISTRICT_ID", rowIdOf(rs, "ROP")}}) &&
                openLeaFound(in.db, in.scope,
                             {{"SCHOOL_DISTRICT_NAME", rowNameOf(rs, "ROPDISTNAME")},
                              {"SCHOOL_DISTRICT_ID", rowIdOf(rs, "ROP_DISTRICT")},
                              {"ROCP", rowIdOf(rs, "ROP")}});
     }},
    {kSelpaAllocTables,
     [](const RowRuleInput& in) {
         const Recordset& rs = in.rs;
         return openLeaFound(in.db, in.scope,
                             {{"LEA_TYPE", Value(5)},
                              {"SCHOOL_DISTRICT_NAME", rowNameOf(rs, "RESSCHOOLDISTNAME")},
                              {"COUNTY_ID", rowIdOf(rs, "COUNTY_ID")},
                              {"SCHOOL_ID", rowIdOf(rs, "SCHOOL_ID")},
                              {"SCHOOL_DISTRICT_ID", rowIdOf(rs, "RES_SCHOOL_DISTRICT_ID")}});
     }},
};

// Rule 5, row scope.
bool rowScopePasses(const RowRuleInput& in) {
    const Recordset& rs = in.rs;
    if (rowValueDiffers(rs.value("PERIOD_ID"), Value(in.scope.period)) || rowValueDiffers(rs.value("FISCAL_YEAR"), Value(in.scope.year)))
        return false;
    if (!inTableSet(in.table, kAnyCountyTables) && rowValueDiffers(rs.value("COUNTY_ID"), Value(in.scope.county))) return false;
    for (const RowScopeRule& rule : kRowScopeRules)
        if (inTableSet(in.table, rule.tables)) return rule.passes(in);
    return true;
}

// The rules in their order: a whole-file rule runs once, a row rule on every staged row.
struct StagedRowRule {
    std::span<const char* const> tables;  // empty: every table
    bool wholeFile;
    bool (*passes)(const RowRuleInput&);
};

const StagedRowRule kStagedRowRules[] = {
    {kClassSizePenaltyTable, true, classSizePenaltyDistrictsPass},
    {{}, false, rowCodesPass},
    {kGateAllTable, false, gatePupilCountsPass},
    {kClassSizePenaltyTable, false, classSizePenaltyValuesPass},
    {{}, false, rowScopePasses},
};

}  // namespace

bool stagedRowsPass(Database& db, const AsciiScope& scope, const AsciiTable& table, Recordset& staged) {
    const RowRuleInput in{db, scope, table, staged};
    for (const StagedRowRule& rule : kStagedRowRules) {
        if (!rule.tables.empty() && !inTableSet(table, rule.tables)) continue;
        if (rule.wholeFile) {
            if (!rule.passes(in)) return false;
            continue;
        }
        for (staged.moveFirst(); !staged.eof(); staged.moveNext()) {
            if (!rule.passes(in)) return false;
            yieldDuringRowRules();
        }
    }
    return true;
}

}  // namespace corvanta::interchange::ascii
