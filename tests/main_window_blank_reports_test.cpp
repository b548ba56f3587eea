// File > Print > Blank Reports through the real window on the demo database (the county office of
// Brannoch, county 7, at P-2: Ashgrove, Birchfield, Dunmere and Elmstead have a district
// attendance row, Coldwater has none) with the job recorder and scripted messages: the order of
// the prints and the run log, the placeholders without an LEA, the layout, orientation and hidden
// fields per form, the charter supplement's own blank page, the header labels, the data of the
// blank row, and every way the run ends.
// No run writes to a form table.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cstdio>
#include <utility>

#include "core/app_state.h"
#include "dialogs/wait_window.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"
#include "mainwin/record_grid.h"
#include "printing/blank_report_headers.h"
#include "printing/print_output.h"
#include "printing/printer_access.h"
#include "printing/report_factory.h"
#include "support/print_command_fixture.h"
#include "support/report_fixture.h"
#include "support/message_script.h"
#include "support/temp_dir.h"

namespace main_window_blank_reports_test {

namespace {

using namespace corvanta;
using namespace corvanta::printing;
using corvanta::testing::LeaKey;

const char* const kBlankReportsNoPrinter =
    "Cannot print due to a problem with the current printer setup.\r\nTry one or more of the following:\r\n"
    "*Check the printer by printing a test page from the system's printer settings.\r\n*Make sure the printer is turned on and "
    "online.\r\n*Reinstall the printer driver.";

// Every form table a blank run may read, with a fingerprint of its rows.
const char* const kBlankReportFormTables[] = {"ATT_SD", "GATE", "ATT_CS_BG_U", "ATT_CS_RL", "RocpSchool", "SciCs",
                                   "BRL_SD_CSP_NEW", "Tax", "SeCostPool", "SeNpsLci", "CS_BA"};

class BlankReportsTest : public corvanta::testing::PrintCommandFixture {
protected:
    // The county office of Brannoch at P-2, its districts listed.
    void openBrannoch() {
        openBrannochOffice();
        for (const char* t : kBlankReportFormTables) before_.push_back(fingerprint(t));
    }
    // Shows exactly these programs in the entry-screen list (in the order of their table names),
    // marked as selected.
    void selectForms(const std::vector<int32_t>& forms) {
        exec("UPDATE KVR_TOLV_FORMS SET SELECTED = 'No'");
        for (int32_t f : forms) exec("UPDATE KVR_TOLV_FORMS SET SELECTED = 'Yes' WHERE FORM_NO = ?", {Value(f)});
        w().refreshForms(forms, std::nullopt);
        ASSERT_EQ(formNumbers(), forms) << "every program is listed in the order asked";
    }
    std::string fingerprint(const char* table) {
        return textOf(scalar(std::string("SELECT COUNT(*) || ':' || IFNULL(SUM(LENGTH(CERT_KEY)), 0) FROM ") + table));
    }
    void expectFormTablesUnchanged() {
        for (size_t i = 0; i < before_.size(); ++i) EXPECT_EQ(fingerprint(kBlankReportFormTables[i]), before_[i]) << kBlankReportFormTables[i];
    }
    QString shown(size_t job, const char* control) {
        const auto items = recorder->jobs().at(job).rendered.find(control, 1);
        return items.empty() ? QStringLiteral("(not shown)") : items.front().text;
    }
    std::vector<QString> layouts() {
        std::vector<QString> out;
        for (const auto& j : recorder->jobs()) out.push_back(j.layout);
        return out;
    }
    // The run log after its time stamp line.
    std::string runLog() {
        const auto shownTexts = messages->statusTexts();
        if (shownTexts.empty()) return "(no status window)";
        const std::string& text = shownTexts.back();
        const size_t end = text.find("\r\n");
        return end == std::string::npos ? text : text.substr(end);
    }
    // The blank data of a form for an LEA row of the list, as the run opens it.
    BlankReportSource sourceFor(const std::string& form, const LeaKey& key) {
        const int row = leaRowOf(key);
        EXPECT_GE(row, 0);
        Recordset& rs = *w().rsDist;
        rs.setAbsolutePosition(row + 1);
        auto field = [&](const char* name) { return rs.hasField(name) ? rs.value(name) : Value::null(); };
        BlankLeaRow lea{field("SELECTED"),    field("COUNTY_ID"),     field("COUNTY_NAME"), field("DISTRICT_ID"),
                        field("DISTRICT_NAME"), field("SCHOOL_ID"),   field("SCHOOL_NAME"), field("SELPA_ID"),
                        field("SELPA_COUNTY"), field("DISTRICT_TYPE")};
        return OpenBlankReportSource(form, lea, w().GParam, app().gGlobalParam);
    }


