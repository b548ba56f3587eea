// The NPS/LCI screen of a SELPA through its real window, headless: opened from the screen registry
// for the Brannoch County SELPA of the demo state (NPS and NPA rows at P-1 and P-2), worked with
// the type choice, keys, clicks and menus, and checked on what it shows, on what lands in the
// database (the rows, their keys, the form's status row and notes, both provider types counted
// together) and on the printed summary, with the validation engine loaded.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/edit_check.h"
#include "core/form_keys.h"
#include "core/twips.h"
#include "engines/interface/convert.h"
#include "printing/print_form.h"
#include "printing/print_output.h"
#include "printing/printer_access.h"
#include "printing/report_factory.h"
#include "printing/report_preview.h"
#include "screens/framework/navigator.h"
#include "screens/framework/numeric_box.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/nps_lci_chooser.h"
#include "screens/selpa/nps_lci_screen.h"
#include "screens/selpa/selpa_screens.h"
#include "support/selpa_screen_fixture.h"
#include "support/temp_dir.h"

namespace nps_lci_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::DemoDistrict;

namespace {

// Two SELPAs serve the tests: Brannoch has rows of both types at P-2, two NPS and one NPA, while
// Harrow Bay has none and covers the empty cases.
constexpr DemoDistrict kBrannoch = corvanta::testing::kSelpaBrannoch;
constexpr int32_t kSelpaSchool = corvanta::testing::kSelpaBrannochSchool;
constexpr DemoDistrict kHarrowBay = corvanta::testing::kSelpaHarrowBay;
constexpr int32_t kHarrowBaySchool = corvanta::testing::kSelpaHarrowBaySchool;

// Whether two stored values agree, Null agreeing with Null alone (a Null compares unequal to all).
bool sameValue(const Value& a, const Value& b) { return a.isNull() || b.isNull() ? a.isNull() && b.isNull() : a == b; }

// Fixture that works the real window against the demo database. The provider chooser is replaced
// by a function that fills the AppState globals at once, so Add New can run without a dialog
// waiting for input.
class NpsLciScreenTest : public corvanta::testing::SelpaScreenFixture {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the value is in place when the
    // base SetUp runs.
    NpsLciScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        SelpaScreenFixture::SetUp();
        // The replacement captures this fixture, so the chooser it displaces is kept and put back
        // in TearDown. Otherwise a later Add New could call into a destroyed object.
        previousChooser_ = setNpsChooser([this] {
            // Returning without touching the globals stands for a user who leaves the chooser
            // without a choice.
            if (!chooses_) return;
            AppState& a = app();
            a.gNpsName = "Stillwater Day School";
            a.gNpsCode = "NPS-1150";
            a.gLciName = "Greywater Family Home";
            a.gLciAddress = "6 Kestrel Court";
            a.gLciCity = "Ashgrove";
            a.gLciState = "VD";
            a.gLciZip = "91702";
            a.gLciLicenseNumber = "LCI-30488";
            // The two flags differ on purpose: the new-row test looks for 0 and -1 in their own
            // columns, so a swap of the two would show.
            a.gUserAddedNpsNpa = 0;
            a.gUserAddedLci = -1;
        });
    }
    // Empties what the chooser filled and also gNpsNpaTypeID, which the chooser does not set, so
    // that no choice is carried over in the application state.
    void TearDown() override {
        SelpaScreenFixture::TearDown();
        setNpsChooser(previousChooser_);
        AppState& a = app();
        for (std::string* s : {&a.gNpsName, &a.gNpsCode, &a.gLciName, &a.gLciAddress, &a.gLciCity, &a.gLciState,
                               &a.gLciZip, &a.gLciLicenseNumber})
            s->clear();
        a.gNpsNpaTypeID = 0;
        a.gUserAddedNpsNpa = a.gUserAddedLci = 0;
    }

