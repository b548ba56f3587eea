// The Calculate Revenue Limit window, headless, on the demo state: the types each logon group may
// run, the checks before a run, the clearing, the step protocol and its log, abort, and the
// write-back of the calculation step. The engine is a recording engine: it calculates nothing and
// writes one line per call, so the tests see which steps ran, in which order, with which rows.
#include <cstdlib>
#include <fstream>
#include <set>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "batch/batch_window.h"
#include "batch/sequences.h"
#include "core/app_state.h"
#include "core/engine_binding.h"
#include "core/window_placement.h"
#include "screens/framework/numeric_box.h"
#include "support/desktop_font.h"
#include "support/message_script.h"
#include "support/batch_window_fixture.h"

namespace batch_screen_test {

namespace {

using namespace corvanta;
using namespace corvanta::batch;

using Logon = corvanta::testing::BatchLogon;
// The three figures are the logon group, the county and the LEA's district number, in the order
// open() takes them. Group 2 is a county office and group 3 a school district, both here in county
// 7.
constexpr Logon kCountyOffice{2, 7, 10074};
constexpr Logon kDunmere{3, 7, 61004};

// The tests share one pattern. Rows, scripted answers and the logon go in first, a click on a
// button runs the whole operation, and the assertions then read the message log, the recorded
// engine calls and the database.
class BatchWindowTest : public corvanta::testing::BatchWindowFixture {
protected:
    // On a combo box that is not editable, Qt ignores a text that is not in the list, so a
    // misspelt type would leave the earlier selection in place without failing here.
    void choose(const char* type) { window->cboBatch->setCurrentText(type); }
    // The click is delivered synchronously: it returns after the handler has finished, run and
    // message boxes included. Answers must therefore be queued before it, and the results can be
    // read straight after it.
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Puts in a bare key row that shows whether the clearing took place: still there means nothing
    // was cleared. School 0 is the district's own row, any other number a school's. Year, period
    // and county are fixed at 2003, 2 and 7, so the row matches a logon of county 7 in the default
    // period.
    void insertSuppIns(int32_t district, int32_t school) {
        exec("insert into SuppIns (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) values (2003, 2, 7, ?, ?)",
             {Value(district), Value(school)});
    }
};

TEST_F(BatchWindowTest, EachLogonGroupIsOfferedItsBatchTypesWithTheFirstSelected) {
    struct Case {
        int32_t group;
        QStringList types;
    } cases[] = {
        {2, {"County Revenue Limit", "District Revenue Limit", "Charter Revenue Limit"}},
        {3, {"District Revenue Limit", "Charter Revenue Limit"}},
        {4, {"Charter Revenue Limit"}},
        {1, {}},
    };
    // Group 1 is the case with no types at all. The county office logs on with its own number
    // 10074, the other groups with district 61004.
    for (const Case& c : cases) {
        BatchWindow& w = open({c.group, 7, c.group == 2 ? 10074 : 61004});
        QStringList shown;
        // The texts are gathered in list order and compared as a list, so a wrong order fails as
        // well as a missing type.
        for (int i = 0; i < w.cboBatch->count(); ++i) shown << w.cboBatch->itemText(i);
        EXPECT_EQ(shown, c.types) << c.group;
        // An empty combo box has the current index -1 in Qt; a filled one must open on its first
        // entry.
        EXPECT_EQ(w.cboBatch->currentIndex(), c.types.isEmpty() ? -1 : 0) << c.group;
        // The blank at the end belongs to the expected title.
        EXPECT_EQ(w.windowTitle(), "Calculate Revenue Limit ");
        EXPECT_FALSE(w.cmdAbort->isEnabled());
        // The tax button goes with the district batch. Group 3 opens on that type; group 2 opens
        // on the county type and group 4 on the charter type, so both find the button disabled.
        EXPECT_EQ(w.cmdTax->isEnabled(), c.group == 3) << c.group;
    }
}

TEST_F(BatchWindowTest, WithoutATypeStartAndDeleteAskForOneAndDoNothing) {
    // Group 1 has an empty type list, which is the state in which neither button has a type to
    // work on.
    BatchWindow& w = open({1, 7, 61004});
    click(w.cmdStart);
    click(w.cmdDelete);
    // The comparison is exact, so the order of the two texts counts, and so does the leading blank
    // that only the Delete text has.
    ASSERT_EQ(messages->texts(), (std::vector<std::string>{"Please select a Batch process type!",
                                                           " Please select a Batch process type!"}));
    EXPECT_EQ(messages->log()[0].icon, MsgIcon::Question);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(w.cmdStart->isEnabled());
}

TEST_F(BatchWindowTest, ADistrictWithoutLocalPropertyTaxesIsRefusedAndNothingIsCleared) {
    // This row is the witness: had the refused Start reached the clearing, the count below would
    // be 0 and not 1.
    insertSuppIns(61004, 0);
    BatchWindow& w = open(kDunmere);
    EXPECT_EQ(w.txtLocRev->value(), "0");  // no DistLoRev row for the district at P-2
    // Taxes of 0, as loaded, and below 0 are refused alike.
    for (const char* typed : {"", "-1"}) {
        SCOPED_TRACE(typed);
        // The empty case types nothing and so tests the 0 the window loaded; the second pass puts
        // -1 in its place.
        if (*typed) w.txtLocRev->setValue(typed);
        // Emptied on both passes, so that the exact comparison below sees the message of this
        // Start alone.
        messages->clear();
        click(w.cmdStart);
        ASSERT_EQ(messages->texts(), std::vector<std::string>{"Local Property Taxes is required!"});
        EXPECT_EQ(messages->last().icon, MsgIcon::Information);
        EXPECT_EQ(count("select count(*) from SuppIns where SCHOOL_DISTRICT_ID = 61004"), 1);
        EXPECT_TRUE(calls().empty());
    }
    EXPECT_TRUE(w.cmdStart->isEnabled());
    EXPECT_TRUE(w.cmdTax->isEnabled());
}

// A fraction typed into a tax box stops Start before anything is cleared or run: the box is named,
// keeps the figure and the focus, and the message says the run has not been started (nothing
// was to be saved).
TEST_F(BatchWindowTest, AFractionInATaxBoxStopsStartAndTheRunDoesNotStart) {
    struct Case {
        const char* box;
        const char* typed;
        const char* caption;
    };
    // The second figure has its fraction in the sixteenth decimal place. Converted to a double it
    // would be exactly 2500 and pass as whole, so the check has to work on the typed digits and
    // not on the number.
    const Case cases[] = {
        {"txtLocRev", "1500000.5", "Local Property Taxes"},
        {"txtTotCharter", "2500.0000000000000001", "Total Charter Schools in Lieu Taxes"},
    };
    insertSuppIns(61004, 0);
    BatchWindow& w = open(kDunmere);
    // Opens the tax frame, so that the boxes are on view and can take the focus and the keys.
    click(w.cmdTax);
    // Qt reports a focus widget only while the application has an active window; without this line
    // the focus check below would compare against null.
    QApplication::setActiveWindow(&w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // A valid figure above 0 is put back on both passes. The charter pass needs it, because
        // with taxes of 0 Start would stop at the required-taxes message instead of at the
        // fraction.
        w.txtLocRev->setValue("1500000");
        auto* box = w.findChild<screens::NumericBox*>(c.box);
        ASSERT_NE(box, nullptr);
        box->setFocus();
        // The keys replace the selected text. Without the selection they would be added to the
        // figure already in the box.
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        messages->clear();
        click(w.cmdStart);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{std::string("The figure ") + c.typed + " in \"" + c.caption +
                                                              "\" is not a whole number: the box takes whole numbers "
                                                              "only. The run has not been started."});
        // The focus must be on the box at fault and not on the Start button that was just clicked.
        EXPECT_EQ(QApplication::focusWidget(), box);
        // The qualified call reads the text held by the line edit itself, so the check is on the
        // characters as typed.
        EXPECT_EQ(box->QLineEdit::text(), c.typed);
        EXPECT_TRUE(calls().empty());
        EXPECT_EQ(count("select count(*) from SuppIns where SCHOOL_DISTRICT_ID = 61004"), 1);
        EXPECT_TRUE(w.cmdStart->isEnabled());
        // Takes the fraction out again, so that the next pass is stopped by its own box and not by
        // this one.
        box->setValue("0");
    }
}

TEST_F(BatchWindowTest, AMissingEngineIsToldBeforeAnythingIsCleared) {
    insertSuppIns(61004, 0);
    // The name the engine is created from is a global that can be assigned. One with no engine
    // behind it makes the creation fail when Start is clicked.
    gCalculateProgID() = "Missing.clsCalculate";
    BatchWindow& w = open(kDunmere);
    // Taxes above 0 get the run past the tax check, which would otherwise refuse it before the
    // engine is asked for.
    w.txtLocRev->setValue("1500000");
    click(w.cmdStart);
    ASSERT_EQ(messages->texts(), std::vector<std::string>{"Cannot create calculation object"});
    EXPECT_EQ(count("select count(*) from SuppIns where SCHOOL_DISTRICT_ID = 61004"), 1);
    // The log of a run arrives as a status text, so an empty list means that no run was logged.
    EXPECT_TRUE(messages->statusTexts().empty());
}

TEST_F(BatchWindowTest, ADistrictRunWalksItsStepsInOrderAndShowsItsLog) {
    BatchWindow& w = open(kDunmere);
    w.txtLocRev->setValue("1500000");
    click(w.cmdStart);

    // One run gives one log. The assertion stops the test here because the next line reads element
    // 0, and on failure it prints the boxes that came up instead.
    ASSERT_EQ(messages->statusTexts().size(), 1u) << ::testing::PrintToString(messages->texts());
    // The whole log is compared, time of day included, so the test depends on the window reading a
    // fixed clock.
    EXPECT_EQ(messages->statusTexts()[0],
              "District Revenue Limits - Batch Process.. Date & Time:  Mar-05-2004 14:07:09\r\n\r\n"
              "\tLEA - Dunmere Unified School District\r\n\r\n\r\nOperation Completed.\r\n");

    // The steps that always run, in their order (the conditional ones in between as the demo
    // district's rows decide).
    const std::vector<std::string> always = {"RevCalc", "DistMeals", "BrlSdRlada", "DistLoRev", "PersSfty",
                                             "DistBTS", "SuppIns", "AeSd", "ApprenticePgm", "RevLtAdj",
                                             "RevCalc", "RevCalc", "CdsSd", "FundsTr", "DistRevLt",
                                             "BAidGAdj", "DistRevLt", "AppSummary"};
    // Holds the calls that are on the list, repeats included. Conditional steps drop out, but a
    // listed step that runs once too often, too seldom or out of turn makes the sequences differ:
    // RevCalc has to appear three times and DistRevLt twice.
    std::vector<std::string> seen;
    for (const std::string& c : codes())
        if (std::find(always.begin(), always.end(), c) != always.end()) seen.push_back(c);
    EXPECT_EQ(seen, always);
    // The local revenue step gets the box's text; the others no parameters.
    for (const std::string& c : calls()) {
        // A recorded call reads code, a number and then the parameters as name=value; with bars
        // between them. Searching with rfind from position 0 is a test for the prefix, so the bar
        // keeps a longer code from matching.
        if (c.rfind("DistLoRev|", 0) == 0) EXPECT_EQ(c, "DistLoRev|1|LocalPropertyTax=1500000;");
        if (c.rfind("RevCalc|", 0) == 0) EXPECT_EQ(c, "RevCalc|1|");
        // This step is conditional. If it did not run, nothing is checked here; if it did, it must
        // carry the district's user group.
        if (c.rfind("HighRiskYouthBP|", 0) == 0) EXPECT_EQ(c, "HighRiskYouthBP|1|UserGroup=SchoolDistrict;");
    }

    // A step without a stored row adds the district's row and stores it with its key.
    EXPECT_EQ(count("select count(*) from DistMeals where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and COUNTY_ID = 7 "
                    "and SCHOOL_DISTRICT_ID = 61004 and SCHOOL_ID = 0 and CERT_KEY is not null"),
              1);
    // The window after the run: the last step's display, the buttons back, the context on the last step.
    EXPECT_EQ(w.lblBatchName->text(), "Calculation Process Completed");
    EXPECT_EQ(w.lblPercent->text(), "100 %");
    EXPECT_EQ(w.lblStatus->text(), "Dunmere Unified School District");
    EXPECT_TRUE(w.cmdStart->isEnabled());
    EXPECT_FALSE(w.cmdAbort->isEnabled());
    EXPECT_EQ(app().gGlobalParam.formname, "AppSummary");
    EXPECT_EQ(app().gGlobalParam.FormNo, 37);
}

// What the user sees while a run goes on, at a large desktop font: every step caption drawn whole
// in its label, or cut with the whole caption in its tool tip, and the window within the screen.
TEST_F(BatchWindowTest, DuringARunAtALargeFontEachCaptionShowsWholeOrCutWithinTheScreen) {
    // Created before the window, so that the window is built and laid out with the large font, and
    // kept until the test ends.
    corvanta::testing::DesktopFontSize desktop(14);
    BatchWindow& w = open(kDunmere);
    w.txtLocRev->setValue("1500000");
    // Watches the caption label through its paint events, which is when a caption really reaches
    // the screen. Faults are collected as texts and compared once after the run, so one failure
    // lists all the captions at fault.
    struct Seen : QObject {
        BatchWindow* w = nullptr;
        std::set<std::string> captions;
        std::vector<std::string> faults;
        bool eventFilter(QObject*, QEvent* e) override {
            // Abort is enabled only while a run is on, which leaves out paints before and after
            // it. All paths return false, so the event goes on and the label is still drawn.
            if (e->type() != QEvent::Paint || !w->cmdAbort->isEnabled()) return false;
            const QLabel* l = w->lblBatchName;
            const std::string shown = l->text().toStdString();
            // Step captions begin this way; other texts of the label, such as the closing one, are
            // not measured.
            if (shown.rfind("Processing [", 0) != 0) return false;
            // A set, so a caption painted several times counts once in the number checked below.
            captions.insert(shown);
            // The width the text takes on one line in the label's own font. A caption needing 300
            // px in a label of 280 px is a fault.
            const int needs = l->fontMetrics().horizontalAdvance(l->text());
            if (l->width() < needs) faults.push_back(shown + ": " + std::to_string(l->width()) + " px for " + std::to_string(needs));
            // The text inside its frame and the window, where the user sees it.
            const QRect text(l->mapTo(w, QPoint(0, 0)), QSize(needs, l->height()));
            // Both rectangles are mapped to the window's coordinates before they are compared,
            // since the label and the frame each count from their own corner.
            const QRect frame(w->Frame1->mapTo(w, QPoint(0, 0)), w->Frame1->size());
            if (!frame.contains(text) || !w->rect().contains(text)) faults.push_back(shown + ": runs past its frame");
            // A whole caption ends in the closing bracket. One without it has been cut, and is
            // accepted only if the tool tip is filled.
            if (shown.back() != ']' && l->toolTip().isEmpty()) faults.push_back(shown + ": cut with no tool tip");
            const QRect area = availableScreenArea(w);
            // frameGeometry includes the title bar and borders, so a window whose frame alone
            // leaves the screen is caught too.
            if (!area.contains(w->frameGeometry())) faults.push_back(shown + ": window off the screen");
            return false;
        }
    } seen;
    // The filter uses this pointer at the first paint, so it is set before the filter is
    // installed.
    seen.w = &w;
    w.lblBatchName->installEventFilter(&seen);
    click(w.cmdStart);
    w.lblBatchName->removeEventFilter(&seen);
    EXPECT_EQ(w.lblBatchName->text(), "Calculation Process Completed");
    // Guards against an empty pass: if no paint arrived during the run, the list of faults would
    // be empty as well.
    EXPECT_GE(seen.captions.size(), 10u) << "the captions were drawn during the run";
    EXPECT_EQ(seen.faults, std::vector<std::string>{});
}

TEST_F(BatchWindowTest, ACountyOfficeRunCalculatesItsOwnStepsAndLogsItOnce) {
    BatchWindow& w = open(kCountyOffice);
    ASSERT_EQ(w.batchType(), kCountyBatch);
    // Without the county office's own tax row the run does not start.
    exec("delete from Tax where COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 10074 and RES_SCHOOL_DISTRICT_ID = 10074");
    // The refusal must leave the window usable, because the same window is started again below
    // without being reopened.
    click(w.cmdStart);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Local Property Taxes is required! for County to continue the process"});
    EXPECT_TRUE(calls().empty());
    messages->clear();
    // The office's own row has 10074 both as the district and as the district of residence, the
    // same key that was deleted above.
    exec("insert into Tax (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
         "RES_SCHOOL_DISTRICT_ID, TaxType) values (2003, 2, 7, 10074, 0, 7, 10074, 0)");
    click(w.cmdStart);
    ASSERT_EQ(messages->statusTexts().size(), 1u) << ::testing::PrintToString(messages->texts());
    EXPECT_EQ(messages->statusTexts()[0],
              "County Revenue Limits - Batch Process.. Date & Time:  Mar-05-2004 14:07:09\r\n\r\n"
              "\tLEA - Brannoch County Office of Education\r\n\r\n\r\nOperation Completed.\r\n");
    // CtyLocRev and CtyRevLmt each stand here twice, as the run comes back to them after the
    // special classes.
    const std::vector<std::string> always = {"CtyBTS", "CtyCDS", "CtySuppIns", "CtyPersSfty", "CtyLocRev",
                                             "CountyAdultEd", "CtySpClass", "CtyRevLmt", "CtyLocRev",
                                             "CtyRevLmt", "ApprenticePgm", "AppSummary"};
    // Keeps the order and the repeats of the listed steps and passes over the conditional ones.
    std::vector<std::string> seen;
    for (const std::string& c : codes())
        if (std::find(always.begin(), always.end(), c) != always.end()) seen.push_back(c);
    EXPECT_EQ(seen, always);
    for (const std::string& c : calls())
        if (c.rfind("HighRiskYouthBP|", 0) == 0) EXPECT_EQ(c, "HighRiskYouthBP|1|UserGroup=County;");
    EXPECT_EQ(w.lblPercent->text(), "100 %");
    EXPECT_EQ(w.barWidth(), 8700);
    EXPECT_EQ(count("select count(*) from CtyRevLmt where COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 10074 and "
                    "SCHOOL_ID = 0 and PERIOD_ID = 2 and CERT_KEY is not null"),
              1);
}

TEST_F(BatchWindowTest, TheSmallSchoolRocpStepsStoreTheirNamesAndTheDistrictsRocpAdaBeforeTheEngineRuns) {
    // Coldwater's small high school is served by the county's ROC/P (type 2: district attendance).
    exec("insert into ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REG_OCCU_ADA, "
         "HIGH_REG_OCCU_ADA) values (2003, 2, 7, 61003, 0, 3.25, 41.5)");
    BatchWindow& w = open({3, 7, 61003});
    w.txtLocRev->setValue("900000");
    // The answer is queued before Start, since the question comes up inside the click. Yes lets
    // the run go on to the steps under test.
    messages->answer(answer::Yes);  // its small school is not funded by the small-school model
    click(w.cmdStart);
    ASSERT_EQ(messages->statusTexts().size(), 1u) << ::testing::PrintToString(messages->texts());
    EXPECT_EQ(messages->texts().front(),
              "There were no selections made in the Small School Funding Model.  \r\n"
              "If you have necessary small schools that should be funded using the small school funding model, please "
              "make appropriate selections in the Small School Funding Model located in the Tools menu. \r\n"
              "Click Yes to Continue Processing or No to Exit Processing");
    // In SQL a null in a concatenation makes the whole result null, so this one comparison proves
    // that all three names were stored.
    EXPECT_EQ(scalar("select ROPNAME || '/' || ROPDISTNAME || '/' || ROPSCHOOL from RocpAllSmallSchl where "
                     "SCHOOL_DISTRICT_ID = 61003 and SCHOOL_ID = 761031 and ROP = 70801 and ROP_DISTRICT = 61003"),
              Value(std::string("Brannoch Regional Occupational Program/Coldwater Joint Union High School District/"
                                "Coldwater Pass High")));
    // 3.25 elementary and 41.5 high school attendance from the row above make 44.75. The recording
    // engine calculates nothing, so the sum was formed by the window's own step.
    EXPECT_EQ(scalar("select EstAnnADA from RocpAllSmall where SCHOOL_DISTRICT_ID = 61003 and ROP = 70801"), Value(44.75));
    // A null in any of the three columns would make the sum null, so 0 shows that they were filled
    // and not left empty.
    EXPECT_EQ(scalar("select CYROCPADASS + TotAnnROCPADA + TotSmallHighSchlAll from RocpAllSmall where "
                     "SCHOOL_DISTRICT_ID = 61003 and ROP = 70801"),
              Value(0.0));
    EXPECT_EQ(scalar("select ROPNAME from RocpAllSmall where SCHOOL_DISTRICT_ID = 61003 and ROP = 70801"),
              Value(std::string("Brannoch Regional Occupational Program")));
}

TEST_F(BatchWindowTest, AbortConfirmedAfterTheFirstStepEndsTheRunAtTheNextTest) {
    BatchWindow& w = open(kDunmere);
    w.txtLocRev->setValue("1500000");
    // Answers the question whether to abort, which is asked while the run is still inside the
    // click on Start.
    messages->answer(answer::Yes);
    // The user presses Abort while the window lets events run after "1 %".
    QTimer watcher;
    bool pressed = false;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // The timer keeps firing, so the flag makes sure that Abort is pressed once. The text "1
        // %" marks the point after the first step.
        if (!pressed && w.lblPercent->text() == "1 %" && w.cmdAbort->isEnabled()) {
            pressed = true;
            w.cmdAbort->click();
        }
    });
    // A timer of 0 ms fires whenever events are processed. The click below does not return until
    // the run is over, so the press has to come from within it.
    watcher.start(0);
    click(w.cmdStart);
    watcher.stop();

    // Had the press never happened, the checks below would be judging an ordinary run.
    ASSERT_TRUE(pressed);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{" Are you sure you want to abort this operation?"});
    // An aborted run shows no log.
    EXPECT_TRUE(messages->statusTexts().empty());
    const std::vector<std::string> ran = codes();
    ASSERT_FALSE(ran.empty());
    EXPECT_EQ(ran.front(), "RevCalc");
    // DistMeals is the next listed step after RevCalc in a full district run, so its absence shows
    // that the run ended early.
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "DistMeals"), 0);
    EXPECT_EQ(w.lblBatchName->text(), "");
    EXPECT_EQ(w.lblPercent->text(), "");
    EXPECT_TRUE(w.cmdStart->isEnabled());
    EXPECT_FALSE(w.cmdAbort->isEnabled());
    // The request must be cleared, or it would still stand when the next run starts.
    EXPECT_FALSE(w.AbortRequested);
}

