#pragma once
// The three necessary small school ADA forms of a district, one row per school: elementary (form
// 111, BRL_SD_NSES_ADA), high school (112, BRL_SD_NSHS_ADA) and new continuation high school (110,
// BRL_SD_NSCHS_ADA). One parameter table tells them apart; the screen, its page and its school
// picker are the same code for all three.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engines/interface/recordset.h"
#include "screens/framework/field_table.h"

namespace corvanta::screens {

struct SmallSchoolForm {
    const char* table;          // the form table, the form's catalogue name and the engines' code
    int32_t formNo;
    const char* window;         // frmBRL_SD_NSES_ADA: the window and the module of its error reports
    const char* pageClass;      // ctlBRL_SD_NSES_ADA_1
    const char* pageInstance;   // ctlBRL_SD_NSES_ADA_11
    int32_t helpContext;
    const char* printRoutine;   // the district's summary print
    const char* revalidate;     // second line of the reminder shown once per opening
    // The page: heading and school labels, canvas height.
    const char* heading;
    int headingLeft, schoolIdLeft, schoolNameLeft;
    bool schoolIdRightAligned;
    int canvasHeight;
    // The save's checks.
    const char* adaColumn;
    bool staffZeroWarns;        // the staff warning's lower edge: below 1, or (high school) 0 or below
    double staffLimit;          // the staff warning above this
    const char* staffWarning;
    double adaLimit;            // the ADA warning above this (and at 0 or below)
    const char* adaWarning;
    bool approvalDate;          // the continuation school's required approval date
    bool fundingModel;          // a new row takes FundingModel 1 (the table has the column)
    bool districtAdaLimit;      // Check/Save holds a flagged district's ADA to 0 < ADA < 2501
    // The school picker.
    const char* pickerCaption;
    const char* pickerMissing;  // "&Add Record" with no school shown
    // The width of the button bar (picFormheader), twips.
    int barWidth = 8775;
};

// The form of a form number (110, 111, 112) or of a table name; null for any other.
const SmallSchoolForm* smallSchoolForm(int32_t formNo);
const SmallSchoolForm* smallSchoolForm(const std::string& table);
const std::vector<SmallSchoolForm>& smallSchoolForms();

// The form's page: heading, school labels and its two or three entry lines.
PageSpec smallSchoolPageSpec(const SmallSchoolForm& form);

// The schools of the context's district that the form offers in its picker (school_id,
// school_name); null when none qualifies.
std::unique_ptr<Recordset> smallSchoolPickList(const SmallSchoolForm& form);

}  // namespace corvanta::screens
