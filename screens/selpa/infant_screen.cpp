// The infant funding window: its load, tabs, bars, the saves of the unit's row with the
// justification rule, the deletes of the main bar and the closing. The child rows of the second
// bar are in infant_child_rows.cpp.
#include "screens/selpa/infant_screen.h"

#include <optional>

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QCoreApplication>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/data_access.h"
#include "core/error_handler.h"
#include "core/form_status.h"
#include "core/message_service.h"
#include "core/record_binding.h"
#include "core/tab_combo.h"
#include "core/twips.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/vb_error.h"
#include "screens/framework/navigator.h"
#include "screens/framework/pressed_button.h"
#include "screens/selpa/infant_pages.h"
#include "screens/selpa/infant_print_choice.h"
#include "screens/selpa/infant_rows.h"
#include "screens/selpa/screen_commands.h"

namespace corvanta::screens {

namespace {

const char* const kMustSaveFirst = "Infant Funding data must be saved before data entry into other tabs are allowed";
const char* const kSelectRecipient = "Please select the payment recipient";
const char* const kCompleteJustification =
    "Please complete the programmatic justification for redistribution of units";

// Tab numbers start at 1 while page() counts from 0, so the page of the current tab is page(tab()
// - 1): the transfer tab is 3 and its page is page(2).
enum Tab { kEntitlement = 1, kAllocation = 2, kTransfer = 3, kJustification = 4 };

// Null and text of nothing but spaces both come back empty, so callers can test for real content
// with empty(). Tabs and line breaks are not stripped. For " ab " the first other character is at
// 1 and the last at 2, which gives a length of 2.
std::string trimmedText(const Value& v) {
    std::string s = v.isNull() ? std::string() : CStr(v);
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

// The flag is set after body has returned, so a throw anywhere inside leaves it false. The callers
// that run a transaction use this result to decide whether to roll back and put the rows in memory
// back.
bool stepLands(Trap& t, const std::function<void()>& body) {
    bool done = false;
    t.step([&] {
        body();
        done = true;
    });
    return done;
}

ScreenConfig infantFundingConfig() {
    ScreenConfig c;
    c.name = "frmInfantFunding";
    c.table = kInfantFunding;
    c.kind = RecordKind::Single;
    // The order of the pages is relied on elsewhere: allocationPage(), transferPage() and
    // justificationPage() cast page(1), page(2) and page(3) without a check, and the Tab numbers
    // are these positions plus one. Moving an entry means changing all of these together.
    c.pages = {
        {"ctlInfantFunding_11", "Infant Funding", 140,
         [](QWidget* parent) { return new EntryPage(infantEntitlementPage(), parent); }},
        {"ctlInfantFunding_22", "Allocation", 139, [](QWidget* parent) { return new InfantAllocationPage(parent); }},
        {"ctlInfantFunding_33", "Transfer", 143, [](QWidget* parent) { return new InfantTransferPage(parent); }},
        {"ctlInfantFunding_44", "Programmatic Justification", 141,
         [](QWidget* parent) { return new InfantJustificationPage(parent); }},
    };
    c.buttons = {
        {"cmdRecalculate", "&Save", "", 2540},
        {"cmdEditCheck", "Chec&k/Save", "", 3780},
        {"cmdDelete", "&Delete", "", 5020},
        {"cmdCancel", "&Cancel", "", 6260},
        {"cmdClose", "Clos&e", "", 7500},
    };
    c.barWidth = 9375;
    return c;
}

// The base constructor gets the pages and the main bar from the config. The body then adds the
// second bar and points the commands at this screen's own handlers, so that a menu entry and its
// button take the same path.
InfantFundingScreen::InfantFundingScreen(QWidget* parent) : EntryScreenForm(infantFundingConfig(), parent) {
    buildSecondBar();
    replaceCommand(*this, "cmdRecalculate", "mnuFile_Save", [this] { save(); });
    replaceCommand(*this, "cmdEditCheck", "mnuFile_SaveAndCheck", [this] { saveAndCheck(); });
    replaceCommand(*this, "cmdDelete", nullptr, [this] { deleteMain(); });
    // Cancel on the main bar goes through showEntitlement, which drops the pending changes of the
    // row, fills the pages again and unlocks the tabs if a row is stored.
    replaceCommand(*this, "cmdCancel", nullptr, [this] {
        trap(moduleName(), "cmdCancel_Click", [&] { showEntitlement(); });
    });
    replaceCommand(*this, nullptr, "mnuFile_Print", [this] { print(); });
    connect(ctlTabCombo1(), &TabCombo::TabClick, this, [this] {
        trap(moduleName(), "ctlTabCombo1_TabClick", [&] { ctlTabCombo1_TabClick(); });
    });
    for (int i = 0; i < pageCount(); ++i) {
        EntryPage* p = page(i);
        // Tab and Shift+Tab go round inside a page: the other tabs are reached by the tab row.
        disconnect(p, &EntryPage::OnReachEnd, this, nullptr);
        disconnect(p, &EntryPage::OnReachStart, this, nullptr);
        connect(p, &EntryPage::OnReachEnd, this, [p] {
            // The justification page sends the focus back to its one box. The other pages look for
            // the first field that is enabled and accepts Tab, so locked fields are passed over;
            // if there is none, the focus stays where it is.
            if (auto* j = qobject_cast<InfantJustificationPage*>(p)) {
                j->box()->setFocus(Qt::TabFocusReason);
                return;
            }
            for (QWidget* f : p->fields())
                if (f->isEnabled() && (f->focusPolicy() & Qt::TabFocus)) {
                    f->setFocus(Qt::TabFocusReason);
                    return;
                }
        });
        connect(p, &EntryPage::OnReachStart, this, [p] { p->focusLastField(); });
        // The page's index is captured by value, because onPageChanged locks more controls for the
        // two child pages than for the others.
        connect(p, &EntryPage::PropChanged, this, [this, i] { onPageChanged(i); });
    }
}

InfantAllocationPage* InfantFundingScreen::allocationPage() const {
    return static_cast<InfantAllocationPage*>(page(1));
}
InfantTransferPage* InfantFundingScreen::transferPage() const { return static_cast<InfantTransferPage*>(page(2)); }
InfantJustificationPage* InfantFundingScreen::justificationPage() const {
    return static_cast<InfantJustificationPage*>(page(3));
}

int InfantFundingScreen::tab() const { return ctlTabCombo1()->TabNumber(); }

// Builds the bar for the allocation and transfer tabs and the transfer type picker. Both are
// children of the client widget, which owns them through Qt, and both start hidden. Resize() gives
// them their place, and showMainBar and the tab click decide when they are seen.
void InfantFundingScreen::buildSecondBar() {
    QWidget* client = findChild<QWidget*>("client");
    bar2_ = new QWidget(client);
    bar2_->setObjectName("picFormheader2");
    bar2_->resize(twips(9375), twips(495));
    auto* picture2 = new QWidget(bar2_);
    picture2->setObjectName("Picture2");
    picture2->setGeometry(0, 0, twips(8700), twips(432));
    nav2_ = new RecordNavigator(picture2);
    nav2_->move(0, 0);
    connect(nav2_, &RecordNavigator::moveFirst, this, [this] { cmdMove2(0); });
    connect(nav2_, &RecordNavigator::movePrevious, this, [this] { cmdMove2(1); });
    connect(nav2_, &RecordNavigator::moveNext, this, [this] { cmdMove2(2); });
    connect(nav2_, &RecordNavigator::moveLast, this, [this] { cmdMove2(3); });
    struct Button {
        const char* name;
        const char* caption;
        int left, top, width, height;
        // A null slot marks the close button, which calls close() inside a trap. The other buttons
        // call the member function named here directly.
        void (InfantFundingScreen::*slot)();
    };
    const Button buttons[] = {
        {"cmdAddNew2", "Add New", 2205, 117, 735, 255, &InfantFundingScreen::cmdAddNew2_Click},
        {"cmdDelete2", "Delete", 2925, 117, 735, 255, &InfantFundingScreen::cmdDelete2_Click},
        {"cmdRecalculate2", "&Save", 3780, 60, 1152, 312, &InfantFundingScreen::cmdRecalculate2_Click},
        {"cmdEditCheck2", "Chec&k/Save", 5020, 60, 1152, 312, &InfantFundingScreen::cmdEditCheck2_Click},
        {"cmdCancel2", "&Cancel", 6260, 60, 1152, 312, &InfantFundingScreen::cmdCancel2_Click},
        {"cmdClose2", "Clos&e", 7500, 60, 1152, 312, nullptr},
    };
    for (const Button& b : buttons) {
        auto* button = new QPushButton(b.caption, picture2);
        button->setObjectName(b.name);
        button->setGeometry(twips(b.left), twips(b.top), twips(b.width), twips(b.height));
        // In a dialog a push button would otherwise become the default one and react to Enter
        // while the user is typing in a field.
        button->setAutoDefault(false);
        if (b.slot)
            connect(button, &QPushButton::clicked, this, [this, slot = b.slot] { (this->*slot)(); });
        else
            connect(button, &QPushButton::clicked, this, [this] { trap(moduleName(), "cmdClose2_Click", [&] { close(); }); });
    }
    bar2_->hide();

    frameTransfer_ = new QWidget(client);
    frameTransfer_->setObjectName("FrameTransfer");
    frameTransfer_->resize(twips(2775), twips(280) + 4);
    auto* caption = new QLabel("Select Transfer Type", frameTransfer_);
    caption->setObjectName("lblCaption");
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setGeometry(twips(120), 0, twips(1900), twips(280) + 4);
    cboTranType_ = new QComboBox(frameTransfer_);
    cboTranType_->setObjectName("cboTranType");
    cboTranType_->addItems({"In", "Out"});
    // No type is selected at the start, so the user has to pick In or Out before the picker's
    // handler runs.
    cboTranType_->setCurrentIndex(-1);
    cboTranType_->setGeometry(twips(2040), 0, twips(615) + 10, twips(280) + 4);
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // clearing the picker in code does not run cboTranType_Click.
    connect(cboTranType_, &QComboBox::activated, this, [this] {
        trap(moduleName(), "cboTranType_Click", [&] { cboTranType_Click(); });
    });
    frameTransfer_->hide();
}

void InfantFundingScreen::Resize() {
    EntryScreenForm::Resize();
    ignoreErrors([&] {
        // The second bar takes the exact place of the main bar, since the two stand in for each
        // other.
        if (QWidget* bar = findChild<QWidget*>("picFormheader")) bar2_->move(bar->x(), bar->y());
        QWidget* client = findChild<QWidget*>("client");
        // The picker sits at 6360 twips but moves left in a narrow window and stops at 0. A client
        // of 9375 twips leaves 9375 - 2775 - 600 = 6000, so 6000 is used; below 3375 twips the
        // difference is negative and 0 is used.
        frameTransfer_->move(std::min(twips(6360), std::max(0, client->width() - frameTransfer_->width() - twips(600))), 0);
        frameTransfer_->raise();
    });
}

// ------------------------------------------------------------------ load

void InfantFundingScreen::load(const GlobalParam& context) {
    // The base load has to come first, because the steps below read GParam() and hasRow() for the
    // new context.
    EntryScreenForm::load(context);
    Trap t(moduleName(), "Form_Load");
    t.step([&] {
        app().gInfantFundingPage = 0;
        frameTransfer_->hide();
        tab4_ = false;
        allocationPage()->reportYear = GParam().ReportYear;
        transferPage()->reportYear = GParam().ReportYear;
    });
    t.step([&] { openChildRows(); });
    t.step([&] {
        for (EntryPage* p : {static_cast<EntryPage*>(allocationPage()), static_cast<EntryPage*>(transferPage())}) {
            // An empty recordset is passed to reset the controls of both child pages, which are
            // then disabled. No child row is shown until its tab is opened.
            Recordset none;
            SetValuesFromRs(none, p->Controls(), true);
            p->disablePage();
        }
        allocationPage()->ClearLabelCaptions();
        transferPage()->ClearLabelCaptions();
    });
    t.step([&] {
        // With a stored row the justification rule is worked out from it and the tabs are opened.
        // Without one the allocated units are proposed and the tabs stay locked until the first
        // save.
        if (hasRow()) {
            tab4_ = bTab4CheckPassed(*FormRecordset());
            ctlTabCombo1()->cboCTL_Enable();
        } else {
            presetAllocatedUnits();
            ctlTabCombo1()->cboCTL_Disable();
        }
    });
    t.step([&] {
        showMainBar(true);
        // The clean mark comes last, so the units preset above do not count as an edit by the
        // user.
        setDirty(false);
    });
}

// Both recordsets are replaced by newly read ones. A cursor position or the transfer type filter
// set on the old ones is gone afterwards, so a caller that needs them has to set them again.
void InfantFundingScreen::openChildRows() {
    alloc_ = readInfantRows(GParam(), kInfantAllocation);
    transfer_ = readInfantRows(GParam(), kInfantTransfer);
}

void InfantFundingScreen::showEvent(QShowEvent* event) {
    EntryScreenForm::showEvent(event);
    // Told once per opening: a message box closing would activate the window again.
    if (!activationWarned_ && FormRecordset() && !hasRow()) {
        activationWarned_ = true;
        MessageService::information(kMustSaveFirst);
    }
}

void InfantFundingScreen::presetAllocatedUnits() {
    // The unit's own SELPA parameters for the year decide; the units are the sums over the
    // parameters of the SELPA's region (the first two characters of its region code).
    const GlobalParam& g = GParam();
    Database& db = gAdoUtils().Conn();
    const Value own = db.scalar(
        "select count(*) from LeaSelpaParams where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and "
        "SCHOOL_ID = ?",
        {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear), Value(g.SchoolId)});
    // A unit without parameters of its own for the year gets no preset at all, and its fields are
    // left as they were.
    if (CLng(own) < 1) return;
    // The comparison sorts a row of the report year first; failing that, the latest year wins. For
    // report year 2020 with rows for 2019 and 2021, the row of 2021 gives the region.
    const Value region = db.scalar(
        "select SELPA_DISTRICTREGION from QEL_LEAS where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ? "
        "and LEA_TYPE = 5 order by (FISCAL_YEAR = ?) desc, FISCAL_YEAR desc limit 1",
        {Value(g.CountyID), Value(g.DistrictID), Value(g.SchoolId), Value(g.ReportYear)});
    const std::string prefix = region.isNull() ? std::string() : CStr(region).substr(0, 2);
    auto sums = db.query(
        "select sum(InAllocSDC1) as A, sum(InAllocSDC2) as B, sum(InAllocRs) as C, sum(InAllocDIS) as D from "
        "LeaSelpaParams where FISCAL_YEAR = ? and substr(SELPA_AUREGION, 1, 2) = ?",
        {Value(g.ReportYear), Value(prefix)});
    EntryPage* p = page(0);
    const std::pair<const char*, const char*> kUnits[] = {
        {"InAllocSDC1", "A"}, {"InAllocSDC2", "B"}, {"InAllocRs", "C"}, {"InAllocDIS", "D"}};
    double total = 0;
    for (const auto& [column, sum] : kUnits) {
        // In SQL a sum over no rows is null, which becomes 0 here, so the four unit fields get a
        // number in each case.
        const Value v = sums->eof() ? Value() : sums->value(sum);
        p->setFieldValue(column, v.isNull() ? 0.0 : CDbl(v));
        // The total adds what the field holds after it was set, not the raw sum, so it agrees with
        // the figures on the page. Fields of 10, 5, 2 and 3 give a total of 20.
        total += p->fieldValue(column);
    }
    p->setFieldValue("InAllocTotal", total);
}

// ------------------------------------------------------------------ tabs and bars

void InfantFundingScreen::showMainBar(bool main) {
    if (QWidget* bar = findChild<QWidget*>("picFormheader")) bar->setVisible(main);
    bar2_->setVisible(!main);
    (main ? findChild<QWidget*>("picFormheader") : bar2_)->raise();
    if (QAction* a = action("mnuFile_Save")) a->setEnabled(true);
    if (QAction* a = action("mnuFile_SaveAndCheck")) a->setEnabled(true);
}

// From the first edit on, the tabs are locked, so the change has to be saved or cancelled before
// another tab can be opened. On a child page moving between rows, adding and deleting are locked
// too, and on the transfer page the type picker as well, since each would leave the row being
// edited.
void InfantFundingScreen::onPageChanged(int pageIndex) {
    ctlTabCombo1()->cboCTL_Disable();
    if (pageIndex == 1 || pageIndex == 2) {
        EnableNavigation(false);
        for (const char* name : {"cmdAddNew2", "cmdDelete2"})
            if (QPushButton* b = button(name)) b->setEnabled(false);
    }
    if (pageIndex == 2) cboTranType_->setEnabled(false);
}

void InfantFundingScreen::ctlTabCombo1_TabClick() {
    // A page sized while hidden keeps the scroll bars of its first, smaller size: the shown page
    // works them out again for its clip window.
    if (EntryPage* shown = page(tab() - 1)) {
        QResizeEvent resized(shown->clipWindow()->size(), shown->clipWindow()->size());
        QCoreApplication::sendEvent(shown->clipWindow(), &resized);
    }
    // All state of the child tabs is reset before the new tab is set up: the page and type in the
    // application state, the picker, the filter and the new-row mark. Without this a type chosen
    // on an earlier visit would still hide part of the transfer rows.
    app().gInfantFundingPage = 0;
    allocationPage()->ClearLabelCaptions();
    transferPage()->ClearLabelCaptions();
    frameTransfer_->hide();
    cboTranType_->setCurrentIndex(-1);
    transferType_ = 0;
    app().gInfantTransferType = 0;
    if (transfer_) transfer_->setFilter("");
    childNew_ = false;
    switch (tab()) {
        case kEntitlement:
            showMainBar(true);
            // These buttons may still be disabled from a visit to the locked justification tab, so
            // they are enabled by name here.
            for (const char* name : {"cmdRecalculate", "cmdEditCheck", "cmdCancel", "cmdDelete"})
                button(name)->setEnabled(true);
            showEntitlement();
            break;
        case kAllocation: {
            app().gInfantFundingPage = 1;
            showMainBar(false);
            // The null test has to stand first, as the two after it use the recordset. With no row
            // to show, the page is emptied and the user is told how to begin.
            if (!alloc_ || alloc_->eof() || alloc_->recordCount() < 1) {
                emptyChildPage();
                setDirty(false);
                ShowRecordState();
                MessageService::information("Click Add New to add a new record");
            } else {
                showChildRow();
                setDirty(false);
                ShowRecordState();
            }
            ctlTabCombo1()->cboCTL_Enable();
            break;
        }
        case kTransfer:
            app().gInfantFundingPage = 2;
            frameTransfer_->show();
            frameTransfer_->raise();
            showMainBar(false);
            // The transfer tab opens empty even when rows are stored, because no transfer type has
            // been chosen yet; the picker is enabled for that choice.
            emptyChildPage();
            setDirty(false);
            ShowRecordState();
            cboTranType_->setEnabled(true);
            ctlTabCombo1()->cboCTL_Enable();
            break;
        case kJustification:
            showMainBar(true);
            // tab4_ holds the result of the last bTab4CheckPassed. When it is false the page can
            // be looked at but not edited, and the buttons and menu entries that would save,
            // cancel or delete are disabled with it.
            if (tab4_) {
                justificationPage()->enablePage();
            } else {
                justificationPage()->disablePage();
                for (const char* name : {"cmdRecalculate", "cmdEditCheck", "cmdCancel", "cmdDelete"})
                    button(name)->setEnabled(false);
                for (const char* name : {"mnuFile_Save", "mnuFile_SaveAndCheck"}) action(name)->setEnabled(false);
            }
            setDirty(false);
            ctlTabCombo1()->cboCTL_Enable();
            break;
        default:
            break;
    }
}

// Puts the main pages back to what is stored; it serves the first tab and the Cancel button alike.
// A row's pending changes are discarded before the pages are filled, otherwise the pages would
// show the edits that were to be dropped.
void InfantFundingScreen::showEntitlement() {
    inputOff();
    // The destructor turns input on again on every way out, so an exception while the pages are
    // filled does not leave the window locked.
    struct On {
        InfantFundingScreen* s;
        ~On() { s->inputOn(); }
    } on{this};
    if (FormRecordset() && FormRecordset()->hasPendingChanges()) FormRecordset()->cancelBatch();
    fillPages(!hasRow());
    // This is the same choice as at load: a stored row opens the tabs and sets the justification
    // rule, and a missing one brings the preset units, locked tabs and a closed justification tab.
    if (hasRow()) {
        tab4_ = bTab4CheckPassed(*FormRecordset());
        ctlTabCombo1()->cboCTL_Enable();
    } else {
        presetAllocatedUnits();
        ctlTabCombo1()->cboCTL_Disable();
        tab4_ = false;
    }
    setDirty(false);
}

// ------------------------------------------------------------------ save of the unit's row

bool InfantFundingScreen::bSaveRecord() {
    auto* recipient = qobject_cast<QComboBox*>(page(0)->field("InPmtType"));
    if (!recipient || recipient->currentText().trimmed().isEmpty()) {
        Utilities::ScreenMouseEnabled(true);
        MessageService::information(kSelectRecipient);
        return false;
    }
    return EntryScreenForm::bSaveRecord();
}

// The counters are read from the database, not from the pages, so they are worked out after the
// base calculation has succeeded. A failed one leaves the context's key, count and date unchanged.
bool InfantFundingScreen::RunCalculation() {
    if (!EntryScreenForm::RunCalculation()) return false;
    updateFormCounters();
    return true;
}

void InfantFundingScreen::updateFormCounters() {
    GlobalParam& g = GParam();
    g.CertKey = infantFundingGroupCertKey(g);
    // The 1 added is the form's own row: three allocation and two transfer rows give 6.
    g.NumRecord = static_cast<int16_t>(infantChildRowCount(g) + 1);
    const QDateTime t = QDateTime::currentDateTime();
    g.LastModifiedDate = Date::fromParts(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                                         t.time().minute(), t.time().second());
}

void InfantFundingScreen::afterFormSaved(bool checkFollows) {
    Recordset& rs = *FormRecordset();
    // The saved units may have changed the answer, so the rule is worked out again before anything
    // below relies on it.
    tab4_ = bTab4CheckPassed(rs);
    // Units all operated as allocated need no justification: one left from before goes, with the
    // row's key and the status row, in one write.
    const Value justification = rs.value("Justification");
    if (!tab4_ && !justification.isNull() && !trimmedText(justification).empty()) {
        Database& db = gAdoUtils().Conn();
        // A rollback undoes the database but not the objects in memory, so the rows and the
        // context are copied before the first change and put back if a step fails.
        Recordset::Snapshot rows = rs.snapshot();
        const GlobalParam context = GParam();
        Trap t(moduleName(), checkFollows ? "cmdEditCheck_Click" : "cmdRecalculate_Click");
        bool landed = stepLands(t, [&] {
            db.begin();
            rs.setValue("Justification", Value(std::string()));
            // This calls the class's own override, so the certificate key, the record count and
            // the date are renewed inside the same transaction. A false result is turned into an
            // exception, which skips the commit.
            if (!RunCalculation()) throw DbError("The infant funding row could not be stored.");
            if (!(checkFollows ? UpdateSavedFormStatus(GParam()) : UpdateCOEFormsStatus(GParam(), false)))
                throw DbError("The status row of the infant funding form could not be stored.");
            db.commit();
        });
        // The loop rolls back until no transaction is open, which also covers nested levels. Then
        // rows, context and pages return to the state of the save that had already succeeded, with
        // the old justification still in place.
        if (!landed) {
            while (db.inTransaction()) ignoreErrors([&] { db.rollback(); });
            rs.restore(std::move(rows));
            GParam() = context;
            fillPages(false);
        }
    }
    const Value after = rs.value("Justification");
    // The reminder belongs to a plain save from the first tab. It is left out when a check follows
    // and when the save was made on the justification tab itself.
    if (!checkFollows && tab() == kEntitlement && tab4_ && !after.isNull() && trimmedText(after).empty()) {
        Utilities::ScreenMouseEnabled(true);
        MessageService::information(kCompleteJustification);
    }
    ctlTabCombo1()->cboCTL_Enable();
}

// The menu's save entry serves both bars, so the current tab decides: allocation and transfer save
// the child row, and the other tabs save the unit's row. saveAndCheck makes the same choice.
void InfantFundingScreen::save() {
    if (tab() == kAllocation || tab() == kTransfer)
        cmdRecalculate2_Click();
    else
        cmdRecalculate_Click();
}

void InfantFundingScreen::saveAndCheck() {
    if (tab() == kAllocation || tab() == kTransfer)
        cmdEditCheck2_Click();
    else
        cmdEditCheck_Click();
}

// ------------------------------------------------------------------ deletes of the main bar

void InfantFundingScreen::deleteMain() {
    trap(moduleName(), "cmdDelete_Click", [&] {
        if (!hasRow()) {
            MessageService::information("No record(s) to delete");
            return;
        }
        if (tab() == kJustification)
            deleteJustification();
        else
            deleteAll();
    });
}

void InfantFundingScreen::deleteJustification() {
    Recordset& rs = *FormRecordset();
    const Value justification = rs.value("Justification");
    if (!justification.isNull() && trimmedText(justification).empty()) {
        MessageService::information("Nothing to delete");
        return;
    }
    // The question is asked before input is turned off and before any copy is made, so a refusal
    // can simply return.
    if (MessageService::destructiveQuestion("Do you really want to delete?", "Delete?") != answer::Yes) return;
    inputOff();
    Database& db = gAdoUtils().Conn();
    Recordset::Snapshot rows = rs.snapshot();
    const GlobalParam context = GParam();
    Trap t(moduleName(), "cmdDelete_Click");
    const bool landed = stepLands(t, [&] {
        db.begin();
        rs.setValue("Justification", Value(std::string()));
        // The order matters: the row's key is set for the cleared text, then the row is submitted,
        // and then the counters are read from the stored rows. Counting before the submit would
        // take the certificate number from the old row.
        SetCertKeysInRs(kInfantFunding, rs, true);
        DataAccess().SubmitRecordset(rs, gConnectString(), gAdoUtils().connection());
        updateFormCounters();
        if (!UpdateCOEFormsStatus(GParam(), false)) throw DbError("The status row of the infant funding form could not be stored.");
        db.commit();
    });
    if (!landed) {
        while (db.inTransaction()) ignoreErrors([&] { db.rollback(); });
        rs.restore(std::move(rows));
        GParam() = context;
    }
    // This runs after success and failure alike. The pages show the cleared text in the first case
    // and the restored one in the second.
    fillPages(false);
    setDirty(false);
    inputOn();
    ctlTabCombo1()->cboCTL_Enable();
}

void InfantFundingScreen::deleteAll() {
    if (MessageService::destructiveQuestion(
            "This will delete all other infant funding data, if available.\r\nDo you really want to delete?",
            "Delete?") != answer::Yes)
        return;
    inputOff();
    GlobalParam& g = GParam();
    Database& db = gAdoUtils().Conn();
    Trap t(moduleName(), "cmdDelete_Click");
    // The three tables, the reset status row and the form's notes go together or not at all.
    const bool landed = stepLands(t, [&] {
        db.begin();
        const std::string key =
            " where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and PERIOD_ID = ? and SCHOOL_ID = ?";
        // The child rows go before the unit's row they belong to. The key text repeats the clause
        // that infantKey is written for, so the order of its columns must not change alone.
        for (const char* table : {kInfantAllocation, kInfantTransfer, kInfantFunding})
            db.execute(std::string("delete from ") + table + key, infantKey(g));
        // The notes are deleted if the status row could be reset. A false result from either call
        // throws, and the rollback then brings the deleted rows back too.
        if (!UpdateSetCOEFormsStatus(g, true) ||
            !TolvNotesDeletion(g.ReportYear, g.DistrictID, g.CountyID, g.SchoolId, kInfantFunding,
                               static_cast<int16_t>(g.ReportPeriod)))
            throw DbError("The status row or the notes of the infant funding form could not be reset.");
        db.commit();
    });
    if (!landed) while (db.inTransaction()) ignoreErrors([&] { db.rollback(); });
    // The rows are read again whether or not the delete went through, so the screen follows what
    // the database holds now. After a rollback hasRow() is still true and the preset is skipped.
    t.step([&] {
        openFormRecordset();
        openChildRows();
        fillPages(!hasRow());
        if (!hasRow()) {
            presetAllocatedUnits();
            ctlTabCombo1()->cboCTL_Disable();
            tab4_ = false;
            // The status row was reset with the rows: the context follows it.
            g.CertKey = 0;
            g.NumRecord = 0;
            g.NumError = 0;
            g.NumWarning = 0;
            g.EditCheckDate = Date{};
            g.LastModifiedDate = Date{};
        }
        setDirty(false);
    });
    inputOn();
    // The hint to save first applies to an emptied form, so it is left out when the delete was
    // rolled back.
    if (landed) MessageService::information(kMustSaveFirst);
}

// ------------------------------------------------------------------ print and close

void InfantFundingScreen::print() {
    trap(moduleName(), "mnuFile_Print_Click", [&] {
        // Unsaved edits would be missing from the preview, so printing is refused until they are
        // saved or cancelled.
        if (IsDirty()) {
            MessageService::information("Current record not saved and cannot be printed");
            return;
        }
        InfantPrintChoice dialog(GParam(), this);
        dialog.exec();
    });
}

void InfantFundingScreen::closeEvent(QCloseEvent* event) {
    // A true result means that this close request is dropped here, before any question is asked or
    // any state is changed.
    if (isVisible() && closeAfterPressedButton(*this)) {
        event->ignore();
        return;
    }
    // This block handles unsaved child rows. Edits on the other two tabs pass straight to the base
    // class below.
    if (isVisible() && IsDirty() && (tab() == kAllocation || tab() == kTransfer)) {
        bool keepOpen = false;
        Trap t(moduleName(), "Form_QueryUnload");
        // The reason for an earlier save of the correction period comes first, then the question.
        t.step([&] {
            if (app().gPriorYearMode && hasRow()) {
                askPriorYearCorrection();
                UpdateCOEFormsStatus(GParam(), false);
            }
        });
        // The flag is cleared after the earlier save has been dealt with, so if it is set further
        // down it comes from the save made there, and the user is not asked twice for the same
        // one.
        t.step([&] { app().gPriorYearMode = false; });
        t.step([&] {
            // Any answer but Yes drops the edit and lets the window close.
            if (MessageService::question("Do you want to save the data?", "Save Data?") != answer::Yes) {
                setDirty(false);
                return;
            }
            // A refused or failed save keeps the window open with what the user typed.
            keepOpen = !saveChildRow();
            if (keepOpen) return;
            // The save just made is justified too.
            if (app().gPriorYearMode) {
                askPriorYearCorrection();
                app().gPriorYearMode = false;
            }
            UpdateCOEFormsStatus(GParam(), false);
        });
        if (keepOpen) {
            event->ignore();
            return;
        }
        // The edit has been saved or given up by now. The clean mark is set before the base class
        // handles the event, so it does not meet the same change as unsaved.
        setDirty(false);
    }
    EntryScreenForm::closeEvent(event);
    // The shared application state is cleared once the close is certain. If the base class refuses
    // the event, the window stays open and still needs these values.
    if (event->isAccepted()) {
        app().gNewRecTable.clear();
        app().gNewRecLeaDistrictID = 0;
        app().gInfantFundingPage = 0;
        app().gInfantTransferType = 0;
    }
}

// The screen is registered under the table name with a factory, so each call of the factory makes
// a new window with its own state.
void registerInfantFundingScreen() {
    registerScreen(kInfantFunding, [](QWidget* parent) { return std::make_unique<InfantFundingScreen>(parent); });
}

}  // namespace corvanta::screens
