#pragma once
// frmInfantFunding: form 102 of a SELPA administrative unit for one fiscal year and period. The
// unit's InfantFunding row (tabs "Infant Funding" and "Programmatic Justification", the host's own
// bar) and its child rows: allocations to member districts (tab "Allocation") and transfers in or
// out with other SELPA units (tab "Transfer", by the type chosen in cboTranType), each tab of
// child rows worked from a second bar with its own moves, "n of m", Add New, Delete, Save,
// Check/Save, Cancel and Close. One certificate covers the three tables.
//
// The other tabs stay locked until the unit's row is saved, and any unsaved change locks the tab
// row until it is saved or cancelled. Every save and delete is one transaction with the form's
// status row: a failure rolls back, is told, and nothing that counts it as done follows.
#include <functional>
#include <memory>

#include "screens/framework/entry_form.h"

class QComboBox;
class QWidget;

namespace corvanta {
class Trap;
}

namespace corvanta::screens {

// Runs one step under the trap; true only when it ran to its end (an ignored failure did not land).
bool stepLands(Trap& t, const std::function<void()>& body);

class InfantAllocationPage;
class InfantTransferPage;
class InfantJustificationPage;

ScreenConfig infantFundingConfig();

class InfantFundingScreen : public EntryScreenForm {
    Q_OBJECT
public:
    explicit InfantFundingScreen(QWidget* parent = nullptr);

    void load(const GlobalParam& context) override;

    Recordset* AllocationRecordset() const { return alloc_.get(); }
    Recordset* TransferRecordset() const { return transfer_.get(); }
    bool Tab4CheckPassed() const { return tab4_; }
    bool IsChildNew() const { return childNew_; }
    int16_t TransferType() const { return transferType_; }

    InfantAllocationPage* allocationPage() const;
    InfantTransferPage* transferPage() const;
    InfantJustificationPage* justificationPage() const;
    QComboBox* cboTranType() const { return cboTranType_; }
    QWidget* picFormheader2() const { return bar2_; }
    RecordNavigator* navigator2() const { return nav2_; }

    // The commands of the window beyond the host's.
    void ctlTabCombo1_TabClick();
    void cboTranType_Click();
    void cmdAddNew2_Click();
    void cmdDelete2_Click();
    void cmdCancel2_Click();
    void cmdRecalculate2_Click();
    void cmdEditCheck2_Click();
    void cmdMove2(int how);  // 0 first, 1 previous, 2 next, 3 last

protected:
    bool bSaveRecord() override;
    bool RunCalculation() override;
    void afterFormSaved(bool checkFollows) override;
    void Resize() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    int tab() const;
    void buildSecondBar();
    void openChildRows();
    void showMainBar(bool main);
    void onPageChanged(int pageIndex);
    void showEntitlement();  // Cancel of tabs 1 and 4
    void presetAllocatedUnits();
    void deleteMain();
    void deleteJustification();
    void deleteAll();
    void save();
    void saveAndCheck();
    void print();
    // The child row of the tab on show: save (one transaction with the status row); false when
    // nothing was stored.
    bool saveChildRow();
    void showChildRow();
    void emptyChildPage();
    void ShowRecordState();
    void EnableNavigation(bool enabled);
    void setSecondBarButtons(bool addNew, bool others);
    // The form's key and record count over the three tables, into the context.
    void updateFormCounters();
    Recordset* childRows() const;

    // The ids chosen in the Add New Record dialog for the new child row.
    int32_t newDistrict_ = 0, newDistrictSchool_ = 0, newAu_ = 0, newAuSchool_ = 0;
    std::unique_ptr<Recordset> alloc_;
    std::unique_ptr<Recordset> transfer_;
    bool tab4_ = false;
    bool childNew_ = false;
    int16_t transferType_ = 0;
    bool activationWarned_ = false;
    QWidget* bar2_ = nullptr;
    RecordNavigator* nav2_ = nullptr;
    QWidget* frameTransfer_ = nullptr;
    QComboBox* cboTranType_ = nullptr;
};

// Registers the screen under its form name "InfantFunding".
void registerInfantFundingScreen();

}  // namespace corvanta::screens
