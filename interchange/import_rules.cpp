/*
 * Supplies the per-form differences of the import as static tables and as WHERE texts with bound
 * values, shared by the code that tests the file and the code that writes it. The selection
 * builders add their terms through one helper, which keeps text and parameters in step, and
 * callers append the text straight after a table name. The rule tables are built once, on first
 * use, and handed out by reference. The catalogue lookup and some of the selections read the
 * program database; no function here writes to it.
 */
#include "interchange/import_rules.h"

#include <algorithm>

#include "core/gate_form_rows.h"
#include "engines/interface/convert.h"
#include "engines/interface/recordset.h"
#include "interchange/form_tables.h"

namespace corvanta::interchange {

namespace {

bool oneOf(const std::string& name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

// Text and value are added together, so the nth question mark belongs to the nth parameter. The
// first term opens with WHERE and later ones with AND; a Selection without terms stays empty and
// selects every row.
void term(Selection& s, const std::string& sql, Value v) {
    s.where += (s.where.empty() ? " WHERE " : " AND ") + sql;
    s.params.push_back(std::move(v));
}

}  // namespace

std::optional<CatalogForm> catalogForm(Database& program, const std::string& name) {
    if (name.empty()) return std::nullopt;
    // Should a name occur twice, the lowest FORM_NO wins.
    auto rs = program.query("SELECT FORM_NO, FORM_NAME, FORM_DISPLAY_NAME FROM KVR_TOLV_FORMS WHERE "
                            "UPPER(FORM_NAME) = UPPER(?) ORDER BY FORM_NO",
                            {Value(name)});
    if (rs->eof()) return std::nullopt;
    CatalogForm form;
    form.formNo = CLng(rs->value(0));
    form.table = program.tableName(name);
    const Value display = rs->value(2);
    form.displayName = display.isNull() || display.isEmpty() ? std::string() : textOf(display);
    return form;
}

// The import run tests for 2 alone, so 1 and 3 lead to the same status row there. ATTCOE gives 2,
// ATT_SD gives 3, and a form in neither list, such as GATE, gives 1.
int32_t GetFormECtype(const std::string& formName) {
    const std::string f = upper(formName);
    if (oneOf(f, {"ATT_SD_BS", "BRL_SD_NSCHS_ADA", "BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA", "CS_BA", "ATT_CS_BG_U",
                  "ROCPSCHOOL", "ATTCSBGCOE", "INFANTFUNDING", "SECOSTPOOL", "SPEDTAXALLOC", "SELPAADAALLOC",
                  "ATTCOECHCCSE", "ATTCOE", "SENPSLCI"}))
        return 2;
    if (oneOf(f, {"ATT_SD", "ATT_SD_SUPP", "ATT_CS_RL", "SCICS", "CHARTERREVENUELIMITK12", "HIGHRISKYOUTH",
                  "SE_SDCOE_ROCPH"}))
        return 3;
    return 1;
}

// Expects the name in upper case; any other spelling gets the empty list. The order within a list
// matters, because the run joins the child keys' texts in this order before it takes their
// checksum.
const std::vector<ChildRule>& importChildren(const std::string& formUpper) {
    static const std::vector<ChildRule> infant{{"INFANTFUNDINGALLOCATION", {}, true},
                                               {"INFANTFUNDINGTRANSFER", {}, true}};
    static const std::vector<ChildRule> coeBlockGrant{{"ATTCSBGCOEADA", {"RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID"}}};
    static const std::vector<ChildRule> coeAttendance{
        {"AECOE", {"SCHOOL_ID", "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID"}}};
    static const std::vector<ChildRule> countyCharter{{"SCICSTRACK", {"TRACKNUMBER"}, false, false}};
    // The GATE pupil counts travel with the GATE form (the export carries them in its file); they
    // belong to the district as a whole.
    static const std::vector<ChildRule> gate{{"GATE_ALL", {"SCHOOL_ID"}}};
    static const std::vector<ChildRule> none;
    if (formUpper == "INFANTFUNDING") return infant;
    if (formUpper == "ATTCSBGCOE") return coeBlockGrant;
    if (formUpper == "ATTCOE") return coeAttendance;
    if (formUpper == "SCICS") return countyCharter;
    if (formUpper == "GATE") return gate;
    return none;
}

bool isWideForm(const std::string& formUpper) {
    return oneOf(formUpper, {"ATT_CS_BG_U", "ATT_CS_RL", "ATTCSBGCOE", "SCICS"});
}

Selection groupSelection(Database& program, const std::string& form, const ImportGroup& g, bool asSaved) {
    const std::string f = upper(form);
    Selection s;
    if (asSaved && f == "GATE") {
        // The rows the form's save keys and counts.
        const bool countyOffice =
            g.school == 0 && !program
                                  .scalar("SELECT 1 FROM QEL_LEAS WHERE LEA_TYPE = 2 AND COUNTY_ID = ? AND "
                                          "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND FISCAL_YEAR = ? LIMIT 1",
                                          {Value(g.county), Value(g.district), Value(g.year)})
                                  .isEmpty();
        BoundSql where = gateFormCondition(g.county, g.district, g.year, g.period, countyOffice);
        return {std::move(where.text), std::move(where.params)};
    }
    term(s, "FISCAL_YEAR = ?", Value(g.year));
    term(s, "PERIOD_ID = ?", Value(g.period));
    term(s, "COUNTY_ID = ?", Value(g.county));
    term(s, "SCHOOL_DISTRICT_ID = ?", Value(g.district));
    // Without the school term a district-wide group takes the rows of all schools in its district.
    if (!inDistrictWideGroup(f)) term(s, "SCHOOL_ID = ?", Value(g.school));
    return s;
}

Selection keySelection(const std::vector<std::string>& columns, const Recordset& rs) {
    Selection s;
    // IS also finds a row whose key column is Null, which an equals sign never would.
    for (const std::string& c : columns) term(s, quoteIdentifier(c) + " IS ?", rs.value(c));
    return s;
}

Selection childSelection(Database& program, const ChildRule& rule, const std::string& parentTable,
                         const Recordset& parent) {
    if (rule.parentKey) return keySelection(program.primaryKey(parentTable), parent);
    Selection s;
    // The key columns that remain must exist in the parent under the same names. For ATTCSBGCOEADA
    // the two RES_ columns are dropped, so a parent row selects its children whatever their RES_
    // values.
    for (const std::string& c : program.primaryKey(rule.table)) {
        const std::string u = upper(c);
        if (std::any_of(rule.leftOut.begin(), rule.leftOut.end(), [&](const char* l) { return u == l; })) continue;
        term(s, quoteIdentifier(c) + " IS ?", parent.value(c));
    }
    return s;
}

// A table without a primary key yields an empty text, and its rows then come in no set order.
std::string keyOrder(Database& program, const std::string& table) {
    std::string order;
    for (const std::string& c : program.primaryKey(table)) order += (order.empty() ? " ORDER BY " : ", ") + quoteIdentifier(c);
    return order;
}

const std::vector<DependentReset>& importResets() {
    // In the order in which the selections run.
    static const std::vector<DependentReset> resets{
        {"ATT_SD", 0, false, {}, {110, 111, 112, 95}, 1},
        {"INFANTFUNDING", 1, true, {2, 3}, {102}, 2},
        {"INFANTFUNDING", 2, true, {3}, {102}, 2},
        {"ATT_CS_BG_U", 2, true, {3}, {45}, 1},
        {"ATT_CS_RL", 2, true, {3}, {41}, 1},
        {"ATTCSBGCOE", 2, true, {3}, {49}, 1},
        {"ATT_CS_BG_U", 0, true, {}, {50}, 1},
        {"ATTCOE", 0, false, {}, {95, 88}, 1},
        {"ATTCOECCSE", 0, false, {}, {88}, 1},
    };
    return resets;
}

const std::vector<MergeRule>& importMerges() {
    static const std::vector<MergeRule> merges{
        {"TolvLeaNotes",
         {"COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FISCAL_YEAR", "PERIOD_ID", "TYPE"},
         {"SCHOOL_DISTRICT_NAME", "SCHOOL_NAME", "Qn1", "Qn1Comments", "Qn2", "Qn2Comments", "Qn3", "Qn3Comments",
          "Qn4", "Qn4Comments"}},
        {"COUNTYMODEL", {"COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FISCAL_YEAR", "PERIOD_ID"}, {"FundingModel"}},
        {"ImportContactInfo",
         {"COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "FISCAL_YEAR", "PERIOD_ID"},
         {"SCHOOL_DISTRICT_NAME", "SCHOOL_NAME", "CERTIFIED_DATE", "CONTACT", "PHONE", "FAX", "EMAIL"}},
    };
    return merges;
}

// An empty Selection and no Selection differ: group 5 gets no WHERE text and takes every contact
// row, whereas nullopt makes the merge skip the table.
std::optional<Selection> contactSelection(int32_t logonUserGroup, const GlobalParam& context) {
    Selection s;
    switch (logonUserGroup) {
    case 2: term(s, "COUNTY_ID = ?", Value(context.CountyID)); return s;
    case 3: term(s, "SCHOOL_DISTRICT_ID = ?", Value(context.DistrictID)); return s;
    case 4: term(s, "SCHOOL_ID = ?", Value(context.SchoolId)); return s;
    case 5: return s;  // every row
    // Groups 6 (ROC/P) and 8 have no selection of their own: they take the contacts of their
    // county, as a county office does.
    case 6:
    case 8: term(s, "COUNTY_ID = ?", Value(context.CountyID)); return s;
    default: return std::nullopt;  // 7, the county auditor, and any other group: none
    }
}

}  // namespace corvanta::interchange
