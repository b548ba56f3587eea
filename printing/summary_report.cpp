// The summary report procedure and its table of summaries.
#include "printing/summary_report.h"

#include <QCoreApplication>
#include <QString>
#include <stdexcept>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "dialogs/wait_window.h"
#include "engines/interface/format.h"
#include "printing/grouped_query.h"
#include "printing/print_banner.h"
#include "printing/report_factory.h"
#include "printing/report_frame.h"
#include "printing/report_message.h"
#include "core/qt_text.h"

namespace corvanta::printing {

namespace {

using frame::caption;

// --- the table's vocabulary ---

// User groups as a set (UserGroupCode: 2 county office, 3 district, 4 charter school).
constexpr unsigned group(int g) { return 1u << g; }
constexpr unsigned kEveryGroup = ~0u;
constexpr unsigned kNotCountyOffice = ~group(2);

// A value of the global context bound into a filter.
enum class Pick { County, District, School, Year, Period };
struct Filter {
    const char* column;
    Pick value;
};

// The text of a header label.
enum class Text {
    DistrictName,          // "District: " and the global context's district
    MainDistrictName,      // "District: " and the main window's district
    DistrictId,            // the global context's district id as a plain number
    MainDistrictId,        // the main window's
    CountyId,              // the global context's county id, two digits
    CountyName,            // "County: " and the global context's county
    RowCountyId,           // the first row's county id, two digits
    RowCountyName,         // "County: " and the first row's county name
    SchoolId,              // the global context's school id, seven digits
    RowDistrictAndSchool,  // "District: ", the first row's district name, " : ", the global context's school
    DistrictAndSchool      // "District: ", the global context's district name, " : " and its school
};
struct LabelRule {
    unsigned groups;  // logon groups the rule applies to
    const char* control;
    Text text;
};
// Hides a section (control null) or one of its controls for the logon groups given.
struct HideRule {
    unsigned groups;
    const char* section;
    const char* control;
};

// The source and layouts of a summary for one logon group (and, for ROC/P, LEA category).
struct Printed {
    const char* layout;
    const char* source = nullptr;  // null: the scope's
};
struct Scope {
    int logon = 0;     // 0: every logon group
    int category = 0;  // 0: every LEA category
    const char* source = nullptr;
    std::vector<Filter> filters;
    bool excludeFlagged = false;  // leave out the districts that fill the basic aid supplement for their charters
    std::vector<GroupLevel> levels;
    QStringList order;
    std::vector<Printed> sections;  // printed in order, the same query run again for each
};

struct Summary {
    const char* name;  // the form name the dispatch compares with
    bool upperCased;   // compared in capitals (else as trimmed only, with its case)
    int noRecordsTabs;
    int printedTabs;
    std::vector<Scope> scopes;  // none: the form has no summary and leaves no log line
    std::vector<LabelRule> labels;
    std::vector<HideRule> hides;
};

// --- the summaries ---

std::vector<Filter> userFilters(int logon, const char* period) {
    std::vector<Filter> f;
    if (logon == 4) f.push_back({"qel_leas.school_id", Pick::School});
    if (logon >= 3) f.push_back({"qel_leas.school_district_id", Pick::District});
    f.push_back({"qel_leas.county_id", Pick::County});
    f.push_back({"qel_leas.fiscal_year", Pick::Year});
    f.push_back({period, Pick::Period});
    return f;
}

std::vector<Scope> userScopes(std::vector<int> logons, const char* source, const char* period,
                              const QStringList& keys, const QStringList& order, std::vector<Printed> sections) {
    std::vector<Scope> s;
    for (int logon : logons)
        s.push_back({logon, 0, source, userFilters(logon, period), false, {GroupLevel{"Command1", keys, {}}}, order,
                     sections});
    return s;
}

const QStringList kDistrictKeys{"COUNTY_ID", "county_name", "school_district_id", "SCHOOL_DISTRICT_NAME"};
const QStringList kResidenceKeys{"COUNTY_ID",   "county_name",   "school_district_id",
                                 "school_district_name", "res_county_id", "res_county_name"};
const QStringList kCharterKeys{"QEL_LEAS.COUNTY_ID", "county_name", "QEL_LEAS.school_district_id",
                               "school_district_name"};
const QStringList kCountyResidenceKeys{"RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "ResCountyName", "ResSchoolDistName"};

// The county labels from the first group's row, as every attendance summary sets them.
const std::vector<LabelRule> kRowCounty{{kEveryGroup, "lblCountyID", Text::RowCountyId},
                                        {kEveryGroup, "lblCountyName", Text::RowCountyName}};
std::vector<LabelRule> operator+(std::vector<LabelRule> a, const std::vector<LabelRule>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The district and school lines of the charter summaries: a county office sees no district, a
// district its own, a charter school its district and itself.
const std::vector<LabelRule> kCharterLabels =
    std::vector<LabelRule>{{group(3), "lblDistrictName", Text::MainDistrictName},
                           {group(3), "lblDistrictID", Text::MainDistrictId},
                           {group(4), "lblDistrictID", Text::MainDistrictId},
                           {group(4), "lblSchoolID", Text::SchoolId},
                           {group(4), "lblDistrictName", Text::RowDistrictAndSchool}} +
    kRowCounty;
const std::vector<HideRule> kCharterHides{{group(2), "Section1", "lblDistrictName"}, {group(2), "Section1", "lblDistrictID"},
                                          {group(3) | group(4), "Section6", nullptr},
                                          {group(3) | group(4), "Section7", nullptr},
                                          {group(4), "Section3", "Text17"},
                                          {group(4), "Section3", "Text20"}};

// The county office forms and the miscellaneous funds: the labels of the global context.
const std::vector<LabelRule> kContextLabels{{kEveryGroup, "lblDistrictName", Text::DistrictName},
                                            {kEveryGroup, "lblDistrictID", Text::DistrictId},
                                            {kEveryGroup, "lblCountyID", Text::CountyId},
                                            {kEveryGroup, "lblCountyName", Text::CountyName}};

Scope countyForm(const char* source, std::vector<Printed> sections) {
    return {0, 0, source,
            {{"county_id", Pick::County}, {"fiscal_year", Pick::Year}, {"period_id", Pick::Period}},
            false, {GroupLevel{"Command1", kCountyResidenceKeys, {}}}, {}, std::move(sections)};
}

Summary districtSupplement(const char* name, int tabs, const char* source, const char* period,
                           std::vector<Printed> sections, Text districtName, Text districtId) {
    return {name, false, tabs, tabs,
            userScopes({2, 3}, source, period, kResidenceKeys, {"res_school_district_id"}, std::move(sections)),
            std::vector<LabelRule>{{kNotCountyOffice, "lblDistrictName", districtName},
                                   {kNotCountyOffice, "lblDistrictID", districtId}} + kRowCounty,
            {{kNotCountyOffice, "Section6", "Text17"}, {kNotCountyOffice, "Section6", "Text18"}}};
}

std::vector<GroupSum> basicAidAggregates() {
    const char* fields[] = {"ADA_TOT", "classada", "SpEdRegADA", "ClassADASpEd", "ExtyrADA", "ClassADAExtYr"};
    std::vector<GroupSum> s;
    for (int i = 0; i < 6; ++i) s.push_back({QStringLiteral("Aggregate%1").arg(i + 1), fields[i]});
    return s;
}

// In the dispatch's order of comparison.
const std::vector<Summary>& summaries() {
    static const std::vector<Summary> table{
        {"TAX", true, 0, 0, {}, {}, {}},
        {"TAXMISC", true, 7, 2,
         {{0, 0, "TaxMiscSummary",
           {{"county_id", Pick::County}, {"fiscal_year", Pick::Year}, {"period_id", Pick::Period}}, false,
           {GroupLevel{"Command1", {"ResDistrictType"}, {}}}, {"RESSCHOOLDISTNAME"}, {{"rptTAXMISCSUMMARY"}}}},
         kContextLabels, {}},
        {"ATTCOECCSE", true, 2, 2, {countyForm("AttCoeCcSeSummary", {{"rptATTCOECCSESUMMARY_11"}})}, kContextLabels, {}},
        {"ATTCOECHCCSE", true, 2, 2,
         {countyForm("AttCoeCHCcSeSummary", {{"rptATTCOECHCCSESUMMARY_11"}, {"rptATTCOECHCCSESUMMARY_22"}})},
         kContextLabels, {}},
        {"ATT_SD", false, 4, 4,
         userScopes({2, 3}, "ATT_SD_Summary", "ATT_SD.period_id", kDistrictKeys, {},
                    {{"rptATT_SDSUMMARY_11"}, {"rptATT_SDSUMMARY_22"}, {"rptATT_SDSUMMARY_33"},
                     {"rptATT_SDSUMMARY_55"}, {"rptATT_SDSUMMARY_66"}}),
         std::vector<LabelRule>{{group(3), "lblDistrictName", Text::DistrictName},
                                {group(3), "lblDistrictID", Text::DistrictId}} +
             kRowCounty,
         {{group(3), "Section6", nullptr}, {group(3), "Section7", nullptr}}},
        districtSupplement("ATT_SD_BS", 3, "ATT_SD_BS_Summary", "ATT_SD_BS.period_id",
                           {{"rptATT_SD_BSSUMMARY_11"}, {"rptATT_SD_BSSUMMARY_22"}, {"rptATT_SD_BSSUMMARY_33"}},
                           Text::DistrictName, Text::DistrictId),
        districtSupplement("ATT_SD_SUPP", 4, "ATT_SD_SUPP_Summary", "ATT_SD_SUPP.period_id",
                           {{"rptATT_SD_SUPPSUMMARY_11"}, {"rptATT_SD_SUPPSUMMARY_22"}, {"rptATT_SD_SUPPSUMMARY_33"}},
                           Text::MainDistrictName, Text::MainDistrictId),
        {"ATT_CS_RL", false, 3, 3,
         userScopes({2, 3, 4}, "ATT_CS_RL_Summary", "ATT_CS_RL.period_id", kCharterKeys, {"qel_leas.school_id"},
                    {{"rptATT_CS_RLSUMMARY_11"}, {"rptATT_CS_RLSUMMARY_22"}, {"rptATT_CS_RLSUMMARY_33"},
                     {"rptATT_CS_RLSUMMARY_44"}, {"rptATT_CS_RLSUMMARY_66"}, {"rptATT_CS_RLSUMMARY_77"}}),
         kCharterLabels, kCharterHides},
        // Sections 1 to 5 read the first view, 6 to 9 the second.
        {"ATT_CS_BG_U", false, 3, 3,
         userScopes({2, 3, 4}, "ATT_CS_BG_U_SUMM_1", "ATT_CS_BG_U.period_id", kCharterKeys, {"qel_leas.school_id"},
                    {{"rptATT_CS_BG_USUMMARY_11"}, {"rptATT_CS_BG_USUMMARY_22"}, {"rptATT_CS_BG_USUMMARY_33"},
                     {"rptATT_CS_BG_USUMMARY_44"}, {"rptATT_CS_BG_USUMMARY_55"},
                     {"rptATT_CS_BG_USUMMARY_66", "ATT_CS_BG_U_SUMM_2"}, {"rptATT_CS_BG_USUMMARY_77", "ATT_CS_BG_U_SUMM_2"},
                     {"rptATT_CS_BG_USUMMARY_88", "ATT_CS_BG_U_SUMM_2"}, {"rptATT_CS_BG_USUMMARY_99", "ATT_CS_BG_U_SUMM_2"}}),
         kCharterLabels, kCharterHides},
        {"CS_BA", false, 4, 4,
         {{2, 0, "csresDist1",
           {{"county_id", Pick::County}, {"fiscal_year", Pick::Year}, {"period_id", Pick::Period}}, true,
           {GroupLevel{"COE", {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID"}, {}},
            GroupLevel{"District", {"SCHOOL_DISTRICT_ID"}, {}}, GroupLevel{"ResCounty", {"RES_COUNTY_ID"}, {}},
            GroupLevel{"ResDist", {"RES_SCHOOL_DISTRICT_ID", "RES_SCHOOL_DISTRICT_NAME"}, basicAidAggregates()}},
           {"SCHOOL_ID"}, {{"rptCSBACOUNTYSUMMARY_11"}}},
          {3, 0, "csresDist",
           {{"county_id", Pick::County}, {"fiscal_year", Pick::Year}, {"period_id", Pick::Period},
            {"school_district_id", Pick::District}},
           false,
           {GroupLevel{"County", {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID"}, {}},
            GroupLevel{"District", {"SCHOOL_DISTRICT_ID"}, {}}, GroupLevel{"ResCounty", {"RES_COUNTY_ID"}, {}},
            GroupLevel{"ResDistrict", {"RES_SCHOOL_DISTRICT_ID", "RES_SCHOOL_DISTRICT_NAME"}, {}}},
           {"SCHOOL_ID"}, {{"rptCS_BASUMMARY_11"}}},
          {4, 0, "CS_BA",
           {{"school_district_id", Pick::District}, {"SCHOOL_ID", Pick::School}, {"fiscal_year", Pick::Year},
            {"period_id", Pick::Period}},
           false,
           {GroupLevel{"Charter",
                       {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "RES_COUNTY_ID",
                        "RES_COUNTY_NAME"},
                       {}}},
           {"RES_SCHOOL_DISTRICT_ID"}, {{"rptCS_BACHARTERSUMMARY_11"}}}},
         {{group(3), "lblDistrictName", Text::MainDistrictName},
          {group(3), "lblDistrictID", Text::MainDistrictId},
          {group(4), "lblDistrictID", Text::MainDistrictId},
          {group(4), "lblSchoolID", Text::SchoolId},
          {group(4), "lblDistrictName", Text::DistrictAndSchool},
          {kEveryGroup, "lblCountyID", Text::RowCountyId},
          {kEveryGroup, "lblCountyName", Text::CountyName}},
         {{group(3), "Section4", nullptr}, {group(3), "Section5", nullptr}, {group(3), "Section6", nullptr}}},
        {"ROCPSCHOOL", true, 1, 1,
         [] {
             const std::vector<Filter> county{{"county_id", Pick::County},
                                              {"FISCAL_YEAR", Pick::Year},
                                              {"period_id", Pick::Period}};
             std::vector<Filter> district = county;
             district.push_back({"SCHOOL_DISTRICT_ID", Pick::District});
             const std::vector<GroupLevel> levels{
                 GroupLevel{"Command1", {"ROP", "ROPNAME", "ROP_DISTRICT", "ROPDISTNAME"}, {}}};
             return std::vector<Scope>{{3, 3, "RocpSchool", district, false, levels, {"SCHOOL_ID"}, {{"rptROCPSUMMARY"}}},
                                       {2, 2, "RocpSchool", district, false, levels, {"SCHOOL_ID"}, {{"rptROCPSUMMARY"}}},
                                       {2, 3, "RocpSchool", county, false, levels, {"SCHOOL_ID"}, {{"rptROCPSUMMARY"}}}};
         }(),
         {{kEveryGroup, "lblDistrictName", Text::MainDistrictName},
          {kEveryGroup, "lblDistrictID", Text::MainDistrictId},
          {kEveryGroup, "lblCountyID", Text::CountyId},
          {kEveryGroup, "lblCountyName", Text::CountyName}},
         {}},
    };
    return table;
}

// --- the procedure ---


const Summary* find(const std::string& formName) {
    const QString trimmed = q(formName).trimmed();
    for (const Summary& s : summaries())
        if ((s.upperCased ? trimmed.toUpper() : trimmed) == QLatin1String(s.name)) return &s;
    return nullptr;
}

const Scope* scopeFor(const Summary& s, const GlobalParam& g) {
    for (const Scope& scope : s.scopes)
        if (scope.logon == 0 || (scope.logon == g.LogonUserGroup && (scope.category == 0 || scope.category == g.UserGroup)))
            return &scope;
    return nullptr;
}

Value pick(Pick p, const GlobalParam& g) {
    switch (p) {
    case Pick::County: return Value(g.CountyID);
    case Pick::District: return Value(g.DistrictID);
    case Pick::School: return Value(g.SchoolId);
    case Pick::Year: return Value(g.ReportYear);
    case Pick::Period: return Value(g.ReportPeriod);
    }
    return Value::null();
}

// The districts whose charter schools' basic aid supplement the district fills, in any county and year.
std::vector<std::pair<std::string, Value>> flaggedDistricts() {
    std::vector<std::pair<std::string, Value>> out;
    auto rs = frame::open("select distinct school_district_id from qel_leas where cs_ba_charter_fill_by_dist <> 0 "
                          "order by school_district_id");
    for (; rs->recordCount() > 0 && !rs->eof(); rs->moveNext()) out.push_back({"school_district_id", rs->value("school_district_id")});
    return out;
}

GroupedQuery queryOf(const Scope& scope, const Printed& section, const GlobalParam& g) {
    GroupedQuery query;
    query.from = section.source ? section.source : scope.source;
    for (const Filter& f : scope.filters) query.where.push_back({f.column, pick(f.value, g)});
    if (scope.excludeFlagged) query.whereNot = flaggedDistricts();
    query.levels = scope.levels;
    query.order = scope.order;
    return query;
}

QString textOf(Text t, const GlobalParam& g, const GlobalParam& main, Recordset& rows) {
    switch (t) {
    case Text::DistrictName: return "District: " + q(g.DistrictName);
    case Text::MainDistrictName: return "District: " + q(main.DistrictName);
    case Text::DistrictId: return QString::number(g.DistrictID);
    case Text::MainDistrictId: return QString::number(main.DistrictID);
    case Text::CountyId: return q(Format(Value(g.CountyID), "00"));
    case Text::CountyName: return "County: " + q(g.CountyName);
    case Text::RowCountyId: return q(Format(rows.value("county_id"), "00"));
    case Text::RowCountyName: return "County: " + frame::fieldText(rows, "county_name");
    case Text::SchoolId: return q(Format(Value(g.SchoolId), "0000000"));
    case Text::RowDistrictAndSchool:
        return "District: " + frame::fieldText(rows, "school_district_name") + " : " + q(g.SchoolName);
    case Text::DistrictAndSchool: return "District: " + q(g.DistrictName) + " : " + q(g.SchoolName);
    }
    return {};
}

std::string logLine(const std::string& displayName, int tabs, const char* status) {
    return "\t" + displayName + std::string(static_cast<size_t>(tabs), '\t') + status + "\r\n\r\n";
}

}  // namespace

bool summaryHasRows(const std::string& FormName, const GlobalParam& g) {
    const Summary* summary = find(FormName);
    const Scope* scope = summary ? scopeFor(*summary, g) : nullptr;
    return scope && !scope->sections.empty() && countRows(queryOf(*scope, scope->sections.front(), g)) > 0;
}

void mnuFile_Summary_Print_Click(const std::string& FormName, const std::string& FormTitle,
                                 const std::string& DisplayName, const GlobalParam& mainParam) {
    Trap t("frmMain", "mnuFile_Summary_Print_Click");
    const GlobalParam& g = app().gGlobalParam;
    QString fiscalYear, period, countyText, districtText, programLine, jobLea;
    t.step([&] {
        ShowWaitMsg("Generating the Report and Printing...");
        fiscalYear = frame::fiscalYearLabel(g.FiscalYearText);
        period = q(mainParam.PeriodText);
        countyText = "County: " + q(mainParam.CountyName);
        districtText = "District: " + q(mainParam.DistrictName);
        // The LEA whose rows the summary reads: the logon's own (a county office's covers its
        // county), whatever LEA a run of Reports left in the context; a charter school's, itself.
        jobLea = q(g.LogonUserGroup == 4 && !g.SchoolName.empty() ? g.SchoolName : g.LogonDistrictName);
        programLine = printBanner();
    });
    if (t.left()) return;

    const Summary* summary = find(FormName);
    if (!summary || summary->scopes.empty()) {  // TAX and names without a summary: nothing, no line
        ShowWaitMsg("");
        return;
    }
    // A user group the summary has no rows for (the old procedure built no query and failed
    // into the error trap) gets the no-records line.
    const Scope* scope = scopeFor(*summary, g);
    if (!scope) {
        ShowWaitMsg("");
        app().gPrintLog += logLine(DisplayName, summary->noRecordsTabs, " - No Records to Print");
        return;
    }

    for (size_t i = 0; i < scope->sections.size(); ++i) {
        const Printed& section = scope->sections[i];
        ReportSource source;
        bool empty = false;
        if (!t.step([&] {
                source = openGrouped(queryOf(*scope, section, g));
                empty = source.recordset()->recordCount() < 1;
            }))
            return;
        if (empty) {
            ShowWaitMsg("");
            app().gPrintLog += logLine(DisplayName, summary->noRecordsTabs, " - No Records to Print");
            return;
        }
        std::unique_ptr<Report> report;
        t.step([&] {
            report = makeLayout(section.layout);
            if (!report) throw std::runtime_error("Report layout " + std::string(section.layout) + " is not available");
        });
        if (t.left()) return;
        if (!report) continue;  // ignored: the next section
        Report& r = *report;
        // The program's one printed line goes before its last section prints.
        if (i + 1 == scope->sections.size())
            app().gPrintLog += logLine(DisplayName, summary->printedTabs, " - Report Printed");
        t.step([&] {
            r.setDataSource(source);
            r.setOrientation(Orientation::Landscape);
            Recordset& rows = *source.recordset();
            rows.moveFirst();
            const unsigned logon = g.LogonUserGroup >= 0 && g.LogonUserGroup < 32 ? group(g.LogonUserGroup) : 0;
            for (const LabelRule& l : summary->labels)
                if (l.groups & logon) caption(r, "Section1", l.control) = textOf(l.text, g, mainParam, rows);
            for (const HideRule& h : summary->hides) {
                if (!(h.groups & logon)) continue;
                if (h.control) r.control(q(h.section), q(h.control)).visible = false;
                else r.section(q(h.section)).visible = false;
            }
            caption(r, "Section1", "lblFormName") = q(FormTitle);
            caption(r, "Section1", "LBLFISCALYEAR") = fiscalYear;
            caption(r, "Section1", "LBLPERIOD") = period;
            caption(r, "Sec45", "lblVersion") = QString::number(mainParam.ReportYear) + "-" + q(app().gVersionText);
            caption(r, "Sec45", "label13") = programLine;
            // Every summary job is named for its program and LEA (the ROC/P summary's caption),
            // never for its layout; its print job as the run's PDF file is titled, with "Summary".
            r.setCaption(QStringList{q(DisplayName), fiscalYear, period, countyText, districtText}.join(" \\ "));
            r.setJobName(printTitle(q(DisplayName) + " Summary", jobLea, mainParam.PeriodText, g.FiscalYearText));
        });
        if (t.left()) return;
        t.step([&] {
            r.printReport(false);
            while (r.asyncCount() > 0) QCoreApplication::processEvents();
        });
        if (t.left()) return;
    }
    ShowWaitMsg("");
}

}  // namespace corvanta::printing
