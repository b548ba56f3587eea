/*
 * Builds the three-tab window for a district's class size penalty data and runs it from loading to
 * closing. The constructor only lays out the widgets; load then copies the context into gparam_,
 * resets the controls and fills the school lists. Each tab has a button panel outside the tab
 * control, which SSTabGrade_Click switches before ApplyGradeSpan enables or disables the controls
 * by the district's grade range. An edit of the school lists sets isDirty_ and locks the other
 * tabs, and QueryUnload offers to save while that flag is set. Closing goes through reject, which
 * calls QueryUnload and then FormUnload once.
 */
#include "screens/district/class_size_window.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/form_status.h"
#include "core/help_launcher.h"
#include "core/menu_keys.h"
#include "core/message_service.h"
#include "core/outer_size.h"
#include "core/prior_year.h"
#include "core/settings.h"
#include "core/twips.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "dialogs/wait_window.h"
#include "screens/framework/numeric_box.h"
#include "screens/framework/page_style.h"
#include "screens/framework/pressed_button.h"
#include "screens/framework/screen_services.h"

namespace corvanta::screens {

namespace {

// Both arrays are indexed by tab number, so their order has to match the pages added in
// buildFrame, the entries of panels_ and the tab constants used with currentTab.
constexpr const char* kTabCaptions[] = {"Grades K-3", "Grades 4-8", "Small Schools"};
constexpr int kHelpContexts[] = {53, 54, 118};
// The window and its menu bar; below the menu lies its inside (ScaleWidth by ScaleHeight), where
// the layout's places are counted from. Its outer height adds the caption bar.
constexpr int kWidth = 10800, kHeight = 6330, kMenuHeight = 300;
// The menu's 300 taken from 6330 leaves an inside 6030 high, and the tab control gets 5330 of it.
constexpr int kScaleWidth = kWidth, kScaleHeight = kHeight - kMenuHeight, kOuterHeight = outerHeightTwips(kHeight);
// The tab control fills all but 700 of the inside's height; the three button panels stand 1300
// above the outer foot, each 100 narrower than the inside, and reach down to the inside's foot.
// Their buttons and boxes stand in a row along the panel's top, of a button's usual height.
constexpr int kTabHeight = kScaleHeight - 700;
// The height works out as 7330 less the outer height, so a taller caption bar moves the panels
// down and shortens them by the same amount.
constexpr int kPanelTop = kOuterHeight - 1300, kPanelWidth = kScaleWidth - 100, kPanelHeight = kScaleHeight - kPanelTop;
constexpr int kButtonHeight = 375;
// This gives 10300, which leaves room at the right for the 330 wide switch button: it starts at
// 10285 and ends at 10615, inside the 10800 of the window.
constexpr int kTabListWidth = kScaleWidth - 500;


}  // namespace

// Blank or unreadable text counts as 0, so a caller can't tell an empty box from an entered zero.
double classSizeBoxNumber(const NumericBox* box) {
    double d = 0;
    return parseNumber(box->value().trimmed().toStdString(), d) ? d : 0;
}

// Gives one letter for each grade from low to high, with K at position 0, L at 1 to 3, M at 4 to 8
// and H at 9 to 12. Limits outside 0 to 12 are pulled in first: 2 to 5 gives "LLMM", and -1 to 1
// gives "KL". A range that is still reversed gives an empty string, which also keeps the length
// passed to substr from going negative.
std::string gradeGroupSpan(int low, int high) {
    static const std::string kGradeGroupMap = "KLLLMMMMMHHHH";
    if (low < 0) low = 0;
    if (high > 12) high = 12;
    if (low > high) return {};
    return kGradeGroupMap.substr(static_cast<size_t>(low), static_cast<size_t>(high - low + 1));
}

ClassSizePenaltyWindow::ClassSizePenaltyWindow(QWidget* parent) : ScreenWindow(parent) {
    setObjectName(kClassSizeModule);
    setFont(pageFont());
    // The children are placed by fixed coordinates without a layout and would not follow a resize,
    // so the size is fixed.
    setFixedSize(twips(kWidth), twips(kHeight));
    buildFrame();
    letMenuKeysWin(this);
}

// Creates all widgets, in an order that matters: the tab pages are filled before their boxes get
// the event filter, and the object names set here are what the findChild calls elsewhere look up.
// Those calls use the result unchecked, so renaming a button here means renaming it there as well.
void ClassSizePenaltyWindow::buildFrame() {
    auto* bar = new QMenuBar(this);
    bar->setGeometry(0, 0, twips(kWidth), twips(300));
    QMenu* file = bar->addMenu("&File");
    file->setObjectName("mnuFile");
    auto action = [this](QMenu* menu, const char* name, const char* caption, QKeySequence key, auto slot) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    mnuSave_ = action(file, "mnuFile_Save", "&Save", QKeySequence("Ctrl+S"), [this] { mnuFile_Save_Click(); });
    mnuSave_->setEnabled(false);
    action(file, "mnuFile_SaveAndCheck", "Chec&k/Save", QKeySequence("Ctrl+K"), [] {})->setEnabled(false);
    mnuPrint_ = action(file, "mnuFile_Print", "&Print", QKeySequence("Ctrl+P"), [this] { mnuFile_Print_Click(); });
    mnuPrinterSetup_ = action(file, "mnuPrinterSetup", "Printer Set&up", QKeySequence("Ctrl+U"), [] {
        trap(kClassSizeModule, "mnuPrinterSetup_Click", [] { ShowPrinterSetup(); });
    });
    file->addSeparator();
    action(file, "mnuFile_Close", "Clos&e", QKeySequence("Ctrl+E"), [this] { reject(); });
    QMenu* note = bar->addMenu("&Note");
    mnuNote_ = action(note, "mnuNote_Add", "Add &Note", QKeySequence("Ctrl+N"), [this] {
        trap(kClassSizeModule, "mnuNote_Add_Click", [this] { ShowFormNote(gparam_); });
    });
    QMenu* help = bar->addMenu("&Help");
    action(help, "mnuHelp_Help", "&Help", QKeySequence(Qt::Key_F1), [this] { mnuHelp_Help_Click(); });

    // The inside below the menu; picParent holds picChild, which holds the tabs and their switchers.
    auto* inside = new QWidget(this);
    inside->setGeometry(twipsRect(0, kMenuHeight, kScaleWidth, kScaleHeight));
    auto* picParent = new QWidget(inside);
    picParent->setObjectName("picParent");
    picParent->setGeometry(twipsRect(-5, 0, kScaleWidth, kTabHeight));
    auto* picChild = new QWidget(picParent);
    picChild->setObjectName("picChild");
    picChild->setGeometry(twipsRect(-5, 0, kScaleWidth, kTabHeight));
    tabs_ = new QTabWidget(picChild);
    tabs_->setObjectName("SSTabGrade");
    tabs_->setGeometry(twipsRect(0, 0, kScaleWidth, kTabHeight));
    QWidget* pages[3];
    for (int i = 0; i < 3; ++i) {
        pages[i] = new QWidget;
        tabs_->addTab(pages[i], kTabCaptions[i]);
    }
    buildKto3Tab(pages[0]);
    build4to8Tab(pages[1]);
    buildSmallSchoolsTab(pages[2]);
    // Routes the key presses of the entry boxes through eventFilter, which moves the focus on
    // Enter.
    for (NumericBox* box : {avg_, classes_, fraction_, pupils_, teachers_}) box->installEventFilter(this);
    // Connected only after the pages are in: adding the first page to an empty QTabWidget already
    // emits currentChanged, and SSTabGrade_Click would then use panels_ before the panels below
    // exist.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { SSTabGrade_Click(); });

    // The drop-down alternative to the tab row, and its two switch buttons.
    tabCombo_ = new QComboBox(picChild);
    tabCombo_->setObjectName("cmdtabcomb");
    tabCombo_->setGeometry(twipsRect(0, 0, kTabListWidth, 330));
    tabCombo_->hide();
    cmdCombo_ = new QToolButton(picChild);
    cmdCombo_->setObjectName("cmdCombo");
    cmdCombo_->setArrowType(Qt::DownArrow);
    cmdCombo_->setToolTip("Show the tabs as a list");
    cmdCombo_->setGeometry(twipsRect(kTabListWidth - 15, 0, 330, 330));
    cmdTab_ = new QToolButton(picChild);
    cmdTab_->setObjectName("cmdTab");
    cmdTab_->setArrowType(Qt::UpArrow);
    cmdTab_->setToolTip("Show the tabs as a row");
    // Both switch buttons share one spot; their handlers show one and hide the other, so the
    // visible one tells which form of the tab choice is in use.
    cmdTab_->setGeometry(cmdCombo_->geometry());
    cmdTab_->hide();
    connect(cmdCombo_, &QToolButton::clicked, this, [this] {
        tabCombo_->show();
        tabCombo_->raise();
        cmdTab_->show();
        cmdTab_->raise();
        cmdCombo_->hide();
        // The list isn't kept in step while hidden, so it takes over the current tab when it
        // opens. SSTabGrade_Click updates it only while it is visible.
        tabCombo_->setCurrentIndex(tabs_->currentIndex());
    });
    connect(cmdTab_, &QToolButton::clicked, this, [this] {
        tabCombo_->hide();
        cmdTab_->hide();
        cmdCombo_->show();
        cmdCombo_->raise();
    });
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so bringing
    // the list in step with the tabs doesn't lead back here. The isTabEnabled test keeps the list
    // from getting round the lock of DisableTabOptions.
    connect(tabCombo_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index >= 0 && tabs_->isTabEnabled(index)) tabs_->setCurrentIndex(index);
    });

    // One button panel per tab, on one spot below the tabs.
    auto panel = [this, inside](int i, const char* name) {
        auto* p = new QWidget(inside);
        p->setObjectName(name);
        p->setGeometry(twipsRect(50, kPanelTop, kPanelWidth, kPanelHeight));
        // The index is the tab number. The panels are children of the inside and not of the tab
        // pages, so the tab control doesn't switch them and SSTabGrade_Click has to.
        panels_[i] = p;
        return p;
    };
    auto button = [this](QWidget* parent, const char* name, const char* caption, int left, int width, auto slot) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field
        // could then press one of them.
        b->setAutoDefault(false);
        b->setGeometry(twipsRect(left, 0, width, kButtonHeight));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    QWidget* p0 = panel(0, "picGradKto3");
    button(p0, "cmdMoveFirst", "|<", 60, 400, [this] { cmdMoveFirst_Click(); })->setToolTip("Move First");
    button(p0, "cmdMovePrevious", "<", 470, 400, [this] { cmdMovePrevious_Click(); })->setToolTip("Move Previous");
    text2_ = new QLabel(p0);
    text2_->setObjectName("Text2");
    text2_->setFrameShape(QFrame::Panel);
    text2_->setFrameShadow(QFrame::Sunken);
    text2_->setAlignment(Qt::AlignCenter);
    text2_->setGeometry(twipsRect(880, 0, 1000, kButtonHeight));
    button(p0, "cmdMoveNext", ">", 1890, 400, [this] { cmdMoveNext_Click(); })->setToolTip("Move Next");
    button(p0, "cmdMoveLast", ">|", 2300, 400, [this] { cmdMoveLast_Click(); })->setToolTip("Move Last");
    button(p0, "cmdAddNew", "&Add New", 2800, 950, [this] { cmdAddNew_Click(); })->setToolTip("Add New Record");
    button(p0, "cmdDelete", "Delete", 3760, 850, [this] { cmdDelete_Click(); })->setToolTip("Delete Current Record");
    button(p0, "cmdSave", "&Save", 4620, 850, [this] { cmdSave_Click(); });
    button(p0, "cmdCheck", "Chec&k/Save", 5480, 1050, [] {})->setEnabled(false);
    button(p0, "cmdCancel", "&Cancel", 6540, 850, [this] { cmdCancel_Click(); });
    find_ = new NumericBox(p0);
    find_->setObjectName("txtFIND");
    find_->setAccessibleName("Find");
    find_->setDisplayFormat("#,##0", 0);
    find_->setGeometry(twipsRect(7500, 0, 800, kButtonHeight));
    connect(find_, &NumericBox::valueChanged, this, [this] { findRestart_ = true; });
    button(p0, "cmdFIND", "Find", 8310, 600, [this] { cmdFIND_Click(); })->setToolTip("Find");
    button(p0, "cmdClose", "Clos&e", 9620, 950, [this] { reject(); });

    QWidget* p1 = panel(1, "picGrade4to8");
    button(p1, "cmdSave2", "&Save", 60, 1000, [this] { cmdSave2_Click(); });
    button(p1, "Command8", "Chec&k/Save", 1110, 1100, [] {})->setEnabled(false);
    button(p1, "cmdDelete2", "&Delete", 2260, 1000, [this] { cmdDelete2_Click(); });
    button(p1, "cmdCancel2", "&Cancel", 3310, 1000, [this] { cmdCancel2_Click(); });
    button(p1, "cmdClose2", "Clos&e", 4360, 1000, [this] { reject(); });

    QWidget* p2 = panel(2, "picSmallSchools");
    button(p2, "cmdSave3", "&Add/Update School(s)", 60, 2000, [this] { cmdSave3_Click(); });
    button(p2, "cmdCheckSave3", "Chec&k/Save", 2110, 1100, [] {})->setEnabled(false);
    button(p2, "cmdDelete3", "&Delete", 3260, 1000, [] {})->setEnabled(false);
    button(p2, "cmdCancel3", "&Cancel", 4310, 1000, [this] { cmdCancel3_Click(); });
    button(p2, "cmdClose3", "Clos&e", 5360, 1000, [this] { reject(); });
}

