// The logon dialog through its real window on the demo state: the contact list, Logon filling
// the global context for contacts of every user group, the hand-over from the contact dialog,
// the banner and modes, Get Latest, New User and Exit.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "dialogs/bound_combo.h"
#include "dialogs/logon_dialog.h"
#include "dialogs/logon_setup.h"
#include "dialogs/window_input.h"
#include "engines/interface/convert.h"
#include "support/user_dialogs_fixture.h"
#include "support/window_system.h"

namespace logon_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

class LogonTest : public UserDialogsFixture {
protected:
    // Types the name into the user box and presses Logon, as a user does.
    void logOnAs(LogonWindow& w, const std::string& name) {
        auto* user = control<BoundCombo>(&w, "dcmUser");
        user->lineEdit()->clear();
        QTest::keyClicks(user->lineEdit(), QString::fromStdString(name));
        QTest::mouseClick(control<QPushButton>(&w, "cmdLogon"), Qt::LeftButton);
    }
};

TEST_F(LogonTest, ListsTheContactsOfDistrictsAndChartersByName) {
    // A contact whose county has no directory row is not listed.
    exec("INSERT INTO CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) "
         "VALUES ('Aaron Nowhere', 3, 99, 69001, 0)");
    LogonWindow w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Logon");
    EXPECT_EQ(text(control<QLabel>(&w, "Label2")), "Please Select User:");
    const std::vector<std::string> listed = items(control<BoundCombo>(&w, "dcmUser"));
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "Blake Tennant", "Casey Morrow", "Dana Whitcombe", "Ellis Marchetti", "Frances Okafor",
                          "Kai Rasmussen", "Lane Featherstone", "Noel Brightwater", "Oakley Fitzgerald",
                          "Parker Vance", "Quinn Halvorsen", "Sage Whitfield", "Tatum Kessler", "Umber Castellano",
                          "Vesper Naidoo", "Winslow Pryor"}));
    EXPECT_EQ(text(control<QPushButton>(&w, "cmdLogon")), "&Logon");
    EXPECT_EQ(text(control<QPushButton>(&w, "cmdNewUser")), "&New User");
    EXPECT_EQ(text(control<QPushButton>(&w, "cmdGetLatest")), "&Get Latest");
    EXPECT_EQ(text(control<QPushButton>(&w, "cmdExit")), "E&xit");
    EXPECT_TRUE(control<QPushButton>(&w, "cmdLogon")->isDefault());
}

TEST_F(LogonTest, BannerShowsTheEditionAndVersion) {
    app().gForecastingCaption = "Forecasting Mode 2004 - 05";  // left over from an earlier run
    LogonWindow w;
    w.show();
    EXPECT_EQ(text(control<QLabel>(&w, "Label7")), "Corvanta");
    EXPECT_EQ(control<QLabel>(&w, "Label7")->font().pointSize(), 24);
    EXPECT_EQ(text(control<QLabel>(&w, "lblFiscalYear")), "2003 - 04");
    EXPECT_EQ(text(control<QLabel>(&w, "lblVersion")), "Version 2003-" + app().gVersionText);
    EXPECT_EQ(app().gForecastingCaption, "") << "normal mode empties the mode caption";
    snapshot(w, "logon");
}

struct ContextCase {
    std::string contact;
    int32_t group, county, district, school;
    std::string countyName, districtName, schoolName;
    std::string region;
    bool selpaAu, differentSelpaLocation;
    int32_t auCounty;
    std::string auName;
};

