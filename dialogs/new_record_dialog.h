#pragma once
// frmNewRec ("Add New Record"): the one dialog with which every multi-record entry screen chooses
// the key of a new row: a county and district of residence, a ROC/P with a district and school, a
// SELPA administrative unit or member district, or the record type of the charter block grant.
// The set-up follows the form number of the global context; the existence query takes its LEA
// keys from the caller's context (GParam). The chosen keys go back through the program-wide
// hand-over values; the dialog writes no data.
//
// A calling screen: sets gNewRecKey1 = gNewRecKey2 = 0 and gNewRecTable to its table, creates the
// dialog, sets GParam to its own context, shows it modally, empties gNewRecTable afterwards and
// adds a row only when the keys it needs are above 0.
#include <cstdint>
#include <functional>
#include <string>

#include <QDialog>

#include "engines/interface/value.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace corvanta {

class DesignLayout;

class BoundCombo;
class GlobalParam;

// The school chosen: the ROC/P school (forms 95, 96) or the SELPA unit's school (forms 88, 89).
int32_t& gNewRecSchoolID();

// The SELPA region (column SELPA_ID) of the current row of the main window's LEA list, which the
// infant-funding lists need (form 102). The main window fills it; empty answers "".
using LeaSelpaRegionSource = std::function<std::string()>;
LeaSelpaRegionSource setLeaSelpaRegionSource(LeaSelpaRegionSource source);

// The texts of the charter block grant's record types and their BlockGrantRecordType.
inline constexpr char kTypeResident[] = "Elementary and High School - NPS/LCI ADA - Resident";
inline constexpr char kTypeNonResident[] = "Elementary and High School - NPS/LCI ADA - Non Resident";
inline constexpr char kTypeElemHigh[] = "Elementary and High School - NPS/LCI ADA";
inline constexpr char kTypeHoursDays[] = "Supplemental Instructional Hours and Days of Operation";

class NewRecordWindow : public QDialog {
    Q_OBJECT
public:
    explicit NewRecordWindow(QWidget* parent = nullptr);

    // The caller's own context; set before the dialog is shown.
    GlobalParam* GParam = nullptr;

    // The residence behind the two properties (gResCountyID, gResSchoolDistrictID).
    int32_t RES_COUNTY_ID() const;
    void setRES_COUNTY_ID(const Value& v);
    int32_t RES_SCHOOL_DISTRICT_ID() const;
    void setRES_SCHOOL_DISTRICT_ID(const Value& v);

    void cmdAddNew_Click();
    void cmdCancel_Click();
    void dcoRES_COUNTY_ID_Change();
    void dcoRES_SCHOOL_DISTRICT_ID_Change();

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    void Form_Load();
    bool refuse(const char* message);
    void fitToScreen();

    DesignLayout* places_;  // the form's places, grown for the desktop's font
    QRadioButton* Option1_;
    QRadioButton* Option2_;
    QLabel* Label1_;
    QLabel* Label2_;
    QLabel* Label3_;
    QLabel* Label4_;
    QLabel* Label5_;
    QLabel* Label6_;
    QComboBox* Combo1_;
    BoundCombo* first_;   // dcoRES_COUNTY_ID
    BoundCombo* second_;  // dcoRES_SCHOOL_DISTRICT_ID
    BoundCombo* third_;   // dcoSCHOOL
    QPushButton* cmdAddNew_;
    QPushButton* cmdCancel_;
    bool loaded_ = false;
};

}  // namespace corvanta
