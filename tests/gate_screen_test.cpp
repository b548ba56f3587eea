// The GATE participation screen and the charter-school list through their real windows, headless:
// opened for a district and for a county office of the demo state, worked with clicks, and checked
// on what they show and on what lands in the database (the LEA's row, the charter rows, their keys
// and the form's status row).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/engine_binding.h"
#include "core/form_keys.h"
#include "core/help_launcher.h"
#include "engines/interface/convert.h"
#include "core/tab_combo.h"
#include "core/twips.h"
#include "screens/framework/screen_registry.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/gate_charter_dialog.h"
#include "screens/selpa/selpa_screens.h"
#include "support/cut_captions.h"
#include "support/demo_db.h"
#include "support/screen_fixture.h"

namespace gate_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::DemoDistrict;
using corvanta::testing::kElementary;
using corvanta::testing::kUnified;

namespace {

using corvanta::testing::kCountyOffice;
// select() passes this number to ensureStatusRow, while status() has the same 28 written into its
// SQL text. The two must stay equal, or the cases would read a different status row from the one
// they prepared.
constexpr int kFormNo = 28;
// Written to both UserGroup and LogonUserGroup when select() is given the county office; the other
// LEAs get 3.
constexpr int kCountyOfficeGroup = 2;

// The GATE rows and status rows of county 7, and the working of the screen and the dialog.
class GateFixture : public corvanta::testing::ScreenFixture {
protected:
    // The cases count the demo's rows of every period: the other periods are no neighbours here.
    GateFixture() {
        // Set in the constructor, so the mask is in place before SetUp runs. Clearing the two
        // period bits keeps exact totals valid, such as the four rows that count("1") expects
        // across all periods.
        contextNeighbours =
            corvanta::testing::kAllNeighbours & ~(corvanta::testing::kLaterPeriods | corvanta::testing::kEarlierPeriods);
    }
    // The rows of `where` among the demo state's rows of the year (no neighbour of another county,
    // district or year).
    static std::string demo(const std::string& where) {
        // The brackets keep an "or" inside the condition from escaping the year and id limits, as
        // in "SCHOOL_ID <> 0 or School_District_id = 10074". The ids must be positive because the
        // neighbour rows include negative ones. Passing "1" selects every demo row of the year.
        return "Fiscal_Year = 2003 and County_id > 0 and School_District_id > 0 and (" + where + ")";
    }
    // The base set-up comes first because the script needs db(). The screens have to be registered
    // before a case calls open("GATE").
    void SetUp() override {
        ScreenFixture::SetUp();
        db().executeScript(corvanta::testing::kSetAsideExportScenario);  // the cases make their own GATE rows
        registerSelpaScreens();
    }
    void TearDown() override {
        // The printer is a global callback, and PrintAndHelp installs one that refers to a local
        // string. Clearing it here covers a case that ends early on a failed ASSERT, before its
        // own reset.
        setFormPrinter(nullptr);
        helpWindow().hide();
        ScreenFixture::TearDown();
    }

    // The launcher's context for the GATE form; a county office logs on as one.
    void select(const DemoDistrict& d, int period = 2) {
        selectDistrict(d, "GATE", period);
        // Both groups get the same value here, so the user counts as logged on to their own data.
        // A case that needs them to differ overwrites them after this call and before open().
        const int group = d.district == kCountyOffice.district ? kCountyOfficeGroup : 3;
        app().gGlobalParam.UserGroup = group;
        app().gGlobalParam.LogonUserGroup = group;
        ensureStatusRow(kFormNo);
    }
    const GlobalParam& g() const { return app().gGlobalParam; }