TEST_F(BatchWindowTest, ACountyOfficeDeletingDistrictResultsKeepsItsOwnAndTheChartersRows) {
    // Three rows that differ only in their keys: the district's own, one of a charter under the
    // same district, and the office's own. The delete may take only the first.
    insertSuppIns(61001, 0);
    insertSuppIns(61001, 730002);
    insertSuppIns(10074, 0);
    BatchWindow& w = open(kCountyOffice);
    // A county office opens on the county type, so the district type has to be chosen before
    // Delete.
    choose("District Revenue Limit");
    messages->answer(answer::Yes);
    click(w.cmdDelete);
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Are you sure you want to delete all calculated district revenue limits ?"});
    EXPECT_EQ(count("select count(*) from SuppIns where SCHOOL_DISTRICT_ID = 61001 and SCHOOL_ID = 0"), 0);
    EXPECT_EQ(count("select count(*) from SuppIns where SCHOOL_DISTRICT_ID = 61001 and SCHOOL_ID = 730002"), 1);
    EXPECT_EQ(count("select count(*) from SuppIns where SCHOOL_DISTRICT_ID = 10074 and SCHOOL_ID = 0"), 1);
    EXPECT_EQ(w.lblBatchName->text(), "Deletion Completed...");
    EXPECT_TRUE(calls().empty());
}

