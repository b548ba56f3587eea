// The special reports: the report factory's table, the grouped report queries and their pivot,
// the district ADA totals, and the small school, county-program charter, infant-funding and
// entry-screen data reports run on the demo database with fixture rows, their jobs recorded.
#include <gtest/gtest.h>

#include "core/app_state.h"
#include "printing/grouped_query.h"
#include "printing/layouts/special_layouts.h"
#include "printing/print_output.h"
#include "printing/report_factory.h"
#include "printing/special_reports.h"
#include "support/program_db_fixture.h"
#include "support/report_fixture.h"

namespace print_special_reports_test {

namespace {

using namespace corvanta;
using namespace corvanta::printing;

// --- the report factory ----------------------------------------------------------------------

TEST(SpecialReportFactoryTest, NamesGiveTheirLayoutOrNone) {
    registerBuiltInLayouts();
    struct Case {
        const char* name;
        const char* layout;  // empty: none
    };
    // Names are matched whole and without regard to case: "att_sd" and "RPTCERTPAGE" find their
    // layouts, while "INFANTFUNDING", the mere start of three known names, finds none.
    const Case cases[] = {
        {"InfantFundingJustification", "rptInfantFundingJustification"},
        {"INFANTFUNDINGTRANSFER", "rptInfantFundingTransfer"},
        {"infantfundingallocationdata", "rptInfantFundingAllocation"},
        {"BRL_SD_NSES_ADASUMMARY_11", "rptBRL_SD_NSES_ADASUMMARY_11"},
        {"BRL_SD_NSHS_ADASUMMARY_11", ""},  // its twins are not in the table
        {"BRL_SD_NSCHS_ADASUMMARY_11", ""},
        {"att_sd", "rptATT_SD"},
        {"tax", ""},
        {"", ""},
        {"ROCPLOCAL", ""},
        {"INFANTFUNDING", ""},  // no prefix match
        {"RPTCERTPAGE", "rptCertPage"},
        {"rptcertpage", "rptCertPage"},
        {"TOLVLEANOTES", "rptTolvLeaNotes"},
        {"TOLVLEANOTESDISTRICT", ""},  // its twins are made by their menu items, not by name
    };
    for (const Case& c : cases) {
        auto r = GetReport(c.name);
        // Tests the first character, so an empty expected layout means that the factory must
        // return null.
        if (*c.layout) {
            ASSERT_TRUE(r) << c.name;
            EXPECT_EQ(r->name(), c.layout) << c.name;
        } else {
            EXPECT_EQ(r, nullptr) << c.name;
        }
    }
    // Each call makes a report of its own. Changing a caption in one must leave the other as laid
    // out, or one print's headings would show up in the next.
    auto a = GetReport("INFANTFUNDINGTRANSFER"), b = GetReport("InfantFundingTransfer");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    a->control(u"Section1", u"lblName").caption = "changed";
    EXPECT_EQ(b->control(u"Section1", u"lblName").caption, "");
}

// --- grouped queries -------------------------------------------------------------------------

TEST(GroupedQueryTest, OneOrderedQueryWithEveryValueBound) {
    // The group's columns lead the ORDER BY and the detail order comes last, so the rows of a
    // group arrive together. A dotted name such as qel_leas.county_id is quoted as one column
    // name, not as table and column.
    GroupedQuery q{"BRL_SD_NSES_ADA_Summary",
                   {{"qel_leas.county_id", Value(7)}, {"BRL_SD_NSES_ADA.period_id", Value(2)}},
                   false,
                   {GroupLevel{"Command1", {"COUNTY_ID", "county_name"}, {}}},
                   {"school_id"}};
    EXPECT_EQ(groupedSql(q),
              "SELECT * FROM \"BRL_SD_NSES_ADA_Summary\" WHERE \"qel_leas.county_id\" = ? AND "
              "\"BRL_SD_NSES_ADA.period_id\" = ? ORDER BY \"COUNTY_ID\", \"county_name\", \"school_id\"");
    // The flag adds a condition that is never true after the ordinary ones, so the query keeps its
    // columns and parameters but yields no row.
    q.never = true;
    EXPECT_NE(groupedSql(q).find("= ? AND ( 1 <> 1 ) ORDER BY"), std::string::npos);
    // Values are bound, but column names become part of the SQL text, so a name that isn't a plain
    // identifier must throw instead of giving a query.
    q.where = {{"county_id; drop table QEL_LEAS", Value(7)}};
    EXPECT_ANY_THROW(groupedSql(q));
}

// The three rows hold two districts and three form numbers, which makes two records of four
// fields: the district and one column per form number. As text, 110 would sort before 21.
TEST(GroupedQueryTest, PivotMakesOneColumnPerValueSortedAndNullWhereNone) {
    auto rows = corvanta::testing::memoryRows(
        {{"district", FieldType::Long}, {"form_no", FieldType::Integer}, {"n", FieldType::Long}},
        {{Value(61001), Value(int16_t(110)), Value(3)},
         {Value(61001), Value(int16_t(21)), Value(1)},
         {Value(61002), Value(int16_t(28)), Value(2)}});
    auto p = pivotRows(*rows, {"district"}, "form_no", "n");
    ASSERT_EQ(p->fieldCount(), 4);
    EXPECT_EQ(p->field(1).name, "21");
    EXPECT_EQ(p->field(2).name, "28");
    EXPECT_EQ(p->field(3).name, "110") << "numbers sort as numbers";
    ASSERT_EQ(p->recordCount(), 2);
    p->moveFirst();
    EXPECT_EQ(CLng(p->value("110")), 3);
    // District 61001 has no row for form 28, and its cell is Null rather than 0.
    EXPECT_TRUE(p->value("28").isNull());
    p->moveNext();
    EXPECT_EQ(CLng(p->value("district")), 61002);
    EXPECT_EQ(CLng(p->value("28")), 2);

    // No source row has form 95. The column named by the caller still takes the first place after
    // the key, where 21 stood before.
    auto fixed = pivotRows(*rows, {"district"}, "form_no", "n", {Value(int16_t(95))});
    EXPECT_EQ(fixed->field(1).name, "95") << "a named column stands even without rows";
}

// --- reports on the demo database ------------------------------------------------------------

class SpecialReportsTest : public corvanta::testing::ProgramDbFixture {
protected:
    // Saves the global state that the reports read or change, then sets a known context of county
    // 7, fiscal year 2003 and period 2. status() writes its rows under the same three keys, so a
    // report run in this context can find them.
    void SetUp() override {
        ProgramDbFixture::SetUp();
        registerBuiltInLayouts();
        saved_ = app().gGlobalParam;
        savedLog_ = app().gPrintLog;
        savedCaller_ = app().gPrintCaller;
        savedOrientation_ = app().printerOrientation;
        app().gVersionText = "3.17";
        app().gPrintLog.clear();
        // From here on print jobs go to the recorder, where jobs() reads them. A preview is
        // recorded too, with its preview flag set, so no window has to be closed.
        recorder_ = std::make_unique<JobRecorder>();

        GlobalParam& g = app().gGlobalParam;
        g.CountyID = 7;
        g.ReportYear = 2003;
        g.ReportPeriod = 2;
        g.PeriodText = "P-2";
        g.FiscalYearText = "FY 2003-04";
        g.CountyName = "Brannoch";
        g.SchoolId = 0;
    }
    void TearDown() override {
        // The recorder goes first, before the globals it worked beside are put back.
        recorder_.reset();
        app().gGlobalParam = saved_;
        app().gPrintLog = savedLog_;
        app().gPrintCaller = savedCaller_;
        app().printerOrientation = savedOrientation_;
        ProgramDbFixture::TearDown();
    }

