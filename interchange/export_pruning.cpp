// What the certified copy keeps: the tables of the exported forms, the status rows, funding
// models, notes and contacts of the exported LEAs, and in each form table the rows of the
// surviving status rows. The deletions per logon group are tables of conditions; every value is
// bound.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "core/ado_utils.h"
#include "core/error_handler.h"
#include "engines/interface/convert.h"
#include "engines/interface/recordset.h"
#include "interchange/export_internal.h"
#include "interchange/form_tables.h"
#include "interchange/import_scope.h"

namespace corvanta::interchange::detail {

namespace {

// Logon user groups.
constexpr int kCounty = 2, kDistrict = 3, kCharter = 4, kSelpa = 5, kAuditor = 7;

// When a step applies beside its logon group.
enum Need : unsigned {
    Always = 0,
    Partial = 1,        // the selection is partial
    AuListSet = 2,      // the county administers SELPA members of other counties
    AuListEmpty = 4,
    SelpaAu = 8,        // the logged-on district is a SELPA administrative unit
    NotSelpaAu = 16,
};

struct PruneStep {
    int group;          // 0: every logon group
    unsigned need;
    const char* table;
    const char* where;  // tokens in braces are bound values (expand)
};

// Forms reported at county level, whose status rows of other counties or districts survive the
// first deletion of some groups.
#define COUNTY_FORMS "(100, 101, 102, 400)"
#define OUTSIDE_EXPORT "FORM_NO NOT IN ({Forms}) OR FISCAL_YEAR <> {Y} OR PERIOD_ID <> {P} OR COUNTY_ID NOT IN ({Counties})"

// The form-status rows and funding models of the copy, cut to the exported forms, LEAs, year and
// period. Steps run in this order; only those of the logon group (and group 0) apply.
const PruneStep kStatusPruning[] = {
    {0, Always, "LEA_FORMS_STATUS", "CERTIFICATE_NUMBER IS NULL OR NUM_RECORD IS NULL"},

    {kCounty, Always, "LEA_FORMS_STATUS", "COUNTY_ID <> {C} AND FORM_NO NOT IN " COUNTY_FORMS},
    {kCounty, Always, "COUNTYMODEL", "FISCAL_YEAR <> {Y} OR PERIOD_ID <> {P} OR COUNTY_ID <> {GC}"},
    {kCounty, Always, "LEA_FORMS_STATUS", OUTSIDE_EXPORT},
    {kCounty, AuListSet, "LEA_FORMS_STATUS", "COUNTY_ID <> {C} AND SCHOOL_DISTRICT_ID NOT IN ({AuList})"},
    {kCounty, Always, "LEA_FORMS_STATUS", "NUM_RECORD IS NULL{FilledCharters}"},
    {kCounty, Partial, "LEA_FORMS_STATUS", "SCHOOL_DISTRICT_ID NOT IN ({Districts})"},
    {kCounty, Partial, "LEA_FORMS_STATUS", "SCHOOL_ID NOT IN ({Schools})"},

    {kAuditor, Always, "LEA_FORMS_STATUS", "COUNTY_ID <> {C} AND FORM_NO NOT IN " COUNTY_FORMS},
    // The auditor's file keeps the funding models of its own county only, of every year and period:
    // another county's are not its to submit.
    {kAuditor, Always, "COUNTYMODEL", "COUNTY_ID <> {C}"},
    {kAuditor, Always, "LEA_FORMS_STATUS", OUTSIDE_EXPORT},
    {kAuditor, AuListSet, "LEA_FORMS_STATUS", "COUNTY_ID <> {C} AND SCHOOL_DISTRICT_ID NOT IN ({AuList})"},
    {kAuditor, Always, "LEA_FORMS_STATUS", "NUM_RECORD IS NULL{FilledCharters}"},
    {kAuditor, Partial, "LEA_FORMS_STATUS", "SCHOOL_DISTRICT_ID NOT IN ({Districts})"},
    {kAuditor, Partial, "LEA_FORMS_STATUS", "SCHOOL_ID NOT IN ({Schools})"},

    {kDistrict, SelpaAu, "LEA_FORMS_STATUS", OUTSIDE_EXPORT},
    {kDistrict, SelpaAu, "LEA_FORMS_STATUS", "SCHOOL_DISTRICT_ID <> {D} AND FORM_NO NOT IN " COUNTY_FORMS},
    {kDistrict, SelpaAu, "COUNTYMODEL", "1 = 1"},
    {kDistrict, SelpaAu, "LEA_FORMS_STATUS", "SCHOOL_DISTRICT_ID NOT IN ({Districts})"},
    {kDistrict, SelpaAu | Partial, "LEA_FORMS_STATUS", "SCHOOL_ID NOT IN ({Schools})"},

    {kDistrict, NotSelpaAu, "LEA_FORMS_STATUS", OUTSIDE_EXPORT},
    {kDistrict, NotSelpaAu, "LEA_FORMS_STATUS", "SCHOOL_DISTRICT_ID NOT IN ({Districts})"},
    {kDistrict, NotSelpaAu | Partial, "LEA_FORMS_STATUS", "SCHOOL_ID NOT IN ({Schools})"},
    {kDistrict, NotSelpaAu, "COUNTYMODEL", "1 = 1"},

    {kSelpa, Always, "LEA_FORMS_STATUS", OUTSIDE_EXPORT},
    {kSelpa, Always, "LEA_FORMS_STATUS", "SCHOOL_DISTRICT_ID NOT IN ({Districts})"},
    {kSelpa, Always, "COUNTYMODEL", "1 = 1"},
    {kSelpa, Always, "LEA_FORMS_STATUS", "SCHOOL_DISTRICT_ID = {LD} AND SCHOOL_ID <> {S}"},
    {kSelpa, Always, "LEA_FORMS_STATUS", "SCHOOL_ID NOT IN ({Schools})"},

    {kCharter, Always, "COUNTYMODEL", "1 = 1"},
    {kCharter, Always, "LEA_FORMS_STATUS", OUTSIDE_EXPORT " OR SCHOOL_DISTRICT_ID <> {D} OR SCHOOL_ID <> {GS}"},
};

#define OTHER_PERIODS "NOT (FISCAL_YEAR = {Y} AND PERIOD_ID = {P})"

// The certification answers and contact rows the logged-on user may submit.
const PruneStep kNotesAndContacts[] = {
    {0, Always, "TolvLeaNotes", OTHER_PERIODS},
    {kCounty, AuListSet, "TolvLeaNotes", "COUNTY_ID <> {C} AND SCHOOL_DISTRICT_ID NOT IN ({AuList})"},
    {kCounty, AuListEmpty, "TolvLeaNotes", "NOT (COUNTY_ID = {C})"},
    // A district's answers and contacts are those of its own and the exported districts, each in its
    // county: the same district id in another county is another LEA.
    {kDistrict, Always, "TolvLeaNotes", "NOT (COUNTY_ID = {C} AND SCHOOL_DISTRICT_ID = {D}) AND NOT ({ExportedLeas})"},
    {kCharter, Always, "TolvLeaNotes", "NOT (SCHOOL_ID = {S})"},
    {kAuditor, Always, "TolvLeaNotes", "NOT (COUNTY_ID = {C} AND SCHOOL_DISTRICT_ID = {D} AND TYPE = 'TAX')"},
    {kSelpa, Always, "TolvLeaNotes", "COUNTY_ID NOT IN ({Counties})"},
    {kSelpa, Always, "TolvLeaNotes", "SCHOOL_DISTRICT_ID NOT IN ({Districts})"},
    {kSelpa, Always, "TolvLeaNotes", "SCHOOL_DISTRICT_ID = {LD} AND SCHOOL_ID <> {S}"},

    {0, Always, "ImportContactInfo", OTHER_PERIODS},
    {kCounty, AuListSet, "ImportContactInfo", "COUNTY_ID <> {C} AND SCHOOL_DISTRICT_ID NOT IN ({AuList})"},
    {kCounty, AuListEmpty, "ImportContactInfo", "NOT (COUNTY_ID = {C})"},
    {kDistrict, Always, "ImportContactInfo", "NOT ({ExportedLeas})"},
    {kCharter, Always, "ImportContactInfo", "NOT (SCHOOL_ID = {S})"},
    {kAuditor, Always, "ImportContactInfo", "1 = 1"},
    {kSelpa, Always, "ImportContactInfo", "COUNTY_ID NOT IN ({Counties})"},
    {kSelpa, Always, "ImportContactInfo", "SCHOOL_DISTRICT_ID NOT IN ({Districts})"},
    {kSelpa, Always, "ImportContactInfo", "SCHOOL_DISTRICT_ID = {LD} AND SCHOOL_ID <> {S}"},
};

// The tables every certified data file keeps besides the exported forms.
const char* const kFixedTables[] = {"TOLV_FORM_NOTES", "COUNTYMODEL", "QEL_LEAS", "KVR_TOLV_FORMS",
                                    "IMPORTCONTACTINFO", "TOLVLEANOTES", "EXPORT_FILE_INFO", "LEA_FORMS_STATUS"};

// Work tables of the old program that a database may still hold.
const char* const kScratchTables[] = {"Program", "Program1", "QEL_BACKUP", "cboRocp", "cboDistrictLst",
                                      "cboCharterList", "qel", "qel1", "ATT_CS_BG_EHS_SUMMARY",
                                      "ATT_CS_BG_U_SUMMARY", "ATT_CS_RL_SUMMARY"};

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), upper(name)) != names.end();
}

