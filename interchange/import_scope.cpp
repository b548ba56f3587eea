/*
 * Decides which LEA rows a logon may import and words the refusals. The constructor reads the form
 * catalogue and the LEA directory into maps and sets chosen by the logon's group; the tests then
 * answer from memory, and the database is queried again just to name an LEA in a refusal. A form's
 * row goes through its typed school, the form's level and the group's LEA test; a merged row skips
 * the level, as it has no form. A failed requirement throws ImportRefusal, so callers must ask
 * before they rely on a row.
 */
#include "interchange/import_scope.h"

#include <iomanip>
#include <sstream>
#include <vector>

#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "interchange/form_tables.h"

namespace corvanta::interchange {

namespace {

constexpr int32_t kCountyOfficeGroup = 2, kDistrictGroup = 3, kCharterGroup = 4, kSelpaGroup = 5,
                  kCountyChartersGroup = 6, kAuditorGroup = 7, kCountyOfficeSecondGroup = 8;
// The auditor's form and the charter basic aid supplement.
constexpr int32_t kAuditorForm = 29, kCharterSupplementForm = 50;
// The county-level forms by the numbers of the state's rules, beside the catalogue's SELPA forms.
constexpr int32_t kCountyLevelForms[] = {100, 101, 102, 400};
// The kind of certifier of the auditor's answers, the only answers its export carries.
constexpr char kAuditorAnswers[] = "TAX";

// Gives null and empty values as "", so a form without a category or an LEA without a name needs
// no special case in the callers.
std::string textOrEmpty(const Value& v) { return v.isNull() || v.isEmpty() ? std::string() : textOf(v); }

// "07-61004-0000000": county, district and school as the directory's codes.
std::string leaCode(int32_t county, int32_t district, int32_t school) {
    // setfill stays in force but setw covers just the next value, hence one setw per code. Widths
    // are minimums: county 7 becomes "07", while a longer code is printed whole, not cut.
    std::ostringstream code;
    code << std::setfill('0') << std::setw(2) << county << "-" << std::setw(5) << district << "-" << std::setw(7)
         << school;
    return code.str();
}

// Tables whose rows the scope types for their district as a whole: the certified district-wide
// group, the GATE form (whose charter rows the district or county office enters), and the funding
// models and ROC/P revenue of a district's small schools, which belong to the district's own forms.
bool typedForDistrict(const std::string& table) {
    // Table names are compared in upper case, so "CountyModel" and "COUNTYMODEL" are typed alike.
    const std::string t = upper(table);
    return inDistrictWideGroup(t) || t == "GATE" || t == "COUNTYMODEL" || t == "ROCPSCHOOLREVLOCAL";
}

// Hands the callback the recordset itself, standing on the current row. A callback must read its
// columns there and then and leave moveNext to the loop.
template <class Add>
void eachScopeRow(Database& db, const std::string& sql, const std::vector<Value>& params, Add add) {
    for (auto rs = db.query(sql, params); !rs->eof(); rs->moveNext()) add(*rs);
}

}  // namespace

// Only the sets that the logon's group needs are filled; the others stay empty, and leaInScope
// reads them for no other group. The directory is read once, so changes made to it afterwards are
// not noticed. The object keeps a pointer to the program database, which must outlive it.
ImportScope::ImportScope(Database& program, const GlobalParam& logon)
    : program_(&program), year_(logon.ReportYear), group_(logon.LogonUserGroup), selpaAu_(logon.bSelpaAu), county_(logon.CountyID), district_(logon.DistrictID),
      school_(logon.SchoolId) {
    const Value year(logon.ReportYear), county(county_), district(district_);
    // Categories are stored in upper case because selpaForm and levelOf compare them with "S" and
    // "CA" exactly.
    eachScopeRow(program, "SELECT FORM_NO, CATEGORY FROM KVR_TOLV_FORMS", {},
                 [&](const Recordset& rs) { categories_[CLng(rs.value(0))] = upper(textOrEmpty(rs.value(1))); });
    auto leaOf = [](const Recordset& rs) { return Lea{CLng(rs.value(0)), CLng(rs.value(1)), CLng(rs.value(2))}; };
    const std::string leaColumns = "SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID FROM QEL_LEAS WHERE ";
    if (group_ == kCountyOfficeGroup || group_ == kCountyOfficeSecondGroup || group_ == kCountyChartersGroup) {
        // One open LEA of the year whose AU_COUNTY is this county is enough to make the county an
        // administrative unit; no row at all gives an empty scalar.
        countyIsAu_ = !program
                           .scalar("SELECT 1 FROM QEL_LEAS WHERE STAT_TYPE = 'OPEN' AND FISCAL_YEAR = ? AND LEA_TYPE IN "
                                   "(3, 2, 5) AND AU_COUNTY = ? AND SELPA_AU_REGION IS NOT NULL AND "
                                   "SELPA_DISTRICTREGION IS NOT NULL LIMIT 1",
                                   {year, county})
                           .isEmpty();
        // IS NOT also matches a null AU_COUNTY, which <> would drop. A district with no
        // administrative county therefore counts as outside, and its SELPA forms are refused to
        // this county.
        if (countyIsAu_)
            eachScopeRow(program,
                         "SELECT SCHOOL_DISTRICT_ID FROM QEL_LEAS WHERE COUNTY_ID = ? AND AU_COUNTY IS NOT ? AND "
                         "FISCAL_YEAR = ? AND LEA_TYPE = 3 AND STAT_TYPE = 'OPEN'",
                         {county, county, year}, [&](const Recordset& rs) { outsideDistricts_.insert(CLng(rs.value(0))); });
        eachScopeRow(program,
                     "SELECT COUNTY_ID FROM QEL_LEAS WHERE COUNTY_ID = ? AND LEA_TYPE = 2 AND FISCAL_YEAR = ? AND "
                     "STAT_TYPE = 'OPEN' UNION SELECT COUNTY_ID FROM QEL_LEAS WHERE LEA_TYPE IN (2, 3, 5) AND "
                     "FISCAL_YEAR = ? AND STAT_TYPE = 'OPEN' AND AU_COUNTY = ?",
                     {county, year, year, county}, [&](const Recordset& rs) { allowedCounties_.insert(CLng(rs.value(0))); });
        if (group_ == kCountyChartersGroup)
            eachScopeRow(program,
                         leaColumns + "COUNTY_ID = ? AND FISCAL_YEAR = ? AND LEA_TYPE = 4 AND CHARTER_ID = 'Y' AND "
                                      "STAT_TYPE = 'OPEN'",
                         {county, year}, [&](const Recordset& rs) { countyCharters_.insert(leaOf(rs)); });
    } else if (group_ == kDistrictGroup && selpaAu_) {
        // The regions of the SELPAs the district administers, or the logon's own region.
        std::vector<std::string> regions;
        // A district can administer several SELPAs, so all their regions are collected. The
        // logon's AURegion stands in only when the directory yields none.
        eachScopeRow(program,
                     "SELECT SELPA_AU_REGION FROM QEL_LEAS WHERE LEA_TYPE = 5 AND SCHOOL_DISTRICT_ID = ? AND "
                     "STAT_TYPE = 'OPEN' AND SELPA_AU_REGION IS NOT NULL",
                     {district}, [&](const Recordset& rs) { regions.push_back(textOf(rs.value(0))); });
        if (regions.empty()) regions.push_back(logon.AURegion);
        eachScopeRow(program,
                     leaColumns + "COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND LEA_TYPE = 3 AND "
                                  "STAT_TYPE = 'OPEN'",
                     {county, district, year}, [&](const Recordset& rs) { regionLeas_.insert(leaOf(rs)); });
        // The regions are added to one set, so an LEA that turns up in several rows or regions is
        // held once.
        for (const std::string& region : regions)
            eachScopeRow(program,
                         leaColumns + "LEA_TYPE IN (3, 2, 5) AND STAT_TYPE = 'OPEN' AND SELPA_AU_REGION = ? AND "
                                      "SELPA_DISTRICTREGION IS NOT NULL",
                         {Value(region)}, [&](const Recordset& rs) { regionLeas_.insert(leaOf(rs)); });
    } else if (group_ == kDistrictGroup) {
        // "Fills no supplement" and "no county office found" both become 0 here, and leaInScope
        // reads 0 as no supplement office. A SELPA administrative unit takes the branch above and
        // keeps the initial 0.
        supplementOffice_ = supplementOfficeOf(program, county_, district_).value_or(0);
    } else if (group_ == kSelpaGroup) {
        eachScopeRow(program,
                     leaColumns + "LEA_TYPE IN (3, 2, 5) AND SELPA_AU_REGION = ? AND SELPA_DISTRICTREGION IS NOT NULL",
                     {Value(logon.AURegion)}, [&](const Recordset& rs) { regionLeas_.insert(leaOf(rs)); });
    }
}

// A missing form answers true so that leaInScope can ask whether the LEA is open to the logon for
// some form. The county-level numbers count as SELPA forms whatever the catalogue says; another
// form missing from the catalogue does not.
bool ImportScope::selpaForm(std::optional<int32_t> formNo) const {
    if (!formNo) return true;  // no form: the LEA alone is asked
    for (int32_t f : kCountyLevelForms)
        if (*formNo == f) return true;
    const auto it = categories_.find(*formNo);
    return it != categories_.end() && it->second == "S";
}

// The SELPA test comes first, so form 100 is at SELPA level even if its category were "CA". A form
// with an unknown or empty category falls to District, which demands school 0.
ImportScope::Level ImportScope::levelOf(int32_t formNo) const {
    if (selpaForm(formNo)) return Level::Selpa;
    const auto it = categories_.find(formNo);
    return it != categories_.end() && it->second == "CA" ? Level::Charter : Level::District;
}

// The level is checked before the group, so it binds groups with no LEA test of their own too. A
// "CA" form for 07-61004-0000000 is refused for want of a school, and a district form for
// 07-61004-1234567 because it has one. SELPA forms pass with either key.
bool ImportScope::holds(int32_t county, int32_t district, int32_t school, int32_t formNo) const {
    const Level level = levelOf(formNo);
    if (level == Level::Charter && school == 0) return false;
    if (level == Level::District && school != 0) return false;
    return leaInScope({county, district, school}, formNo);
}

// Without this a GATE row of school 1234567 under a district form would fail the level test in
// holds; typed as school 0 it is judged as its district's row. Under a SELPA form the school is
// kept, because the region sets are searched by the full key.
int32_t ImportScope::typedSchool(const std::string& table, int32_t school, int32_t formNo) const {
    return typedForDistrict(table) && levelOf(formNo) != Level::Selpa ? 0 : school;
}

// The refusal names the typed LEA, not the stored one: for a row typed to its district the user
// sees the district's name and school code 0000000.
void ImportScope::requireFormRow(const std::string& table, int32_t county, int32_t district, int32_t school,
                                 int32_t formNo, const std::string& form, const std::string& holder) const {
    const int32_t typed = typedSchool(table, school, formNo);
    if (!holds(county, district, typed, formNo))
        throw ImportRefusal(outOfScopeText(*program_, year_, county, district, typed, form, holder));
}

void ImportScope::requireMergedRow(const std::string& table, int32_t county, int32_t district, int32_t school,
                                   const std::string& type) const {
    // The funding models of a district's small schools are the district's.
    const int32_t typed = typedForDistrict(table) ? 0 : school;
    // The table's name goes into the message in place of a form name, since merged rows have none.
    if (!holdsMerged(table, {county, district, typed}, type))
        throw ImportRefusal(outOfScopeText(*program_, year_, county, district, typed, table));
}

// The auditor is handled apart because leaInScope wants form 29 of that group, which a missing
// form never equals. Funding models are taken for any district of the county, answers only for the
// auditor's own district and with type TAX, and other tables only for the exact LEA.
bool ImportScope::holdsMerged(const std::string& table, const Lea& lea, const std::string& type) const {
    if (group_ != kAuditorGroup) return leaInScope(lea, std::nullopt);
    const auto [county, district, school] = lea;
    const std::string t = upper(table);
    if (t == "COUNTYMODEL") return county == county_;
    if (t == "TOLVLEANOTES") return county == county_ && district == district_ && upper(type) == kAuditorAnswers;
    return county == county_ && district == district_ && school == school_;
}

// The form may be absent. Comparing an empty optional with a number gives false, so the supplement
// and auditor cases never accept a row without a form.
bool ImportScope::leaInScope(const Lea& lea, std::optional<int32_t> formNo) const {
    const auto [county, district, school] = lea;
    switch (group_) {
        case kCountyOfficeGroup:
        case kCountyOfficeSecondGroup:
        case kCountyChartersGroup:
            // The set holds charters of the logon's own county only, so for this group a row of
            // another county already ends here.
            if (group_ == kCountyChartersGroup && countyCharters_.count(lea) == 0) return false;
            // Another county: only its SELPA forms, of a county whose LEAs the county's SELPA serves.
            if (county != county_) return selpaForm(formNo) && allowedCounties_.count(county) > 0;
            // For a form of its own, or no form, the county alone decides. For a SELPA form the
            // district counts: with district_ 10000 and no administrative unit, 61004 is refused;
            // with one, 61004 passes unless it is among the outside districts.
            if (!formNo || !selpaForm(formNo)) return true;
            return countyIsAu_ ? outsideDistricts_.count(district) == 0 : district == district_;
        case kDistrictGroup:
            // The district's own rows pass for any school; whether a school may be given is
            // settled earlier, in holds.
            if (county == county_ && district == district_) return true;
            if (selpaAu_) return selpaForm(formNo) && regionLeas_.count(lea) > 0;
            // The supplement rows the export wrote under the county office.
            return county == county_ && supplementOffice_ != 0 && district == supplementOffice_ &&
                   formNo == kCharterSupplementForm;
        case kCharterGroup:
            return county == county_ && district == district_ && school == school_;
        case kAuditorGroup:
            return county == county_ && formNo == kAuditorForm;
        case kSelpaGroup:
            if (!selpaForm(formNo)) return false;
            // Under its own district code a SELPA must match county and school as well. Such a row
            // never falls through to the region set, which is asked for other districts only.
            if (district == district_) return county == county_ && school == school_;
            return regionLeas_.count(lea) > 0;
        default:
            return true;  // no scope test for any other group
    }
}

// The three results differ for callers: 0 means no supplement is filled, an empty optional that
// one is filled but has no county office to be keyed to. The constructor does not need the
// difference, but a caller that must report the second case does.
std::optional<int32_t> supplementOfficeOf(Database& program, int32_t county, int32_t district) {
    const bool fills = !program
                            .scalar("SELECT 1 FROM QEL_LEAS WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND "
                                    "LEA_TYPE = 4 AND CS_BA_CHARTER_FILL_BY_DIST = -1 LIMIT 1",
                                    {Value(county), Value(district)})
                            .isEmpty();
    // The early return keeps a county without an office from giving an empty result for a district
    // that fills nothing.
    if (!fills) return 0;
    return countyOfficeOf(program, county);
}

std::optional<int32_t> countyOfficeOf(Database& program, int32_t county) {
    const Value office =
        program.scalar("SELECT SCHOOL_DISTRICT_ID FROM QEL_LEAS WHERE COUNTY_ID = ? AND LEA_TYPE = 2 LIMIT 1", {Value(county)});
    // No row and a null code are treated alike, so a caller never mistakes a missing office for
    // district code 0.
    if (office.isNull() || office.isEmpty()) return std::nullopt;
    return CLng(office);
}

// The name is a courtesy and the codes are the fallback: with no directory row the text reads "LEA
// 07-61004-0000000", otherwise the name followed by the codes in brackets.
std::string outOfScopeText(Database& program, int32_t year, int32_t county, int32_t district, int32_t school,
                           const std::string& form, const std::string& holder) {
    const std::string code = leaCode(county, district, school);
    std::string lea;
    try {
        auto rs = program.query("SELECT SCHOOL_DISTRICT_NAME, SCHOOL_NAME FROM QEL_LEAS WHERE FISCAL_YEAR = ? AND "
                                "COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? LIMIT 1",
                                {Value(year), Value(county), Value(district), Value(school)});
        // School 0 stands for the district as a whole, so the district's name is taken, otherwise
        // the school's.
        if (!rs->eof()) lea = textOrEmpty(rs->value(school == 0 ? 0 : 1));
    } catch (...) {
        // The codes alone still name the row.
    }
    const std::string who = lea.empty() ? "LEA " + code : lea + " (" + code + ")";
    return std::string(kImportCannotComplete) + holder + " holds " + form + " data of " + who +
           ", which your logon cannot enter.";
}

// Uses the codes alone and reads no database, so it needs no directory row for the LEA.
std::string notInDirectoryText(int32_t county, int32_t district, int32_t school, const std::string& form) {
    return std::string(kImportCannotComplete) + "The import file holds " + form + " data of LEA " +
           leaCode(county, district, school) + ", which is not open in the LEA directory of the fiscal year.";
}

// The prefix ends in a full stop and a space, so `what` has to be a complete sentence of its own.
std::string refusedValueText(const std::string& what) { return std::string(kImportCannotComplete) + what; }

}  // namespace corvanta::interchange