// The directory facts of every contact of the demo state, worked out from QEL_LEAS by hand.
const std::vector<ContextCase>& contextCases() {
    static const std::vector<ContextCase> cases = {
        // county offices: the second SELPA lookup finds Eldmoor's unit in Fenwarra
        {"Avery Holloway", 2, 7, 10074, 0, "Brannoch", "Brannoch County Office of Education", "", "", false, false, 0, ""},
        {"Morgan Delacroix", 2, 41, 10413, 0, "Eldmoor", "Eldmoor County Office of Education", "", "", false, true, 52, ""},
        // districts: own region; home of a SELPA; member of a unit in another county
        {"Blake Tennant", 3, 7, 61003, 0, "Brannoch", "Coldwater Joint Union High School District", "", "0701", false,
         false, 0, ""},
        {"Kai Rasmussen", 3, 19, 62003, 0, "Corrisande", "Harrow Bay Unified School District", "", "1901", true, false,
         0, ""},
        {"Lane Featherstone", 3, 41, 63002, 0, "Eldmoor", "Kestrel Unified School District", "", "5201", false, true, 0,
         ""},
        {"Vesper Naidoo", 3, 19, 62004, 0, "Corrisande", "Ivel Springs Unified School District", "", "1902", false,
         false, 0, ""},
        // charters: no SELPA lookup
        {"Ellis Marchetti", 4, 7, 61004, 730003, "Brannoch", "Dunmere Unified School District",
         "Dunmere Academy of the Arts Charter", "", false, false, 0, ""},
        {"Frances Okafor", 4, 7, 10074, 730001, "Brannoch", "Brannoch County Office of Education",
         "Brannoch Valley Community Charter", "", false, false, 0, ""},
        // SELPAs: their own unit's region and name
        {"Gray Lindqvist", 5, 7, 10074, 790001, "Brannoch", "Brannoch County Office of Education", "", "0701", true,
         false, 0, "Brannoch County SELPA"},
        {"Rowan Ashby", 5, 52, 10520, 5290001, "Fenwarra", "Fenwarra County Office of Education", "", "5201", true,
         false, 0, "Fenwarra-Eldmoor Joint SELPA"},
        // the other groups: no lookup
        {"Harper Quintero", 6, 7, 10074, 0, "Brannoch", "Brannoch County Office of Education", "", "", false, false, 0,
         ""},
        {"Indigo Sato", 7, 7, 10074, 0, "Brannoch", "Brannoch County Office of Education", "", "", false, false, 0, ""},
        {"Jordan Abernathy", 8, 7, 10074, 0, "Brannoch", "Brannoch County Office of Education", "", "", false, false, 0,
         ""},
    };
    return cases;
}

TEST_F(LogonTest, LogonFillsTheContextForEveryUserGroup) {
    for (const ContextCase& c : contextCases()) {
        SCOPED_TRACE(c.contact);
        app().gGlobalParam = GlobalParam();
        app().gPeriodSetting = "2";
        app().gGlobalParam.ReportPeriod = 2;
        const int opened = mainWindowsOpened;
        if (c.group == 3 || c.group == 4) {
            LogonWindow w;  // districts and charters log on through the dialog
            w.show();
            logOnAs(w, c.contact);
            EXPECT_FALSE(w.isVisible()) << "the dialog goes";
            EXPECT_EQ(mainWindowsOpened, opened + 1) << "the main window comes";
            EXPECT_TRUE(w.loggedOn());
        } else {
            LogonSetup(*contactRow(c.contact));
        }
        const GlobalParam& g = app().gGlobalParam;
        EXPECT_EQ(g.logonUserid, CLng(scalar("SELECT id FROM CONTACTS WHERE CONTACT = ?", {Value(c.contact)})));
        EXPECT_EQ(g.Username, c.contact);
        EXPECT_EQ(g.UserGroup, c.group);
        EXPECT_EQ(g.LogonUserGroup, c.group);
        EXPECT_EQ(g.CountyID, c.county);
        EXPECT_EQ(g.DistrictID, c.district);
        EXPECT_EQ(g.SchoolId, c.school);
        EXPECT_EQ(g.CountyName, c.countyName);
        EXPECT_EQ(g.UserDistrictName, c.districtName);
        EXPECT_EQ(g.DistrictName, c.districtName);
        EXPECT_EQ(g.EditSchoolName, c.schoolName);
        EXPECT_EQ(g.AURegion, c.region);
        EXPECT_EQ(g.bSelpaAu, c.selpaAu);
        EXPECT_EQ(g.bDifferentSelpaLocation, c.differentSelpaLocation);
        EXPECT_EQ(g.AuCountyId, c.auCounty);
        EXPECT_EQ(g.AuName, c.auName);
        EXPECT_EQ(g.ReportPeriod, 2);
        EXPECT_EQ(g.PeriodText, "P-2");
        // The logon and edit copies.
        EXPECT_EQ(g.lnglogonCounty, c.county);
        EXPECT_EQ(g.lnglogonDistrict, c.district);
        EXPECT_EQ(g.lnglogonSchool, c.school);
        EXPECT_EQ(g.LogonCountyID, c.county);
        EXPECT_EQ(g.LogonDistrictID, c.district);
        EXPECT_EQ(g.LogonCountyName, c.countyName);
        EXPECT_EQ(g.LogonDistrictName, c.districtName);
        EXPECT_EQ(g.EditCounty, c.county);
        EXPECT_EQ(g.EditDistrict, c.district);
        EXPECT_EQ(g.EditSchool, c.school);
        EXPECT_EQ(g.EditContact, c.contact);
        EXPECT_EQ(g.EditDistrictName, c.districtName);
    }
    // The contact's own phone, fax and e-mail; a Null fax gives none.
    const GlobalParam& g = app().gGlobalParam;
    EXPECT_EQ(g.UserPhone, "5305550191");
    EXPECT_EQ(g.UserFax, "");
    EXPECT_EQ(g.UserEMail, "jabernathy@brannoch-coe.example");
    EXPECT_TRUE(messages->log().empty());
}

