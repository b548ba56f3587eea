// The charter block grant attendance screen through its real window, headless: a unified and an
// elementary charter of the demo state, rows moved through, added with Add New, typed, saved with
// the engine's totals, cancelled, deleted and printed; checked on what the screen shows and on
// what lands in ATT_CS_BG_U and the status rows.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/no_printer_message.h"
#include "core/tab_combo.h"
#include "core/twips.h"
#include "dialogs/wait_window.h"
#include "engines/interface/convert.h"
#include "printing/print_form.h"
#include "printing/printer_access.h"
#include "printing/report_factory.h"
#include "screens/charter/att_cs_bg_u_pages.h"
#include "screens/charter/att_cs_bg_u_screen.h"
#include "screens/charter/charter_screens.h"
#include "screens/framework/navigator.h"
#include "screens/framework/screen_registry.h"
#include "screens/framework/screen_services.h"
#include "support/charter_screen_fixture.h"
#include "support/cut_captions.h"
#include "support/window_system.h"

namespace att_cs_bg_u_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::DemoDistrict;
using corvanta::testing::InputFocusStandIn;
using corvanta::testing::kElementary;
using corvanta::testing::kUnified;
using corvanta::testing::cutCaptions;
using corvanta::testing::expectLabelPlaced;

namespace {

constexpr int32_t kArtsCharter = 730003;      // unified, demo rows of types 1 and 11 at P-2
constexpr int32_t kHillsideCharter = 730005;  // unified, no rows
constexpr int32_t kDiscoveryCharter = 730002;  // elementary, no rows

// The spaces around the dash are part of the screen's caption and are compared exactly. The text
// for the record type follows this prefix, and an elementary charter's caption starts with Block
// Grant Elementary/High instead.
const char* const kUnifiedPrefix = "Block Grant Unified    -    ";

// Drives the screen by its buttons and boxes and then reads the database directly, so that a save
// is judged by what is stored and not only by what is shown. The query helpers take county,
// district, period and school from the application's global parameters, so select must run before
// any of them.
class AttCsBgUScreenTest : public corvanta::testing::CharterScreenFixture {
protected:
    // A save at P-2 clears the Annual report's check of the form on purpose: the later periods'
    // rows are no neighbours to keep here.
    AttCsBgUScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours & ~corvanta::testing::kLaterPeriods; }
    // The form number 45 given here is the one the status row is read under later, for ADA rows
    // and hours rows alike, although an hours row itself is stored with form number 43.
    void select(const DemoDistrict& d, int32_t school, int period) {
        selectCharter({d, school, nullptr, "ATT_CS_BG_U", "ATT_CS_BG_U", 45, 4}, period);
    }
    const GlobalParam& g() const { return app().gGlobalParam; }
    // The order must match the placeholders in stored: county, district, period, school, type. The
    // fiscal year is not among them because the query has 2003 written in.
    std::vector<Value> key(int type) const {
        return {Value(g().CountyID), Value(g().DistrictID), Value(g().ReportPeriod), Value(g().SchoolId), Value(type)};
    }
    // The column name is joined into the statement because SQL cannot bind a name as a parameter.
    // The key leaves out the district of residence, so it picks out one row only where the charter
    // has a single row of that type; storedOf adds the residence for the other cases.
    Value stored(int type, const std::string& column) {
        return scalar("select " + column + " from ATT_CS_BG_U where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and "
                                           "FISCAL_YEAR = 2003 and PERIOD_ID = ? and SCHOOL_ID = ? and TYPE = ?",
                      key(type));
    }
    // Counts the rows of all record types together for the selected charter and period: the arts
    // charter gives 3 at P-2.
    int64_t rows() { return contextRows("ATT_CS_BG_U"); }
    // Form number and period are arguments here, unlike in stored, because a save of this form
    // also changes the status row of another form, and the tests have to look at both.
    Value status(int formNo, int period, const std::string& column) {
        return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and COUNTY_ID = ? and "
                                           "SCHOOL_DISTRICT_ID = ? and PERIOD_ID = ? and SCHOOL_ID = ? and FORM_NO = ?",
                      {Value(g().CountyID), Value(g().DistrictID), Value(period), Value(g().SchoolId), Value(formNo)});
    }
    // The cast to a reference throws if the open screen is of another class, so a wrong screen
    // fails the test at once instead of going on with a bad pointer.
    AttCsBgUScreen& screenOf() { return dynamic_cast<AttCsBgUScreen&>(screen()); }
    // Fetches the page from the screen that is open now. Tests that close and reopen the screen
    // must call this again and not keep a reference from before.
    CharterHoursPage& hours() { return *screenOf().hoursPage(); }
    std::string caption() { return screenOf().Label1()->text().toStdString(); }
    // Types the entries in the order given, each into the box bound to the named column, as a user
    // would fill the page from top to bottom.
    void fill(const std::vector<std::pair<std::string, const char*>>& entries) {
        for (const auto& [column, text] : entries) typeInto(column, text);
    }
};