int ClassSizePenaltyWindow::currentTab() const { return tabs_->currentIndex(); }

// For a full period the class line goes from avg_ to classes_ and back; otherwise fraction_ comes
// between classes_ and avg_. Null for any other object makes eventFilter leave the key alone.
QWidget* ClassSizePenaltyWindow::enterTarget(const QObject* field) const {
    if (field == avg_) return classes_;
    if (field == classes_) return fullPeriodChosen() ? static_cast<QWidget*>(avg_) : fraction_;
    if (field == fraction_) return avg_;
    if (field == pupils_) return teachers_;
    if (field == teachers_) return pupils_;
    return nullptr;
}

// Enter in an entry field moves the focus to the field's own next one, not along the tab order:
// the grades 4-8 teachers go back to the pupils, the class lines round their two or three fields.
bool ClassSizePenaltyWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The Enter key of the number pad carries KeypadModifier, so that one is masked out before
        // the test. With Shift, Ctrl or Alt held the key takes its normal way.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (QWidget* target = enterTarget(watched); target && target->isEnabled() && target->isVisible()) {
                target->setFocus(Qt::TabFocusReason);
                // Returning true swallows the key, so neither the box nor the dialog acts on it.
                // When the target is disabled or hidden this isn't reached and the base class gets
                // the event.
                return true;
            }
        }
    }
    return ScreenWindow::eventFilter(watched, event);
}