// Each logon starts the fields it takes from the contact row empty: a detail the contact has not
// (a Null, as the program's own rows and imported ones hold it, or an empty text, as New User
// stores a fax left empty) leaves none, never the detail of the contact logged on before.
TEST_F(LogonTest, ADetailTheContactHasNotIsEmptyWhateverTheContactBeforeHad) {
    exec("INSERT INTO CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, PHONE, FAX, EMAIL) "
         "VALUES ('Ada Newfield', 3, 7, 61002, 0, '5305550999', '', '')");
    for (const char* next : {"Noel Brightwater", "Ada Newfield"}) {
        SCOPED_TRACE(next);
        LogonWindow first;
        first.show();
        logOnAs(first, "Dana Whitcombe");
        ASSERT_EQ(app().gGlobalParam.UserFax, "5305550132");
        LogonWindow second;
        second.show();
        logOnAs(second, next);
        const GlobalParam& g = app().gGlobalParam;
        EXPECT_EQ(g.Username, next);
        EXPECT_EQ(g.UserFax, "");
        if (std::string(next) == "Ada Newfield") EXPECT_EQ(g.UserEMail, "");
        EXPECT_NE(g.UserPhone, "5305550131");
    }
}

TEST_F(LogonTest, PeriodIsSettledByGroup) {
    struct Case { std::string contact, setting; int32_t storedPeriod, period; std::string periodText, settingAfter; };
    for (const Case& c : std::vector<Case>{
             {"Gray Lindqvist", "PY_P2", 2, 3, "Annual", "3"},  // a SELPA has no prior-year P-2 correction
             {"Indigo Sato", "PY_P2", 2, 3, "Annual", "3"},     // neither has a county auditor
             {"Blake Tennant", "PY_P2", 2, 2, "P-2", "PY_P2"},
             {"Ellis Marchetti", "PY_P2", 2, 2, "P-2", "PY_P2"},
             {"Gray Lindqvist", "PY_ANNUAL", 3, 3, "Annual", "PY_ANNUAL"},
             {"Blake Tennant", "", 0, 1, "P-1", ""},  // a stored period of 0 logs on at P-1
         }) {
        SCOPED_TRACE(c.contact + " " + c.setting);
        app().gGlobalParam = GlobalParam();
        app().gGlobalParam.ReportPeriod = c.storedPeriod;
        app().gPeriodSetting = c.setting;
        LogonSetup(*contactRow(c.contact));
        EXPECT_EQ(app().gGlobalParam.ReportPeriod, c.period);
        EXPECT_EQ(app().gGlobalParam.PeriodText, c.periodText);
        EXPECT_EQ(app().gPeriodSetting, c.settingAfter);
    }
}