    std::vector<std::string> before_;
};

TEST_F(BlankReportsTest, LeasOuterProgramsInnerWithTheRunLog) {
    openBrannoch();
    selectLeas({{7, 61001, 0}, {7, 61003, 0}});
    selectForms({21, 28});
    choose("mnuNew_BlankReports");
    EXPECT_EQ(layouts(), (std::vector<QString>{"rptATT_SD", "rptGATE", "rptATT_SD", "rptGATE"}));
    for (const auto& job : recorder->jobs()) {
        EXPECT_FALSE(job.preview);
        EXPECT_EQ(job.orientation, Orientation::Portrait);
    }
    EXPECT_EQ(shown(0, "lblDistrictName"), "District: Ashgrove Elementary School District");
    EXPECT_EQ(shown(2, "lblDistrictName"), "District: Coldwater Joint Union High School District")
        << "a district without a row prints over the blank row";
    EXPECT_EQ(shown(2, "lblDistrictID"), "61003");
    EXPECT_EQ(shown(2, "lblCountyID"), "07");
    EXPECT_EQ(shown(2, "lblCountyName"), "County: Brannoch");
    EXPECT_EQ(shown(2, "lblSchoolID"), "");
    EXPECT_EQ(shown(2, "lblformname"), "School District Attendance");
    EXPECT_EQ(shown(2, "lblFiscalYear"), "Fiscal Year:  2003-04");
    EXPECT_EQ(shown(2, "lblperiod"), "P-2");
    EXPECT_EQ(shown(2, "lblVersion"), "2003-3.17");
    EXPECT_EQ(shown(2, "Label4"), "Corvanta");
    // The stored figures of Ashgrove stay off its blank form.
    for (size_t job : {0u, 2u})
        for (const auto& item : recorder->jobs()[job].rendered.items())
            if (item.control.startsWith("txt")) EXPECT_EQ(item.text, "") << item.control.toStdString();
    ASSERT_EQ(messages->statusTexts().size(), 1u);
    EXPECT_TRUE(QRegularExpression("^Blank Reports Printing\\.\\. Date & Time: [A-Z][a-z]{2}-\\d\\d-\\d{4} "
                                   "\\d\\d:\\d\\d:\\d\\d\r\n")
                    .match(QString::fromStdString(messages->statusTexts()[0]))
                    .hasMatch());
    EXPECT_EQ(runLog(), "\r\n\r\nSelected LEA(s) \r\n\r\n\t61001\r\n\t61003\r\n\r\nSelected Program(s)\r\n\r\n"
                        "\tAttendance School District\r\n\tGifted and Talented Education\r\n\r\n"
                        "Print Operation Completed.");
    EXPECT_FALSE(checked("mnuNew_BlankReports"));
    EXPECT_TRUE(w().isEnabled());
    expectFormTablesUnchanged();
    expectNoException();
}

TEST_F(BlankReportsTest, WithoutAnLeaTheHeaderHasPlaceholders) {
    openBrannoch();
    const LeaKey highlighted{7, 61004, 0};
    pickLea(highlighted);
    selectForms({21, 28});
    choose("mnuNew_BlankReports");
    ASSERT_EQ(layouts(), (std::vector<QString>{"rptATT_SD", "rptGATE"})) << "one copy per program";
    EXPECT_EQ(shown(0, "lblDistrictName"), "District: ");
    EXPECT_EQ(shown(0, "lblCountyName"), "County: ");
    EXPECT_EQ(shown(0, "lblFiscalYear"), QStringLiteral("Fiscal Year:") + QString(8, QChar(0x00A0)));
    EXPECT_EQ(shown(0, "lblperiod"), "(not shown)");
    EXPECT_EQ(shown(0, "lblCountyID"), "");
    EXPECT_EQ(shown(0, "lblSchoolID"), "");
    EXPECT_EQ(shown(0, "lblformname"), "School District Attendance");
    EXPECT_EQ(shown(0, "lblVersion"), "2003-3.17");
    // The caption (the job's name) names the program printed, and no LEA.
    EXPECT_EQ(recorder->jobs()[0].caption.toStdString(),
              "Attendance School District \\ " + w().GParam.FiscalYearText + " \\ " + w().GParam.PeriodText);
    EXPECT_EQ(runLog(), "\r\n\r\nSelected Program(s)\r\n\r\n\tAttendance School District\r\n"
                        "\tGifted and Talented Education\r\n\r\nPrint Operation Completed.");
    EXPECT_EQ(w().mintBlankPrint, 0);
    EXPECT_EQ(std::get<1>(leaKeys().at(static_cast<size_t>(w().rsDist->absolutePosition() - 1))), 61004)
        << "the list is back on the highlighted LEA";
    expectFormTablesUnchanged();
}

// The charter block grant form of Coldwater Technical Charter (a high-school charter of a district
// without block grant rows at P-2) while the highlighted LEA is the elementary Ashgrove Discovery
// Charter: the blank row is numbered 43 from the highlighted LEA, the layout is the elementary one.
TEST_F(BlankReportsTest, BlockGrantBlankRowFollowsTheHighlightedLea) {
    openBrannoch();
    w().mnuLEA_Charter_Attendance_Click();
    const LeaKey technical{7, 61003, 730004}, discovery{7, 61001, 730002};
    pickLea(discovery);
    ASSERT_EQ(app().gGlobalParam.DistrictType, "ELEMENTARY");
    BlankReportSource source = sourceFor("ATT_CS_BG_U", technical);
    ASSERT_TRUE(source.rows);
    EXPECT_TRUE(source.seeded);
    ASSERT_EQ(source.rows->recordCount(), 1);
    EXPECT_EQ(textOf(source.rows->value("CEASE")), "No");
    EXPECT_EQ(textOf(source.rows->value("TYPO")), "Supplemental Instructional Hours and Days of Operation");
    EXPECT_EQ(textOf(source.rows->value("TYPO1")), "Block Grant - Elementary/High School");
    EXPECT_EQ(CLng(source.rows->value("TYPE")), 54554);
    EXPECT_EQ(CLng(source.rows->value("qel_leas.school_id")), 730004);
    RemoveBlankSeedRow(source);
    EXPECT_FALSE(source.seeded);

    pickLea(discovery);
    selectLeas({technical});
    selectForms({45});
    pickLea(discovery);
    choose("mnuNew_BlankReports");
    ASSERT_EQ(layouts(), std::vector<QString>{"rptATT_CS_BG_E"}) << "a high-school charter";
    EXPECT_EQ(shown(0, "fldTYPO1"), "Block Grant - Elementary/High School");
    EXPECT_EQ(shown(0, "fldTYPO"), "Supplemental Instructional Hours and Days of Operation");
    for (const auto& item : recorder->jobs()[0].rendered.items())
        EXPECT_FALSE(item.section == "Section3" && item.control.toUpper().startsWith('T')) << item.control.toStdString();
    EXPECT_EQ(shown(0, "lblSchoolID"), "0730004  0104");
    expectFormTablesUnchanged();
}

// The generic query: the LEA's keys in the key columns, Null in the data columns; the stored
// rows of the charter forms that print them.
TEST_F(BlankReportsTest, DataOfTheBlankRow) {
    openBrannoch();
    BlankReportSource attSd = sourceFor("ATT_SD", {7, 61001, 0});
    ASSERT_TRUE(attSd.rows);
    EXPECT_FALSE(attSd.seeded) << "Ashgrove has its row";
    EXPECT_EQ(CLng(attSd.rows->value("SCHOOL_DISTRICT_ID")), 61001);
    EXPECT_EQ(CLng(attSd.rows->value("COUNTY_ID")), 7);
    EXPECT_EQ(CLng(attSd.rows->value("PERIOD_ID")), 2);
    EXPECT_EQ(CLng(attSd.rows->value("FISCAL_YEAR")), 2003);
    EXPECT_TRUE(attSd.rows->value("ELEM_REGSCHL_KINDER").isNull()) << "the stored figure is not read";

    BlankReportSource missing = sourceFor("NoSuchForm", {7, 61001, 0});
    EXPECT_FALSE(missing.rows) << "a table the schema does not hold has no columns";

    // Dunmere's charters: the revenue-limit form returns every stored row of the district.
    w().mnuLEA_Charter_Attendance_Click();
    const int64_t stored = CLng(scalar("SELECT COUNT(*) FROM ATT_CS_RL WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 "
                                       "AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004"));
    BlankReportSource rl = sourceFor("ATT_CS_RL", {7, 61004, 730003});
    ASSERT_TRUE(rl.rows);
    EXPECT_EQ(rl.rows->recordCount(), stored > 0 ? stored : 1);
    EXPECT_EQ(rl.seeded, stored == 0);
}

// The route's layout, the orientation and the hidden body fields of each form: the district forms
// for Dunmere Unified, the charter forms for its Academy of the Arts Charter.
TEST_F(BlankReportsTest, LayoutOrientationAndHiddenFieldsPerForm) {
    struct Case {
        int32_t form;
        bool charter;
        const char* layout;
        Orientation orientation;
        int bodyFields;           // fields of the body (names beginning with T) that print: 0 none, 1 some, -1 no boxes
        const char* alsoHidden;   // a further field that does not print; "" none
    };
    const Case cases[] = {
        {21, false, "rptATT_SD", Orientation::Portrait, 1, ""},
        {24, false, "rptJ7_1TO3_BLANK", Orientation::Landscape, -1, ""},
        {95, false, "rptRocpSchool", Orientation::Portrait, 1, "Text3"},
        {96, false, "rptRocpSchoolBlank", Orientation::Portrait, 1, ""},
        {45, true, "rptATT_CS_BG_U", Orientation::Portrait, 0, ""},
        {41, true, "rptATT_CS_RL", Orientation::Portrait, 0, ""},
        {55, true, "rptSciCs", Orientation::Portrait, 0, ""},
        {49, true, "rptAttCsBgCoe", Orientation::Portrait, 0, ""},
        {50, true, "rptCS_BA_Blank", Orientation::Portrait, 1, ""},
    };
    openBrannoch();
    selectLeas({{7, 61004, 0}});
    w().mnuLEA_Charter_Attendance_Click();
    selectLeas({{7, 61004, 730003}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        if (c.charter) w().mnuLEA_Charter_Attendance_Click();
        else w().mnuLEA_SD_Attendance_Click();
        recorder->clear();
        messages->clear();
        selectForms({c.form});
        choose("mnuNew_BlankReports");
        EXPECT_EQ(messages->texts(), std::vector<std::string>{});
        ASSERT_EQ(layouts(), std::vector<QString>{c.layout});
        EXPECT_EQ(recorder->jobs()[0].orientation, c.orientation);
        int bodyFields = 0;
        for (const auto& item : recorder->jobs()[0].rendered.items())
            if (item.section == "Section3" && item.control.toUpper().startsWith('T')) ++bodyFields;
        if (c.bodyFields == 0) EXPECT_EQ(bodyFields, 0);
        if (c.bodyFields == 1) EXPECT_GT(bodyFields, 0) << "the form's boxes print, empty";
        if (*c.alsoHidden) EXPECT_EQ(shown(0, c.alsoHidden), "(not shown)");
        EXPECT_TRUE(shown(0, "lblDistrictName").startsWith("District: Dunmere Unified School District"));
    }
    expectFormTablesUnchanged();
    expectNoException();
}

// The charter basic aid supplement's blank form of Dunmere's Academy of the Arts Charter: its own
// portrait page at full size (not shrunk to the paper), the two amounts of its one row empty under
// and the line numbers alone in its footer. Without a printer the same run
// writes it into the PDF file the user names, on one portrait page.
TEST_F(BlankReportsTest, TheCharterSupplementPrintsItsOwnPortraitBlankForm) {
    openBrannoch();
    w().mnuLEA_Charter_Attendance_Click();
    selectLeas({{7, 61004, 730003}});
    selectForms({50});
    choose("mnuNew_BlankReports");
    ASSERT_EQ(layouts(), std::vector<QString>{"rptCS_BA_Blank"});
    const RenderedReport& r = recorder->jobs()[0].rendered;
    EXPECT_EQ(r.pageCount(), 1);
    EXPECT_EQ(r.scale, 1.0) << "the page fits the paper";
    EXPECT_LT(r.pageWidth, r.pageHeight);
    for (const auto& [box, heading] : {std::pair{"txtADA_TOT", "lblHdrADA_TOT"}, {"txtClassADA", "lblHdrClassADA"}}) {
        SCOPED_TRACE(box);
        const auto items = r.find(box), head = r.find(heading);
        ASSERT_EQ(items.size(), 1u);
        ASSERT_EQ(head.size(), 1u);
        EXPECT_EQ(items[0].text, "");
        EXPECT_EQ(items[0].rect.height(), 300);
        EXPECT_EQ(items[0].rect.left(), head[0].rect.left());
    }
    QStringList body, footer;
    for (const DisplayItem& it : r.items()) {
        if (it.section == "Section3") body << it.control;
        if (it.section == "Sect65") footer << it.text;
        EXPECT_LE(it.rect.right(), 720 + 10224 - 144 + 1) << it.control.toStdString();
    }
    EXPECT_EQ(body, (QStringList{"txtADA_TOT", "txtClassADA"}));
    EXPECT_EQ(footer, (QStringList{"A-1", "A-2", "A-3", "A-4", "A-5", "A-6"}));

    recorder->clear();
    messages->clear();
    printer = false;
    corvanta::testing::TempDir dir;
    messages->file(dir.file("supplement"));
    choose("mnuNew_BlankReports");
    EXPECT_TRUE(recorder->jobs().empty()) << "the job went into the file";
    const std::string pdf = dir.file("supplement.pdf");
    EXPECT_EQ(corvanta::testing::pdfInfo(pdf, "Pages:"), "1");
    double width = 0, height = 0;
    ASSERT_EQ(std::sscanf(corvanta::testing::pdfInfo(pdf, "Page size:").c_str(), "%lf x %lf", &width, &height), 2);
    EXPECT_LT(width, height) << "portrait";
    const std::string text = corvanta::testing::pdfText(pdf);
    for (const char* shown : {"County of Residence", "District of Residence", "A-1", "A-6"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    EXPECT_EQ(text.find("Regular ADA Total"), std::string::npos) << text;
    expectFormTablesUnchanged();
}

// A charter with a charter number: the generic header shows the school and charter number and the
// school's name; an own-layout header (the small high school ROC/P form, printed here through the
// print step, since the lists never offer it for a charter) only the school.
TEST_F(BlankReportsTest, CharterHeaderOnGenericAndOwnLayouts) {
    openBrannoch();
    exec("INSERT INTO QEL_LEAS (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, LEA_TYPE, CHARTER_ID, STAT_TYPE, "
         "COUNTY_NAME, SCHOOL_DISTRICT_NAME, SCHOOL_NAME, DISTRICT_TYPE, SCHL_TYPE, CHARTER_NO, AU_COUNTY, "
         "SELPA_DISTRICTREGION) VALUES (2003, 7, 61003, 6112345, 4, 'Y', 'OPEN', 'Brannoch', "
         "'Coldwater Joint Union High School District', 'Coldwater Harbor Charter', 'HIGH', 'CHARTER', 7, 7, '070103')");
    w().mnuLEA_Charter_Attendance_Click();
    const LeaKey harbor{7, 61003, 6112345};
    selectLeas({harbor});
    selectForms({41});
    choose("mnuNew_BlankReports");
    ASSERT_EQ(layouts(), std::vector<QString>{"rptATT_CS_RL"});
    EXPECT_EQ(shown(0, "lblSchoolID"), "6112345  0007");
    EXPECT_EQ(shown(0, "lblDistrictName"), "District: Coldwater Joint Union High School District : Coldwater Harbor Charter");
    EXPECT_NE(runLog().find("\t61003-6112345\r\n"), std::string::npos);

    recorder->clear();
    BlankReportSource source = sourceFor("RocpSchool", harbor);
    const BlankProgramRow rocp{Value("Yes"), Value(int32_t{95}), "RocpSchool", "Small High School ROC/P ADA/Service Allocation",
                               "Small High School ROC/P ADA and Service Allocation"};
    PrintBlankReport(nullptr, blankRouteFor("RocpSchool", "HIGH", false), source, rocp,
                     BlankHeaderContext{w().GParam, QStringLiteral("Corvanta"), false});
    EXPECT_FALSE(source.seeded);
    ASSERT_EQ(layouts(), std::vector<QString>{"rptRocpSchool"});
    EXPECT_EQ(shown(0, "lblSchoolID"), "6112345");
    EXPECT_EQ(shown(0, "lblDistrictName"), "District: Coldwater Joint Union High School District");
    EXPECT_EQ(shown(0, "lblformname"), "Small High School ROC/P ADA and Service Allocation");
    EXPECT_EQ(shown(0, "Text3"), "(not shown)") << "the form named RocpSchool hides the school's box";
    expectFormTablesUnchanged();
}

// In the SELPA category the LEA list names the SELPA id. The extraordinary cost pool and the
// NPS/LCI form have no printed form: where their data holds a row (the NPS/LCI record the SELPA
// stores, a blank cost pool row) the run ends with "Print job cannot be completed" and no run
// log, the blank row taken back; with no row (the SELPA's directory row no longer open) nothing prints for them and
// the run goes on. The cost pool's data source carries 213 in its provider column whatever the
// table stores, and its layout, printed over it, shows the SELPA header lines.
TEST_F(BlankReportsTest, SelpaLineAndSelpaHeader) {
    openBrannoch();
    w().mnuSELPA_Click();
    const LeaKey selpa{7, 10074, 790001};
    selectLeas({selpa});
    for (const int32_t form : {103, 104}) {
        SCOPED_TRACE(form);
        messages->clear();
        selectForms({form});
        choose("mnuNew_BlankReports");
        EXPECT_EQ(layouts(), std::vector<QString>{});
        EXPECT_EQ(messages->texts(), std::vector<std::string>{"Print job cannot be completed"});
        EXPECT_TRUE(messages->statusTexts().empty()) << "no run log";
        EXPECT_TRUE(w().isEnabled());
        EXPECT_FALSE(checked("mnuNew_BlankReports"));
        EXPECT_EQ(w().mintBlankPrint, 0);
        expectFormTablesUnchanged();
    }

    // The print step takes the cost pool's blank row back before the run ends.
    BlankReportSource seeded = sourceFor("SeCostPool", selpa);
    ASSERT_TRUE(seeded.rows);
    ASSERT_TRUE(seeded.seeded) << "the SELPA stores no cost pool record";
    ASSERT_EQ(seeded.rows->recordCount(), 1);
    const BlankProgramRow costPoolRow{Value("Yes"), Value(int32_t{103}), "SeCostPool", "Extraordinary Cost Pool",
                                      "Special Education Extraordinary Cost Pool"};
    EXPECT_THROW(PrintBlankReport(GetReport("SeCostPool"), blankRouteFor("SeCostPool", "", false), seeded, costPoolRow,
                                  BlankHeaderContext{w().GParam, QStringLiteral("Corvanta"), false}),
                 VbError);
    EXPECT_FALSE(seeded.seeded);
    EXPECT_TRUE(recorder->jobs().empty());

    // The same two programs over an empty data source: passed over, the run goes to its end.
    exec("UPDATE QEL_LEAS SET STAT_TYPE = 'CLOSED' WHERE COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 10074 AND "
         "SCHOOL_ID = 790001");
    messages->clear();
    selectForms({103, 104});
    ASSERT_EQ(sourceFor("SeCostPool", selpa).rows->recordCount(), 0);
    choose("mnuNew_BlankReports");
    EXPECT_EQ(layouts(), std::vector<QString>{});
    EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
    EXPECT_NE(runLog().find("Selected LEA(s) \r\n\r\n\t10074-0701\r\n\r\n"), std::string::npos) << runLog();
    EXPECT_NE(runLog().find("Selected Program(s)\r\n\r\n\tExtraordinary Cost Pool\r\n\tNPS/LCI\r\n\r\n"
                            "Print Operation Completed."),
              std::string::npos)
        << runLog();
    EXPECT_TRUE(w().isEnabled());
    EXPECT_FALSE(checked("mnuNew_BlankReports"));
    expectFormTablesUnchanged();
    exec("UPDATE QEL_LEAS SET STAT_TYPE = 'OPEN' WHERE COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 10074 AND "
         "SCHOOL_ID = 790001");

    BlankReportSource source = sourceFor("SeCostPool", selpa);
    ASSERT_TRUE(source.rows);
    ASSERT_GT(source.rows->recordCount(), 0);
    EXPECT_EQ(CLng(source.rows->value("LicenseNumber")), 213);
    const BlankProgramRow costPool{Value("Yes"), Value(int32_t{103}), "SeCostPool", "Extraordinary Cost Pool",
                                   "Special Education Extraordinary Cost Pool"};
    PrintBlankReport(makeLayout("rptSeCostPool"), blankRouteFor("SeCostPool", "", false), source, costPool,
                     BlankHeaderContext{w().GParam, QStringLiteral("Corvanta"), false});
    EXPECT_FALSE(source.seeded);
    ASSERT_EQ(layouts(), std::vector<QString>{"rptSeCostPool"});
    EXPECT_EQ(shown(0, "lblName"), "Brannoch County SELPA");
    EXPECT_EQ(shown(0, "lblAu"), "Brannoch County SELPA");
    EXPECT_EQ(shown(0, "lblLea"), "Brannoch County SELPA");

    // Infant funding: the three reports, blank, in the order allocation, transfer, justification.
    recorder->clear();
    selectForms({102});
    choose("mnuNew_BlankReports");
    EXPECT_EQ(layouts(), (std::vector<QString>{"rptInfantFundingAllocation", "rptInfantFundingTransfer",
                                               "rptInfantFundingJustification"}));
    EXPECT_NE(runLog().find("Selected Program(s)\r\n\r\n\tInfant Funding\r\n\r\nPrint Operation Completed."),
              std::string::npos);
    expectFormTablesUnchanged();
    expectNoException();
}

TEST_F(BlankReportsTest, RoutesThatPrintNothingOrEndTheRun) {
    openBrannoch();
    selectLeas({{7, 61004, 0}});

    // The ROC/P ADA by district has no layout: nothing prints, the program is still listed.
    selectForms({94});
    choose("mnuNew_BlankReports");
    EXPECT_TRUE(recorder->jobs().empty());
    EXPECT_EQ(runLog(), "\r\n\r\nSelected LEA(s) \r\n\r\n\t61004\r\n\r\nSelected Program(s)\r\n\r\n"
                        "\tROC/P ADA - Districts\r\n\r\nPrint Operation Completed.");

    // A program whose table holds a row for the LEA but that has no printed form (the property
    // tax table offered as a district form): the run ends at it with "Print job cannot be
    // completed" and no run log; what printed before it stays printed.
    messages->clear();
    exec("INSERT INTO KVR_TOLV_FORMS (FORM_NO, FORM_NAME, FORM_DISPLAY_NAME, FORM_TITLE1, CATEGORY, COE, SCHD, CHARTER, "
         "SELPA, FY_2003, REPORTING_PERIOD, SELECTED) VALUES (951, 'Tax', 'Property Taxes SD', 'Property Taxes SD', 'A', "
         "'Y', 'Y', 'N', 'N', 'Y', 'P-1, P-2, Annual', 'Yes')");
    selectForms({21, 28, 951});
    choose("mnuNew_BlankReports");
    EXPECT_EQ(layouts(), (std::vector<QString>{"rptATT_SD", "rptGATE"}));
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Print job cannot be completed"});
    EXPECT_TRUE(messages->statusTexts().empty()) << "no run log";
    EXPECT_FALSE(checked("mnuNew_BlankReports"));
    EXPECT_TRUE(w().isEnabled());
    expectFormTablesUnchanged();

    // A form with a printed form whose table is not in the schema: the two messages.
    recorder->clear();
    messages->clear();
    exec("INSERT INTO KVR_TOLV_FORMS (FORM_NO, FORM_NAME, FORM_DISPLAY_NAME, FORM_TITLE1, CATEGORY, COE, SCHD, CHARTER, "
         "SELPA, FY_2003, SELECTED) VALUES (950, 'InfantFundingJustification', 'Justification', 'Justification', 'A', 'Y', "
         "'Y', 'N', 'N', 'Y', 'Yes')");
    exec("UPDATE KVR_TOLV_FORMS SET REPORTING_PERIOD = 'P-1, P-2, Annual' WHERE FORM_NO = 950");
    selectForms({950});
    choose("mnuNew_BlankReports");
    EXPECT_TRUE(recorder->jobs().empty());
    EXPECT_EQ(messages->texts(),
              (std::vector<std::string>{
                  "Selectable columns are not defined for this entry screen or entry screen not implemented",
                  "Print job cannot be completed"}));
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_TRUE(w().isEnabled());
    expectFormTablesUnchanged();
    expectNoException();
}

// The small school funding model is a choice of schools with no table of its own: a run that
// reaches it tells that its columns are not defined, while the wait message still shows, then,
// the wait closed, that the print job cannot be completed, and ends there. What printed before
// it stays printed; the next LEA is not reached and no run log is shown.
TEST_F(BlankReportsTest, TheFundingModelEndsTheRunWithItsTwoMessages) {
    openBrannoch();
    selectLeas({{7, 61001, 0}, {7, 61003, 0}});
    selectForms({21, 28, 212, 113});
    std::vector<std::pair<std::string, bool>> seen;  // each box and whether the wait message showed
    messages->whileShown([&](const corvanta::Message& m) {
        WaitWindow* wait = waitWindow();
        seen.emplace_back(m.text, wait && wait->isVisible());
    });
    choose("mnuNew_BlankReports");
    EXPECT_EQ(layouts(), (std::vector<QString>{"rptATT_SD", "rptGATE", "rptHighRiskYouth"}))
        << "the first LEA's forms before the funding model, and nothing after it";
    const std::vector<std::pair<std::string, bool>> told = {
        {"Selectable columns are not defined for this entry screen or entry screen not implemented", true},
        {"Print job cannot be completed", false}};
    EXPECT_EQ(seen, told);
    ASSERT_EQ(messages->log().size(), 2u);
    EXPECT_EQ(messages->log()[0].icon, MsgIcon::Information);
    EXPECT_EQ(messages->log()[1].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(messages->statusTexts().empty()) << "no run log";
    EXPECT_EQ(waitWindow(), nullptr);
    EXPECT_FALSE(checked("mnuNew_BlankReports"));
    EXPECT_TRUE(w().isEnabled());
    expectFormTablesUnchanged();
    expectNoException();
}

// Every job is named for its own program and LEA, whatever program the main window has current.
TEST_F(BlankReportsTest, EveryJobIsNamedForItsOwnForm) {
    openBrannoch();
    selectLeas({{7, 61001, 0}, {7, 61003, 0}});
    selectForms({21, 28, 212});
    w().GParam.FormDisplayName = "Small School Funding Model";
    choose("mnuNew_BlankReports");
    EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
    EXPECT_EQ(layouts(), (std::vector<QString>{"rptATT_SD", "rptGATE", "rptHighRiskYouth", "rptATT_SD", "rptGATE",
                                               "rptHighRiskYouth"}));
    const char* const forms[] = {"Attendance School District", "Gifted and Talented Education",
                                 "High-Risk Youth Education and Public Safety Program"};
    for (size_t i = 0; i < recorder->jobs().size(); ++i) {
        const QString caption = recorder->jobs()[i].caption;
        EXPECT_TRUE(caption.startsWith(QString::fromLatin1(forms[i % 3]) + " \\ ")) << caption.toStdString();
        EXPECT_TRUE(caption.endsWith(i < 3 ? "Brannoch \\ Ashgrove Elementary School District"
                                           : "Brannoch \\ Coldwater Joint Union High School District"))
            << caption.toStdString();
    }
    EXPECT_NE(runLog().find("Print Operation Completed."), std::string::npos);
    expectFormTablesUnchanged();
}

TEST_F(BlankReportsTest, PrinterAndSelectionChecks) {
    openBrannoch();
    selectForms({});
    choose("mnuNew_BlankReports");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Select one or more program(s) and try again"});
    EXPECT_FALSE(checked("mnuNew_BlankReports"));

    selectForms({21});
    printer = false;
    messages->clear();
    messages->file(std::nullopt);  // no PDF file chosen in its place: the printer message
    choose("mnuNew_BlankReports");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{kBlankReportsNoPrinter});
    EXPECT_TRUE(messages->statusTexts().empty());
    EXPECT_TRUE(recorder->jobs().empty());
    EXPECT_FALSE(checked("mnuNew_BlankReports"));
    EXPECT_TRUE(w().isEnabled());
}

// The page-header labels from the data row, by kind of layout, as the Part's cases give them:
// county 1, district 1234, school 123 with charter number 12.
TEST(BlankHeaderLabelCases, OwnLayoutAndOtherForms) {
    registerBuiltInLayouts();
    struct Case {
        const char* what;
        bool ownLayout;
        Value school, districtName;
        const char* schoolLabel;
        const char* districtLabel;
    };
    const Case cases[] = {
        {"school, other form", false, Value(int32_t{123}), Value(std::string("Kestrel")), "0000123  0012",
         "District: Kestrel : Bay School"},
        {"school, own layout", true, Value(int32_t{123}), Value(std::string("Kestrel")), "0000123", "District: Kestrel"},
        {"district, other form", false, Value(int32_t{0}), Value(std::string("Kestrel")), "", "District: Kestrel"},
        {"district, own layout", true, Value::null(), Value(std::string("Kestrel")), "", "District: Kestrel"},
        {"no district name, other form", false, Value(int32_t{0}), Value::null(), "", "District: "},
        {"no district name, own layout", true, Value(int32_t{0}), Value::null(), "", ""},
    };
    GlobalParam main;
    main.FiscalYearText = "FY 2003-04";
    main.PeriodText = "P-2";
    const BlankHeaderContext context{main, QStringLiteral("Corvanta"), false};
    const BlankProgramRow program{Value("Yes"), Value(int32_t{21}), "ATT_SD", "Attendance", "School District Attendance"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto row = corvanta::testing::memoryRows(
            {{"school_district_name", FieldType::Text}, {"county_name", FieldType::Text}, {"school_name", FieldType::Text},
             {"charter_no", FieldType::Long}, {"qel_leas.county_id", FieldType::Long},
             {"qel_leas.school_district_id", FieldType::Long}, {"qel_leas.school_id", FieldType::Long}},
            {{c.districtName, Value(std::string("Eldmoor")), Value(std::string("Bay School")), Value(int32_t{12}),
              Value(int32_t{1}), Value(int32_t{1234}), c.school}});
        row->moveFirst();
        auto r = makeLayout("rptATT_SD");
        blankHeaderLabels(*r, *row, program, c.ownLayout, context);
        EXPECT_EQ(r->control(u"Section1", u"lblSchoolID").caption, c.schoolLabel);
        EXPECT_EQ(r->control(u"Section1", u"lblDistrictName").caption, c.districtLabel);
        EXPECT_EQ(r->control(u"Section1", u"lblCountyID").caption, "01");
        EXPECT_EQ(r->control(u"Section1", u"lblDistrictID").caption, "1234");
        EXPECT_EQ(r->control(u"Section1", u"lblCountyName").caption, "County: Eldmoor");
        EXPECT_EQ(r->control(u"Section1", u"lblFiscalYear").caption, "Fiscal Year:  2003-04");
        EXPECT_EQ(r->control(u"Section1", u"lblperiod").caption, "P-2");
        EXPECT_EQ(r->control(u"Section1", u"lblformname").caption, "School District Attendance");
    }
}

}  // namespace

}  // namespace main_window_blank_reports_test
