// The main window as a whole: its menu sets by logon group, caption and status bar, period
// switching, opening and closing (logout and exit), forecasting databases, the reconciliation
// switch and the commands that open other windows.
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/copy_names.h"
#include "core/help_launcher.h"
#include "dialogs/logon_dialog.h"
#include "dialogs/wait_window.h"
#include "engines/interface/convert.h"
#include "mainwin/main_menus.h"
#include "mainwin/openers.h"
#include <QDate>

#include "mainwin/record_grid.h"
#include "support/copy_calls.h"
#include "support/database_dump.h"
#include "support/full_disk.h"
#include "support/main_window_fixture.h"
#include "support/no_room_for_journal.h"
#include "support/other_user.h"
#include "support/withheld_file.h"

namespace main_window_frame_test {
using namespace corvanta;
using namespace corvanta::testing;
namespace {

class MainWindowFrameTest : public MainWindowFixture {
public:
    explicit MainWindowFrameTest(TempDir::Reach reach = TempDir::OwnerOnly) : MainWindowFixture(reach) {}

protected:
    std::string panel(int n) { return w().StBarMain[static_cast<size_t>(n - 1)]->text().toStdString(); }
    std::string forecastFile(const char* yearText) { return folder() + "/Data/QELLEA_Forecast" + yearText + ".db"; }
    // The forecast of a year under another program folder (one on a small disk).
    static std::string forecastFile(const std::string& basePath, int index) { return corvanta::forecastFile(basePath, index); }
    bool exists(const std::string& path) { return QFileInfo(QString::fromStdString(path)).isFile(); }
    // The names that stand under a forecast's temporary names (every writer's own, and those older
    // versions wrote), sorted.
    static std::vector<std::string> temporariesOf(const std::string& forecast) {
        const std::filesystem::path head(forecastTemporary(forecast));
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(head.parent_path()))
            if (e.path().filename().string().rfind(head.filename().string(), 0) == 0) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string connectedFile() { return gAdoUtils().Conn().path(); }
    // Marks a database file so that a copy of it can be recognised.
    void mark(const std::string& path, const std::string& text) {
        Database::open(path)->execute("update PY_CORRECTION_REASON set PY_REASON_DESC = ? where PY_REASON_CODE = 5", {Value(text)});
    }
    std::string markOf(const std::string& path) {
        return textOf(Database::open(path)->scalar("select PY_REASON_DESC from PY_CORRECTION_REASON where PY_REASON_CODE = 5"));
    }
    // A logout has closed the window and asked for the logon dialog.
    void expectLoggedOut(int times = 1) {
        settle();
        EXPECT_TRUE(window.isNull());
        EXPECT_EQ(logonReopened, times);
    }
};

// ---------------------------------------------------------------- menu sets

struct MenuState {
    const char* item;
    bool visible, enabled, checked;
};

struct MenuSetCase {
    int contact;
    std::vector<MenuState> states;
};

const std::vector<MenuState> kHiddenForAll = {
    {"mnuReconciliation", false, true, false},   {"mnuTools_Forecasting", false, true, false},
    {"mnuTools_Forecasting_Param", false, false, false}, {"mnuSchoolFundingModel", false, true, false},
    {"mnuLEA_COE_Revenue", false, true, false},  {"mnuLEA_SD_Revenue", false, true, false},
    {"mnu_NPSLCIEstimate", false, true, false},  {"mnuSNFEstimate", false, true, false},
    {"mnuSelpaReports", false, true, false},     {"mnuSELPACalc", false, true, false},
    {"mnuBatchProcess", false, true, false},     {"mnuCertSELPA", false, true, false},
};

const MenuSetCase kMenuSets[] = {
    {1,  // county office
     {{"mnuLEA_COE", false, true, false},       {"mnuLEA_SD", true, true, false},           {"mnuLEA_Charter", true, true, false},
      {"mnuLEA_COE_Auditor", true, true, false}, {"mnuLEA_COE_Attendance", true, true, true}, {"mnuSELPA", false, true, false},
      {"mnuCertCounty", true, true, false},     {"mnuCertTax", true, true, false},          {"mnu_Coe_Certification", true, true, false},
      {"mnuStatus", true, true, false},         {"mnuECPrep", false, true, false},          {"mnuUploadCertifiedData", true, true, false},
      {"mnuTools_ContactInfo", true, true, false}}},
    {2,  // school district
     {{"mnuLEA_COE", false, false, false},      {"mnuLEA_SD", true, true, false},           {"mnuLEA_Charter", true, true, false},
      {"mnuLEA_COE_Auditor", false, true, false}, {"mnuLEA_SD_Attendance", true, true, true}, {"mnuCertCounty", false, true, false},
      {"mnuCertDistrict", true, true, false},   {"mnuCertCharter", true, true, false},      {"mnuCertTax", false, true, false},
      {"mnu_Coe_Certification", false, true, false}, {"mnuStatus", true, true, false},     {"mnuRevenueStatus", false, true, false},
      {"mnuUploadCertifiedData", false, true, false}, {"mnusepRecon", false, true, false}, {"mnuTools_Sep2", false, true, false}}},
    {5,  // charter school
     {{"mnuLEA_COE", false, false, false},      {"mnuLEA_SD", false, false, false},         {"mnuLEA_Charter", true, true, false},
      {"mnuLEA_Charter_Attendance", true, true, true}, {"mnuCertDistrict", false, true, false}, {"mnuCertCharter", true, true, false},
      {"mnuStatus", false, true, false},        {"mnuUploadCertifiedData", false, true, false}}},
    {7,  // SELPA
     {{"mnuSELPA", true, true, true},           {"mnuLEA_COE", false, false, false},        {"mnuLEA_SD", false, false, false},
      {"mnuLEA_Charter", false, true, false},   {"mnuLEA_COE_Auditor", false, true, false}, {"mnuCertCharter", false, true, false},
      {"mnu_InfantEntitlement", true, true, false}, {"AB602", true, true, false},           {"mnu_DstLimits", false, true, false},
      {"mnuUploadCertifiedData", true, true, false}}},
    {9,  // county auditor
     {{"mnuLEA_COE", false, true, false},       {"mnuLEA_SD", false, true, false},          {"mnuLEA_Charter", false, true, false},
      {"mnuLEA_COE_Auditor", true, true, false}, {"mnuTAX_SD", true, true, true},           {"mnuCertTax", true, true, false},
      {"mnuCertCharter", false, true, false},   {"mnuTools_ContactInfo", false, true, false}, {"mnuUploadCertifiedData", false, true, false}}},
    {8,  // charter schools of a county office
     {{"mnuLEA_COE", false, false, false},      {"mnuLEA_SD", true, true, false},           {"mnuLEA_Charter", true, true, false},
      {"mnuLEA_SD_Attendance", true, true, true}, {"mnuCertCounty", true, true, false},     {"mnuCertTax", true, true, false},
      {"mnuUploadCertifiedData", true, true, false}}},
};

TEST_F(MainWindowFrameTest, MenuSetsFollowTheLogonGroup) {
    for (const auto& c : kMenuSets) {
        SCOPED_TRACE("contact " + std::to_string(c.contact));
        logOnAs(c.contact);
        open();
        std::vector<MenuState> states = kHiddenForAll;
        states.insert(states.end(), c.states.begin(), c.states.end());
        for (const auto& s : states) {
            EXPECT_EQ(shown(s.item), s.visible) << s.item << " visible";
            EXPECT_EQ(enabled(s.item), s.enabled) << s.item << " enabled";
            EXPECT_EQ(checked(s.item), s.checked) << s.item << " checked";
        }
        delete window.data();
        settle();
    }
}

TEST_F(MainWindowFrameTest, ItemsWithoutACommandDoNothingAndOthersSaySoUntilTheirWindowIsThere) {
    logOnAs(1);
    open();
    choose("mnuSelpaStatus");
    choose("mnuSNFEstimate");
    EXPECT_TRUE(messages->log().empty());
    // Every item has its command in the program; one without it stands for a command not installed.
    const MenuCommand* installed = menuCommand("mnuNew_ExportASCII");
    const MenuCommand kept = installed ? *installed : MenuCommand{};
    setMenuCommand("mnuNew_ExportASCII", nullptr);
    choose("mnuNew_ExportASCII");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"ASCII File is not yet available."});
    int exports = 0;
    setMenuCommand("mnuNew_ExportASCII", [&](MainWindow&) { ++exports; });
    choose("mnuNew_ExportASCII");
    EXPECT_EQ(exports, 1);
    setMenuCommand("mnuNew_ExportASCII", kept);
}