    // The insert names no CERT_KEY, so the row depends on a later save for a sound key.
    // GateParticipation is 0, the same value the dialog stores for a charter school: the row's
    // existence marks the school as taking part, not this column.
    void addCharterRow(int district, int school, int period = 2) {
        exec("insert into Gate (County_id, School_District_id, SCHOOL_ID, Fiscal_Year, period_id, GateParticipation) "
             "values (7, ?, ?, 2003, ?, 0)",
             {Value(district), Value(school), Value(period)});
    }
    int64_t count(const std::string& where) {
        return scalar("select count(*) from Gate where " + demo(where)).longValue();
    }
    // SCHOOL_ID 0 marks the LEA's own row, as against a charter school's. District and period come
    // from the current context, so select() has to run first. With no such row the result may be
    // null or empty, and callers have to accept both.
    Value ownRow(const std::string& column) {
        return scalar("select " + column + " from Gate where County_id = 7 and School_District_id = ? and SCHOOL_ID = 0 "
                                           "and Fiscal_Year = 2003 and period_id = ?",
                      {Value(g().DistrictID), Value(g().ReportPeriod)});
    }
    // The column text is pasted into the select, so an expression works as well:
    // "LAST_EDIT_CHECK_DATE = LAST_MODIFIED_DATE" yields 1 when both stamps agree. The year is
    // fixed at 2003 and does not follow a changed ReportYear.
    Value status(const std::string& column) {
        return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and PERIOD_ID = ? and "
                                           "COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = 0 and FORM_NO = 28",
                      {Value(g().ReportPeriod), Value(g().DistrictID)});
    }
    // The form key over the rows of `where`, in primary-key order, and their number.
    int32_t formKey(const std::string& where) {
        auto rs = db().query("select * from Gate where " + demo(where));
        // The select has no "order by"; the order reaches the key function through GetSortOrder.
        // This gives the cases a key worked out from the stored rows, to hold against the one the
        // save wrote.
        return GetGroupCertKey(*rs, GetSortOrder(g(), "Gate"));
    }
    // Every stored GATE row carries the key of its own columns.
    void expectRowKeysSound() {
        auto rs = db().query("select * from Gate where " + demo("1"));
        for (; !rs->eof(); rs->moveNext()) {
            // The stored key has to be read before SetCertKeysInRs puts the recomputed one in the
            // same field. The other way round, the key would be compared with itself and the check
            // could not fail.
            const Value stored = rs->value("CERT_KEY");
            SetCertKeysInRs("Gate", *rs, true);
            EXPECT_EQ(rs->value("CERT_KEY"), stored) << textOf(rs->value("SCHOOL_ID"));
        }
    }
    QCheckBox* box() { return find<QCheckBox>("txtGateParticipation"); }
    // The click lands four pixels from the left edge at half height, on the indicator and not
    // somewhere in the caption. It toggles, so a second call clears the box again.
    void tick() { QTest::mouseClick(box(), Qt::LeftButton, {}, QPoint(4, box()->height() / 2)); }
};

class GateScreenTest : public GateFixture {};

TEST_F(GateScreenTest, OpensWithTheCertificationBoxAndNoEditCheck) {
    EXPECT_TRUE(isScreenRegistered("gate"));
    select(kUnified);
    EntryScreenForm& s = open("GATE");
    EXPECT_EQ(s.objectName(), "frmGate");
    EXPECT_EQ(s.windowTitle(),
              "Gifted and Talented Education \\ FY 2003-04 \\ P-2 \\ Brannoch \\ Dunmere Unified School District");
    // An ASSERT, because the lines below use page(0) and would go on with a missing page.
    ASSERT_EQ(s.pageCount(), 1);
    EXPECT_EQ(s.page(0)->objectName(), "ctlGate_11");
    EXPECT_EQ(s.ctlTabCombo1()->cbotext(), "Gate Participation");
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->property("Tag").toString(), "chk");
    EXPECT_FALSE(box()->isChecked());
    QStringList labels;
    for (QLabel* l : s.page(0)->findChildren<QLabel*>()) labels << l->text();
    EXPECT_TRUE(labels.contains("A-1"));
    // The filter matches part of a label's text, and the size must be exactly 1, so both a missing
    // and a doubled certification sentence fail.
    EXPECT_TRUE(labels.filter("the submitting LEA hereby certifies that its GATE plan has been approved").size() == 1);

    EXPECT_FALSE(s.button("cmdEditCheck")->isEnabled());
    EXPECT_FALSE(s.action("mnuFile_SaveAndCheck")->isEnabled());
    EXPECT_EQ(s.button("cmdCharter")->text(), "Cha&rter School");
    EXPECT_FALSE(s.button("cmdCharter")->isEnabled());  // a district keeps no charter list
    // Ctrl+K does nothing at all.
    tick();
    // The key is sent while an unsaved tick is pending, so that a hidden save would show: the
    // count would rise from 4 to 5 and the form would no longer be dirty.
    QTest::keyClick(&s, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(count("1"), 4);  // the demo rows only
    EXPECT_TRUE(s.IsDirty());
}

