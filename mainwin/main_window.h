#pragma once
// frmMain: the hub of the program while a user is logged on. The LEA list above (dgLEA over
// rsDist) and the entry-screen list below (dgForms over rsForm) follow the LEA category, the
// period and the form catalogue; the menus switch categories, periods and databases and open the
// other windows. The members keep the old procedure names; each group lives in a file named for
// it (lists, row tracking, selection, periods, categories, forecasting, reconciliation, openers).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <QMainWindow>

#include "core/global_param.h"
#include "engines/interface/recordset.h"

class QLabel;
class QPushButton;

namespace corvanta {

class MainMenus;
class RecordGrid;
namespace printing {
class PdfFileOutput;
}
struct PeriodItem;
struct CategoryItem;

// What the entry-screen list tells, while it is off after an import, of how to turn it on again.
inline constexpr const char* kPickLeaAfterImport = "Select an LEA in the list above to open its entry screens again.";

// A selection table: one row per selected LEA or program, each row its fields as text.
using SelectionRows = std::vector<std::vector<std::string>>;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // ---- the window's shared state ----
    GlobalParam GParam;                 // the window's own copy of the global context
    int16_t dgLEARowValue = 0;          // row of dgLEA under the last mouse-down (kept when off the rows)
    int16_t dgLEAColValue = 0;          // column of it: -1 record selector, 0 SELECTED, 1 and up the others
    int16_t dgFormsRowValue = -1;
    int16_t dgFormsColValue = 0;
    bool mblnLEABathMode = false;       // while true the LEA list's row tracking does nothing
    std::unique_ptr<Recordset> rsDist;  // the LEA list's rows
    std::unique_ptr<Recordset> rsForm;  // the entry-screen list's rows

    // Selections of the print, certification and export commands.
    SelectionRows mSelectedLEAs;
    SelectionRows mSelectedPrograms;
    int16_t mintLEACount = 0;
    int16_t mintProgramCount = 0;
    int16_t mintLEAIndex = 0;
    int16_t mintProgramIndex = 0;
    int16_t mintBlankPrint = 0;

    // ---- controls ----
    RecordGrid* dgLEA = nullptr;
    RecordGrid* dgForms = nullptr;
    QLabel* lblLeaList = nullptr;
    QLabel* lblEntryScreens = nullptr;
    QLabel* lblTopCaption = nullptr;
    QLabel* lblBottomCaption = nullptr;
    std::array<QPushButton*, 4> cmdSelection{};  // 0/1 entry screens, 2/3 LEAs: Select All, Deselect All
    std::array<QLabel*, 5> StBarMain{};          // the status bar's panels 1 to 5
    MainMenus& menus() const { return *menus_; }

    // ---- life cycle ----
    void Form_Load();
    void Form_Unload();
    void mnuNew_Logout_Click();
    void mnuNew_Exit_Click();
    // Widens the window, within the screen, to what its texts need (its labels, buttons and status
    // bar panels); the window keeps no least size.
    void keepTextsWhole();
    // Chooses a menu item by name as the user does (its command, or the not-yet-available notice).
    void choose(const std::string& itemName);

    // ---- the two lists ----
    void RefreshLEAs();
    void refresh_LEA();
    void SelpaRefreshGrid();
    // Exactly one of the two is given: form numbers or a category ('A', 'CA', 'R', 'T', 'S').
    void refreshForms(const std::optional<std::vector<int32_t>>& formNo, const std::optional<std::string>& category);
    void refresh_dgForms();
    void Initialize_Forms_status();