// ---------------------------------------------------------------- title and status bar

TEST_F(MainWindowFrameTest, TitleAndStatusBarFollowPeriodAndMode) {
    logOnAs(2);
    open();
    EXPECT_EQ(w().windowTitle().toStdString(), "Corvanta MAIN MENU \\ FY 2003-04 \\ P-1");
    EXPECT_EQ(panel(1), "Corvanta  -  Version  " + versionText());
    EXPECT_EQ(panel(2), "Blake Tennant");
    EXPECT_EQ(panel(3), "FY 2003-04  P-1");
    EXPECT_EQ(panel(4), "Certification");
    EXPECT_FALSE(panel(5).empty());
    w().mnuPeriod_P2_Click();
    EXPECT_EQ(w().windowTitle().toStdString(), "Corvanta MAIN MENU \\ FY 2003-04 \\ P-2");
    w().mnu_PY_P2_Click();
    EXPECT_EQ(w().windowTitle().toStdString(), "Corvanta MAIN MENU \\ FY 2003-04 \\ P-2 Correction");
    EXPECT_EQ(panel(3), "FY 2003-04  P-2 Correction");
    // A category switch changes the list's title, not the window's.
    w().mnuLEA_Charter_Attendance_Click();
    EXPECT_EQ(w().windowTitle().toStdString(), "Corvanta MAIN MENU \\ FY 2003-04 \\ P-2 Correction");
    EXPECT_EQ(w().lblLeaList->text(), "Charter School(s)");
    w().mnuLEA_SD_Attendance_Click();
    EXPECT_EQ(w().lblLeaList->text(), "District(s)");

    // The working modes: forecasting wins over reconciliation.
    auto& g = app().gGlobalParam;
    g.ReconciliationMode = true;
    w().RefreshTitle();
    EXPECT_EQ(panel(4), "Reconciliation");
    EXPECT_FALSE(enabled("mnuTools_Forecasting"));
    EXPECT_FALSE(enabled("mnuNew_Import"));
    EXPECT_TRUE(checked("mnuReconciliation"));
    g.ForecastingMode = true;
    ForecastYearIndex() = 2;
    w().RefreshTitle();
    EXPECT_EQ(panel(4), "Forecasting 2005-2006");
    EXPECT_TRUE(checked("mnuFY2"));
    EXPECT_FALSE(enabled("mnuReconciliation"));
    EXPECT_TRUE(enabled("mnuTools_Forecasting_Param"));
    EXPECT_TRUE(enabled("mnuSelpaParams"));
    EXPECT_TRUE(enabled("mnuPreload"));
}

TEST_F(MainWindowFrameTest, ForecastingSwitchesOffParametersByLogonGroup) {
    const std::tuple<int, bool, bool> cases[] = {{5, false, true}, {7, true, false}, {9, false, false}, {1, true, true}};
    for (const auto& [contact, selpaParams, preload] : cases) {
        SCOPED_TRACE(contact);
        logOnAs(contact);
        app().gGlobalParam.ForecastingMode = true;
        ForecastYearIndex() = 0;
        open();
        EXPECT_EQ(enabled("mnuSelpaParams"), selpaParams);
        EXPECT_EQ(enabled("mnuPreload"), preload);
        EXPECT_EQ(panel(4), "Forecasting 2003-2004");
        delete window.data();
        settle();
    }
}

// ---------------------------------------------------------------- periods

struct LoadPeriodCase {
    int32_t period;
    const char* setting;
    const char* item;
    const char* text;
};

TEST_F(MainWindowFrameTest, OpeningChecksThePeriodOfTheLogon) {
    const LoadPeriodCase cases[] = {{1, "1", "mnuPeriod_P1", "P-1"},     {2, "2", "mnuPeriod_P2", "P-2"},
                                    {2, "PY_P2", "mnu_PY_P2", "P-2"},    {3, "3", "mnuPeriod_Annual", "Annual"},
                                    {3, "PY_ANNUAL", "mnu_PY_Annual", "Annual"}, {3, "PY_P2", "mnuPeriod_Annual", "Annual"}};
    const char* items[] = {"mnuPeriod_P1", "mnuPeriod_P2", "mnuPeriod_Annual", "mnu_PY_P2", "mnu_PY_Annual"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " " + c.item);
        logOnAs(2, c.period, c.setting);
        app().gPeriodSetting = c.setting;  // as the settings left it
        app().gGlobalParam.ReportPeriod = c.period;
        open();
        for (const char* item : items) EXPECT_EQ(checked(item), std::string(item) == c.item) << item;
        EXPECT_EQ(app().gGlobalParam.PeriodText, c.text);
        delete window.data();
        settle();
    }
}

TEST_F(MainWindowFrameTest, PeriodCommandsSwitchStoreAndBindTheEngines) {
    logOnAs(1);
    open();
    w().mnuLEA_SD_Attendance_Click();
    pickLea({7, 61004, 0});
    w().mnuPeriod_Annual_Click();
    auto& g = app().gGlobalParam;
    EXPECT_EQ(g.ReportPeriod, 3);
    EXPECT_EQ(g.PeriodText, "Annual");
    EXPECT_EQ(w().GParam.ReportPeriod, 3);
    EXPECT_EQ(w().GParam.PeriodText, "Annual");
    EXPECT_EQ(app().gPeriodSetting, "3");
    EXPECT_EQ(readSetting("Period"), "3");
    EXPECT_TRUE(checked("mnuPeriod_Annual"));
    EXPECT_FALSE(checked("mnuPeriod_P1"));
    EXPECT_TRUE(shown("mnuECPrep"));  // a county office's Annual period has the cost pool items
    EXPECT_TRUE(shown("mnuECPCalc"));
    EXPECT_EQ(g.DistrictID, 61004);    // the same LEA again
    EXPECT_TRUE(w().isEnabled());
    EXPECT_TRUE(messages->log().empty());

    // Leaving a corrected period for a current-year one ends prior-year mode.
    w().mnu_PY_P2_Click();
    EXPECT_EQ(readSetting("Period"), "PY_P2");
    w().mnuPeriod_P1_Click();
    EXPECT_EQ(app().gPeriodSetting, "1");
    EXPECT_EQ(readSetting("Period"), "1");
    EXPECT_FALSE(checked("mnu_PY_P2"));
    EXPECT_FALSE(shown("mnuECPrep"));
    EXPECT_EQ(w().windowTitle().toStdString(), "Corvanta MAIN MENU \\ FY 2003-04 \\ P-1");
}

TEST_F(MainWindowFrameTest, PeriodWithoutEnginesIsToldAndStays) {
    logOnAs(2);
    open();
    exec("delete from ComponentConfiguration where PERIOD_ID = 3");
    w().mnuPeriod_Annual_Click();
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_NE(messages->last().text.find("No Validation Component defined in database"), std::string::npos);
    EXPECT_NE(messages->last().text.find("No Calculation Component defined in database"), std::string::npos);
    EXPECT_EQ(app().gGlobalParam.ReportPeriod, 3);
    EXPECT_TRUE(checked("mnuPeriod_Annual"));
    EXPECT_TRUE(w().isEnabled());
    clearMessages();
}

// ---------------------------------------------------------------- opening and closing

TEST_F(MainWindowFrameTest, LogoutClearsTheMarksAndReturnsToTheLogon) {
    logOnAs(2);
    open();
    exec("update QEL_LEAS set SELECTED = 'Yes'");
    exec("update KVR_TOLV_FORMS set SELECTED = 'Yes'");
    w().mnuNew_Logout_Click();
    EXPECT_EQ(messages->log().size(), 0u);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(waitWindow(), nullptr);
    expectLoggedOut();
    // The district's own LEAs lose their marks; other LEAs keep theirs; the catalogue loses all.
    EXPECT_EQ(CLng(scalar("select count(*) from QEL_LEAS where SCHOOL_DISTRICT_ID = 61003 and SELECTED = 'Yes'")), 0);
    EXPECT_GT(CLng(scalar("select count(*) from QEL_LEAS where SCHOOL_DISTRICT_ID = 61004 and SELECTED = 'Yes'")), 0);
    EXPECT_EQ(CLng(scalar("select count(*) from KVR_TOLV_FORMS where SELECTED = 'Yes'")), 0);
    EXPECT_TRUE(gLogOut().empty());
    EXPECT_TRUE(gAdoUtils().isOpen());  // the program goes on with the same connection

    // The next logon opens a fresh window.
    logOnAs(9);
    open();
    EXPECT_EQ(w().GParam.LogonUserGroup, 7);
    EXPECT_TRUE(checked("mnuTAX_SD"));
}