TEST_F(BatchWindowTest, DeleteAnsweredNoDeletesNothing) {
    insertSuppIns(61004, 0);
    BatchWindow& w = open(kDunmere);
    messages->answer(answer::No);
    click(w.cmdDelete);
    EXPECT_EQ(count("select count(*) from SuppIns where SCHOOL_DISTRICT_ID = 61004"), 1);
}

// The tables are cleared together or not at all: a failing table answered Ignore in the error box
// leaves the tables before it as they were, and the window says so in place of "Deletion
// Completed...".
TEST_F(BatchWindowTest, ADeleteIgnoredAtAMissingResultTableSaysNothingWasDeleted) {
    insertSuppIns(61004, 0);
    // The catalogue supplies the names of the tables to clear. This entry names one the database
    // does not have, which makes the clearing fail.
    exec("insert into KVR_TOLV_FORMS (FORM_NO, FORM_NAME, SCHD) values (9901, 'NoSuchResults', 'S')");
    BatchWindow& w = open(kDunmere);
    choose("District Revenue Limit");
    // Answers are used in the order they were queued: Yes for the confirmation, then Ignore for
    // the error box.
    messages->answer(answer::Yes);
    messages->answer(answer::Ignore);
    click(w.cmdDelete);
    // Stops here if the error box did not come up, since the lines below read the second message.
    ASSERT_EQ(messages->texts().size(), 2u) << ::testing::PrintToString(messages->texts());
    EXPECT_EQ(messages->log()[1].title, "Exception");
    EXPECT_NE(messages->texts()[1].find("Description: The result table NoSuchResults does not exist."), std::string::npos)
        << messages->texts()[1];
    // The row is still there although its table exists: the failure at another table undid the
    // whole clearing.
    EXPECT_EQ(count("select count(*) from SuppIns where SCHOOL_DISTRICT_ID = 61004"), 1);
    EXPECT_EQ(w.lblBatchName->text().toStdString(), "Nothing was deleted.");
    EXPECT_TRUE(w.cmdDelete->isEnabled());

    // Once the catalogue names only tables the database has, the same Delete clears them.
    exec("delete from KVR_TOLV_FORMS where FORM_NO = 9901");
    messages->clear();
    messages->answer(answer::Yes);
    click(w.cmdDelete);
    EXPECT_EQ(messages->texts().size(), 1u) << ::testing::PrintToString(messages->texts());
    EXPECT_EQ(count("select count(*) from SuppIns where SCHOOL_DISTRICT_ID = 61004"), 0);
    EXPECT_EQ(w.lblBatchName->text().toStdString(), "Deletion Completed...");
}