    // ---- row tracking and refresh ----
    void rsDist_MoveComplete();
    void RefreshTopandBottomGrid(bool bNoShowMessage);
    void Refresh_Forms_By_Category();
    bool SyncRS2SavedValues();
    void DisconnectTopandBottomGrid();
    void ConnectTopandBottomGrid();
    // Saves the LEA list's position in gSavedGridPositions element 0, and the LEA it stands on,
    // so that a rebuilt list comes back to the same LEA.
    void saveLeaPosition();
    // Makes a row of the LEA list current (position from 1) and runs the row tracking.
    void moveLeaTo(int position);
    // The entry-screen category of the checked LEA-category item; empty when none is checked.
    std::string checkedCategory() const;
    bool priorYearMode() const;  // a Corrected period item carries its check mark

    // ---- title, pointer and menu sets ----
    void RefreshTitle();
    void EnableMouse(bool enabled);
    void ToggleMenu();
    void EnableDisableMenu();
    void MenuUnCheck();
    void CountyTaxOnlyMenu();

    // ---- mouse and selection ----
    void dgLEA_MouseDown(int row, int column);
    void dgLEA_Click();
    void dgForms_MouseDown(int row, int column);
    void dgForms_Click();
    void cmdSelection_Click(int index);

    // ---- periods and categories ----
    void mnuPeriod_P1_Click();
    void mnuPeriod_P2_Click();
    void mnuPeriod_Annual_Click();
    void mnu_PY_P2_Click();
    void mnu_PY_Annual_Click();
    void mnuLEA_COE_Attendance_Click();
    void mnuLEA_COE_Revenue_Click();
    void mnuLEA_SD_Attendance_Click();
    void mnuLEA_SD_Revenue_Click();
    void mnuLEA_Charter_Attendance_Click();
    void mnuTAX_SD_Click();
    void mnuSELPA_Click();
    void SwitchLEACategory();

    // ---- calculation commands ----
    void mnuBatchProcess_Click();
    void AB602_Click();
    void mnu_NPSLCIEstimate_Click();

    // ---- forecasting and reconciliation ----
    void mnuFY0_Click();
    void mnuFY1_Click();
    void mnuFY2_Click();
    void mnuFY3_Click();
    void ToggleForecastingMode(bool& Cancel);
    void mnuParam_Click();
    void mnuPreload_Click();
    void mnuSelpaParams_Click();
    void mnuReconciliation_Click();

    // ---- openers ----
    void mnuNew_ImportASCII_Click();
    void mnuNew_ImportCertified_Click();
    void mnuNew_ExportCertified_Click();
    void mnuNew_PrinterSetup_Click();
    void mnuTools_UserInfo_Click();
    void mnuTools_ContactInfo_Click();
    void mnuSchoolFundingModel_Click();
    void mnuSNFEstimate_Click();
    void mnuUploadCertifiedData_Click();
    void mnuHelp_Help_Click();
    void mnuHelp_About_Click();

    // ---- selections ----
    SelectionRows GetSelected();
    SelectionRows GetExportSelected();
    SelectionRows GetSelectedProgram();
    SelectionRows GetSelectedALL();
    SelectionRows GetSelectedProgramALL();
    bool bSelectionMade(bool bCheckLEA, bool bCheckProgram);