TEST_F(MainWindowFrameTest, LogoutShowsANewLogonDialog) {
    QPointer<LogonWindow> logon;
    setLogonReopener([&] { logon = showLogonDialog(); });
    logOnAs(2);
    open();
    w().mnuNew_Logout_Click();
    settle();
    EXPECT_TRUE(window.isNull());
    ASSERT_FALSE(logon.isNull());
    EXPECT_TRUE(logon->isVisible());
    EXPECT_FALSE(logon->isModal());
    delete logon.data();
}

TEST_F(MainWindowFrameTest, UnloadClearsTheMarksOfTheLogonScope) {
    const std::tuple<int, const char*, int> cases[] = {
        {1, "COUNTY_ID = 7", 0},            // county office: its county
        {5, "SCHOOL_ID = 730003", 0},       // charter school: its school
        {7, "COUNTY_ID = 7", 30},           // SELPA: no LEA statement
    };
    for (const auto& [contact, scope, left] : cases) {
        SCOPED_TRACE(scope);
        logOnAs(contact);
        open();
        exec("update QEL_LEAS set SELECTED = 'Yes'");
        w().mnuNew_Exit_Click();
        settle();
        EXPECT_TRUE(window.isNull());
        EXPECT_EQ(CLng(scalar(std::string("select count(*) from QEL_LEAS where SELECTED = 'Yes' and ") + scope)), left);
        EXPECT_EQ(logonReopened, 0);
    }
}

TEST_F(MainWindowFrameTest, ExitEndsWithTheConnectionClosed) {
    logOnAs(2);
    open();
    w().close();  // the close box behaves as Exit
    settle();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(logonReopened, 0);
    EXPECT_FALSE(gAdoUtils().isOpen());
}

TEST_F(MainWindowFrameTest, WindowFitsTheScreenAndListsFollowItsSize) {
    logOnAs(1);
    open();
    w().mnuLEA_Charter_Attendance_Click();
    pickLea({7, 61004, 730003});
    const QSize size = w().frameGeometry().size();
    EXPECT_LE(size.width(), 1366);
    EXPECT_LE(size.height(), 768);
    const int leaHeight = w().dgLEA->height();
    w().resize(1200, 720);
    EXPECT_EQ(w().dgLEA->width(), w().centralWidget()->width() - 2 * w().dgLEA->x());
    EXPECT_EQ(w().dgLEA->height(), leaHeight);
    EXPECT_GT(w().dgForms->height(), 300);
    EXPECT_LE(w().dgForms->geometry().bottom(), w().centralWidget()->height());
    w().resize(860, 640);
    // Pictures to look at: the charter list, and the SELPA list of a corrected period.
    const QString folder = qEnvironmentVariable("CORVANTA_RENDER_DIR", QString::fromStdString(dir.path()));
    EXPECT_TRUE(w().grab().save(folder + "/main_window.png"));
    w().mnu_PY_Annual_Click();
    w().mnuSELPA_Click();
    pickLea({7, 61003, 0});
    EXPECT_TRUE(w().grab().save(folder + "/main_window_selpa_corrected.png"));
}

// ---------------------------------------------------------------- forecasting

TEST_F(MainWindowFrameTest, FirstForecastIsCopiedWithItsSnapshotsAndLogsOut) {
    logOnAs(1);
    open();
    w().mnuFY0_Click();
    const std::string file = forecastFile("2003 - 04");
    ASSERT_TRUE(exists(file));
    EXPECT_EQ(temporariesOf(file), std::vector<std::string>{});
    EXPECT_TRUE(messages->log().empty());  // no question on a first use
    auto db = Database::open(file);
    EXPECT_EQ(CLng(db->scalar("select count(*) from ParamActual")), CLng(db->scalar("select count(*) from Param")));
    EXPECT_EQ(CLng(db->scalar("select count(*) from PreloadActual")), CLng(db->scalar("select count(*) from Preload")));
    EXPECT_EQ(db->columns("ParamActual"), db->columns("Param"));
    // The registered database's SELPA originals give way to the parameters as the forecast copied them.
    EXPECT_EQ(CLng(db->scalar("select count(*) from LeaSelpaParamsActual")), CLng(db->scalar("select count(*) from LeaSelpaParams")));
    EXPECT_EQ(CLng(db->scalar("select count(*) from LeaSelpaParams p join LeaSelpaParamsActual a using (FISCAL_YEAR, "
                              "AU_COUNTY, SCHOOL_DISTRICT_ID, SCHOOL_ID) where p.InAllocSDC1 is not a.InAllocSDC1")),
              0);
    db.reset();
    EXPECT_FALSE(Database::open(database())->tableExists("ParamActual"));  // the registered database is untouched
    auto& g = app().gGlobalParam;
    EXPECT_TRUE(g.ForecastingMode);
    EXPECT_EQ(app().gForecastingCaption, "Forecasting Mode 2003 - 04");
    EXPECT_EQ(connectedFile(), file);
    EXPECT_EQ(g.ReportPeriod, 1);
    expectLoggedOut();

    // The next opening shows the mode.
    logOnAs(1);
    open();
    EXPECT_EQ(panel(4), "Forecasting 2003-2004");
    EXPECT_TRUE(checked("mnuFY0"));
    EXPECT_FALSE(enabled("mnuNew_Import"));
    EXPECT_FALSE(enabled("mnuNew_Export"));
    EXPECT_TRUE(enabled("mnuTools_Forecasting_Param"));

    // Choosing the ticked year goes back to the registered database.
    w().mnuFY0_Click();
    EXPECT_FALSE(g.ForecastingMode);
    EXPECT_EQ(connectedFile(), database());
    EXPECT_TRUE(exists(file));  // the forecast stays on disk
    expectLoggedOut(2);
}

TEST_F(MainWindowFrameTest, LaterYearsCopyThePreviousForecast) {
    logOnAs(1);
    open();
    w().mnuFY0_Click();
    expectLoggedOut();
    mark(forecastFile("2003 - 04"), "forecast 2003");
    open();
    w().mnuFY1_Click();  // from the FY 2003-04 forecast, no question: its file is new
    EXPECT_TRUE(messages->log().empty());
    EXPECT_EQ(markOf(forecastFile("2004 - 05")), "forecast 2003");
    EXPECT_EQ(connectedFile(), forecastFile("2004 - 05"));
    EXPECT_EQ(ForecastYearIndex(), 1);
    expectLoggedOut(2);
}

TEST_F(MainWindowFrameTest, ExistingForecastIsKeptOnNoAndReplacedOnYes) {
    const std::string file = forecastFile("2003 - 04");
    ASSERT_TRUE(QFile::copy(QString::fromStdString(database()), QString::fromStdString(file)));
    mark(file, "edited forecast");
    logOnAs(1);
    open();

    // No: the existing file is used unchanged.
    messages->answer(answer::No);
    w().mnuFY0_Click();
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_EQ(messages->last().title, "Forecasting");
    EXPECT_EQ(messages->last().text,
              "Do you want to copy the 2003-2004 year's latest data to the forecasting database? \r\n"
              "If Yes, all data in the forecasting database will be overwritten!");
    EXPECT_EQ(messages->last().icon, MsgIcon::Question);
    EXPECT_EQ(markOf(file), "edited forecast");
    EXPECT_FALSE(Database::open(file)->tableExists("ParamActual"));  // no snapshot of a kept file
    EXPECT_EQ(connectedFile(), file);
    expectLoggedOut();

    // Back to certification (the ticked year), then Yes: a fresh copy takes the old one's place.
    open();
    w().mnuFY0_Click();
    expectLoggedOut(2);
    clearMessages();
    messages->answer(answer::Yes);
    open();
    w().mnuFY0_Click();
    EXPECT_EQ(markOf(file), "Other");
    EXPECT_TRUE(Database::open(file)->tableExists("PreloadActual"));
    EXPECT_EQ(connectedFile(), file);
    expectLoggedOut(3);
}

