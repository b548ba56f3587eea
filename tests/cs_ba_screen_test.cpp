// The charter basic aid supplement screen through its real window, headless, on the demo charter
// filled by district (Ashgrove Basic Aid Charter, two residences at P-2): the block grant
// reminder, the rows and Add New, the Annual closing of the first two lines, the save of a new
// residence row, and the Check/Save against the states of the charter's block grant form.
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/edit_check.h"
#include "core/twips.h"
#include "engines/interface/convert.h"
#include "screens/charter/charter_screens.h"
#include "screens/charter/cs_ba_screen.h"
#include "screens/framework/navigator.h"
#include "screens/framework/screen_services.h"
#include "support/cut_captions.h"
#include "support/demo_db.h"
#include "support/screen_fixture.h"

namespace cs_ba_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::kElementary;

namespace {

constexpr int32_t kBasicAidCharter = 730011;
const char* const kEarlierCheck = "2004-01-05 10:00:00";
const char* const kN1 = "No records in Attendance Charter School Block Grant.\r\nCannot process edit check(s) now.";
const char* const kN2 =
    "Attendance Charter School Block Grant with non resident data has not passed the edit check process.\r\n"
    "Cannot process edit check(s) now.";
const char* const kN3 =
    "Attendance Charter School Block Grant with NPS/LCI ADA has not passed the edit check process.\r\n"
    "Cannot process edit check(s) now.";

class CsBaScreenTest : public corvanta::testing::ScreenFixture {
protected:
    CsBaScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        db().executeScript(corvanta::testing::kSetAsideExportScenario);  // the cases make their own status rows
        registerCharterScreens();
        previousDialog_ = setNewRecordDialog([this](GlobalParam&) {
            app().gNewRecKey1 = chosen_.first;
            app().gNewRecKey2 = chosen_.second;
        });
        previousViewer_ = setErrorReportViewer([](const GlobalParam&, Recordset&) {});
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        setNewRecordDialog(previousDialog_);
        setErrorReportViewer(previousViewer_);
        app().gNewRecKey1 = app().gNewRecKey2 = 0;
        app().gResCountyID = app().gResSchoolDistrictID = 0;
    }

    void select(int period) {
        selectDistrict(kElementary, "CS_BA", period);
        app().gGlobalParam.SchoolId = kBasicAidCharter;
        app().gGlobalParam.SchoolName = "Ashgrove Basic Aid Charter";
        ensureStatusRow(50, kBasicAidCharter);
    }
    // The charter's block grant form: rows of the given types and its status row.
    void blockGrant(std::vector<int> types, const Value& records, const char* checked, const char* modified,
                    int errors = 0) {
        for (int type : types)
            exec("insert into ATT_CS_BG_U (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                 "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO) values (2003, 2, 7, 61001, ?, 7, 61001, ?, 43)",
                 {Value(kBasicAidCharter), Value(type)});
        exec("delete from LEA_FORMS_STATUS" + kContextWhere + " and FORM_NO = 45", contextKey());
        exec("insert into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
             "NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, PY_REASON_CODE, "
             "PY_FORMS_CORRECTED) values (2003, 2, 7, 61001, ?, 45, ?, ?, 3, ?, ?, 0, 'No')",
             {Value(kBasicAidCharter), records, Value(errors), checked ? Value(checked) : Value(), Value(modified)});
    }
    Value status(const char* column) {
        return contextStatus(50, column);
    }
    QString position() { return screen().navigator()->findChild<QLineEdit*>("Text2")->text(); }
    void addNew(int32_t county, int32_t district) {
        chosen_ = {county, district};
        click("cmdAddNew");
        chosen_ = {0, 0};
    }

    std::pair<int32_t, int32_t> chosen_{0, 0};
    NewRecordDialog previousDialog_;
    ErrorReportViewer previousViewer_;
};

