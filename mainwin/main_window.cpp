#include "mainwin/main_window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTimer>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/design_layout.h"
#include "core/error_handler.h"
#include "core/form_status.h"
#include "core/prior_year.h"
#include "core/settings.h"
#include "core/single_instance.h"
#include "core/twips.h"
#include "core/utilities.h"
#include "core/window_placement.h"
#include "dialogs/wait_window.h"
#include "dialogs/window_input.h"
#include "mainwin/main_menus.h"
#include "mainwin/openers.h"
#include "mainwin/record_grid.h"
#include "mainwin/status_panels.h"
#include "printing/pdf_file_output.h"
#include "printing/printer_setup.h"

namespace corvanta {

namespace {

QPointer<MainWindow>& current() {
    static QPointer<MainWindow> window;
    return window;
}

LogonReopener& logonReopener() {
    static LogonReopener reopener;
    return reopener;
}

EntryScreenLauncher& entryScreenLauncher() {
    static EntryScreenLauncher launcher;
    return launcher;
}

// The menu items whose command is a member of the window.
using Handler = void (MainWindow::*)();
const std::pair<const char*, Handler> kCommands[] = {
    {"mnuNew_ImportASCII", &MainWindow::mnuNew_ImportASCII_Click},
    {"mnuNew_ImportCertified", &MainWindow::mnuNew_ImportCertified_Click},
    {"mnuNew_ExportCertified", &MainWindow::mnuNew_ExportCertified_Click},
    {"mnuNew_PrinterSetup", &MainWindow::mnuNew_PrinterSetup_Click},
    {"mnuNew_Logout", &MainWindow::mnuNew_Logout_Click},
    {"mnuNew_Exit", &MainWindow::mnuNew_Exit_Click},
    {"mnuPeriod_P1", &MainWindow::mnuPeriod_P1_Click},
    {"mnuPeriod_P2", &MainWindow::mnuPeriod_P2_Click},
    {"mnuPeriod_Annual", &MainWindow::mnuPeriod_Annual_Click},
    {"mnu_PY_P2", &MainWindow::mnu_PY_P2_Click},
    {"mnu_PY_Annual", &MainWindow::mnu_PY_Annual_Click},
    {"mnuLEA_COE_Attendance", &MainWindow::mnuLEA_COE_Attendance_Click},
    {"mnuLEA_COE_Revenue", &MainWindow::mnuLEA_COE_Revenue_Click},
    {"mnuLEA_SD_Attendance", &MainWindow::mnuLEA_SD_Attendance_Click},
    {"mnuLEA_SD_Revenue", &MainWindow::mnuLEA_SD_Revenue_Click},
    {"mnuLEA_Charter_Attendance", &MainWindow::mnuLEA_Charter_Attendance_Click},
    {"mnuTAX_SD", &MainWindow::mnuTAX_SD_Click},
    {"mnuSELPA", &MainWindow::mnuSELPA_Click},
    {"mnuTools_UserInfo", &MainWindow::mnuTools_UserInfo_Click},
    {"mnuTools_ContactInfo", &MainWindow::mnuTools_ContactInfo_Click},
    {"mnuSchoolFundingModel", &MainWindow::mnuSchoolFundingModel_Click},
    {"mnuBatchProcess", &MainWindow::mnuBatchProcess_Click},
    {"AB602", &MainWindow::AB602_Click},
    {"mnu_NPSLCIEstimate", &MainWindow::mnu_NPSLCIEstimate_Click},
    {"mnuSNFEstimate", &MainWindow::mnuSNFEstimate_Click},
    {"mnuReconciliation", &MainWindow::mnuReconciliation_Click},
    {"mnuFY0", &MainWindow::mnuFY0_Click},
    {"mnuFY1", &MainWindow::mnuFY1_Click},
    {"mnuFY2", &MainWindow::mnuFY2_Click},
    {"mnuFY3", &MainWindow::mnuFY3_Click},
    {"mnuParam", &MainWindow::mnuParam_Click},
    {"mnuPreload", &MainWindow::mnuPreload_Click},
    {"mnuSelpaParams", &MainWindow::mnuSelpaParams_Click},
    {"mnuUploadCertifiedData", &MainWindow::mnuUploadCertifiedData_Click},
    {"mnuHelp_Help", &MainWindow::mnuHelp_Help_Click},
    {"mnuHelp_About", &MainWindow::mnuHelp_About_Click},
    {"mnuNew_Certification", &MainWindow::mnuNew_Certification_Click},
    {"mnuNew_SummaryPrint", &MainWindow::mnuNew_SummaryPrint_Click},
    {"mnu_Coe_Certification", &MainWindow::mnu_Coe_Certification_Click},
    {"mnunew_BlankCert", &MainWindow::mnunew_BlankCert_Click},
    {"mnuAttendanceStatus", &MainWindow::mnuAttendanceStatus_Click},
    {"mnuCertCounty", &MainWindow::mnuCertCounty_Click},
    {"mnuCertDistrict", &MainWindow::mnuCertDistrict_Click},
    {"mnuCertCharter", &MainWindow::mnuCertCharter_Click},
    {"mnu_CtyLimits", &MainWindow::mnu_CtyLimits_Click},
    {"mnu_DstLimits", &MainWindow::mnu_DstLimits_Click},
    {"mnu_CharterLmt", &MainWindow::mnu_CharterLmt_Click},
    {"mnu_ROCP", &MainWindow::mnu_ROCP_Click},
    {"mnuAB602Report", &MainWindow::mnuAB602Report_Click},
    {"mnuNPSLCIEstimateReport", &MainWindow::mnuNPSLCIEstimateReport_Click},
    {"mnuInfantEntitlementReport", &MainWindow::mnuInfantEntitlementReport_Click},
    {"mnuSNFPrintEstimate", &MainWindow::mnuSNFPrintEstimate_Click},
    {"mnuNew_Reports", &MainWindow::mnuNew_Reports_Click},
    {"mnuNew_BlankReports", &MainWindow::mnuNew_BlankReports_Click},
};

void letEventsRun() { QCoreApplication::processEvents(); }

// The window's least width is what its status bar needs to show each panel's first letter and "…",
// at the font it has now; beyond that the user may make it as small as they like. It opens, and
// widens when a text of it grows (a status bar panel the period or mode retitles, the LEA list's
// title), as wide as its texts need, within the screen; a window the user made narrower stays so
// until a text needs more than any did since the user last sized it (a text that shrinks and comes
// back is no growth).
class TextsKeptWhole : public QObject {
public:
    TextsKeptWhole(QMainWindow* window, StatusPanels* bar) : QObject(window), window_(window), bar_(bar) {
        keepLeast();  // set: Qt's layout then sets none from the controls
        window->installEventFilter(this);
        bar->installEventFilter(this);
        window->centralWidget()->installEventFilter(this);
    }
    void apply() {
        applied_ = true;
        const int needed = need();
        const bool grew = needed > largest_;
        largest_ = std::max(largest_, needed);
        if (!grew || window_->width() >= needed) return;
        const QRect area = availableScreenArea(window_);
        const QMargins frame = windowFrameMargins(*window_);
        const int room = area.isEmpty() ? needed : area.width() - frame.left() - frame.right();
        const int width = std::min(needed, room);
        if (width > window_->width()) {
            asked_ = width;
            window_->resize(width, window_->height());
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            // A width the window did not ask for is the user's (or their window manager's): what
            // the texts need now is what they see, and only more than that widens it again.
            if (event->type() == QEvent::Resize && applied_ && window_->isVisible()) {
                const auto* resize = static_cast<QResizeEvent*>(event);
                if (resize->size().width() == asked_) asked_ = -1;
                else if (resize->size().width() != resize->oldSize().width()) largest_ = need();
            }
        } else if (event->type() == QEvent::LayoutRequest) {
            // A panel's new text, a panel shown or hidden, a new font: the bar's least room anew.
            if (watched == bar_) keepLeast();
            if (window_->isVisible()) apply();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // (A window narrower than a new least width is widened to it.)
    void keepLeast() {
        const QMargins around = window_->layout() ? window_->layout()->contentsMargins() : QMargins();
        const int least = std::max(1, bar_->leastRoom() + around.left() + around.right());
        if (window_->minimumSize() != QSize(least, 1)) window_->setMinimumSize(least, 1);
    }
    int need() const {
        return std::max(window_->layout()->totalMinimumSize().width(), window_->statusBar()->minimumSizeHint().width());
    }

    QMainWindow* window_;
    StatusPanels* bar_;
    int largest_ = 0;     // the most the texts needed since the user last sized the window
    int asked_ = -1;      // the width the window last asked for, until it has it
    bool applied_ = false;  // the window opened at the width it has and looked at its texts
};

}  // namespace

std::string& gLogOut() {
    static std::string marker;
    return marker;
}

MainWindow* mainWindow() { return current().data(); }

LogonReopener setLogonReopener(LogonReopener reopener) {
    LogonReopener old = std::move(logonReopener());
    logonReopener() = std::move(reopener);
    return old;
}

EntryScreenLauncher setEntryScreenLauncher(EntryScreenLauncher launcher) {
    EntryScreenLauncher old = std::move(entryScreenLauncher());
    entryScreenLauncher() = std::move(launcher);
    return old;
}

MainWindow* showMainWindow() {
    auto* w = new MainWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->Form_Load();
    w->show();
    w->keepTextsWhole();
    // The keyboard starts in the LEA list.
    if (w->dgLEA && w->dgLEA->isEnabled()) w->dgLEA->setFocus(Qt::OtherFocusReason);
    return w;
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmMain");
    current() = this;
    buildControls();
    // Fits a 1366 x 768 screen; the lists follow the window's size (its layout).
    resize(860, 640);
    setPrinterSetupDialog(printing::runPrinterSetup);
    // The prints read the Corrected period items' check marks of the main window there is, if any.
    setCorrectionPeriodSource([] {
        const MainWindow* w = mainWindow();
        return w && w->priorYearMode();
    });
}

MainWindow::~MainWindow() {
    if (current() == this) current() = nullptr;
    windowLinks() = WindowLinks{};
    setPrinterSetupDialog(nullptr);
}

void MainWindow::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName("clientArea");
    setCentralWidget(client);
    // The form's places; a text the desktop's font makes larger keeps its whole text. Both lists
    // take the window's width, only the entry-screen list its height (the lists scroll).
    auto* places = new DesignLayout(client);
    menus_ = new MainMenus(menuBar());
    connect(menus_, &MainMenus::chosen, this, [this](const QString& name) {
        choose(name.toStdString());
        restoreKeyboard();
    });
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, &MainWindow::restoreKeyboard); });

    lblLeaList = new QLabel("LEA List", client);
    lblLeaList->setObjectName("lblLeaList");
    QFont bold = lblLeaList->font();
    bold.setBold(true);
    lblLeaList->setFont(bold);
    places->place(lblLeaList, 120, 120, 4935, 255);

    const char* captions[4] = {"Select All", "Deselect All", "Select All", "Deselect All"};
    const int tops[4] = {4320, 4320, 480, 480};
    const int lefts[4] = {240, 1440, 240, 1440};
    for (int i = 0; i < 4; ++i) {
        cmdSelection[i] = new QPushButton(captions[i], client);
        cmdSelection[i]->setObjectName(QString("cmdSelection_%1").arg(i));
        cmdSelection[i]->setProperty("Index", i);
        places->place(cmdSelection[i], lefts[i], tops[i], 1215, 315);
        connect(cmdSelection[i], &QPushButton::clicked, this, [this, i] { cmdSelection_Click(i); });
    }

    lblTopCaption = new QLabel("Click on the first column of any row to toggle the SELECTION", client);
    lblTopCaption->setObjectName("lblTopCaption");
    places->place(lblTopCaption, 240, 840, 11775, 255);

    dgLEA = new RecordGrid("dgLEA", client);
    places->place(dgLEA, 240, 1080, 11595, 2640, DesignLayout::Width);
    connect(dgLEA, &RecordGrid::pressed, this, &MainWindow::dgLEA_MouseDown);
    connect(dgLEA, &RecordGrid::rowChangedByUser, this, [this](int row) { moveLeaTo(row + 1); });
    connect(dgLEA, &RecordGrid::clicked, this, &MainWindow::dgLEA_Click);

    lblEntryScreens = new QLabel("Entry Screens", client);
    lblEntryScreens->setObjectName("lblEntryScreens");
    lblEntryScreens->setFont(bold);
    lblEntryScreens->setToolTip("Double click on the Screens names listed below to make changes");
    places->place(lblEntryScreens, 120, 3840, 1335, 255);

    lblBottomCaption = new QLabel("You must select an LEA to activate the Entry Screens", client);
    lblBottomCaption->setObjectName("lblBottomCaption");
    places->place(lblBottomCaption, 1800, 3840, 9735, 255);

    dgForms = new RecordGrid("dgForms", client);
    places->place(dgForms, 240, 4920, 11535, 2640, DesignLayout::Width | DesignLayout::Height, 2, 1200);
    connect(dgForms, &RecordGrid::pressed, this, &MainWindow::dgForms_MouseDown);
    connect(dgForms, &RecordGrid::rowChangedByUser, this, [this](int row) {
        if (rsForm && row >= 0) rsForm->setAbsolutePosition(row + 1);
    });
    connect(dgForms, &RecordGrid::clicked, this, &MainWindow::dgForms_Click);

    // Tab goes down the window: the upper buttons, the LEA list, the lower buttons, the entry-screen list.
    QWidget* const order[] = {cmdSelection[2], cmdSelection[3], dgLEA, cmdSelection[0], cmdSelection[1], dgForms};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    auto* bar = new StatusPanels(this);
    setStatusBar(bar);
    bar->setObjectName("StBarMain");
    // Where the bar has no room for every text: the title whole first, then the period and the
    // mode in force, the date; the user's own name gives way first.
    const struct {
        int stretch, rank;
    } panels[] = {{3, 0}, {2, 4}, {2, 1}, {2, 2}, {0, 3}};
    for (int i = 0; i < 5; ++i) {
        auto* panel = new StatusPanel(bar);
        panel->setObjectName(QString("StBarMainPanel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addPanel(panel, panels[i].stretch, panels[i].rank);
        StBarMain[i] = panel;
    }
    StBarMain[4]->setText(QLocale::c().toString(QDate::currentDate(), "M/d/yyyy"));
    textsKeptWhole_ = new TextsKeptWhole(this, bar);
}

void MainWindow::keepTextsWhole() { static_cast<TextsKeptWhole*>(textsKeptWhole_)->apply(); }

void MainWindow::installWindowLinks() {
    auto& links = windowLinks();
    links.mainPrepareOnOpen = [this] {
        menus().hide("mnuLEA_SD_Revenue");
        menus().hide("mnuLEA_COE_Auditor");
        menus().hide("mnuLEA_COE");
        cmdSelection[2]->setVisible(false);
        cmdSelection[3]->setVisible(false);
        dgForms->setEnabled(false);
        for (auto* b : cmdSelection) b->setEnabled(false);
    };
    links.mainEnable = [this] { setEnabled(true); };
    links.mainRefreshForms = [this](std::optional<int32_t> formNo, std::optional<std::string> category) {
        if (formNo) refreshForms(std::vector<int32_t>{*formNo}, std::nullopt);
        else refreshForms(std::nullopt, category);
    };
    links.mainRefreshLEAs = [this] { RefreshLEAs(); };
    links.mainRefreshFormsGrid = [this] { refresh_dgForms(); };
    links.mainLeaSchoolText = [this] { return dgLEA->currentText("school_id").toStdString(); };
    links.mainRestoreLeaRow = [this] {
        if (dgLEARowValue >= 0 && rsDist && dgLEARowValue < rsDist->recordCount()) moveLeaTo(dgLEARowValue + 1);
    };
    links.mainCoeAttendanceChecked = [this] { return menus().checked("mnuLEA_COE_Attendance"); };
    links.mainCharterAttendanceChecked = [this] { return menus().checked("mnuLEA_Charter_Attendance"); };
}

// ------------------------------------------------------------------ opening

void MainWindow::Form_Load() {
    Trap t("frmMain", "Form_Load");
    auto& g = app().gGlobalParam;
    installWindowLinks();
    t.step([&] {
        StBarMain[0]->setText(QString::fromStdString(programTitle() + "  -  Version  " + app().gVersionText));
    });
    t.step([&] { startupMenuSteps(); });
    t.step([&] { mblnLEABathMode = false; });
    t.step([&] {
        GParam = GlobalParam();
        g.CopyTo(GParam);
    });
    t.step([&] {
        app().gCaller = "frmMain";
        OnFormOpen(GParam);
    });
    t.step([&] { checkLoadPeriod(); });
    t.step([&] { RefreshLEAs(); });
    t.step([&] { RefreshTitle(); });
    t.step([&] { ToggleMenu(); });
}

void MainWindow::startupMenuSteps() {
    const int32_t lug = app().gGlobalParam.LogonUserGroup;
    auto& m = menus();
    if (lug != 2) m.hide("mnu_Coe_Certification");
    if (lug == 3) {
        m.show("mnuStatus");
        m.show("mnuSepStatus");
        m.hide("mnuRevenueStatus");
        m.hide("mnuSelpaStatus");
    }
    hideSelpaAndBatchItems();
    if (lug == 2) {
        m.show("mnuStatus");
        m.show("mnuSepStatus");
        const bool annual = app().gGlobalParam.ReportPeriod == 3;
        m.setVisible("mnuECPrep", annual);
        m.setVisible("mnuECPCalc", annual);
    }
    if (lug == 5) {
        m.show("mnuAB602Report");
        m.show("AB602");
        m.hide("mnu_DstLimits");
        m.hide("mnu_CharterLmt");
        m.hide("mnuNew_Sep1s");
    }
}

void MainWindow::hideSelpaAndBatchItems() {
    for (const char* name : {"mnuSelpaReports", "mnuCertSELPA", "mnuSELPACalc", "mnuBatchProcess"}) menus().hide(name);
}

// The period item of the logon's period: only "PY_P2" and "PY_ANNUAL" select a Corrected item.
void MainWindow::checkLoadPeriod() {
    auto& g = app().gGlobalParam;
    const std::string& setting = app().gPeriodSetting;
    if (g.ReportPeriod == 1) {
        menus().setChecked("mnuPeriod_P1", true);
        g.PeriodText = "P-1";
    } else if (g.ReportPeriod == 2) {
        menus().setChecked(setting == "PY_P2" ? "mnu_PY_P2" : "mnuPeriod_P2", true);
        g.PeriodText = "P-2";
    } else {
        menus().setChecked(setting == "PY_ANNUAL" ? "mnu_PY_Annual" : "mnuPeriod_Annual", true);
        g.PeriodText = "Annual";
    }
}

// ------------------------------------------------------------------ layout

// ------------------------------------------------------------------ menu commands

void MainWindow::restoreKeyboard() {
    if (!isVisible() || !isEnabled() || QApplication::activePopupWidget() || QApplication::activeModalWidget()) return;
    // A window the command opened beside this one keeps the keyboard.
    if (QApplication::activeWindow() && QApplication::activeWindow() != this) return;
    takeBackInput(*this);
    QWidget* f = focusWidget();
    if (f && f != menuBar() && f->isVisible() && f->isEnabled()) return;
    for (QWidget* list : {static_cast<QWidget*>(dgLEA), static_cast<QWidget*>(dgForms)})
        if (list && list->isVisible() && list->isEnabled()) {
            list->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void MainWindow::choose(const std::string& itemName) {
    if (menus().hasNoCommand(itemName)) return;
    for (const auto& [name, handler] : kCommands)
        if (itemName == name) {
            (this->*handler)();
            finishPdfRun();
            return;
        }
    if (const MenuCommand* command = menuCommand(itemName)) {
        (*command)(*this);
        return;
    }
    notYetAvailable(menus().plainCaption(itemName));
}

// ------------------------------------------------------------------ closing

void MainWindow::mnuNew_Logout_Click() {
    trap("frmMain", "mnuNew_Logout_Click", [] { ShowWaitMsg("Logging Out..."); }, [] { Utilities::Time_Process(); },
         [] { ShowWaitMsg(""); }, [] { gLogOut() = "LogOut"; }, [this] { close(); });
}

void MainWindow::mnuNew_Exit_Click() { close(); }

void MainWindow::closeEvent(QCloseEvent* event) {
    // The unload never cancels: the window always closes.
    Form_Unload();
    event->accept();
}

void MainWindow::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    Trap t("frmMain", "Form_Unload");
    t.step([&] {
        const int32_t lug = GParam.LogonUserGroup;
        if (lug == 3)
            gAdoUtils().Conn().execute("update QEL_LEAS set SELECTED='No' WHERE SCHOOL_DISTRICT_ID = ?", {Value(GParam.DistrictID)});
        else if (lug == 4)
            gAdoUtils().Conn().execute("update QEL_LEAS set SELECTED='No' WHERE SCHOOL_ID = ?", {Value(GParam.SchoolId)});
        else if (lug == 2)
            gAdoUtils().Conn().execute("update QEL_LEAS set SELECTED='No' WHERE COUNTY_ID = ?", {Value(GParam.CountyID)});
    });
    t.step([] { letEventsRun(); });
    t.step([] { gAdoUtils().Conn().execute("update KVR_TOLV_FORMS set SELECTED='No'"); });
    t.step([] { letEventsRun(); });
    t.step([&] {
        // Closing one window may delete others: hold them by guarded pointers.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) windows.append(w);
        for (const QPointer<QWidget>& w : windows) {
            if (!w || w == this || !w->isVisible()) continue;
            w->close();
            letEventsRun();
        }
    });
    windowLinks() = WindowLinks{};
    if (current() == this) current() = nullptr;
    if (gLogOut() == "LogOut") {
        // Back to the logon dialog; the global context and the guard stay, the database is closed
        // (one file) until the logon dialog reads it again.
        gLogOut().clear();
        ignoreErrors([] { closeDatabase(); });
        QTimer::singleShot(0, qApp, [] {
            if (logonReopener()) logonReopener()();
        });
        return;
    }
    ignoreErrors([] { letEventsRun(); });
    ignoreErrors([] { Utilities::EndApp(); });
    ignoreErrors([&] {
        dgLEA->unbind();
        dgForms->unbind();
    });
    ignoreErrors([] { closeDatabase(); });
    ignoreErrors([] { QCoreApplication::exit(0); });
}

// ------------------------------------------------------------------ the entry-screen list's click

void MainWindow::dgForms_MouseDown(int row, int column) {
    dgFormsRowValue = static_cast<int16_t>(row);
    dgFormsColValue = static_cast<int16_t>(column);
}

void MainWindow::dgForms_Click() {
    if (entryScreenLauncher()) entryScreenLauncher()(*this);
}

}  // namespace corvanta
