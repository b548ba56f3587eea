// The ADA allocation screen of a county-office block-grant charter through its real window,
// headless, on the demo state's Brannoch Harbor Charter (allocation rows to Ashgrove and Dunmere
// at P-2): opened with and without rows, moved through, added to through Add New, typed, saved,
// cancelled, deleted and closed; checked on what the window shows and on what lands in
// ATTCSBGCOEADA and the block grant form's status row. Last, the block grant screen's
// "&ADA Allocation" opens it over the charter.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "screens/charter/att_coe_bg_ada_screen.h"
#include "screens/charter/att_cs_bg_coe_screen.h"
#include "screens/charter/charter_screens.h"
#include "screens/framework/navigator.h"
#include "screens/framework/screen_services.h"
#include "support/modal_watcher.h"
#include "support/screen_fixture.h"

namespace att_coe_bg_ada_screen_test {

using namespace corvanta;
using namespace corvanta::screens;

namespace {

constexpr corvanta::testing::DemoDistrict kCountyOffice = corvanta::testing::kCountyOfficeUnified;
constexpr int32_t kHarbor = 730021;  // Brannoch Harbor Charter: allocations to 7/61001 and 7/61004 at P-2
constexpr int32_t kAshgrove = 61001, kColdwater = 61003, kDunmere = 61004, kElmstead = 61005;
const char* const kClickAddNew = "Click Add New to add a new record";

const char* const kLines[] = {"KindergartenElementary", "KClassRoomADAElem",     "Grades1to3Elementary",
                              "G1to3ClassRoomADAElem",  "Grades4to6Elementary",  "G4to6ClassRoomADAElem",
                              "Grades7to8Elementary",   "G7to8ClassRoomADAElem", "Grades9to12High",
                              "G9to12ClassRoomADAHigh"};

class AttCoeBgAdaScreenTest : public corvanta::testing::ScreenFixture {
protected:
    AttCoeBgAdaScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        previousDialog_ = setNewRecordDialog([this](GlobalParam& context) {
            ++dialogs_;
            dialogTable_ = app().gNewRecTable;
            dialogSchool_ = context.SchoolId;
            app().gNewRecKey1 = chosen_.first;
            app().gNewRecKey2 = chosen_.second;
        });
        selectDistrict(kCountyOffice, "ATTCSBGCOE", 2);
        app().gGlobalParam.SchoolId = kHarbor;
        app().gGlobalParam.SchoolName = "Brannoch Harbor Charter";
        ensureStatusRow(49, kHarbor);
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        setNewRecordDialog(previousDialog_);
        app().gNewRecKey1 = app().gNewRecKey2 = 0;
        app().gNewRecTable.clear();
    }

    // The window as the block grant screen opens it, over the global context.
    AttCoeBgAdaScreen& openAllocation() {
        auto w = std::make_unique<AttCoeBgAdaScreen>();
        w->load(app().gGlobalParam);
        screen_.reset(w.release());
        screen_->show();
        QApplication::setActiveWindow(screen_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
        return dynamic_cast<AttCoeBgAdaScreen&>(*screen_);
    }
    QString position() { return screen().navigator()->findChild<QLineEdit*>("Text2")->text(); }
    QString label(const char* name) { return find<QLabel>(name)->text(); }
    QString residence() {
        return label("lblCountyID") + " " + label("lblCountyName") + " / " + label("lblDistrictID") + " " +
               label("lblDistrictName");
    }
    QString value(const std::string& column) { return field(column)->property("text").toString(); }
    // Enabled state of First, Previous, Next, Last, Add New, Delete, Save, Cancel.
    std::string buttons() {
        std::string s;
        RecordNavigator* n = screen().navigator();
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
                 n->cmdMoveFirst(), n->cmdMovePrevious(), n->cmdMoveNext(), n->cmdMoveLast(), screen().button("cmdAddNew"),
                 screen().button("cmdDelete"), screen().button("cmdRecalculate"), screen().button("cmdCancel")})
            s += b->isEnabled() ? '1' : '0';
        return s;
    }
    void addNew(int32_t county, int32_t district) {
        chosen_ = {county, district};
        click("cmdAddNew");
        chosen_ = {0, 0};
    }
    // A third allocation row of the charter's own, with an old key.
    void storeElmsteadRow() {
        exec("insert into ATTCSBGCOEADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
             "RES_SCHOOL_DISTRICT_ID, Res_County_Name, Res_School_District_Name, KindergartenElementary, CERT_KEY) "
             "values (2003, 2, 7, 10074, ?, 7, ?, 'Brannoch', 'Elmstead Unified School District', 3.5, 1)",
             {Value(kHarbor), Value(kElmstead)});
    }
    bool rowExists(int32_t district) {
        return contextRows("ATTCSBGCOEADA", " and RES_SCHOOL_DISTRICT_ID = " + std::to_string(district)) > 0;
    }
    Value row(int32_t district, const std::string& column) {
        return scalar("select " + column + " from ATTCSBGCOEADA where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and "
                                           "COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 10074 and SCHOOL_ID = ? and "
                                           "RES_COUNTY_ID = 7 and RES_SCHOOL_DISTRICT_ID = ?",
                      {Value(kHarbor), Value(district)});
    }
    int64_t rows() {
        return contextRows("ATTCSBGCOEADA");
    }
    Value status(const std::string& column) {
        return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and "
                                           "COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 10074 and SCHOOL_ID = ? and FORM_NO = 49",
                      {Value(kHarbor)});
    }
    // The block grant form's key as its own screen computes it, over its row and the stored
    // allocation rows.
    int32_t formKeySeenFromTheBlockGrant() {
        GlobalParam gp = app().gGlobalParam;
        auto bg = gAdoUtils().Conn().query(
            "select * from ATTCSBGCOE where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and COUNTY_ID = 7 and "
            "SCHOOL_DISTRICT_ID = 10074 and SCHOOL_ID = ?",
            {Value(kHarbor)});
        return getAttCsBgCoeGroupCertKey(gp, *bg, true);
    }

    std::pair<int32_t, int32_t> chosen_{0, 0};
    int dialogs_ = 0;
    std::string dialogTable_;
    int32_t dialogSchool_ = 0;
    NewRecordDialog previousDialog_;
};

