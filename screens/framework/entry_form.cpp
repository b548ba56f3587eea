#include "screens/framework/entry_form.h"

#include <optional>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/data_access.h"
#include "core/menu_keys.h"
#include "core/wide_row_writer.h"
#include "core/edit_check.h"
#include "core/engine_binding.h"
#include "core/error_handler.h"
#include "core/form_keys.h"
#include "core/form_status.h"
#include "core/help_launcher.h"
#include "core/message_service.h"
#include "core/outer_size.h"
#include "core/prior_year.h"
#include "core/record_binding.h"
#include "core/settings.h"
#include "core/tab_combo.h"
#include "core/twips.h"
#include "core/utilities.h"
#include "core/window_placement.h"
#include "dialogs/wait_window.h"
#include "engines/interface/database.h"
#include "engines/interface/vb_error.h"
#include "screens/framework/navigator.h"
#include "screens/framework/numeric_box.h"
#include "screens/framework/page_style.h"
#include "screens/framework/pressed_button.h"
#include "screens/framework/screen_services.h"

namespace corvanta::screens {

namespace {

constexpr int kBarHeight = 495;       // twips: the bar (picFormheader)
constexpr int kControlHeight = 432;   // twips: picControl inside it
constexpr int kWindowWidth = 740;     // pixels, outer: the frame included
constexpr int kWindowHeight = 520;
constexpr int kMinPageHeight = 1200;  // twips: the least strip of a page the window keeps

const char* const kSaveData = "Do you want to save the data?";
const char* const kClickAddNew = "Click Add New to add a new record";
const char* const kCalculationFailed = "The calculation failed. The data has not been saved.";

// Runs one step under the trap and answers whether it ran to its end: a step the user chose to
// ignore did not land, and a save goes on only over steps that landed.
bool stepLands(Trap& t, const std::function<void()>& body) {
    bool done = false;
    t.step([&] {
        body();
        done = true;
    });
    return done;
}

Date now() {
    const QDateTime t = QDateTime::currentDateTime();
    return Date::fromParts(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                           t.time().second());
}

}  // namespace

std::vector<BarButton> singleRecordBar() {
    return {
        {"cmdRecalculate", "&Save", "", 2460},
        {"cmdEditCheck", "Chec&k/Save", "", 3720},
        {"cmdDelete", "&Delete", "", 4920},
        {"cmdCancel", "&Cancel", "", 6120},
        {"cmdClose", "Clos&e", "", 7380},
    };
}

std::vector<BarButton> multiRecordBar() {
    return {
        {"cmdAddNew", "&Add New", "Add New Record", 2205, 117, 735, 255},
        {"cmdDelete", "&Delete", "Delete Current Record", 2925, 117, 735, 255},
        {"cmdRecalculate", "&Save", "", 4020},
        {"cmdEditCheck", "Chec&k/Save", "", 5280},
        {"cmdCancel", "&Cancel", "", 6480},
        {"cmdClose", "Clos&e", "", 7740},
    };
}

// Input off for one command: the busy pointer and the user's input refused, on again when it ends
// (also when the command is left early).
struct EntryScreenForm::InputGuard {
    explicit InputGuard(EntryScreenForm& f) : form(f) { form.inputOff(); }
    ~InputGuard() {
        if (on) form.inputOn();
    }
    EntryScreenForm& form;
    bool on = true;
};

EntryScreenForm::EntryScreenForm(ScreenConfig config, QWidget* parent) : ScreenWindow(parent), config_(std::move(config)) {
    setObjectName(QString::fromStdString(config_.name));
    setFont(pageFont());
    setSizeGripEnabled(false);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The host's window opens centred on the screen (the main window's), not on the main window.
    centreOnScreen(*this);
    if (config_.buttons.empty())
        config_.buttons = config_.kind == RecordKind::Multi ? multiRecordBar() : singleRecordBar();
    if (config_.barWidth == 0) config_.barWidth = config_.kind == RecordKind::Multi ? 9255 : 8775;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenus();
    letMenuKeysWin(this);
    client_ = new QWidget(this);
    client_->setObjectName("client");
    layout->addWidget(client_, 1);
    client_->installEventFilter(this);

    tabCombo_ = new TabCombo(client_);
    tabCombo_->setObjectName("ctlTabCombo1");
    buildBar();
    buildPages();
    if (config_.editCheck == EditCheckKind::NoneCheckDisabled) setSaveControlsEnabled(true);  // closes Check/Save for good

    connect(tabCombo_, &TabCombo::TabClick, this, [this] { tabCombo_->setFocus(); });
}

EntryScreenForm::~EntryScreenForm() {
    if (busy_) qApp->removeEventFilter(this);
}

