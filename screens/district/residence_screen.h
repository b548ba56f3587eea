#pragma once
// The residence-record screens of a school district: one row of the form table per county and
// district of residence of the pupils concerned (SCHOOL_ID 0), the multi-record kind of the host.
// Page 1 carries the residence header above its lines (the county and district of residence with
// their names); the grade span that opens the fields is the residence district's for a unified
// district and the district's own otherwise. What one form differs in (names, pages, header,
// help) is a ResidenceScreenSpec; the code is shared.
#include <functional>
#include <string>
#include <vector>

#include <QString>

#include "screens/framework/entry_form.h"

class QLabel;

namespace corvanta::screens {

// Where the residence header of page 1 stands and what its captions tell when pointed at.
struct ResidenceHeader {
    int countyTop = 120, districtTop = 480;
    int captionLeft = 180, idLeft = 6180, nameLeft = 6960;
    int districtIdLeft = 0;  // the district id's own left, where the form puts it apart (0: idLeft)
    // The id and name boxes' sizes where the form gives them (0: each as large as its text), and
    // whether the captions are bold.
    int idWidth = 0, nameWidth = 0, boxHeight = 0;
    bool boldCaptions = false;
    std::string countyToolTip, districtToolTip;
    // The objectNames of the captions and of the id and name labels.
    std::string countyCaptionName = "lblResCounty", districtCaptionName = "lblResDistrict";
    std::string countyIdName = "LBLRESCOUNTYID", countyNameName = "LBLRESCOUNTYNAME";
    std::string districtIdName = "LBLRESSCHOOLDISTID", districtNameName = "LBLRESSCHOOLDISTNAME";
    // Names come from school-district rows (LEA type 3) alone, not from any open directory row.
    bool schoolDistrictsOnly = false;
    // Showing a residence also makes it the residence worked on (gResCountyID, gResSchoolDistrictID).
    bool setsResidenceGlobals = true;
};

// A File menu item of a form that its window carries but never shows (a separator when `text` is
// "-"); it does nothing.
struct HiddenMenuItem {
    std::string name, text, shortcut;
};

// Page 1 of a residence screen: its field table and the residence header.
class ResidencePage : public EntryPage {
    Q_OBJECT
public:
    ResidencePage(PageSpec spec, const ResidenceHeader& header, QWidget* parent = nullptr);

    // The residence on show, as text: a number shows its id and the name of the first open
    // directory row that carries it; the empty text blanks both labels. The county id shows with
    // two digits, the district id as given. A failing step is passed over.
    void setRES_COUNTY_ID(const QString& text);
    void setRES_SCHOOL_DISTRICT_ID(const QString& text);

    QLabel* countyId() const { return countyId_; }
    QLabel* countyName() const { return countyName_; }
    QLabel* districtId() const { return districtId_; }
    QLabel* districtName() const { return districtName_; }

private:
    bool schoolDistrictsOnly_;
    bool setsResidenceGlobals_;
    QLabel* countyId_;
    QLabel* countyName_;
    QLabel* districtId_;
    QLabel* districtName_;
};

struct ResidenceScreenSpec {
    ScreenConfig config;     // name, table, module, bar and pages; the first page is a ResidencePage
    ResidenceHeader header;  // of the first page
    std::vector<HiddenMenuItem> hiddenFileItems;  // placed before the File menu's first separator
    bool contextTakesNames = false;  // the row on show also gives the context its residence names
    // The form table's columns of the residence names.
    std::string countyNameColumn = "RES_COUNTY_NAME", districtNameColumn = "RES_SCHOOL_DISTRICT_NAME";
    bool gradeSpan = true;  // the residence (or own) district's grade span opens the fields
};

class ResidenceScreen : public EntryScreenForm {
    Q_OBJECT
public:
    explicit ResidenceScreen(const ResidenceScreenSpec& spec, QWidget* parent = nullptr);

    ResidencePage* residencePage() const;

    // The grade-span step: the span of the district that governs the fields (the residence
    // district of a unified district, the district itself otherwise) into the context, then the
    // pages' enabling. Without an open directory row of that district the span stays as it was.
    virtual void ApplyGradeSpan(int32_t resCounty, int32_t resDistrict);

protected:
    std::string formSql(std::vector<Value>& params) override;
    void setNewRowKey(Recordset& rs) override;
    bool bSaveRecord() override;
    bool RunCalculation() override;
    bool editCheckAllowed() override { return true; }  // the form has no prerequisites on other forms
    void onRowShown() override;
    void onNewRecord() override;

private:
    void showResidence(const QString& county, const QString& district);

    bool contextTakesNames_;
    std::string countyNameColumn_, districtNameColumn_;
    bool gradeSpan_;
};

// A residence screen's page 1 factory for its PageSlot.
std::function<EntryPage*(QWidget*)> residencePageMaker(std::function<PageSpec()> spec, ResidenceHeader header);

}  // namespace corvanta::screens