TEST_F(AttCoeBgAdaScreenTest, OpensOnTheChartersRowsAndMovesThroughThem) {
    storeElmsteadRow();
    AttCoeBgAdaScreen& s = openAllocation();
    EXPECT_EQ(s.windowTitle(), "ADA Allocation");
    EXPECT_TRUE(messages->texts().empty());
    // Help is the only menu; no print, check or notes.
    QStringList menus;
    for (QAction* a : s.findChild<QMenuBar*>()->actions()) menus << a->text();
    EXPECT_EQ(menus, QStringList{"&Help"});
    EXPECT_EQ(s.button("cmdEditCheck"), nullptr);

    // The charter's three rows (another charter of the county office has rows of its own).
    EXPECT_EQ(position(), "1 of 3");
    EXPECT_EQ(buttons(), "00111111");
    EXPECT_EQ(residence(), "07 Brannoch / 61001 Ashgrove Elementary School District");
    EXPECT_EQ(value("KindergartenElementary"), "10");
    EXPECT_EQ(value("Grades4to6Elementary"), "20");
    EXPECT_EQ(value("G4to6ClassRoomADAElem"), "16.5");
    click("cmdMoveNext");
    EXPECT_EQ(position(), "2 of 3");
    EXPECT_EQ(buttons(), "11111111");
    EXPECT_EQ(residence(), "07 Brannoch / 61004 Dunmere Unified School District");
    EXPECT_EQ(value("Grades9to12High"), "24.5");
    click("cmdMoveLast");
    EXPECT_EQ(position(), "3 of 3");
    EXPECT_EQ(buttons(), "11001111");
    EXPECT_EQ(value("KindergartenElementary"), "3.5");
    EXPECT_EQ(app().gResCountyID, 0) << "showing a residence does not make it the one worked on";

    // A change locks the moves, Add New and Delete until it is saved or cancelled.
    typeInto("Grades1to3Elementary", "12.25");
    EXPECT_TRUE(s.IsDirty());
    EXPECT_EQ(buttons(), "00000011");
    click("cmdCancel");
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(value("Grades1to3Elementary"), "0") << "the stored (empty) line";
    EXPECT_EQ(buttons(), "11001111");
    EXPECT_TRUE(messages->texts().empty());
}