TEST_F(CsBaScreenTest, OpensWithTheReminderOnTheCharterRowsAndAddsAThirdResidence) {
    select(2);
    EntryScreenForm& s = open("CS_BA");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{kBlockGrantNotice});
    EXPECT_TRUE(s.windowTitle().endsWith(" \\ Ashgrove Basic Aid Charter")) << s.windowTitle().toStdString();
    EXPECT_EQ(s.config().pages[0].helpContext, 77);
    EXPECT_EQ(position(), "1 of 2");
    EXPECT_EQ(find<QLabel>("lblRES_SCHOOL_DISTRICT_ID")->text(), "61001");
    EXPECT_EQ(find<QLabel>("lblRES_SCHOOL_DISTRICT_NAME")->text(), "Ashgrove Elementary School District");

    addNew(7, 61003);
    EXPECT_EQ(position(), "3 of 3");
    EXPECT_EQ(find<QLabel>("lblRES_COUNTY_ID")->text(), "07");
    typeInto("SpEdRegADA", "4.5");
    click("cmdRecalculate");
    const Value saved = scalar(
        "select SpEdRegADA from CS_BA where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and COUNTY_ID = 7 and "
        "SCHOOL_DISTRICT_ID = 61001 and SCHOOL_ID = ? and RES_COUNTY_ID = 7 and RES_SCHOOL_DISTRICT_ID = 61003",
        {Value(kBasicAidCharter)});
    EXPECT_DOUBLE_EQ(CDbl(saved), 4.5);
    EXPECT_FALSE(scalar("select CERT_KEY from CS_BA" + kContextWhere + " and RES_SCHOOL_DISTRICT_ID = 61003", contextKey())
                     .isNull());
    EXPECT_EQ(CLng(status("NUM_RECORD")), 3);
    EXPECT_EQ(CLng(status("NUM_ERROR")), 0);
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());  // a save is no check
    EXPECT_FALSE(status("CERTIFICATE_NUMBER").isNull());
    messages->clear();
    ASSERT_TRUE(closeScreen());
    EXPECT_TRUE(messages->texts().empty());
}

// The residence header where the form puts it: the bold captions, and the id and name boxes at
// their own places and sizes whatever they show, each showing its text whole.
TEST_F(CsBaScreenTest, TheResidenceHeaderStandsWhereTheFormPutsIt) {
    select(2);
    EntryScreenForm& s = open("CS_BA");
    EXPECT_EQ(find<QLabel>("Label1")->pos(), QPoint(twips(180), twips(240)));
    EXPECT_EQ(find<QLabel>("Label2")->pos(), QPoint(twips(180), twips(720)));
    const std::vector<corvanta::testing::PlacedControl> boxes = {
        {"lblRES_COUNTY_ID", nullptr, 5520, 240, 850, 285},
        {"lblRES_COUNTY_NAME", nullptr, 6420, 240, 4275, 285},
        {"lblRES_SCHOOL_DISTRICT_ID", nullptr, 5535, 720, 850, 285},
        {"lblRES_SCHOOL_DISTRICT_NAME", nullptr, 6420, 720, 4275, 285},
    };
    corvanta::testing::expectControlsPlaced(s.page(0), boxes);
    for (const char* caption : {"Label1", "Label2"}) EXPECT_TRUE(find<QLabel>(caption)->font().bold()) << caption;
    EXPECT_EQ(find<QLabel>("Label2")->toolTip(), "District of Residence:");
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        EXPECT_FALSE(find<QLabel>(b.name)->text().isEmpty());
        EXPECT_TRUE(corvanta::testing::textWhole(find<QLabel>(b.name)));
    }
    // Another residence: the boxes keep their sizes.
    addNew(7, 61003);
    corvanta::testing::expectControlsPlaced(s.page(0), boxes);
    EXPECT_EQ(find<QLabel>("lblRES_SCHOOL_DISTRICT_NAME")->text(), "Coldwater Joint Union High School District");
    const QString folder = qEnvironmentVariable("CORVANTA_RENDER_DIR");
    if (!folder.isEmpty()) EXPECT_TRUE(s.grab().save(folder + "/cs_ba_window.png"));
}

TEST_F(CsBaScreenTest, AtTheAnnualReportTheRegularTotalsAreClosedAndEntryLandsOnA3) {
    select(3);
    EntryScreenForm& s = open("CS_BA");
    // No row yet at Annual: the reminder, then the prompt for a first record.
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{kBlockGrantNotice, "Click Add New to add a new record"}));
    addNew(7, 61002);
    EXPECT_FALSE(field("ADA_TOT")->isEnabled());
    EXPECT_FALSE(field("ClassADA")->isEnabled());
    for (const char* open : {"SpEdRegADA", "ClassADASpEd", "ExtyrADA", "ClassADAExtYr"}) EXPECT_TRUE(field(open)->isEnabled()) << open;
    s.page(0)->entrySentinel()->setFocus();
    QTest::qWait(50);
    EXPECT_EQ(focusName(), "txtSpEdRegADA");
}