void addDistinct(std::vector<int32_t>& list, int32_t value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

bool applies(const PruneStep& step, const RunState& run) {
    const int group = run.global.LogonUserGroup;
    if (step.group != 0 && step.group != group) return false;
    const unsigned n = step.need;
    if ((n & Partial) && !run.request.partialSelection) return false;
    if ((n & AuListSet) && run.auCountyDistricts.empty()) return false;
    if ((n & AuListEmpty) && !run.auCountyDistricts.empty()) return false;
    if ((n & SelpaAu) && !run.global.bSelpaAu) return false;
    if ((n & NotSelpaAu) && run.global.bSelpaAu) return false;
    return true;
}

// The charter schools of the county, outside the exporting district, whose basic aid supplement
// their district fills: " OR (SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?)" for each.
std::string filledCharters(const RunState& run, std::vector<Value>& params) {
    auto rs = run.copy->query(
        "SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID FROM QEL_LEAS WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID <> ? "
        "AND LEA_TYPE = 4 AND CS_BA_CHARTER_FILL_BY_DIST = -1",
        {Value(run.context.CountyID), Value(run.context.DistrictID)});
    std::string terms;
    for (; !rs->eof(); rs->moveNext()) {
        terms += " OR (SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?)";
        params.push_back(rs->value("SCHOOL_DISTRICT_ID"));
        params.push_back(rs->value("SCHOOL_ID"));
    }
    return terms;
}

// Whether the charter school is one of the county's whose basic aid supplement its district fills
// (outside the exporting district), as filledCharters() finds them.
bool districtFillsCharter(const RunState& run, int32_t district, int32_t school) {
    if (school == 0 || district == run.context.DistrictID) return false;
    return !run.copy
                ->query("SELECT 1 FROM QEL_LEAS WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? "
                        "AND LEA_TYPE = 4 AND CS_BA_CHARTER_FILL_BY_DIST = -1",
                        {Value(run.context.CountyID), Value(district), Value(school)})
                ->eof();
}

// The exported pairs' districts, each in its county: "(COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?) OR ...";
// "0" when there are none.
std::string exportedLeas(const RunState& run, std::vector<Value>& params) {
    std::vector<std::pair<int32_t, int32_t>> leas;
    for (const ExportedPair& p : run.pairs)
        if (std::find(leas.begin(), leas.end(), std::make_pair(p.county, p.district)) == leas.end())
            leas.emplace_back(p.county, p.district);
    std::string terms;
    for (const auto& [county, district] : leas) {
        terms += std::string(terms.empty() ? "" : " OR ") + "(COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?)";
        params.emplace_back(county);
        params.emplace_back(district);
    }
    return terms.empty() ? "0" : terms;
}

// The condition text with its tokens replaced by bound parameters.
std::string expand(const char* where, const RunState& run, std::vector<Value>& params) {
    std::string sql;
    for (const char* p = where; *p;) {
        if (*p != '{') {
            sql += *p++;
            continue;
        }
        const char* end = std::strchr(p, '}');
        const std::string token(p + 1, end);
        p = end + 1;
        auto one = [&](int32_t v) {
            sql += '?';
            params.emplace_back(v);
        };
        if (token == "Y") one(run.global.ReportYear);
        else if (token == "P") one(run.global.ReportPeriod);
        else if (token == "C") one(run.context.CountyID);
        else if (token == "D") one(run.context.DistrictID);
        else if (token == "S") one(run.context.SchoolId);
        else if (token == "GC") one(run.global.CountyID);
        else if (token == "GS") one(run.global.SchoolId);
        else if (token == "LD") one(run.global.LogonDistrictID);
        else if (token == "Forms") sql += placeholders(run.forms, params);
        else if (token == "Counties") sql += placeholders(run.counties, params);
        else if (token == "Districts") sql += placeholders(run.districts, params);
        else if (token == "Schools") sql += placeholders(run.schools, params);
        else if (token == "AuList") sql += placeholders(run.auCountyDistricts, params);
        else if (token == "FilledCharters") sql += filledCharters(run, params);
        else if (token == "ExportedLeas") sql += exportedLeas(run, params);
        else throw std::logic_error("unknown token " + token);
    }
    return sql;
}

template <size_t N> void runSteps(const PruneStep (&steps)[N], RunState& run) {
    for (const PruneStep& step : steps) {
        if (!applies(step, run)) continue;
        std::vector<Value> params;
        const std::string where = expand(step.where, run, params);
        run.copy->execute("DELETE FROM " + quoteIdentifier(step.table) + " WHERE " + where, params);
    }
}

}  // namespace

