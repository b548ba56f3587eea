// The summary report procedure of File > Print > Summary, run on the demo database with a county
// of its own (57, Testmoor, fiscal year 2003, P-2) and the job recorder: the dispatch by form name,
// each summary's scope, labels and hidden parts by user group, its figures and totals, and its
// run-log line.
#include <gtest/gtest.h>

#include "core/app_state.h"
#include "core/prior_year.h"
#include "printing/grouped_query.h"
#include "printing/print_output.h"
#include "printing/report_factory.h"
#include "printing/summary_report.h"
#include "support/program_db_fixture.h"

namespace print_summary_report_test {

namespace {

using namespace corvanta;
using namespace corvanta::printing;

// The layout names built below are std::string, while the recorded layouts are QString; this joins
// the two in comparisons.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Fixture for all the summaries. SetUp fills the global parameters and the directory for county
// 57, a test inserts its form rows and calls run, and the JobRecorder keeps the printed jobs,
// which the test reads back by layout and control name. The log line is read from app().gPrintLog.
// Neither the recorder nor the log empties itself between runs, so a test with several runs clears
// both before each one it checks.
class SummaryReportTest : public corvanta::testing::ProgramDbFixture {
protected:
    // The base SetUp comes first because lea writes to the database. The globals are saved before
    // the first of them is changed, so that TearDown can put back what was there before the test.
    void SetUp() override {
        ProgramDbFixture::SetUp();
        registerBuiltInLayouts();
        saved_ = app().gGlobalParam;
        savedLog_ = app().gPrintLog;
        savedVersion_ = app().gVersionText;
        savedCaption_ = app().gForecastingCaption;
        app().gVersionText = "3.17";
        app().gPrintLog.clear();
        recorder_ = std::make_unique<JobRecorder>();

        GlobalParam& g = app().gGlobalParam;
        g.CountyID = 57;
        g.CountyName = "Testmoor";
        g.DistrictID = 5702;
        g.DistrictName = "Fenwick Unified";
        g.SchoolId = 0;
        g.SchoolName.clear();
        g.ReportYear = 2003;
        g.ReportPeriod = 2;
        g.PeriodText = "P-2";
        g.FiscalYearText = "FY 2003-04";
        // LogonUserGroup and UserGroup are separate settings. Most tests vary only LogonUserGroup,
        // where 2 is the county office, 3 a district and 4 a charter; the ROC/P test varies both.
        g.LogonUserGroup = 2;
        g.UserGroup = 3;
        g.ReconciliationMode = false;
        g.ForecastingMode = false;
        // The copy is taken once the globals are complete and does not follow later changes to
        // them. A test that moves to another district sets main as well where a label is read from
        // it, or gives the two different names to show which one a label uses.
        main = g;

        // School 0 is the row of the district itself and district 0 that of the county office. The
        // other rows are charters: two under 5701 and one under 5702, so a district summary and a
        // county summary differ in what they show.
        lea(0, 0, "Testmoor County Office of Education", "", "");
        lea(5701, 0, "Alder Elementary", "", "ELEMENTARY");
        lea(5702, 0, "Fenwick Unified", "", "UNIFIED");
        lea(5703, 0, "Gorse Union High", "", "HIGH");
        lea(5701, 5700011, "Alder Elementary", "Alder Charter", "ELEMENTARY");
        lea(5701, 5700012, "Alder Elementary", "Alder Arts Charter", "ELEMENTARY");
        lea(5702, 5700021, "Fenwick Unified", "Fenwick Charter", "UNIFIED");
    }
    // The recorder goes first and the base class last, the reverse of SetUp. The globals outlive
    // the test, so a value left in them would reach the next one.
    void TearDown() override {
        recorder_.reset();
        app().gGlobalParam = saved_;
        app().gPrintLog = savedLog_;
        app().gVersionText = savedVersion_;
        app().gForecastingCaption = savedCaption_;
        ProgramDbFixture::TearDown();
    }

    // Adds one directory row for county 57 in 2003. The flag goes to CS_BA_CHARTER_FILL_BY_DIST
    // and is 0 unless given; the basic aid tests raise it later with their own SQL.
    void lea(int32_t district, int32_t school, const char* districtName, const char* schoolName, const char* type,
             int flag = 0) {
        exec("INSERT INTO QEL_LEAS (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, COUNTY_NAME, "
             "SCHOOL_DISTRICT_NAME, SCHOOL_NAME, DISTRICT_TYPE, CS_BA_CHARTER_FILL_BY_DIST) "
             "VALUES (2003, 57, ?, ?, 'Testmoor', ?, ?, ?, ?)",
             {Value(district), Value(school), Value(std::string(districtName)), Value(std::string(schoolName)),
              Value(std::string(type)), Value(flag)});
    }
    // A row of a form table: the key columns, then column = value pairs.
    void row(const std::string& table, const std::string& keys, const std::vector<Value>& keyValues,
             const std::vector<std::pair<std::string, Value>>& figures) {
        // The names in keys must match keyValues in number and order, since the markers are
        // counted from keyValues. Two key values and one figure give "?, ?" and then ", ?", with
        // the figure's column appended to the names. Names become part of the SQL text and values
        // are bound.
        std::string cols = keys, marks;
        std::vector<Value> values = keyValues;
        for (size_t i = 0; i < keyValues.size(); ++i) marks += i ? ", ?" : "?";
        for (const auto& [c, v] : figures) {
            cols += ", " + c;
            marks += ", ?";
            values.push_back(v);
        }
        exec("INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")", values);
    }
    // Writes a district's own row, with school 0. Columns not listed in figures are left out of
    // the INSERT, and the tests count on them being Null: a Null figure prints as empty text, a
    // stored 0.0 as "0.00".
    void attSd(int32_t district, const std::vector<std::pair<std::string, Value>>& figures, int32_t period = 2) {
        row("ATT_SD", "FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID",
            {Value(2003), Value(period), Value(57), Value(district), Value(0)}, figures);
    }

    // Prints one summary as the menu would, with main as the window's copy and a fixed title;
    // displayName is the name that appears in the log line. The corrections source is replaced
    // only for the call, because the lambda holds this fixture and must not stay installed after
    // the test has ended.
    void run(const std::string& formName, const std::string& displayName = "Program") {
        const CorrectionPeriodSource previous = setCorrectionPeriodSource([this] { return corrections; });
        mnuFile_Summary_Print_Click(formName, "Summary Title", displayName, main);
        setCorrectionPeriodSource(previous);
    }
    const std::vector<PrintJobRecord>& jobs() const { return recorder_->jobs(); }
    QStringList layouts() const {
        QStringList out;
        for (const auto& j : jobs()) out << j.layout;
        return out;
    }
    // Gives the text of every item printed for a control, in the order recorded, so group headers
    // and detail lines can be compared as whole lists. A control that printed nothing gives an
    // empty list, while a Null figure gives an empty string inside the list.
    static QStringList texts(const PrintJobRecord& job, const char* control) {
        QStringList out;
        for (const auto& i : job.rendered.find(control)) out << i.text;
        return out;
    }
    static QString text(const PrintJobRecord& job, const char* control) {
        auto items = job.rendered.find(control);
        return items.empty() ? QStringLiteral("<none>") : items.front().text;
    }
    // Builds the expected run-log entry: a tab, the name, the given number of tabs, the status and
    // two line ends. The number of tabs belongs to the form and not to the length of the name:
    // "Block Grant" and the much longer full title of the same form both take 3.
    static std::string line(const std::string& name, int tabs, const char* status) {
        return "\t" + name + std::string(static_cast<size_t>(tabs), '\t') + status + "\r\n\r\n";
    }

