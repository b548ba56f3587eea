#pragma once
// frmSeCostPool: the extraordinary cost pool screen of a SELPA (form SECOSTPOOL, table SeCostPool),
// the multi-record kind of the host. One row per student placed in a nonpublic school whose costs
// are claimed: Add New takes the school from the NPS chooser, the page shows the school (A-1 to
// A-6) and takes the student's dates, TRENDAX id, costs and, for a necessary small SELPA, the
// threshold. A save needs two real dates; it calls no engine. The students of one
// school are told apart by CLAIM_NO, numbered per school when a row is first saved.
#include <QString>

#include "screens/framework/entry_form.h"

class QLabel;

namespace corvanta::screens {

PageSpec costPoolPageSpec();

// The page "Extraordinary Cost Pool Claim": the field table plus the six labels of the school.
class CostPoolPage : public EntryPage {
    Q_OBJECT
public:
    explicit CostPoolPage(QWidget* parent = nullptr);

    // The school on show; writing one raises no change.
    QString NpsName() const;
    void setNpsName(const QString& text);
    QString NPSAddress() const;
    void setNPSAddress(const QString& text);
    QString NPSCity() const;
    void setNPSCity(const QString& text);
    QString NPSState() const;
    void setNPSState(const QString& text);
    QString NPSZipCode() const;
    void setNPSZipCode(const QString& text);
    QString NpsCode() const;
    void setNpsCode(const QString& text);
    // The masked texts of lines A-7 and A-8 ("__/__/____" when empty).
    QString StudentBirthDate() const;
    QString StudentPlacementDate() const;

    void txtThreSmallSELPA_Enable(bool enabled);

private:
    QLabel* value(const char* name) const;
};

// Whether a masked date text ("07/15/2003") is a complete, real calendar date in month/day/year
// order: "__/__/____", 13/05/2003 and 02/30/2003 are not.
bool IsValidMaskedDate(const QString& text);

class CostPoolScreen : public EntryScreenForm {
    Q_OBJECT
public:
    explicit CostPoolScreen(QWidget* parent = nullptr);

    void load(const GlobalParam& context) override;
    CostPoolPage* costPoolPage() const;
    bool IsNecessarySmallSelpa() const { return smallSelpa_; }

protected:
    bool calculateRows() override { return true; }
    bool bSaveRecord() override;
    void setNewRowKey(Recordset& rs) override;
    void showNewRecordChooser() override;
    bool newRecordChosen() const override;
    void onNewRecord() override;
    void onRowShown() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showSchool(const QString& name, const QString& address, const QString& city, const QString& state,
                    const QString& zip, const QString& code);
    bool smallSelpa_ = false;
};

// The SELPA's county: AU_COUNTY of the LEA's directory row of the year (the main window's
// SELPA_COUNTY); 0 when the directory has none.
int32_t selpaCountyOf(const GlobalParam& context);
// Empties the six texts of the chosen provider (gNpsName ... gNpsZipCode).
void clearNpsValues();

// Registers the screen under its form name "SeCostPool".
void registerCostPoolScreen();

}  // namespace corvanta::screens