std::string placeholders(const std::vector<int32_t>& values, std::vector<Value>& params) {
    if (values.empty()) return "NULL";
    std::string text;
    for (int32_t v : values) {
        text += text.empty() ? "?" : ",?";
        params.emplace_back(v);
    }
    return text;
}

namespace {

void selectionOfPairs(RunState& run) {
    for (auto* list : {&run.forms, &run.counties, &run.districts, &run.schools}) list->clear();
    for (const ExportedPair& p : run.pairs) {
        addDistinct(run.forms, p.formNo);
        addDistinct(run.counties, p.county);
        addDistinct(run.districts, p.district);
        addDistinct(run.schools, p.school);
    }
}

}  // namespace

void buildSelection(RunState& run) {
    selectionOfPairs(run);
    // The copy is the program database as the run found it; it is read instead of the program
    // database, which another process may hold meanwhile.
    Database& copy = *run.copy;
    auto rs = copy.query(
        "SELECT SCHOOL_DISTRICT_ID FROM QEL_LEAS WHERE COUNTY_ID <> ? AND AU_COUNTY = ? AND FISCAL_YEAR = ? "
        "AND LEA_TYPE IN (2, 3, 5) AND STAT_TYPE = 'OPEN'",
        {Value(run.context.CountyID), Value(run.context.CountyID), Value(run.global.ReportYear)});
    for (; !rs->eof(); rs->moveNext()) run.auCountyDistricts.push_back(CLng(rs->value(0)));

    const Value county(run.context.CountyID);
    auto charter = copy.query(
        "SELECT SCHOOL_ID FROM QEL_LEAS WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND LEA_TYPE = 4 AND "
        "CS_BA_CHARTER_FILL_BY_DIST = -1",
        {county, Value(run.context.DistrictID)});
    if (!charter->eof()) run.filledCharterSchool = CLng(charter->value(0));
    run.countyOfficeDistrict = countyOfficeOf(copy, run.context.CountyID).value_or(0);
}

