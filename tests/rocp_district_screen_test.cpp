// The ROC/P district ADA screen through its real window, headless. No command opens it: the cases
// open it from code, for Dunmere Unified (a member district of ROC/P 70801) with a context that
// names the form and a form number of its own, and work it with clicks, typing and the real Add
// New Record dialog; they check what it shows and what lands in RocpDistrict and in the form's
// status row, which every save stamps as checked.
#include <algorithm>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/crc32.h"
#include "core/help_launcher.h"
#include <QFile>
#include <QTextBrowser>
#include "core/tab_combo.h"
#include "dialogs/bound_combo.h"
#include "dialogs/new_record_dialog.h"
#include "engines/interface/convert.h"
#include "printing/print_form.h"
#include "printing/print_output.h"
#include "printing/printer_access.h"
#include "printing/report_factory.h"
#include "screens/district/rocp_district_screen.h"
#include "screens/district/rocp_school_page.h"
#include "screens/framework/navigator.h"
#include "screens/framework/numeric_box.h"
#include "screens/framework/screen_registry.h"
#include "screens/framework/screen_services.h"
#include "support/screen_fixture.h"
#include "support/user_dialogs_fixture.h"

namespace rocp_district_screen_test {

using namespace corvanta;
using namespace corvanta::screens;

namespace {

using Texts = std::vector<std::string>;

// The three districts rise in key order, Coldwater 61003, Dunmere 61004, Elmstead 61005. The move
// and form key cases rely on that order, so new numbers must keep it.
constexpr int32_t kRocp = 70801, kDunmere = 61004, kColdwater = 61003, kElmstead = 61005;
// The status row's form number the opener gives (the catalogue has no row for the form).
constexpr int32_t kFormNo = 940;
// Compared with the dialog's box, the page's label and the stored ROPNAME, and also part of the
// text the row key is computed from, so it must match the directory's spelling exactly.
const char* const kRocpName = "Brannoch Regional Occupational Program";
const char* const kClickAddNew = "Click Add New to add a new record";

// Whether two stored values agree, Null agreeing with Null alone (a Null compares unequal to all).
bool sameValue(const Value& a, const Value& b) { return a.isNull() || b.isNull() ? a.isNull() && b.isNull() : a == b; }

// Replaces two outside hooks, the form printer and the New Record dialog, so that a click runs
// start to finish without a user. Prints are collected in `printed`; the dialog is the real
// window, worked by whatever `choose` holds at that moment. The helpers read the page through its
// labels and the database through fixed keys, so a case can compare what is shown with what is
// stored. A case puts its stored rows and context changes in place before openForm().
class RocpDistrictScreenTest : public corvanta::testing::ScreenFixture {
protected:
    // Set in the constructor because it has to be in place before the base SetUp runs.
    RocpDistrictScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        // Clears the same year and period that the row helpers read, so each case starts from no
        // rows and its counts are its own.
        exec("delete from RocpDistrict where FISCAL_YEAR = 2003 and PERIOD_ID = 1");
        selectDistrict(corvanta::testing::kUnified, "RocpDistrict", 1);
        GlobalParam& g = app().gGlobalParam;
        g.FormNo = kFormNo;
        g.FormDisplayName = "ROC/P ADA - Districts";
        g.RocpId = kRocp;
        ensureStatusRow(kFormNo);
        // Only records the call, as the form and the context's formname with a space between, so
        // one print of this form leaves "RocpDistrict RocpDistrict". The printer it replaces is
        // kept for TearDown.
        previousPrinter_ = setFormPrinter([this](GlobalParam& context, const std::string& form, bool) {
            printed.push_back(form + " " + context.formname);
        });
        previousDialog_ = setNewRecordDialog([this](GlobalParam& context) { runDialog(context); });
    }
    // Both hooks hold lambdas that capture this fixture, so they must be put back before it is
    // destroyed or a later test would call into a dead object. The help window outlives a case too
    // and is hidden here in case one failed with it open.
    void TearDown() override {
        setFormPrinter(std::move(previousPrinter_));
        setNewRecordDialog(std::move(previousDialog_));
        helpWindow().hide();
        ScreenFixture::TearDown();
    }