    const std::vector<PrintJobRecord>& jobs() const { return recorder_->jobs(); }
    static QString text(const PrintJobRecord& job, const char* control, int page = 1) {
        auto items = job.rendered.find(control, page);
        return items.empty() ? QStringLiteral("<none>") : items.front().text;
    }
    static QStringList texts(const PrintJobRecord& job, const char* control) {
        QStringList out;
        for (const auto& i : job.rendered.find(control)) out << i.text;
        return out;
    }
    // Gives a form the status row its certificate number is printed from; an existing row with the
    // same key is replaced. The values are bound in the order of the SQL columns, with the form
    // number after district and school, unlike the parameters.
    void status(int32_t formNo, int32_t district, int32_t school, const Value& certificate) {
        exec("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID,"
             " FORM_NO, NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) VALUES (2003, 2, 7, ?, ?, ?, 1, ?, "
             "'2004-01-05 10:00:00')",
             {Value(district), Value(school), Value(formNo), certificate});
    }

private:
    std::unique_ptr<JobRecorder> recorder_;
    GlobalParam saved_;
    std::string savedLog_, savedCaller_;
    int savedOrientation_ = 1;
};

// --- district ADA totals ---

TEST_F(SpecialReportsTest, DistrictElementaryAndHighAdaTotals) {
    // The routines take no arguments: the district, county, year and period come from the global
    // parameters.
    GlobalParam& g = app().gGlobalParam;
    g.DistrictID = 61005;
    exec("DELETE FROM ATT_SD WHERE COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61005");
    EXPECT_EQ(GetDistrictElemADASQL(), 0.0) << "no row";
    exec("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER,"
         " ELEM_REGSCHL_GRADE1TO3, ELEM_REGSCHL_GRADE4TO6, ELEM_REGSCHL_GRADE7TO8, ELEM_REGSCHL_OPP, ELEM_REGSCHL_HOME,"
         " ELEM_SP_EDU_SP_DAY_CLASS, ELEM_EXT_YEAR_SP_EDU_DAY_CLASS, HIGH_REGSCHL_GRADE9TO12, HIGH_REGSCHL_OPP,"
         " HIGH_REGSCHL_HOME, HIGH_SP_EDU_SP_DAY_CLASS, HIGH_EXT_YEAR_SP_EDU_DAY_CLASS)"
         " VALUES (2003, 2, 7, 61005, 0, 120.5, 300.25, 280, 150.75, 2, 1.5, 10, 0.5, 410.25, 3, 1, 4.5, NULL)");
    // The eight elementary lines added up: 120.5 + 300.25 + 280 + 150.75 + 2 + 1.5 + 10 + 0.5 =
    // 865.5.
    EXPECT_EQ(GetDistrictElemADASQL(), 865.5);
    // The result is 0, not the 418.75 of the lines that are filled: one empty line voids the whole
    // total. A caller gets the same 0 as for a district without a row.
    EXPECT_EQ(GetDistrictHighADASQL(), 0.0) << "a Null line makes the sum Null";
    // Turns the case round: the high school lines are now complete, 410.25 + 3 + 1 + 4.5 + 0.25 =
    // 419, and the elementary total falls to 0 through its one Null line.
    exec("UPDATE ATT_SD SET HIGH_EXT_YEAR_SP_EDU_DAY_CLASS = 0.25, ELEM_REGSCHL_OPP = NULL"
         " WHERE COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61005 AND FISCAL_YEAR = 2003 AND PERIOD_ID = 2");
    EXPECT_EQ(GetDistrictHighADASQL(), 419.0);
    EXPECT_EQ(GetDistrictElemADASQL(), 0.0);
}

// --- necessary small schools ---

TEST_F(SpecialReportsTest, SmallElementarySchoolsPrintGroupedWithTotalsAndCountLine) {
    GlobalParam& g = app().gGlobalParam;
    g.DistrictID = 61001;
    g.FormDisplayName = "Necessary Small Elementary";
    g.DistrictName = "Ashgrove Elementary School District";
    // A second school for the district, next to 761011 from the demo data. It needs its row in
    // QEL_LEAS for the name as well as the ADA row that follows.
    exec("INSERT INTO QEL_LEAS (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, LEA_TYPE, COUNTY_NAME,"
         " SCHOOL_DISTRICT_NAME, SCHOOL_NAME, DISTRICT_TYPE) VALUES (2003, 7, 61001, 761012, 4, 'Brannoch',"
         " 'Ashgrove Elementary School District', 'Ashgrove Hollow School', 'ELEMENTARY')");
    exec("INSERT INTO BRL_SD_NSES_ADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID,"
         " NumberOfTeacher, ELEM_ADA_GRADEK8) VALUES (2003, 2, 7, 61001, 761012, 2, 40.5)");
    status(111, 61001, 0, Value(0x2B3C4D));
    // The caller decides the way out: "MAIN" prints at once and reports to the print log, "FORM"
    // opens a preview and tells the user in a message.
    app().gPrintCaller = "MAIN";
    int32_t district = 61001;
    PrintNSESADA(district);

    ASSERT_EQ(jobs().size(), 1u);
    const PrintJobRecord& job = jobs()[0];
    EXPECT_FALSE(job.preview);
    EXPECT_EQ(job.layout, "rptBRL_SD_NSES_ADASUMMARY_11");
    EXPECT_EQ(job.orientation, Orientation::Portrait);
    EXPECT_EQ(text(job, "label1"), "07  Brannoch");
    EXPECT_EQ(text(job, "lblCountyName"), "County: Brannoch");
    // The district's name is followed by a dash and the school's name, so with no school the label
    // ends in the dash and a blank.
    EXPECT_EQ(text(job, "lblDistrictName"), "District: Ashgrove Elementary School District - ");
    // Certificate numbers print as eight hexadecimal digits with leading zeros, so 0x2B3C4D
    // becomes 002B3C4D.
    EXPECT_EQ(text(job, "lblCertKey"), "Certificate Number: 002B3C4D");
    EXPECT_EQ(text(job, "lblSchoolID"), "");
    EXPECT_EQ(text(job, "lblFormName"), "Necessary Small Elementary School ADA");
    // School numbers are filled up to seven digits, and both schools stand under the one district
    // group.
    EXPECT_EQ(texts(job, "txtschool_id"), (QStringList{"0761011", "0761012"}));
    EXPECT_EQ(text(job, "sumAda"), "126.75") << "86.25 + 40.5";
    // The county's total equals the district's because only this district is printed.
    EXPECT_EQ(text(job, "sumCountyAda"), "126.75");
    EXPECT_EQ(app().gPrintLog, "\t-  Number of Record(s) Printed = 2\r\n") << "school rows, not groups";
}

// Without rows no job is made. The "MAIN" call leaves one log line and no message, and the two
// "FORM" calls leave one message each.
TEST_F(SpecialReportsTest, SmallSchoolsWithoutRowsLogOrTell) {
    GlobalParam& g = app().gGlobalParam;
    g.DistrictID = 61002;
    int32_t district = 61002;
    app().gPrintCaller = "MAIN";
    PrintNSHSADA(district);
    EXPECT_EQ(app().gPrintLog, "\t-  No Records to Print\r\n");
    app().gPrintCaller = "FORM";
    PrintNSCHSADA(district);
    PrintNSESADA(district);
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{"No records to print", "No records to print"}));
    EXPECT_TRUE(jobs().empty());
}

