#pragma once
// The ROC/P handicapped persons screen (form 27, table SE_SDCOE_ROCPH): the one row of an LEA,
// year and period with the ADA and, at the Annual report, the expenditures of visually
// handicapped, deaf and orthopedically handicapped persons (lines) and their totals
// which the calculation writes.
#include "screens/framework/entry_form.h"

namespace corvanta::screens {

PageSpec rocpHandicappedPage();
// The help topic follows the LEA category in use (county offices 136, others 92), read when the
// screen is built.
ScreenConfig rocpHandicappedConfig();

class RocpHandicappedScreen : public EntryScreenForm {
    Q_OBJECT
public:
    explicit RocpHandicappedScreen(QWidget* parent = nullptr);

protected:
    // The LEA's row whatever its school: the form has one row per LEA, year and period.
    std::string formSql(std::vector<Value>& params) override;
    // A row this screen adds carries SCHOOL_ID 0.
    void setNewRowKey(Recordset& rs) override;
    bool editCheckAllowed() override { return true; }  // no prerequisites on other forms
};

}  // namespace corvanta::screens
