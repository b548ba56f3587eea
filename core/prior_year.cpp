/*
 * Two replaceable callbacks, one showing the reason dialog and one reading the check marks, let
 * this code reach the user interface without including it. AskPriorYearCorrection reads the form's
 * status row, passes its note and reason to the dialog through the shared app() fields, and once
 * the dialog has closed lets ApplyCorrectedLeaRule count the corrected forms again. That order
 * matters, since the dialog changes the row the count reads.
 */
#include "core/prior_year.h"

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/data_access.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"

namespace corvanta {

namespace {
// The static inside the function is built on the first call, so a caller may install a dialog at
// any time, even during start-up.
CorrectionReasonDialog& correctionReasonDialog() {
    static CorrectionReasonDialog dialog;
    return dialog;
}
}  // namespace

CorrectionReasonDialog setCorrectionReasonDialog(CorrectionReasonDialog dialog) {
    CorrectionReasonDialog old = std::move(correctionReasonDialog());
    correctionReasonDialog() = std::move(dialog);
    return old;
}

namespace {
CorrectionPeriodSource& correctionPeriodSource() {
    static CorrectionPeriodSource source;
    return source;
}
}  // namespace

CorrectionPeriodSource setCorrectionPeriodSource(CorrectionPeriodSource source) {
    CorrectionPeriodSource old = std::move(correctionPeriodSource());
    correctionPeriodSource() = std::move(source);
    return old;
}

// An empty std::function throws when called, so the source is tested before it is asked.
bool correctionPeriodChecked() { return correctionPeriodSource() && correctionPeriodSource()(); }

// "PY_P2" gives true and "P2" false; an empty setting compares unequal and gives false without an
// error.
void SetPriorYearMode() { app().gPriorYearMode = app().gPeriodSetting.compare(0, 2, "PY") == 0; }

bool AskPriorYearCorrection(int16_t recordCount, int32_t fiscalYear, int32_t periodId, int32_t countyId,
                            int32_t districtId, int32_t schoolId, int16_t formNo, bool bAsk, bool bRestoreMouse) {
    if (recordCount == 0 || !bAsk) return false;

    DataAccess da;
    auto status = da.GetRecordset(
        "Select * from LEA_FORMS_STATUS where county_id = ? and school_district_id = ? and fiscal_year = ? "
        "and period_id = ? and SCHOOL_ID = ? and Form_no = ?",
        gConnectString(), gAdoUtils().connection(), false,
        {Value(countyId), Value(districtId), Value(fiscalYear), Value(periodId), Value(schoolId), Value(formNo)});
    // A missing row raises "no current record" here, before any dialog.
    if (status->value("PY_FORMS_CORRECTED") == Value("Yes")) {
        // A corrected row always holds both; an empty one hands over as "" and 0.
        app().gPyCorrectionNote = textOf(status->value("PY_CORRECTION_NOTE"));
        app().gPyReasonCode = CInt(Nz(status->value("PY_REASON_CODE"), Value(int16_t{0})));
    }
    // These fields must be set before the dialog is called, as it takes no arguments and reads
    // them.
    app().gPyFormNo = formNo;
    app().gPyReasonOpen = true;
    if (bRestoreMouse) Utilities::ScreenMouseEnabled(true);

    if (correctionReasonDialog()) correctionReasonDialog()();

    // The busy pointer comes back whatever bRestoreMouse was, because the rule below still has
    // database work to do.
    Utilities::ScreenMouseEnabled(false);
    app().gPyReasonOpen = false;
    ApplyCorrectedLeaRule(fiscalYear, periodId, countyId, districtId, schoolId);
    return true;
}

// The flag is worked out from the rows each time, never adjusted: with two forms at 'Yes' it is
// "Yes", and it turns to "No" only when the second of them is withdrawn too.
void ApplyCorrectedLeaRule(int32_t fiscalYear, int32_t periodId, int32_t countyId, int32_t districtId,
                           int32_t schoolId) {
    auto corrected = gAdoUtils().openRecordset(
        "SELECT form_no,county_id,school_district_id,school_id, py_forms_corrected  FROM  lea_forms_status  "
        " Where py_forms_corrected = 'Yes' and FISCAL_YEAR = ? and COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? "
        "and PERIOD_ID = ? and SCHOOL_ID = ?",
        {Value(fiscalYear), Value(countyId), Value(districtId), Value(periodId), Value(schoolId)});
    // QEL_LEAS has no period: the flag follows the forms of the period looked at last.
    gAdoUtils().Conn().execute(
        "UPDATE QEL_LEAS SET PY_LEA_CORRECTED = ? where FISCAL_YEAR = ? and COUNTY_ID = ? "
        "and SCHOOL_DISTRICT_ID = ? and school_id = ?",
        {Value(corrected->recordCount() > 0 ? "Yes" : "No"), Value(fiscalYear), Value(countyId), Value(districtId),
         Value(schoolId)});
}

}  // namespace corvanta