TEST_F(GateScreenTest, TheCharterListIsOfferedToACountyOfficeOnItsOwnDataOnly) {
    struct Case {
        const char* what;
        int logonGroup, userGroup;
        bool offered;
    };
    // Both groups have to be 2 for the button to be enabled. The second case fails on the logon
    // group, the third on the user group, so neither value alone decides it.
    for (const Case& c : {Case{"county office", 2, 2, true}, Case{"state user on the county office", 1, 2, false},
                          Case{"county office on a district", 2, 3, false}}) {
        SCOPED_TRACE(c.what);
        select(kCountyOffice);
        app().gGlobalParam.LogonUserGroup = c.logonGroup;
        app().gGlobalParam.UserGroup = c.userGroup;
        EntryScreenForm& s = open("GATE");
        EXPECT_EQ(s.button("cmdCharter")->isEnabled(), c.offered);
        // Each pass needs a newly opened window, since the groups are changed before open(); a
        // window left over would stop the loop from testing the next case properly.
        ASSERT_TRUE(closeScreen());
    }
}

TEST_F(GateScreenTest, SaveRefusesAnUntickedBoxAndStoresNothing) {
    select(kUnified);
    EntryScreenForm& s = open("GATE");
    // This button saves the form, whatever its name says. The refusal must come before anything is
    // written: no Gate row appears and the status row made by select() keeps an empty modification
    // date.
    click("cmdRecalculate");
    EXPECT_EQ(messages->last().text, "Gate Selection is required to save");
    EXPECT_EQ(count("School_District_id = 61004"), 0);
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());

    // Ticked and cleared again: a change the close question cannot save; the window stays open.
    tick();
    // The second click brings the box back to its stored state, yet the form stays dirty: an edit
    // counts as a change even when the value ends where it began.
    tick();
    EXPECT_TRUE(s.IsDirty());
    // The answer is queued before the click because the question is asked while the click is being
    // handled. Yes leads into the same refused save, which must cancel the close and leave the
    // window usable with its change still pending.
    messages->answer(answer::Yes);
    click("cmdClose");
    EXPECT_EQ(messages->last().text, "Gate Selection is required to save");
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(s.isEnabled());
    EXPECT_TRUE(s.IsDirty());
    EXPECT_EQ(count("School_District_id = 61004"), 0);

    messages->answer(answer::No);
    EXPECT_TRUE(closeScreen());
    EXPECT_EQ(count("School_District_id = 61004"), 0);
}

TEST_F(GateScreenTest, SaveStoresTheTickAndRecordsTheFormAsCheckedWithoutAnEngine) {
    select(kUnified);
    // Both engine names are pointed elsewhere so that a request for an engine would show up as a
    // message. The empty message list after the save is the proof that none was made.
    gCalculateProgID() = "Missing.clsCalculate";
    gValidateProgID() = "Missing.clsValidate";
    EntryScreenForm& s = open("GATE");
    tick();
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());  // no engine was asked for

    EXPECT_EQ(ownRow("GateParticipation"), Value(int16_t{1}));
    expectRowKeysSound();
    // The form key is checked twice, against one recomputed from the stored rows and against the
    // copy in the screen's context. The save must keep all three equal.
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(formKey("School_District_id = 61004 and period_id = 2")));
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
    EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{0}));
    EXPECT_EQ(status("NUM_WARNING"), Value(int32_t{0}));
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());
    // Equal stamps mean the save itself records the edit check, with zero errors and warnings.
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE = LAST_MODIFIED_DATE").longValue(), 1);
    EXPECT_FALSE(s.IsDirty());
    EXPECT_TRUE(box()->isChecked());

    // Reopened, the stored tick shows and is no change.
    ASSERT_TRUE(closeScreen());
    open("GATE");
    EXPECT_TRUE(box()->isChecked());
    EXPECT_FALSE(screen().IsDirty());
}