// The clock is read once, so date and time can't fall on different sides of midnight and both
// stamps are equal.
void ClassSizePenaltyWindow::setNow() {
    const QDateTime t = QDateTime::currentDateTime();
    gparam_.LastModifiedDate = Date::fromParts(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                                               t.time().minute(), t.time().second());
    gparam_.EditCheckDate = gparam_.LastModifiedDate;
}

void ClassSizePenaltyWindow::enableMenusOfPrint(bool on) {
    mnuPrint_->setEnabled(on);
    mnuPrinterSetup_->setEnabled(on);
    mnuNote_->setEnabled(on);
}

// Prepares the window for one district and period. The steps build on each other: gparam_ is
// filled before the title and the grade range are taken from it, and the buttons are switched off
// before LoadSmallSchools and ApplyGradeSpan set the final state.
void ClassSizePenaltyWindow::load(const GlobalParam& context) {
    Trap t(kClassSizeModule, "Form_Load");
    t.step([] { ShowWaitMsg("Processing data...  Please wait"); });
    t.step([&] {
        // Starting from a fresh object means that a field CopyTo doesn't write holds its default
        // and not a value from an earlier load.
        gparam_ = GlobalParam{};
        context.CopyTo(gparam_);
    });
    t.step([&] {
        const GlobalParam& g = gparam_;
        setWindowTitle(QString::fromStdString(g.FormDisplayName + " \\ " + g.FiscalYearText + " \\ " + g.PeriodText +
                                              " \\ " + g.CountyName + " \\ " + g.DistrictName));
    });
    t.step([&] { app().gCaller = gparam_.formname; });
    t.step([&] {
        // Emptied first, so that loading a second time doesn't list the three captions twice.
        tabCombo_->clear();
        for (const char* caption : kTabCaptions) tabCombo_->addItem(caption);
    });
    t.step([&] {
        for (const char* name : {"cmdMoveFirst", "cmdMovePrevious", "cmdMoveNext", "cmdMoveLast", "cmdAddNew", "cmdDelete",
                                 "cmdSave", "cmdCancel", "cmdCancel2", "cmdCancel3", "cmdDelete2"})
            findChild<QPushButton*>(name)->setEnabled(false);
        Utilities::DisableControl(fraction_);
        EnableFind(false);
        mnuSave_->setEnabled(false);
        avg_->setEnabled(false);
        classes_->setEnabled(false);
    });
    t.step([&] {
        fillingLists_ = true;
        for (QComboBox* c : {cboFullPeriod_, cboGrade_}) c->setCurrentIndex(-1);
        fillingLists_ = false;
    });
    t.step([&] { LoadSmallSchools(); });
    t.step([&] {
        isDirty_ = false;
        // On a new window tab 0 is already current, so this emits no signal and SSTabGrade_Click
        // doesn't run. That is why the panels are set by hand here and ApplyGradeSpan is called at
        // the end.
        tabs_->setCurrentIndex(GradesKto3);
        panels_[0]->show();
        panels_[0]->raise();
        panels_[0]->setEnabled(true);
        panels_[1]->hide();
        panels_[2]->hide();
    });
    t.step([] { ShowWaitMsg(""); });
    t.step([&] { ApplyGradeSpan(); });
}

