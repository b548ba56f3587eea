#pragma once
// frmBRL_SD_NSES_ADA, frmBRL_SD_NSHS_ADA, frmBRL_SD_NSCHS_ADA: the necessary small school ADA
// screens, the multi-record kind of the entry-screen host over one row per school of the district.
// Add New picks the school in the screen's own picker; Save warns about staff and ADA outside the
// funded range (the continuation screen refuses a missing or out-of-year approval date) and runs
// no calculation; Check/Save also needs a passed district attendance form and, for a district
// flagged for it, a district ADA above 0 and below 2501; Print prints the district's summary.
#include "screens/district/small_school_forms.h"
#include "screens/framework/entry_form.h"

namespace corvanta::screens {

class SmallSchoolPage;

ScreenConfig smallSchoolConfig(const SmallSchoolForm& form);

class SmallSchoolScreen : public EntryScreenForm {
    Q_OBJECT
public:
    SmallSchoolScreen(const SmallSchoolForm& form, QWidget* parent = nullptr);

    const SmallSchoolForm& form() const { return form_; }
    SmallSchoolPage* schoolPage() const;

    // The approval date as typed in its mask: required, a real date, month, day and four-digit year.
    static bool IsValidDater(const QString& text);

protected:
    std::string formSql(std::vector<Value>& params) override;
    void setNewRowKey(Recordset& rs) override;
    bool bSaveRecord() override;
    bool calculateRows() override { return true; }
    bool editCheckAllowed() override;
    void onRowShown() override;
    void showNewRecordChooser() override;
    bool newRecordChosen() const override { return chosenSchool_ > 0; }
    void onNewRecord() override;
    void beforeRowWrite(Recordset& rs) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void print();

    const SmallSchoolForm& form_;
    int32_t chosenSchool_ = 0;
};

// Registers the three screens under their form names.
void registerSmallSchoolScreens();

}  // namespace corvanta::screens
