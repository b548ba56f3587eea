#pragma once
// frmRocpDistrict: the ROC/P district ADA screen (table RocpDistrict), the multi-record kind of the
// entry-screen host over one row per ROC/P and member district of the LEA, each with the
// district's estimated ROC/P ADA. Add New takes the ROC/P and the district from the Add New Record
// dialog (its ROC/P and member district lists); a save stores the names the directory gives them
// and records the form as checked with no findings, for the form has no edit check and no
// calculation. No command of the program opens it: an opener creates it for a context that
// names the form ("RocpDistrict") and its status row's form number.
#include "screens/framework/entry_form.h"

namespace corvanta::screens {

class RocpPage;

// ctlRocpDistrict_1: the estimated ROC/P ADA below the ROC/P and the member district.
PageSpec rocpDistrictPageSpec();

ScreenConfig rocpDistrictConfig();

class RocpDistrictScreen : public EntryScreenForm {
    Q_OBJECT
public:
    explicit RocpDistrictScreen(QWidget* parent = nullptr);

    RocpPage* rocpPage() const;

protected:
    std::string formSql(std::vector<Value>& params) override;
    void setNewRowKey(Recordset& rs) override;
    bool calculateRows() override { return true; }  // no calculation
    void onRowShown() override;
    void showNewRecordChooser() override;
    void onNewRecord() override;
    void closeEvent(QCloseEvent* event) override;
};

// Registers the screen under "ROCPDISTRICT".
void registerRocpDistrictScreen();

}  // namespace corvanta::screens