    EntryScreenForm& openForm() { return open("ROCPDISTRICT"); }
    // The cast is unchecked: call this, and label() which goes through it, only after openForm().
    RocpPage& page() { return *static_cast<RocpDistrictScreen&>(screen()).rocpPage(); }
    QString label(const char* name) { return page().canvas()->findChild<QLabel*>(name)->text(); }
    QString position() { return screen().navigator()->text(); }

    // Bypasses the screen. The fixed key 7 and the name "Stored name" cannot come from a save, so
    // a case can tell a row the screen has rewritten from one it left alone. One name fills both
    // name columns.
    void storedRow(int32_t district, double ada, const char* name = "Stored name") {
        exec("insert into RocpDistrict (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, "
             "ROP_DISTRICT, ROPNAME, ROPDISTNAME, AllocatedADA, CERT_KEY) values (2003, 1, 7, 61004, 0, 70801, ?, ?, ?, ?, 7)",
             {Value(district), Value(std::string(name)), Value(std::string(name)), Value(ada)});
    }
    // `column` is pasted into the statement, so pass only a column name. The ROC/P is part of the
    // key: a row saved under another one, such as 99999, is found only when `rop` is given.
    Value row(int32_t district, const std::string& column, int32_t rop = kRocp) {
        return scalar("select " + column + " from RocpDistrict where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and "
                                           "SCHOOL_DISTRICT_ID = 61004 and ROP = ? and ROP_DISTRICT = ?",
                      {Value(rop), Value(district)});
    }
    // Counts the rows of every ROC/P, but only those reported by district 61004; rows reported by
    // another district are not seen.
    int64_t rows() {
        return scalar("select count(*) from RocpDistrict where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and "
                      "SCHOOL_DISTRICT_ID = 61004")
            .longValue();
    }
    // Reads Dunmere's status row only, whatever district the context names at the time.
    Value status(const std::string& column) {
        return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and "
                                           "COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61004 and SCHOOL_ID = 0 and FORM_NO = ?",
                      {Value(kFormNo)});
    }
    // One digit per button in the order of the list, 1 for enabled. "10010" is the empty screen
    // with Add New and Check/Save open, "00111" a record being added or changed, "11111" a saved
    // one.
    std::string buttons() {
        std::string out;
        for (const char* b : {"cmdAddNew", "cmdDelete", "cmdRecalculate", "cmdEditCheck", "cmdCancel"})
            out += screen().button(b)->isEnabled() ? '1' : '0';
        return out;
    }