TEST_F(AttCsBgUScreenTest, OpensOnTheCharterRowsAndFollowsTheRecordTypeWhenMoving) {
    select(kUnified, kArtsCharter, 2);
    app().gGlobalParam.SchoolName = "Dunmere Academy of the Arts Charter";  // as the LEA list hands it on
    EntryScreenForm& s = open("ATT_CS_BG_U");
    EXPECT_EQ(s.objectName(), "frmATT_CS_BG_U");
    // At 15 twips to a pixel, 400 twips are 26.67 pixels, rounded to 27, and 520 less 27 leaves
    // the 493 expected for the height.
    EXPECT_EQ(s.size(), QSize(740, 493)) << "740 by 520 with its caption bar of 400 twips";
    EXPECT_TRUE(s.windowTitle().endsWith(" \\ Dunmere Academy of the Arts Charter")) << s.windowTitle().toStdString();
    ASSERT_EQ(s.pageCount(), 4);
    EXPECT_EQ(s.page(0)->objectName(), "ctlATT_CS_BG_U_11");
    EXPECT_EQ(s.page(1)->objectName(), "ctlAttCsBgU4");
    EXPECT_EQ(s.page(2)->objectName(), "ctlATT_CS_BG_U_22");
    EXPECT_EQ(s.page(3)->objectName(), "ctlATT_CS_BG_U_33");
    EXPECT_EQ(s.navigator()->findChild<QLineEdit*>("Text2")->text().trimmed(), "1 of 3");

    // The rows come in the table's order: the non-resident rows first. Section A is open, the
    // hours and the questions closed.
    EXPECT_EQ(app().gCurrentRecordType, 11);
    EXPECT_EQ(caption(), std::string(kUnifiedPrefix) + "Elementary and High School and NPS/LCI ADA - Non Resident");
    EXPECT_TRUE(field("Kinder1")->isEnabled());
    EXPECT_TRUE(field("RES_HIGH_GRADE1TO12_ENROLL")->isEnabled());
    // The total stays closed even while section A is open for entry, because the engine works it
    // out on saving.
    EXPECT_FALSE(field("RES_ELEM_ADA_TOT")->isEnabled());
    EXPECT_FALSE(find<QWidget>("Unused1")->isEnabled());
    EXPECT_EQ(find<QLineEdit>("Unused1")->QLineEdit::text(), "0.00");
    EXPECT_FALSE(field("ELEM_SUMMERSCHL_GRADEK12_CORE")->isEnabled());
    EXPECT_FALSE(field("Dater")->isEnabled());
    // On an ADA row both questions of the hours page show No and their options are closed. A new
    // hours row differs: there the first year question starts with no answer at all.
    EXPECT_TRUE(hours().OptionNo());
    EXPECT_TRUE(hours().OptionDayNo());
    EXPECT_FALSE(find<QWidget>("Opt1")->isEnabled());
    EXPECT_FALSE(app().gCharterCeasedOperation);
    // Both sides are compared as numbers, since the box shows a formatted text such as 0.00 while
    // the recordset holds the plain value.
    EXPECT_EQ(value("Kinder1").toDouble(), CDbl(s.FormRecordset()->value("Kinder1")));

    click("cmdMoveLast");
    EXPECT_EQ(app().gCurrentRecordType, 1);
    EXPECT_EQ(caption(), std::string(kUnifiedPrefix) + "Elementary and High School and NPS/LCI ADA - Resident");
    EXPECT_EQ(s.navigator()->findChild<QLineEdit*>("Text2")->text().trimmed(), "3 of 3");
    EXPECT_TRUE(field("Kinder1")->isEnabled());
    EXPECT_EQ(value("Kinder1").toDouble(), CDbl(stored(1, "Kinder1")));
    // Showing another row refills every bound box. That must not count as an edit, because a dirty
    // screen closes Add New and Delete and would hold the user on the row.
    EXPECT_FALSE(s.IsDirty());

    // Section B follows the row's type like section A; its placeholders stay grey.
    EXPECT_TRUE(field("RES_ELEM_SP_ED_KINDER")->isEnabled());
    EXPECT_EQ(value("RES_ELEM_SP_ED_KINDER").toDouble(), 1.5);
    EXPECT_FALSE(find<QWidget>("SecB1High")->isEnabled());
    EXPECT_EQ(find<QLineEdit>("SecB1High")->QLineEdit::text(), "0.00");

    // Help follows the tab: section A 51, NPS/LCI 52, the hours 62, the days of operation 42.
    EXPECT_EQ(s.config().pages[0].helpContext, 51);
    EXPECT_EQ(s.config().pages[1].helpContext, 52);
    EXPECT_EQ(s.config().pages[2].helpContext, 62);
    EXPECT_EQ(s.config().pages[3].helpContext, 42);
}