TEST_F(SpecialReportsTest, SmallHighSchoolPreviewFromItsScreen) {
    GlobalParam& g = app().gGlobalParam;
    g.DistrictID = 61003;
    g.FormDisplayName = "Necessary Small High";
    g.DistrictName = "Coldwater Joint Union High School District";
    app().gPrintCaller = "FORM";
    int32_t district = 61003;
    PrintNSHSADA(district);
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_TRUE(jobs()[0].preview);
    // The FY of the stored fiscal year is dropped and two blanks stand before the year. The
    // caption is compared exactly, so spacing counts.
    EXPECT_EQ(jobs()[0].caption, "Necessary Small High \\ Fiscal Year:  2003-04 \\ P-2 \\ County: Brannoch \\ "
                                 "District: Coldwater Joint Union High School District");
    EXPECT_EQ(text(jobs()[0], "lblCertKey"), "") << "no status row: the label as laid out";
    // A preview writes nothing to the print log, unlike a batch print.
    EXPECT_TRUE(app().gPrintLog.empty());
    // The application's printer orientation must read 1 again once the report is done.
    EXPECT_EQ(app().printerOrientation, 1);
}

// --- county-program charter ---

TEST_F(SpecialReportsTest, CharterWithTracksHidesTheZeroLinesAndCountsTheDistrictRows) {
    GlobalParam& g = app().gGlobalParam;
    g.DistrictID = 10074;
    g.SchoolId = 730001;
    g.SchoolName = "Brannoch Valley Community Charter";
    g.DistrictName = "Brannoch County Office of Education";
    status(55, 10074, 730001, Value(255));
    // This routine is told its caller by an argument, not by the global the small school reports
    // read.
    std::string caller = "MAIN";
    int32_t district = 10074;
    PrintSciCs(district, caller);
    ASSERT_EQ(jobs().size(), 1u);
    const PrintJobRecord& job = jobs()[0];
    EXPECT_EQ(job.layout, "rptSciCsTrack");
    EXPECT_EQ(texts(job, "MyTrack"), (QStringList{"Track A", "Track B"}));
    // The header shows the charter's figure once, above both tracks; it is the sum of the track
    // figures checked below, 21.50 + 21.00 = 42.50.
    EXPECT_EQ(texts(job, "txtCountySchoolTuitionFundElementary"), (QStringList{"42.50"})) << "one group header";
    // The zero labels belong to a charter without tracks and must not print beside real track
    // lines.
    EXPECT_TRUE(job.rendered.find("lblScics1").empty());
    // Each track's lines carry the labels and captions of the screen's days-of-operation page, the
    // school days in the printed form's own words.
    EXPECT_EQ(texts(job, "txtNumberOfSchDayMT"), (QStringList{"163", "163"}));
    EXPECT_EQ(texts(job, "txtCtySchlTutFund"), (QStringList{"21.50", "21.00"}));
    EXPECT_EQ(texts(job, "txtClassCtySchlTutFund"), (QStringList{"20.00", "19.50"}));
    // value(0) gives an empty string when the list is empty, so a label that didn't print fails
    // the comparison instead of reading past the end.
    EXPECT_EQ(texts(job, "lblDCaption2").value(0), "Number of School Days from July 1 through June 30");
    EXPECT_EQ(texts(job, "lblD3").value(0), "D-3");
    EXPECT_EQ(texts(job, "lblDCaption3").value(0), "County School Tuition Fund");
    EXPECT_EQ(texts(job, "lblDCaption4").value(0), "Classroom-based");
    EXPECT_EQ(texts(job, "lblD30").value(0), "D30") << "the form's own label of line D-30";
    EXPECT_EQ(texts(job, "lblD46").value(0), "D-46");
    EXPECT_EQ(texts(job, "lblDCaption45").value(0), "CalWORKS Adult ADA");
    EXPECT_EQ(text(job, "lblSchoolID"), "0730001");
    EXPECT_EQ(text(job, "lblCountyID"), "07");
    EXPECT_EQ(text(job, "lblDistrictName"),
              "District: Brannoch County Office of Education - Brannoch Valley Community Charter");
    EXPECT_EQ(text(job, "lblCertKey"), "Certificate Number: 000000FF");
    // The number counts the district's stored school rows, not the tracks printed and not the
    // single charter chosen.
    EXPECT_EQ(app().gPrintLog, "\t-  Number of Record(s) Printed = 2\r\n") << "both schools of the district";
}