    // The real dialog: `choose` works it; without one it is cancelled.
    std::function<void(NewRecordWindow&)> choose;
    // Runs inside the screen's Add New click and returns when the window has been worked, so
    // nothing waits for a user. The form number is noted here because the screen changes it only
    // while the dialog runs; after the click it is the context's own again.
    void runDialog(GlobalParam& context) {
        dialogForm = app().gGlobalParam.FormNo;
        NewRecordWindow w;
        w.GParam = &context;
        w.show();
        if (choose)
            choose(w);
        else
            QTest::mouseClick(w.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    }
    static BoundCombo* box(NewRecordWindow& w, const char* name) { return w.findChild<BoundCombo*>(name); }
    static void addRecord(NewRecordWindow& w) { QTest::mouseClick(w.findChild<QPushButton*>("cmdAddNew"), Qt::LeftButton); }
    // `choose` is emptied afterwards, so a later Add New in the same case is cancelled instead of
    // adding this district again.
    void addDistrict(const std::string& districtName) {
        choose = [districtName](NewRecordWindow& w) {
            corvanta::testing::pick(box(w, "dcoRES_SCHOOL_DISTRICT_ID"), districtName);
            addRecord(w);
        };
        click("cmdAddNew");
        choose = nullptr;
    }

    int32_t dialogForm = 0;
    std::vector<std::string> printed;

private:
    FormPrinter previousPrinter_;
    NewRecordDialog previousDialog_;
};

TEST_F(RocpDistrictScreenTest, ItOpensFromCodeEmptyWithOnlyAddNewAndItsHelp) {
    EXPECT_TRUE(isScreenRegistered("RocpDistrict"));
    EntryScreenForm& s = openForm();
    EXPECT_EQ(s.objectName(), "frmRocpDistrict");
    EXPECT_EQ(s.windowTitle().toStdString(),
              "ROC/P ADA - Districts \\ FY 2003-04 \\ P-1 \\ Brannoch \\ Dunmere Unified School District");
    ASSERT_EQ(s.pageCount(), 1);
    EXPECT_EQ(s.page(0)->objectName(), "ctlRocpDistrict_11");
    EXPECT_EQ(s.ctlTabCombo1()->cbotext(), "ROC/P ADA");
    // The prompt comes from opening alone; nothing has been clicked yet.
    EXPECT_EQ(messages->texts(), Texts{kClickAddNew});
    EXPECT_EQ(position(), " 0 of 0 ");
    EXPECT_EQ(buttons(), "10010");
    EXPECT_FALSE(s.page(0)->isEnabled());
    EXPECT_EQ(label("lblFieldsHE"), "ROC/P");
    EXPECT_EQ(label("lblFieldsHH"), "School District");
    auto* ada = qobject_cast<NumericBox*>(field("AllocatedADA"));
    ASSERT_NE(ada, nullptr);
    EXPECT_EQ(ada->displayFormat(), "#,##0.00; (#,##0.00)");
    EXPECT_EQ(ada->toolTip(), "Estimated ROC/P ADA:");
    QTest::keyClick(&s, Qt::Key_F1);
    EXPECT_TRUE(helpWindow().currentFile().endsWith("context_104.html")) << helpWindow().currentFile().toStdString();
    helpWindow().hide();

    // A cancelled dialog on the empty screen asks again.
    messages->clear();
    // No `choose` is set, so runDialog presses the dialog's Cancel.
    click("cmdAddNew");
    EXPECT_EQ(messages->texts(), Texts{kClickAddNew});
    EXPECT_EQ(position(), " 0 of 0 ");
}

TEST_F(RocpDistrictScreenTest, ANewRowIsSavedWithItsNamesAndTheFormStampedAsChecked) {
    EntryScreenForm& s = openForm();
    std::vector<std::string> offered;
    choose = [&](NewRecordWindow& w) {
        // The county box carries the ROC/P here, already filled in and locked; only the member
        // district is left to pick.
        EXPECT_EQ(box(w, "dcoRES_COUNTY_ID")->text(), kRocpName);
        EXPECT_FALSE(box(w, "dcoRES_COUNTY_ID")->isEnabled());
        offered = corvanta::testing::items(box(w, "dcoRES_SCHOOL_DISTRICT_ID"));
        corvanta::testing::pick(box(w, "dcoRES_SCHOOL_DISTRICT_ID"), "Coldwater Joint Union High School District");
        addRecord(w);
    };
    click("cmdAddNew");
    // The lambda holds references to this case's locals, so it must not stay behind for another
    // click.
    choose = nullptr;
    // The dialog ran for the ROC/P and member district choice; the context keeps its own form.
    EXPECT_EQ(dialogForm, 94);
    EXPECT_EQ(app().gGlobalParam.FormNo, kFormNo);
    EXPECT_EQ(s.GParam().FormNo, kFormNo);
    // The county office is offered along with the districts.
    EXPECT_NE(std::find(offered.begin(), offered.end(), "Brannoch County Office of Education"), offered.end());
    EXPECT_TRUE(s.IsNewRecord());
    EXPECT_EQ(position(), "1 of 1");
    EXPECT_EQ(buttons(), "00111");
    EXPECT_EQ(label("lblROP"), "70801");
    EXPECT_EQ(label("lblROPName"), kRocpName);
    EXPECT_EQ(label("lblSD"), "61003");
    EXPECT_EQ(label("lblSDName"), "Coldwater Joint Union High School District");

    typeInto("AllocatedADA", "42.75");
    // Drops the messages gathered so far, so the check after the click sees only what the save
    // itself says.
    messages->clear();
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    corvanta::testing::snapshot(s, "rocp-district-saved");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(row(kColdwater, "SCHOOL_ID"), Value(int32_t{0}));
    EXPECT_EQ(row(kColdwater, "ROPNAME"), Value(std::string(kRocpName)));
    EXPECT_EQ(row(kColdwater, "ROPDISTNAME"), Value(std::string("Coldwater Joint Union High School District")));
    EXPECT_EQ(CDbl(row(kColdwater, "AllocatedADA")), 42.75);
    // The row key covers the key columns, both names and the ADA, joined without separators:
    // "2003176100407080161003", then the two names, then "42.75". A change in the order or in how
    // the ADA is written gives another key.
    const std::string keyText = std::string("2003") + "1" + "7" + "61004" + "0" + "70801" + "61003" + kRocpName +
                                "Coldwater Joint Union High School District" + "42.75";
    const int32_t rowKey = MyCRC32().GetCRC32(keyText);
    EXPECT_EQ(row(kColdwater, "CERT_KEY"), Value(rowKey));
    // The form's certificate is a second CRC, taken over the decimal text of the row keys. With
    // one row that text is just this row's key.
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(MyCRC32().GetCRC32(std::to_string(rowKey))));
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
    EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{0}));
    EXPECT_EQ(status("NUM_WARNING"), Value(int32_t{0}));
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE"), status("LAST_MODIFIED_DATE"));
    EXPECT_EQ(buttons(), "11111");
    EXPECT_FALSE(s.IsDirty());

    // The same district again is refused in the dialog, which stays open.
    choose = [](NewRecordWindow& w) {
        // Add Record is refused, so the window is still open and the case has to cancel it itself;
        // otherwise the click would return with the dialog neither accepted nor cancelled.
        corvanta::testing::pick(box(w, "dcoRES_SCHOOL_DISTRICT_ID"), "Coldwater Joint Union High School District");
        addRecord(w);
        EXPECT_TRUE(w.isVisible());
        QTest::mouseClick(w.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    };
    messages->clear();
    click("cmdAddNew");
    choose = nullptr;
    EXPECT_EQ(messages->texts(), Texts{"Record already exists for this selection"});
    EXPECT_FALSE(s.IsNewRecord());
    EXPECT_EQ(position(), "1 of 1");
    // The screen's help, as shipped, says so.
    QFile::copy(QStringLiteral(CORVANTA_SOURCE_DIR "/help/context_104.html"),
                QString::fromStdString(programFolder() + "/Help/context_104.html"));
    // The shipped page is copied in first, because F1 shows the file from the program folder.
    QTest::keyClick(&s, Qt::Key_F1);
    // simplified() folds line breaks and runs of spaces, so the sentence is found however the page
    // wraps it.
    const QString help = helpWindow().browser()->toPlainText().simplified();
    EXPECT_TRUE(help.contains("A district that has a record for the ROC/P already is still in the list: Add Record "
                              "then answers \"Record already exists for this selection\"")) << help.toStdString();
    EXPECT_FALSE(help.contains("cannot be chosen")) << help.toStdString();
    helpWindow().hide();
}