TEST_F(LogonTest, NoChoiceAsksForAUserAndChangesNothing) {
    app().gGlobalParam.Username = "before";
    LogonWindow w;
    w.show();
    for (const char* typed : {"", "Nobody Known"}) {
        messages->clear();
        logOnAs(w, typed);
        ASSERT_EQ(messages->texts(), std::vector<std::string>{"Please select Username"}) << typed;
        EXPECT_EQ(messages->last().icon, MsgIcon::Information);
        EXPECT_EQ(messages->last().title, "Corvanta");
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(app().gGlobalParam.Username, "before");
    EXPECT_EQ(mainWindowsOpened, 0);
}

TEST_F(LogonTest, EnterLogsOnThroughTheDefaultButton) {
    LogonWindow w;
    w.show();
    auto* user = control<BoundCombo>(&w, "dcmUser");
    QTest::keyClicks(user->lineEdit(), "Casey Morrow");
    QTest::keyClick(user->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(app().gGlobalParam.Username, "Casey Morrow");
    EXPECT_EQ(mainWindowsOpened, 1);
}

// After New User saves, the logon window it goes back to offers the new contact, and the first
// Enter logs on with it: Logon is the window's default button, whatever the name box shows selected.
TEST_F(LogonTest, AfterNewUserTheFirstEnterLogsOnTheNewContact) {
    LogonWindow w;
    w.show();
    QTest::mouseClick(control<QPushButton>(&w, "cmdNewUser"), Qt::LeftButton);
    QWidget* contact = visibleWindow("frmNewUser");
    ASSERT_NE(contact, nullptr);
    typeInto(control<QLineEdit>(contact, "txtContact"), "Zed Tester");
    pick(control<QComboBox>(contact, "cboUserGroup"), "School District");
    pick(control<QComboBox>(contact, "cboCounty"), "Brannoch");
    pick(control<QComboBox>(contact, "cboSDistId"), "Ashgrove Elementary School District");
    typeInto(control<QLineEdit>(contact, "txtPhone"), "5305550101");
    QTest::mouseClick(control<QPushButton>(contact, "cmdSave"), Qt::LeftButton);
    ASSERT_TRUE(messages->texts().empty()) << ::testing::PrintToString(messages->texts());
    QWidget* logon = visibleWindow("frmLogon");
    ASSERT_NE(logon, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(logon));
    EXPECT_EQ(control<BoundCombo>(logon, "dcmUser")->text(), "Zed Tester");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(mainWindowsOpened, 1) << "the first Enter logs on";
    EXPECT_EQ(app().gGlobalParam.Username, "Zed Tester");
}

TEST_F(LogonTest, TheRowPickedIsTheOneThatLogsOn) {
    // Two contacts of one name in two counties, and a county known under two names.
    exec("INSERT INTO CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, PHONE) "
         "VALUES ('Blake Tennant', 3, 52, 64002, 0, '5595550999')");
    exec("INSERT INTO QEL_LEAS (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, LEA_TYPE, STAT_TYPE, COUNTY_NAME) "
         "VALUES (2002, 19, 62001, 0, 3, 'OPEN', 'Corrisande County')");
    LogonWindow w;
    w.show();
    auto* user = control<BoundCombo>(&w, "dcmUser");
    const std::vector<std::string> listed = items(user);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "Blake Tennant"), 2);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "Kai Rasmussen"), 2);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "Vesper Naidoo"), 2);

    // The second "Blake Tennant" picked with the keyboard.
    const int second = user->findText("Blake Tennant") + 1;
    user->setFocus();
    for (int i = -1; i < second; ++i) QTest::keyClick(user, Qt::Key_Down);
    ASSERT_EQ(user->currentIndex(), second);
    QTest::mouseClick(control<QPushButton>(&w, "cmdLogon"), Qt::LeftButton);
    const GlobalParam& g = app().gGlobalParam;
    const int32_t pickedCounty = CLng(user->rowValue(second, "COUNTY_ID"));
    EXPECT_EQ(g.CountyID, pickedCounty);
    EXPECT_EQ(g.UserPhone, pickedCounty == 52 ? "5595550999" : "5305550111");
}