// Check/Save of an elementary charter against the state of its block grant form (modified
// 2004-02-10 09:00:00): the check runs only on a passed check no older than the change.
TEST_F(CsBaScreenTest, CheckSaveWaitsForThePassedBlockGrantCheck) {
    struct Case {
        const char* name;
        bool rows;
        std::vector<int> types;
        Value records;
        const char* checked;
        int errors;
        const char* message;  // nullptr: the check runs
        const char* districtType = "ELEMENTARY";
    };
    const Case cases[] = {
        {"checked at the change", true, {1, 2}, Value(2), "2004-02-10 09:00:00", 0, nullptr},
        {"checked a second before the change", true, {1, 2}, Value(2), "2004-02-10 08:59:59", 0, kN3},
        {"checked with errors", true, {1, 2}, Value(2), "2004-02-10 09:00:00", 1, kN3},
        // Saved (or imported from an ASCII file) and never checked: no check date at all.
        {"saved, never checked", true, {1, 2}, Value(2), nullptr, 0, kN3},
        {"unified saved, never checked", true, {1, 11}, Value(2), nullptr, 0, kN2, "UNIFIED"},
        {"no resident row", true, {2}, Value(1), "2004-02-10 09:00:00", 0, kN3},
        {"no block grant rows", false, {}, Value(2), "2004-02-10 09:00:00", 0, kN1},
        {"block grant counts no record", true, {1}, Value(0), nullptr, 0, nullptr},
        // A unified charter answers for its non-resident rows, whatever the case of its type.
        {"unified without non-resident rows", true, {1, 2}, Value(2), "2004-02-10 09:00:00", 0, kN2, "unified"},
        {"unified with checked non-resident rows", true, {1, 11}, Value(2), "2004-02-10 09:00:00", 0, nullptr, "Unified"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(2);
        exec("delete from ATT_CS_BG_U" + kContextWhere, contextKey());
        exec("delete from LEA_FORMS_STATUS" + kContextWhere + " and FORM_NO in (45, 50)", contextKey());
        ensureStatusRow(50, kBasicAidCharter);
        // A check before this one found errors and warnings.
        std::vector<Value> checked{Value(kEarlierCheck)};
        for (const Value& v : contextKey()) checked.push_back(v);
        exec("update LEA_FORMS_STATUS set NUM_ERROR = 3, NUM_WARNING = 2, LAST_EDIT_CHECK_DATE = ?" + kContextWhere +
                 " and FORM_NO = 50",
             checked);
        if (c.rows) blockGrant(c.types, c.records, c.checked, "2004-02-10 09:00:00", c.errors);
        app().gGlobalParam.DistrictType = c.districtType;
        open("CS_BA");
        messages->clear();
        click("cmdEditCheck");
        const std::vector<std::string> told = messages->texts();
        bool refused = false;
        for (const std::string& t : told) refused = refused || t == kN1 || t == kN2 || t == kN3;
        if (c.message) {
            EXPECT_NE(std::find(told.begin(), told.end(), c.message), told.end())
                << c.message << " not among " << ::testing::PrintToString(told);
            // Refused before its check, the save is recorded as Save records it: no findings,
            // the earlier check's date kept.
            EXPECT_EQ(CStr(status("LAST_EDIT_CHECK_DATE")), CStr(Value(Date::fromParts(2004, 1, 5, 10))));
            EXPECT_EQ(CLng(status("NUM_ERROR")), 0);
            EXPECT_EQ(CLng(status("NUM_WARNING")), 0);
        } else {
            EXPECT_FALSE(refused);
            EXPECT_NE(CStr(status("LAST_EDIT_CHECK_DATE")), CStr(Value(Date::fromParts(2004, 1, 5, 10))));
        }
        // Refused or not, the save is recorded.
        EXPECT_EQ(CLng(status("NUM_RECORD")), 2);
        EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
        EXPECT_FALSE(screen().IsDirty());
        ASSERT_TRUE(closeScreen());
        screen_.reset();
    }
}

}  // namespace

}  // namespace cs_ba_screen_test