TEST_F(GateScreenTest, ADistrictShowsItsOwnRowWhileItsCharterRowsCount) {
    // Ashgrove's charter school 730006 takes part (a demo row) before Ashgrove's own row exists.
    select(kElementary);
    EntryScreenForm& s = open("GATE");
    EXPECT_FALSE(box()->isChecked());
    click("cmdDelete");
    // A charter row of this district exists at this point, yet there is nothing to delete: for a
    // district, the button looks at the row with SCHOOL_ID 0 alone.
    EXPECT_EQ(messages->last().text, "No record(s) to delete");
    // Read before the save, so that the comparison further down shows the charter row's key was
    // left as it was.
    const Value charterKey = scalar("select CERT_KEY from Gate where SCHOOL_ID = 730006 and period_id = 2");

    tick();
    click("cmdRecalculate");
    EXPECT_EQ(ownRow("GateParticipation"), Value(int16_t{1}));
    EXPECT_EQ(scalar("select GateParticipation from Gate where SCHOOL_ID = 730006 and period_id = 2"),
              Value(int16_t{0}));
    EXPECT_EQ(scalar("select CERT_KEY from Gate where SCHOOL_ID = 730006 and period_id = 2"), charterKey);
    // Two records: the district's new row and charter school 730006. The form key covers the same
    // two, although the tick was written to the district's row alone.
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{2}));
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(formKey("School_District_id = 61001 and period_id = 2")));

    // Delete takes the district's own row only.
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_TRUE(ownRow("GateParticipation").isNull() || ownRow("GateParticipation").isEmpty());
    EXPECT_EQ(count("SCHOOL_ID = 730006 and period_id = 2"), 1);
    EXPECT_FALSE(box()->isChecked());
    // The record count is cleared although the charter row is still stored, so the status row
    // follows the deletion of the district's own row.
    EXPECT_TRUE(status("NUM_RECORD").isNull());
    EXPECT_TRUE(s.isVisible());
}

TEST_F(GateScreenTest, ACountyOfficeAnswersForItsCountysCharterRows) {
    select(kCountyOffice);
    addCharterRow(61004, 730008);
    // A row of the first period as a control: the delete below must leave it in place. With the
    // two demo rows of that period it makes the three counted at the end.
    addCharterRow(61004, 730008, 1);
    EntryScreenForm& s = open("GATE");
    EXPECT_TRUE(box()->isChecked());  // the demo row
    click("cmdRecalculate");
    // Three records: the county office's own row, the demo's charter row 730006 and the added
    // 730008, which belongs to another district. The key's condition joins charter rows of all
    // districts with the office's own row and so leaves out other districts' own rows.
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{3}));
    EXPECT_EQ(status("CERTIFICATE_NUMBER"),
              Value(formKey("period_id = 2 and (SCHOOL_ID <> 0 or School_District_id = 10074)")));
    EXPECT_EQ(s.GParam().NumRecord, 3);

    // Planted so that the delete has a note to remove; without it the zero count below would prove
    // nothing.
    exec("insert into TOLV_FORM_NOTES values (2003, 2, 7, 10074, 0, 'Gate', 'a note')");
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(count("period_id = 2"), 0);  // its row and every charter row of the county
    EXPECT_EQ(count("period_id = 1"), 3);  // the first period keeps its rows
    EXPECT_TRUE(status("CERTIFICATE_NUMBER").isNull());
    EXPECT_EQ(scalar("select count(*) from TOLV_FORM_NOTES where FORM_NAME = 'Gate'"), Value(int32_t{0}));
    EXPECT_FALSE(box()->isChecked());
    EXPECT_FALSE(s.IsDirty());
}