// A forecast an older version made is brought up to this version's tables when it is taken into
// use, a copy of it kept beside it; one a newer version made is told and left as it was, and
// certification mode comes back.
TEST_F(MainWindowFrameTest, AnOlderForecastIsBroughtUpWhenItIsTakenIntoUse) {
    struct Case {
        const char* name;
        const char* sql;
        bool takenIntoUse;
    };
    for (const Case& c : {Case{"older", "ALTER TABLE ADAAttCoeCHCsSe RENAME COLUMN resCountyname TO RES_COUNTY_NAME; "
                                        "PRAGMA user_version = 0",
                               true},
                          Case{"newer", "PRAGMA user_version = 99", false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        logonReopened = 0;
        const std::string file = forecastFile("2003 - 04");
        ASSERT_TRUE(QFile::copy(QString::fromStdString(database()), QString::fromStdString(file)));
        mark(file, "edited forecast");
        Database::open(file)->executeScript(c.sql);
        logOnAs(1);
        open();
        messages->answer(answer::No);
        w().mnuFY0_Click();
        ASSERT_EQ(messages->log().size(), 2u) << ::testing::PrintToString(messages->texts());
        const std::string copy =
            folder() + "/Data/QELLEA_Forecast2003 - 04_v0_" + QDate::currentDate().toString("yyyy-MM-dd").toStdString() + ".db";
        EXPECT_EQ(markOf(file), "edited forecast");
        if (c.takenIntoUse) {
            EXPECT_EQ(messages->last().text, "QELLEA Database at\r\n" + file +
                                                 "\r\nwas brought up to the tables of this version of the program "
                                                 "(version 1).\r\nA copy of it as it was is kept at\r\n" + copy);
            EXPECT_EQ(Database::open(file)->columnName("ADAAttCoeCHCsSe", "resCountyname"), "resCountyname");
            EXPECT_TRUE(exists(copy));
            EXPECT_TRUE(app().gGlobalParam.ForecastingMode);
            EXPECT_EQ(connectedFile(), file);
        } else {
            EXPECT_EQ(messages->last().text.rfind("QELLEA Database at\r\n" + file +
                                                      "\r\ncannot be brought up to the tables of this version of the "
                                                      "program: it was made by a newer version of the program",
                                                  0),
                      0u)
                << messages->last().text;
            EXPECT_FALSE(exists(copy));
            EXPECT_FALSE(app().gGlobalParam.ForecastingMode);
            EXPECT_EQ(connectedFile(), database());
        }
        expectLoggedOut();
        window.clear();
    }
}

TEST_F(MainWindowFrameTest, MissingPriorForecastIsToldAndNothingIsLost) {
    logOnAs(1);
    open();
    // FY 2005-06 needs the FY 2004-05 forecast.
    w().mnuFY2_Click();
    ASSERT_EQ(messages->texts(), std::vector<std::string>{"Prior year 2004-2005 forecasted database is not available. Cannot continue.."});
    EXPECT_EQ(messages->last().title, "Forecasting");
    EXPECT_FALSE(exists(forecastFile("2005 - 06")));
    EXPECT_FALSE(app().gGlobalParam.ForecastingMode);
    EXPECT_EQ(ForecastYearIndex(), -1);
    EXPECT_EQ(connectedFile(), database());
    expectLoggedOut();

    // An existing FY 2005-06 forecast survives a Yes whose source is missing.
    Database::create(forecastFile("2005 - 06"))->execute("create table Keep (x integer)");
    clearMessages();
    messages->answer(answer::Yes);
    open();
    w().mnuFY2_Click();
    EXPECT_EQ(messages->texts().size(), 2u);
    EXPECT_TRUE(Database::open(forecastFile("2005 - 06"))->tableExists("Keep"));
    EXPECT_EQ(connectedFile(), database());
    expectLoggedOut(2);
}

TEST_F(MainWindowFrameTest, UnreadableSourceLeavesTheForecastAsItWas) {
    // FY 2004-05 is copied from the FY 2003-04 forecast, which is no database.
    const std::string source = forecastFile("2003 - 04");
    const std::string target = forecastFile("2004 - 05");
    {
        QFile broken(QString::fromStdString(source));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a database");
    }
    ASSERT_TRUE(QFile::copy(QString::fromStdString(database()), QString::fromStdString(target)));
    mark(target, "edited forecast");
    // What a copy killed before left, its temporary file and the journal it was writing: the start's
    // clean-up removes it, not a forecast (it may be another writer's).
    for (const char* left : {".tmp", ".tmp-journal"})
        ASSERT_TRUE(QFile::copy(QString::fromStdString(database()), QString::fromStdString(target + left)));
    logOnAs(1);
    open();
    messages->answer(answer::Yes);
    w().mnuFY1_Click();
    ASSERT_EQ(messages->log().size(), 2u);
    EXPECT_EQ(messages->log()[0].text.rfind("Do you want to copy the forecasted 2003-2004 year's", 0), 0u);
    // Told with SQLite's reason, not as a lock: nothing holds the file.
    EXPECT_EQ(messages->last().text, "Cannot copy the database '" + source + "' to '" + target +
                                         "': file is not a database. The forecast was left as it was.");
    EXPECT_EQ(markOf(target), "edited forecast");
    EXPECT_EQ(temporariesOf(target), (std::vector<std::string>{"QELLEA_Forecast2004 - 05.db.tmp", "QELLEA_Forecast2004 - 05.db.tmp-journal"}));
    EXPECT_FALSE(app().gGlobalParam.ForecastingMode);
    EXPECT_EQ(connectedFile(), database());
    expectLoggedOut();
}

// The names removed from a folder and moved into it, in the order the system did it.
class FolderChanges {
public:
    explicit FolderChanges(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_DELETE | IN_MOVED_TO);
    }
    ~FolderChanges() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderChanges(const FolderChanges&) = delete;
    FolderChanges& operator=(const FolderChanges&) = delete;
    bool watching() const { return fd_ >= 0; }
    // "removed NAME" and "named NAME", as far as they have come.
    std::vector<std::string> seen() {
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0) seen_.push_back(std::string(e->mask & IN_DELETE ? "removed " : "named ") + e->name);
                p += sizeof(inotify_event) + e->len;
            }
        }
        return seen_;
    }

private:
    int fd_;
    std::vector<std::string> seen_;
};

