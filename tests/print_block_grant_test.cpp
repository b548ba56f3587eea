// The charter block grant form prints as a set of three layouts: resident, non-resident and hours
// rows, one after the other, straight to the printer, each with its own page header. The set is
// printed here on frame-only stand-ins registered under the three layout names (the hours one with
// the cease-operation line its Init shows); each stand-in keeps, in place of a printer, the pages
// it was sent with, so the tests read what would have come out of the printer.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/app_state.h"
#include "dialogs/wait_window.h"
#include "printing/layouts/layout_frame.h"
#include "printing/print_form.h"
#include "printing/printer_access.h"
#include "printing/report.h"
#include "printing/report_factory.h"
#include "support/program_db_fixture.h"

namespace print_block_grant_test {

namespace {

using namespace corvanta;
using namespace corvanta::printing;

const char* const kMain = "rptATT_CS_BG_U_11";
const char* const kNonResident = "rptATT_CS_BG_U_22";
const char* const kHours = "rptATT_CS_BG_U_33";
const char* const kTitle = "Charter School Block Grant Attendance";
const char* const kYes = "Charter School Block Grant Attendance\r\n Direct Funded Charter School -- Yes";
const char* const kNo = "Charter School Block Grant Attendance\r\n Direct Funded Charter School -- No";

// One layout as it went to the printer.
struct Sent {
    QString layout;
    QString waitMessage;  // the wait window's text while it printed
    int rows = 0;         // rows of the recordset it was bound to
    RenderedReport pages;

    QString text(const char* control) const {
        const auto items = pages.find(QString::fromLatin1(control), 1);
        return items.empty() ? QStringLiteral("<hidden>") : items.front().text;
    }
};

std::vector<Sent>& printed() {
    static std::vector<Sent> sent;
    return sent;
}

// The stand-in's Error event: with no printer installed every job fails before it is laid out,
// so the event lays the report out as the printer would have had it and keeps it.
void keepWhatWasSent(Report& report, const ReportError&, bool& showError) {
    showError = false;
    static bool rendering = false;
    if (rendering) return;
    rendering = true;
    auto pages = report.render(JobType::Print);
    rendering = false;
    WaitWindow* wait = waitWindow();
    Recordset* rows = report.dataSource().recordset();
    printed().push_back({report.name(), wait ? wait->message() : QString(), rows ? rows->recordCount() : 0,
                         pages.value_or(RenderedReport{})});
}

ReportLayout standIn(const char* name, bool ceaseLine) {
    FrameSpec frame;
    frame.name = QString::fromLatin1(name);
    if (ceaseLine)
        frame.detail = {
            label("lbl200", "Did the charter school cease operation during the current fiscal year?", 144, 0, 6000, 300,
                  frameFont()),
            rule("ln200", 6160, 300, 1500),
            textBox("txt200", "CEASE", 6160, 0, 1500, 300, frameFont()),
        };
    ReportLayout layout = frameLayout(frame);
    layout.onError = keepWhatWasSent;
    return layout;
}

class BlockGrantSetTest : public corvanta::testing::ProgramDbFixture {
protected:
    void SetUp() override {
        ProgramDbFixture::SetUp();
        setPrinterProbe([] { return false; });
        for (const char* name : {kMain, kNonResident, kHours}) {
            const bool hours = std::string(name) == kHours;
            replaced_.emplace_back(name, registerLayout(name, [name, hours] { return standIn(name, hours); }));
        }
        printed().clear();
        savedGlobal_ = app().gGlobalParam;
        savedLog_ = app().gPrintLog;
        savedVersion_ = app().gVersionText;
        app().gVersionText = "3.17";
        app().gPrintLog.clear();

        // The hours rows answer whether the charter ceased operation; the column lands with the
        // charter block grant screen.
        if (scalar("select count(*) from pragma_table_info('ATT_CS_BG_U') where name = 'OptionDay' collate nocase")
                .longValue() == 0)
            exec("alter table ATT_CS_BG_U add column OptionDay INTEGER");
        // Dunmere Academy of the Arts (direct funded, charter 103) has a resident row and two
        // non-resident rows in the demo; it gets its hours row and its certificate here.
        exec("insert into ATT_CS_BG_U (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID,"
             " RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO, OptionDay) values (2003, 2, 7, 61004, 730003, 7, 61004, 2, 45, 1)");
        exec("insert or replace into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID,"
             " FORM_NO, NUM_RECORD, CERTIFICATE_NUMBER) values (2003, 2, 7, 61004, 730003, 45, 4, 439041101)");
    }
    void TearDown() override {
        for (auto& [name, builder] : replaced_) registerLayout(name, std::move(builder));
        setPrinterProbe({});
        ShowWaitMsg("");
        printed().clear();
        app().gGlobalParam = savedGlobal_;
        app().gPrintLog = savedLog_;
        app().gVersionText = savedVersion_;
        app().gBatchReportPrinting = false;
        ProgramDbFixture::TearDown();
    }