// Runs after the tab has changed, so currentTab is the one being entered. The grade and period
// chosen for K-3 are remembered in savedKto3 on entering another tab and restored on coming back.
void ClassSizePenaltyWindow::SSTabGrade_Click() {
    Trap t(kClassSizeModule, "SSTabGrade_Click");
    const int tab = currentTab();
    for (int i = 0; i < 3; ++i) {
        panels_[i]->setVisible(i == tab);
        panels_[i]->setEnabled(i == tab);
        if (i == tab) panels_[i]->raise();
    }
    if (tabCombo_->isVisible()) tabCombo_->setCurrentIndex(tab);
    if (tab == GradesKto3) {
        t.step([&] {
            // The combo boxes still hold their old choice, and setting an index a combo already
            // has emits no change signal. Clearing them first makes the restoring below a real
            // change; fillingLists_ is up only during the clearing.
            fillingLists_ = true;
            cboGrade_->setCurrentIndex(-1);
            cboFullPeriod_->setCurrentIndex(-1);
            fillingLists_ = false;
            // Setting the remembered choices loads their lines, as a click on each list does.
            if (savedKto3[0] >= 0 && savedKto3[1] >= 0) {
                // Both indexes are needed, since -1 stands for no choice. With only one of them
                // set, the two lists stay cleared.
                cboGrade_->setCurrentIndex(savedKto3[0]);
                cboFullPeriod_->setCurrentIndex(savedKto3[1]);
            }
        });
        t.step([&] { mnuSave_->setEnabled(false); });
        t.step([&] { ApplyGradeSpan(); });
        return;
    }
    t.step([&] {
        // The K-3 lists keep their choice while another tab is shown, so going on from grades 4-8
        // to the small schools stores the same values again.
        savedKto3[0] = cboGrade_->currentIndex();
        savedKto3[1] = cboFullPeriod_->currentIndex();
    });
    if (tab == Grades4to8) {
        t.step([&] {
            // Without an M in the span no lines are loaded: the boxes show 0, and Save and Delete
            // are off.
            const bool allowed = ApplyGradeSpan();
            mnuSave_->setEnabled(allowed);
            findChild<QPushButton*>("cmdSave2")->setEnabled(allowed);
            if (allowed) {
                LoadClassLines(false, 0);
            } else {
                pupils_->setValue("0");
                teachers_->setValue("0");
                findChild<QPushButton*>("cmdDelete2")->setEnabled(false);
            }
        });
        return;
    }
    t.step([&] { ApplyGradeSpan(); });
}