    // ---- certification, status and exception prints ----
    void mnuNew_Certification_Click();
    void mnu_Coe_Certification_Click();
    void mnunew_BlankCert_Click();
    void mnuAttendanceStatus_Click();
    void mnuCertCounty_Click();
    void mnuCertDistrict_Click();
    void mnuCertCharter_Click();
    // The report items without a report: a printer check and the item's tick while it runs.
    void mnu_CtyLimits_Click();
    void mnu_DstLimits_Click();
    void mnu_CharterLmt_Click();
    void mnu_ROCP_Click();
    void mnuAB602Report_Click();
    void mnuNPSLCIEstimateReport_Click();
    void mnuInfantEntitlementReport_Click();
    void mnuSNFPrintEstimate_Click();
    // File > Print > Reports and Blank Reports: the entry-screen reports of the selected programs
    // for the selected LEAs, filled or blank.
    void mnuNew_Reports_Click();
    void mnuNew_BlankReports_Click();
    // File > Print > Summary, and the summary of one program by its catalogue values.
    void mnuNew_SummaryPrint_Click();
    void mnuFile_Summary_Print_Click(const std::string& FormName, const std::string& FormTitle,
                                     const std::string& DisplayName);
    std::string mstrLEAStatusLog;       // the result lines of the certification group being printed

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QObject* textsKeptWhole_ = nullptr;
    // After a menu closes (and its command ends), the keyboard is the window's again: the focus
    // returns to a list when the command left it nowhere.
    void restoreKeyboard();
    void installWindowLinks();
    void startupMenuSteps();
    void checkLoadPeriod();
    // After an import window has closed: both lists refreshed, the first rows current, and the
    // entry-screen list with its Select All and Deselect All off until an LEA is picked.
    void resetAfterImport();
    void hideSelpaAndBatchItems();
    // The county test of the commands that work on the logon county only; false after its message.
    bool highlightedCountyIsLogonCounty();
    void switchPeriod(const PeriodItem& item);
    void switchCategory(const CategoryItem& item);
    void forecastYearChosen(int index);
    SelectionRows walkSelectedLeas(bool defaultWhenNone);
    void addSelectionRow(SelectionRows& table, int16_t& count, std::vector<std::string> row);
    void layoutLeaColumns();
    void PrintCertificatePage(const std::string& FormGroupName, bool& printed);
    void PrintBlankCertification();
    void PrintSelectedReports();
    // Exception reports: 0 charter, 1 county, 2 district.
    void printCertException(int variant);
    void reportItemWithoutReport(const char* itemName);
    // The printer check of the menu prints: false after the five-line message.
    bool printerReady();
    // The same for the commands that print forms: without a printer the run prints into a PDF
    // file the user names (`run` starts its suggested name); the five-line message only when the
    // user cancels that choice.
    bool printerOrPdfReady(const char* run);
    // Without a printer: the PDF file of the run titled `title`, or the five-line message when the
    // user cancels its choice.
    bool pdfRunReady(const QString& title);
    // Writes the PDF file of the running command, if it prints into one; false (the user told)
    // when it cannot be written.
    bool finishPdfRun();
    // The run's log in the status window, once its PDF file has been written.
    void showRunLog(const std::string& log);

    MainMenus* menus_ = nullptr;
    std::unique_ptr<printing::PdfFileOutput> pdfRun_;  // the running command's PDF file, without a printer
    bool unloaded_ = false;
    // The LEA the saved position stood on (county, district, school), for the restore by key.
    std::optional<std::tuple<int32_t, int32_t, int32_t>> savedLeaKey_;
    int16_t savedLeaPosition_ = 0;
};

// The open main window, or null.
MainWindow* mainWindow();
// Creates, loads and shows the main window (not modal), as a successful logon does.
MainWindow* showMainWindow();

// What a logout shows when the main window has unloaded: a new logon dialog, not modal.
// app/main.cpp installs it. Answers the one replaced.
using LogonReopener = std::function<void()>;
LogonReopener setLogonReopener(LogonReopener reopener);

// Where a click on the entry-screen list lands (dgForms_Click): the entry-screen launcher
// installs it and reads the window's dgFormsRowValue, dgFormsColValue, rsForm and dgLEA.
// Without one the click does nothing. Answers the one replaced.
using EntryScreenLauncher = std::function<void(MainWindow&)>;
EntryScreenLauncher setEntryScreenLauncher(EntryScreenLauncher launcher);

// The logout marker: "LogOut" while the main window unloads for a logout, else empty.
std::string& gLogOut();
// The forecast year chosen (0 to 3, FY 2003-04 to FY 2006-07), -1 for none; a logout keeps it.
int& ForecastYearIndex();

// True when an element equals the sought text, both upper-cased; whole elements only.
bool bInArray(const std::vector<std::string>& strArray, const std::string& strSearchElement);

}  // namespace corvanta