void keepExportedTables(RunState& run) {
    std::vector<Value> params;
    auto names = run.copy->query("SELECT FORM_NAME FROM KVR_TOLV_FORMS WHERE FORM_NO IN (" +
                                     placeholders(run.forms, params) + ") AND FORM_NAME IS NOT NULL",
                                 params);
    for (; !names->eof(); names->moveNext()) run.exportedFormNames.push_back(upper(textOf(names->value(0))));

    std::vector<std::string> kept(std::begin(kFixedTables), std::end(kFixedTables));
    for (const std::string& form : run.exportedFormNames) {
        kept.push_back(form);
        for (const std::string& child : childTables(form)) kept.push_back(child);
    }
    // The whole catalogue is read before anything is dropped; SQLite's own tables stay.
    auto objects = run.copy->query(
        "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite%' "
        "ORDER BY type DESC, name");
    std::vector<std::pair<std::string, std::string>> drops;
    for (; !objects->eof(); objects->moveNext()) {
        const std::string type = textOf(objects->value(0)), name = textOf(objects->value(1));
        if (contains(kept, name)) continue;
        drops.emplace_back(type == "view" ? "DROP VIEW " : "DROP TABLE ", name);
    }
    for (const auto& [verb, name] : drops) run.copy->execute(verb + quoteIdentifier(name));
}