// Switches the controls of the current tab by the grades the district may edit, and returns
// whether editing is allowed there. For grades 0 to 8 the span is "KLLLMMMMM" and all three tabs
// can be open; for 4 to 8 it is "MMMMM", which closes K-3 but not the other two; for 9 to 12 it is
// "HHHH" and closes all three.
bool ClassSizePenaltyWindow::ApplyGradeSpan() {
    const std::string span = gradeGroupSpan(gparam_.GradeEditLow, gparam_.GradeEditHigh);
    auto has = [&span](char c) { return span.find(c) != std::string::npos; };
    switch (currentTab()) {
        case GradesKto3: {
            bool allowed = false;
            if (cboFullPeriod_->currentIndex() >= 0) {
                // The first entry of the grade list needs a K and the second an L. K exists only
                // at position 0 of the map, so looking at the front of the span is enough. Until a
                // period is chosen too, nothing is allowed.
                if (cboGrade_->currentIndex() == 0) allowed = !span.empty() && span.front() == 'K';
                if (cboGrade_->currentIndex() == 1) allowed = has('L');
            }
            findChild<QPushButton*>("cmdAddNew")->setEnabled(allowed);
            // The position text doubles as state: empty or "0 of 0" means there is no line to
            // edit. A change to its wording has to be made here too.
            const bool rows = text2_->text() != "0 of 0" && !text2_->text().isEmpty();
            avg_->setEnabled(allowed && rows);
            classes_->setEnabled(allowed && rows);
            if (!allowed) {
                for (NumericBox* b : {avg_, classes_, fraction_}) b->setValue("0");
                findChild<QPushButton*>("cmdDelete")->setEnabled(false);
                EnableMoveButtons(false);
                findChild<QPushButton*>("cmdFIND")->setEnabled(false);
                fraction_->setEnabled(false);
                text2_->clear();
            }
            return allowed;
        }
        case Grades4to8: {
            const bool allowed = has('M');
            pupils_->setEnabled(allowed);
            teachers_->setEnabled(allowed);
            return allowed;
        }
        default: {
            // One grade group below H is enough, as the lists hold both elementary and middle
            // schools.
            const bool allowed = has('K') || has('L') || has('M');
            for (const char* name : {"cmdLeft", "cmdRight", "cmdLeftAll", "cmdRightAll", "cmdSave3"})
                findChild<QPushButton*>(name)->setEnabled(allowed);
            mnuSave_->setEnabled(allowed);
            available_->setEnabled(allowed);
            selected_->setEnabled(allowed);
            return allowed;
        }
    }
}