void EntryScreenForm::buildMenus() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName("menuBar");
    static_cast<QVBoxLayout*>(this->layout())->setMenuBar(bar);
    auto add = [this](QMenu* menu, const char* name, const char* text, const QKeySequence& key, void (EntryScreenForm::*slot)()) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
        return a;
    };
    QMenu* file = bar->addMenu("&File");
    file->setObjectName("mnuFile");
    add(file, "mnuFile_Save", "&Save", QKeySequence("Ctrl+S"), &EntryScreenForm::cmdRecalculate_Click);
    add(file, "mnuFile_SaveAndCheck", "Chec&k/Save", QKeySequence("Ctrl+K"), &EntryScreenForm::cmdEditCheck_Click);
    file->addSeparator();
    add(file, "mnuFile_Print", "&Print", QKeySequence("Ctrl+P"), &EntryScreenForm::mnuFile_Print_Click);
    add(file, "mnuPrinterSetup", "Printer Set&up", QKeySequence("Ctrl+U"), &EntryScreenForm::mnuPrinterSetup_Click);
    file->addSeparator();
    add(file, "mnuFile_Close", "Clos&e", QKeySequence("Ctrl+E"), &EntryScreenForm::cmdClose_Click);
    QMenu* note = bar->addMenu("&Note");
    note->setObjectName("mnuNote");
    add(note, "mnuNote_Add", "Add &Note", QKeySequence("Ctrl+N"), &EntryScreenForm::mnuNote_Add_Click);
    QMenu* help = bar->addMenu("&Help");
    help->setObjectName("mnuHelp");
    add(help, "mnuHelp_Help", "&Help", QKeySequence(Qt::Key_F1), &EntryScreenForm::mnuHelp_Help_Click);
}

void EntryScreenForm::buildBar() {
    picFormheader_ = new QWidget(client_);
    picFormheader_->setObjectName("picFormheader");
    picFormheader_->resize(twips(config_.barWidth), twips(kBarHeight));
    picControl_ = new QWidget(picFormheader_);
    picControl_->setObjectName("picControl");
    picControl_->setGeometry(0, 0, twips(config_.barWidth - 75), twips(kControlHeight));
    if (config_.kind == RecordKind::Multi) {
        navigator_ = new RecordNavigator(picControl_, config_.navigatorButtonTop, config_.navigatorTextTop);
        navigator_->move(twips(config_.navigatorLeft), 0);
        connect(navigator_, &RecordNavigator::moveFirst, this, &EntryScreenForm::cmdMoveFirst_Click);
        connect(navigator_, &RecordNavigator::movePrevious, this, &EntryScreenForm::cmdMovePrevious_Click);
        connect(navigator_, &RecordNavigator::moveNext, this, &EntryScreenForm::cmdMoveNext_Click);
        connect(navigator_, &RecordNavigator::moveLast, this, &EntryScreenForm::cmdMoveLast_Click);
    }
    const std::pair<const char*, void (EntryScreenForm::*)()> kCommands[] = {
        {"cmdRecalculate", &EntryScreenForm::cmdRecalculate_Click}, {"cmdEditCheck", &EntryScreenForm::cmdEditCheck_Click},
        {"cmdDelete", &EntryScreenForm::cmdDelete_Click},           {"cmdCancel", &EntryScreenForm::cmdCancel_Click},
        {"cmdClose", &EntryScreenForm::cmdClose_Click},             {"cmdAddNew", &EntryScreenForm::cmdAddNew_Click},
    };
    for (const BarButton& b : config_.buttons) {
        auto* button = new QPushButton(QString::fromStdString(b.caption), picControl_);
        button->setObjectName(QString::fromStdString(b.name));
        button->setToolTip(QString::fromStdString(b.toolTip));
        button->setGeometry(twips(b.left), twips(b.top), twips(b.width), twips(b.height));
        button->setAutoDefault(false);
        button->setDefault(false);
        for (const auto& [name, slot] : kCommands)
            if (b.name == name) connect(button, &QPushButton::clicked, this, [this, slot = slot] { (this->*slot)(); });
    }
}

void EntryScreenForm::buildPages() {
    for (size_t i = 0; i < config_.pages.size(); ++i) {
        const PageSlot& slot = config_.pages[i];
        EntryPage* p = slot.make(client_);
        p->setObjectName(QString::fromStdString(slot.instanceName));
        p->setVisible(false);  // the switcher shows one page at a time
        const int index = static_cast<int>(i);
        connect(p, &EntryPage::OnEnter, this, [this, index] {
            if (turningBack_) return;
            trap(moduleName(), config_.pages[static_cast<size_t>(index)].instanceName + "_OnEnter", [&] {
                if (pageEntrySendsTab(index)) Utilities::MySendKeyForm();
            });
        });
        connect(p, &EntryPage::OnReachEnd, this, [this, index] {
            // Pages without an open field pass the focus straight on; once every page has been
            // passed so, the turning stops instead of going round for ever.
            if (turningBack_ || pageTurns_ > pageCount()) return;
            if (index == pageCount() - 1) return focusBar(true);
            ++pageTurns_;
            trap(moduleName(), config_.pages[static_cast<size_t>(index)].instanceName + "_OnReachEnd",
                 [&] { if (pageEndTurns(index)) tabCombo_->NextControl(); });
            --pageTurns_;
        });
        connect(p, &EntryPage::OnReachStart, this, [this, index] {
            if (turningBack_) return;
            trap(moduleName(), config_.pages[static_cast<size_t>(index)].instanceName + "_OnReachStart",
                 [&] { turnBackFrom(); });
        });
        // A box that refuses what it holds (a fraction, a date's short year) takes the focus back
        // on its own page, and keeps it once a command that refused it gives input back.
        for (PasteBox* box : p->findChildren<PasteBox*>())
            connect(box, &PasteBox::takingFocusBack, this, [this, index, box] {
                showPage(index);
                if (busy_) focusBeforeBusy_ = box;
            });
        connect(p, &EntryPage::PropChanged, this, [this, index] {
            trap(moduleName(), config_.pages[static_cast<size_t>(index)].instanceName + "_PropChanged",
                 [&] { markDirty(); });
        });
        pages_.push_back(p);
    }
}