// A charter without tracks still prints its days-of-operation lines, filled with zeros: ADA as
// 0.00, day counts as 0. Its other figures come from the stored row as usual.
TEST_F(SpecialReportsTest, CharterWithoutTracksShowsTheZeroLines) {
    GlobalParam& g = app().gGlobalParam;
    g.DistrictID = 10074;
    g.SchoolId = 730007;
    std::string caller = "FORM";
    int32_t district = 10074;
    PrintSciCs(district, caller);
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_TRUE(jobs()[0].preview);
    EXPECT_EQ(texts(jobs()[0], "lblScics46"), (QStringList{"0.00"}));
    EXPECT_EQ(texts(jobs()[0], "lblScics1"), (QStringList{"0"})) << "days print whole";
    EXPECT_EQ(texts(jobs()[0], "txtJuvenileHallsHomesCampsHigh"), (QStringList{"31.50"}));

    g.SchoolId = 730010;  // no row at all: from the batch, only the no-records line
    caller = "MAIN";
    PrintSciCs(district, caller);
    // Still the one job of the preview above: the second call printed nothing.
    EXPECT_EQ(jobs().size(), 1u);
    EXPECT_EQ(app().gPrintLog, "\t-  No Records to Print\r\n");
    // rfind with position 0 can match only at the start, so this checks what the field list begins
    // with.
    EXPECT_EQ(GetSciCsFieldList().rfind("'scics.COUNTY_ID',", 0), 0u);
    // The names are quoted and joined by commas, and a blank follows the last one. The layout test
    // below trims each name for that reason.
    EXPECT_NE(GetSciCsFieldList().find("'HIGH_SUPPL_INS_HR_TOT','Dater','OptionDay','scics.CERT_KEY' "),
              std::string::npos);
}