TEST_F(BatchWindowTest, ARefusedWriteRollsItsStepBackAndTheLogSaysTheRunDidNotComplete) {
    // SQLite runs the trigger for an insert into DistMeals and fails the statement, so this one
    // step cannot store its row while the other tables work as usual.
    exec("create trigger refuse_meals before insert on DistMeals begin select raise(abort, 'refused'); end");
    BatchWindow& w = open(kDunmere);
    w.txtLocRev->setValue("1500000");
    // Ignore lets the run go on past the failed step, which the check on AppSummary at the end
    // relies on.
    messages->answer(answer::Ignore);
    click(w.cmdStart);
    ASSERT_EQ(messages->log().front().kind, MsgKind::Box);
    EXPECT_NE(messages->texts().front().find("Procedure: Base_Revenue"), std::string::npos);
    EXPECT_EQ(count("select count(*) from DistMeals where SCHOOL_DISTRICT_ID = 61004"), 0);
    ASSERT_EQ(messages->statusTexts().size(), 1u);
    const std::string log = messages->statusTexts()[0];
    // The failed step is named in the log by its caption and the district, so the user can see
    // what is lacking.
    EXPECT_NE(log.find("\tProcessing [School District Meals for Needy Pupil] - Dunmere Unified School District\r\n"),
              std::string::npos);
    EXPECT_EQ(log.find("Operation Completed."), std::string::npos);
    // The steps after it ran and stored their rows.
    EXPECT_EQ(count("select count(*) from AppSummary where SCHOOL_DISTRICT_ID = 61004 and SCHOOL_ID = 0"), 1);
}