void pruneStatusRows(RunState& run) { runSteps(kStatusPruning, run); }

void pruneNotesAndContacts(RunState& run) { runSteps(kNotesAndContacts, run); }

void leaveOutPrunedPairs(RunState& run) {
    Database& copy = *run.copy;
    const char* key = "FORM_NO = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                      "AND SCHOOL_ID = ?";
    auto keyOf = [&](const ExportedPair& p) {
        return std::vector<Value>{Value(p.formNo),   Value(run.global.ReportYear), Value(run.global.ReportPeriod),
                                  Value(p.county),   Value(p.district),            Value(p.school)};
    };
    std::vector<ExportedPair> kept;
    // From the last pair to the first, so that the report places of the earlier ones stay valid.
    for (auto p = run.pairs.rbegin(); p != run.pairs.rend(); ++p) {
        if (!copy.query(std::string("SELECT 1 FROM LEA_FORMS_STATUS WHERE ") + key, keyOf(*p))->eof()) {
            kept.insert(kept.begin(), *p);
            continue;
        }
        const char* why = districtFillsCharter(run, p->district, p->school) ? "filled by the district"
                          : !p->certified                                  ? "not certified"
                                                                           : "not the logged-on LEA's to submit";
        const size_t end = run.report.find("\r\n", p->reportLine);
        run.report.replace(p->reportLine, end - p->reportLine, p->label + "-- Not Exported: " + why + ".");
    }
    run.pairs = std::move(kept);

    // Status rows that no decided pair names (a form checked under another category) carry no
    // rows into the file either.
    copy.execute("DROP TABLE IF EXISTS temp.exported_pairs");
    copy.execute("CREATE TEMP TABLE exported_pairs (FORM_NO INTEGER, FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, "
                 "COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER)");
    for (const ExportedPair& p : run.pairs)
        copy.execute("INSERT INTO temp.exported_pairs VALUES (?,?,?,?,?,?)", keyOf(p));
    copy.execute("DELETE FROM LEA_FORMS_STATUS WHERE NOT EXISTS (SELECT 1 FROM temp.exported_pairs e WHERE "
                 "e.FORM_NO = LEA_FORMS_STATUS.FORM_NO AND e.FISCAL_YEAR = LEA_FORMS_STATUS.FISCAL_YEAR AND "
                 "e.PERIOD_ID = LEA_FORMS_STATUS.PERIOD_ID AND e.COUNTY_ID = LEA_FORMS_STATUS.COUNTY_ID AND "
                 "e.SCHOOL_DISTRICT_ID = LEA_FORMS_STATUS.SCHOOL_DISTRICT_ID AND "
                 "e.SCHOOL_ID = LEA_FORMS_STATUS.SCHOOL_ID)");
    copy.execute("DROP TABLE temp.exported_pairs");
    selectionOfPairs(run);
}

namespace {

// The condition on a row of `table` that no surviving status row of its form (`form`, SQL over the
// row or a parameter) holds its keys: the school's too unless the form is kept whole by district.
std::string outsideKeptRows(const std::string& table, const std::string& form, bool bySchool) {
    const std::string t = quoteIdentifier(table);
    std::string sql = "NOT EXISTS (SELECT 1 FROM temp.kept_rows k WHERE k.FORM = " + form + " AND "
                      "k.FISCAL_YEAR = " + t + ".FISCAL_YEAR AND k.PERIOD_ID = " + t + ".PERIOD_ID AND "
                      "k.COUNTY_ID = " + t + ".COUNTY_ID AND k.SCHOOL_DISTRICT_ID = " + t + ".SCHOOL_DISTRICT_ID";
    if (bySchool) sql += " AND k.SCHOOL_ID = " + t + ".SCHOOL_ID";
    return sql + ")";
}

}  // namespace