// Locks the window to the current tab during an edit. The switch buttons and the drop-down list go
// off too, as they are the other ways to change tabs. EnableTabs lifts the lock.
void ClassSizePenaltyWindow::DisableTabOptions() {
    for (int i = 0; i < tabs_->count(); ++i) tabs_->setTabEnabled(i, i == currentTab());
    for (QWidget* w : std::initializer_list<QWidget*>{cmdCombo_, cmdTab_, tabCombo_}) w->setEnabled(false);
}

void ClassSizePenaltyWindow::EnableTabs() {
    for (int i = 0; i < tabs_->count(); ++i) tabs_->setTabEnabled(i, true);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdCombo_, cmdTab_, tabCombo_}) w->setEnabled(true);
}

void ClassSizePenaltyWindow::mnuFile_Save_Click() {
    switch (currentTab()) {
        case GradesKto3: cmdSave_Click(); break;
        case Grades4to8: cmdSave2_Click(); break;
        // Unlike the tab's own button, the menu saves without reloading, so after a good save the
        // lists keep the order in which schools were moved.
        default: SaveSmallSchools(); break;
    }
}

void ClassSizePenaltyWindow::mnuFile_Print_Click() {
    Trap t(kClassSizeModule, "mnuFile_Print_Click");
    bool rows = false;
    t.step([&] {
        rows = rowsOf(BuildFormSelect()) > 0;
    });
    // rows is still false when the count didn't come through; without this exit that would be
    // reported as having no records to print.
    if (t.left()) return;
    t.step([&] {
        if (rows)
            printForm(gparam_, "BRL_SD_CSP_NEW", false);
        else
            MessageService::information("No records to print");
    });
}