// The layout's school header binds each grouping column once, but the row's keys and the columns
// no line prints.
TEST(SciCsLayoutTest, HeaderBindsTheGroupingListButItsSixUnprintedColumns) {
    // Needs no database: it compares the text boxes of one layout section with the field list the
    // grouped query uses. A column added to one side only makes it fail.
    const ReportLayout layout = rptSciCsTrack();
    QStringList bound;
    for (const auto& c : layout.section(u"Section4").controls)
        if (c.kind == ControlKind::TextBox) bound << c.dataField;
    QStringList expected;
    for (const QString& name : QString::fromStdString(GetSciCsFieldList()).split(',')) expected << name.trimmed().remove('\'');
    // Each name is removed once, so a column listed twice would remain and show up as a
    // difference.
    for (const char* unprinted : {"scics.COUNTY_ID", "scics.school_id", "GradesK4IntensiveReadingHigh", "Dater",
                                  "OptionDay", "scics.CERT_KEY"})
        expected.removeOne(unprinted);
    EXPECT_EQ(bound.size(), 106);
    // Both lists are sorted because only the set of columns matters here, not their order. Repeats
    // still count, so a column bound twice fails.
    bound.sort();
    expected.sort();
    EXPECT_EQ(bound, expected);
}

// --- infant funding ---