    // Sets the context and comes before the opening in each test. 104 is the form number under
    // which contextStatus later finds the form's status.
    void select(int period, const DemoDistrict& d = kBrannoch, int32_t school = kSelpaSchool) {
        selectSelpa(d, school, "SeNpsLci", 104, period);
    }
    // Messages are cleared before the opening, not after it, so a text found afterwards comes from
    // the opening itself or from a later step. The cast is unchecked and relies on the registry
    // building an NpsLciScreen for this name.
    NpsLciScreen& openNpsLci() {
        messages->clear();
        return static_cast<NpsLciScreen&>(open("SeNpsLci"));
    }
    NpsLciScreen& s() { return static_cast<NpsLciScreen&>(screen()); }
    // Changing a combo box's index from code does not emit activated, which Qt keeps for a user's
    // choice, so the signal is emitted by hand. It also goes out when the index was already
    // current. A text that is not in the list gives index -1, which clears the selection.
    void chooseType(const QString& type) {
        QComboBox* c = s().cboType();
        c->setCurrentIndex(c->findText(type));
        emit c->activated(c->currentIndex());
    }
    QString counter() { return s().navigator()->text(); }
    // The label is used without a null check, so the name has to be that of a label on page 0.
    QString caption(const char* name) { return s().page(0)->findChild<QLabel*>(name)->text(); }
    // What a box shows (its display format while it has no focus).
    QString shown(const char* column) {
        // The qualified call reads QLineEdit's own text even where the box's class declares a
        // text() of its own. A field that is not a line edit gives an empty string.
        auto* box = qobject_cast<QLineEdit*>(field(column));
        return box ? box->QLineEdit::text() : QString();
    }

    const GlobalParam& g() const { return app().gGlobalParam; }
    // Adds an NPA row (type 1; NPS is 0) with the Brannoch keys written out. The period comes from
    // the global parameters, so select must have run first. Code, license and pupil count vary,
    // the rest is filler.
    void addNpaRow(const char* code, const char* license, int pupils) {
        exec("insert into SeNpsLci (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, SelpaLocation, "
             "NpsNpaTypeID, Code, LCILicenseNumber, Name, LCIName, PupilCount, RelatedCosts) values (2003, ?, 7, 10074, "
             "790001, 7, 1, ?, ?, 'Agency', 'Home', ?, 100)",
             {Value(g().ReportPeriod), Value(code), Value(license), Value(pupils)});
    }
    // Set to false by a test to make the next Add New come back without a provider.
    bool chooses_ = true;
    NpsChooser previousChooser_;
};

TEST_F(NpsLciScreenTest, OpensWithNothingShownUntilATypeIsChosen) {
    select(2);
    NpsLciScreen& w = openNpsLci();
    EXPECT_EQ(w.objectName(), "frmSeNpsLci");
    EXPECT_TRUE(messages->texts().empty());
    // Index -1 means that nothing is selected, not even the first type in the list.
    EXPECT_EQ(w.cboType()->currentIndex(), -1);
    EXPECT_TRUE(w.cboType()->isEnabled());
    EXPECT_EQ(w.findChild<QLabel*>("lblCaption")->text(), "Select Type");
    for (const char* b : {"cmdAddNew", "cmdDelete", "cmdCancel", "cmdRecalculate", "cmdEditCheck"})
        EXPECT_FALSE(w.button(b)->isEnabled()) << b;
    EXPECT_TRUE(w.button("cmdClose")->isEnabled());
    EXPECT_FALSE(w.action("mnuFile_Save")->isEnabled());
    EXPECT_FALSE(w.page(0)->isEnabled());
    EXPECT_EQ(caption("lblName"), "NPS/NPA Name");
    EXPECT_EQ(caption("lblCode"), "NPS/NPA Certification Code");
    // Copy works on the whole form and needs no type, so it is open already. What closes it is the
    // first period, as CopyDataNeedsThePriorPeriodsRows shows.
    EXPECT_TRUE(w.action("mnu_Copy")->isEnabled());
    EXPECT_NE(w.action("mnu_Summary"), nullptr);
    EXPECT_EQ(w.action("mnu_Summary")->shortcut(), QKeySequence("Ctrl+M"));
}