TEST_F(RocpDistrictScreenTest, AnIdWithoutAnOpenDirectoryRowIsSavedWithoutItsName) {
    openForm();
    // Stands in for the dialog and leaves only what the screen takes from it: the ROC/P in the
    // first key and the member district in the second. The real dialog could not hand over 99999.
    NewRecordDialog previous = setNewRecordDialog([](GlobalParam&) {
        app().gNewRecKey1 = 99999;
        app().gNewRecKey2 = kElmstead;
    });
    click("cmdAddNew");
    setNewRecordDialog(std::move(previous));
    EXPECT_EQ(label("lblROP"), "99999");
    // An ROC/P without a name shows as blank on the page but is stored as Null, not as empty text;
    // the member's name is still found and saved.
    EXPECT_EQ(label("lblROPName"), "");
    click("cmdRecalculate");
    EXPECT_TRUE(row(kElmstead, "ROPNAME", 99999).isNull());
    EXPECT_EQ(row(kElmstead, "ROPDISTNAME", 99999), Value(std::string("Elmstead Unified School District")));
}

TEST_F(RocpDistrictScreenTest, SavingAStoredRowChangesItsAdaAndKeyOnly) {
    storedRow(kColdwater, 10);
    storedRow(kDunmere, 20);
    storedRow(kElmstead, 30);
    EntryScreenForm& s = openForm();
    // Opens on the first row in key order, hence no way back and a way forward.
    EXPECT_EQ(position(), "1 of 3");
    EXPECT_FALSE(s.navigator()->cmdMoveFirst()->isEnabled());
    EXPECT_TRUE(s.navigator()->cmdMoveNext()->isEnabled());
    s.cmdMoveNext_Click();
    EXPECT_EQ(position(), "2 of 3");
    for (auto* b : {s.navigator()->cmdMoveFirst(), s.navigator()->cmdMovePrevious(), s.navigator()->cmdMoveNext(),
                    s.navigator()->cmdMoveLast()})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(label("lblSDName"), "Dunmere Unified School District") << "the page looks the name up";
    typeInto("AllocatedADA", "25.5");
    EXPECT_EQ(buttons(), "00111");
    // Moving is locked while the row has changes, so they cannot be left behind by stepping to
    // another row.
    EXPECT_FALSE(s.navigator()->cmdMoveNext()->isEnabled());
    click("cmdRecalculate");
    EXPECT_EQ(position(), "2 of 3");
    EXPECT_EQ(CDbl(row(kDunmere, "AllocatedADA")), 25.5);
    EXPECT_EQ(row(kDunmere, "ROPNAME"), Value(std::string("Stored name"))) << "the names are not looked up again";
    EXPECT_NE(row(kDunmere, "CERT_KEY"), Value(int32_t{7}));
    // The neighbours keep the 7 they were stored with: a save recomputes the key of the current
    // row alone.
    EXPECT_EQ(row(kColdwater, "CERT_KEY"), Value(int32_t{7}));
    EXPECT_EQ(row(kElmstead, "CERT_KEY"), Value(int32_t{7}));
    // The form key: the rows' keys in key order (Coldwater, Dunmere, Elmstead).
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(MyCRC32().GetCRC32("7" + textOf(row(kDunmere, "CERT_KEY")) + "7")));
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{3}));
}

