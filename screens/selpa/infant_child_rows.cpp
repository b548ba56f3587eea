// The second bar of the infant funding window: the allocation rows (tab "Allocation") and the
// transfer rows of the chosen type (tab "Transfer"), one on show at a time, with moves, Add New
// through the Add New Record dialog, Cancel, Save, Check/Save and Delete. A child row's save runs
// no calculation: it keys the row, stores it and brings the form's certificate number, record
// count and status row up to date, all in one transaction.
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/data_access.h"
#include "core/edit_check.h"
#include "core/error_handler.h"
#include "core/form_status.h"
#include "core/message_service.h"
#include "core/prior_year.h"
#include "core/record_binding.h"
#include "core/tab_combo.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/vb_error.h"
#include "screens/framework/navigator.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/infant_pages.h"
#include "screens/selpa/infant_rows.h"
#include "screens/selpa/infant_screen.h"

namespace corvanta::screens {

namespace {
const char* const kClickAddNew = "Click Add New to add a new record";
// Compared with tab(); on any other tab childRows() gives null and the handlers below find nothing
// to act on.
enum { kAllocationTab = 2, kTransferTab = 3 };

// A null pointer, an empty set and a cursor past the last row all count as no rows, so a true
// result also means the cursor has not run off the end.
bool hasRows(const Recordset* rs) { return rs && !rs->eof() && rs->recordCount() >= 1; }
}  // namespace

// The pointer is borrowed from alloc_ or transfer_. cmdDelete2_Click replaces the recordset behind
// it, so fetch it again after a delete instead of keeping it.
Recordset* InfantFundingScreen::childRows() const {
    if (tab() == kAllocationTab) return alloc_.get();
    if (tab() == kTransferTab) return transfer_.get();
    return nullptr;
}

void InfantFundingScreen::EnableNavigation(bool enabled) { nav2_->EnableMoveButtons(enabled); }

// The menu's Save and Save-and-check follow the same flag as the bar's buttons, so both ways to
// save open and close together.
void InfantFundingScreen::setSecondBarButtons(bool addNew, bool others) {
    button("cmdAddNew2")->setEnabled(addNew);
    for (const char* name : {"cmdDelete2", "cmdCancel2", "cmdRecalculate2", "cmdEditCheck2"})
        button(name)->setEnabled(others);
    for (const char* name : {"mnuFile_Save", "mnuFile_SaveAndCheck"}) action(name)->setEnabled(others);
}

// Leaves the second bar in one of three states: all off (no rows object, or no transfer type
// chosen), Add New alone (an empty set), or everything on (a row to work with).
void InfantFundingScreen::ShowRecordState() {
    const int t = tab();
    if (t != kAllocationTab && t != kTransferTab) return;
    if (t == kTransferTab) cboTranType_->setEnabled(true);
    Recordset* rs = childRows();
    if (!rs || (t == kTransferTab && transferType_ == 0)) {
        // The transfer tab works only once a type is chosen.
        EnableNavigation(false);
        setSecondBarButtons(false, false);
        if (auto* text2 = nav2_->findChild<QLineEdit*>()) text2->clear();
        return;
    }
    // showPosition stands first because it also draws the position, which an empty set needs too;
    // its result and hasRows together decide whether the row buttons open.
    const bool rows = nav2_->showPosition(rs) && hasRows(rs);
    setSecondBarButtons(true, rows);
}

// Needs a current row in the tab's recordset, so callers test hasRows or position the cursor
// first. The ids go into the page before the bound controls are filled, school ids ahead of
// district ids, as cmdAddNew2_Click does too.
void InfantFundingScreen::showChildRow() {
    if (tab() == kAllocationTab) {
        InfantAllocationPage* p = allocationPage();
        p->setDistrictSchoolId(CLng(alloc_->value("SelpaAUDistSchoolId")));
        p->setDistrictId(QString::fromStdString(CStr(alloc_->value("SelpaAUDist"))));
        p->enablePage();
        SetValuesFromRs(*alloc_, p->Controls(), false);
    } else if (tab() == kTransferTab) {
        InfantTransferPage* p = transferPage();
        p->setTranType(transferType_);
        p->setAuSchoolId(CLng(transfer_->value("SelpaAuSchoolId")));
        p->setDistrictSchoolId(CLng(transfer_->value("SelpaDistSchoolId")));
        p->setAuId(QString::fromStdString(CStr(transfer_->value("SelpaAU"))));
        p->setDistrictId(QString::fromStdString(CStr(transfer_->value("SelpaDist"))));
        p->enablePage();
        SetValuesFromRs(*transfer_, p->Controls(), false);
    }
}

// Binds the page to a recordset without rows, which clears the controls while alloc_ and transfer_
// stay untouched, then disables the page so that nothing can be typed without a row.
void InfantFundingScreen::emptyChildPage() {
    Recordset none;
    if (tab() == kAllocationTab) {
        allocationPage()->ClearLabelCaptions();
        SetValuesFromRs(none, allocationPage()->Controls(), true);
        allocationPage()->disablePage();
    } else if (tab() == kTransferTab) {
        transferPage()->ClearLabelCaptions();
        SetValuesFromRs(none, transferPage()->Controls(), true);
        transferPage()->disablePage();
    }
}

void InfantFundingScreen::cboTranType_Click() {
    const QString text = cboTranType_->currentText();
    // "In" gives 1, "Out" gives 2 and any other text 0. With 0 the handler stops after recording
    // the choice, and ShowRecordState keeps the transfer tab's buttons off.
    transferType_ = text == "In" ? 1 : text == "Out" ? 2 : 0;
    app().gInfantTransferType = transferType_;
    if (transferType_ == 0) return;
    transferPage()->setTranType(transferType_);
    transferPage()->ClearLabelCaptions();
    // A pending new row of the other type is dropped with the choice.
    childNew_ = false;
    // The old type's filter has to go first, or the next test would judge only that type's rows.
    // With two rows of type 1 stored and "Out" chosen, the unfiltered set has rows, the filter
    // TrType = 2 leaves none, and the second test empties the page.
    if (transfer_) transfer_->setFilter("");
    if (hasRows(transfer_.get())) transfer_->setFilter("TrType = " + std::to_string(transferType_));
    if (!hasRows(transfer_.get())) {
        emptyChildPage();
        setDirty(false);
        ShowRecordState();
        MessageService::information(kClickAddNew);
    } else {
        transfer_->moveFirst();
        showChildRow();
        setDirty(false);
        ShowRecordState();
        transferPage()->setFocus();
        for (QWidget* f : transferPage()->fields())
            if (f->isEnabled()) {
                f->setFocus();
                break;
            }
    }
    ctlTabCombo1()->cboCTL_Enable();
}

// The dialog and this handler talk through the application state: table, page and transfer type go
// in, the chosen district and school ids come back. No row is added to the recordset here; the ids
// wait in members until saveChildRow.
void InfantFundingScreen::cmdAddNew2_Click() {
    Trap t(moduleName(), "cmdAddNew2_Click");
    AppState& a = app();
    const int current = tab();
    t.step([&] {
        // Zeroed before the dialog opens, so that ids from an earlier Add New cannot pass the < 1
        // tests below when the dialog sets none.
        a.gNewRecTable.clear();
        a.gNewRecLeaDistrictID = 0;
        a.gNewRecLeaSchoolID = 0;
        a.gNewRecLea2DistrictID = 0;
        a.gNewRecLea2SchoolID = 0;
        a.gInfantFundingPage = static_cast<int16_t>(current == kAllocationTab ? 1 : current == kTransferTab ? 2 : 0);
        a.gInfantTransferType = transferType_;
        a.gNewRecTable = kInfantFunding;
    });
    t.step([&] { showNewRecordDialog(GParam()); });
    t.step([&] { a.gNewRecTable.clear(); });
    t.step([&] {
        if (current == kAllocationTab) {
            // An allocation needs one district, a transfer both partners. The school ids are not
            // tested, so 0 is accepted for them.
            if (a.gNewRecLeaDistrictID < 1) return;
        } else if (current == kTransferTab) {
            if (a.gNewRecLea2DistrictID < 1 || a.gNewRecLeaDistrictID < 1) return;
        } else {
            return;
        }
        newDistrict_ = a.gNewRecLeaDistrictID;
        newDistrictSchool_ = a.gNewRecLeaSchoolID;
        newAu_ = a.gNewRecLea2DistrictID;
        newAuSchool_ = a.gNewRecLea2SchoolID;
        childNew_ = true;
        // saveChildRow picks table and page by the current tab, so the tab must not change while a
        // new row is pending.
        ctlTabCombo1()->cboCTL_Disable();
        Recordset none;
        EntryPage* p = nullptr;
        if (current == kAllocationTab) {
            allocationPage()->setDistrictSchoolId(newDistrictSchool_);
            allocationPage()->setDistrictId(QString::number(newDistrict_));
            p = allocationPage();
        } else {
            InfantTransferPage* tp = transferPage();
            tp->setTranType(transferType_);
            tp->setAuSchoolId(newAuSchool_);
            tp->setDistrictSchoolId(newDistrictSchool_);
            tp->setAuId(QString::number(newAu_));
            tp->setDistrictId(QString::number(newDistrict_));
            p = tp;
        }
        p->enablePage();
        SetValuesFromRs(none, p->Controls(), true);
        Recordset* rs = childRows();
        nav2_->showNewRecord(rs ? rs->recordCount() : 0);
        EnableNavigation(false);
        setSecondBarButtons(false, true);
        // The call above switches on all four row buttons; Delete goes off again because the new
        // row is not stored yet.
        button("cmdDelete2")->setEnabled(false);
        cboTranType_->setEnabled(current == kTransferTab);
        for (QWidget* f : p->fields())
            if (f->isEnabled()) {
                f->setFocus();
                break;
            }
        // Set before anything is typed: after a failed save the handlers see the dirty flag and
        // keep the tab list locked around the pending row.
        setDirty(true);
    });
}

void InfantFundingScreen::cmdCancel2_Click() {
    Trap t(moduleName(), "cmdCancel2_Click");
    inputOff();
    t.step([&] {
        Recordset* rs = childRows();
        // Reverts edits held in the recordset. A pending new row is not in it yet, so clearing
        // childNew_ below is enough to drop that one.
        if (rs && rs->hasPendingChanges()) rs->cancelBatch();
        if (!hasRows(rs)) {
            emptyChildPage();
            Utilities::ScreenMouseEnabled(true);
            MessageService::information(kClickAddNew);
        } else {
            showChildRow();
        }
    });
    t.step([&] {
        setDirty(false);
        childNew_ = false;
        ShowRecordState();
    });
    inputOn();
    ctlTabCombo1()->cboCTL_Enable();
}

// The argument is 0 for first, 1 for previous, 2 for next and anything else for last.
void InfantFundingScreen::cmdMove2(int how) {
    trap(moduleName(), "cmdMove2_Click", [&] {
        Recordset* rs = childRows();
        if (!hasRows(rs)) return;
        switch (how) {
            case 0: rs->moveFirst(); break;
            case 1: rs->movePrevious(); break;
            case 2: rs->moveNext(); break;
            default: rs->moveLast(); break;
        }
        // Stepping off either end returns to the nearest row: Next on row 3 of 3 reaches eof and
        // moveLast brings it back to row 3.
        if (rs->eof()) rs->moveLast();
        if (rs->bof()) rs->moveFirst();
        showChildRow();
        ShowRecordState();
        setDirty(false);
        ctlTabCombo1()->cboCTL_Enable();
    });
}

// Returns true once the transaction is committed and false when nothing was stored. The callers
// redraw the page from the row only on true, so a failed save does not wipe what was typed.
bool InfantFundingScreen::saveChildRow() {
    const int current = tab();
    Recordset* rs = childRows();
    if (!rs) return false;
    // Changing a row needs a current one, while a new row may be the first of an empty set.
    if (!childNew_ && !hasRows(rs)) return false;
    const bool allocation = current == kAllocationTab;
    EntryPage* p = allocation ? static_cast<EntryPage*>(allocationPage()) : static_cast<EntryPage*>(transferPage());
    const char* table = allocation ? kInfantAllocation : kInfantTransfer;
    // A figure its column cannot take stops the save before anything is written.
    if (!p->valuesFit(*rs)) return false;
    Database& db = gAdoUtils().Conn();
    // A database rollback does not undo changes in memory, so the rows, the global context and the
    // prior-year flag are copied before the transaction starts.
    Recordset::Snapshot rows = rs->snapshot();
    const GlobalParam context = GParam();
    const bool priorYearMode = app().gPriorYearMode;
    Trap t(moduleName(), allocation ? "bSaveRecord2" : "bSaveRecord3");
    int bookmark = 0;
    // The row, its key, the form's key and count, the cleared checks of later periods and the
    // status row land together or not at all.
    const bool landed = stepLands(t, [&] {
        db.begin();
        const GlobalParam& g = GParam();
        if (childNew_) {
            rs->addNew();
            // The key columns hold the unit that owns the form, taken from the context; the
            // partners picked in the dialog go into the Selpa columns.
            rs->setValue("COUNTY_ID", Value(g.CountyID));
            rs->setValue("SCHOOL_DISTRICT_ID", Value(g.DistrictID));
            rs->setValue("FISCAL_YEAR", Value(g.ReportYear));
            rs->setValue("PERIOD_ID", Value(g.ReportPeriod));
            rs->setValue("SCHOOL_ID", Value(g.SchoolId));
            if (allocation) {
                rs->setValue("SelpaAUDist", Value(newDistrict_));
                rs->setValue("SelpaAUDistSchoolId", Value(newDistrictSchool_));
            } else {
                rs->setValue("SelpaAU", Value(newAu_));
                rs->setValue("SelpaAuSchoolId", Value(newAuSchool_));
                rs->setValue("SelpaAuName", Value(transferPage()->SelpaAuName().toStdString()));
                rs->setValue("SelpaDist", Value(newDistrict_));
                rs->setValue("SelpaDistSchoolId", Value(newDistrictSchool_));
                rs->setValue("SelpaDistrictName", Value(transferPage()->SelpaDistrictName().toStdString()));
                // The type shown on the tab is stored with the row, 1 for "In" and 2 for "Out",
                // and is what the filter later selects by.
                rs->setValue("TrType", Value(static_cast<int16_t>(transferType_)));
            }
        }
        SetValuesInRs(*rs, p->Controls());
        // Comes after every other column is filled, so the key step sees the row as it will be
        // stored.
        SetCertKeysInRs(table, *rs, true);
        // Remembered so that the saved row can be found again after the filter is set anew below.
        bookmark = rs->bookmark();
        DataAccess().SubmitRecordset(*rs, gConnectString(), gAdoUtils().connection());
        // Has to follow the submit, or the form's count would miss a row just added, and precede
        // the status update, which takes the context as its input.
        updateFormCounters();
        if (!StatusResetOnSave(GParam(), StatusEvent::Saved) || !UpdateCOEFormsStatus(GParam(), false))
            throw DbError("The status rows of the infant funding form could not be stored.");
        db.commit();
    });
    if (!landed) {
        // Nothing of the save stays; the page keeps what the user typed, to be saved or cancelled.
        while (db.inTransaction()) ignoreErrors([&] { db.rollback(); });
        // childNew_ and the dirty flag stay as they were, so a second Save tries the same new row
        // again with the same ids.
        rs->restore(std::move(rows));
        GParam() = context;
        app().gPriorYearMode = priorYearMode;
        return false;
    }
    t.step([&] {
        if (!allocation) rs->setFilter("TrType = " + std::to_string(transferType_));
        // The row is already committed here, so failing to find it again is ignored and does not
        // turn the save into a failure.
        if (bookmark > 0) ignoreErrors([&] { rs->setBookmark(bookmark); });
        childNew_ = false;
        setDirty(false);
    });
    t.step([&] { SetPriorYearMode(); });
    return true;
}

void InfantFundingScreen::cmdRecalculate2_Click() {
    inputOff();
    trap(moduleName(), "cmdRecalculate2_Click", [&] {
        if (saveChildRow()) showChildRow();
        ShowRecordState();
    });
    inputOn();
    // A successful save has cleared the dirty flag, which unlocks the tab list; after a failed
    // save of a pending row it stays locked.
    if (!IsDirty()) ctlTabCombo1()->cboCTL_Enable();
}

void InfantFundingScreen::cmdEditCheck2_Click() {
    inputOff();
    Trap t(moduleName(), "cmdEditCheck2_Click");
    bool saved = false;
    t.step([&] {
        saved = saveChildRow();
        if (saved) showChildRow();
        ShowRecordState();
    });
    // The check covers the whole form: the unit's row with its allocation and transfer rows.
    if (saved && FormRecordset() && editCheckAllowed()) {
        // Starts as NotRun, so a check that breaks off before giving a result does not mark the
        // form as checked in the status row.
        EditCheckResult result = EditCheckResult::NotRun;
        t.step([&] { result = RunEditCheck(kInfantFunding, *FormRecordset(), GParam(), false, nullptr); });
        if (result != EditCheckResult::NotRun) t.step([&] { UpdateCOEFormsStatus(GParam(), true); });
    }
    inputOn();
    if (!IsDirty()) ctlTabCombo1()->cboCTL_Enable();
}

void InfantFundingScreen::cmdDelete2_Click() {
    Trap t(moduleName(), "cmdDelete2_Click");
    Recordset* rs = childRows();
    if (!hasRows(rs)) {
        MessageService::information("No record(s) to delete");
        return;
    }
    if (MessageService::destructiveQuestion("Do you really want to delete?", "Delete?") != answer::Yes) return;
    inputOff();
    const bool allocation = tab() == kAllocationTab;
    Database& db = gAdoUtils().Conn();
    // The context is kept for a failed delete, since the counters change it; the rows need no copy
    // because they are read again below.
    const GlobalParam context = GParam();
    const bool landed = stepLands(t, [&] {
        db.begin();
        rs->deleteRow();
        DataAccess().SubmitRecordset(*rs, gConnectString(), gAdoUtils().connection());
        // Counted after the row is gone and inside the same transaction, so the form's key, count
        // and status row cannot disagree with the stored rows.
        updateFormCounters();
        if (!UpdateCOEFormsStatus(GParam(), false))
            throw DbError("The status row of the infant funding form could not be stored.");
        db.commit();
    });
    if (!landed) {
        while (db.inTransaction()) ignoreErrors([&] { db.rollback(); });
        GParam() = context;
    }
    // The rows are read again (also after a failure: they show what is stored); a transfer tab
    // keeps showing the rows of its type.
    t.step([&] {
        // A reference, so the assignment replaces the member itself and frees the old recordset;
        // rs must not be used from here on.
        std::unique_ptr<Recordset>& rows = allocation ? alloc_ : transfer_;
        rows = readInfantRows(GParam(), allocation ? kInfantAllocation : kInfantTransfer);
        // The fresh set holds transfers of both types, so the filter is applied again before
        // deciding whether the page is empty.
        if (!allocation && hasRows(rows.get())) rows->setFilter("TrType = " + std::to_string(transferType_));
        if (!hasRows(rows.get())) {
            emptyChildPage();
            ShowRecordState();
            setDirty(false);
            Utilities::ScreenMouseEnabled(true);
            // After a failed delete the prompt to add a record is held back.
            if (landed) MessageService::information(kClickAddNew);
        } else {
            rows->moveFirst();
            showChildRow();
            ShowRecordState();
        }
    });
    setDirty(false);
    inputOn();
    ctlTabCombo1()->cboCTL_Enable();
}

}  // namespace corvanta::screens