TEST_F(NpsLciScreenTest, EachTypeShowsItsOwnRowsCaptionsAndBoxes) {
    select(2);
    NpsLciScreen& w = openNpsLci();
    struct Case {
        const char* type;
        const char* counter;
        const char* nameCaption;
        const char* codeCaption;
        const char* provider;
        bool schoolBoxes;
    };
    // NPA comes twice, before and after NPS, so that captions and boxes must switch back as well
    // as forth. A box that NPS opened and NPA failed to close again would be caught in the third
    // round.
    const Case cases[] = {
        {"NPA", "1 of 1", "NPA Name", "NPA Certification Code", "Meridian Speech and Language", false},
        {"NPS", "1 of 2", "NPS Name", "NPS Certification Code", "Brannoch Bridges School", true},
        {"NPA", "1 of 1", "NPA Name", "NPA Certification Code", "Meridian Speech and Language", false},
    };
    for (const Case& c : cases) {
        chooseType(c.type);
        EXPECT_TRUE(messages->texts().empty()) << c.type;
        EXPECT_EQ(counter(), c.counter) << c.type;
        EXPECT_EQ(caption("lblName"), c.nameCaption);
        EXPECT_EQ(caption("lblCode"), c.codeCaption);
        EXPECT_EQ(w.npsLciPage()->valueText("NpsName"), c.provider);
        EXPECT_TRUE(w.page(0)->isEnabled());
        // ADA and tuition belong to NPS rows alone, whereas pupil count and related costs are open
        // for both types.
        EXPECT_EQ(field("ADA")->isEnabled(), c.schoolBoxes) << c.type;
        EXPECT_EQ(field("TuitionCosts")->isEnabled(), c.schoolBoxes) << c.type;
        EXPECT_TRUE(field("PupilCount")->isEnabled());
        EXPECT_TRUE(field("RelatedCosts")->isEnabled());
    }
    // The last case left NPA chosen, so these values are those of its single row. The amount is
    // read in its display format, with thousands separator and two decimals.
    EXPECT_EQ(w.npsLciPage()->valueText("LCILicense"), "LCI-30488");
    EXPECT_EQ(shown("RelatedCosts"), "7,420.00");
    EXPECT_EQ(shown("PupilCount"), "5");
}

// Having no rows is no error: the page is closed and the counter reads zero, but Add New stays
// open as the way forward. The counter's text has a blank at each end, which the comparison
// includes.
TEST_F(NpsLciScreenTest, ATypeWithoutRowsAsksForAddNew) {
    select(2, kHarrowBay, kHarrowBaySchool);
    NpsLciScreen& w = openNpsLci();
    chooseType("NPS");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Click Add New to add a new record"});
    EXPECT_EQ(counter(), " 0 of 0 ");
    EXPECT_FALSE(w.page(0)->isEnabled());
    EXPECT_TRUE(w.button("cmdAddNew")->isEnabled());
    for (const char* b : {"cmdDelete", "cmdCancel", "cmdRecalculate", "cmdEditCheck"}) EXPECT_FALSE(w.button(b)->isEnabled()) << b;
}

// File > Check/Save is never switched by the window: open before a type is chosen and on a type
// without rows, where it has nothing to save and does nothing. Add New there opens the buttons
// Cancel, Save and Check/Save and leaves File > Save closed.
TEST_F(NpsLciScreenTest, FileCheckSaveStaysOpenAndAddNewOpensOnlyTheButtons) {
    select(2, kHarrowBay, kHarrowBaySchool);
    NpsLciScreen& w = openNpsLci();
    // Row count and modification date are taken before any key is pressed, to be compared after
    // each Ctrl+K.
    const int64_t rows = contextRows("SeNpsLci");
    const Value modified = contextStatus(104, "LAST_MODIFIED_DATE");
    // The empty string stands for the round in which no type has been chosen yet.
    for (const char* type : {"", "NPS"}) {
        SCOPED_TRACE(type);
        if (*type) chooseType(type);
        EXPECT_TRUE(w.action("mnuFile_SaveAndCheck")->isEnabled());
        messages->clear();
        QTest::keyClick(&w, Qt::Key_K, Qt::ControlModifier);
        EXPECT_TRUE(messages->texts().empty());
        EXPECT_EQ(contextRows("SeNpsLci"), rows);
        // A form without rows may have a Null date, and Null does not equal Null under ==, so the
        // comparison goes through sameValue.
        EXPECT_TRUE(sameValue(contextStatus(104, "LAST_MODIFIED_DATE"), modified));
    }
    click("cmdAddNew");
    // Asserted, not just expected, because the button states below mean something only while the
    // window is on a new row.
    ASSERT_TRUE(w.IsNewRecord());
    for (const char* b : {"cmdCancel", "cmdRecalculate", "cmdEditCheck"}) EXPECT_TRUE(w.button(b)->isEnabled()) << b;
    EXPECT_FALSE(w.action("mnuFile_Save")->isEnabled());
    EXPECT_TRUE(w.action("mnuFile_SaveAndCheck")->isEnabled());
}