TEST_F(GateScreenTest, PrintAndHelp) {
    struct Case {
        DemoDistrict lea;
        int topic;
    };
    for (const Case& c : {Case{kCountyOffice, 181}, Case{kUnified, 182}}) {
        SCOPED_TRACE(c.topic);
        select(c.lea);
        EntryScreenForm& s = open("GATE");
        QTest::keyClick(&s, Qt::Key_F1);
        EXPECT_TRUE(helpWindow().currentFile().endsWith(QString("context_%1.html").arg(c.topic)))
            << helpWindow().currentFile().toStdString();
        helpWindow().hide();

        std::string printed;
        setFormPrinter([&](GlobalParam& context, const std::string& form, bool flag) {
            // The flag is added to the text, so the plain "Gate/<district>" expected below also
            // shows that it was false.
            printed = form + "/" + std::to_string(context.DistrictID) + (flag ? "/flag" : "");
        });
        s.action("mnuFile_Print")->trigger();
        // Expected for both LEAs, although the county office opens with a stored, ticked demo row.
        // A Gate row alone is therefore not enough to print; the form has to be saved first.
        EXPECT_EQ(messages->last().text, "No records to print");
        tick();
        s.action("mnuFile_Print")->trigger();
        EXPECT_EQ(messages->last().text, "Current record not saved and cannot be printed");
        // The earlier tick() leaves the two LEAs in opposite states: the county office's box
        // started ticked and is now clear, the district's is now ticked. The save refuses a clear
        // box, so it is ticked here where needed.
        if (!box()->isChecked()) tick();
        click("cmdRecalculate");
        s.action("mnuFile_Print")->trigger();
        EXPECT_EQ(printed, "Gate/" + std::to_string(c.lea.district));
        setFormPrinter(nullptr);
        ASSERT_TRUE(closeScreen());
    }
}

TEST_F(GateScreenTest, TheCharterButtonOpensTheSchoolsListModally) {
    select(kCountyOffice);
    open("GATE");
    QString seen;
    // Queued before the click because the click does not return while the modal dialog is open.
    // The dialog's own event loop runs this lambda, which notes the name and title and closes the
    // dialog. If none opens, the text stays empty and the check fails.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            seen = w->objectName() + "|" + w->windowTitle();
            w->close();
        }
    });
    click("cmdCharter");
    EXPECT_EQ(seen, "frmGateCharter|GATE - Schools List");
    EXPECT_TRUE(screen().isVisible());
}

TEST_F(GateScreenTest, DemoRowsCarryTheirCertificationKeys) {
    select(kCountyOffice);
    // Guards the key check below, which loops over the rows and would pass without testing
    // anything if there were none.
    EXPECT_EQ(count("1"), 4);
    expectRowKeysSound();
}

// ------------------------------------------------------------------ the charter-school list