// Check/Save is never switched by the window: open in every state, and neither its button nor
// Ctrl+K does anything.
TEST_F(RocpDistrictScreenTest, CheckSaveStaysOpenInEveryStateAndDoesNothing) {
    EntryScreenForm& s = openForm();
    // Notes the state, presses Ctrl+K and then the button, and expects no message and nothing
    // changed in the rows, the status row or the dirty flag. The name passed in shows up in a
    // failure, as the same checks run five times.
    auto checkSave = [&](const char* state) {
        SCOPED_TRACE(state);
        EXPECT_TRUE(s.button("cmdEditCheck")->isEnabled());
        EXPECT_TRUE(s.action("mnuFile_SaveAndCheck")->isEnabled());
        const bool dirty = s.IsDirty();
        const int64_t count = rows();
        const Value ada = row(kColdwater, "AllocatedADA"), modified = status("LAST_MODIFIED_DATE");
        messages->clear();
        QTest::keyClick(&s, Qt::Key_K, Qt::ControlModifier);
        click("cmdEditCheck");
        EXPECT_TRUE(messages->texts().empty());
        EXPECT_EQ(rows(), count);
        // Before the first save there is no ADA to read, and two Nulls never compare equal, so a
        // plain comparison would fail although nothing changed.
        EXPECT_TRUE(sameValue(row(kColdwater, "AllocatedADA"), ada));
        EXPECT_TRUE(sameValue(status("LAST_MODIFIED_DATE"), modified));
        EXPECT_EQ(s.IsDirty(), dirty);
    };
    checkSave("empty");
    addDistrict("Coldwater Joint Union High School District");
    checkSave("adding");
    typeInto("AllocatedADA", "11");
    checkSave("adding, typed");
    click("cmdRecalculate");
    checkSave("browsing");
    // 11 is stored and 12 only typed, so a save slipping through would show both in the stored ADA
    // and in the dirty flag.
    typeInto("AllocatedADA", "12");
    checkSave("editing");
}