// What a crash leaves beside a forecast: its own write-ahead log, holding a write that never
// reached the file, or, killed between the rename of a new copy and the removal of the old log,
// the replaced forecast's log beside the new file. SQLite reads a log beside a file as that file's
// own, so the new forecast would open malformed. Replacing the forecast removes them, and the
// forecast opens whole. A copy killed earlier leaves its temporary file and logs: they are no part
// of the new forecast, and stay for the start's clean-up.
TEST_F(MainWindowFrameTest, AForecastReplacedOverWhatACrashLeftOpensWhole) {
    const auto opensWhole = [](const std::string& path) {
        try {
            auto db = Database::open(path, OpenMode::ReadOnly);
            return textOf(db->scalar("PRAGMA integrity_check")) == "ok" &&
                   !textOf(db->scalar("select PY_REASON_DESC from PY_CORRECTION_REASON where PY_REASON_CODE = 5")).empty();
        } catch (const std::exception&) {
            return false;
        }
    };
    const auto copy = [](const std::string& from, const std::string& to) {
        QFile::remove(QString::fromStdString(to));
        return QFile::copy(QString::fromStdString(from), QString::fromStdString(to));
    };
    for (const bool newFileUnderTheName : {false, true}) {
        SCOPED_TRACE(newFileUnderTheName ? "a new forecast beside the replaced one's log" : "the forecast's own log");
        TearDown();
        SetUp();
        logonReopened = 0;
        const std::string file = forecastFile("2003 - 04");
        const std::string oldFile = folder() + "/old.db", oldLog = folder() + "/old.db-wal", probe = folder() + "/probe.db";
        // The old forecast in write-ahead mode, and its log holding a write that never reached it.
        ASSERT_TRUE(copy(database(), file));
        {
            auto old = Database::open(file);
            ASSERT_TRUE(old->useWriteAheadLog());
            ASSERT_TRUE(copy(file, oldFile));
            old->execute("update PY_CORRECTION_REASON set PY_REASON_DESC = 'edited forecast' where PY_REASON_CODE = 5");
            ASSERT_TRUE(copy(file + "-wal", oldLog));
        }
        if (newFileUnderTheName) {
            // A forecast copied afresh: its pages lie otherwise than the old one's.
            ASSERT_TRUE(copy(database(), file));
            Database::open(file)->executeScript("create table ParamActual as select * from Param; "
                                                "create table PreloadActual as select * from Preload");
        } else {
            ASSERT_TRUE(copy(oldFile, file));
        }
        ASSERT_TRUE(copy(oldLog, file + "-wal"));
        // The fixture as SQLite reads it: the old log makes the new file malformed.
        ASSERT_TRUE(copy(file, probe));
        ASSERT_TRUE(copy(oldLog, probe + "-wal"));
        ASSERT_EQ(opensWhole(probe), !newFileUnderTheName);
        // A rollback journal, left by a crash of a connection that had the old forecast in that mode.
        ASSERT_TRUE(copy(oldLog, file + "-journal"));
        // A copy killed part way: its temporary file with the journal it was writing, and a log.
        ASSERT_TRUE(copy(database(), file + ".tmp"));
        ASSERT_TRUE(copy(database(), file + ".tmp-journal"));
        ASSERT_TRUE(copy(database(), file + ".tmp-wal"));

        logOnAs(1);
        open();
        messages->answer(answer::Yes);
        FolderChanges changes(folder() + "/Data");
        ASSERT_TRUE(changes.watching());
        w().mnuFY0_Click();
        ASSERT_EQ(messages->log().size(), 1u) << ::testing::PrintToString(messages->texts());
        // A kill at any moment leaves no old log beside the new file: the logs go before the rename.
        const std::vector<std::string> seen = changes.seen();
        const auto named = std::find(seen.begin(), seen.end(), "named QELLEA_Forecast2003 - 04.db");
        ASSERT_NE(named, seen.end()) << ::testing::PrintToString(seen);
        for (const char* suffix : {"-wal", "-journal"})
            EXPECT_NE(std::find(seen.begin(), named, std::string("removed QELLEA_Forecast2003 - 04.db") + suffix), named)
                << suffix << " " << ::testing::PrintToString(seen);
        EXPECT_FALSE(exists(file + "-journal"));
        EXPECT_EQ(connectedFile(), file);
        EXPECT_TRUE(app().gGlobalParam.ForecastingMode);
        expectLoggedOut();
        gAdoUtils().CloseConn();
        EXPECT_TRUE(opensWhole(file));
        EXPECT_EQ(markOf(file), "Other");  // the registered database's, not the old forecast's
        EXPECT_TRUE(Database::open(file)->tableExists("ParamActual"));
        EXPECT_EQ(temporariesOf(file), (std::vector<std::string>{"QELLEA_Forecast2003 - 04.db.tmp", "QELLEA_Forecast2003 - 04.db.tmp-journal",
                                                                 "QELLEA_Forecast2003 - 04.db.tmp-wal"}));
        window.clear();
    }
}

// A copy the system refuses to put over what stands under the forecast's name because of what
// stands there (a folder, an earlier forecast it may not replace) is told as the old forecast that
// could not be deleted, with the system's reason, the earlier forecast byte for byte as it was. One that took the name but is not
// confirmed on disk (its folder not synced, a rename that took effect and answered an error) is
// told as the new forecast standing, not as the old one being deleted. A copy whose own sync is
// refused, whose rename fails otherwise, that another program removed before it was named, or
// whose folder another start's clean-up holds past the wait is a failed copy, told as such: the
// earlier forecast stands (or none was made). Certification mode comes back either way.
TEST_F(MainWindowFrameTest, AForecastThatCannotBeNamedIsToldWithTheSystemsReason) {
    static std::string temporary;
    CopyCalls removedBeforeTheSync = systemCopyCalls();
    removedBeforeTheSync.fsync = [](int fd) {
        const std::string path = pathOfDescriptor(fd);
        if (path.rfind(temporary, 0) == 0) ::unlink(path.c_str());
        return systemCopyCalls().fsync(fd);
    };
    CopyCalls heldByAStoppedCleanUp = systemCopyCalls();
    heldByAStoppedCleanUp.flock = [](int, int) {
        errno = EWOULDBLOCK;
        return -1;
    };
    CopyCalls renameRefused = systemCopyCalls();
    renameRefused.rename = [](const char*, const char*) {
        errno = EIO;
        return -1;
    };
    // As a sticky folder refuses a user the file of another under the name.
    CopyCalls renameNotPermitted = systemCopyCalls();
    renameNotPermitted.rename = [](const char*, const char*) {
        errno = EPERM;
        return -1;
    };
    // A network file system's lost answer: the rename took effect.
    CopyCalls renamedThenIoError = systemCopyCalls();
    renamedThenIoError.rename = [](const char* from, const char* to) {
        if (systemCopyCalls().rename(from, to) != 0) return -1;
        errno = EIO;
        return -1;
    };
    static int syncError = 0;
    CopyCalls copySyncRefused = systemCopyCalls();
    copySyncRefused.fsync = [](int fd) {
        if (pathOfDescriptor(fd).rfind(temporary, 0) != 0) return systemCopyCalls().fsync(fd);
        errno = syncError;
        return -1;
    };
    enum class Told { NotNamed, NotConfirmed, FailedCopy };
    struct Case {
        const char* name;
        bool folderUnderTheName;
        bool earlier;  // the year has a forecast already
        CopyCalls calls;
        Told told;
        std::string reason;
        bool folderSyncRefused = false;  // the sync of the case's own Data folder, made below
        int copySyncError = 0;           // the error the copy's own sync answers (copySyncRefused)
    };
    const std::string io = std::make_error_code(std::errc::io_error).message();
    const std::string gone = std::make_error_code(std::errc::no_such_file_or_directory).message();
    const Case cases[] = {
        {"a folder under the name", true, false, systemCopyCalls(), Told::NotNamed,
         std::make_error_code(std::errc::is_a_directory).message()},
        {"the folder not synced after the rename", false, false, systemCopyCalls(), Told::NotConfirmed, io, true},
        {"the rename refused for the earlier forecast it may not replace", false, true, renameNotPermitted, Told::NotNamed,
         std::make_error_code(std::errc::operation_not_permitted).message()},
        {"the rename refused with an I/O error", false, true, renameRefused, Told::FailedCopy, io},
        {"the rename refused with an I/O error, no forecast yet", false, false, renameRefused, Told::FailedCopy, io},
        {"the rename taking effect and answering an I/O error", false, true, renamedThenIoError, Told::NotConfirmed, io},
        {"the rename taking effect and answering an I/O error, no forecast yet", false, false, renamedThenIoError,
         Told::NotConfirmed, io},
        {"the copy's sync refused with an I/O error", false, true, copySyncRefused, Told::FailedCopy, io, false, EIO},
        {"the copy's sync refused as unsupported (EINVAL)", false, true, copySyncRefused, Told::FailedCopy,
         std::make_error_code(std::errc::invalid_argument).message(), false, EINVAL},
        // Its reason names the folder of the case's own program folder, made below.
        {"the folder held by another start's clean-up past the wait", false, true, heldByAStoppedCleanUp, Told::FailedCopy,
         " is held by another program, and no copy is written there while it holds the folder"},
        {"the copy removed before it is synced", false, true, removedBeforeTheSync, Told::FailedCopy, gone},
        {"the copy removed before it is synced, no forecast yet", false, false, removedBeforeTheSync, Told::FailedCopy, gone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        logonReopened = 0;
        const std::string dataFolder = folder() + "/Data";
        const std::string reason = c.reason.rfind(" is held", 0) == 0 ? "the folder " + dataFolder + c.reason : c.reason;
        const std::string file = forecastFile("2003 - 04");
        temporary = forecastTemporary(file);
        syncError = c.copySyncError;
        if (c.folderUnderTheName) ASSERT_TRUE(QDir().mkpath(QString::fromStdString(file + "/kept")));
        if (c.earlier) {
            ASSERT_TRUE(QFile::copy(QString::fromStdString(database()), QString::fromStdString(file)));
            mark(file, "edited forecast");
            messages->answer(answer::Yes);  // the overwrite question
        }
        const std::string before = c.earlier ? fileBytes(file) : std::string();
        logOnAs(1);
        open();
        {
            TestCopyCalls calls(c.folderSyncRefused ? folderSyncRefused(dataFolder) : c.calls);
            w().mnuFY0_Click();
        }
        const char* const back = "\r\nClick OK to switch back to Certification mode...";
        const std::string told =
            c.told == Told::NotNamed       ? "Deleting old Forecasting database: " + reason + back
            : c.told == Told::NotConfirmed ? "The new Forecasting database " + file +
                                                 " was written, but the system could not confirm that it is on disk: " +
                                                 reason + back
                                           : "Cannot copy the database '" + database() + "' to '" + file + "': " + reason +
                                                 ". " + (c.earlier ? "The forecast was left as it was." : "No forecast was made.");
        const auto texts = messages->texts();
        ASSERT_EQ(texts.size(), c.earlier ? 2u : 1u) << ::testing::PrintToString(texts);
        EXPECT_EQ(texts.back(), told);
        if (c.told != Told::FailedCopy) EXPECT_EQ(messages->last().title, "Forecasting");
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(file + "/kept")), c.folderUnderTheName);
        if (c.told == Told::NotConfirmed) {
            // The new forecast stands under the name: the registered database's copy, with its snapshots.
            EXPECT_EQ(markOf(file), "Other");
            EXPECT_TRUE(Database::open(file)->tableExists("ParamActual"));
        } else if (c.earlier) {
            EXPECT_TRUE(fileBytes(file) == before) << "the earlier forecast was changed";
        } else {
            EXPECT_FALSE(exists(file));
        }
        EXPECT_EQ(temporariesOf(file), std::vector<std::string>{});
        EXPECT_FALSE(app().gGlobalParam.ForecastingMode);
        EXPECT_EQ(connectedFile(), database());
        expectLoggedOut();
        window.clear();
    }
}

