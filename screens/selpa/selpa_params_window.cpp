#include "screens/selpa/selpa_params_window.h"

#include <optional>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/data_access.h"
#include "core/error_handler.h"
#include "core/help_launcher.h"
#include "core/menu_keys.h"
#include "core/message_service.h"
#include "core/outer_size.h"
#include "core/tab_combo.h"
#include "core/design_layout.h"
#include "core/twips.h"
#include "core/utilities.h"
#include "dialogs/wait_window.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/vb_error.h"
#include "screens/framework/navigator.h"
#include "screens/framework/numeric_box.h"
#include "screens/framework/page_style.h"
#include "screens/framework/pressed_button.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/selpa_params_page.h"

namespace corvanta::screens {

namespace {

constexpr const char* kSelpaParamsModule = "frmLeaSelpaParams";
constexpr const char* kPageInstance = "ctlLeaSelpaParams_11";
constexpr int kWindowWidth = 740, kWindowHeight = 520;  // pixels, outer: the frame included
constexpr int kBarWidth = 9255, kBarHeight = 495, kControlHeight = 432;  // twips

const char* const kNoRows = "No matching parameters available for this login. Cannot continue..";
const char* const kRestoreQuestion =
    "Do you want to restore the original parameters?\r\nIf Yes, all user entered parameter information in the "
    "database will be overwritten!";
const char* const kNoOriginals = "The original parameters are not available. Nothing has been restored.";


// The text a box takes for a stored value: Null shows 0; a value that is no number leaves the box.
std::optional<QString> boxText(const Value& v) {
    if (v.isNull()) return QStringLiteral("0");
    double d = 0;
    if (v.isString() ? !parseNumber(v.str(), d) : !ignoreErrors([&] { d = CDbl(v); })) return std::nullopt;
    return QString::fromStdString(doubleText(d));
}

void showIn(QWidget* box, const std::optional<QString>& text) {
    if (box && text) box->setProperty("text", *text);
}

}  // namespace

SelpaParamsWindow::SelpaParamsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(kSelpaParamsModule);
    setWindowTitle("SELPA Parameters");
    setFont(pageFont());
    setSizeGripEnabled(false);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(insideSize({kWindowWidth, kWindowHeight}));
    letMenuKeysWin(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QMenuBar(this);
    bar->setObjectName("menuBar");
    layout->setMenuBar(bar);
    auto add = [this](QMenu* menu, const char* name, const char* text, const QKeySequence& key,
                      std::function<void()> slot, bool visible = true) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setVisible(visible);  // a hidden item's shortcut does not act either
        if (slot) connect(a, &QAction::triggered, this, std::move(slot));
        return a;
    };
    QMenu* file = bar->addMenu("&File");
    file->setObjectName("mnuFile");
    add(file, "mnuFile_Save", "Save", QKeySequence("Ctrl+S"), [this] { cmdRecalculate_Click(); });
    add(file, "mnuCheckSave", "Check/Save", QKeySequence("Ctrl+K"), nullptr, false)->setEnabled(false);
    file->addSeparator()->setVisible(false);
    add(file, "mnuPrint", "Print", QKeySequence("Ctrl+P"), [this] { mnuPrint_Click(); }, false);
    add(file, "mnuSetUp", "Printer Setup", QKeySequence("Ctrl+U"), nullptr, false);
    file->addSeparator();
    add(file, "mnuClose", "Close", QKeySequence("Ctrl+E"), [this] { cmdClose_Click(); });
    QMenu* note = bar->addMenu("&Note");
    note->setObjectName("mnu_note");
    note->menuAction()->setVisible(false);
    add(note, "mnu_AddNote", "&Add Note", QKeySequence("Ctrl+N"), nullptr, false);
    QMenu* help = bar->addMenu("&Help");
    help->setObjectName("mnuHelp");
    add(help, "mnuHelpFile", "&Help", QKeySequence(Qt::Key_F1), [this] { mnuHelpFile_Click(); });

    client_ = new QWidget(this);
    client_->setObjectName("client");
    layout->addWidget(client_, 1);
    client_->installEventFilter(this);

    tabCombo_ = new TabCombo(client_);
    tabCombo_->setObjectName("ctlTabCombo1");
    connect(tabCombo_, &TabCombo::TabClick, this, [this] { tabCombo_->setFocus(); });