// The figures: with three rows Add New reads "4 of 4"; the save adds the row with the
// charter's keys and the directory's names, keys every row afresh and gives the block grant form
// the key over its row and the four allocation rows, with NUM_RECORD 5.
TEST_F(AttCoeBgAdaScreenTest, AddNewAndSaveAddTheResidenceAndRekeyTheForm) {
    storeElmsteadRow();
    const int32_t before = formKeySeenFromTheBlockGrant();
    AttCoeBgAdaScreen& s = openAllocation();
    addNew(7, kColdwater);
    EXPECT_EQ(dialogs_, 1);
    EXPECT_EQ(dialogTable_, "ATTCSBGCOEADA");
    EXPECT_EQ(dialogSchool_, kHarbor);
    EXPECT_EQ(app().gNewRecTable, "") << "set only while the dialog is open";
    EXPECT_EQ(position(), "4 of 4");
    EXPECT_EQ(buttons(), "00000011");
    EXPECT_EQ(residence(), "07 Brannoch / 61003 Coldwater Joint Union High School District");
    for (const char* line : kLines) EXPECT_EQ(value(line), "0") << line << " is cleared";
    typeInto("Grades9to12High", "30.75");
    typeInto("G9to12ClassRoomADAHigh", "12.5");
    click("cmdRecalculate");

    EXPECT_TRUE(messages->texts().empty());
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(row(kColdwater, "Grades9to12High"), Value(30.75));
    EXPECT_EQ(row(kColdwater, "G9to12ClassRoomADAHigh"), Value(12.5));
    EXPECT_EQ(row(kColdwater, "KindergartenElementary"), Value(0.0));
    EXPECT_EQ(row(kColdwater, "Res_County_Name"), Value("Brannoch"));
    EXPECT_EQ(row(kColdwater, "Res_School_District_Name"), Value("Coldwater Joint Union High School District"));
    EXPECT_NE(row(kElmstead, "CERT_KEY"), Value(int32_t{1})) << "every row is keyed again";
    for (int32_t district : {kAshgrove, kDunmere, kColdwater}) EXPECT_FALSE(row(district, "CERT_KEY").isNull());
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{5}));
    const int32_t after = formKeySeenFromTheBlockGrant();
    EXPECT_NE(after, before);
    EXPECT_EQ(CLng(status("CERTIFICATE_NUMBER")), after) << "both screens agree on the form's key";
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(buttons().substr(4), "1111");

    // A later save of an existing row changes its figures only.
    exec("update ATTCSBGCOEADA set Res_School_District_Name = 'as stored'" + kContextWhere +
             " and RES_SCHOOL_DISTRICT_ID = " + std::to_string(kAshgrove),
         contextKey());
    click("cmdMoveFirst");
    typeInto("KindergartenElementary", "11");
    click("cmdRecalculate");
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(row(kAshgrove, "KindergartenElementary"), Value(11.0));
    EXPECT_EQ(row(kAshgrove, "Res_School_District_Name"), Value("as stored"));
}

// Cancel ends a pending Add New: the row on show comes back, and the next save updates it.
TEST_F(AttCoeBgAdaScreenTest, CancelEndsAPendingAddNew) {
    openAllocation();
    addNew(7, kColdwater);
    click("cmdCancel");
    EXPECT_EQ(position(), "1 of 2");
    EXPECT_EQ(residence(), "07 Brannoch / 61001 Ashgrove Elementary School District");
    EXPECT_EQ(value("KindergartenElementary"), "10");
    typeInto("Grades7to8Elementary", "13");
    click("cmdRecalculate");
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(row(kAshgrove, "Grades7to8Elementary"), Value(13.0));
    EXPECT_FALSE(rowExists(kColdwater));

    // The dialog cancelled: with rows on show nothing changes.
    addNew(0, 0);
    EXPECT_EQ(position(), "1 of 2");
    EXPECT_TRUE(messages->texts().empty());
}

// A charter without allocation rows opens empty and asks for Add New; Cancel there asks again.
TEST_F(AttCoeBgAdaScreenTest, AChartersFirstAllocationBeginsWithAddNew) {
    exec("delete from ATTCSBGCOEADA" + kContextWhere, contextKey());
    AttCoeBgAdaScreen& s = openAllocation();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{kClickAddNew});
    EXPECT_EQ(position(), " 0 of 0 ");
    EXPECT_EQ(buttons(), "00001000");
    EXPECT_FALSE(s.page(0)->isEnabled());
    EXPECT_EQ(residence(), "  /  ") << "no residence shown";
    messages->clear();
    addNew(0, 0);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{kClickAddNew});
    messages->clear();
    addNew(7, kDunmere);
    EXPECT_TRUE(s.page(0)->isEnabled());
    EXPECT_EQ(position(), "1 of 1");
    click("cmdCancel");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{kClickAddNew});
    EXPECT_FALSE(s.page(0)->isEnabled());
    EXPECT_EQ(rows(), 0);
}