// Logging on again overwrites what the contact before left: a school name or a SELPA unit name
// that this contact's lookup does not find is empty, as the contact's own details are.
TEST_F(LogonTest, LoggingOnAgainLeavesNothingOfTheContactBefore) {
    // A charter contact whose school the directory does not know.
    exec("INSERT INTO CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) "
         "VALUES ('Perry Unlisted', 4, 7, 61004, 739999)");
    struct Case {
        const char* before;
        const char* next;
    };
    for (const Case& c : {Case{"Ellis Marchetti", "Perry Unlisted"}, Case{"Ellis Marchetti", "Avery Holloway"},
                          Case{"Gray Lindqvist", "Avery Holloway"}, Case{"Gray Lindqvist", "Perry Unlisted"}}) {
        SCOPED_TRACE(std::string(c.before) + ", then " + c.next);
        LogonSetup(*contactRow(c.before));
        ASSERT_FALSE(app().gGlobalParam.EditSchoolName.empty() && app().gGlobalParam.AuName.empty());
        LogonSetup(*contactRow(c.next));
        const GlobalParam& g = app().gGlobalParam;
        EXPECT_EQ(g.Username, c.next);
        EXPECT_EQ(g.EditSchoolName, "") << "no school name of the contact before";
        EXPECT_EQ(g.AuName, "") << "no SELPA unit name of the contact before";
        EXPECT_FALSE(g.bSelpaAu);
        EXPECT_EQ(g.AURegion, "");
    }
}

// The hand-overs between the windows, the screens and their dialogs describe the record in use of
// the logon before: the next logon starts them as a started program has them, and keeps what the
// settings, the period and the mode give, and the printer's orientation.
TEST_F(LogonTest, ALogonStartsTheHandOversOfTheRecordBeforeAfreshAndKeepsPeriodAndMode) {
    AppState& a = app();
    // As Ellis Marchetti's session leaves them: her block grant row, a residence, an Add New of a
    // SELPA member, an NPS provider, a correction reason and a print run, in reconciliation mode
    // at the prior year's P-2.
    a.gCurrentRecordType = 11;
    a.gResCountyID = 7;
    a.gResSchoolDistrictID = 61004;
    a.gNewRecTable = "ATT_CS_BG_U";
    a.gNewRecKey1 = 7;
    a.gNewRecKey2 = 61004;
    a.gNewRecLeaDistrictID = 61004;
    a.gNewRecLeaSchoolID = 730003;
    a.gInfantFundingPage = 2;
    a.gCharterCeasedOperation = true;
    a.gNpsName = "Harbor Light School";
    a.gLciName = "Dunmere Children's Home";
    a.gPyFormNo = 45;
    a.gPyCorrectionNote = "late attendance";
    a.gPyReasonCode = 2;
    a.gSavedGridPositions = {3, 5};
    a.gPrintLog = "ATT_CS_BG_U\tLEA: 61004-0730003";
    a.gGlobalParam.ReconciliationMode = true;
    a.gGlobalParam.ReportPeriod = 2;
    a.gPeriodSetting = "PY_P2";
    a.gPriorYearMode = true;
    a.gForecastingCaption = "Reconciliation Mode";
    a.printerOrientation = 2;
    const std::string version = a.gVersionText;

    LogonWindow w;
    w.show();
    logOnAs(w, "Noel Brightwater");
    ASSERT_EQ(a.gGlobalParam.Username, "Noel Brightwater");
    EXPECT_EQ(a.gCurrentRecordType, 0);
    EXPECT_EQ(a.gResCountyID, 0);
    EXPECT_EQ(a.gResSchoolDistrictID, 0);
    EXPECT_EQ(a.gNewRecTable, "");
    EXPECT_EQ(a.gNewRecKey1, 0);
    EXPECT_EQ(a.gNewRecKey2, 0);
    EXPECT_EQ(a.gNewRecLeaDistrictID, 0);
    EXPECT_EQ(a.gNewRecLeaSchoolID, 0);
    EXPECT_EQ(a.gInfantFundingPage, 0);
    EXPECT_FALSE(a.gCharterCeasedOperation);
    EXPECT_EQ(a.gNpsName, "");
    EXPECT_EQ(a.gLciName, "");
    EXPECT_EQ(a.gPyFormNo, 0);
    EXPECT_EQ(a.gPyCorrectionNote, "");
    EXPECT_EQ(a.gPyReasonCode, 0);
    EXPECT_EQ(a.gSavedGridPositions, (std::array<int16_t, 2>{0, 0}));
    EXPECT_EQ(a.gPrintLog, "");
    // What stays.
    EXPECT_TRUE(a.gGlobalParam.ReconciliationMode);
    EXPECT_EQ(a.gGlobalParam.ReportPeriod, 2);
    EXPECT_EQ(a.gGlobalParam.PeriodText, "P-2");
    EXPECT_EQ(a.gPeriodSetting, "PY_P2");
    EXPECT_TRUE(a.gPriorYearMode);
    EXPECT_EQ(a.gForecastingCaption, "Reconciliation Mode");
    EXPECT_EQ(a.printerOrientation, 2);
    EXPECT_EQ(a.gVersionText, version);
}

