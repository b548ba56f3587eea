#pragma once
// frmFEFHFundingModel, "Necessary Small School Funding Model": per district, which necessary small
// schools (rows of BRL_SD_NSES_ADA, form 111, and BRL_SD_NSHS_ADA, form 112) are funded as
// necessary small schools (FundingModel 0, left) and which as revenue limit (1, right). The update
// writes FundingModel, every row's certification key and the certificate numbers of both forms,
// all in one transaction. At the Annual period a district without a migrant population is worked
// on in its P-2 rows.
#include <cstdint>

#include <QDialog>

#include "core/global_param.h"

class QComboBox;
class QListWidget;

namespace corvanta::screens {

// The school that has an elementary and a high-school row, each of which may be funded apart.
inline constexpr int32_t kSplitSchool = 2730133;

class FundingModelWindow : public QDialog {
    Q_OBJECT
public:
    explicit FundingModelWindow(QWidget* parent = nullptr);

    // The opener's context; the window reads it and never copies the global context itself.
    void setGlobeParam(GlobalParam& context) { gparam_ = &context; }
    void load();  // Form_Load

    void MoveSchoolsRightGate();
    void MoveAllSchoolsRightGate();
    void MoveSchoolsLeftGate();
    void MoveAllSchoolsLeftGate();
    // "&Update Funding Model"; false when nothing was written.
    bool SaveSchools();
    void cmdAddNew_Click();
    void cmdCancel_Click();  // "&Close"

    bool IsDirty() const { return isDirty_; }
    bool UseCurrentPeriod() const { return useCurrentPeriod_; }
    int32_t chosenDistrict() const;

    // Item data: the school id and the table of its row (0 elementary, 1 high school).
    static constexpr int kSchoolRole = Qt::UserRole;
    static constexpr int kHighRole = Qt::UserRole + 1;

protected:
    void reject() override;

private:
    void districtChosen();
    void LoadSchoolLists();
    void fillList(QListWidget* list, int model);
    void moveSelected(QListWidget* from, QListWidget* to);
    void moveAll(QListWidget* from, QListWidget* to);
    void enableButtons();
    void fitDistrictBox();
    int32_t periodOfRows() const;

    GlobalParam* gparam_ = nullptr;
    bool isDirty_ = false;
    bool useCurrentPeriod_ = true;
    bool closing_ = false;
    QComboBox* district_;
    QListWidget* nss_;
    QListWidget* rev_;
};

// The main window's opener: the window for the opener's context, modally.
void runFundingModelWindow(GlobalParam& context);

}  // namespace corvanta::screens