void infant(void (*routine)(const std::string&, int32_t, int32_t, int32_t, int32_t, const std::string&,
                            const std::string&, const std::string&, const std::string&, int32_t, int16_t, bool, bool,
                            int16_t),
            bool printNow, bool blank = false, int16_t kind = 1) {
    // The infant-funding routines share one signature, so a single helper can run any of them for
    // the same SELPA, year and period. The tests vary only whether it prints at once, whether the
    // form is blank, and the kind.
    routine("", 10074, 7, 2003, 2, "Fiscal Year: 2003-04", "P-2", "County : Brannoch", "District : Brannoch SELPA",
            790001, 102, printNow, blank, kind);
}

TEST_F(SpecialReportsTest, TransfersInPrintFirstUnderTheSelpaHeader) {
    // Form 102 and school 790001 match what infant() passes, so the report finds this certificate
    // number.
    status(102, 10074, 790001, Value(0x1A2B3C4D));
    infant(PrintInfantFundingTransfer, true);
    ASSERT_EQ(jobs().size(), 1u);
    const PrintJobRecord& job = jobs()[0];
    // A transfer in names the SELPA that sends, a transfer out the one that receives, so the order
    // of the captions shows that transfers in come first.
    EXPECT_EQ(texts(job, "txtSELPACaption"), (QStringList{"Sending SELPA AU", "Receiving SELPA AU"}));
    EXPECT_EQ(texts(job, "txtDISTRICTCaption").value(0), "Transferring in SELPA District");
    // The combined Sending / Receiving caption is for the blank form only.
    EXPECT_TRUE(job.rendered.find("lblSELPACaption").empty());
    EXPECT_EQ(text(job, "lblName"), "Brannoch County SELPA");
    EXPECT_EQ(text(job, "lblFiscalYear"), "Fiscal Year: 2003-04") << "as the caller passed it";
    EXPECT_EQ(text(job, "lblCertKey"), "Certificate Number: 1A2B3C4D");
    EXPECT_EQ(text(job, "lblFormName"), "Infant Units Transferred");
    EXPECT_EQ(app().gPrintLog, "\t - Number of Record(s) Printed = 2") << "no line break: the batch starts entries";
}