TEST_F(LogonTest, DistrictNamesOfTheDirectory) {
    EXPECT_EQ(getDistrictName(Value(int32_t{61001})), "Ashgrove Elementary School District");
    EXPECT_EQ(getDistrictName(Value(int32_t{69999})), "") << "no open row";
    exec("UPDATE QEL_LEAS SET STAT_TYPE = 'CLOSED' WHERE SCHOOL_DISTRICT_ID = 61002");
    EXPECT_EQ(getDistrictName(Value(int32_t{61002})), "");
    // A county-level logon is the county superintendent.
    exec("UPDATE CONTACTS SET SCHOOL_DISTRICT_ID = 0 WHERE CONTACT = 'Blake Tennant'");
    LogonSetup(*contactRow("Blake Tennant"));
    EXPECT_EQ(app().gGlobalParam.DistrictName, "County Superintendent");
    EXPECT_EQ(app().gGlobalParam.EditDistrictName, "County Superintendent");
    EXPECT_EQ(app().gGlobalParam.LogonDistrictName, "County Superintendent");
}

TEST_F(LogonTest, OffersTheContactJustCreated) {
    gNewContactName() = "Dana Whitcombe";
    LogonWindow w;
    w.show();
    auto* user = control<BoundCombo>(&w, "dcmUser");
    EXPECT_EQ(user->text(), "Dana Whitcombe");
    EXPECT_EQ(user->boundText(), "7");
    EXPECT_EQ(gNewContactName(), "") << "consumed";
    QTest::mouseClick(control<QPushButton>(&w, "cmdLogon"), Qt::LeftButton);
    EXPECT_EQ(app().gGlobalParam.Username, "Dana Whitcombe");
}

TEST_F(LogonTest, ReconciliationAndForecastingShowTheirModeAndOfferNobody) {
    for (bool reconciliation : {true, false}) {
        app().gGlobalParam.ReconciliationMode = reconciliation;
        app().gGlobalParam.ForecastingMode = !reconciliation;
        app().gForecastingCaption = reconciliation ? "Reconciliation Mode" : "Forecasting Mode 2004 - 05";
        gNewContactName() = "Dana Whitcombe";
        LogonWindow w;
        w.show();
        EXPECT_EQ(text(control<QLabel>(&w, "Label7")), "Corvanta" + std::string(33, ' ') + app().gForecastingCaption);
        EXPECT_EQ(control<BoundCombo>(&w, "dcmUser")->text(), "");
        EXPECT_EQ(gNewContactName(), "");
        if (reconciliation) snapshot(w, "logon-reconciliation");
    }
}

TEST_F(LogonTest, GetLatestOpensTheUpdateAndKeepsTheList) {
    LogonWindow w;
    w.show();
    auto* user = control<BoundCombo>(&w, "dcmUser");
    const auto before = items(user);
    QTest::mouseClick(control<QPushButton>(&w, "cmdGetLatest"), Qt::LeftButton);
    ASSERT_EQ(messages->texts().size(), 1u) << "until the update window exists the button says so";

    int updates = 0;
    setReferenceUpdateOpener([&] {
        ++updates;
        exec("INSERT INTO CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) "
             "VALUES ('Abel New', 3, 7, 61001, 0)");
    });
    QTest::mouseClick(control<QPushButton>(&w, "cmdGetLatest"), Qt::LeftButton);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(items(user), before) << "the list is not reloaded";
    EXPECT_TRUE(w.isVisible());
}