    GlobalParam main;  // the main window's copy
    // Read by the lambda in run at the moment the report asks, so setting it before run is enough.
    bool corrections = false;
    // Created anew in SetUp, so each test starts with no recorded jobs.
    std::unique_ptr<JobRecorder> recorder_;

private:
    GlobalParam saved_;
    std::string savedLog_, savedVersion_, savedCaption_;
};

// --- dispatch ----------------------------------------------------------------------------------

TEST_F(SummaryReportTest, DispatchComparesTrimmedNamesWithOrWithoutCase) {
    // One attendance row and one ROC/P row give every recognised name something to print. Without
    // them a match would show only in the log.
    attSd(5701, {{"ELEM_REGSCHL_KINDER", Value(1.0)}});
    exec("INSERT INTO RocpSchool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, ROP_DISTRICT, "
         "ROPNAME, ROPDISTNAME, HIGHSCHOOL) VALUES (2003, 2, 57, 5702, 5700031, 5790, 5703, 'Testmoor ROP', "
         "'Gorse Union High', 'Gorse High')");
    struct Case {
        const char* name;
        int jobs;
        bool logged;
    };
    // ATT_SD is matched after trimming but with its case, so "att_sd" does nothing, while
    // "rocpschool" matches in lower or mixed case. A name without a summary leaves the log empty
    // too, which sets it apart from a known form without rows, as that one logs " - No Records to
    // Print".
    const Case cases[] = {
        {"ATT_SD", 5, true},     {" ATT_SD ", 5, true},  {"att_sd", 0, false},     {"TAX", 0, false},
        {" tax ", 0, false},     {"Tax", 0, false},      {"rocpschool", 1, true},  {" RocpSchool", 1, true},
        {"G13Penalty", 0, false}, {"", 0, false},
    };
    for (const Case& c : cases) {
        recorder_->clear();
        app().gPrintLog.clear();
        run(c.name);
        EXPECT_EQ(static_cast<int>(jobs().size()), c.jobs) << "'" << c.name << "'";
        EXPECT_EQ(!app().gPrintLog.empty(), c.logged) << "'" << c.name << "'";
    }
}

// --- district attendance -------------------------------------------------------------------------

TEST_F(SummaryReportTest, DistrictAttendanceByUserGroup) {
    // The high school figure is a stored zero here and missing for 5702, so the two must print
    // differently, as "0.00" and as nothing.
    attSd(5701, {{"ELEM_REGSCHL_KINDER", Value(100.5)}, {"HIGH_REGSCHL_KINDER", Value(0.0)},
                 {"ELEM_SUMMERSCHL_GRADEK12_CORE", Value(1234.0)}});
    attSd(5702, {{"ELEM_REGSCHL_KINDER", Value(20.25)}});  // high school Null: T 20.25
    // A negative elementary figure shows the parentheses, and the E + H line adds across the sign:
    // -1.5 + 2.0 prints as 0.50.
    attSd(5703, {{"ELEM_REGSCHL_KINDER", Value(-1.5)}, {"HIGH_REGSCHL_KINDER", Value(2.0)}});
    attSd(5701, {{"ELEM_REGSCHL_KINDER", Value(999.0)}}, 1);  // another period

    struct Case {
        int group;
        int jobs;
        QStringList districts;  // group header ids
        QString districtLabel, districtId;
        QStringList e, h, t;    // A-1 detail lines
        QString totalE, totalH, totalT;
    };
    // The county office gets all three districts: 100.50 + 20.25 - 1.50 = 119.25 elementary, 0.00
    // + 2.00 = 2.00 high school, 121.25 together. The district user gets 5702 alone, without group
    // headers, and its high school total stays empty because the only figure in it is Null. Group
    // 4 has no such summary, although rows exist.
    const Case cases[] = {
        {2, 5, {"5701", "5702", "5703"}, "", "", {"100.50", "20.25", "(1.50)"}, {"0.00", "", "2.00"},
         {"100.50", "20.25", "0.50"}, "119.25", "2.00", "121.25"},
        {3, 5, {}, "District: Fenwick Unified", "5702", {"20.25"}, {""}, {"20.25"}, "20.25", "", "20.25"},
        {4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        recorder_->clear();
        app().gPrintLog.clear();
        app().gGlobalParam.LogonUserGroup = c.group;
        run("ATT_SD", "Attendance School District");
        ASSERT_EQ(static_cast<int>(jobs().size()), c.jobs);
        // A run without jobs still writes its log line, so that line is checked before moving on;
        // the checks below need a first job.
        if (c.jobs == 0) {
            EXPECT_EQ(app().gPrintLog, line("Attendance School District", 4, " - No Records to Print"));
            continue;
        }
        // The order of the jobs counts as well as their names. The layout suffixes skip 44, yet
        // the sections are numbered by position, so the fourth job is layout 55 and reads "Section
        // 4".
        EXPECT_EQ(layouts(), QStringList({"rptATT_SDSUMMARY_11", "rptATT_SDSUMMARY_22", "rptATT_SDSUMMARY_33",
                                          "rptATT_SDSUMMARY_55", "rptATT_SDSUMMARY_66"}));
        EXPECT_EQ(app().gPrintLog, line("Attendance School District", 4, " - Report Printed"));
        const PrintJobRecord& first = jobs()[0];
        EXPECT_EQ(first.orientation, Orientation::Landscape);
        EXPECT_EQ(texts(first, "Text17"), c.districts);
        // For the county office this label is printed but empty. The charter summaries differ, as
        // they do not print the control at all for that group.
        EXPECT_EQ(text(first, "lblDistrictName"), c.districtLabel);
        EXPECT_EQ(text(first, "lblDistrictID"), c.districtId);
        EXPECT_EQ(text(first, "lblCountyID"), "57");
        EXPECT_EQ(text(first, "lblCountyName"), "County: Testmoor");
        EXPECT_EQ(text(first, "lblformname"), "Summary Title");
        EXPECT_EQ(text(first, "lblFiscalYear"), "Fiscal Year:  2003-04");
        EXPECT_EQ(text(first, "lblperiod"), "P-2");
        // The report year and the program version from SetUp, joined by a hyphen.
        EXPECT_EQ(text(first, "lblVersion"), "2003-3.17");
        EXPECT_EQ(text(first, "Label13"), "Corvanta");
        EXPECT_EQ(text(first, "Label10"), "Section 1 Page 1 of 1");
        EXPECT_EQ(text(jobs()[3], "Label10"), "Section 4 Page 1 of 1");
        EXPECT_EQ(texts(first, "txtELEM_REGSCHL_KINDER"), c.e);
        EXPECT_EQ(texts(first, "txtHIGH_REGSCHL_KINDER"), c.h);
        EXPECT_EQ(texts(first, "txtREGSCHL_KINDER"), c.t);
        EXPECT_EQ(text(first, "sumELEM_REGSCHL_KINDER"), c.totalE);
        EXPECT_EQ(text(first, "sumHIGH_REGSCHL_KINDER"), c.totalH);
        EXPECT_EQ(text(first, "sumREGSCHL_KINDER"), c.totalT);
    }
    // Hours print without decimals, in section 3 (column C-1), for the county office.
    app().gGlobalParam.LogonUserGroup = 2;
    // The last case left the logon group at 4, which prints nothing, hence the reset to 2; the
    // jobs are cleared so that index 2 is section 3 of this run.
    recorder_->clear();
    run("ATT_SD");
    ASSERT_EQ(jobs().size(), 5u);
    // Only 5701 has hours. The other two districts still take a line each, with empty text for
    // their Null.
    EXPECT_EQ(texts(jobs()[2], "txtELEM_SUMMERSCHL_GRADEK12_CORE"), QStringList({"1,234", "", ""}));
    EXPECT_EQ(text(jobs()[2], "sumSUMMERSCHL_GRADEK12_CORE"), "1,234");
}

TEST_F(SummaryReportTest, ProgramLineFollowsModeAndCorrections) {
    attSd(5701, {{"ELEM_REGSCHL_KINDER", Value(1.0)}});
    // The caption stays set through all four cases, so the two cases without reconciliation also
    // show that it is printed only when that mode is on.
    app().gForecastingCaption = "Reconciliation Mode";
    struct Case {
        bool reconciliation, corrections;
        const char* line;
    };
    // Each setting adds its own part after the program name, the mode before the corrections, and
    // neither depends on the other.
    const Case cases[] = {
        {true, true, "Corvanta - Reconciliation Mode - Corrections"},
        {true, false, "Corvanta - Reconciliation Mode"},
        {false, true, "Corvanta - Corrections"},
        {false, false, "Corvanta"},
    };
    for (const Case& c : cases) {
        recorder_->clear();
        app().gGlobalParam.ReconciliationMode = c.reconciliation;
        corrections = c.corrections;
        run("ATT_SD");
        ASSERT_FALSE(jobs().empty());
        EXPECT_EQ(text(jobs()[0], "Label13"), c.line);
    }
}

// --- district supplement and basic aid choice ----------------------------------------------------

TEST_F(SummaryReportTest, SupplementAndBasicAidChoiceByResidence) {
    // Both tables get the same rows, so one set of expected figures serves both forms, and a
    // difference between the cases comes from the form or the user group.
    for (const char* table : {"ATT_SD_SUPP", "ATT_SD_BS"}) {
        const std::string keys = "FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
                                 "RES_SCHOOL_DISTRICT_ID, RES_COUNTY_NAME, RES_SCHOOL_DISTRICT_NAME";
        // Key values in the order of the names in keys: district d, then the residence county and
        // district with their names. Year, period, county and school 0 are the same for all rows.
        auto key = [](int32_t d, int32_t rc, int32_t rd, const char* rcn, const char* rdn) {
            return std::vector<Value>{Value(2003), Value(2), Value(57), Value(d), Value(0), Value(rc), Value(rd),
                                      Value(std::string(rcn)), Value(std::string(rdn))};
        };
        // District 5702 has 3.00 from this row and 1.25 from the next, so its total is 4.25; the
        // 2.00 of 5703 brings the county's to 6.25. The 40 is stored only here, within 5702, so
        // section 3 shows it for both user groups.
        row(table, keys, key(5702, 6, 601, "Orlen", "Orlen City"), {{"ELEM_REGSCHL_KINDER", Value(3.0)},
                                                                    {"ELEM_GRADE1TO12_CUM_ADA", Value(40.0)}});
        row(table, keys, key(5702, 57, 5701, "Testmoor", "Alder Elementary"), {{"HIGH_REGSCHL_KINDER", Value(1.25)}});
        row(table, keys, key(5703, 57, 5701, "Testmoor", "Alder Elementary"), {{"ELEM_REGSCHL_KINDER", Value(2.0)}});
    }
    // The window's name differs from the "Fenwick Unified" of the global parameters, so the label
    // tells which one was used: the supplement prints the window's name, the basic aid choice the
    // global one.
    main.DistrictName = "Fenwick (window)";
    main.DistrictID = 5702;
    struct Case {
        const char* form;
        const char* display;
        int group;
        int tabs;
        QString districtLabel;
        QStringList groupDistricts;   // Text17 shown
        QStringList residenceCounties;
        QStringList residenceDistricts;
        QString totalT;
    };
    // The county office sees 5702 twice in the group headers, once for each of its residence
    // counties, and then 5703. Residence counties are padded to two digits, so 6 prints as "06",
    // while residence district 601 stays as it is.
    const Case cases[] = {
        {"ATT_SD_SUPP", "Attendance Supplement SD", 2, 4, "", {"5702", "5702", "5703"}, {"06", "57", "57"},
         {"601", "5701", "5701"}, "6.25"},
        {"ATT_SD_SUPP", "Attendance Supplement SD", 3, 4, "District: Fenwick (window)", {}, {"06", "57"},
         {"601", "5701"}, "4.25"},
        {"ATT_SD_BS", "Court-Ordered Voluntary Pupil Transfer", 3, 3, "District: Fenwick Unified", {}, {"06", "57"},
         {"601", "5701"}, "4.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " group " + std::to_string(c.group));
        recorder_->clear();
        app().gPrintLog.clear();
        app().gGlobalParam.LogonUserGroup = c.group;
        run(c.form, c.display);
        ASSERT_EQ(jobs().size(), 3u);
        // The layout name is built from the form name, for example "rptATT_SD_SUPPSUMMARY_11".
        const std::string stem = std::string("rpt") + c.form + "SUMMARY_";
        EXPECT_EQ(layouts(), QStringList({q(stem + "11"), q(stem + "22"), q(stem + "33")}));
        EXPECT_EQ(app().gPrintLog, line(c.display, c.tabs, " - Report Printed"));
        const PrintJobRecord& first = jobs()[0];
        EXPECT_EQ(text(first, "lblDistrictName"), c.districtLabel);
        EXPECT_EQ(texts(first, "Text17"), c.groupDistricts);
        EXPECT_EQ(texts(first, "txtRES_COUNTY_ID"), c.residenceCounties);
        EXPECT_EQ(texts(first, "txtRES_SCHOOL_DISTRICT_ID"), c.residenceDistricts);
        EXPECT_EQ(text(first, "sumREGSCHL_KINDER"), c.totalT);
        EXPECT_EQ(text(jobs()[2], "Label10"), "Section 3 Page 1 of 1");
        // This cumulative figure prints as a whole number, unlike the two decimals of the totals
        // in section 1.
        EXPECT_EQ(text(jobs()[2], "sumGRADE1TO12_CUM_ADA"), "40");
    }
}

// --- charter revenue limit -----------------------------------------------------------------------

TEST_F(SummaryReportTest, CharterRevenueLimitByUserGroup) {
    const std::string keys = "FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID";
    auto key = [](int32_t d, int32_t s) { return std::vector<Value>{Value(2003), Value(2), Value(57), Value(d), Value(s)}; };
    // The three charters total 10.50, -1234.50 and 4.00. The county office therefore gets -1220.00
    // and district 5701, with the first two, -1224.00; both are printed in parentheses.
    row("ATT_CS_RL", keys, key(5701, 5700011), {{"ELEM_REGSCHL_KINDER", Value(10.0)}, {"HIGH_REGSCHL_KINDER", Value(0.5)}});
    row("ATT_CS_RL", keys, key(5701, 5700012), {{"ELEM_REGSCHL_KINDER", Value(-1234.5)}});
    row("ATT_CS_RL", keys, key(5702, 5700021), {{"ELEM_REGSCHL_KINDER", Value(4.0)},
                                               {"ELEM_GRADE1TO12_CUM_ENROLL", Value(77.0)}});
    // A name found nowhere else, so that a label showing it must have been taken from the window's
    // copy.
    main.DistrictName = "Alder (window)";
    main.DistrictID = 5701;
    struct Case {
        int group;
        int32_t district, school;
        const char* schoolName;
        QString districtLabel, districtId, schoolId;
        QStringList groupDistricts, schools;
        QString totalT;
    };
    // Group 2 prints no district label at all, but does print an empty school number. The district
    // user's label carries the window's name. The charter user's label reads "Alder Elementary",
    // which is neither the window's name nor the global "Fenwick Unified" and stands only in the
    // directory rows. That user sees one school, so neither district nor school headers are
    // printed.
    const Case cases[] = {
        {2, 5701, 0, "", "<none>", "<none>", "", {"5701", "5702"}, {"5700011", "5700012", "5700021"}, "(1,220.00)"},
        {3, 5701, 0, "", "District: Alder (window)", "5701", "", {}, {"5700011", "5700012"}, "(1,224.00)"},
        {4, 5701, 5700012, "Alder Arts Charter", "District: Alder Elementary : Alder Arts Charter", "5701", "5700012",
         {}, {}, "(1,234.50)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        recorder_->clear();
        app().gPrintLog.clear();
        // The district and school are set in the global parameters for every case, as the charter
        // user's scope depends on them; main keeps its district throughout.
        GlobalParam& g = app().gGlobalParam;
        g.LogonUserGroup = c.group;
        g.DistrictID = c.district;
        g.SchoolId = c.school;
        g.SchoolName = c.schoolName;
        run("ATT_CS_RL", "Attendance Charter School - Revenue Limit");
        ASSERT_EQ(jobs().size(), 6u);
        // The sixth and last job has suffix 77 but is labelled Section 6, since the numbering
        // follows the position and not the suffix.
        EXPECT_EQ(layouts().last(), "rptATT_CS_RLSUMMARY_77");
        EXPECT_EQ(text(jobs()[5], "Label10"), "Section 6 Page 1 of 1");
        EXPECT_EQ(app().gPrintLog, line("Attendance Charter School - Revenue Limit", 3, " - Report Printed"));
        const PrintJobRecord& first = jobs()[0];
        EXPECT_EQ(text(first, "lblDistrictName"), c.districtLabel);
        EXPECT_EQ(text(first, "lblDistrictID"), c.districtId);
        EXPECT_EQ(text(first, "lblSchoolID"), c.schoolId);
        EXPECT_EQ(text(first, "lblCountyID"), "57");
        EXPECT_EQ(texts(first, "Text19"), c.groupDistricts);
        EXPECT_EQ(texts(first, "Text17"), c.schools);
        EXPECT_EQ(text(first, "sumREGSCHL_KINDER"), c.totalT);
    }
    // Enrollment without decimals (section 3, A-25).
    recorder_->clear();
    // District 5701 and school 5700012 are still set from the last case. The 77 belongs to a
    // charter of 5702, so finding it also shows that the county office's scope ignores both
    // settings.
    app().gGlobalParam.LogonUserGroup = 2;
    run("ATT_CS_RL");
    ASSERT_EQ(jobs().size(), 6u);
    EXPECT_EQ(text(jobs()[2], "sumELEM_GRADE1TO12_CUM_ENROLL"), "77");
}

// --- charter block grant ---------------------------------------------------------------------------

// The form keeps a charter's figures per record type and residence district in blocks of grade
// spans; the summary sums each school's rows into the state form's E/H lines: resident lines from
// type 1 rows, non-resident from type 11, hours from type 2, kindergarten to grade 8 elementary and
// grades 9-12 high school, the special day class block (2) summed over its spans.
TEST_F(SummaryReportTest, CharterBlockGrantByUserGroup) {
    const std::string keys = "FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
                             "RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO";
    // Here the period, record type and form number vary as well. The type decides which lines of
    // the summary a row feeds, so one school needs several rows for all its sections to have
    // figures.
    auto key = [](int32_t period, int32_t d, int32_t s, int32_t resDistrict, int type, int formNo) {
        return std::vector<Value>{Value(2003), Value(period), Value(57),         Value(d),     Value(s),
                                  Value(57),   Value(resDistrict), Value(type), Value(formNo)};
    };
    // Alder Charter (elementary district: the form's elementary and high school layout, 43).
    row("ATT_CS_BG_U", keys, key(2, 5701, 5700011, 5701, 1, 43),
        {{"Kinder1", Value(10.25)}, {"ClassKinder1", Value(4.0)}, {"G9to121", Value(2.5)}, {"Kinder2", Value(1.0)},
         {"G1to32", Value(0.5)}, {"G9to122", Value(0.25)}});
    // A second resident row of the same charter for another residence district. The summary adds
    // the two into one school line: 10.25 + 1.50 = 11.75.
    row("ATT_CS_BG_U", keys, key(2, 5701, 5700011, 5702, 1, 43), {{"Kinder1", Value(1.5)}});
    // The non-resident row of the same charter. Its 3.00 and -1.25 must show only in the
    // non-resident sections and stay out of the 11.75 above.
    row("ATT_CS_BG_U", keys, key(2, 5701, 5700011, 5703, 11, 43),
        {{"Kinder1", Value(3.0)}, {"G9to121", Value(-1.25)}, {"RES_ELEM_SP_ED_KINDER", Value(0.75)}});
    // The hours row: 120 elementary and 30 high school make the 150.00 expected in the eighth
    // section.
    row("ATT_CS_BG_U", keys, key(2, 5701, 5700011, 5701, 2, 43),
        {{"ELEM_SUMMERSCHL_GRADEK12_CORE", Value(120)}, {"HIGH_SUMMERSCHL_GRADEK12_CORE", Value(30)},
         {"ELEM_SUPPL_INS_HR_TOT", Value(1200)}});
    // A negative figure larger than the first charter's total turns both the district's and the
    // county's totals negative.
    row("ATT_CS_BG_U", keys, key(2, 5701, 5700012, 5701, 1, 43), {{"Kinder1", Value(-20.0)}});
    // Fenwick Charter (unified layout, 45), and a P-1 row that no P-2 summary shows.
    row("ATT_CS_BG_U", keys, key(2, 5702, 5700021, 5702, 1, 45), {{"Kinder1", Value(4.0)}});
    // If the period were not applied, Fenwick Charter would show 104.00 instead of 4.00.
    row("ATT_CS_BG_U", keys, key(1, 5702, 5700021, 5702, 1, 45), {{"Kinder1", Value(100.0)}});
    main.DistrictName = "Alder (window)";
    main.DistrictID = 5701;

    const QStringList expectedLayouts{"rptATT_CS_BG_USUMMARY_11", "rptATT_CS_BG_USUMMARY_22", "rptATT_CS_BG_USUMMARY_33",
                                      "rptATT_CS_BG_USUMMARY_44", "rptATT_CS_BG_USUMMARY_55", "rptATT_CS_BG_USUMMARY_66",
                                      "rptATT_CS_BG_USUMMARY_77", "rptATT_CS_BG_USUMMARY_88", "rptATT_CS_BG_USUMMARY_99"};
    struct Case {
        int group;
        int32_t district, school;
        const char* schoolName;
        QString districtLabel, districtId, schoolId;
        QStringList groupDistricts, schools, kinder;
        QString kinderTotal;
    };
    const Case cases[] = {
        {2, 5701, 0, "", "<none>", "<none>", "", {"5701", "5702"}, {"5700011", "5700012", "5700021"},
         {"11.75", "(20.00)", "4.00"}, "(4.25)"},
        {3, 5701, 0, "", "District: Alder (window)", "5701", "", {}, {"5700011", "5700012"}, {"11.75", "(20.00)"},
         "(8.25)"},
        {4, 5701, 5700012, "Alder Arts Charter", "District: Alder Elementary : Alder Arts Charter", "5701", "5700012",
         {}, {}, {"(20.00)"}, "(20.00)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        recorder_->clear();
        app().gPrintLog.clear();
        GlobalParam& g = app().gGlobalParam;
        g.LogonUserGroup = c.group;
        g.DistrictID = c.district;
        g.SchoolId = c.school;
        g.SchoolName = c.schoolName;
        run("ATT_CS_BG_U", "Attendance Charter School - Block Grant");
        // ASSERT and not EXPECT, because the loop below reads nine jobs by index and must not
        // start with fewer.
        ASSERT_EQ(layouts(), expectedLayouts);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(text(jobs()[i], "Label10"), QStringLiteral("Section %1 Page 1 of 1").arg(i + 1));
        EXPECT_EQ(app().gPrintLog, line("Attendance Charter School - Block Grant", 3, " - Report Printed"));
        const PrintJobRecord& first = jobs()[0];
        EXPECT_EQ(text(first, "lblDistrictName"), c.districtLabel);
        EXPECT_EQ(text(first, "lblDistrictID"), c.districtId);
        EXPECT_EQ(text(first, "lblSchoolID"), c.schoolId);
        EXPECT_EQ(text(first, "lblCountyID"), "57");
        EXPECT_EQ(text(first, "lblCountyName"), "County: Testmoor");
        EXPECT_EQ(texts(first, "Text19"), c.groupDistricts);
        EXPECT_EQ(texts(first, "Text17"), c.schools);
        EXPECT_EQ(texts(first, "txtRES_ELEM_KINDER"), c.kinder);
        EXPECT_EQ(text(first, "sumRES_ELEM_KINDER"), c.kinderTotal);
        // Kindergarten has no high school part, so the combined total equals the elementary one.
        EXPECT_EQ(text(first, "sumRES_KINDER"), c.kinderTotal);
    }

    // The county office's figures line by line: (job, total box, text).
    recorder_->clear();
    // The last case ran as a charter user, whose scope holds only the -20.00 row; the figures
    // below need all the charters.
    app().gGlobalParam.LogonUserGroup = 2;
    run("ATT_CS_BG_U");
    ASSERT_EQ(jobs().size(), 9u);
    struct Figure {
        int job;
        const char* box;
        const char* text;
    };
    // Each figure is traced to a row above. The special day class block of Alder Charter has 1.00
    // in kindergarten and 0.50 in grades 1-3, which make 1.50 elementary; with 0.25 from grades
    // 9-12 the combined line is 1.75. The job index is zero-based, so job 6 is Section 7.
    const Figure figures[] = {
        {0, "sumAdaResClassEK", "4.00"},
        {1, "sumRES_HIGH_GRADE9TO12", "2.50"},     // grades 9-12 are high school
        {1, "sumRES_GRADE9TO12", "2.50"},
        {1, "sumSpDayElem", "1.50"},               // K and 1-3 of the special day class block
        {1, "sumSpDayHigh", "0.25"},
        {1, "sumSpDay", "1.75"},
        {2, "sumNRES_ELEM_KINDER", "3.00"},        // the non-resident row
        {3, "sumNRES_HIGH_GRADE9TO12", "(1.25)"},
        {3, "sumNRES_GRADE9TO12", "(1.25)"},
        {6, "sumNRES_ELEM_SP_ED_KINDER", "0.75"},  // B-11: section B of the non-resident row
        {5, "sumRES_SP_ED_KINDER", "0.00"},        // B-1: no resident special education
        {7, "sumSUMMERSCHL_GRADEK12_CORE", "150.00"},  // C-1: hours, E + H, in the ADA format
        {8, "sumELEM_SUPPL_INS_HR_TOT", "1,200.00"},   // C-9
    };
    for (const Figure& f : figures) {
        SCOPED_TRACE(f.box);
        EXPECT_EQ(text(jobs()[f.job], f.box), f.text);
    }
    // Section 4 has no line A-25.
    const PrintJobRecord& fourth = jobs()[3];
    // The headings of two neighbouring lines are checked, so a line put between them or a shifted
    // number would show. Each heading must also occur exactly once.
    EXPECT_EQ(texts(fourth, "lblHeading3"), QStringList{"A-24"});
    EXPECT_EQ(texts(fourth, "lblHeading4"), QStringList{"A-26"});
}

TEST_F(SummaryReportTest, CharterBlockGrantWithoutRowsOrForOtherGroups) {
    // The only row of this county is in P-1, for district 5702, which is also the district set in
    // SetUp.
    exec("INSERT INTO ATT_CS_BG_U (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
         "RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO, Kinder1) VALUES (2003, 1, 57, 5702, 5700021, 57, 5702, 1, 45, 3.5)");
    struct Case {
        int group;
        int32_t period;
    };
    // In the first two cases the groups have this summary and the row is in their scope but for
    // its period. The last two ask for the row's own period, so there it is the group that leaves
    // the report without records.
    const Case cases[] = {{2, 2}, {3, 2}, {5, 1}, {1, 1}};  // no P-2 rows; groups without the summary
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        recorder_->clear();
        app().gPrintLog.clear();
        app().gGlobalParam.LogonUserGroup = c.group;
        app().gGlobalParam.ReportPeriod = c.period;
        run("ATT_CS_BG_U", "Block Grant");
        EXPECT_TRUE(jobs().empty());
        EXPECT_EQ(app().gPrintLog, line("Block Grant", 3, " - No Records to Print"));
    }
    // The name is compared with its case.
    recorder_->clear();
    // The log must be empty before this run, as an empty log is what tells an unknown name from a
    // form without records.
    app().gPrintLog.clear();
    app().gGlobalParam.LogonUserGroup = 2;
    app().gGlobalParam.ReportPeriod = 1;
    run("att_cs_bg_u");
    EXPECT_TRUE(jobs().empty());
    EXPECT_EQ(app().gPrintLog, "");
    // The same data and settings print nine sections once the case is right, so the empty result
    // above was due to the name alone. The blanks around it are trimmed.
    run(" ATT_CS_BG_U ");
    EXPECT_EQ(jobs().size(), 9u);
}

// --- the demo's own rows -------------------------------------------------------------------------

// The demo (2003, P-2) lets each of these summaries show what it is for: the county office of
// Brannoch sees the basic aid supplement of Coldwater's charter (its district is not flagged,
// Ashgrove's is) with residents of two counties; its charter revenue-limit summary has charters
// in two districts; Harrow Bay's supplement and basic aid choice rows come from two residence
// counties. Checked by presence, so that rows other demos add do not matter.
TEST_F(SummaryReportTest, DemoRowsShowEachSummarysGroups) {
    // The scope must come from the global parameters here: main still holds county 57, while the
    // expected rows belong to counties 7 and 19. The district is set to 0 because 5702 belongs to
    // the test county.
    GlobalParam& g = app().gGlobalParam;
    g.LogonUserGroup = 2;
    g.DistrictID = 0;
    struct Case {
        int32_t county;
        const char* form;
        const char* box;  // job 0
        QStringList present, absent;
    };
    // A form with two boxes to check has two cases and is printed again for each. School numbers
    // are shown with seven digits, so the leading zero is part of the expected text.
    const Case cases[] = {
        {7, "CS_BA", "txtSCHOOL_DISTRICT_ID", {"61003"}, {"61001"}},
        {7, "CS_BA", "txtRES_SCHOOL_DISTRICT_NAME",
         {"Coldwater Joint Union High School District", "Glenmoor Union High School District"}, {}},
        {7, "ATT_CS_RL", "Text19", {"61003", "61004"}, {}},
        {7, "ATT_CS_RL", "Text17", {"0730009", "0730005"}, {}},
        {19, "ATT_SD_SUPP", "txtRES_COUNTY_NAME", {"Corrisande", "Fenwarra"}, {}},
        {19, "ATT_SD_BS", "txtRES_COUNTY_NAME", {"Corrisande", "Fenwarra"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.box);
        recorder_->clear();
        g.CountyID = c.county;
        run(c.form);
        ASSERT_FALSE(jobs().empty());
        const QStringList shown = texts(jobs()[0], c.box);
        // Only membership is checked, with neither order nor count, and the whole list goes into
        // the message so a failure shows what was printed.
        for (const QString& p : c.present) EXPECT_TRUE(shown.contains(p)) << p.toStdString() << " in " << shown.join(", ").toStdString();
        for (const QString& a : c.absent) EXPECT_FALSE(shown.contains(a)) << a.toStdString();
    }
}

// --- county office community school and special education ----------------------------------------

TEST_F(SummaryReportTest, CountyOfficeFormsByResidenceWithPlainGrandTotals) {
    // These tables name the residence columns ResCountyName and ResSchoolDistName, unlike the
    // attendance forms above, so the key list is written out again.
    const std::string keys = "FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
                             "RES_SCHOOL_DISTRICT_ID, ResCountyName, ResSchoolDistName";
    // The rows belong to the county office, with district and school 0, and differ only by
    // residence.
    auto key = [](int32_t rc, int32_t rd, const char* rcn, const char* rdn) {
        return std::vector<Value>{Value(2003), Value(2), Value(57), Value(0), Value(0), Value(rc), Value(rd),
                                  Value(std::string(rcn)), Value(std::string(rdn))};
    };
    for (const char* table : {"ATTCOECCSE", "ATTCOECHCCSE"}) {
        // The rows are inserted as 5702, 601, 5701 on purpose of order: the report must list them
        // by residence county and then district, as 601, 5701, 5702.
        row(table, keys, key(57, 5702, "Testmoor", "Fenwick Unified"), {{"TotalADAElementary", Value(-1234.5)}});
        row(table, keys, key(6, 601, "Orlen", "Orlen City"), {{"TotalADAElementary", Value(10.0)}});
        row(table, keys, key(57, 5701, "Testmoor", "Alder Elementary"), {{"TotalADAHigh", Value(-10.0)}});
    }
    app().gGlobalParam.LogonUserGroup = 3;  // the logon group plays no part
    // The mixed case shows that this name is matched without regard to case; the layout name is in
    // capitals all the same.
    run("AttCoeCcSe", "County Community School and Special Education ADA");
    ASSERT_EQ(jobs().size(), 1u);
    const PrintJobRecord& job = jobs()[0];
    EXPECT_EQ(job.layout, "rptATTCOECCSESUMMARY_11");
    EXPECT_EQ(texts(job, "txtRES_SCHOOL_DISTRICT_ID"), QStringList({"601", "5701", "5702"}));
    // 5701 has only a high school figure, so its elementary text is empty, yet its total on the
    // next line is that figure, (10.00).
    EXPECT_EQ(texts(job, "txtTotalADAElementary"), QStringList({"10.00", "", "(1,234.50)"}));
    EXPECT_EQ(texts(job, "txtTotalADA"), QStringList({"10.00", "(10.00)", "(1,234.50)"}));
    // 10.00 - 1234.50 = -1224.50, and with the -10.00 of high school -1234.50. The grand totals
    // carry a minus sign, while the detail lines above put the same kind of figure in parentheses.
    EXPECT_EQ(text(job, "sumTotalADAElementary"), "-1,224.50");
    EXPECT_EQ(text(job, "sumTotalADAHigh"), "-10.00");
    EXPECT_EQ(text(job, "sumTotalADA"), "-1,234.50");
    EXPECT_EQ(text(job, "lblTotalT"), "Grand Total");
    EXPECT_EQ(text(job, "lblDistrictName"), "District: Fenwick Unified");
    EXPECT_EQ(text(job, "lblDistrictID"), "5702");
    EXPECT_EQ(text(job, "lblCountyID"), "57");
    EXPECT_EQ(app().gPrintLog, line("County Community School and Special Education ADA", 2, " - Report Printed"));

    recorder_->clear();
    app().gPrintLog.clear();
    run("ATTCOECHCCSE", "Charter Community");
    ASSERT_EQ(jobs().size(), 2u);
    EXPECT_EQ(layouts(), QStringList({"rptATTCOECHCCSESUMMARY_11", "rptATTCOECHCCSESUMMARY_22"}));
    EXPECT_EQ(text(jobs()[0], "Label10"), "Section 1 Page 1 of 1");
    // Both jobs of this form read "Section 1"; the number does not go up with the job as it does
    // in the other summaries.
    EXPECT_EQ(text(jobs()[1], "Label10"), "Section 1 Page 1 of 1");
    EXPECT_EQ(text(jobs()[1], "lblHeading1"), "A-9");
    EXPECT_EQ(text(jobs()[1], "sumTotalADA"), "-1,234.50");
    EXPECT_EQ(app().gPrintLog, line("Charter Community", 2, " - Report Printed"));

    recorder_->clear();
    app().gPrintLog.clear();
    // No row of this county is in period 3, so the form is recognised but has nothing to print.
    app().gGlobalParam.ReportPeriod = 3;
    run("ATTCOECCSE", "County Community");
    EXPECT_TRUE(jobs().empty());
    EXPECT_EQ(app().gPrintLog, line("County Community", 2, " - No Records to Print"));
}

// --- charter basic aid supplement ----------------------------------------------------------------

class BasicAidSummaryTest : public SummaryReportTest {
protected:
    // Adds one charter row for a residence district. ClassADA is stored as a1 - 1, so the two
    // columns can never hold the same figure and a mix-up between them would show in the totals.
    void charter(int32_t district, int32_t school, int32_t resCounty, const char* resCountyName, int32_t resDistrict,
                 const char* resDistrictName, double a1, int32_t period = 2) {
        row("CS_BA",
            "FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, "
            "RES_COUNTY_NAME, RES_SCHOOL_DISTRICT_NAME, ADA_TOT, ClassADA",
            {Value(2003), Value(period), Value(57), Value(district), Value(school), Value(resCounty), Value(resDistrict),
             Value(std::string(resCountyName)), Value(std::string(resDistrictName)), Value(a1), Value(a1 - 1)},
            {});
    }
};

// Worked example: a district user, two charters with A-1 12.5 and 7.25 from one residence
// district and -3.5 from another: lines 19.75 and (3.50), district total 16.25.
TEST_F(BasicAidSummaryTest, DistrictUserWorkedExample) {
    // These two rows share a residence district and must merge into one line, 12.50 + 7.25 =
    // 19.75. Both charters belong to the same district, so the user sees them together.
    charter(5701, 5700011, 57, "Testmoor", 5702, "Fenwick Unified", 12.5);
    charter(5701, 5700012, 57, "Testmoor", 5702, "Fenwick Unified", 7.25);
    charter(5701, 5700012, 57, "Testmoor", 5703, "Gorse Union High", -3.5);
    charter(5701, 5700011, 57, "Testmoor", 5702, "Fenwick Unified", 100.0, 1);  // P-1 stays out
    app().gGlobalParam.LogonUserGroup = 3;
    app().gGlobalParam.DistrictID = 5701;
    // The district is changed in the window's copy along with the global one, so the scope and the
    // labels speak of the same district.
    main.DistrictID = 5701;
    main.DistrictName = "Alder Elementary";
    run("CS_BA", "Basic Aid Supplement Charter School");
    ASSERT_EQ(jobs().size(), 1u);
    const PrintJobRecord& job = jobs()[0];
    EXPECT_EQ(job.layout, "rptCS_BASUMMARY_11");
    EXPECT_EQ(job.orientation, Orientation::Landscape);
    EXPECT_EQ(texts(job, "sumResDistrictADA_TOT"), QStringList({"19.75", "(3.50)"}));
    // ClassADA is one less per row: 11.50 + 6.25 = 17.75 for the merged line of two rows and -3.50
    // - 1 = -4.50 for the single one.
    EXPECT_EQ(texts(job, "sumResDistrictClassADA"), QStringList({"17.75", "(4.50)"}));
    EXPECT_EQ(texts(job, "sumDistrictADA_TOT"), QStringList({"16.25"}));
    EXPECT_EQ(text(job, "lblDistrictTotal"), "Total ADA and Classroom based ADA");
    EXPECT_EQ(texts(job, "txtRES_COUNTY_ID"), QStringList({"57"}));
    // A hidden part leaves no item in the job, so the check is for an empty list and not for an
    // empty text.
    EXPECT_TRUE(job.rendered.find("txtCOUNTY_NAME").empty()) << "no county line";
    EXPECT_TRUE(job.rendered.find("txtSCHOOL_DISTRICT_NAME").empty()) << "no district heading";
    EXPECT_TRUE(job.rendered.find("lblGrandTotal").empty()) << "no grand total";
    EXPECT_EQ(text(job, "lblDistrictName"), "District: Alder Elementary");
    EXPECT_EQ(text(job, "lblDistrictID"), "5701");
    EXPECT_EQ(text(job, "lblCountyID"), "57");
    EXPECT_EQ(text(job, "lblCountyName"), "County: Testmoor");
    EXPECT_EQ(text(job, "Label10"), "Page 1 of 1");
    EXPECT_EQ(app().gPrintLog, line("Basic Aid Supplement Charter School", 4, " - Report Printed"));
}

TEST_F(BasicAidSummaryTest, CountyOfficeLeavesOutFlaggedDistricts) {
    // The logon group is still the 2 of SetUp, the county office, for the whole test.
    charter(5701, 5700011, 57, "Testmoor", 5702, "Fenwick Unified", 12.5);
    charter(5701, 5700012, 57, "Testmoor", 5702, "Fenwick Unified", 7.25);
    charter(5702, 5700021, 6, "Orlen", 601, "Orlen City", 5.0);
    struct Case {
        const char* what;
        const char* flag;  // SQL flagging a directory row, or empty
        QStringList districts;
        QStringList aggregates;  // A-1 per residence line
        QStringList totals;
    };
    // The cases share one database and build on each other: the flag set by the second still holds
    // in the third, where 5702 and 5701 are both left out and nothing remains. A flag on a single
    // charter's row removes its whole district, and the third case shows that the district number
    // alone is matched, whatever the year or county of the flagged row.
    const Case cases[] = {
        {"none flagged", "", {"5701", "5702"}, {"19.75", "5.00"}, {"19.75", "5.00"}},
        {"a charter of 5702 flagged",
         "UPDATE QEL_LEAS SET CS_BA_CHARTER_FILL_BY_DIST = -1 WHERE COUNTY_ID = 57 AND SCHOOL_ID = 5700021",
         {"5701"}, {"19.75"}, {"19.75"}},
        {"the district flagged in another county and year",
         "INSERT INTO QEL_LEAS (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, CS_BA_CHARTER_FILL_BY_DIST) "
         "VALUES (2004, 58, 5701, 5800001, -1)",
         {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty string means that the case changes nothing.
        if (*c.flag) exec(c.flag);
        recorder_->clear();
        app().gPrintLog.clear();
        run("CS_BA", "Basic Aid");
        if (c.districts.isEmpty()) {
            EXPECT_TRUE(jobs().empty());
            EXPECT_EQ(app().gPrintLog, line("Basic Aid", 4, " - No Records to Print"));
            continue;
        }
        ASSERT_EQ(jobs().size(), 1u);
        const PrintJobRecord& job = jobs()[0];
        EXPECT_EQ(job.layout, "rptCSBACOUNTYSUMMARY_11");
        EXPECT_EQ(texts(job, "txtSCHOOL_DISTRICT_ID"), c.districts);
        // One line per residence district, adding up the charters: 5701 has two charters with
        // residents of 5702, which give 19.75.
        EXPECT_EQ(texts(job, "txtAggregate1"), c.aggregates);
        EXPECT_EQ(texts(job, "sumADA_TOT"), c.totals);
        EXPECT_TRUE(job.rendered.find("txtCOUNTY_ID").empty()) << "the county header is not visible";
        EXPECT_EQ(text(job, "lblDistrictName"), "");
    }
}

TEST_F(BasicAidSummaryTest, CharterUserGetsItsRowsByResidenceCounty) {
    charter(5701, 5700011, 57, "Testmoor", 5702, "Fenwick Unified", 12.5);
    // Two districts of one residence county, so that county's subtotal adds more than one line:
    // -2.00 + 1.00 = -1.00.
    charter(5701, 5700011, 6, "Orlen", 601, "Orlen City", -2.0);
    charter(5701, 5700011, 6, "Orlen", 602, "Orlen Hills", 1.0);
    // Same district and same residence as the first row, so if the school were not part of the
    // scope the 12.50 would become 19.75.
    charter(5701, 5700012, 57, "Testmoor", 5702, "Fenwick Unified", 7.25);  // another charter
    GlobalParam& g = app().gGlobalParam;
    g.LogonUserGroup = 4;
    g.DistrictID = 5701;
    g.DistrictName = "Alder Elementary";
    g.SchoolId = 5700011;
    g.SchoolName = "Alder Charter";
    // The window's district name stays "Fenwick Unified", so the label expected below cannot have
    // come from there.
    main.DistrictID = 5701;
    run("CS_BA", "Basic Aid");
    ASSERT_EQ(jobs().size(), 1u);
    const PrintJobRecord& job = jobs()[0];
    EXPECT_EQ(job.layout, "rptCS_BACHARTERSUMMARY_11");
    EXPECT_EQ(texts(job, "txtRES_COUNTY_ID"), QStringList({"06", "57"}));
    EXPECT_EQ(texts(job, "txtADA_TOT"), QStringList({"(2.00)", "1.00", "12.50"}));
    EXPECT_EQ(texts(job, "sumADA_TOT"), QStringList({"(1.00)", "12.50"}));
    EXPECT_EQ(text(job, "lblDistrictName"), "District: Alder Elementary : Alder Charter");
    EXPECT_EQ(text(job, "lblSchoolID"), "5700011");
    EXPECT_EQ(text(job, "lblDistrictID"), "5701");
}

// --- ROC/P schools and miscellaneous funds -------------------------------------------------------

TEST_F(SummaryReportTest, RocpScopeByLogonGroupAndCategory) {
    // Adds one school with its ROC/P number and name. The ROC/P's own district is always 5703,
    // while the school's district varies, so the two can differ in a row.
    auto school = [&](int32_t district, int32_t schoolId, int32_t rop, const char* ropName, double a2) {
        exec("INSERT INTO RocpSchool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, "
             "ROP_DISTRICT, ROPNAME, ROPDISTNAME, HIGHSCHOOL, TotalGrades9to12ADASmallHighSchool) "
             "VALUES (2003, 2, 57, ?, ?, ?, 5703, ?, 'Gorse Union High', 'School', ?)",
             {Value(district), Value(schoolId), Value(rop), Value(std::string(ropName)), Value(a2)});
    };
    school(5702, 5700031, 5790, "Testmoor ROP", 10.0);
    // The ROC/P number is the same as in the first row and only the name differs, yet the summary
    // must give it a group and a subtotal of its own.
    school(5702, 5700032, 5790, "Testmoor ROP East", 2.5);  // one ROP, two names: two groups
    school(5703, 5700033, 5790, "Testmoor ROP", 1.0);
    main.DistrictName = "Fenwick Unified";
    main.DistrictID = 5702;
    main.CountyName = "Testmoor";
    struct Case {
        int logon, category;
        QStringList groups;    // ROPNAME per group
        QStringList subtotals;
        QString total;
    };
    // The result depends on the pair of logon group and category. Only 2 with 3 includes the
    // school of 5703, which makes the first group 10.00 + 1.00 = 11.00 and the total 13.50. The
    // pairs 3/3 and 2/2 both stop at the two schools of 5702, with 12.50. 3 with 2 prints nothing,
    // although 3 with 3 does, so the logon group alone does not decide.
    const Case cases[] = {
        {3, 3, {"Testmoor ROP", "Testmoor ROP East"}, {"10.00", "2.50"}, "12.50"},
        {2, 2, {"Testmoor ROP", "Testmoor ROP East"}, {"10.00", "2.50"}, "12.50"},
        {2, 3, {"Testmoor ROP", "Testmoor ROP East"}, {"11.00", "2.50"}, "13.50"},
        {4, 4, {}, {}, ""},
        {3, 2, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.logon) + "/" + std::to_string(c.category));
        recorder_->clear();
        app().gPrintLog.clear();
        app().gGlobalParam.LogonUserGroup = c.logon;
        app().gGlobalParam.UserGroup = c.category;
        run("ROCPSCHOOL", "Small High School ROC/P");
        if (c.groups.isEmpty()) {
            EXPECT_TRUE(jobs().empty());
            EXPECT_EQ(app().gPrintLog, line("Small High School ROC/P", 1, " - No Records to Print"));
            continue;
        }
        ASSERT_EQ(jobs().size(), 1u);
        const PrintJobRecord& job = jobs()[0];
        EXPECT_EQ(job.layout, "rptROCPSUMMARY");
        EXPECT_EQ(texts(job, "txtROPNAME"), c.groups);
        EXPECT_EQ(texts(job, "subTotalGrades9to12ADASmallHighSchool"), c.subtotals);
        EXPECT_EQ(text(job, "sumTotalGrades9to12ADASmallHighSchool"), c.total);
        EXPECT_EQ(text(job, "lblCountyID"), "57");
        EXPECT_EQ(text(job, "lblDistrictID"), "5702");
        // The caption joins the display name, year, period, county and district with a single
        // backslash between blanks, written double here for the C++ string.
        EXPECT_EQ(job.caption, "Small High School ROC/P \\ Fiscal Year:  2003-04 \\ P-2 \\ County: Testmoor \\ "
                               "District: Fenwick Unified");
        EXPECT_EQ(app().gPrintLog, line("Small High School ROC/P", 1, " - Report Printed"));
    }
}

TEST_F(SummaryReportTest, MiscellaneousFundsByResidenceDistrictType) {
    // Adds one residence district's funds. The total is stored with the row as the sum of its two
    // parts, since the table has a column of its own for it.
    auto misc = [&](int32_t resDistrict, double royalties, double lieu) {
        exec("INSERT INTO TaxMisc (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
             "RES_SCHOOL_DISTRICT_ID, RoyaltiesBonuses, FederalStateCountyLieuofTaxe, Total) "
             "VALUES (2003, 2, 57, 0, 0, 57, ?, ?, ?, ?)",
             {Value(resDistrict), Value(royalties), Value(lieu), Value(royalties + lieu)});
    };
    // Run before any row exists for this county, to get the log line for an empty summary.
    run("TaxMisc", "Miscellaneous Funds");
    EXPECT_TRUE(jobs().empty());
    // This form uses 7 tabs when there is nothing to print and 2 when the report is printed, so
    // the two lines are not interchangeable.
    EXPECT_EQ(app().gPrintLog, line("Miscellaneous Funds", 7, " - No Records to Print"));

    // The rows give neither a type nor a name; both come from the directory entry of the residence
    // district that SetUp added.
    misc(5702, 100.0, 50.0);
    misc(5701, 10.0, 0.0);
    misc(5703, 0.0, 7.5);
    // Only the log needs clearing, as the first run recorded no job.
    app().gPrintLog.clear();
    run("TAXMISC", "Miscellaneous Funds");
    ASSERT_EQ(jobs().size(), 1u);
    const PrintJobRecord& job = jobs()[0];
    // The groups follow the type in alphabetical order and not the district number: 5701, 5703,
    // 5702.
    EXPECT_EQ(texts(job, "txtResDistrictType"), QStringList({"ELEMENTARY", "HIGH", "UNIFIED"}));
    EXPECT_EQ(texts(job, "txtRESSCHOOLDISTNAME"), QStringList({"Alder Elementary", "Gorse Union High", "Fenwick Unified"}));
    // The sum of the stored totals: 150.00 + 10.00 + 7.50.
    EXPECT_EQ(text(job, "sumTotal"), "167.50");
    EXPECT_EQ(app().gPrintLog, line("Miscellaneous Funds", 2, " - Report Printed"));
}

}  // namespace

}  // namespace print_summary_report_test