// Another program's start (another user's, from the same program folder) cleaning up what stopped
// copies left, while a forecast is being written: the forecast's temporary file is left to it, and
// the forecast takes its name.
TEST_F(MainWindowFrameTest, AnotherStartsCleanUpWhileAForecastIsWrittenLeavesItsCopy) {
    static std::string temporary, base, registered;
    CopyCalls cleanUpAtTheSync = systemCopyCalls();
    cleanUpAtTheSync.fsync = [](int fd) {
        if (pathOfDescriptor(fd).rfind(temporary, 0) == 0) removeLeftCopies(registered, base);
        return systemCopyCalls().fsync(fd);
    };
    const std::string file = forecastFile("2003 - 04");
    temporary = forecastTemporary(file);
    base = folder();
    registered = database();
    logOnAs(1);
    open();
    {
        TestCopyCalls calls(cleanUpAtTheSync);
        w().mnuFY0_Click();
    }
    EXPECT_TRUE(messages->texts().empty()) << ::testing::PrintToString(messages->texts());
    EXPECT_TRUE(app().gGlobalParam.ForecastingMode);
    EXPECT_EQ(connectedFile(), file);
    EXPECT_EQ(temporariesOf(file), std::vector<std::string>{});
    expectLoggedOut();
    gAdoUtils().CloseConn();
    EXPECT_TRUE(Database::open(file)->tableExists("ParamActual"));
}

// Another program (another user's, from the same program folder) writing its forecast of the same
// year while this one is written: each writes a temporary of its own, so that neither removes the
// other's; this forecast takes the name, and the other's copy stands as it was written.
TEST_F(MainWindowFrameTest, TwoForecastsOfOneYearWrittenAtOnceBothGoOn) {
    static std::string head, others;
    static std::unique_ptr<CopyInProgress> otherWriting;
    static const std::string othersBytes(64 * 1024, 'o');
    CopyCalls anotherWriterStarts = systemCopyCalls();
    anotherWriterStarts.backupStep = [](sqlite3_backup* backup, int pages) {
        if (others.empty()) {
            otherWriting = std::make_unique<CopyInProgress>(head);
            std::error_code made;
            others = ownTemporary(head, made);
            std::ofstream(others, std::ios::binary) << othersBytes;
        }
        return systemCopyCalls().backupStep(backup, pages);
    };
    const std::string file = forecastFile("2003 - 04");
    head = forecastTemporary(file);
    others.clear();
    logOnAs(1);
    open();
    {
        TestCopyCalls calls(anotherWriterStarts);
        w().mnuFY0_Click();
    }
    ASSERT_FALSE(others.empty()) << "the other writer never started";
    EXPECT_TRUE(messages->texts().empty()) << ::testing::PrintToString(messages->texts());
    EXPECT_TRUE(app().gGlobalParam.ForecastingMode);
    EXPECT_EQ(connectedFile(), file);
    EXPECT_EQ(temporariesOf(file), std::vector<std::string>{std::filesystem::path(others).filename().string()});
    EXPECT_TRUE(fileBytes(others) == othersBytes) << "the other writer's copy was changed";
    otherWriting.reset();
    expectLoggedOut();
    gAdoUtils().CloseConn();
    EXPECT_TRUE(Database::open(file)->tableExists("ParamActual"));
}

// A forecast that cannot be written whole (no room for the copy, or for its snapshot tables, on a
// full disk or past a file-size limit; room for the copy but none for the journal of its switch out
// of write-ahead-log mode) is never named: the earlier forecast stays byte for byte (or the year
// stays without one), no temporary file or log of it is left, and the failure is told in one box,
// the forecast's own, whichever step ran out of room: it names both files and the reason, with the
// system's where SQLite had one, not a lock.
TEST_F(MainWindowFrameTest, AForecastThatCannotBeWrittenWholeLeavesTheEarlierOneAsItWas) {
    enum class Room { FileSizeLimit, SmallDisk, NoneForTheJournal };
    struct Case {
        const char* name;
        Room room;
        long long pagesPastTheCopy;  // room beyond the copy's own pages; negative: less than the copy
        bool earlier;                // the year has a forecast already
        const char* reason;
    };
    const Case cases[] = {
        {"a file-size limit below the copy", Room::FileSizeLimit, -100, true, "disk I/O error (File too large)"},
        {"a file-size limit below the copy, no forecast yet", Room::FileSizeLimit, -100, false,
         "disk I/O error (File too large)"},
        {"a file-size limit a few pages past the copy", Room::FileSizeLimit, 2, true, "disk I/O error (File too large)"},
        {"a full disk below the copy", Room::SmallDisk, -100, true, "database or disk is full"},
        {"a full disk one page past the copy", Room::SmallDisk, 1, true, "database or disk is full"},
        {"a full disk a few pages past the copy", Room::SmallDisk, 2, true, "database or disk is full"},
        {"a full disk a few pages past the copy, no forecast yet", Room::SmallDisk, 2, false, "database or disk is full"},
        {"room for the copy, none for its switch's journal", Room::NoneForTheJournal, 0, true, "database or disk is full"},
        {"room for the copy, none for its switch's journal, no forecast yet", Room::NoneForTheJournal, 0, false,
         "database or disk is full"},
    };
    std::vector<std::string> notRun;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.room == Room::SmallDisk && ::geteuid() != 0) {
            notRun.push_back(c.name);
            continue;
        }
        TearDown();
        SetUp();
        logonReopened = 0;
        gAdoUtils().CloseConn();  // the registered database whole in its file
        long long pageSize = 0, copySize = 0;
        {
            auto db = Database::open(database(), OpenMode::ReadOnly);
            pageSize = CLng(db->scalar("PRAGMA page_size"));
            copySize = CLng(db->scalar("PRAGMA page_count")) * pageSize;
        }
        gAdoUtils().OpenConn();
        logOnAs(1);
        open();
        // On a small disk the forecasts' Data folder lies on it, with the earlier forecast.
        std::unique_ptr<SmallDisk> disk;
        if (c.room == Room::SmallDisk) {
            const long long earlierSize = c.earlier ? static_cast<long long>(std::filesystem::file_size(database())) : 0;
            disk = std::make_unique<SmallDisk>(static_cast<int>((earlierSize + copySize + c.pagesPastTheCopy * pageSize) / 1024) + 4);
            ASSERT_TRUE(disk->mounted());
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(disk->file("Data"))));
            app().gGlobalParam.BasePath = disk->path();
        }
        const std::string file = forecastFile(app().gGlobalParam.BasePath, 0);
        if (c.earlier) {
            ASSERT_TRUE(QFile::copy(QString::fromStdString(database()), QString::fromStdString(file)));
            mark(file, "edited forecast");
            messages->answer(answer::Yes);  // the overwrite question
        }
        const std::string before = fileBytes(file);
        {
            std::unique_ptr<FileSizeLimit> limit;
            if (c.room == Room::FileSizeLimit) limit = std::make_unique<FileSizeLimit>(copySize + c.pagesPastTheCopy * pageSize);
            std::unique_ptr<NoRoomForJournal> noRoom;
            if (c.room == Room::NoneForTheJournal) noRoom = std::make_unique<NoRoomForJournal>(file + ".tmp");
            w().mnuFY0_Click();
            if (noRoom) EXPECT_GT(noRoom->refused(), 0) << "the journal was never written";
        }
        const auto texts = messages->texts();
        ASSERT_EQ(texts.size(), c.earlier ? 2u : 1u) << ::testing::PrintToString(texts);
        EXPECT_NE(messages->last().title, "Exception");
        EXPECT_EQ(texts.back(), "Cannot copy the database '" + database() + "' to '" + file + "': " + c.reason + ". " +
                                    (c.earlier ? "The forecast was left as it was." : "No forecast was made."));
        EXPECT_TRUE(fileBytes(file) == before) << "the earlier forecast was changed";
        std::vector<std::string> data;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
            if (e.path().filename().string().rfind("QELLEA_Forecast", 0) == 0) data.push_back(e.path().filename().string());
        EXPECT_EQ(data, c.earlier ? std::vector<std::string>{"QELLEA_Forecast2003 - 04.db"} : std::vector<std::string>{});
        EXPECT_FALSE(app().gGlobalParam.ForecastingMode);
        EXPECT_EQ(connectedFile(), database());
        expectLoggedOut();
        messages->clear();
        window.clear();
        app().gGlobalParam.BasePath = folder();
    }
    // The other rows have run; the test shows as not run, not as passed.
    if (!notRun.empty())
        GTEST_SKIP() << "not run: " << ::testing::PrintToString(notRun) << " (a small disk needs root; these tests run as uid "
                     << ::geteuid() << ")";
}