TEST_F(LogonTest, NewUserOpensTheContactDialogInItsPlace) {
    LogonWindow w;
    w.show();
    QTest::mouseClick(control<QPushButton>(&w, "cmdNewUser"), Qt::LeftButton);
    EXPECT_EQ(app().gContactEditMode, "New User");
    EXPECT_FALSE(w.isVisible());
    QWidget* contact = visibleWindow("frmNewUser");
    ASSERT_NE(contact, nullptr);
    EXPECT_EQ(contact->windowTitle(), "New User");
    EXPECT_FALSE(contact->isModal());
}

// With no window manager, nobody gives a window that opens the keyboard, and the input falls to
// the root window as the logon goes: New User asks for it where the keys were going to the logon,
// and what the user types then goes into its first box. It asks for none where they went to no
// window or to another program, nor where a window manager runs (it gives the window the input
// itself), even with the input on the logon's.
TEST_F(LogonTest, WithNoWindowManagerNewUserTakesTheKeyboardAsTheLogonGoes) {
    installInputWithoutWindowManager();
    using On = InputFocus::On;
    struct Case {
        const char* what;
        InputFocus focus;  // where the input is as New User opens
        bool asks;
    };
    const Case cases[] = {
        {"no window manager, the input on the logon's window", {On::ThisProgram, false}, true},
        {"no window manager, the keys going to the logon under the pointer", {On::ThisProgram, false, true}, true},
        {"no window manager, the keys going to no window", {On::NoWindow, false}, false},
        {"no window manager, the user in another program", {On::OtherProgram, false}, false},
        {"a window manager", {On::WindowManager, true}, false},
        {"a window manager, the input on the logon's window", {On::ThisProgram, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The logon opens with the input, and New User opens with the input where the case has it.
        InputFocusStandIn focus({On::ThisProgram, c.focus.windowManager});
        auto* logon = showLogonDialog();
        logon->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == logon; }, 1000));
        focus.set(c.focus);
        WindowRequests requests;
        QTest::mouseClick(control<QPushButton>(logon, "cmdNewUser"), Qt::LeftButton);
        QWidget* contact = visibleWindow("frmNewUser");
        ASSERT_NE(contact, nullptr);
        leaveNoWindowActive();
        QTest::qWait(10);
        EXPECT_EQ(requests.count(WindowRequest::Input, contact), c.asks ? 1 : 0);
        EXPECT_EQ(requests.count(WindowRequest::Input), c.asks ? 1 : 0) << "and no other window asks";
        if (c.asks) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == contact; }, 1000));
            QTest::keyClicks(QApplication::focusWidget(), "1abc");
            EXPECT_EQ(text(control<QLineEdit>(contact, "txtContact")), "1abc");
        }
        contact->close();
        QTest::qWait(0);
    }
}

TEST_F(LogonTest, EscapeDoesNothing) {
    LogonWindow w;
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(LogonTest, ExitClosesEveryWindowAndTheConnection) {
    QWidget other;
    other.setObjectName("frmOther");
    other.show();
    LogonWindow w;
    w.show();
    EXPECT_FALSE(gAdoUtils().isOpen());  // the logon waits with the database closed
    gAdoUtils().Conn();                  // and something has read it since
    QTest::mouseClick(control<QPushButton>(&w, "cmdExit"), Qt::LeftButton);
    EXPECT_FALSE(other.isVisible());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(gAdoUtils().isOpen());
    EXPECT_EQ(mainWindowsOpened, 0);
}

TEST_F(LogonTest, StartUpShowsTheDialogModallyAndHearsWhetherALogonHappened) {
    QTimer::singleShot(0, [this] {
        auto* w = qobject_cast<LogonWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        logOnAs(*w, "Parker Vance");
    });
    EXPECT_EQ(runLogonDialog(), 1);
    EXPECT_EQ(app().gGlobalParam.Username, "Parker Vance");

    QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();  // closed through its frame
    });
    EXPECT_EQ(runLogonDialog(), 0);
}

}  // namespace

}  // namespace logon_test