// While an amount is changed, everything that would leave the row is closed: the type choice, Add
// New, Delete and the move to the next row. Cancel reloads the stored figure, here 7.25 in place
// of the typed 9, and opens them again.
TEST_F(NpsLciScreenTest, AChangedAmountHoldsTheTypeUntilCancel) {
    select(2);
    NpsLciScreen& w = openNpsLci();
    chooseType("NPS");
    typeInto("ADA", "9");
    EXPECT_TRUE(w.IsDirty());
    for (const char* b : {"cmdAddNew", "cmdDelete", "cmdMoveNext"}) EXPECT_FALSE(find<QWidget>(b)->isEnabled()) << b;
    EXPECT_FALSE(w.cboType()->isEnabled());
    click("cmdCancel");
    EXPECT_FALSE(w.IsDirty());
    EXPECT_EQ(shown("ADA"), "7.25");
    EXPECT_TRUE(w.cboType()->isEnabled());
    EXPECT_TRUE(w.button("cmdAddNew")->isEnabled());
}

TEST_F(NpsLciScreenTest, ANewRowIsSavedWithItsTypeAndCountsWithBothTypes) {
    select(2);
    NpsLciScreen& w = openNpsLci();
    chooseType("NPS");
    click("cmdAddNew");
    // The unsaved row is counted at once: two stored NPS rows and the new one make 3 of 3.
    EXPECT_EQ(counter(), "3 of 3");
    EXPECT_EQ(w.npsLciPage()->valueText("LCIName"), "Greywater Family Home");
    typeInto("ADA", "3.5");
    typeInto("TuitionCosts", "21000");
    // cmdRecalculate is the Save button.
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(counter(), "3 of 3");
    EXPECT_TRUE(w.cboType()->isEnabled());
    // Neither half is enough to find the new row: a stored NPS row already has code NPS-1150, and
    // the NPA row already has license LCI-30488. The two together point to the new one.
    const std::string mine = " and Code = 'NPS-1150' and LCILicenseNumber = 'LCI-30488'";
    EXPECT_EQ(contextRows("SeNpsLci", mine + " and NpsNpaTypeID = 0 and SelpaLocation = 7 and UserAddedNpsNpa = 0 and "
                                             "UserAddedLci = -1 and ADA = 3.5 and TuitionCosts = 21000 and "
                                             "LCIZip = '91702'"),
              1);
    expectContextRowKeysSound("SeNpsLci", "Code");
    EXPECT_EQ(CLng(contextStatus(104, "NUM_RECORD")), 4) << "three NPS rows and one NPA row";
    // The certificate number in the status has to match the group key of the rows, so both must be
    // brought up to date by the same save.
    EXPECT_EQ(CLng(contextStatus(104, "CERTIFICATE_NUMBER")), contextGroupKey("SeNpsLci"));

    // Add New whose chooser chose nothing changes nothing on a type with rows.
    chooses_ = false;
    messages->clear();
    click("cmdAddNew");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(counter(), "3 of 3");
    EXPECT_FALSE(w.IsNewRecord());
}

