#pragma once
// frmBRL_SD_NSES_ADA_NewRec, "Add New Record": the school picker of the necessary small school
// screens. It lists every school of the district that the form admits, also those with a stored
// row, refuses on confirmation a school that has a row for the county, district, fiscal year and
// period, and hands the chosen id back.
#include <functional>

#include <QDialog>

#include "core/global_param.h"
#include "screens/district/small_school_forms.h"

class QComboBox;
class QLabel;

namespace corvanta::screens {

class SmallSchoolPicker : public QDialog {
    Q_OBJECT
public:
    // The host's context (read only); the form of its FormNo decides caption, list and texts.
    explicit SmallSchoolPicker(const GlobalParam& context, QWidget* parent = nullptr);

    bool CloseMode() const { return closeMode_; }
    int32_t SchoolId() const { return schoolId_; }

    QComboBox* dcoSCHOOL() const { return list_; }

private:
    void cmdAddNew_Click();

    const GlobalParam& gparam_;
    const SmallSchoolForm* form_;
    QLabel* label_;
    QComboBox* list_;
    bool closeMode_ = false;
    int32_t schoolId_ = 0;
};

// How the screens show the picker: modally (exec) unless another way is installed, as tests do.
using PickerRunner = std::function<void(SmallSchoolPicker&)>;
PickerRunner setPickerRunner(PickerRunner runner);
void runPicker(SmallSchoolPicker& picker);

}  // namespace corvanta::screens