// A source another program holds is told as a lock, naming it; the year's earlier forecast stays.
TEST_F(MainWindowFrameTest, ASourceAnotherProgramHoldsIsToldAsALock) {
    const std::string source = forecastFile("2003 - 04");
    const std::string target = forecastFile("2004 - 05");
    for (const std::string& f : {source, target})
        ASSERT_TRUE(QFile::copy(QString::fromStdString(database()), QString::fromStdString(f)));
    mark(target, "edited forecast");
    // Another program writing the FY 2003-04 forecast in rollback-journal mode holds it exclusively.
    auto holder = Database::open(source);
    holder->executeScript("PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE; "
                          "UPDATE PY_CORRECTION_REASON SET PY_REASON_DESC = 'held' WHERE PY_REASON_CODE = 5");
    logOnAs(1);
    open();
    messages->answer(answer::Yes);
    w().mnuFY1_Click();
    ASSERT_EQ(messages->log().size(), 2u) << ::testing::PrintToString(messages->texts());
    EXPECT_EQ(messages->last().text, source + " is currently open and locked by another process. Cannot continue.");
    holder.reset();
    EXPECT_EQ(markOf(target), "edited forecast");
    EXPECT_EQ(temporariesOf(target), std::vector<std::string>{});
    EXPECT_FALSE(app().gGlobalParam.ForecastingMode);
    expectLoggedOut();
}

// The forecast as the tests' other user takes it (the user who runs the tests where that is not
// root): the program folder and all it holds are theirs, and they open the shared connection.
class ForecastAsTheUser : public MainWindowFrameTest, protected WithheldFromTheUser {
public:
    ForecastAsTheUser() : MainWindowFrameTest(TempDir::OtherUsers) {}

protected:
    void SetUp() override {
        MainWindowFrameTest::SetUp();
        actAsTheUserIn(folder());
    }
    void TearDown() override {
        as.reset();
        MainWindowFrameTest::TearDown();
    }

    // A forecast kept (answered No) and a previous year's forecast copied from (answered Yes), each
    // kept from the user as `how` keeps it: the box names it, its owner where that is another user,
    // and the command that gives it back, with Retry and Cancel; never "cannot be brought up to the
    // tables", never a lock. Cancel goes back to certification mode with every forecast as it was;
    // Retry once the file is given back goes on into the forecast.
    void toldAndGivenBack(const Withheld& how) {
        struct Case {
            const char* name;
            int year;
            int answer;
            const char* question;
        };
        const Case cases[] = {
            {"the forecast kept", 0, answer::No, "Do you want to copy the 2003-2004 year's"},
            {"the previous year's forecast copied", 1, answer::Yes, "Do you want to copy the forecasted 2003-2004 year's"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(how.name) + ", " + c.name);
            TearDown();
            SetUp();
            logonReopened = 0;
            // The FY 2003-04 forecast is kept from the user: the one taken into use, or the one copied.
            const std::string earlier = forecastFile("2003 - 04"), later = forecastFile("2004 - 05");
            for (const auto& [file, text] : {std::pair{earlier, "forecast 2003"}, std::pair{later, "edited forecast"}}) {
                std::error_code copied;
                std::filesystem::copy_file(database(), file, copied);
                ASSERT_FALSE(copied) << copied.message();
                mark(file, text);
            }
            const std::string target = c.year == 0 ? earlier : later;
            withhold(earlier, how);
            const std::string withheld = state(earlier), targetBefore = state(target);
            const std::string box = "QELLEA Database at\r\n" + earlier + "\r\ncannot be read: " + std::strerror(EACCES) +
                                    how.told(earlier, user.name);

            logOnAs(1);
            open();
            messages->answer(c.answer).answer(answer::Cancel);
            c.year == 0 ? w().mnuFY0_Click() : w().mnuFY1_Click();
            ASSERT_EQ(messages->texts().size(), 2u) << ::testing::PrintToString(messages->texts());
            EXPECT_EQ(messages->texts()[0].rfind(c.question, 0), 0u) << messages->texts()[0];
            EXPECT_EQ(messages->texts()[1], box);
            EXPECT_EQ(messages->last().buttons, MsgButtons::RetryCancel);
            EXPECT_FALSE(app().gGlobalParam.ForecastingMode);
            EXPECT_EQ(connectedFile(), database());
            EXPECT_EQ(state(earlier), withheld);
            EXPECT_EQ(state(target), targetBefore);
            EXPECT_EQ(temporariesOf(target), std::vector<std::string>{});
            expectLoggedOut();

            clearMessages();
            open();
            messages->answer(c.answer).answer(answer::Retry);
            messages->whileShown([&](const Message& m) {
                if (m.buttons == MsgButtons::RetryCancel) giveBack(earlier);
            });
            c.year == 0 ? w().mnuFY0_Click() : w().mnuFY1_Click();
            messages->whileShown(nullptr);
            ASSERT_EQ(messages->texts().size(), 2u) << ::testing::PrintToString(messages->texts());
            EXPECT_EQ(messages->texts()[1], box);
            EXPECT_TRUE(app().gGlobalParam.ForecastingMode);
            EXPECT_EQ(connectedFile(), target);
            EXPECT_EQ(markOf(target), "forecast 2003");
            expectLoggedOut(2);
            window.clear();
        }
    }
};

TEST_F(ForecastAsTheUser, AForecastOfTheUsersOwnTheyMayNotReadIsToldSo) {
    toldAndGivenBack({"the user's own, no rights", user.uid, 0, toldOfTheUsers});
}