// A delete that leaves rows writes their key and count with the context's time of the last save,
// which it leaves as it was; the last row's resets the status row and keeps the form's notes.
TEST_F(RocpDistrictScreenTest, DeleteKeepsTheStatusInStepAndTheLastRowResetsIt) {
    storedRow(kColdwater, 10);
    storedRow(kDunmere, 20);
    // Makes the form look saved at a known time in the past; a delete that stamped the current
    // time would then stand out.
    exec("update LEA_FORMS_STATUS set NUM_RECORD = 2, LAST_MODIFIED_DATE = '2004-01-10 10:00:00', "
         "LAST_EDIT_CHECK_DATE = '2004-01-10 10:00:00' where PERIOD_ID = 1 and FORM_NO = 940");
    exec("insert into TOLV_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NAME, "
         "FORM_NOTE) values (2003, 1, 7, 61004, 0, 'RocpDistrict', 'Estimates agreed with the ROC/P')");
    const Date saved = Date::fromParts(2004, 1, 10, 10, 0, 0);
    app().gGlobalParam.LastModifiedDate = saved;  // as the opener reads it from the status row
    EntryScreenForm& s = openForm();
    // The answer has to be waiting before the click, because the question is asked and answered
    // within it.
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(position(), "1 of 1");
    EXPECT_EQ(label("lblSD"), "61004");
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
    // Coldwater was the current row and is gone. Dunmere remains with its stored key 7, so the
    // form key is the CRC of "7"; the context must carry the same value as the status row.
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(MyCRC32().GetCRC32("7")));
    EXPECT_EQ(s.GParam().CertKey, MyCRC32().GetCRC32("7"));
    EXPECT_EQ(status("LAST_MODIFIED_DATE"), Value(saved));
    EXPECT_EQ(s.GParam().LastModifiedDate, saved);

    messages->clear();
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 0);
    // The question comes first, then the prompt of the empty screen, as after opening without
    // rows.
    EXPECT_EQ(messages->texts(), (Texts{"Do you really want to delete?", kClickAddNew}));
    EXPECT_TRUE(status("NUM_RECORD").isNull());
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(scalar("select count(*) from TOLV_FORM_NOTES where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and "
                     "SCHOOL_DISTRICT_ID = 61004 and FORM_NAME = 'RocpDistrict'")
                  .longValue(),
              1);
    EXPECT_FALSE(s.page(0)->isEnabled());
    EXPECT_EQ(label("lblROP"), "");
    EXPECT_EQ(label("lblSDName"), "");
    EXPECT_EQ(buttons(), "10010");
}