    page_ = new SelpaParamsPage(client_);
    page_->setObjectName(kPageInstance);
    page_->setVisible(false);
    connect(page_, &EntryPage::PropChanged, this, [this] { trap(kSelpaParamsModule, "ctlLeaSelpaParams_11_PropChanged", [&] { markDirty(); }); });
    connect(page_, &EntryPage::OnEnter, this,
            [] { trap(kSelpaParamsModule, "ctlLeaSelpaParams_11_OnEnter", [&] { Utilities::MySendKeyForm(); }); });
    connect(page_, &EntryPage::OnReachEnd, this, [this] {
        // The one page of the tab row: past its last box the focus comes round to its first.
        trap(kSelpaParamsModule, "ctlLeaSelpaParams_11_OnReachEnd", [&] { tabCombo_->NextControl(); });
    });
    connect(page_, &EntryPage::OnReachStart, this, [this] { page_->focusLastField(); });

    picFormheader_ = new QWidget(client_);
    picFormheader_->setObjectName("picFormheader");
    picFormheader_->resize(twips(kBarWidth), twips(kBarHeight));
    auto* picControl = new QWidget(picFormheader_);
    picControl->setObjectName("picControl");
    picControl->setGeometry(0, 0, twips(kBarWidth - 75), twips(kControlHeight));
    navigator_ = new RecordNavigator(picControl);
    // The bar's places; a caption its font makes larger widens its button and moves the next on.
    auto* barPlaces = new DesignLayout(picControl);
    barPlaces->place(navigator_, 0, 0, 2220, 432);
    connect(navigator_, &RecordNavigator::moveFirst, this, &SelpaParamsWindow::cmdMoveFirst_Click);
    connect(navigator_, &RecordNavigator::movePrevious, this, &SelpaParamsWindow::cmdMovePrevious_Click);
    connect(navigator_, &RecordNavigator::moveNext, this, &SelpaParamsWindow::cmdMoveNext_Click);
    connect(navigator_, &RecordNavigator::moveLast, this, &SelpaParamsWindow::cmdMoveLast_Click);
    const struct {
        const char* name;
        const char* caption;
        const char* tip;
        int left, top, width, height;
        void (SelpaParamsWindow::*slot)();
    } buttons[] = {
        {"cmdAddNew", "Add New", "Add New Record", 2205, 117, 735, 255, nullptr},
        {"cmdDelete", "Delete", "Delete Current Record", 2925, 117, 735, 255, nullptr},
        {"cmdRecalculate", "&Save", "", 4020, 60, 1152, 312, &SelpaParamsWindow::cmdRecalculate_Click},
        {"cmdRestore", "&Restore", "", 5280, 60, 1152, 312, &SelpaParamsWindow::cmdRestore_Click},
        {"cmdCancel", "&Cancel", "", 6480, 60, 1152, 312, &SelpaParamsWindow::cmdCancel_Click},
        {"cmdClose", "Clos&e", "", 7740, 60, 1152, 312, &SelpaParamsWindow::cmdClose_Click},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(b.caption, picControl);
        button->setObjectName(b.name);
        button->setToolTip(b.tip);
        barPlaces->place(button, b.left, b.top, b.width, b.height);
        button->setAutoDefault(false);
        // No record is added or deleted here: the two buttons are shown and never enabled.
        if (!b.slot)
            button->setEnabled(false);
        else
            connect(button, &QPushButton::clicked, this, [this, slot = b.slot] { (this->*slot)(); });
    }
    rs_ = std::make_unique<Recordset>();
    ShowRecordState();
}

SelpaParamsWindow::~SelpaParamsWindow() = default;

QPushButton* SelpaParamsWindow::button(const std::string& name) const {
    return findChild<QPushButton*>(QString::fromStdString(name));
}

QAction* SelpaParamsWindow::action(const std::string& name) const {
    return findChild<QAction*>(QString::fromStdString(name));
}

// ------------------------------------------------------------------ load

void SelpaParamsWindow::load() {
    Trap t(kSelpaParamsModule, "Form_Load");
    t.step([&] { inputOff(); });
    t.step([&] { openFormRecordset(); });
    t.step([&] { ShowWaitMsg(std::string()); });
    t.step([&] { Resize(); });
    t.step([&] {
        tabCombo_->setParentForm(this);
        tabCombo_->AddItem("SELPA Parameters", kPageInstance);
        page_->setVisible(true);
    });
    t.step([&] {
        if (!hasRow()) {
            MessageService::information(kNoRows);
        } else {
            showRow();
        }
        dirty_ = false;
    });
    t.step([&] { ShowRecordState(); });
    t.step([&] { inputOn(); });
}