// Starts from a charter with no rows, so each value found afterwards comes from this one save. It
// covers the typed figures, the totals, the keys the screen fills in by itself and the status
// rows.
TEST_F(AttCsBgUScreenTest, AddNewOfAnAdaRowSavesItWithTheEngineTotalsAndItsKeys) {
    select(kUnified, kHillsideCharter, 2);
    ensureStatusRow(50, kHillsideCharter);
    // The check date is planted before the screen opens. Without it the later test for null would
    // hold from the start and would not show that saving form 45 clears the edit check of form 50.
    // The update needs a row to work on, hence ensureStatusRow first.
    exec("update LEA_FORMS_STATUS set LAST_EDIT_CHECK_DATE = '2004-01-10 09:00:00'" + kContextWhere + " and FORM_NO = 50",
         contextKey());
    EntryScreenForm& s = open("ATT_CS_BG_U");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Click Add New to add a new record"});
    EXPECT_FALSE(s.page(0)->isEnabled());

    // The argument is the record type chosen in the Add New dialog; 0 stands for closing the
    // dialog without a choice.
    addNew(1);
    ASSERT_TRUE(s.IsNewRecord());
    // The pending row already counts in the navigator, although nothing is in the table until the
    // save.
    EXPECT_EQ(s.navigator()->findChild<QLineEdit*>("Text2")->text().trimmed(), "1 of 1");
    EXPECT_EQ(caption(), std::string(kUnifiedPrefix) + "Elementary and High School and NPS/LCI ADA - Resident");
    EXPECT_TRUE(s.page(0)->isVisible());
    // One figure goes into each of the four blocks of section A, so the totals must reach across
    // all of them. Elementary is 12.40 + 3.15 + 0.45 + 1.00 = 17.00 and High School is 7.25 + 0.75
    // = 8.00. The enrollment of 140 is a count of pupils and stays out of both.
    fill({{"Kinder1", "12.40"}, {"G1to32", "3.15"}, {"G4to63", "0.45"}, {"G7to84", "1.00"}, {"G9to121", "7.25"},
          {"G9to124", "0.75"}, {"RES_ELEM_GRADE1TO12_ENROLL", "140"}});
    // This button calculates and saves in one step, so the row can be read from the table straight
    // after the click.
    click("cmdRecalculate");

    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(stored(1, "RES_ELEM_ADA_TOT"), Value(17.0));
    EXPECT_EQ(stored(1, "RES_HIGH_ADA_TOT"), Value(8.0));
    EXPECT_EQ(stored(1, "RES_ELEM_GRADE1TO12_ENROLL"), Value(int32_t{140}));
    EXPECT_EQ(stored(1, "FORM_NO"), Value(int32_t{45}));
    // The district of residence was not typed: for a resident row the screen supplies it. It is
    // part of what tells rows of one type apart, so it has to be stored with the first save.
    EXPECT_EQ(stored(1, "RES_COUNTY_ID"), Value(int32_t{7}));
    EXPECT_EQ(stored(1, "RES_SCHOOL_DISTRICT_ID"), Value(int32_t{61004}));
    // The hours page was closed for this ADA row, yet its columns are stored as 0 and not left
    // null.
    EXPECT_EQ(stored(1, "OptionDay"), Value(int32_t{0}));
    EXPECT_EQ(stored(1, "CNumberOfSchDayMT"), Value(int32_t{0}));
    EXPECT_FALSE(stored(1, "CERT_KEY").isNull());
    // The totals must also be back on the screen after the save, written with two decimals.
    EXPECT_EQ(shown("RES_ELEM_ADA_TOT"), "17.00");
    EXPECT_EQ(shown("RES_HIGH_ADA_TOT"), "8.00");
    EXPECT_EQ(status(45, 2, "NUM_RECORD"), Value(int32_t{1}));
    // The status row carries the same certificate key that the screen holds, which ties it to the
    // data just saved.
    EXPECT_EQ(status(45, 2, "CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
    EXPECT_TRUE(status(50, 2, "LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_FALSE(s.IsDirty());
    EXPECT_FALSE(s.IsNewRecord());
}

TEST_F(AttCsBgUScreenTest, HoursRowAsksTheFirstYearQuestionAndTotalsTheHours) {
    select(kElementary, kDiscoveryCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    addNew(2);
    EXPECT_EQ(caption(), "Block Grant Elementary/High    -    Supplemental Instructional Hours and Days of Operation");
    EXPECT_TRUE(s.page(2)->isVisible());
    // Neither Yes nor No is preset on a new hours row, so that the user has to answer. The
    // question about the days of operation does start at No.
    EXPECT_FALSE(hours().OptionYes());
    EXPECT_FALSE(hours().OptionNo());
    EXPECT_TRUE(hours().OptionDayNo());
    EXPECT_FALSE(field("Kinder1")->isEnabled());
    EXPECT_FALSE(field("ELEM_SUMMERSCHL_7TO8_INT_PGM")->isEnabled());
    // Elementary hours add up to 120 + 35 + 0 + 16 + 9 = 180 and High School hours to 200 + 0 + 12
    // = 212. The zeros are typed too, so that they are stored as entries.
    fill({{"ELEM_SUMMERSCHL_GRADEK12_CORE", "120"}, {"ELEM_SUMMERSCHL_GRADE7TO12", "35"},
          {"ELEM_SUMMERSCHL_RET_7TO9", "0"}, {"ELEM_SUMMERSCHL_RET_2TO6", "16"}, {"ELEM_SUMMERSCHL_STAR_2TO6", "9"},
          {"HIGH_SUMMERSCHL_GRADEK12_CORE", "200"}, {"HIGH_SUMMERSCHL_GRADE7TO12", "0"},
          {"HIGH_SUMMERSCHL_RET_7TO9", "12"}});
    // Opening a charter without rows has already put up the Click Add New message. It is cleared
    // so that the next check sees only what the save says.
    messages->clear();
    click("cmdRecalculate");
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Please respond to the question  Is this Charter School in its First Year of Operation?"});
    // A refused save must write nothing and lose nothing: the table stays empty, the row is still
    // pending and the typed 120 is still in its box.
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(s.IsNewRecord());
    EXPECT_EQ(value("ELEM_SUMMERSCHL_GRADEK12_CORE"), "120");

    // Opt2 is the No answer. It leaves the date box closed, while Opt1 opens it.
    clickOption("Opt2");
    EXPECT_FALSE(field("Dater")->isEnabled());
    click("cmdRecalculate");
    ASSERT_EQ(rows(), 1);
    // Hours rows carry form number 43 and ADA rows 45, but the status row that counts the records
    // is the one of form 45 in both cases, as the check of NUM_RECORD below shows.
    EXPECT_EQ(stored(2, "FORM_NO"), Value(int32_t{43}));
    EXPECT_EQ(stored(2, "ELEM_SUPPL_INS_HR_TOT"), Value(int32_t{180}));
    EXPECT_EQ(stored(2, "HIGH_SUPPL_INS_HR_TOT"), Value(int32_t{212}));
    // With the answer No the date column holds the empty mask, underscores and slashes, and not
    // null. Code that reads this column must treat that text as no date.
    EXPECT_EQ(stored(2, "Dater"), Value(std::string("__/__/____")));
    EXPECT_EQ(stored(2, "OptionDay"), Value(int32_t{0}));
    EXPECT_EQ(status(45, 2, "NUM_RECORD"), Value(int32_t{1}));

    // The algebra academies' hours are shown, not entered: a stored figure counts in the total.
    exec("update ATT_CS_BG_U set ELEM_SUMMERSCHL_7TO8_INT_PGM = 4" + kContextWhere, contextKey());
    // The figure was changed in the database behind the screen, so the screen is closed and opened
    // again to read the row afresh.
    ASSERT_TRUE(closeScreen());
    open("ATT_CS_BG_U");
    EXPECT_EQ(value("ELEM_SUMMERSCHL_7TO8_INT_PGM"), "4");
    EXPECT_TRUE(hours().OptionNo());
    // The box already holds 0, so retyping it changes no entered figure. The total can then move
    // only by the stored 4, from 180 to 184.
    typeInto("ELEM_SUMMERSCHL_RET_7TO9", "0");
    click("cmdRecalculate");
    EXPECT_EQ(stored(2, "ELEM_SUPPL_INS_HR_TOT"), Value(int32_t{184}));
    EXPECT_EQ(shown("ELEM_SUPPL_INS_HR_TOT"), "184");
}

// Runs the dates through the save itself, so that the message, the refusal to store and the stored
// text are checked together, and then tries the date check alone on half-filled masks.
TEST_F(AttCsBgUScreenTest, TheDateInstructionCommencedMustBeARealDateOfTheFiscalYear) {
    struct Case {
        const char* typed;
        const char* message;  // "" saves
    };
    // Only digits are typed and the mask supplies the slashes: 02292004 becomes 02/29/2004. Fiscal
    // year 2003 runs from July 1, 2003 to June 30, 2004, so both end days must save. February 29
    // exists in 2004 but not in 2003, and for 2003 the message is the one for an invalid date, not
    // the one for the range.
    const Case cases[] = {
        {"02292004", ""},
        {"02292003", "Invalid date provided"},
        // A year typed with two or three digits is no year of the fiscal year's dates.
        {"020904", "Invalid date provided"},
        {"120520", "Invalid date provided"},
        {"1205200", "Invalid date provided"},
        {"07012004", "Date Range should be between July 1st and June 30th of the current fiscal year."},
        {"06302004", ""},
        {"06302003", "Date Range should be between July 1st and June 30th of the current fiscal year."},
        {"07012003", ""},
        // Four digits are a year as any other, with a leading zero too: outside the fiscal year.
        {"12050303", "Date Range should be between July 1st and June 30th of the current fiscal year."},
        {"12050099", "Date Range should be between July 1st and June 30th of the current fiscal year."},
    };
    select(kElementary, kDiscoveryCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    addNew(2);
    clickOption("Opt1");
    // A refused date leaves the new row pending, and the next case types over it in the same
    // window. A date that saves ends the pending row, so that branch has to set up a new one
    // before the loop goes on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages->clear();
        typeInto("Dater", c.typed);
        click("cmdRecalculate");
        // Looks at the first character of the expected message: an empty text means the case must
        // save, and any other text is the one message expected.
        if (*c.message) {
            EXPECT_EQ(messages->texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(rows(), 0);
            continue;
        }
        EXPECT_TRUE(messages->texts().empty());
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(stored(2, "Dater"), Value(value("Dater").toStdString()));
        // The saved row is deleted directly in the table, and the screen is reopened so that it no
        // longer holds it. The next case then starts as the first did, from no rows and a new
        // hours row with Yes chosen, and its row count starts again from 0.
        exec("delete from ATT_CS_BG_U" + kContextWhere, contextKey());
        ASSERT_TRUE(closeScreen());
        open("ATT_CS_BG_U");
        addNew(2);
        clickOption("Opt1");
    }
    (void)s;

    // The test itself, on the mask as typed.
    EXPECT_TRUE(IsValidDater("__/__/____"));
    // An empty mask passes above as well as a full date, because a charter past its first year has
    // no date to give. This check is about whether the date exists; the fiscal year range has a
    // message of its own in the save.
    EXPECT_TRUE(IsValidDater("12/05/2003"));
    EXPECT_FALSE(IsValidDater("02/30/2003"));
    EXPECT_FALSE(IsValidDater("13/01/2003"));
    // An underscore left in the day or in the year makes the date incomplete, so it fails even
    // where the digits that were typed would fit a real date.
    EXPECT_FALSE(IsValidDater("12/__/2003"));
    EXPECT_FALSE(IsValidDater("02/09/04__"));
    EXPECT_FALSE(IsValidDater("12/05/200_"));
}

// The answer to the first year question is worked out from the date when a row is loaded: a stored
// date gives Yes and opens the date box, while the empty mask gives No, as the hours test shows
// after its reopening.
TEST_F(AttCsBgUScreenTest, AStoredDateAnswersTheFirstYearQuestionWhenTheRowComesOnShow) {
    select(kElementary, kDiscoveryCharter, 2);
    open("ATT_CS_BG_U");
    addNew(2);
    clickOption("Opt1");
    typeInto("Dater", "09012003");
    click("cmdRecalculate");
    ASSERT_EQ(rows(), 1);
    ASSERT_TRUE(closeScreen());
    open("ATT_CS_BG_U");
    EXPECT_TRUE(hours().OptionYes());
    EXPECT_EQ(hours().Dater(), "09/01/2003");
    EXPECT_TRUE(field("Dater")->isEnabled());
}

TEST_F(AttCsBgUScreenTest, CancelEndsAPendingAddNewAndACancelledDialogKeepsTheShownType) {
    select(kUnified, kArtsCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    const int64_t before = rows();
    // A dialog closed without a choice: the row on show keeps its type.
    ASSERT_EQ(app().gCurrentRecordType, 11);
    addNew(0);
    // Shows that the dialog did come up. Without this count, an Add New that did nothing would
    // pass the checks that follow.
    EXPECT_EQ(dialogs_, 1);
    EXPECT_FALSE(s.IsNewRecord());
    EXPECT_EQ(app().gCurrentRecordType, 11);
    EXPECT_TRUE(messages->texts().empty());

    addNew(2);
    ASSERT_TRUE(s.IsNewRecord());
    // A new row is dirty before anything is typed, so it is held like an edited one until it is
    // saved or cancelled.
    EXPECT_TRUE(s.IsDirty());
    click("cmdCancel");
    EXPECT_FALSE(s.IsNewRecord());
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(rows(), before);
    // The pending row was of type 2, so Cancel must also bring back the type of the row on show.
    // The caption and the sections open for entry follow this value, and a leftover 2 would open
    // the hours page on an ADA row.
    EXPECT_EQ(app().gCurrentRecordType, 11);
    EXPECT_EQ(caption(), std::string(kUnifiedPrefix) + "Elementary and High School and NPS/LCI ADA - Non Resident");
    EXPECT_TRUE(s.button("cmdAddNew")->isEnabled());
}

TEST_F(AttCsBgUScreenTest, AnEditLocksTheRowAndDeleteTakesTheShownRow) {
    select(kUnified, kArtsCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    typeInto("Kinder1", "5");
    EXPECT_TRUE(s.IsDirty());
    // Add New and Delete are closed while an edit is pending, because either of them would leave
    // the row and drop the typed figure. Cancel, or a save, releases them.
    EXPECT_FALSE(s.button("cmdAddNew")->isEnabled());
    EXPECT_FALSE(s.button("cmdDelete")->isEnabled());
    click("cmdCancel");
    EXPECT_FALSE(s.IsDirty());

    click("cmdMoveLast");
    // The residence is read before the click, because the delete moves the recordset to another
    // row.
    const Value lastResidence = s.FormRecordset()->value("RES_SCHOOL_DISTRICT_ID");
    // The answer has to be queued before the click, since the confirmation is asked and answered
    // while the click is still being handled.
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(contextRows("ATT_CS_BG_U", " and TYPE = 11 and RES_SCHOOL_DISTRICT_ID = " + textOf(lastResidence)), 0);
    EXPECT_EQ(status(45, 2, "NUM_RECORD"), Value(int32_t{2}));
    // After a delete the screen goes back to the first of the remaining rows, even though the row
    // deleted was the last.
    EXPECT_EQ(s.navigator()->findChild<QLineEdit*>("Text2")->text().trimmed(), "1 of 2");
}

// What counts for printing is whether the form has stored rows. With none the user gets a message
// and nothing is printed; with one saved, a further edit still in the box does not hold up the
// print.
TEST_F(AttCsBgUScreenTest, PrintNeedsASavedFormButNotASavedEdit) {
    select(kElementary, kDiscoveryCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"No records to print"});
    EXPECT_TRUE(printed_.empty());

    addNew(1);
    typeInto("Kinder1", "3");
    click("cmdRecalculate");
    typeInto("Kinder1", "4");  // not saved
    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(printed_, std::vector<std::string>{"ATT_CS_BG_U"});
}

// The print's wait, with no printer installed, from the screen as the program opens it (modal, over
// the main window): the wait window belongs to the screen, so that the window manager keeps it
// above the screen the work runs from, and the printer's message comes while it shows, once for
// each report of the set that has rows and goes to the printer (the arts charter's resident and
// non-resident rows: twice); when the wait ends, the screen has the input again.
TEST_F(AttCsBgUScreenTest, ThePrintsWaitStandsAboveTheScreen) {
    // A second visible window is needed here: with the main window up, the wait window could be
    // given the wrong owner, and the check below can tell the two apart.
    QMainWindow main;
    main.setWindowTitle("Corvanta");
    main.show();
    select(kUnified, kArtsCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    // Qt ignores a change of modality on a window that is already visible, so the screen is hidden
    // first and shown again after the change.
    s.hide();
    s.setWindowModality(Qt::ApplicationModal);
    s.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &s);
    // The real layouts are registered, and the form printer set below calls the real print
    // routine. The probe that reports no printer then leads that routine to its message.
    printing::registerBuiltInLayouts();
    printing::setPrinterProbe([] { return false; });
    setFormPrinter([](GlobalParam& context, const std::string& form, bool flag) {
        std::string table = form;
        printing::mPrintForm(context, table, flag);
    });
    // Holds what could be observed at the moment a message box was up. It has to be noted then,
    // because the wait window is gone by the time the print returns.
    struct Seen {
        std::string text;
        bool waitShown = false;
        QWindow* waitOwner = nullptr;
    };
    std::vector<Seen> seen;
    messages->whileShown([&](const corvanta::Message& m) {
        WaitWindow* wait = waitWindow();
        // Each step is guarded: with no wait window, or with one that has no native window yet,
        // the entry records false or a null owner. The checks after the print then fail plainly
        // instead of the callback crashing.
        seen.push_back({m.text, wait && wait->isVisible(),
                        wait && wait->windowHandle() ? wait->windowHandle()->transientParent() : nullptr});
        // As a window manager may leave it once the box is answered: no window with the input.
        QApplication::setActiveWindow(nullptr);
    });
    // Openbox keeps the input on a window of its own then.
    InputFocusStandIn focus({InputFocus::On::WindowManager, true});
    s.action("mnuFile_Print")->trigger();
    // Takes the probe away before the first check that can end the test, so a failure below does
    // not leave the no-printer answer in force for later tests.
    printing::setPrinterProbe({});
    // The window becomes active again through events, not within the call, so the test lets events
    // run for up to a second and goes on as soon as the screen is active.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &s; }, 1000))
        << "the screen takes the input back when the wait ends";
    // Two boxes, one for the report of the resident rows and one for that of the non-resident
    // rows. The test stops here on another count, as an empty list would let the loop below pass
    // without checking anything.
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& box : seen) {
        EXPECT_EQ(box.text, kNoPrinterMessage);
        EXPECT_TRUE(box.waitShown);
        EXPECT_EQ(box.waitOwner, s.windowHandle()) << "the wait window belongs to the screen, not the main window";
    }
    EXPECT_EQ(waitWindow(), nullptr) << "the wait ends with the print";
}

// The caption labels share one object name, so they are told apart by their exact text, and the
// first match is returned. A miss is recorded as a failure and gives null, which the caller must
// check before using the label.
QLabel* captionOf(QWidget* page, const QString& text) {
    for (QLabel* l : page->findChildren<QLabel*>("lblFields"))
        if (l->text() == text) return l;
    ADD_FAILURE() << "no caption " << text.toStdString();
    return nullptr;
}

TEST_F(AttCsBgUScreenTest, NpsLciCaptionsShowWholeOnOneLineAsOnTheElementaryPage) {
    select(kUnified, kArtsCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    showPage(1);
    QWidget* elementary = s.page(0);
    QWidget* nps = s.page(1);
    ASSERT_TRUE(nps->isVisible());
    // Comparing with an empty list rather than counting makes a failure name the captions that are
    // cut.
    EXPECT_EQ(cutCaptions(elementary), std::vector<std::string>{});
    EXPECT_EQ(cutCaptions(nps), std::vector<std::string>{});
    // A classroom-based line needs no more room than its twin on the Elementary page: one line.
    QLabel* a3 = captionOf(elementary, "Classroom-based ADA included in line A-3");
    ASSERT_NE(a3, nullptr);
    for (const char* line : {"B-1", "B-3", "B-5", "B-7", "B-9"}) {
        SCOPED_TRACE(line);
        QLabel* b = captionOf(nps, QString("Classroom-based ADA included in line ") + line);
        ASSERT_NE(b, nullptr);
        // Equal heights at their own widths mean that both captions wrap to the same number of
        // lines. The next check adds that the whole text fits in the label's width, so that number
        // is one.
        EXPECT_EQ(b->heightForWidth(b->width()), a3->heightForWidth(a3->width()));
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()));
    }
}

// The hours page and the E.C. 56836.16 section B page where the form puts them: each hours line's
// caption only as large as the form makes it (grown to its text where that would cut it), the
// boxes at their own left edges and tops (the Algebra line's caption a little below its boxes,
// the STAR line's grey cell a little below its box), and the canvases' designed sizes.
TEST_F(AttCsBgUScreenTest, HoursAndSectionBPagesStandWhereTheFormPutsThem) {
    using corvanta::testing::PlacedControl;
    // Each entry gives object name, text, left, top, width and height, with the measures in twips.
    // A null text means the name alone is enough to find the control; labels that share a name
    // need their text as well. The small differences, such as 2580 for a caption and 2595 for its
    // boxes, are intended and must not be evened out.
    const std::vector<PlacedControl> hoursPage = {
        {"picChild", nullptr, 0, 0, 10080, 5700},
        {"lblFields", "Grades K - 12 Core Instruction", 180, 1740, 2130, 195},
        {"lblFields1", "C-1", 6105, 1740, 600, 300},
        {"txtELEM_SUMMERSCHL_GRADEK12_CORE", nullptr, 6840, 1740, 1500, 300},
        {"txtHIGH_SUMMERSCHL_GRADEK12_CORE", nullptr, 8445, 1740, 1500, 300},
        {"lblFields", "Grades 7 - 12 Remedial Instruction", 180, 2160, 2445, 195},
        {"txtELEM_SUMMERSCHL_GRADE7TO12", nullptr, 6840, 2160, 1500, 300},
        {"lblFields", "Grades 2 - 9 for Pupils Retained/Recommended for Retention", 180, 2580, 5805, 300},
        {"lblFields1", "C-3", 6105, 2580, 600, 300},
        {"txtELEM_SUMMERSCHL_RET_7TO9", nullptr, 6840, 2595, 1500, 300},
        {"txtHIGH_SUMMERSCHL_RET_7TO9", nullptr, 8445, 2595, 1500, 300},
        {"lblFields", "Grades 2 - 6 Pupils At Risk of Retention", 180, 3000, 2805, 195},
        {"txtELEM_SUMMERSCHL_RET_2TO6", nullptr, 6825, 3000, 1500, 300},
        {"unused1", nullptr, 8445, 3000, 1500, 300},
        {"lblFields", "Grades 2 - 6 Low STAR Score", 180, 3480, 2160, 195},
        {"txtELEM_SUMMERSCHL_STAR_2TO6", nullptr, 6825, 3480, 1500, 300},
        {"unused3", nullptr, 8445, 3510, 1500, 300},
        {"lblFields", "Grades 7 - 8 Intensive Algebra Instruction Academies Program", 180, 3900, 4380, 195},
        {"lblFields1", "C-6", 6105, 3900, 600, 300},
        {"txtELEM_SUMMERSCHL_7TO8_INT_PGM", nullptr, 6825, 3885, 1500, 300},
        {"unused5", nullptr, 8445, 3885, 1500, 300},
        {"lblFields", "Total Supplemental Instructional Hours", 180, 4320, 5805, 300},
        {"txtELEM_SUPPL_INS_HR_TOT", nullptr, 6840, 4320, 1500, 300},
        {"txtHIGH_SUPPL_INS_HR_TOT", nullptr, 8445, 4320, 1500, 300},
    };
    // The captions step by 466 twips a line: 1320, 1786, 2252, and then two lines on, 3184, 4116
    // and 5048. The last line breaks the pattern, standing at 5520 where the step would give 5514.
    const std::vector<PlacedControl> sectionB = {
        {"picChild", nullptr, 0, 0, 10200, 6180},
        {"lblFields", "Kindergarten", 120, 1320, 900, 195},
        {"lblFields", "Classroom-based ADA included in Line B-1", 120, 1786, 3015, 195},
        {"lblFields", "Grades 1 - 3", 120, 2252, 870, 195},
        {"lblFields", "Grades 4 - 6", 120, 3184, 870, 195},
        {"lblFields", "Grades 7 - 8", 120, 4116, 870, 195},
        {"lblFields", "Grades 9 - 12", 120, 5048, 960, 195},
        {"lblFields", "Classroom-based ADA included in Line B-9", 120, 5520, 3015, 195},
        {"lblFields1", "B-10", 6045, 5520, 600, 300},
        {"txtClassB10High", nullptr, 8385, 5520, 1500, 300},
    };
    select(kUnified, kArtsCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    corvanta::testing::expectControlsPlaced(s.page(2), hoursPage);
    EXPECT_EQ(cutCaptions(s.page(2)), std::vector<std::string>{});
    // This page is not among the four of the charter's screen, so it is built on its own from its
    // description. With no screen around it to give it a size, the test sets one before looking at
    // the places.
    EntryPage ehs(attCsBgEhsSectionBPage());
    ehs.resize(740, 400);
    corvanta::testing::expectControlsPlaced(&ehs, sectionB);
    EXPECT_EQ(cutCaptions(&ehs), std::vector<std::string>{});
}

// Tab from the foot of section A's Elementary column to the High School box of A-9 shows the page
// from its top.
TEST_F(AttCsBgUScreenTest, TheFirstHighSchoolBoxShowsSectionAFromItsTop) {
    select(kUnified, kArtsCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    // The box of A-9 stands at 4320 twips, 288 pixels down, while the enrollment box at the foot
    // stands at 20460, or 1364 pixels. Scrolling back only as far as A-9 needs would leave the
    // lines above it out of sight, so the page is expected at its top.
    corvanta::testing::expectShowsPageTop(s.page(0), {{"txtG9to121", "txtRES_ELEM_GRADE1TO12_ENROLL", 0}});
}

// Every line of section A as the form gives it: its line number, caption and tooltips, the box
// that enters it and the cell of the other column, each at its own place and size.
TEST_F(AttCsBgUScreenTest, SectionAShowsEachLineAndHeadingWhereAndAsTheFormGivesIt) {
    // One line of section A as a row of data, with the measures in twips. The tooltips fall back
    // in a chain: a missing box tip means the caption, and a missing tip for the other cell means
    // whatever the box has.
    struct Line {
        const char* number;
        const char* caption;
        const char* box;    // the entry box (A-41 to A-43: the Elementary one)
        const char* other;  // the other column's cell
        int top, boxLeft, otherLeft;
        int captionWidth, captionHeight;
        int numberLeft, numberWidth, numberHeight;
        const char* boxTip = nullptr;      // none: the caption
        const char* otherTip = nullptr;    // none: the box's
        const char* captionTip = nullptr;  // none: the caption
    };
    // These tooltips end in a colon and the captions they belong to do not, so they are given
    // separately and not left to the fallback.
    const char* const c3 = "Classroom-based ADA included in line A-3:";
    const char* const c5 = "Classroom-based ADA included in line A-5:";
    const char* const c7 = "Classroom-based ADA included in line A-7:";
    const char* const c9 = "Classroom-based ADA included in line A-9:";
    const char* const enroll = "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A";
    // Texts are compared exactly, so the trailing space in Total Kindergarten and the double space
    // in the captions of A-22 and A-28 must stay. On the Grades 9 - 12 lines the entry box is in
    // the right-hand column and the grey cell in the left, so their two left edges are the other
    // way round.
    const Line lines[] = {
        {"A-1", "Total Kindergarten ", "txtKinder1", "Unused1", 960, 6820, 8440, 5800, 300, 6100, 600, 300},
        {"A-2", "Classroom-based ADA Included in line A-1", "txtClassKinder1", "Unused2", 1380, 6840, 8440, 5800, 300,
         6100, 600, 300, nullptr, "Classroom-based ADA Included in A-1:"},
        {"A-3", "Total Grades 1 - 3 ", "txtG1to31", "Unused3", 1800, 6840, 8440, 5800, 300, 6100, 600, 300},
        {"A-4", "Classroom-based ADA included in line A-3", "txtClassG1to31", "Unused4", 2220, 6820, 8440, 5800, 300,
         6100, 600, 300, c3, nullptr, c3},
        {"A-5", "Total Grades 4 - 6 ", "txtG4to61", "Unused5", 2640, 6820, 8440, 5800, 300, 6100, 600, 300,
         "Grades 4 - 6 :"},
        {"A-6", "Classroom-based ADA included in line A-5", "txtClassG4to61", "Unused6", 3060, 6840, 8440, 5800, 300,
         6100, 600, 300, c5, nullptr, c5},
        {"A-7", "Total Grades 7 - 8 ", "txtG7to81", "Unused7", 3480, 6820, 8440, 5800, 300, 6100, 600, 300},
        {"A-8", "Classroom-based ADA included in line A-7", "txtClassG7to81", "Unused8", 3900, 6820, 8440, 5800, 300,
         6100, 600, 300, c7, nullptr, c7},
        {"A-9", "Total Grades 9 - 12 ", "txtG9to121", "Unused9", 4320, 8440, 6840, 5800, 300, 6100, 600, 300,
         "Grades 9 - 12 :"},
        {"A-10", "Classroom-based ADA included in line A-9", "txtClassG9to121", "Unused10", 4740, 8440, 6820, 5800,
         300, 6100, 600, 300, c9, nullptr, c9},
        {"A-11", "Total Kindergarten ", "txtKinder2", "Unused11", 5520, 6825, 8445, 1350, 195, 6105, 600, 195},
        {"A-12", "Classroom-based ADA included in line A-11", "txtClassKinder2", "Unused12", 6060, 6825, 8445, 3045, 195,
         6105, 600, 195},
        {"A-13", "Total Grades 1 - 3 ", "txtG1to32", "Unused13", 6480, 6825, 8445, 1320, 195, 6105, 600, 195},
        {"A-14", "Classroom-based ADA included in line A-13", "txtClassG1to32", "Unused14", 6900, 6825, 8445, 3045, 195,
         6105, 600, 195},
        {"A-15", "Total Grades 4 - 6 ", "txtG4to62", "Unused15", 7320, 6825, 8445, 1320, 195, 6105, 600, 195},
        {"A-16", "Classroom-based ADA included in line A-15", "txtClassG4to62", "Unused16", 7740, 6825, 8445, 3045, 195,
         6105, 600, 195},
        {"A-17", "Total Grades 7 - 8 ", "txtG7to82", "Unused17", 8160, 6840, 8460, 1320, 195, 6210, 420, 195},
        {"A-18", "Classroom-based ADA included in line A-17", "txtClassG7to82", "Unused18", 8580, 6840, 8460, 3045, 195,
         6210, 420, 195},
        {"A-19", "Total Grades 9 - 12 ", "txtG9to122", "Unused19", 9000, 8460, 6840, 1410, 195, 6210, 420, 195},
        {"A-20", "Classroom-based ADA included in line A-19", "txtClassG9to122", "Unused20", 9420, 8460, 6840, 3045,
         195, 6210, 420, 195},
        {"A-21", "Total Kindergarten ", "txtKinder3", "Unused21", 10320, 6840, 8520, 1350, 195, 6210, 420, 195},
        {"A-22", "Classroom-based  ADA included in line A-21", "txtClassKinder3", "Unused22", 10740, 6840, 8520, 3090,
         195, 6210, 420, 195},
        {"A-23", "Total Grades 1 - 3 ", "txtG1to33", "Unused23", 11160, 6840, 8520, 1320, 195, 6210, 420, 195},
        {"A-24", "Classroom-based ADA included in line A-23", "txtClassG1to33", "Unused24", 11580, 6840, 8520, 3045,
         195, 6210, 420, 195},
        {"A-25", "Total Grades 4 - 6 ", "txtG4to63", "Unused25", 12000, 6840, 8520, 1320, 195, 6210, 420, 195},
        {"A-26", "Classroom-based ADA included in line A-25", "txtClassG4to63", "Unused26", 12420, 6840, 8520, 3045,
         195, 6210, 420, 195},
        {"A-27", "Total Grades 7 - 8 ", "txtG7to83", "Unused27", 12840, 6840, 8520, 1320, 195, 6210, 420, 195},
        {"A-28", "Classroom-based  ADA included in line A-27", "txtClassG7to83", "Unused28", 13260, 6840, 8520, 3090,
         195, 6210, 420, 195},
        {"A-29", "Total Grades 9 - 12 ", "txtG9to123", "Unused29", 13680, 8520, 6840, 1410, 195, 6210, 420, 195},
        {"A-30", "Classroom-based ADA included in line A-29", "txtClassG9to123", "Unused30", 14100, 8520, 6840, 3045,
         195, 6210, 420, 195},
        {"A-31", "Total Kindergarten ", "txtKinder4", "Unused31", 15120, 6840, 8520, 1350, 195, 6210, 420, 195},
        {"A-32", "Classroom-based ADA included in line A-31", "txtClassKinder4", "Unused32", 15540, 6840, 8520, 3045,
         195, 6210, 420, 195},
        {"A-33", "Total Grades 1 - 3 ", "txtG1to34", "Unused33", 15960, 6840, 8520, 1320, 195, 6210, 420, 195},
        {"A-34", "Classroom-based ADA included in line A-33", "txtClassG1to34", "Unused34", 16380, 6840, 8520, 3045,
         195, 6210, 420, 195},
        {"A-35", "Total Grades 4 - 6 ", "txtG4to64", "Unused35", 16800, 6840, 8520, 1320, 195, 6210, 420, 195},
        {"A-36", "Classroom-based ADA included in line A-35", "txtClassG4to64", "Unused36", 17220, 6840, 8520, 3045,
         195, 6210, 420, 195},
        {"A-37", "Total Grades 7 - 8 ", "txtG7to84", "Unused37", 17640, 6840, 8520, 1320, 195, 6210, 420, 195},
        {"A-38", "Classroom-based ADA included in line A-37", "txtClassG7to84", "Unused38", 18060, 6840, 8520, 3045,
         195, 6210, 420, 195},
        {"A-39", "Total Grades 9 - 12 ", "txtG9to124", "Unused39", 18480, 8520, 6840, 1410, 195, 6210, 420, 195},
        {"A-40", "Classroom-based ADA included in line A-39", "txtClassG9to124", "Unused40", 18900, 8520, 6840, 3045,
         195, 6210, 420, 195},
        {"A-41", "ADA Totals", "txtRES_ELEM_ADA_TOT", "txtRES_HIGH_ADA_TOT", 19560, 6840, 8520, 810, 195, 6120, 600,
         300, "ADA Totals:", nullptr, "ADA Totals:"},
        {"A-42", "Classroom-based ADA totals", "txtClassTotElem", "txtClassTotHigh", 20010, 6825, 8520, 1995, 195, 6120,
         600, 300, "Classroom-based ADA totals:", nullptr, "Classroom-based ADA totals:"},
        {"A-43", enroll, "txtRES_ELEM_GRADE1TO12_ENROLL", "txtRES_HIGH_GRADE1TO12_ENROLL", 20460, 6825, 8520, 5805,
         420, 6105, 600, 300},
    };
    // Unlike a line, a heading has no fallback: its tip is compared as it stands, and an empty
    // text means the label must have no tooltip.
    struct Heading {
        const char* name;
        const char* caption;
        const char* tip;
        int top, width, height;
    };
    const char* const nps1 =
        "Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]  (Divisor 175 Days)";
    const char* const nps2 =
        "Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16]  (Divisor 175 Days)";
    const Heading headings[] = {
        {"lblFieldsH", "Regular Elementary and High School", "", 420, 3135, 195},
        {"lblFields", "Extended Year Special Education Special Day Class (Divisor 175 Days)",
         "Extended Year Special Education - Special Day Class:", 5160, 6075, 195},
        {"lblFields", nps1, nps1, 9840, 5415, 435},
        {"lblFields", nps2, nps2, 14520, 5655, 435},
    };

    select(kUnified, kArtsCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    QWidget* page = s.page(0);
    // Name and text are not enough on this page: Total Kindergarten stands at 960, 5520, 10320 and
    // 15120 twips. The top edge settles which one is meant, and it is converted to pixels before
    // the comparison. A miss is recorded and gives null.
    auto labelAt = [&](const char* name, const QString& text, int top) -> QLabel* {
        for (QLabel* l : page->findChildren<QLabel*>(name))
            if (l->text() == text && l->y() == twips(top)) return l;
        ADD_FAILURE() << "no " << name << " \"" << text.toStdString() << "\" at " << top;
        return nullptr;
    };
    for (const Heading& h : headings) {
        SCOPED_TRACE(h.caption);
        QLabel* l = labelAt(h.name, h.caption, h.top);
        ASSERT_NE(l, nullptr);
        expectLabelPlaced(l, 180, h.top, h.width, h.height);
        EXPECT_EQ(l->toolTip(), h.tip);
    }
    for (const Line& l : lines) {
        SCOPED_TRACE(l.number);
        QWidget* box = page->findChild<QWidget*>(l.box);
        QWidget* other = page->findChild<QWidget*>(l.other);
        ASSERT_TRUE(box && other);
        // A-2 has no box tip, so its box must show the caption, while its grey cell has a text of
        // its own. A-5 has a box tip and no other, so both cells must show Grades 4 - 6 with the
        // colon.
        const QString boxTip = l.boxTip ? l.boxTip : l.caption;
        // Every box and grey cell is 1500 by 300 twips, which is 100 by 20 pixels; only the places
        // differ from line to line.
        EXPECT_EQ(box->geometry(), QRect(twips(l.boxLeft), twips(l.top), twips(1500), twips(300)));
        EXPECT_EQ(other->geometry(), QRect(twips(l.otherLeft), twips(l.top), twips(1500), twips(300)));
        EXPECT_EQ(box->toolTip(), boxTip);
        EXPECT_EQ(other->toolTip(), l.otherTip ? QString(l.otherTip) : boxTip);
        QLabel* caption = labelAt("lblFields", l.caption, l.top);
        ASSERT_NE(caption, nullptr);
        expectLabelPlaced(caption, 180, l.top, l.captionWidth, l.captionHeight);
        EXPECT_EQ(caption->toolTip(), l.captionTip ? l.captionTip : l.caption);
        QLabel* number = labelAt("lblFields1", l.number, l.top);
        ASSERT_NE(number, nullptr);
        expectLabelPlaced(number, l.numberLeft, l.top, l.numberWidth, l.numberHeight);
        EXPECT_EQ(number->toolTip(), "");
    }
    EXPECT_EQ(cutCaptions(page), std::vector<std::string>{});
}

}  // namespace

namespace {

// Adds a lookup by district of residence, needed where a test must tell the row that was saved
// from its neighbours in the same form.
class AttCsBgUWriteTest : public AttCsBgUScreenTest {
protected:
    // The type and the residence are appended after the context values, in the same order as their
    // two placeholders follow the shared condition in the statement.
    Value storedOf(int type, int32_t residence, const std::string& column) {
        std::vector<Value> key = contextKey();
        key.insert(key.end(), {Value(type), Value(residence)});
        return scalar("select " + column + " from ATT_CS_BG_U" + kContextWhere + " and TYPE = ? and RES_SCHOOL_DISTRICT_ID = ?",
                      key);
    }
};

TEST_F(AttCsBgUWriteTest, SaveWritesTheRowOnShowAloneThroughTheWideRowWriter) {
    select(kUnified, kArtsCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    ASSERT_TRUE(s.config().wideRowWrite);
    click("cmdMoveLast");
    ASSERT_EQ(app().gCurrentRecordType, 1);
    const Value otherBefore = storedOf(11, 61001, "Kinder1");
    // Another row changed in memory only (as a calculation over all rows may leave it).
    Recordset* rs = s.FormRecordset();
    // The screen works on this same recordset, and the loop below runs it past its end. The
    // position is noted first and restored afterwards, or the edit and the save that follow would
    // not be on the row on show.
    const int shownAt = rs->absolutePosition();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (CLng(rs->value("TYPE")) == 11 && CLng(rs->value("RES_SCHOOL_DISTRICT_ID")) == 61001)
            rs->setValue("Kinder1", Value(99.0));
    rs->setAbsolutePosition(shownAt);

    typeInto("RES_ELEM_SP_ED_KINDER", "2.5");
    // An NPS/LCI edit holds the row like any other: no move may drop it.
    EXPECT_TRUE(s.IsDirty());
    EXPECT_FALSE(s.button("cmdAddNew")->isEnabled());
    EXPECT_FALSE(s.navigator()->findChild<QAbstractButton*>("cmdMoveFirst")->isEnabled());
    typeInto("ClassB10High", "0.75");
    click("cmdRecalculate");
    // Both NPS/LCI figures must arrive in the one save, together with the certificate key of the
    // row.
    EXPECT_EQ(storedOf(1, 61004, "RES_ELEM_SP_ED_KINDER"), Value(2.5));
    EXPECT_EQ(storedOf(1, 61004, "ClassB10High"), Value(0.75));
    EXPECT_FALSE(storedOf(1, 61004, "CERT_KEY").isNull());
    // The 99 set in memory must not reach the table. A save that wrote every changed row of the
    // recordset would store it here, and would give this row a certificate key too.
    EXPECT_EQ(storedOf(11, 61001, "Kinder1"), otherBefore);
    EXPECT_TRUE(storedOf(11, 61001, "CERT_KEY").isNull());
}

TEST_F(AttCsBgUWriteTest, ADeleteThatCannotResetTheStatusRowLeavesTheRowStored) {
    select(kUnified, kArtsCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    click("cmdMoveLast");
    // Sets the count to the 3 rows that are really there, so that the status row has a known value
    // to keep after the failed delete and to go down from, to 2, after the successful one.
    exec("update LEA_FORMS_STATUS set NUM_RECORD = 3" + kContextWhere + " and FORM_NO = 45", contextKey());
    const Value records = status(45, 2, "NUM_RECORD");
    // The trigger makes the database refuse any update of the status row of form 45. The delete of
    // the data row can still work by itself, so this shows that both stand or fall together.
    exec("create trigger status_locked before update on LEA_FORMS_STATUS when new.FORM_NO = 45 "
         "begin select raise(abort, 'status row locked'); end");
    messages->clear();
    // The answers are used in the order they are queued: first the confirmation, then the message
    // about the failed status write.
    messages->answer(answer::Yes);     // delete?
    messages->answer(answer::Ignore);  // the failed status write
    click("cmdDelete");
    // The lock is taken off before the checks, as the second delete further down needs to write
    // the status row.
    exec("drop trigger status_locked");
    // Nothing of the delete stays: the row, the status row and the screen are as before.
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(status(45, 2, "NUM_RECORD"), records);
    // The row was the last of three and must still be the one on show, unlike after a delete that
    // works, which goes to the first row.
    EXPECT_EQ(s.navigator()->findChild<QLineEdit*>("Text2")->text().trimmed(), "3 of 3");
    EXPECT_EQ(app().gCurrentRecordType, 1);
    EXPECT_EQ(value("Kinder1").toDouble(), CDbl(stored(1, "Kinder1")));

    // Without the lock the same delete goes through, status and all.
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(status(45, 2, "NUM_RECORD"), Value(int32_t{2}));
}

TEST_F(AttCsBgUWriteTest, DeletingTheLastRowTakesTheFormNotesWithIt) {
    select(kElementary, kDiscoveryCharter, 2);
    open("ATT_CS_BG_U");
    addNew(1);
    typeInto("Kinder1", "3");
    click("cmdRecalculate");
    ASSERT_EQ(rows(), 1);
    // The note is put in for the same charter and period that select has set, with the form's
    // name, and only after the row exists, so that it belongs to a form with data. Period 2 is
    // written into the statement and must match the one selected above.
    exec("insert into TOLV_FORM_NOTES (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, PERIOD_ID, FORM_NAME, FORM_NOTE) "
         "values (2003, ?, ?, ?, 2, 'ATT_CS_BG_U', 'check the kindergarten count')",
         {Value(g().CountyID), Value(g().DistrictID), Value(g().SchoolId)});
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 0);
    // With its only row gone the form has no data left, and a note kept behind would turn up again
    // if the form were started anew.
    EXPECT_EQ(contextRows("TOLV_FORM_NOTES"), 0);
}

}  // namespace

}  // namespace att_cs_bg_u_screen_test