TEST_F(SpecialReportsTest, BlankInfantFormsPrintOneEmptyRow) {
    // With kind 0 the blank form also loses its header values: the county label stands alone, and
    // eight non-breaking spaces keep room after the fiscal year label.
    infant(PrintInfantFundingTransfer, true, true, 0);
    ASSERT_EQ(jobs().size(), 1u);
    const PrintJobRecord& job = jobs()[0];
    EXPECT_EQ(texts(job, "lblSELPACaption"), (QStringList{"Sending / Receiving SELPA AU"}));
    EXPECT_EQ(text(job, "lblFiscalYear"), "Fiscal Year:" + QString(8, QChar(0xA0)));
    EXPECT_EQ(text(job, "lblperiod"), "");
    EXPECT_EQ(text(job, "lblCountyName"), "County:");
    EXPECT_EQ(text(job, "lblName"), "");
    EXPECT_EQ(app().gPrintLog, "\t - Number of Record(s) Printed = 1");
    // The two transfers of the demo data are still the only ones, so the empty row existed for the
    // print alone.
    EXPECT_EQ(CLng(scalar("SELECT COUNT(*) FROM InfantFundingTransfer WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                          "COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 10074 AND SCHOOL_ID = 790001")),
              2)
        << "the empty row is never written";

    app().gPrintLog.clear();
    // The empty row is supplied only when the form is printed at once. A blank preview therefore
    // ends in the no-records message and makes no job.
    infant(PrintInfantFundingJustification, false, true, 1);  // a blank form previewed has no row
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{"No records to print"}));
}

TEST_F(SpecialReportsTest, JustificationOfSpacesIsNoRecordAndAllocationJoinsItsMembers) {
    infant(PrintInfantFundingJustification, true);
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_TRUE(text(jobs()[0], "txtJustification").startsWith("Two special day classes"));
    // This log line ends with a line break, while the transfer report's doesn't. The tests fix
    // both, since the log is built by appending.
    EXPECT_EQ(app().gPrintLog, "\t - Number of Record(s) Printed = 1\r\n");

    app().gPrintLog.clear();
    // A text of blanks counts as no justification: the row still exists, but the print logs that
    // there are no records and the job count stays at 1.
    exec("UPDATE InfantFunding SET Justification = '   ' WHERE SCHOOL_ID = 790001");
    infant(PrintInfantFundingJustification, true);
    EXPECT_EQ(app().gPrintLog, "\t - No Records to Print\r\n");
    EXPECT_EQ(jobs().size(), 1u);

    app().gPrintLog.clear();
    infant(PrintInfantFundingAllocationData, true);
    ASSERT_EQ(jobs().size(), 2u);
    // The allocation rows carry district numbers; the names come from joining the SELPA's members,
    // and each member prints its own line.
    EXPECT_EQ(texts(jobs()[1], "txtSchoolDistrictName"),
              (QStringList{"Ashgrove Elementary School District", "Dunmere Unified School District"}));
    EXPECT_EQ(texts(jobs()[1], "txtP1AllocSDC1Se").value(0), "2.00");
    EXPECT_EQ(texts(jobs()[1], "txtC17").value(0), "") << "left to the infant-funding calculation";

    app().gPrintLog.clear();
    // With the transfers gone, the empty outcome is logged without a closing line break too, as in
    // the counted case.
    exec("DELETE FROM InfantFundingTransfer");
    infant(PrintInfantFundingTransfer, true);
    EXPECT_EQ(app().gPrintLog, "\t - No Records to Print");
}