// The pupil count, a whole-number column, takes nine digits from the keyboard. A figure its column
// cannot take (in a box planted ten digits wide, as a wrong field table would make it) stops the
// save before anything is stored: one message names the box, the row and its status stay as they
// were, and the screen keeps what was typed, still changed.
TEST_F(NpsLciScreenTest, AFigureItsColumnCannotTakeStoresNothing) {
    select(2);
    NpsLciScreen& w = openNpsLci();
    chooseType("NPS");
    auto* pupils = qobject_cast<NumericBox*>(field("PupilCount"));
    ASSERT_NE(pupils, nullptr);
    // Ten nines are typed and nine arrive. 999999999 still fits a 32-bit integer, whose greatest
    // value is 2147483647, while 9999999999 does not.
    typeInto("PupilCount", "9999999999");
    EXPECT_EQ(pupils->value(), "999999999") << "the tenth digit is refused";

    // Widening the box removes the keyboard's limit, so that the check made at saving is the one
    // put to the test.
    pupils->setDigits(10);
    // The context's rows and its status row of the form, as text.
    auto stored = [this] {
        std::string out;
        // The status is compared along with the rows, since a save that stored the count or date
        // before refusing the figure would leave the rows unchanged and still be wrong.
        const std::string status = "select * from LEA_FORMS_STATUS" + kContextWhere + " and FORM_NO = 104";
        // The fixed order by rowid keeps the two texts comparable, as SQL promises no order
        // without it.
        for (const std::string& sql : {"select * from SeNpsLci" + kContextWhere + " order by rowid", status})
            for (auto rs = db().query(sql, contextKey()); !rs->eof(); rs->moveNext()) {
                // Null is written out as a word, so a column that turned from Null to an empty
                // text would also count as a change.
                for (int i = 0; i < rs->fieldCount(); ++i) out += (rs->value(i).isNull() ? "Null" : textOf(rs->value(i))) + ",";
                out += "\n";
            }
        return out;
    };
    const std::string before = stored();
    // Good figures are typed in boxes before and after the bad one, so a save that stored column
    // by column until it failed would show up in the stored text.
    typeInto("ADA", "4.5");
    typeInto("TuitionCosts", "12345");
    typeInto("PupilCount", "9999999999");
    typeInto("RelatedCosts", "777");
    messages->clear();
    click("cmdRecalculate");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"The figure 9999999999 in \"Pupil Count\" is too large to be "
                                                          "stored. The data has not been saved."});
    EXPECT_EQ(stored(), before) << "nothing of the row, nothing of its status";
    EXPECT_TRUE(w.IsDirty());
    EXPECT_FALSE(w.cboType()->isEnabled());
    const std::pair<const char*, const char*> typed[] = {
        {"ADA", "4.5"}, {"TuitionCosts", "12345"}, {"PupilCount", "9999999999"}, {"RelatedCosts", "777"}};
    // The boxes must still hold the figures as typed, for example 12345 without the separator and
    // decimals that shown() would give for a stored amount.
    for (const auto& [column, text] : typed) EXPECT_EQ(field(column)->property("text").toString(), text) << column;

    // Put right, the same save stores the row whole.
    typeInto("PupilCount", "12");
    messages->clear();
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_FALSE(w.IsDirty());
    // Only the pupil count was typed again. The other three figures come from the first attempt,
    // which proves that the refused save did not drop them.
    EXPECT_EQ(contextRows("SeNpsLci", " and NpsNpaTypeID = 0 and ADA = 4.5 and TuitionCosts = 12345 and PupilCount = 12 "
                                      "and RelatedCosts = 777"),
              1);
}

TEST_F(NpsLciScreenTest, CheckSaveChecksTheRowsOfBothTypes) {
    select(2);
    // The fault is planted in the NPA row while the window shows NPS, so the error can be found
    // only if the check goes beyond the type on screen.
    exec("update SeNpsLci set PupilCount = 0" + kContextWhere + " and NpsNpaTypeID = 1", contextKey());
    openNpsLci();
    chooseType("NPS");
    click("cmdEditCheck");
    // A-11 is the form's line for Pupil Count, the column just set to 0.
    EXPECT_EQ(reported_, std::vector<std::string>{"Data must be entered in A-11"});
    EXPECT_EQ(CLng(contextStatus(104, "NUM_ERROR")), 1);
    // Two NPS rows and one NPA row.
    EXPECT_EQ(CLng(contextStatus(104, "NUM_RECORD")), 3);
    EXPECT_FALSE(contextStatus(104, "LAST_EDIT_CHECK_DATE").isNull());
}