class GateCharterDialogTest : public GateFixture {
protected:
    void SetUp() override {
        GateFixture::SetUp();
        select(kCountyOffice);
        // Taken before a case touches the table. TearDown compares it with the same rows
        // afterwards, so every case in this suite also checks that foreign rows are left alone.
        otherRowsBefore_ = otherRows();
    }
    void TearDown() override {
        // The dialog is destroyed before the base fixture takes down what it works on. The row
        // comparison also has to come before that, since it still reads the database.
        dialog_.reset();
        EXPECT_EQ(otherRows(), otherRowsBefore_) << "the dialog works on the county's charter rows of the year alone";
        GateFixture::TearDown();
    }
    // The GATE rows of another county, district or year: the charter rows of the prior year among them.
    std::string otherRows() { return corvanta::testing::rowsText(db(), "Gate", "not (" + demo("1") + ")"); }
    // The dialog is shown with show(), which returns at once, so the case can go on and click in
    // it. load() fills the lists first. The reference is good until dialog_ is reset or this is
    // called again.
    GateCharterDialog& openDialog() {
        dialog_ = std::make_unique<GateCharterDialog>();
        dialog_->load();
        dialog_->show();
        return *dialog_;
    }
    static QStringList texts(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    QPushButton* button(const char* name) { return dialog_->findChild<QPushButton*>(name); }
    void press(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Selects the items of the list at the given rows, as Ctrl+clicks do.
    static void selectRows(QListWidget* list, std::initializer_list<int> rows) {
        // setSelected adds to the current selection, so rows chosen earlier would otherwise be
        // moved along with the new ones.
        list->clearSelection();
        for (int r : rows) list->item(r)->setSelected(true);
    }
    std::vector<int64_t> charterSchools(int period = 2) {
        std::vector<int64_t> out;
        // The period is bound to the "?" inside the condition handed to demo(). The sorting lets
        // callers compare the result with a plain list.
        auto rs = db().query("select SCHOOL_ID from Gate where " + demo("SCHOOL_ID <> 0 and period_id = ?") +
                                 " order by SCHOOL_ID",
                             {Value(period)});
        for (; !rs->eof(); rs->moveNext()) out.push_back(rs->value("SCHOOL_ID").longValue());
        return out;
    }

    std::unique_ptr<GateCharterDialog> dialog_;
    std::string otherRowsBefore_;
};

// A list line is the district number, four spaces, the school number padded to seven digits
// (730006 becomes 0730006), four spaces and the name.
const QString kAshgrove = "61001    0730006    Ashgrove Home Study Charter";
const QString kJuvenile = "10074    0730007    Brannoch Juvenile Court Charter";
const QString kClassical = "61004    0730008    Dunmere Classical Charter";

TEST_F(GateCharterDialogTest, ListsTheCountysOpenCharterSchoolsByName) {
    // The demo's row for 730006 would put Ashgrove in the right-hand list from the start. With the
    // charter rows gone, all three schools begin on the left.
    exec("delete from Gate where " + demo("SCHOOL_ID <> 0"));
    GateCharterDialog& d = openDialog();
    EXPECT_EQ(d.windowTitle(), "GATE - Schools List");
    EXPECT_EQ(texts(d.lstSchools()), (QStringList{kAshgrove, kJuvenile, kClassical}));
    EXPECT_TRUE(texts(d.lstSelected()).isEmpty());
    EXPECT_FALSE(d.ListsChanged());

    // ">" with nothing selected moves nothing.
    press("cmdRight");
    EXPECT_EQ(d.lstSchools()->count(), 3);
    EXPECT_FALSE(d.ListsChanged());

    // Items 1 and 3 arrive in reverse: 3, then 1.
    selectRows(d.lstSchools(), {0, 2});
    press("cmdRight");
    EXPECT_EQ(texts(d.lstSelected()), (QStringList{kClassical, kAshgrove}));
    EXPECT_EQ(texts(d.lstSchools()), (QStringList{kJuvenile}));
    EXPECT_TRUE(d.ListsChanged());

    // A double-click moves the school back; "<<" and ">>" move everything.
    const QRect r = d.lstSelected()->visualItemRect(d.lstSelected()->item(0));
    // visualItemRect gives viewport coordinates, so the clicks go to the viewport and not to the
    // list itself. Item 0 is Dunmere Classical, which lands at the end of the left list.
    QTest::mouseClick(d.lstSelected()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(d.lstSelected()->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(texts(d.lstSchools()), (QStringList{kJuvenile, kClassical}));
    press("cmdLeftAll");
    // Moved schools are appended and the list is not sorted again, so Ashgrove comes last although
    // it was first by name. Unlike ">", the move-all buttons keep the order.
    EXPECT_EQ(texts(d.lstSchools()), (QStringList{kJuvenile, kClassical, kAshgrove}));
    press("cmdRightAll");
    EXPECT_EQ(texts(d.lstSelected()), (QStringList{kJuvenile, kClassical, kAshgrove}));
    // The numbers are stored on the item beside its text and must survive each move between the
    // lists; Ashgrove has been moved three times by now.
    EXPECT_EQ(d.lstSelected()->item(2)->data(GateCharterDialog::kDistrictRole).toInt(), 61001);
    EXPECT_EQ(d.lstSelected()->item(2)->data(GateCharterDialog::kSchoolRole).toInt(), 730006);
}

// The dialog's controls stand where the form puts them, the headings whole in their height.
TEST_F(GateCharterDialogTest, TheControlsStandWhereTheFormPutsThem) {
    GateCharterDialog& d = openDialog();
    // Sizes and positions are stated in twips and converted by the same helper, not written as
    // pixels.
    EXPECT_EQ(d.size(), QSize(twips(9345), twips(3540)));
    corvanta::testing::expectControlsPlaced(&d, {
        {"Label1", nullptr, 795, 120, 2775, 195},       {"Label2", nullptr, 5085, 120, 3975, 195},
        {"lstSchools", nullptr, 50, 600, 4290, 2205},   {"cmdRightAll", nullptr, 4440, 720, 375, 375},
        {"cmdRight", nullptr, 4440, 1240, 375, 375},    {"cmdLeft", nullptr, 4440, 1760, 375, 375},
        {"cmdLeftAll", nullptr, 4455, 2280, 375, 375},  {"lstSelected", nullptr, 4920, 600, 4290, 2205},
        {"cmdAddNew", nullptr, 2160, 3000, 2535, 435},  {"cmdCancel", nullptr, 4860, 3000, 1455, 435},
    });
    for (const char* name : {"Label1", "Label2"}) {
        const QLabel* l = d.findChild<QLabel*>(name);
        EXPECT_TRUE(corvanta::testing::textWhole(l)) << name;
        EXPECT_LE(l->fontMetrics().height(), l->height()) << name;
    }
}

TEST_F(GateCharterDialogTest, SaveReplacesTheCountysCharterRowsAndRecordsTheForm) {
    // A participating school of another funding type stays listed right until it is taken off.
    addCharterRow(10074, 730001);
    const std::string others = "not (" + demo("1") + ")";  // another county's, district's or year's rows
    const std::string neighbours = corvanta::testing::rowsText(db(), "Gate", others);
    // Makes sure the neighbour rows really are there, with their negative ids. Otherwise the
    // comparison at the end of the case could match two empty texts.
    ASSERT_NE(neighbours.find("|-730006|"), std::string::npos);
    GateCharterDialog& d = openDialog();
    EXPECT_EQ(texts(d.lstSchools()), (QStringList{kJuvenile, kClassical}));
    EXPECT_EQ(texts(d.lstSelected()),
              (QStringList{kAshgrove, "10074    0730001    Brannoch Valley Community Charter"}));

    selectRows(d.lstSelected(), {1});
    press("cmdLeft");
    // The school just taken off was appended to the left list, so Dunmere Classical is still at
    // row 1.
    selectRows(d.lstSchools(), {1});  // Dunmere Classical
    press("cmdRight");
    messages->clear();
    press("cmdAddNew");
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{"Record(s) saved"}));
    EXPECT_FALSE(d.ListsChanged());

    EXPECT_EQ(charterSchools(), (std::vector<int64_t>{730006, 730008}));
    const std::string classical = " from Gate where " + demo("SCHOOL_ID = 730008 and period_id = 2");
    EXPECT_EQ(scalar("select School_District_id" + classical), Value(int32_t{61004}));
    EXPECT_EQ(scalar("select GateParticipation" + classical), Value(int16_t{0}));
    EXPECT_EQ(charterSchools(1), (std::vector<int64_t>{730006}));  // another period is not touched
    expectRowKeysSound();
    // Three records: schools 730006 and 730008 and the county office's own row, which the dialog
    // counts but does not list.
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{3}));
    EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{0}));
    EXPECT_EQ(status("NUM_WARNING"), Value(int32_t{0}));
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE = LAST_MODIFIED_DATE").longValue(), 1);
    EXPECT_EQ(status("CERTIFICATE_NUMBER"),
              Value(formKey("period_id = 2 and (SCHOOL_ID <> 0 or School_District_id = 10074)")));

    // Opened again, the lists show what was saved; the school taken off is an 'L' school, in neither.
    dialog_.reset();
    GateCharterDialog& again = openDialog();
    EXPECT_EQ(texts(again.lstSchools()), (QStringList{kJuvenile}));
    EXPECT_EQ(texts(again.lstSelected()), (QStringList{kAshgrove, kClassical}));

    // An empty right list takes every charter row off; the form key then covers the county's own row.
    again.MoveAllSchoolsLeftGate();
    again.cmdAddNew_Click();
    EXPECT_TRUE(charterSchools().empty());
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
    EXPECT_EQ(corvanta::testing::rowsText(db(), "Gate", others), neighbours);
}