TEST_F(ForecastAsTheUser, AForecastOfRootsIsToldWithItsOwnerAndTheCommandThatGivesItBack) {
    if (!as->acting()) GTEST_SKIP() << "a forecast of root's the user cannot read needs the tests to run as root; they run as uid " << ::geteuid();
    toldAndGivenBack({"root's, 0600", 0, 0600, toldOfRoots});
}

TEST_F(MainWindowFrameTest, ForecastingParametersWorkOnlyInForecastingMode) {
    logOnAs(2);
    open();
    w().mnuPreload_Click();
    w().mnuSelpaParams_Click();
    w().mnuParam_Click();
    EXPECT_TRUE(messages->log().empty());
    EXPECT_EQ(waitWindow(), nullptr);
    app().gGlobalParam.ForecastingMode = true;
    w().mnuPreload_Click();  // the district has preloads: nothing to say
    EXPECT_TRUE(messages->log().empty());
    // Coldwater's SELPA parameters set aside: the district has none to open.
    exec("delete from LeaSelpaParams where SCHOOL_DISTRICT_ID = 61003");
    w().mnuSelpaParams_Click();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"No matching SELPA parameters available for this login. Cannot continue.."});
    exec("delete from Preload where SCHOOL_DISTRICT_ID = 61003");
    w().mnuPreload_Click();
    EXPECT_EQ(messages->last().text, "Preloads are not available for the selected Lea type.");
    w().mnuParam_Click();
    ASSERT_NE(waitWindow(), nullptr);
    EXPECT_EQ(waitWindow()->message(), "Processing data...  Please wait");
}

// ---------------------------------------------------------------- reconciliation

TEST_F(MainWindowFrameTest, ReconciliationFollowsTheDialogsOutcome) {
    logOnAs(1);
    open();
    bool cancel = true;
    bool attach = false;
    int dialogs = 0;
    const std::string recon = folder() + "/Data/QELLEA_Recon.db";
    QFile::copy(QString::fromStdString(database()), QString::fromStdString(recon));
    mainWindowOpeners().reconciliation = [&] {
        ++dialogs;
        if (attach) {
            // What the dialog does when it attaches the chosen file.
            app().gGlobalParam.ReconciliationMode = true;
            gAdoUtils().CloseConn();
            gAdoUtils().ResetMDBFile(recon);
            gAdoUtils().OpenConn();
        }
        return cancel;
    };
    w().mnuReconciliation_Click();  // Cancel
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(checked("mnuReconciliation"));
    EXPECT_FALSE(window.isNull());
    EXPECT_EQ(logonReopened, 0);

    cancel = false;
    attach = true;
    w().mnuReconciliation_Click();
    EXPECT_EQ(app().gForecastingCaption, "Reconciliation Mode");
    EXPECT_EQ(connectedFile(), recon);
    expectLoggedOut();

    open();
    EXPECT_EQ(panel(4), "Reconciliation");
    EXPECT_TRUE(checked("mnuReconciliation"));
    w().mnuReconciliation_Click();  // switching off needs no dialog
    EXPECT_EQ(dialogs, 2);
    EXPECT_FALSE(app().gGlobalParam.ReconciliationMode);
    EXPECT_EQ(connectedFile(), database());
    EXPECT_TRUE(app().gForecastingCaption.empty());
    expectLoggedOut(2);
}

// ---------------------------------------------------------------- openers

TEST_F(MainWindowFrameTest, ContactInformationOfTheCurrentLea) {
    logOnAs(1);
    open();
    std::vector<ImportContact> shownContacts;
    mainWindowOpeners().contactInformation = [&](const ImportContact& c) { shownContacts.push_back(c); };
    w().mnuLEA_SD_Attendance_Click();
    pickLea({7, 61004, 0});
    w().mnuTools_ContactInfo_Click();
    ASSERT_EQ(shownContacts.size(), 1u);
    EXPECT_EQ(shownContacts[0].ContactName, "Casey Morrow");
    EXPECT_EQ(shownContacts[0].County, "Brannoch");
    EXPECT_EQ(shownContacts[0].SDist, "Dunmere Unified School District");
    EXPECT_EQ(shownContacts[0].Phone, "(530)555-0121 * ");
    EXPECT_EQ(shownContacts[0].Fax, "");
    EXPECT_EQ(shownContacts[0].UserGroup, 3);
    EXPECT_EQ(app().gContactEditMode, "ImportContact");
    // Another period has no contact row for the LEA.
    w().mnuPeriod_P2_Click();
    pickLea({7, 61004, 0});
    w().mnuTools_ContactInfo_Click();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Contact Information is not available for the selected LEA."});
    EXPECT_EQ(shownContacts.size(), 1u);
}

TEST_F(MainWindowFrameTest, OpenersHandTheWindowsContextAndRestoreTheLists) {
    exec("insert into CONTACTS (id, CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR) "
         "values (90, 'Test Fenwarra Office', 2, 52, 10520, 0, 2003)");
    logOnAs(90);
    open();
    GlobalParam* handed = nullptr;
    int asciiImports = 0, users = 0;
    mainWindowOpeners().importCertified = [&](GlobalParam& p) { handed = &p; };
    mainWindowOpeners().importAscii = [&] { ++asciiImports; };
    mainWindowOpeners().userInformation = [&] { ++users; };
    w().mnuSELPA_Click();
    pickLea({41, 63002, 0});
    // Another county than the logon's: the county test refuses these three.
    w().mnuNew_ImportASCII_Click();
    w().mnuTools_UserInfo_Click();
    w().mnuTools_ContactInfo_Click();
    EXPECT_EQ(messages->texts(), std::vector<std::string>(3, "Keep your Highlighted County to Logon County and try again."));
    EXPECT_EQ(asciiImports + users, 0);
    // The certified import has no county test and gets the window's own context; when its window
    // has closed, the entry screens wait for an LEA to be picked, as after the ASCII import.
    w().mnuNew_ImportCertified_Click();
    EXPECT_EQ(handed, &w().GParam);
    EXPECT_TRUE(w().isEnabled());
    EXPECT_EQ(w().rsDist->absolutePosition(), 1);
    EXPECT_FALSE(w().dgForms->isEnabled());
    EXPECT_EQ(w().dgForms->toolTip().toStdString(), kPickLeaAfterImport) << "the list says why it is off";
    EXPECT_FALSE(w().cmdSelection[0]->isEnabled());
    EXPECT_FALSE(w().cmdSelection[1]->isEnabled());
    clearMessages();
    pickLea({52, 64002, 0});
    EXPECT_TRUE(w().dgForms->isEnabled());
    EXPECT_TRUE(w().dgForms->toolTip().isEmpty());
    const int row = w().dgLEA->currentRowIndex();
    w().mnuNew_ImportASCII_Click();
    w().mnuTools_UserInfo_Click();
    EXPECT_EQ(asciiImports, 1);
    EXPECT_EQ(users, 1);
    EXPECT_EQ(app().gContactEditMode, "Edit");
    EXPECT_EQ(w().dgLEA->currentRowIndex(), row);  // the ASCII import comes back to the row
    // After the ASCII import the list waits for an LEA to be picked, and says so.
    EXPECT_FALSE(w().dgForms->isEnabled());
    EXPECT_EQ(w().dgForms->toolTip().toStdString(), kPickLeaAfterImport) << "the list says why it is off";
    EXPECT_FALSE(w().cmdSelection[0]->isEnabled());
    EXPECT_TRUE(messages->log().empty());
}

TEST_F(MainWindowFrameTest, HelpOpensTheMainWindowTopic) {
    logOnAs(2);
    open();
    // Wholly on the laptop screen wherever the main window stands, the first time and again.
    for (const QPoint at : {QPoint(0, 0), QPoint(250, 120), QPoint(500, 128)}) {
        w().move(at);
        QApplication::setActiveWindow(&w());
        w().mnuHelp_Help_Click();
        EXPECT_TRUE(helpWindow().currentFile().endsWith("keyword_main_window.html"));
        const QRect area = w().screen()->availableGeometry();
        EXPECT_TRUE(area.contains(helpWindow().frameGeometry()))
            << at.x() << "," << at.y() << ": help at " << helpWindow().frameGeometry().y() << " height "
            << helpWindow().frameGeometry().height();
    }
    helpWindow().close();
}

}  // namespace
}  // namespace main_window_frame_test