TEST_F(BatchWindowTest, TaxParamShowsTheTaxFrameAndGreysMiscellaneousOutsideAnnual) {
    // Periods 1 and 3 are tried here and the default period 2 below, so the box is checked in all
    // three. It is enabled in period 3 alone.
    for (int32_t period : {1, 3}) {
        SCOPED_TRACE(period);
        BatchWindow& other = open(kDunmere, period);
        click(other.cmdTax);
        EXPECT_EQ(other.txtMisc->isEnabled(), period == 3);
    }
    BatchWindow& w = open(kDunmere);
    // Measured before the frame opens, as the height the reset must come back to.
    const int collapsed = w.height();
    click(w.cmdTax);
    EXPECT_GT(w.height(), collapsed);
    EXPECT_FALSE(w.txtMisc->isEnabled());
    // Enter in the charter in-lieu box goes to the local property taxes.
    QApplication::setActiveWindow(&w);
    w.txtTotCharter->setFocus();
    QTest::keyClick(w.txtTotCharter, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtLocRev);
    choose("Charter Revenue Limit");
    // With the charter type chosen, the reset closes the frame and disables the tax button.
    w.ResetBatchWindow();
    EXPECT_EQ(w.height(), collapsed);
    EXPECT_FALSE(w.cmdTax->isEnabled());
}

}  // namespace

}  // namespace batch_screen_test