TEST_F(GateCharterDialogTest, WithoutAGateRowOfTheCountyNothingIsSaved) {
    // Period 3 has no GATE row for the county, so every open charter school is on the left and
    // there is no own row for the save to build on.
    select(kCountyOffice, 3);
    GateCharterDialog& d = openDialog();
    EXPECT_EQ(texts(d.lstSchools()), (QStringList{kAshgrove, kJuvenile, kClassical}));
    d.lstSchools()->selectAll();
    press("cmdRight");
    messages->clear();
    press("cmdAddNew");
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{"Records not saved for Gifted and Talented Education.\r\n"
                                                           "Cannot perform this operation now"}));
    // The refused save also drops the moves: the three schools are back on the left, nothing is on
    // the right, and closing would have no change to ask about.
    EXPECT_EQ(d.lstSchools()->count(), 3);
    EXPECT_EQ(d.lstSelected()->count(), 0);
    EXPECT_FALSE(d.ListsChanged());
    EXPECT_EQ(count("period_id = 3"), 0);
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_TRUE(d.isEnabled());
}

TEST_F(GateCharterDialogTest, AFailedWriteLeavesTheCharterRowsAsTheyWere) {
    // The trigger lets the delete of the old charter rows through and fails the insert that
    // follows. In SQLite raise(abort) undoes just the failing statement, so the old row 730006 can
    // be there afterwards only if the save rolls back its whole transaction.
    exec("create trigger refuse_gate before insert on Gate begin select raise(abort, 'refused'); end");
    GateCharterDialog& d = openDialog();
    d.lstSchools()->selectAll();
    press("cmdRight");
    messages->clear();
    messages->answer(answer::Ignore);
    press("cmdAddNew");
    ASSERT_FALSE(messages->texts().empty());
    EXPECT_NE(messages->texts().front().find("refused"), std::string::npos);
    for (const std::string& t : messages->texts()) EXPECT_NE(t, "Record(s) saved");
    EXPECT_EQ(charterSchools(), (std::vector<int64_t>{730006}));  // the delete went back with the insert
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_TRUE(d.isEnabled());
    EXPECT_EQ(messages->aborts(), 0);
}