// --- entry-screen data report ---

TEST_F(SpecialReportsTest, EntryScreenReportFlags) {
    // Form 28 is the number run() passes below, so a filled-in form shows this certificate as
    // 00000ABC.
    status(28, 61001, 0, Value(0xABC));
    exec("INSERT OR REPLACE INTO Gate (County_id, School_District_id, SCHOOL_ID, Fiscal_Year, period_id,"
         " GateParticipation) VALUES (7, 61001, 0, 2003, 2, 1)");
    // Hands the form's name over twice, as the form and as its display name, which is why the
    // preview's caption below begins with GATE.
    auto run = [](const std::string& form, bool printNow, bool blank, int16_t kind) {
        PrintEntryScreenReport(7, "Brannoch", 61001, "Ashgrove Elementary School District", 0, "", 2003, "FY 2003-04", 2,
                               "P-2", 28, form, "GATE", "Gifted and Talented Education", form, printNow, blank, kind);
    };
    struct Case {
        bool printNow, blank;
        int16_t kind;
        const char* fiscalYear;
        const char* county;
        const char* certificate;
        const char* log;
    };
    const QString nbsp8(8, QChar(0xA0));
    // A blank form never shows a certificate number. Whether it keeps its year and county depends
    // on the kind: 1 keeps them, 0 empties them. All three cases log one record, the blank ones
    // for their empty row.
    const Case cases[] = {
        {true, false, 1, "Fiscal Year:  2003-04", "County: Brannoch", "Certificate Number: 00000ABC",
         "\t - Number of Record(s) Printed = 1\r\n"},
        {true, true, 1, "Fiscal Year:  2003-04", "County: Brannoch", "", "\t - Number of Record(s) Printed = 1\r\n"},
        {true, true, 0, nullptr, "County:", "", "\t - Number of Record(s) Printed = 1\r\n"},
    };
    for (const Case& c : cases) {
        app().gPrintLog.clear();
        // Jobs pile up over the cases, so each round checks that exactly one was added and then
        // reads the last.
        const size_t before = jobs().size();
        // The name is passed in lower case on purpose: the layout must be found all the same.
        run("gate", c.printNow, c.blank, c.kind);
        ASSERT_EQ(jobs().size(), before + 1);
        const PrintJobRecord& job = jobs().back();
        EXPECT_EQ(text(job, "lblFiscalYear"), c.fiscalYear ? QString(c.fiscalYear) : "Fiscal Year:" + nbsp8);
        EXPECT_EQ(text(job, "lblCountyName"), c.county);
        EXPECT_EQ(text(job, "lblCertKey"), c.certificate);
        EXPECT_EQ(app().gPrintLog, c.log);
    }
    app().gPrintLog.clear();
    run("GATE", false, false, 1);
    EXPECT_TRUE(jobs().back().preview);
    // The preview's caption leaves out the labels that the small school caption has, but the year
    // again loses its FY and keeps two blanks before it.
    EXPECT_EQ(jobs().back().caption, "GATE \\  2003-04 \\ P-2 \\ Brannoch \\ Ashgrove Elementary School District");
    EXPECT_EQ(jobs().back().size, QSize(740, 520));
    EXPECT_TRUE(app().gPrintLog.empty());

    // Two calls that make no job for different reasons. The unknown form returns without a word,
    // even when asked to print, so the single message comes from the blank preview.
    const size_t before = jobs().size();
    run("ROCPLOCAL", true, true, 1);
    run("GATE", false, true, 1);
    EXPECT_EQ(jobs().size(), before) << "no layout: silent; a blank preview has no row";
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{"No records to print"}));
    EXPECT_TRUE(app().gPrintLog.empty());
}

}  // namespace

}  // namespace print_special_reports_test
