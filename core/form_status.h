#pragma once
// The bookkeeping of every form of every LEA per fiscal year and period (LEA_FORMS_STATUS): its
// upkeep when windows open and close, the status writes after a save, an edit check and a delete,
// the clearing of dependent forms' check state, and the prerequisites of an edit check.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/global_param.h"
#include "engines/interface/recordset.h"

namespace corvanta {

// What the bookkeeping does to windows that other parts of the program own. Each window fills its
// part when it opens; an empty function does nothing.
struct WindowLinks {
    // Main window, as it loads: hides the revenue-limit, auditor and COE menu items and the second
    // pair of selection buttons, disables the entry-screen list and the selection buttons.
    std::function<void()> mainPrepareOnOpen;
    std::function<void()> mainEnable;
    // refreshForms(form number, category): exactly one of the two is given.
    std::function<void(std::optional<int32_t>, std::optional<std::string>)> mainRefreshForms;
    std::function<void()> mainRefreshLEAs;
    std::function<void()> mainRefreshFormsGrid;
    // The LEA list: school code text of the current row, and putting back the row last clicked.
    std::function<std::string()> mainLeaSchoolText;
    std::function<void()> mainRestoreLeaRow;
    std::function<bool()> mainCoeAttendanceChecked;
    std::function<bool()> mainCharterAttendanceChecked;
    // The contact dialog's user-group list gains "School District" and "Charter School".
    std::function<void(const std::string&)> contactAddUserGroup;
};
WindowLinks& windowLinks();

// The zero date stands for "no date" in a context.
bool isZeroDate(const Date& d);

// --- upkeep when windows open and close ---
void OnFormOpen(GlobalParam& gp);
void OnFormClose(GlobalParam& gp);
void UpdateFormStatus(GlobalParam& gp);

// --- status writes of the entry screens ---
// Each answers true when the status row was written (a failure has been told).
bool UpdateCOEFormsStatus(GlobalParam& gp, bool editCheck);
// The status row of a save whose edit check follows: key, record count and modification date; the
// check counts and date stay as stored until a check has run.
bool UpdateSavedFormStatus(GlobalParam& gp);
// The status row after a delete: reset (no rows left) or the key, count and date of the rows left.
// It runs on the shared connection, inside the delete's transaction. True when it was written.
bool UpdateSetCOEFormsStatus(GlobalParam& gp, bool reset);
// True when at least one operated count of the infant-funding row differs from its allocated count.
bool bTab4CheckPassed(Recordset& rs);
// The form number of a form table name in the catalogue (without regard to case).
int32_t getFormDetails(const std::string& formName);
// Deletes the form's notes of the LEA, year and period; true when the deletion ran.
bool TolvNotesDeletion(int32_t fiscalYear, int32_t districtId, int32_t countyId, int32_t schoolId,
                       const std::string& formName, int16_t period);

// Puts the form of the context back to a form that holds nothing: a fresh status row (and, when
// the row was never saved, the form's own rows deleted), then the corrected-LEA rule and the main
// window's lists refreshed.
void ValidateDeleteFormStatus(GlobalParam& gp);

// --- dependencies between forms ---
enum class StatusEvent { Saved, Deleted, CalculatedAfterSave };
// Clears the edit-check state of the forms that depend on the context's form after `event`.
// True when every clearing landed.
bool StatusResetOnSave(const GlobalParam& gp, StatusEvent event);
// The prerequisites of an edit check of the context's form (`multiTrack`: the hours and days page
// reports a multi-track calendar). False after the refusal's message (and status write, where the
// rules say so); the check must then not run.
bool EditCheckAllowed(GlobalParam& gp, bool multiTrack = false);
// The Annual save of forms 41 and 45 with a multi-track calendar needs second-period data.
bool AnnualSaveAllowed(GlobalParam& gp, bool multiTrack);

}  // namespace corvanta