void deleteRowsOutsideExport(RunState& run) {
    Database& copy = *run.copy;
    // The surviving status rows by form: the rows of a form table that stay.
    copy.execute("DROP TABLE IF EXISTS temp.kept_rows");
    copy.execute("CREATE TEMP TABLE kept_rows (FORM TEXT, FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, "
                 "COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER)");
    copy.execute("INSERT INTO temp.kept_rows SELECT UPPER(FORM_GROUP_NAME), FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                 "SCHOOL_DISTRICT_ID, SCHOOL_ID FROM EXPORT_FILE_INFO");
    const bool countyKeepsCharterGate =
        run.global.LogonUserGroup == kCounty && (!run.request.partialSelection || run.global.UserGroup == 2);

    for (const std::string& form : run.exportedFormNames) {
        std::vector<std::string> tables{form};
        for (const std::string& child : childTables(form)) tables.push_back(child);
        for (const std::string& name : tables) {
            const std::string table = copy.tableName(name);
            if (table.empty()) continue;  // a form without a table of its own
            std::string sql = "DELETE FROM " + quoteIdentifier(table) + " WHERE " +
                              outsideKeptRows(table, "?", !inDistrictWideGroup(form) && !inDistrictWideGroup(table));
            std::vector<Value> params{Value(form)};
            // GATE keeps the rows of its status rows, school by school (a district none of its
            // charters' rows); a county office exporting everything, or its own category, also the
            // GATE rows of every charter school of its county for the period.
            if (form == "GATE" && name == form && countyKeepsCharterGate) {
                sql += " AND NOT (FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_ID <> 0)";
                params.insert(params.end(), {Value(run.global.ReportYear), Value(run.global.ReportPeriod),
                                             Value(run.context.CountyID)});
            }
            copy.execute(sql, params);
        }
    }
    // The form notes travel with their status rows, as the import takes a group's note by them: no
    // note of another LEA, period or form goes into the file.
    if (copy.tableExists("TOLV_FORM_NOTES"))
        copy.execute("DELETE FROM TOLV_FORM_NOTES WHERE " +
                     outsideKeptRows("TOLV_FORM_NOTES", "UPPER(TOLV_FORM_NOTES.FORM_NAME)", true));
    copy.execute("DROP TABLE temp.kept_rows");
}

void dropScratchTables(RunState& run) {
    for (const char* table : kScratchTables)
        ignoreErrors([&] { run.copy->execute("DROP TABLE IF EXISTS " + quoteIdentifier(table)); });
}

void rekeyDistrictFilledCharterSupplement(RunState& run) {
    if (run.global.LogonUserGroup != kDistrict || run.global.bSelpaAu) return;
    if (run.filledCharterSchool == 0 || run.countyOfficeDistrict == 0) return;
    const Value county(run.context.CountyID), district(run.context.DistrictID);
    const Value school(run.filledCharterSchool), officeId(run.countyOfficeDistrict);
    // In the file the charter's supplement stands under the county office, which submits it.
    const int changed = run.copy->execute(
        "UPDATE LEA_FORMS_STATUS SET SCHOOL_DISTRICT_ID = ? WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
        "AND SCHOOL_ID = ? AND FORM_NO = 50",
        {officeId, county, district, school});
    if (changed < 1) return;
    if (run.copy->tableExists("CS_BA"))
        run.copy->execute("UPDATE CS_BA SET SCHOOL_DISTRICT_ID = ? WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                          "AND SCHOOL_ID = ?",
                          {officeId, county, district, school});
    run.copy->execute("UPDATE EXPORT_FILE_INFO SET SCHOOL_DISTRICT_ID = ? WHERE COUNTY_ID = ? AND "
                      "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_GROUP_NAME = 'CS_BA'",
                      {officeId, county, district, school});
}

}  // namespace corvanta::interchange::detail
