#pragma once
// frmHighRiskYouth: the high-risk youth education and public safety program screen (form table
// HighRiskYouth, one row per LEA, fiscal year and period), the single-record kind of the host with
// two pages. Save stores and certifies the row without an engine: the program's funding is
// calculated later, by the batch calculation. Check/Save hands the row to the calculation engine
// (which holds no calculation for it) and then to the edit check.
#include "screens/framework/entry_form.h"

namespace corvanta::screens {

ScreenConfig highRiskYouthConfig();

class HighRiskYouthScreen : public EntryScreenForm {
    Q_OBJECT
public:
    explicit HighRiskYouthScreen(QWidget* parent = nullptr);

protected:
    bool calculateRows() override { return true; }
    // The form has no prerequisites on other forms.
    bool editCheckAllowed() override { return true; }

private:
    void checkAndSave();
    void showHelp();
};

// Registers the screen under its form name "HighRiskYouth".
void registerHighRiskYouthScreen();

}  // namespace corvanta::screens
