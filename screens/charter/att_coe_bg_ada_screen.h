#pragma once
// frmAttCoeBgADA, "ADA Allocation": the ADA of one county-office block-grant charter allocated to
// the counties and districts of residence of its pupils (ATTCSBGCOEADA), a multi-record residence
// screen opened only from the charter's block grant screen, over the global context that screen
// holds. It saves without a calculation or an edit check: every row's key is computed again, and
// the block grant form's certificate number, over its row and all allocation rows, goes into the
// status row of form 49. Its only menu is Help.
#include "screens/district/residence_screen.h"

namespace corvanta::screens {

ResidenceScreenSpec attCoeBgAdaSpec();

class AttCoeBgAdaScreen : public ResidenceScreen {
    Q_OBJECT
public:
    explicit AttCoeBgAdaScreen(QWidget* parent = nullptr);

    void load(const GlobalParam& context) override;

protected:
    void setNewRowKey(Recordset& rs) override;
    bool calculateRows() override { return true; }  // no engine calculates the allocation
    bool RunCalculation() override;
    bool deletedFormStatus(Trap& t, bool lastRow) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void formKey();
};

// Installs the window on the block grant screen's "&ADA Allocation" button.
void installAdaAllocationWindow();

}  // namespace corvanta::screens