TEST_F(GateCharterDialogTest, CloseAsksToSaveOnlyAfterAMove) {
    struct Case {
        const char* what;
        bool move;
        int answer;
        std::vector<int64_t> stored;
    };
    // The cases share one database, so their order matters. The last one stores 730007, which
    // takes that school off the left list; run earlier, it would change what row 0 is and what the
    // other cases find stored.
    for (const Case& c : {Case{"no move", false, 0, {730006}}, Case{"moved, No", true, answer::No, {730006}},
                          Case{"moved, Yes", true, answer::Yes, {730006, 730007}}}) {
        SCOPED_TRACE(c.what);
        GateCharterDialog& d = openDialog();
        messages->clear();
        if (c.move) {
            selectRows(d.lstSchools(), {0});
            press("cmdRight");
            messages->answer(c.answer);
        }
        press("cmdCancel");
        EXPECT_FALSE(d.isVisible());
        if (c.move) {
            ASSERT_FALSE(messages->log().empty());
            // The first message is checked, not the last, because a save after Yes may add a
            // message of its own.
            EXPECT_EQ(messages->log().front().text, "Do you want to save the data?");
            EXPECT_EQ(messages->log().front().title, "Save Data?");
        } else {
            EXPECT_TRUE(messages->texts().empty());
        }
        EXPECT_EQ(charterSchools(), c.stored);
    }
}

TEST_F(GateCharterDialogTest, NothingToListDisablesEverythingButClose) {
    select(kCountyOffice);
    // Changed after select() and before the dialog loads, so the lists are built for a year with
    // no schools. The helpers keep to 2003, so the check in TearDown is not affected.
    app().gGlobalParam.ReportYear = 2002;  // no LEA of the directory for that year
    GateCharterDialog& d = openDialog();
    EXPECT_EQ(d.lstSchools()->count(), 0);
    EXPECT_EQ(d.lstSelected()->count(), 0);
    for (const char* name : {"cmdRightAll", "cmdRight", "cmdLeftAll", "cmdLeft", "cmdAddNew"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_TRUE(button("cmdCancel")->isEnabled());
}

}  // namespace

}  // namespace gate_screen_test
