// The ROC/P handicapped persons screen (form 27) through its real window, headless, for a county
// office of the demo state: the expenditures open at the Annual report only, the totals come from
// the calculation, the edit check tells expenditures without ADA; delete and print.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/edit_check.h"
#include "core/help_launcher.h"
#include "screens/county/county_screens.h"
#include "screens/framework/screen_services.h"
#include "support/screen_fixture.h"

namespace rocp_handicapped_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::DemoDistrict;

namespace {

// The queries in stored() and status() spell out this office's county 7 and district 10074
// themselves, so choosing another office here means changing both of them too.
constexpr DemoDistrict kBrannochCoe = corvanta::testing::kCountyOffice;
constexpr int32_t kFormNo = 27;
// The spelling HADICAPPED belongs to the names the screen and the table use; correcting it in
// these arrays would make the field look-ups by name fail.
const char* const kAda[] = {"ADA_HADICAPPED_PERSONS", "ADA_DEAF_PERSONS", "ADA_ORTHO_HANDICAP"};
const char* const kExp[] = {"EXP_HADICAPPED_PERSONS", "EXP_DEAF_PERSONS", "EXP_ORTHO_HANDICAP"};

class RocpHandicappedScreenTest : public corvanta::testing::ScreenFixture {
protected:
    // Set in the constructor so that the value is in place before the base SetUp runs.
    RocpHandicappedScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        registerCountyScreens();
        // Each setter returns the function it replaces. Both new ones capture this fixture, so the
        // old ones are kept and put back in TearDown; otherwise a later caller would reach a
        // destroyed object.
        previousPrinter_ = setFormPrinter([this](GlobalParam&, const std::string& form, bool) { printed_.push_back(form); });
        previousViewer_ = setErrorReportViewer([this](const GlobalParam&, Recordset& errors) {
            for (errors.moveFirst(); !errors.eof(); errors.moveNext()) reported_.push_back(textOf(errors.value("Error_Msg")));
        });
    }
    // The base is torn down first, while the recorders are still installed, and the previous
    // printer and viewer come back after that.
    void TearDown() override {
        ScreenFixture::TearDown();
        setFormPrinter(previousPrinter_);
        setErrorReportViewer(previousViewer_);
        helpWindow().hide();
    }
    // Prepares the context a test opens the screen in: the period and user group are set, rows of
    // an earlier pass are deleted, and form 27 gets its status row. The LEA is the county office
    // even when the user group is 3, a district user.
    void select(int32_t period, int16_t userGroup = 2) {
        selectDistrict(kBrannochCoe, "SE_SDCOE_ROCPH", period);
        app().gGlobalParam.UserGroup = userGroup;
        exec("delete from SE_SDCOE_ROCPH" + kContextWhere, contextKey());
        ensureStatusRow(kFormNo);
    }
    // The qualified call reads the text of the QLineEdit itself, even if the field's own class
    // declares another text(). The cast is unchecked, so the column has to belong to a line edit.
    QString shown(const std::string& column) { return static_cast<QLineEdit*>(field(column))->QLineEdit::text(); }
    // The column name goes into the SQL as it stands; the period is taken from the current
    // context, so select() has to run first.
    Value stored(const std::string& column) {
        return scalar("select " + column + " from SE_SDCOE_ROCPH where COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 10074 and "
                                           "FISCAL_YEAR = 2003 and PERIOD_ID = ?",
                      {Value(app().gGlobalParam.ReportPeriod)});
    }
    int64_t rows() { return contextRows("SE_SDCOE_ROCPH"); }
    Value status(const std::string& column) {
        return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and COUNTY_ID = 7 and "
                                           "SCHOOL_DISTRICT_ID = 10074 and PERIOD_ID = ? and SCHOOL_ID = 0 and FORM_NO = 27",
                      {Value(app().gGlobalParam.ReportPeriod)});
    }

    std::vector<std::string> printed_;
    std::vector<std::string> reported_;
    FormPrinter previousPrinter_;
    ErrorReportViewer previousViewer_;
};

TEST_F(RocpHandicappedScreenTest, ExpendituresOpenAtTheAnnualReportOnly) {
    struct Case {
        int32_t period;
        bool expendituresOpen;
    };
    // Period 3 is the Annual report. The ADA fields are expected open at all three periods, while
    // the expenditure fields follow the flag of the case.
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.period);
        select(c.period);
        EntryScreenForm& s = open("SE_SDCOE_ROCPH");
        EXPECT_EQ(s.objectName(), "frmSE_SDCOE_ROCPH");
        EXPECT_EQ(s.page(0)->objectName(), "ctlSE_SDCOE_ROCPH_11");
        for (const char* a : kAda) EXPECT_TRUE(field(a)->isEnabled()) << a;
        for (const char* e : kExp) EXPECT_EQ(field(e)->isEnabled(), c.expendituresOpen) << e;
        EXPECT_FALSE(field("ADA_TOT")->isEnabled());
        EXPECT_FALSE(field("EXP_TOT")->isEnabled());
        // The window is hidden and destroyed at the end of each pass, so the next select() and
        // open() build a new one for their own period.
        screen_->hide();
        screen_.reset();
    }
}