// Delete: the row on show goes and the first comes on show; the block grant form's key and count
// follow, down to the key of its row alone; the status row is updated, never reset or created.
TEST_F(AttCoeBgAdaScreenTest, DeleteKeepsTheFormKeyOverWhatRemains) {
    storeElmsteadRow();
    exec("update LEA_FORMS_STATUS set NUM_ERROR = 0, NUM_WARNING = 2" + kContextWhere + " and FORM_NO = 49", contextKey());
    AttCoeBgAdaScreen& s = openAllocation();
    click("cmdMoveNext");
    messages->answer(answer::No);
    click("cmdDelete");
    EXPECT_EQ(rows(), 3) << "answered No";
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(messages->last().text, "Do you really want to delete?");
    EXPECT_EQ(messages->last().title, "Delete?");
    EXPECT_EQ(rows(), 2);
    EXPECT_FALSE(rowExists(kDunmere));
    EXPECT_EQ(position(), "1 of 2");
    EXPECT_EQ(residence(), "07 Brannoch / 61001 Ashgrove Elementary School District");
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{3}));
    EXPECT_EQ(CLng(status("CERTIFICATE_NUMBER")), formKeySeenFromTheBlockGrant());

    for (int i = 0; i < 2; ++i) {
        messages->answer(answer::Yes);
        click("cmdDelete");
    }
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(messages->texts().back(), kClickAddNew);
    EXPECT_EQ(position(), " 0 of 0 ");
    EXPECT_FALSE(s.page(0)->isEnabled());
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1})) << "the block grant row alone";
    EXPECT_EQ(CLng(status("CERTIFICATE_NUMBER")), formKeySeenFromTheBlockGrant());
    EXPECT_EQ(status("NUM_WARNING"), Value(int32_t{2})) << "updated, not reset";
    EXPECT_FALSE(s.button("cmdDelete")->isEnabled());
}

TEST_F(AttCoeBgAdaScreenTest, DeleteWithoutAStatusRowCreatesNone) {
    exec("delete from LEA_FORMS_STATUS" + kContextWhere + " and FORM_NO = 49", contextKey());
    openAllocation();
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(contextRows("LEA_FORMS_STATUS", " and FORM_NO = 49"), 0);
}

// Closing asks to save a change (No writes nothing) and leaves the new-record hand-over empty.
TEST_F(AttCoeBgAdaScreenTest, ClosingAsksToSaveAndClearsTheHandOver) {
    openAllocation();
    addNew(7, kColdwater);
    typeInto("KindergartenElementary", "4");
    messages->answer(answer::No);
    EXPECT_TRUE(closeScreen());
    EXPECT_EQ(messages->last().text, "Do you want to save the data?");
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(app().gNewRecKey1, 0);
    EXPECT_EQ(app().gNewRecKey2, 0);

    messages->clear();
    openAllocation();
    addNew(7, kColdwater);
    typeInto("KindergartenElementary", "4");
    messages->answer(answer::Yes);
    EXPECT_TRUE(closeScreen());
    EXPECT_EQ(row(kColdwater, "KindergartenElementary"), Value(4.0));
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{4}));
    EXPECT_EQ(app().gNewRecKey1, 0);
    EXPECT_EQ(app().gNewRecTable, "");

    messages->clear();
    openAllocation();
    EXPECT_TRUE(closeScreen());
    EXPECT_TRUE(messages->texts().empty()) << "nothing changed, nothing asked";
}

// The block grant screen's "&ADA Allocation" opens this window modally over the charter; once
// it has closed, the block grant screen's LEA is the context's again.
TEST_F(AttCoeBgAdaScreenTest, TheBlockGrantScreenOpensItOverTheCharter) {
    const AdaAllocationWindow before = setAdaAllocationWindow({});
    registerCharterScreens();  // installs the window on the block grant screen
    open("ATTCSBGCOE");
    QString shownPosition, shownTitle;
    corvanta::testing::ModalWatcher watcher([&](QWidget* modal) {
        auto* w = qobject_cast<AttCoeBgAdaScreen*>(modal);
        ASSERT_NE(w, nullptr);
        shownTitle = w->windowTitle();
        shownPosition = w->navigator()->findChild<QLineEdit*>("Text2")->text();
        const QString folder = qEnvironmentVariable("CORVANTA_RENDER_DIR");
        if (!folder.isEmpty()) w->grab().save(folder + "/ada_allocation_window.png");
        w->button("cmdClose")->click();
    });
    click("cmdADA");
    EXPECT_EQ(watcher.seen, 1);
    EXPECT_EQ(shownTitle, "ADA Allocation");
    EXPECT_EQ(shownPosition, "1 of 2");
    EXPECT_EQ(app().gGlobalParam.SchoolId, kHarbor);
    EXPECT_TRUE(messages->texts().empty());
    setAdaAllocationWindow(before);
}

}  // namespace

}  // namespace att_coe_bg_ada_screen_test