bool SelpaParamsWindow::rowFilter(std::string& where, std::vector<Value>& params) const {
    if (!gparam_) return false;
    const GlobalParam& g = *gparam_;
    where = "AU_COUNTY = ?";
    params = {Value(g.CountyID)};
    switch (app().gGlobalParam.LogonUserGroup) {
        case 2: break;
        case 3:
            where += " and SCHOOL_DISTRICT_ID = ?";
            params.push_back(Value(g.DistrictID));
            break;
        case 5:
            where += " and SELPA_AUREGION = ?";
            params.push_back(Value(g.AURegion));
            break;
        default: return false;  // no rows of this screen belong to another kind of logon
    }
    where += " and FISCAL_YEAR = ?";
    params.push_back(Value(g.ReportYear));
    return true;
}

void SelpaParamsWindow::openFormRecordset() {
    rs_ = std::make_unique<Recordset>();
    std::string where;
    std::vector<Value> params;
    Database& db = gAdoUtils().Conn();
    if (!rowFilter(where, params) || db.tableName(kSelpaParamsTable).empty()) return;
    // Equal region codes keep the key's order, so that a row keeps its place between openings.
    rs_ = DataAccess().GetRecordset("select * from LeaSelpaParams where " + where +
                                        " order by SELPA_DISTRICTREGION, SCHOOL_DISTRICT_ID, SCHOOL_ID",
                                    gConnectString(), gAdoUtils().connection(), false, params);
}

bool SelpaParamsWindow::hasRow() const { return rs_ && !rs_->eof() && !rs_->bof() && rs_->recordCount() >= 1; }

void SelpaParamsWindow::showHeader() {
    page_->setAuCty(CLng(rs_->value("AU_COUNTY")));
    page_->setAuCtyName(gparam_ ? gparam_->CountyName : std::string());
    page_->setDistid(CLng(rs_->value("SCHOOL_DISTRICT_ID")));
    page_->setDistName(textOf(rs_->value("SchoolDistrictName")));
    page_->setSELPAcodeId(textOf(rs_->value("SELPA_DISTRICTREGION")));
}

void SelpaParamsWindow::fillNewValues(bool clear) {
    Trap t(kSelpaParamsModule, "SetValuesFromRsParam");
    for (const SelpaParamLine& l : selpaParamLines()) {
        if (t.left()) break;
        t.step([&] {
            QWidget* box = page_->field(l.column);
            if (clear || !hasRow())
                showIn(box, QStringLiteral("0"));
            else if (rs_->hasField(l.column))
                showIn(box, boxText(rs_->value(l.column)));
        });
    }
}

void SelpaParamsWindow::fillOriginalValues() {
    // The original of the row shown is the row of the same key: pairing rows by their place in
    // the two selections would show another member's values beside these when one table lacks a row.
    std::unique_ptr<Recordset> original;
    Trap t(kSelpaParamsModule, "SetValuesFromRsParam");
    t.step([&] {
        Database& db = gAdoUtils().Conn();
        if (!hasRow() || db.tableName(kSelpaParamsActualTable).empty()) return;
        original = db.query(
            "select * from LeaSelpaParamsActual where FISCAL_YEAR = ? and AU_COUNTY = ? and SCHOOL_DISTRICT_ID = ? and "
            "SCHOOL_ID = ?",
            {rs_->value("FISCAL_YEAR"), rs_->value("AU_COUNTY"), rs_->value("SCHOOL_DISTRICT_ID"), rs_->value("SCHOOL_ID")});
    });
    const bool none = !original || original->eof();
    for (const SelpaParamLine& l : selpaParamLines()) {
        if (t.left()) break;
        t.step([&] {
            QWidget* box = page_->field(std::string(l.column) + "Actual");
            if (none)
                showIn(box, QStringLiteral("0"));
            else if (original->hasField(l.column))
                showIn(box, boxText(original->value(l.column)));
        });
    }
}

void SelpaParamsWindow::showRow() {
    if (hasRow()) showHeader();
    fillNewValues(!hasRow());
    fillOriginalValues();
}

// ------------------------------------------------------------------ moves and record state

void SelpaParamsWindow::move(void (Recordset::*how)(), const char* procedure) {
    trap(kSelpaParamsModule, procedure, [&] {
        if (!hasRow()) return;
        inputOff();
        (rs_.get()->*how)();
        if (rs_->eof()) rs_->moveLast();
        if (rs_->bof()) rs_->moveFirst();
        showRow();
        dirty_ = false;
        ShowRecordState();
        inputOn();
    });
}