void ClassSizePenaltyWindow::mnuHelp_Help_Click() {
    trap(kClassSizeModule, "mnuHelp_Help_Click", [this] { ShowHelpContext(1, kHelpContexts[currentTab()]); });
}

// The Close buttons and the menu end up here, and QDialog calls it for Escape too. Once unloaded_
// is set, a further call goes straight to the base class, so the question and the closing work
// aren't repeated.
void ClassSizePenaltyWindow::reject() {
    if (unloaded_) {
        QDialog::reject();
        return;
    }
    // The order counts: when closeAfterPressedButton returns true, this call ends before
    // QueryUnload can ask anything.
    if (closeAfterPressedButton(*this) || !QueryUnload()) return;
    FormUnload();
    unloaded_ = true;
    QDialog::reject();
}

// Returns whether the window may close. With nothing changed it may; an answer other than Yes
// gives the edit up and lets it close; after Yes the outcome depends on the save of the current
// tab.
bool ClassSizePenaltyWindow::QueryUnload() {
    // The field being left finishes its edit before the question.
    setFocus();
    if (!isDirty_) return true;
    bool mayClose = true;
    switch (currentTab()) {
        case GradesKto3:
            mayClose = AskSaveKto3();
            break;
        case Grades4to8:
            if (MessageService::question("Do you want to save the data?", "Save Data?") == answer::Yes) {
                cmdSave2_Click();
                // cmdSave2_Click returns nothing, so its outcome is read from this flag right
                // after the call.
                mayClose = !grade4to8SaveFailed_;
            }
            break;
        default:
            if (MessageService::question("Do you want to save the data?", "Save Data?") == answer::Yes)
                mayClose = SaveSmallSchools();
            break;
    }
    if (!mayClose) {
        // A refused small-school save has put every school back and ends the edit.
        if (currentTab() != SmallSchools) isDirty_ = true;
        return false;
    }
    isDirty_ = false;
    grade4to8SaveFailed_ = false;
    return true;
}

// Checks the line before saving, so one that fails ValidateClassLine never reaches cmdSave_Click
// and the window stays open. The outcome of the save comes back through saveSucceeded_.
bool ClassSizePenaltyWindow::AskSaveKto3() {
    if (MessageService::question("Do you want to save the data?", "Save Data?") != answer::Yes) return true;
    if (!ValidateClassLine()) return false;
    cmdSave_Click();
    return saveSucceeded_;
}

// The district's rows are counted first because later steps use NumRecord: the prior year question
// gets it as an argument, and with 0 rows ValidateDeleteFormStatus is called after OnFormClose.
void ClassSizePenaltyWindow::FormUnload() {
    Trap t(kClassSizeModule, "Form_Unload");
    t.step([&] {
        gparam_.NumRecord = static_cast<int16_t>(rowsOf(BuildDistrictSelect()));
    });
    t.step([&] {
        // This flag belongs to the whole application and is cleared by the next step. Clearing it
        // sooner would mean the question is never asked.
        if (app().gPriorYearMode)
            AskPriorYearCorrection(gparam_.NumRecord, gparam_.ReportYear, gparam_.ReportPeriod, gparam_.CountyID,
                                   gparam_.DistrictID, 0, static_cast<int16_t>(gparam_.FormNo), true, true);
    });
    t.step([] { app().gPriorYearMode = false; });
    t.step([&] { OnFormClose(gparam_); });
    t.step([&] {
        if (gparam_.NumRecord == 0) ValidateDeleteFormStatus(gparam_);
    });
}

// Makes the window known under the same name that mnuFile_Print_Click passes to printForm. No
// window is built here; that happens each time the factory is called.
void registerClassSizePenaltyScreen() {
    registerScreen("BRL_SD_CSP_NEW", [](QWidget* parent) -> std::unique_ptr<ScreenWindow> {
        return std::make_unique<ClassSizePenaltyWindow>(parent);
    });
}

}  // namespace corvanta::screens