void EntryScreenForm::turnBackFrom() {
    // Shift+Tab before a page's first open field: the last open field of the nearest earlier page
    // that has one (before the first page, the buttons), as Tab goes on from a page's last field.
    turningBack_ = true;
    struct Done { bool& flag; ~Done() { flag = false; } } done{turningBack_};
    while (tabCombo_->CurrentIndex() > 1) {
        tabCombo_->PreviousControl();
        if (EntryPage* shown = page(tabCombo_->CurrentIndex() - 1); shown && shown->focusLastField()) return;
    }
    focusBar(false);
}

std::vector<QWidget*> EntryScreenForm::barStops() const {
    std::vector<QWidget*> stops;
    for (QWidget* w = picControl_->nextInFocusChain(); w && w != picControl_; w = w->nextInFocusChain())
        if (picControl_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible())
            stops.push_back(w);
    return stops;
}

void EntryScreenForm::focusBar(bool first) {
    const std::vector<QWidget*> stops = barStops();
    if (!stops.empty()) (first ? stops.front() : stops.back())->setFocus(first ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool EntryScreenForm::focusNextPrevChild(bool next) {
    // Tab goes round the screen: the fields page by page, then the buttons, then the first page
    // again; Shift+Tab the other way. The tab row is no stop: the focus it takes goes on into its page.
    const std::vector<QWidget*> stops = barStops();
    if (stops.empty() || QApplication::focusWidget() != (next ? stops.back() : stops.front()) || pageCount() == 0)
        return ScreenWindow::focusNextPrevChild(next);
    if (next) {
        // The first page's entry sentinel passes the focus on to its first open field.
        if (tabCombo_->CurrentIndex() == 1) page(0)->entrySentinel()->setFocus(Qt::TabFocusReason);
        while (tabCombo_->CurrentIndex() != 1) tabCombo_->NextControl();
    } else {
        while (tabCombo_->CurrentIndex() != pageCount()) tabCombo_->NextControl();
        if (!page(pageCount() - 1)->focusLastField()) turnBackFrom();
    }
    return true;
}

void EntryScreenForm::showPage(int index) {
    for (int turns = 0; turns < pageCount() && tabCombo_->CurrentIndex() != index + 1; ++turns) tabCombo_->NextControl();
}

EntryPage* EntryScreenForm::page(int index) const {
    return index >= 0 && index < pageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

EntryPage* EntryScreenForm::page(const std::string& instanceName) const {
    for (EntryPage* p : pages_)
        if (p->objectName().toStdString() == instanceName) return p;
    return nullptr;
}

QPushButton* EntryScreenForm::button(const std::string& name) const {
    return findChild<QPushButton*>(QString::fromStdString(name));
}

QAction* EntryScreenForm::action(const std::string& name) const {
    return findChild<QAction*>(QString::fromStdString(name));
}

// ------------------------------------------------------------------ load and layout

void EntryScreenForm::load(const GlobalParam& context) {
    Trap t(moduleName(), "Form_Load");
    t.step([&] { inputOff(); });
    t.step([&] {
        gparam_ = GlobalParam{};
        context.CopyTo(gparam_);
    });
    t.step([&] { resize(insideSize({kWindowWidth, kWindowHeight})); });
    t.step([&] {
        const GlobalParam& g = gparam_;
        setWindowTitle(QString::fromStdString(g.FormDisplayName + " \\ " + g.FiscalYearText + " \\ " + g.PeriodText +
                                              " \\ " + g.CountyName + " \\ " + g.DistrictName));
    });
    t.step([&] {
        if (config_.kind == RecordKind::Single || opensRowsAtLoad()) openFormRecordset();
    });
    t.step([&] { ShowWaitMsg(std::string()); });
    t.step([&] {
        loaded_ = true;
        Resize();
    });
    t.step([&] { holdBarInView(); });
    t.step([&] { UseCtl(); });
    t.step([&] {
        fillPages(!hasRow());
        if (config_.kind == RecordKind::Multi) {
            if (hasRow()) {
                editMode_.clear();
                onRowShown();
            } else {
                for (EntryPage* p : pages_) p->disablePage();
                tabCombo_->cboCTL_Disable();
                if (rs_) editMode_ = "AddNew";
            }
        }
    });
    t.step([&] {
        dirty_ = false;
        app().gPriorYearMode = false;
    });
    if (config_.kind == RecordKind::Multi) t.step([&] { UpdateNavigation(); });
    t.step([&] { inputOn(); });
}

std::string EntryScreenForm::formSql(std::vector<Value>& params) {
    const std::string table = gAdoUtils().Conn().tableName(config_.table);
    if (table.empty()) throw DbError("The form table '" + config_.table + "' does not exist.");
    const GlobalParam& g = gparam_;
    params = {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear), Value(g.ReportPeriod), Value(g.SchoolId)};
    return "select * from " + quoteIdentifier(table) +
           " where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and PERIOD_ID = ? and SCHOOL_ID = ?";
}

void EntryScreenForm::openFormRecordset() {
    rs_.reset();
    std::vector<Value> params;
    const std::string sql = formSql(params);
    rs_ = DataAccess().GetRecordset(sql, gConnectString(), gAdoUtils().connection(), false, params);
}

bool EntryScreenForm::hasRow() const { return rs_ && !rs_->eof() && rs_->recordCount() >= 1; }

void EntryScreenForm::fillPages(bool clear) {
    Recordset none;  // clearing reads no row
    for (EntryPage* p : pages_)
        if (p->bindsByName()) SetValuesFromRs(rs_ && !clear ? *rs_ : none, p->Controls(), clear);
}

void EntryScreenForm::UseCtl() {
    Trap t(moduleName(), "UseCtl");
    t.step([&] { tabCombo_->setParentForm(this); });
    for (size_t i = 0; i < config_.pages.size(); ++i)
        t.step([&] {
            tabCombo_->AddItem(QString::fromStdString(config_.pages[i].caption),
                               QString::fromStdString(config_.pages[i].instanceName));
        });
    t.step([&] {
        if (!pages_.empty()) pages_.front()->setVisible(true);
    });
}

void EntryScreenForm::Resize() {
    // Every step may fail before the screen is loaded; a failing step is skipped.
    if (!tabCombo_ || !picFormheader_) return;
    const int w = client_->width(), h = client_->height();
    ignoreErrors([&] { picFormheader_->move((w - picFormheader_->width()) / 2, h - picFormheader_->height()); });
    ignoreErrors([&] { tabCombo_->setGeometry(0, 0, std::max(0, w - twips(20)), tabCombo_->height()); });
    for (EntryPage* p : pages_)
        ignoreErrors([&] {
            const int top = tabCombo_->y() + tabCombo_->height();
            p->setGeometry(0, top, std::max(0, w - twips(20)),
                           std::max(0, picFormheader_->y() - twips(20) - tabCombo_->height()));
        });
    if (!loaded_) return;
    if (config_.kind == RecordKind::Multi && !hasRow()) return;
    applyEnabling();
}

void EntryScreenForm::holdBarInView() {
    // The least size at which the whole button bar shows under the tab row and a strip of the
    // page (which scrolls); the window's layout adds the menu bar.
    QWidget* bar = picFormheader_;
    for (QWidget* w : client_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->objectName().startsWith("picFormheader") && w->width() > bar->width()) bar = w;
    const int top = tabCombo_->geometry().bottom() + 1;
    client_->setMinimumSize(bar->width(), top + twips(kMinPageHeight) + twips(20) + bar->height());
}

void EntryScreenForm::applyEnabling() {
    for (EntryPage* p : pages_) ignoreErrors([&] { p->SetLEAType(gparam_); });
}

bool EntryScreenForm::eventFilter(QObject* watched, QEvent* event) {
    if (busy_ && isUserInput(event->type()) && ownsInput(watched)) return true;
    if (watched == client_ && event->type() == QEvent::Resize) Resize();
    return ScreenWindow::eventFilter(watched, event);
}

void EntryScreenForm::showEvent(QShowEvent* event) {
    ScreenWindow::showEvent(event);
    // A multi-record screen opened on an LEA without rows asks for its first record once.
    if (config_.kind == RecordKind::Multi && editMode_ == "AddNew" && !promptedForAddNew_) {
        promptedForAddNew_ = true;
        MessageService::information(kClickAddNew);
        if (QPushButton* b = button("cmdAddNew")) b->setFocus();
    }
}

// ------------------------------------------------------------------ input and page events

void EntryScreenForm::inputOff() {
    QWidget* f = QApplication::focusWidget();
    // The sentinels are never focused again by the program: their focus moves pages.
    if (f && isAncestorOf(f) && !f->objectName().startsWith("txtDUMMY")) focusBeforeBusy_ = f;
    Utilities::ScreenMouseEnabled(false);
    // The window's input is refused by a filter rather than by disabling the window: disabling and
    // enabling it repaints every widget, which took most of a save's time.
    if (!busy_) qApp->installEventFilter(this);
    busy_ = true;
}

void EntryScreenForm::inputOn() {
    Utilities::ScreenMouseEnabled(true);
    if (busy_) qApp->removeEventFilter(this);
    busy_ = false;
    if (focusBeforeBusy_ && focusBeforeBusy_->isEnabled() && focusBeforeBusy_->isVisible() && !focusBeforeBusy_->hasFocus())
        focusBeforeBusy_->setFocus();
    focusBeforeBusy_.clear();
    // A close that came during the command is taken once the command has ended, when the window
    // knows whether anything is left unsaved.
    if (closeAsked_) {
        closeAsked_ = false;
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

bool EntryScreenForm::isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

bool EntryScreenForm::ownsInput(QObject* receiver) const {
    // The window's widgets, and its menus and their actions; a box or dialog the command shows is a
    // window of its own and takes its input.
    for (QObject* o = receiver; o; o = o->parent()) {
        if (o == this) return true;
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() && !qobject_cast<QMenu*>(o)) return false;
    }
    return false;
}

bool EntryScreenForm::pageEntrySendsTab(int) { return true; }

void EntryScreenForm::markDirty() {
    dirty_ = true;
    if (config_.kind == RecordKind::Multi) {
        // Leaving, adding or deleting a row needs the change saved or cancelled first.
        if (navigator_) navigator_->EnableMoveButtons(false);
        for (const char* name : {"cmdAddNew", "cmdDelete"})
            if (QPushButton* b = button(name)) b->setEnabled(false);
    }
}

void EntryScreenForm::setSaveControlsEnabled(bool enabled, bool saveMenu) {
    for (const char* name : {"cmdCancel", "cmdRecalculate"})
        if (QPushButton* b = button(name)) b->setEnabled(enabled);
    if (QAction* a = action("mnuFile_Save"); a && saveMenu) a->setEnabled(enabled);
    const bool check = enabled && config_.editCheck != EditCheckKind::NoneCheckDisabled;
    if (QPushButton* b = button("cmdEditCheck"); b && !config_.checkSaveButtonFixed) b->setEnabled(check);
    if (QAction* a = action("mnuFile_SaveAndCheck"); a && !config_.checkSaveMenuFixed) a->setEnabled(check);
}

// ------------------------------------------------------------------ save and calculation

void EntryScreenForm::setNewRowKey(Recordset& rs) {
    const GlobalParam& g = gparam_;
    rs.setValue("COUNTY_ID", Value(g.CountyID));
    rs.setValue("SCHOOL_DISTRICT_ID", Value(g.DistrictID));
    rs.setValue("FISCAL_YEAR", Value(g.ReportYear));
    rs.setValue("PERIOD_ID", Value(g.ReportPeriod));
    rs.setValue("SCHOOL_ID", Value(g.SchoolId));
}

bool EntryScreenForm::bSaveRecord() {
    // A multi-record screen without a row on show and no new record has nothing to save (its
    // Check/Save may be left enabled).
    if (config_.kind == RecordKind::Multi && !newRecord_ && !hasRow()) return false;
    Trap t(moduleName(), "bSaveRecord");
    // A figure its column cannot take stops the save before anything is written into the rows.
    for (EntryPage* p : pages_)
        if (rs_ && p->bindsByName() && !p->valuesFit(*rs_)) return false;
    bool landed = stepLands(t, [&] {
        if (!rs_) throw DbError("The rows of the form '" + config_.table + "' could not be read.");
        const bool add = config_.kind == RecordKind::Multi ? newRecord_ : !hasRow();
        if (add) {
            rs_->addNew();
            setNewRowKey(*rs_);
        }
    });
    for (EntryPage* p : pages_)
        if (p->bindsByName()) {
            bool written = false;
            landed = landed && stepLands(t, [&] { written = SetValuesInRs(*rs_, p->Controls()); }) && written;
        }
    landed = landed && stepLands(t, [&] { beforeRowWrite(*rs_); });
    landed = landed && stepLands(t, [&] { writeFormRows(); });
    bool cleared = false;
    landed = landed && stepLands(t, [&] { cleared = StatusResetOnSave(gparam_, StatusEvent::Saved); }) && cleared;
    // A write that did not land is no save: nothing after it may count it as done.
    if (!landed) return false;
    t.step([&] {
        dirty_ = false;
        newRecord_ = false;
    });
    t.step([&] { SetPriorYearMode(); });
    return !t.left();
}

void EntryScreenForm::writeFormRows() {
    if (!config_.wideRowWrite) {
        DataAccess().SubmitRecordset(*rs_, gConnectString(), gAdoUtils().connection());
        return;
    }
    rs_->update();
    SplitAndUpdateTable(gAdoUtils().Conn(), config_.table, *rs_);
    rs_->acceptCurrentRow();
}

bool EntryScreenForm::RunCalculation() {
    if (!calculateRows()) return false;
    SetCertKeysInRs(config_.table, *rs_, true);
    writeFormRows();
    countFormRows();
    gparam_.LastModifiedDate = now();
    if (config_.editCheck != EditCheckKind::Rules) {
        gparam_.EditCheckDate = gparam_.LastModifiedDate;
        gparam_.NumError = 0;
        gparam_.NumWarning = 0;
    }
    fillPages(false);
    dirty_ = false;
    return true;
}

bool EntryScreenForm::saveForm(Trap& t, bool checkFollows) {
    // A fraction typed into a box of whole numbers stops the save before anything is asked or
    // written; the box has the focus back, and keeps it once the command gives input back.
    if (!NumericBox::figuresWhole(*this)) {
        focusBeforeBusy_ = QApplication::focusWidget();
        return false;
    }
    Database* db = nullptr;
    std::optional<Recordset::Snapshot> rows;
    const GlobalParam context = gparam_;
    const bool wasDirty = dirty_, wasNew = newRecord_, priorYearMode = app().gPriorYearMode;
    if (!stepLands(t, [&] {
            db = &gAdoUtils().Conn();
            if (rs_) rows = rs_->snapshot();
            db->begin();
        }))
        return false;
    bool ok = false;
    bool landed = stepLands(t, [&] { ok = bSaveRecord(); }) && ok;
    landed = landed && stepLands(t, [&] { ok = RunCalculation(); }) && ok;
    // Before a check only what the save changed: the check's counts and date come with the check.
    const bool recordsCheck = config_.editCheck != EditCheckKind::Rules;
    landed = landed && stepLands(t, [&] { ok = checkFollows ? UpdateSavedFormStatus(gparam_) : UpdateCOEFormsStatus(gparam_, recordsCheck); }) && ok;
    landed = landed && stepLands(t, [&] { db->commit(); });
    if (landed) return true;
    // Nothing of the save stays: not in the database, not in the rows, not in the context; the
    // screen keeps what the user typed, changed as before, to be saved again or cancelled.
    while (db->inTransaction()) ignoreErrors([&] { db->rollback(); });
    if (rs_ && rows) rs_->restore(std::move(*rows));
    gparam_ = context;
    dirty_ = wasDirty;
    newRecord_ = wasNew;
    app().gPriorYearMode = priorYearMode;
    return false;
}

void EntryScreenForm::countFormRows() {
    const int position = rs_->absolutePosition();
    gparam_.CertKey = GetGroupCertKey(*rs_, GetSortOrder(gparam_));
    if (position >= 1) rs_->setAbsolutePosition(position);
    gparam_.NumRecord = static_cast<int16_t>(rs_->recordCount());
}

bool EntryScreenForm::calculateRows() {
    // A missing engine has been told and the row is stored as typed; an engine that failed may
    // have left part of its results in the rows, which are never stored.
    if (RunCalculationEngine(config_.table, *rs_, engineParams()) == CalculationResult::Failed) {
        MessageService::exclamation(kCalculationFailed);
        return false;
    }
    return true;
}

bool EntryScreenForm::editCheckAllowed() { return EditCheckAllowed(gparam_); }

void EntryScreenForm::cmdRecalculate_Click() {
    if (busy_) return;  // a command is under way: a second click does nothing
    Trap t(moduleName(), "cmdRecalculate_Click");
    InputGuard input(*this);
    if (!saveForm(t, false)) return;
    if (config_.kind == RecordKind::Multi) t.step([&] { UpdateNavigation(); });
    t.step([&] { afterFormSaved(false); });
}

void EntryScreenForm::cmdEditCheck_Click() {
    if (busy_) return;  // a command is under way: a second click does nothing
    if (config_.editCheck == EditCheckKind::NoneCheckSaves) return cmdRecalculate_Click();
    if (config_.editCheck != EditCheckKind::Rules) return;
    Trap t(moduleName(), "cmdEditCheck_Click");
    InputGuard input(*this);
    if (!saveForm(t, true)) return;
    if (config_.kind == RecordKind::Multi) t.step([&] { UpdateNavigation(); });
    t.step([&] { afterFormSaved(true); });
    bool allowed = false;
    t.step([&] { allowed = editCheckAllowed(); });
    // Refused before its check, Check/Save records its save as Save does: the counts the save
    // gives, the check date as it was.
    if (!allowed) {
        if (!t.left()) t.step([&] { UpdateCOEFormsStatus(gparam_, false); });
        return;
    }
    EditCheckResult result = EditCheckResult::NotRun;
    t.step([&] { result = RunEditCheck(config_.table, editCheckRows(), gparam_, false, engineParams()); });
    // A check that did not run, or could not be logged, leaves the status row as the save wrote it.
    if (result == EditCheckResult::NotRun) return;
    t.step([&] { UpdateCOEFormsStatus(gparam_, true); });
}

// ------------------------------------------------------------------ delete, cancel

void EntryScreenForm::clearFormCounters() {
    // The status row was reset with the record: the context follows it.
    gparam_.CertKey = 0;
    gparam_.NumRecord = 0;
    gparam_.NumError = 0;
    gparam_.NumWarning = 0;
    gparam_.EditCheckDate = Date{};
    gparam_.LastModifiedDate = Date{};
}

void EntryScreenForm::cmdDelete_Click() {
    if (busy_) return;
    Trap t(moduleName(), "cmdDelete_Click");
    if (!hasRow()) {
        MessageService::information("No record(s) to delete");
        return;
    }
    std::string prompt;
    if (!stepLands(t, [&] { prompt = deletePrompt(); })) return;
    if (MessageService::destructiveQuestion(prompt, "Delete?") != answer::Yes) return;
    InputGuard input(*this);
    // The row, the check state of the dependent forms, the form's status row and, with the last
    // row, its notes (where the screen lets them go) go in one write: when any of them is refused,
    // nothing of the delete stays.
    Database* db = nullptr;
    const GlobalParam context = gparam_;
    const int shownPosition = rs_->absolutePosition();
    if (!stepLands(t, [&] {
            db = &gAdoUtils().Conn();
            db->begin();
        }))
        return;
    bool ok = false;
    bool landed = stepLands(t, [&] { deleteDependentRows(); });
    landed = landed && stepLands(t, [&] {
        rs_->deleteRow();
        DataAccess().SubmitRecordset(*rs_, gConnectString(), gAdoUtils().connection());
    });
    landed = landed && stepLands(t, [&] { openFormRecordset(); });
    landed = landed && stepLands(t, [&] { ok = StatusResetOnSave(gparam_, StatusEvent::Deleted); }) && ok;
    // The last row on show may leave rows of the form that the screen does not show: the form's
    // status and notes then stay, with the key and count of the rows left.
    const bool shownEmpty = config_.kind == RecordKind::Single || !hasRow();
    bool lastRow = shownEmpty;
    if (shownEmpty && config_.kind == RecordKind::Multi)
        landed = landed && stepLands(t, [&] { lastRow = !otherRowsRemain(); });
    if (!shownEmpty) landed = landed && stepLands(t, [&] { rs_->moveFirst(); });
    landed = landed && stepLands(t, [&] { ok = deletedFormStatus(t, lastRow); }) && ok;
    landed = landed && stepLands(t, [&] { db->commit(); });
    if (!landed) {
        // Nothing was deleted: the stored rows, with the row that was on show, stay as they were.
        while (db->inTransaction()) ignoreErrors([&] { db->rollback(); });
        gparam_ = context;
        ignoreErrors([&] {
            openFormRecordset();
            if (shownPosition >= 1 && shownPosition <= rs_->recordCount()) rs_->setAbsolutePosition(shownPosition);
            fillPages(!hasRow());
            if (config_.kind == RecordKind::Multi) {
                UpdateNavigation();
                onRowShown();
            }
        });
        dirty_ = false;
        return;
    }
    if (shownEmpty) {
        t.step([&] { fillPages(true); });
        if (lastRow) t.step([&] { clearFormCounters(); });
        if (config_.kind == RecordKind::Multi) {
            t.step([&] {
                for (EntryPage* p : pages_) p->disablePage();
                tabCombo_->cboCTL_Disable();
                UpdateNavigation();
                onRowShownByDelete();
            });
            t.step([&] {
                dirty_ = false;
                Utilities::ScreenMouseEnabled(true);
                MessageService::information(kClickAddNew);
            });
        }
    } else {
        t.step([&] { fillPages(false); });
        t.step([&] {
            UpdateNavigation();
            onRowShownByDelete();
        });
    }
    t.step([&] { dirty_ = false; });
}

bool EntryScreenForm::deletedFormStatus(Trap& t, bool lastRow) {
    bool ok = false;
    if (lastRow) {
        bool landed = stepLands(t, [&] { ok = UpdateSetCOEFormsStatus(gparam_, true); }) && ok;
        if (config_.deleteKeepsNotes) return landed;
        return landed && stepLands(t, [&] {
            ok = TolvNotesDeletion(gparam_.ReportYear, gparam_.DistrictID, gparam_.CountyID, gparam_.SchoolId,
                                   config_.table, static_cast<int16_t>(gparam_.ReportPeriod));
        }) && ok;
    }
    // Rows remain: the first is on show and the form's key and count follow the deletion.
    const bool keyed = stepLands(t, [&] {
        countFormRows();
        if (!config_.deleteKeepsModifiedDate) gparam_.LastModifiedDate = now();
    });
    return keyed && stepLands(t, [&] { ok = UpdateSetCOEFormsStatus(gparam_, false); }) && ok;
}

void EntryScreenForm::cmdCancel_Click() {
    if (busy_) return;  // a command is under way: a second click does nothing
    Trap t(moduleName(), "cmdCancel_Click");
    {
        InputGuard input(*this);
        // What a failed save left in the rows goes: the pages show what is stored, of the row that
        // was on show.
        t.step([&] {
            if (!rs_ || !rs_->hasPendingChanges()) return;
            const int shown = rs_->absolutePosition();
            rs_->cancelBatch();
            if (shown >= 1 && shown <= rs_->recordCount()) rs_->setAbsolutePosition(shown);
        });
        if (config_.kind == RecordKind::Multi) {
            // Cancel ends a pending Add New.
            t.step([&] { newRecord_ = false; });
            t.step([&] {
                fillPages(!hasRow());
                if (!hasRow()) {
                    for (EntryPage* p : pages_) p->disablePage();
                    tabCombo_->cboCTL_Disable();
                }
                onRowShownByCancel();
            });
            // A screen left without a row (after an Add New that was not saved) asks for one, as
            // on opening and after the delete of its last row.
            if (rs_ && !hasRow())
                t.step([&] {
                    Utilities::ScreenMouseEnabled(true);
                    MessageService::information(kClickAddNew);
                });
            t.step([&] { UpdateNavigation(); });
        } else {
            t.step([&] { fillPages(!hasRow()); });
        }
        t.step([&] { dirty_ = false; });
    }
    if (config_.kind == RecordKind::Multi && hasRow())
        for (int i = 0; i < config_.tabsAfterCancel; ++i) t.step([&] { Utilities::MySendKeyForm(); });
}

// ------------------------------------------------------------------ multi-record kind

void EntryScreenForm::UpdateNavigation() {
    if (!navigator_) return;
    const bool rows = navigator_->showPosition(rs_.get());
    QPushButton* add = button("cmdAddNew");
    QPushButton* del = button("cmdDelete");
    if (!rs_) {
        if (add) add->setEnabled(false);
        if (del) del->setEnabled(false);
        setSaveControlsEnabled(false);
        return;
    }
    if (add) add->setEnabled(true);
    if (del) del->setEnabled(rows);
    setSaveControlsEnabled(rows);
}

void EntryScreenForm::showCurrentRecord() {
    fillPages(false);
    UpdateNavigation();
    onRowShown();
    applyEnabling();
    dirty_ = false;
}

void EntryScreenForm::move(void (Recordset::*how)(), const char* procedure) {
    trap(moduleName(), procedure, [&] {
        if (!hasRow()) return;
        (rs_.get()->*how)();
        onRowMoved();
        showCurrentRecord();
    });
}

void EntryScreenForm::cmdMoveFirst_Click() { move(&Recordset::moveFirst, "cmdMoveFirst_Click"); }
void EntryScreenForm::cmdMovePrevious_Click() { move(&Recordset::movePrevious, "cmdMovePrevious_Click"); }
void EntryScreenForm::cmdMoveNext_Click() { move(&Recordset::moveNext, "cmdMoveNext_Click"); }
void EntryScreenForm::cmdMoveLast_Click() { move(&Recordset::moveLast, "cmdMoveLast_Click"); }

void EntryScreenForm::showNewRecordChooser() { showNewRecordDialog(gparam_); }

bool EntryScreenForm::newRecordChosen() const { return app().gNewRecKey1 > 0 && app().gNewRecKey2 > 0; }

void EntryScreenForm::cmdAddNew_Click() {
    Trap t(moduleName(), "cmdAddNew_Click");
    t.step([&] {
        app().gNewRecKey1 = 0;
        app().gNewRecKey2 = 0;
        newRecord_ = false;
        editMode_.clear();
        app().gNewRecTable = config_.table;
    });
    t.step([&] { showNewRecordChooser(); });
    t.step([&] { app().gNewRecTable.clear(); });
    t.step([&] {
        if (newRecordChosen())
            beginNewRecord();
        else if (!hasRow())
            MessageService::information(kClickAddNew);
    });
}

void EntryScreenForm::beginNewRecord() {
    newRecord_ = true;
    for (EntryPage* p : pages_) p->enablePage();
    tabCombo_->cboCTL_Enable();
    fillPages(true);
    if (navigator_) navigator_->showNewRecord(rs_ ? rs_->recordCount() : 0);
    for (const char* name : {"cmdAddNew", "cmdDelete"})
        if (QPushButton* b = button(name)) b->setEnabled(false);
    setSaveControlsEnabled(true, !config_.addNewLeavesSaveMenu);
    if (!pages_.empty() && !pages_.front()->isVisible()) {
        // The new record begins on the first page.
        for (int i = 0; i < pageCount() && !pages_.front()->isVisible(); ++i) tabCombo_->NextControl();
    }
    onNewRecord();
    applyEnabling();
    dirty_ = true;
    // Typing goes into the new record: its first open box on the page shown, not the button
    // that kept the focus when Add New was switched off.
    if (EntryPage* shown = page(tabCombo_->CurrentIndex() - 1); shown && !shown->focusFirstField())
        shown->entrySentinel()->setFocus(Qt::TabFocusReason);
}

// ------------------------------------------------------------------ print, help, notes

bool EntryScreenForm::storedFormPrintable(bool recordMustBeSaved) {
    if (recordMustBeSaved && dirty_) {
        MessageService::information("Current record not saved and cannot be printed");
        return false;
    }
    const GlobalParam& g = gparam_;
    const Value modified = gAdoUtils().Conn().scalar(
        "select LAST_MODIFIED_DATE from LEA_FORMS_STATUS where FISCAL_YEAR = ? and COUNTY_ID = ? and "
        "SCHOOL_DISTRICT_ID = ? and PERIOD_ID = ? and SCHOOL_ID = ? and FORM_NO = ?",
        {Value(g.ReportYear), Value(g.CountyID), Value(g.DistrictID), Value(g.ReportPeriod), Value(g.SchoolId),
         Value(g.FormNo)});
    // A form never saved (no status row, or no modification date) has nothing to print.
    if (modified.isNull() || modified.isEmpty()) {
        MessageService::information("No records to print");
        return false;
    }
    return true;
}

void EntryScreenForm::mnuFile_Print_Click() {
    trap(moduleName(), "mnuFile_Print_Click", [&] {
        if (storedFormPrintable()) printForm(gparam_, config_.table, false);
    });
}

void EntryScreenForm::mnuPrinterSetup_Click() { trap(moduleName(), "mnuPrinterSetup_Click", [] { ShowPrinterSetup(); }); }

void EntryScreenForm::mnuNote_Add_Click() {
    trap(moduleName(), "mnuNote_Add_Click", [&] { ShowFormNote(gparam_); });
}

void EntryScreenForm::mnuHelp_Help_Click() {
    trap(moduleName(), "mnuHelp_Help_Click", [&] {
        const int index = tabCombo_->CurrentIndex();
        if (index < 1 || index > pageCount()) return;
        const int32_t context = config_.pages[static_cast<size_t>(index - 1)].helpContext;
        if (context > 0) ShowHelpContext(kProgramHelp, context);
    });
}

// ------------------------------------------------------------------ close

void EntryScreenForm::cmdClose_Click() {
    trap(moduleName(), "cmdClose_Click", [&] { close(); });
}

void EntryScreenForm::reject() {
    // The window's close box and a programmatic reject take the same road as the Close button.
    close();
}

void EntryScreenForm::keyPressEvent(QKeyEvent* event) {
    // An entry screen closes by its Close button, its Close menu and its close box only: Escape,
    // pressed by habit in a field, must not put the user's typing at the closing question.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    ScreenWindow::keyPressEvent(event);
}

void EntryScreenForm::askPriorYearCorrection() {
    const GlobalParam& g = gparam_;
    AskPriorYearCorrection(static_cast<int16_t>(rs_ ? rs_->recordCount() : 0), g.ReportYear, g.ReportPeriod,
                           g.CountyID, g.DistrictID, g.SchoolId, static_cast<int16_t>(g.FormNo), true, true);
}

bool EntryScreenForm::queryUnload() {
    Trap t(moduleName(), "Form_QueryUnload");
    // A save in a prior-year correction period is justified before the window goes. A deleted
    // record leaves no row: its reset status row stays as the delete left it.
    t.step([&] {
        if (app().gPriorYearMode && hasRow()) {
            askPriorYearCorrection();
            UpdateCOEFormsStatus(gparam_, false);
        }
    });
    t.step([&] { app().gPriorYearMode = false; });
    bool keepOpen = false;
    t.step([&] {
        if (!dirty_) return;
        if (MessageService::question(kSaveData, "Save Data?") != answer::Yes) return;
        inputOff();
        Trap save(moduleName(), "Form_QueryUnload");
        if (!saveForm(save, false)) {
            keepOpen = true;
            return;
        }
        if (app().gPriorYearMode) {
            askPriorYearCorrection();
            app().gPriorYearMode = false;
        }
    });
    if (keepOpen) {
        // The save was refused: the window stays open with the user's data.
        inputOn();
        return false;
    }
    t.step([&] {
        setEnabled(false);
        rs_.reset();
    });
    t.step([&] {
        Utilities::Time_Process();
        QCoreApplication::processEvents();
    });
    return true;
}

void EntryScreenForm::closeEvent(QCloseEvent* event) {
    if (!isVisible()) {
        event->accept();
        return;
    }
    if (busy_) {
        // Mid-save the form is neither saved nor unsaved: asking now would ask about what the
        // command is about to store.
        closeAsked_ = true;
        event->ignore();
        return;
    }
    if (closeAfterPressedButton(*this)) {
        event->ignore();
        return;
    }
    if (!queryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    QDialog::done(QDialog::Rejected);
}

}  // namespace corvanta::screens