    // Prints the charter's form from its screen (false) or from the report list (true).
    void print(bool reportList, int32_t period = 2) {
        GlobalParam& g = app().gGlobalParam;
        g.formname = "ATT_CS_BG_U";
        g.FormNo = 45;
        g.CountyID = 7;
        g.DistrictID = 61004;
        g.SchoolId = 730003;
        g.ReportYear = 2003;
        g.ReportPeriod = period;
        g.PeriodText = period == 3 ? "Annual" : "P-2";
        g.FiscalYearText = "FY 2003-04";
        g.FormDisplayTitle = kTitle;
        g.FormDisplayName = "ATT_CS_BG_U";
        g.CountyName = "Brannoch";
        g.DistrictName = "Dunmere Unified School District";
        app().gBatchReportPrinting = reportList;
        GlobalParam passed = g;
        std::string table = "ATT_CS_BG_U";
        mPrintForm(passed, table, false);
        app().gBatchReportPrinting = false;
    }

    std::vector<QString> layoutsSent() const {
        std::vector<QString> names;
        for (const Sent& s : printed()) names.push_back(s.layout);
        return names;
    }
    const Sent& sent(const char* layout) const {
        for (const Sent& s : printed())
            if (s.layout == layout) return s;
        static const Sent none;
        ADD_FAILURE() << layout << " was not printed";
        return none;
    }

private:
    std::vector<std::pair<std::string, LayoutBuilder>> replaced_;
    GlobalParam savedGlobal_;
    std::string savedLog_, savedVersion_;
};

std::vector<QString> names(std::initializer_list<const char*> list) {
    std::vector<QString> out;
    for (const char* n : list) out.push_back(QString::fromLatin1(n));
    return out;
}

TEST_F(BlockGrantSetTest, TheReportListPrintsResidentNonResidentAndHoursInTurnWithTheirHeaders) {
    print(true);
    ASSERT_EQ(layoutsSent(), names({kMain, kNonResident, kHours}));
    EXPECT_EQ(sent(kMain).rows, 1) << "the resident row";
    EXPECT_EQ(sent(kNonResident).rows, 2) << "the two districts of residence";
    EXPECT_EQ(sent(kHours).rows, 1);
    for (const Sent& s : printed()) {
        SCOPED_TRACE(s.layout.toStdString());
        EXPECT_EQ(s.waitMessage, "Printing Reports..");
        EXPECT_EQ(s.text("lblFormName"), kYes);
        EXPECT_EQ(s.text("lblCertKey"), "Certificate Number: 1A2B3C4D");
        EXPECT_EQ(s.text("lblCountyName"), "County: Brannoch");
        EXPECT_EQ(s.text("lblCountyID"), "07");
        EXPECT_EQ(s.text("lblDistrictID"), "61004");
        EXPECT_EQ(s.text("lblSchoolID"), "0730003  0103");
        EXPECT_EQ(s.text("lblDistrictName"), "District: Dunmere Unified School District : Dunmere Academy of the Arts Charter");
        EXPECT_EQ(s.text("lblFiscalYear"), "Fiscal Year:  2003-04");
        EXPECT_EQ(s.text("lblPeriod"), "P-2");
        EXPECT_EQ(s.text("lblVersion"), "2003-3.17");
        EXPECT_EQ(s.text("Label4"), "Corvanta");
    }
    EXPECT_EQ(sent(kHours).text("lbl200"), "Did the charter school cease operation during the current fiscal year?");
    EXPECT_EQ(sent(kHours).text("txt200"), "Yes");
    EXPECT_EQ(waitWindow(), nullptr) << "the wait window closes when the set is done";
    EXPECT_EQ(app().gPrintLog, "\t- Number of Record(s) Printed = 4\r\n") << "1 resident + 2 non-resident + 1 hours row";
    EXPECT_TRUE(messages->texts().empty());
}

TEST_F(BlockGrantSetTest, AKindWithoutRowsIsLeftOutAndTheTitlesComeFromTheirPath) {
    struct Case {
        const char* what;
        const char* remove;  // rows taken away before the print
        bool reportList;
        std::vector<QString> layouts;
        const char* subLayoutTitle;
        const char* log;
    };
    const Case cases[] = {
        {"no non-resident rows, report list", "TYPE = 11", true, names({kMain, kHours}), kYes,
         "\t- Number of Record(s) Printed = 2\r\n"},
        {"no non-resident rows, screen", "TYPE = 11", false, names({kMain, kHours}), kYes, ""},
        // Without a resident row the page header never ran: the report list titles with the form
        // title alone, the screen with the direct-funded line of each layout's own rows.
        {"no resident row, report list", "TYPE = 1", true, names({kNonResident, kHours}), kTitle,
         "\t- Number of Record(s) Printed = 3\r\n"},
        {"no resident row, screen", "TYPE = 1", false, names({kNonResident, kHours}), kYes, ""},
        {"only resident rows", "TYPE <> 1", true, names({kMain}), kYes, "\t- Number of Record(s) Printed = 1\r\n"},
        {"no rows, report list", "1 = 1", true, {}, kYes,
         "\t- No Records to Print\r\n\t- Number of Record(s) Printed = 0\r\n"},
        {"no rows, screen", "1 = 1", false, {}, kYes, "\t- No Records to Print\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("savepoint kinds");
        exec(std::string("delete from ATT_CS_BG_U where SCHOOL_ID = 730003 and ") + c.remove);
        printed().clear();
        app().gPrintLog.clear();
        print(c.reportList);
        EXPECT_EQ(layoutsSent(), c.layouts);
        for (const Sent& s : printed())
            if (s.layout != kMain) EXPECT_EQ(s.text("lblFormName"), c.subLayoutTitle) << s.layout.toStdString();
        EXPECT_EQ(app().gPrintLog, c.log);
        EXPECT_EQ(waitWindow(), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the set is never shown in the preview";
        EXPECT_TRUE(messages->texts().empty());
        exec("rollback to kinds");
        exec("release kinds");
    }
}

TEST_F(BlockGrantSetTest, TheDirectFundedLineFollowsTheFundingTypeOfTheRows) {
    struct Case {
        const char* type;  // nullptr: Null
        const char* title;
    };
    for (const Case& c : {Case{" D ", kYes}, Case{"D", kYes}, Case{"d", kNo}, Case{"L", kNo}, Case{"   ", kTitle},
                          Case{"", kTitle}, Case{nullptr, kTitle}}) {
        SCOPED_TRACE(c.type ? std::string("'") + c.type + "'" : std::string("Null"));
        exec("update QEL_LEAS set CharterFundingType = ? where SCHOOL_ID = 730003",
             {c.type ? Value(std::string(c.type)) : Value::null()});
        for (bool reportList : {false, true}) {
            printed().clear();
            print(reportList);
            ASSERT_EQ(layoutsSent(), names({kMain, kNonResident, kHours}));
            for (const Sent& s : printed()) EXPECT_EQ(s.text("lblFormName"), c.title) << s.layout.toStdString();
        }
    }
}

TEST_F(BlockGrantSetTest, CertificateAndCeaseLineFollowTheModesAndThePeriod) {
    // Reconciliation or forecasting: no certificate on any layout of the set.
    for (auto mode : {&GlobalParam::ReconciliationMode, &GlobalParam::ForecastingMode}) {
        printed().clear();
        app().gGlobalParam.*mode = true;
        print(true);
        app().gGlobalParam.*mode = false;
        ASSERT_EQ(printed().size(), 3u);
        for (const Sent& s : printed()) EXPECT_EQ(s.text("lblCertKey"), "<hidden>") << s.layout.toStdString();
    }

    // No certificate number yet: the designed caption (empty) on every layout.
    exec("update LEA_FORMS_STATUS set CERTIFICATE_NUMBER = null where SCHOOL_ID = 730003 and FORM_NO = 45");
    printed().clear();
    print(false);
    ASSERT_EQ(printed().size(), 3u);
    for (const Sent& s : printed()) EXPECT_EQ(s.text("lblCertKey"), "") << s.layout.toStdString();
    EXPECT_EQ(sent(kHours).text("txt200"), "Yes");

    // A charter that did not cease operation answers No; at the Annual period the question is not asked.
    exec("update ATT_CS_BG_U set OptionDay = 0 where SCHOOL_ID = 730003 and TYPE = 2");
    printed().clear();
    print(false);
    EXPECT_EQ(sent(kHours).text("txt200"), "No");
    EXPECT_EQ(sent(kHours).text("lbl200"), "Did the charter school cease operation during the current fiscal year?");

    exec("update ATT_CS_BG_U set PERIOD_ID = 3 where SCHOOL_ID = 730003");
    exec("update LEA_FORMS_STATUS set PERIOD_ID = 3 where SCHOOL_ID = 730003 and FORM_NO = 45");
    printed().clear();
    print(false, 3);
    ASSERT_EQ(layoutsSent(), names({kMain, kNonResident, kHours}));
    for (const char* control : {"lbl200", "ln200", "txt200"})
        EXPECT_TRUE(sent(kHours).pages.find(QString::fromLatin1(control)).empty()) << control;
    EXPECT_EQ(sent(kHours).text("lblPeriod"), "Annual");
}

}  // namespace

}  // namespace print_block_grant_test