TEST_F(NpsLciScreenTest, DeletingTheLastRowOfATypeKeepsTheOtherTypeAndTheNotes) {
    select(2);
    // Of the two NPS rows one is removed, so that a single Delete in the window empties the type.
    exec("delete from SeNpsLci" + kContextWhere + " and Code = 'NPS-1150'", contextKey());
    addNpaRow("NPA-2013", "LCI-30411", 2);  // two NPA rows, one NPS row
    exec("insert into TOLV_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NAME, "
         "FORM_NOTE) values (2003, 2, 7, 10074, 790001, 'SeNpsLci', 'Placements reviewed with the county.')");
    NpsLciScreen& w = openNpsLci();
    chooseType("NPS");
    EXPECT_EQ(counter(), "1 of 1");
    // The answer is queued before the click because Delete asks for confirmation while the click
    // is still being handled.
    messages->answer(answer::Yes);
    click("cmdDelete");
    // The last message is read, since the confirmation question comes before it.
    EXPECT_EQ(messages->texts().back(), "Click Add New to add a new record");
    EXPECT_FALSE(w.page(0)->isEnabled());
    EXPECT_EQ(counter(), " 0 of 0 ");
    EXPECT_EQ(w.npsLciPage()->valueText("NpsName"), "");
    // The two NPA rows remain, so the status and the note must outlive the last NPS row.
    EXPECT_EQ(CLng(contextStatus(104, "NUM_RECORD")), 2);
    EXPECT_EQ(CLng(contextStatus(104, "CERTIFICATE_NUMBER")), contextGroupKey("SeNpsLci"));
    EXPECT_FALSE(contextStatus(104, "LAST_MODIFIED_DATE").isNull());
    const std::string notes = " and FORM_NAME = 'SeNpsLci'";
    EXPECT_EQ(contextRows("TOLV_FORM_NOTES", notes), 1);

    // The last rows of the form take the status and the notes with them.
    chooseType("NPA");
    EXPECT_EQ(counter(), "1 of 2");
    for (int i = 0; i < 2; ++i) {
        messages->answer(answer::Yes);
        click("cmdDelete");
    }
    EXPECT_EQ(contextRows("SeNpsLci"), 0);
    // With no rows left the record count becomes Null, not 0, while PY_FORMS_CORRECTED still reads
    // "No".
    EXPECT_TRUE(contextStatus(104, "NUM_RECORD").isNull());
    EXPECT_TRUE(contextStatus(104, "CERTIFICATE_NUMBER").isNull());
    EXPECT_EQ(textOf(contextStatus(104, "PY_FORMS_CORRECTED")), "No");
    EXPECT_EQ(contextRows("TOLV_FORM_NOTES", notes), 0);
}

TEST_F(NpsLciScreenTest, SummaryAndReportPrintTheSavedFormOnly) {
    // What the print shows is the printing's own test (print_nps_lci_summary_test.cpp).
    std::vector<std::pair<std::string, bool>> printed;
    setFormPrinter([&](GlobalParam& context, const std::string& form, bool flag) {
        EXPECT_EQ(context.formname, "SeNpsLci");
        printed.emplace_back(form, flag);
    });
    select(2);
    NpsLciScreen& w = openNpsLci();
    chooseType("NPS");
    w.mnu_Summary_Click();
    w.mnu_Report_Click();
    // Rows are on the screen, yet both commands refuse, one message each: the form has not been
    // saved through the window. After the Save below the same two calls go through.
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{"No records to print", "No records to print"}));
    EXPECT_TRUE(printed.empty());

    messages->clear();
    click("cmdRecalculate");
    w.mnu_Summary_Click();
    w.mnu_Report_Click();
    EXPECT_TRUE(messages->texts().empty());
    // The flag tells the commands apart: true for the Summary, false for the Report.
    EXPECT_EQ(printed, (std::vector<std::pair<std::string, bool>>{{"SeNpsLci", true}, {"SeNpsLci", false}}));

    typeInto("ADA", "1");
    w.mnu_Summary_Click();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Current record not saved and cannot be printed"});
    // Still the two earlier prints, so the unsaved change stopped the command before it reached
    // the printer.
    EXPECT_EQ(printed.size(), 2u);
}