TEST_F(RocpDistrictScreenTest, CancelPrintAndCloseWithoutSaving) {
    storedRow(kColdwater, 10);
    EntryScreenForm& s = openForm();
    // Print of a form never saved, then of a row with changes, then of a saved form.
    messages->clear();
    // Refused although a row is stored: storedRow() writes the row but leaves the status row as it
    // was.
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->texts(), Texts{"No records to print"});
    addDistrict("Elmstead Unified School District");
    EXPECT_EQ(position(), "2 of 2");
    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->texts(), Texts{"Current record not saved and cannot be printed"});
    click("cmdCancel");
    EXPECT_EQ(position(), "1 of 1");
    EXPECT_EQ(label("lblSD"), "61003");
    EXPECT_FALSE(s.IsNewRecord());
    // Nothing has been typed since the cancel; saving the unchanged row is enough to make the form
    // printable.
    click("cmdRecalculate");
    s.action("mnuFile_Print")->trigger();
    // Exactly one entry: the two refused prints above never reached the printer.
    EXPECT_EQ(printed, Texts{"RocpDistrict RocpDistrict"});
    // Through the print driver: the form has no printed form, "Not yet implemented", no preview
    // and no print log line.
    {
        printing::registerBuiltInLayouts();
        // Swaps the recorder for the real print driver. The returned hook can be dropped, since
        // TearDown puts back the one saved in SetUp.
        setFormPrinter([](GlobalParam& context, const std::string& form, bool flag) {
            std::string table = form;
            printing::mPrintForm(context, table, flag);
        });
        // Reports a printer as present, so the outcome does not depend on the machine running the
        // test. The probe is cleared again at the end of the block.
        printing::setPrinterProbe([] { return true; });
        printing::JobRecorder recorder;  // takes the preview
        app().gPrintLog.clear();
        messages->clear();
        s.action("mnuFile_Print")->trigger();
        EXPECT_EQ(messages->texts(), Texts{"Not yet implemented"});
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(recorder.jobs().empty()) << "previewed on " << recorder.jobs().front().layout.toStdString();
        EXPECT_EQ(app().gPrintLog, "");
        printing::setPrinterProbe({});
    }

    // Close with changes answered No: nothing is written, the dialog's hand-over is cleared.
    typeInto("AllocatedADA", "99");
    // Given a value first, so that the zero after closing proves it was cleared and not merely
    // never set.
    app().gNewRecKey1 = kRocp;
    messages->answer(answer::No);
    ASSERT_TRUE(closeScreen());
    // Still the 10 it was stored with: the earlier save changed nothing in it and the typed 99 was
    // dropped.
    EXPECT_EQ(CDbl(row(kColdwater, "AllocatedADA")), 10.0);
    EXPECT_EQ(app().gNewRecKey1, 0);
    EXPECT_EQ(app().gNewRecKey2, 0);
    EXPECT_EQ(app().gNewRecTable, "");
}

// A county office lists itself as the ROC/P's member: the dialog offers the county office, and the
// saved row names it.
TEST_F(RocpDistrictScreenTest, ACountyOfficeAddsItselfAsTheMember) {
    GlobalParam& g = app().gGlobalParam;
    g.UserGroup = 2;
    g.DistrictID = 10074;
    g.DistrictName = "Brannoch County Office of Education";
    // SetUp made the status row while the context named Dunmere; the county office needs one of
    // its own, so this comes after the district is changed.
    ensureStatusRow(kFormNo);
    EntryScreenForm& s = openForm();
    std::vector<std::string> offered;
    choose = [&](NewRecordWindow& w) {
        offered = corvanta::testing::items(box(w, "dcoRES_SCHOOL_DISTRICT_ID"));
        corvanta::testing::pick(box(w, "dcoRES_SCHOOL_DISTRICT_ID"), "Brannoch County Office of Education");
        addRecord(w);
    };
    click("cmdAddNew");
    choose = nullptr;
    // The whole list is compared: for the county office its own entry is the only choice, whereas
    // Dunmere was offered others as well.
    EXPECT_EQ(offered, Texts{"Brannoch County Office of Education"});
    EXPECT_EQ(label("lblSDName"), "Brannoch County Office of Education");
    typeInto("AllocatedADA", "7.5");
    click("cmdRecalculate");
    // Queried directly because row() and rows() look only at district 61004. Here the reporting
    // district and the member are both 10074.
    EXPECT_EQ(scalar("select ROPDISTNAME from RocpDistrict where PERIOD_ID = 1 and SCHOOL_DISTRICT_ID = 10074 and "
                     "ROP_DISTRICT = 10074"),
              Value(std::string("Brannoch County Office of Education")));
    EXPECT_EQ(s.GParam().NumRecord, 1);
}

}  // namespace

}  // namespace rocp_district_screen_test
