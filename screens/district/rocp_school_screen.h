#pragma once
// frmRocpSchool: the small high school ROC/P screen (form 95, table RocpSchool), the multi-record
// kind of the entry-screen host over one row per ROC/P, member district and small high school of
// a district or county office with a small ROC/P. Add New takes the three keys from the Add New
// Record dialog and the ROC/P's type from the directory; Save runs no calculation; Check/Save
// needs a passed attendance form of the LEA (district attendance for a district, county-office
// attendance for a county office) and checks the rows with the LEA's user group.
#include <string>

#include "engines/interface/params.h"
#include "screens/framework/entry_form.h"

namespace corvanta::screens {

class RocpPage;

// The ROC/P type of a ROC/P (its district id as text) in the directory of the global context's
// report year; 0 when the directory has none or the look-up fails.
int16_t getROCPType(const std::string& rop);
// The estimated annual ROC/P ADA of a ROC/P for the global context's year and period; 0 when
// there is none or the look-up fails.
double getEstAnnualROCPAda(const std::string& rop);
// The key over the form's rows and the LEA's estimated annual ROC/P ADA rows: the checksum of the
// two tables' keys as decimal text, a table without rows adding nothing; 0 when neither has rows.
int32_t rocpSmallGroupCertKey(const GlobalParam& context, Recordset* formRows);

ScreenConfig rocpSchoolConfig();

class RocpSchoolScreen : public EntryScreenForm {
    Q_OBJECT
public:
    explicit RocpSchoolScreen(QWidget* parent = nullptr);

    RocpPage* rocpPage() const;
    int32_t getRocpSmallGroupCertKey() { return rocpSmallGroupCertKey(GParam(), FormRecordset()); }

protected:
    std::string formSql(std::vector<Value>& params) override;
    void setNewRowKey(Recordset& rs) override;
    bool calculateRows() override { return true; }  // the form is checked, never calculated
    Params* engineParams() override;
    void onRowShown() override;
    void showNewRecordChooser() override;
    bool newRecordChosen() const override;
    void onNewRecord() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Params params_;
};

// Registers the screen under its form name "ROCPSCHOOL".
void registerRocpSchoolScreen();

}  // namespace corvanta::screens