// Through the print driver: the Report command (Ctrl+R) finds no printed form for the NPS/LCI form
// and says "Not yet implemented", with no preview and no print log line; the Summary command
// (Ctrl+M) previews the NPS/LCI summary.
TEST_F(NpsLciScreenTest, TheReportHasNoPrintedFormAndTheSummaryPreviews) {
    select(2);
    NpsLciScreen& w = openNpsLci();
    chooseType("NPS");
    // Without this save the commands would stop at "No records to print" and never reach the print
    // driver.
    click("cmdRecalculate");
    printing::registerBuiltInLayouts();
    setFormPrinter([](GlobalParam& context, const std::string& form, bool flag) {
        // The form name arrives as const, so the driver is handed a local copy.
        std::string table = form;
        printing::mPrintForm(context, table, flag);
    });
    // Reports a printer as present, so the result does not depend on the machine that runs the
    // test.
    printing::setPrinterProbe([] { return true; });
    printing::JobRecorder recorder;  // takes the previews
    app().gPrintLog.clear();
    messages->clear();
    QTest::keyClick(&w, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Not yet implemented"});
    // GoogleTest evaluates the streamed text only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(recorder.jobs().empty()) << "previewed on " << recorder.jobs().front().layout.toStdString();
    EXPECT_EQ(app().gPrintLog, "");

    messages->clear();
    QTest::keyClick(&w, Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
    // Asserted because the next lines index the first job.
    ASSERT_EQ(recorder.jobs().size(), 1u);
    EXPECT_EQ(recorder.jobs()[0].layout, "rptSeNpsLciFormSummary");
    EXPECT_TRUE(recorder.jobs()[0].preview);
    app().gPrintLog.clear();
}

TEST_F(NpsLciScreenTest, CopyDataTakesThePriorPeriodsMissingRows) {
    select(2);
    NpsLciScreen& w = openNpsLci();
    chooseType("NPA");
    w.mnu_Copy_Click();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Please refresh your screen by selecting Type again"});
    // P-1 held one NPS row that P-2 has and one NPA row that it lacked.
    EXPECT_EQ(contextRows("SeNpsLci"), 4);
    EXPECT_EQ(contextRows("SeNpsLci", " and Code = 'NPA-2013' and LCILicenseNumber = 'LCI-30452' and PupilCount = 4"),
              1);
    EXPECT_EQ(contextRows("SeNpsLci", " and Code = 'NPS-1107' and ADA = 7.25"), 1) << "the row P-2 had stays as it was";
    expectContextRowKeysSound("SeNpsLci", "Code");
    EXPECT_EQ(CLng(contextStatus(104, "NUM_RECORD")), 4);
    EXPECT_EQ(CLng(contextStatus(104, "CERTIFICATE_NUMBER")), contextGroupKey("SeNpsLci"));
    // The window must be usable again once the copy is done.
    EXPECT_TRUE(w.isEnabled());

    // A second copy finds nothing missing and says nothing.
    messages->clear();
    w.mnu_Copy_Click();
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(contextRows("SeNpsLci"), 4);
}

TEST_F(NpsLciScreenTest, CopyDataNeedsThePriorPeriodsRows) {
    select(2, kHarrowBay, kHarrowBaySchool);
    NpsLciScreen& w = openNpsLci();
    w.mnu_Copy_Click();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Data does not exist"});
    EXPECT_TRUE(w.isEnabled());
    // The first window has to be closed before the context is changed and the screen opened for
    // another SELPA.
    ASSERT_TRUE(closeScreen());

    // P-1 has no earlier period in this form to copy from, so the command itself is closed instead
    // of answering with a message.
    select(1);
    NpsLciScreen& first = openNpsLci();
    EXPECT_FALSE(first.action("mnu_Copy")->isEnabled());
}

TEST_F(NpsLciScreenTest, ClosingWithAnUnsavedAmountAsksToSave) {
    select(2);
    openNpsLci();
    chooseType("NPS");
    typeInto("RelatedCosts", "9999");
    // Queued before closing, as the question is asked during the close. Answering No lets the
    // window close and drops the typed amount.
    messages->answer(answer::No);
    EXPECT_TRUE(closeScreen());
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Do you want to save the data?"});
    EXPECT_EQ(contextRows("SeNpsLci", " and RelatedCosts = 9999"), 0);
}

// Every line where the form puts it: caption, line number, the value label of or the box
// of, and the "$" before the two amounts.
TEST_F(NpsLciScreenTest, EachLineStandsWhereTheFormPutsIt) {
    struct Line {
        const char* number;
        const char* caption;  // its object name for
        const char* value;    // the value label or the box
        int top;
        int numberLeft;
        int valueHeight;  // 0: a box
        bool dollar;
    };
    // Positions and heights are in twips. Tops are listed one by one because the lines are not
    // evenly spaced: A-1 to A-2 is 600, A-2 to A-3 is 360.
    const Line lines[] = {
        {"A-1", "lblName", "lblNPSName", 120, 4455, 495, false},
        {"A-2", "lblCode", "lblNPSCode", 720, 4455, 300, false},
        {"A-3", "LCI Name", "lblLCIName", 1080, 4440, 615, false},
        {"A-4", "LCI Address", "lblLCIAddress", 1680, 4455, 300, false},
        {"A-5", "LCI City", "lblLCICity", 2040, 4455, 300, false},
        {"A-6", "LCI State", "lblLCIState", 2400, 4455, 300, false},
        {"A-7", "LCI Zip Code", "lblLCIZipCode", 2775, 4455, 300, false},
        {"A-8", "LCI State License Number", "lblLCILicense", 3105, 4455, 375, false},
        {"A-9", "ADA", "txtADA", 3480, 4455, 0, false},
        {"A-10", "Tuition Costs", "txtTuitionCosts", 3900, 4395, 0, true},
        {"A-11", "Pupil Count", "txtPupilCount", 4275, 4395, 0, false},
        {"A-12", "Related Costs", "txtRelatedCosts", 4680, 4395, 0, true},
    };
    select(2);
    NpsLciScreen& w = openNpsLci();
    // At 15 twips to the pixel, 400 twips are about 27 pixels, and 520 less 27 leaves 493.
    EXPECT_EQ(w.size(), QSize(740, 493)) << "740 by 520 with its caption bar of 400 twips";
    QWidget* canvas = w.page(0)->canvas();
    // Many labels share one object name, such as lblFields1 for the line numbers, so a label is
    // found by name, text and top together. An empty text matches any label at that height, and
    // nullptr means that none stands there.
    auto labelAt = [&](const char* name, const QString& text, int top) -> QLabel* {
        for (QLabel* l : canvas->findChildren<QLabel*>(name))
            if ((text.isEmpty() || l->text() == text) && l->y() == twips(top)) return l;
        return nullptr;
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.number);
        QLabel* number = labelAt("lblFields1", l.number, l.top);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->x(), twips(l.numberLeft));
        // The numbers that start further left, A-10 to A-12, also have a fixed width of 420 twips.
        if (l.numberLeft == 4395) EXPECT_EQ(number->width(), twips(420));
        // Captions of A-1 and A-2 change with the type, so they are found by object name. The
        // others are fixed texts and are found by what they say.
        const bool named = QString(l.caption).startsWith("lbl");
        QLabel* caption = named ? canvas->findChild<QLabel*>(l.caption) : labelAt("lblFields", l.caption, l.top);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->pos(), QPoint(twips(180), twips(l.top)));
        if (l.valueHeight) {
            auto* value = canvas->findChild<QLabel*>(l.value);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->geometry(), twipsRect(5160, l.top, 5295, l.valueHeight));
        } else {
            EXPECT_EQ(canvas->findChild<QWidget*>(l.value)->geometry(), twipsRect(5145, l.top, 1500, 300));
        }
        QLabel* dollar = labelAt("lblDollar", "$", l.top);
        // Checked both ways: the sign must stand before A-10 and A-12 and must be absent from the
        // other lines.
        EXPECT_EQ(dollar != nullptr, l.dollar);
        if (dollar) EXPECT_EQ(dollar->x(), twips(4845));
    }
}

TEST_F(NpsLciScreenTest, PictureOfTheScreen) {
    corvanta::testing::TempDir dir;
    // CORVANTA_RENDER_DIR sends the picture to a folder of one's choice, which must exist, because
    // saving an image does not create folders and the test would fail. Unset, a temporary folder
    // is used.
    const QString folder = qEnvironmentVariable("CORVANTA_RENDER_DIR", QString::fromStdString(dir.path()));
    select(2);
    NpsLciScreen& w = openNpsLci();
    chooseType("NPS");
    EXPECT_TRUE(w.grab().save(folder + "/nps_lci_screen.png"));
}

}  // namespace

}  // namespace nps_lci_screen_test