TEST_F(RocpHandicappedScreenTest, AnAnnualSaveAddsOneRowWithItsTotalsAndTheCheckTellsExpendituresWithoutAda) {
    select(3);
    EntryScreenForm& s = open("SE_SDCOE_ROCPH");
    EXPECT_EQ(shown("ADA_TOT"), "0.00");
    const std::pair<const char*, const char*> typed[] = {
        {"ADA_HADICAPPED_PERSONS", "1.5"}, {"ADA_DEAF_PERSONS", "2.25"}, {"ADA_ORTHO_HANDICAP", "0.75"},
        {"EXP_HADICAPPED_PERSONS", "1200"}, {"EXP_DEAF_PERSONS", "800"},  {"EXP_ORTHO_HANDICAP", "300"},
    };
    for (const auto& [column, text] : typed) typeInto(column, text);
    click("cmdRecalculate");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(stored("SCHOOL_ID"), Value(int32_t{0}));
    // 1.5 + 2.25 + 0.75 = 4.5, and for the expenditures 1200 + 800 + 300 = 2300. The shown texts
    // differ in format: two decimals for ADA, whole numbers with a thousands comma for
    // expenditures.
    EXPECT_EQ(stored("ADA_Tot"), Value(4.5));
    EXPECT_EQ(stored("Exp_Tot"), Value(2300.0));
    EXPECT_FALSE(stored("CERT_KEY").isNull());
    EXPECT_EQ(shown("ADA_TOT"), "4.50");
    EXPECT_EQ(shown("EXP_TOT"), "2,300");
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
    EXPECT_FALSE(s.IsDirty());

    // A second save updates the one row.
    typeInto("ADA_HADICAPPED_PERSONS", "0");
    // Line A-1 now has expenditures of 5000 and ADA 0, the combination the check reports. The new
    // total is 5000 + 800 + 300 = 6100.
    typeInto("EXP_HADICAPPED_PERSONS", "5000");
    click("cmdEditCheck");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(stored("Exp_Tot"), Value(6100.0));
    // The whole list is compared, so a second message would fail the test as well. The blank at
    // the end of the text is part of the message.
    EXPECT_EQ(reported_,
              std::vector<std::string>{"Line A-1 ADA should be greater than 0 if line A-1 Expenditures are greater than 0 "});
    // The finding counts as a warning, so the form has no error although it has a reported line.
    EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{0}));
    EXPECT_EQ(status("NUM_WARNING"), Value(int32_t{1}));
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());

    // Help of a county office.
    s.action("mnuHelp_Help")->trigger();
    EXPECT_TRUE(helpWindow().currentFile().endsWith("context_136.html")) << helpWindow().currentFile().toStdString();
}

TEST_F(RocpHandicappedScreenTest, PrintAsksForASavedRowAndDeleteResetsTheForm) {
    // Period 2 with user group 3: the rows still belong to the county office, and the user group
    // alone decides which help topic opens at the end.
    select(2, 3);
    EntryScreenForm& s = open("SE_SDCOE_ROCPH");
    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"No records to print"});
    messages->clear();
    click("cmdDelete");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"No record(s) to delete"});

    // Typing leaves an unsaved row, which print refuses with another message than an empty form;
    // cmdRecalculate then saves it.
    typeInto("ADA_DEAF_PERSONS", "3");
    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Current record not saved and cannot be printed"});
    click("cmdRecalculate");
    s.action("mnuFile_Print")->trigger();
    // One entry after three print requests shows that the two refused ones did not reach the
    // printer.
    EXPECT_EQ(printed_, std::vector<std::string>{"SE_SDCOE_ROCPH"});

    // The answer is queued before the click, because cmdDelete asks its question while the click
    // is still being handled.
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(shown("ADA_DEAF_PERSONS"), "0.00");
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());

    // Help of a district.
    s.action("mnuHelp_Help")->trigger();
    EXPECT_TRUE(helpWindow().currentFile().endsWith("context_92.html")) << helpWindow().currentFile().toStdString();
}

}  // namespace

}  // namespace rocp_handicapped_screen_test