void SelpaParamsWindow::cmdMoveFirst_Click() { move(&Recordset::moveFirst, "cmdMoveFirst_Click"); }
void SelpaParamsWindow::cmdMovePrevious_Click() { move(&Recordset::movePrevious, "cmdMovePrevious_Click"); }
void SelpaParamsWindow::cmdMoveNext_Click() { move(&Recordset::moveNext, "cmdMoveNext_Click"); }
void SelpaParamsWindow::cmdMoveLast_Click() { move(&Recordset::moveLast, "cmdMoveLast_Click"); }

void SelpaParamsWindow::ShowRecordState() {
    const bool row = navigator_->showPosition(rs_.get()) && hasRow();
    for (const char* name : {"cmdCancel", "cmdRecalculate"})
        if (QPushButton* b = button(name)) b->setEnabled(row);
    if (QAction* a = action("mnuFile_Save")) a->setEnabled(row);
    // A change still unsaved keeps the user on the row.
    if (dirty_) EnableNavigation(false);
}

void SelpaParamsWindow::EnableNavigation(bool enabled) { navigator_->EnableMoveButtons(enabled); }

void SelpaParamsWindow::markDirty() {
    dirty_ = true;
    EnableNavigation(false);
}

// ------------------------------------------------------------------ save, cancel, restore

bool SelpaParamsWindow::bSaveRecord() {
    if (!hasRow()) return false;
    Trap t(kSelpaParamsModule, "bSaveRecord");
    Recordset::Snapshot before = rs_->snapshot();
    Value total;
    bool stored = false;
    t.step([&] {
        for (const SelpaParamLine& l : selpaParamLines()) {
            const std::string column = l.column;
            if (upperAscii(column) == "INALLOCTOTAL" || !rs_->hasField(column)) continue;
            QWidget* box = page_->field(column);
            const std::string text = box ? box->property("text").toString().toStdString() : std::string();
            rs_->setValue(column, Value(text.empty() ? 0.0 : Val(text)));
        }
        // A-5 is the sum of, whatever its box showed; a Null among them leaves it Null.
        const Value parts[] = {rs_->value("InAllocSDC1"), rs_->value("InAllocSDC2"), rs_->value("InAllocRs"),
                               rs_->value("InAllocDIS")};
        double sum = 0;
        bool null = false;
        for (const Value& v : parts) {
            if (v.isNull()) null = true;
            else sum += CDbl(v);
        }
        total = null ? Value() : Value(sum);
        rs_->setValue("InAllocTotal", total);
        DataAccess().SubmitRecordset(*rs_, gConnectString(), gAdoUtils().connection());
        stored = true;
    });
    if (!stored) {
        // Nothing landed: the rows stay as stored, the boxes keep what the user typed.
        rs_->restore(std::move(before));
        return false;
    }
    page_->setFieldValue("InAllocTotal", total.isNull() ? 0.0 : CDbl(total));
    dirty_ = false;
    return true;
}

void SelpaParamsWindow::cmdRecalculate_Click() {
    trap(kSelpaParamsModule, "cmdRecalculate_Click", [&] {
        if (!hasRow()) return;
        // A fraction in a box of whole numbers is refused before the window takes no input.
        if (!NumericBox::figuresWhole(*this)) return;
        inputOff();
        bSaveRecord();
        ShowRecordState();
        inputOn();
    });
}

void SelpaParamsWindow::cmdCancel_Click() {
    trap(kSelpaParamsModule, "cmdCancel_Click", [&] {
        inputOff();
        fillNewValues(!hasRow());
        dirty_ = false;
        ShowRecordState();
        inputOn();
    });
}

bool SelpaParamsWindow::restoreOriginals() {
    std::string where;
    std::vector<Value> params;
    if (!rowFilter(where, params)) return false;
    Database& db = gAdoUtils().Conn();
    if (db.tableName(kSelpaParamsTable).empty() || db.tableName(kSelpaParamsActualTable).empty()) {
        // Deleting the user's rows with nothing to put in their place would lose them.
        MessageService::information(kNoOriginals);
        return false;
    }
    // The columns both tables have, by name: a column of one table alone keeps its default.
    std::string columns;
    const std::vector<std::string> originals = db.columns(kSelpaParamsActualTable);
    for (const std::string& c : db.columns(kSelpaParamsTable)) {
        for (const std::string& o : originals)
            if (upperAscii(o) == upperAscii(c)) {
                columns += (columns.empty() ? "" : ", ") + quoteIdentifier(c);
                break;
            }
    }
    // The delete and the insert land together or not at all.
    Transaction tx(db);
    db.execute("delete from LeaSelpaParams where " + where, params);
    db.execute("insert into LeaSelpaParams (" + columns + ") select " + columns + " from LeaSelpaParamsActual where " + where,
               params);
    tx.commit();
    return true;
}

