#pragma once
// frmSeNpsLci: the NPS/LCI screen of a SELPA (form SENPSLCI, table SeNpsLci), the multi-record
// kind of the host. The rows are read by provider type: nothing shows until the user chooses
// "NPS" or "NPA" in cboType, and then only that type's rows. A row names the provider and the
// licensed children's institution (A-1 to A-8, shown only) and takes ADA, tuition costs (a school's
// only), pupil count and related costs. Everything about the form as a whole (group
// key, record count, status row, edit check, the notes kept on delete) covers both types. Print
// offers the form's report and the landscape summary of both types; Tools > Copy Data copies the
// prior period's rows.
#include <memory>

#include <QString>

#include "screens/framework/entry_form.h"

class QComboBox;
class QLabel;

namespace corvanta::screens {

PageSpec npsLciPageSpec();

// The page "NPS/LCI": the field table plus the eight value labels of the provider and institution.
class NpsLciPage : public EntryPage {
    Q_OBJECT
public:
    explicit NpsLciPage(QWidget* parent = nullptr);

    // The eight texts of lines by their property names (NpsName, NpsCode, LCIName,
    // LCIAddress, LCICity, LCIState, LCIZipCode, LCILicense); writing one raises no change.
    QString valueText(const char* property) const;
    void setValueText(const char* property, const QString& text);
    void clearValueTexts();
    // The captions of lines after the provider type (gNpsNpaTypeID).
    void SetCaptions();

private:
    QLabel* valueLabel(const char* property) const;
};

class NpsLciScreen : public EntryScreenForm {
    Q_OBJECT
public:
    explicit NpsLciScreen(QWidget* parent = nullptr);

    void load(const GlobalParam& context) override;
    NpsLciPage* npsLciPage() const;
    QComboBox* cboType() const { return cboType_; }

    void cboType_Click();
    void mnu_Report_Click();
    void mnu_Summary_Click();
    void mnu_Copy_Click();

protected:
    bool opensRowsAtLoad() const override { return false; }
    std::string formSql(std::vector<Value>& params) override;
    bool calculateRows() override { return true; }
    void setNewRowKey(Recordset& rs) override;
    void countFormRows() override;
    bool otherRowsRemain() override;
    Recordset& editCheckRows() override;
    void showNewRecordChooser() override;
    bool newRecordChosen() const override;
    void onNewRecord() override;
    void onRowShown() override;
    void afterFormSaved(bool checkFollows) override;
    void Resize() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void print(bool summary);
    std::unique_ptr<Recordset> allFormRows();
    bool copyPriorPeriod();

    QLabel* lblCaption_ = nullptr;
    QComboBox* cboType_ = nullptr;
    std::unique_ptr<Recordset> checkRows_;
};

// Registers the screen under its form name "SeNpsLci".
void registerNpsLciScreen();

}  // namespace corvanta::screens