void SelpaParamsWindow::cmdRestore_Click() {
    Trap t(kSelpaParamsModule, "cmdRestore_Click");
    if (MessageService::question(kRestoreQuestion, "Forecasting") != answer::Yes) return;
    t.step([&] { inputOff(); });
    bool restored = false;
    t.step([&] { restored = restoreOriginals(); });
    if (restored) {
        // The restored rows are shown by the selection that loaded them and that the delete and
        // the insert used: a district logon's reselect does not also ask for the region code of
        // the logon's context, which need not be its rows' region and would hide the rows just
        // restored.
        t.step([&] { openFormRecordset(); });
        t.step([&] {
            showRow();
            dirty_ = false;
        });
    }
    t.step([&] { ShowRecordState(); });
    inputOn();
}

// ------------------------------------------------------------------ print, help, close

void SelpaParamsWindow::mnuPrint_Click() {
    trap(kSelpaParamsModule, "mnuPrint_Click", [&] {
        if (dirty_) {
            MessageService::information("Current record not saved and cannot be printed");
            return;
        }
        const GlobalParam& g = *gparam_;
        const Value modified = gAdoUtils().Conn().scalar(
            "select LAST_MODIFIED_DATE from LEA_FORMS_STATUS where FISCAL_YEAR = ? and COUNTY_ID = ? and "
            "SCHOOL_DISTRICT_ID = ? and PERIOD_ID = ? and FORM_NO = ?",
            {Value(g.ReportYear), Value(g.CountyID), Value(g.DistrictID), Value(g.ReportPeriod), Value(g.FormNo)});
        if (modified.isNull()) {
            MessageService::information("No records to print");
            return;
        }
        printForm(*gparam_, "LeaSelpaParams", false);
    });
}

void SelpaParamsWindow::mnuHelpFile_Click() {
    trap(kSelpaParamsModule, "mnuHelpFile_Click", [&] {
        if (tabCombo_->CurrentIndex() == 1) ShowHelpContext(kProgramHelp, kSelpaParamsHelp);
    });
}

void SelpaParamsWindow::cmdClose_Click() {
    trap(kSelpaParamsModule, "cmdClose_Click", [&] { close(); });
}

bool SelpaParamsWindow::queryUnload() {
    if (!dirty_) return true;
    bool keepOpen = false;
    trap(kSelpaParamsModule, "Form_QueryUnload", [&] {
        if (MessageService::question("Do you want to save the data?", "Save Data?") != answer::Yes) return;
        if (!NumericBox::figuresWhole(*this)) {
            keepOpen = true;
            return;
        }
        inputOff();
        // A save that did not land keeps the window open with the user's values.
        keepOpen = !bSaveRecord();
        inputOn();
    });
    return !keepOpen;
}

void SelpaParamsWindow::closeEvent(QCloseEvent* event) {
    if (closing_ || !isVisible()) {
        event->accept();
        return;
    }
    if (closeAfterPressedButton(*this) || !queryUnload()) {
        event->ignore();
        return;
    }
    closing_ = true;
    event->accept();
    QDialog::done(QDialog::Rejected);
}

void SelpaParamsWindow::reject() { close(); }

// ------------------------------------------------------------------ layout and input

void SelpaParamsWindow::Resize() {
    const int w = client_->width(), h = client_->height();
    ignoreErrors([&] { picFormheader_->move((w - picFormheader_->width()) / 2, h - picFormheader_->height()); });
    ignoreErrors([&] { tabCombo_->setGeometry(0, 0, std::max(0, w - twips(20)), tabCombo_->height()); });
    ignoreErrors([&] {
        const int top = tabCombo_->y() + tabCombo_->height();
        page_->setGeometry(0, top, std::max(0, w - twips(20)), std::max(0, picFormheader_->y() - twips(20) - tabCombo_->height()));
    });
}

bool SelpaParamsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) Resize();
    return QDialog::eventFilter(watched, event);
}

void SelpaParamsWindow::inputOff() {
    Utilities::ScreenMouseEnabled(false);
    setEnabled(false);
}

void SelpaParamsWindow::inputOn() {
    Utilities::ScreenMouseEnabled(true);
    setEnabled(true);
}

void runSelpaParamsWindow(GlobalParam& context) {
    SelpaParamsWindow window(QApplication::activeWindow());
    window.setGlobeParam(context);
    window.load();
    window.setModal(true);
    window.exec();
}

}  // namespace corvanta::screens
