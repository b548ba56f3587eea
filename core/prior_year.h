#pragma once
// Prior-year corrections: in the period settings "PY_P2" and "PY_ANNUAL" every form an entry
// screen saved is justified, when the screen closes, with a correction reason and a note; an
// LEA counts as corrected while at least one of its forms of the period does.
#include <cstdint>
#include <functional>

namespace corvanta {

// gPriorYearMode becomes whether gPeriodSetting begins with "PY" (exact case).
void SetPriorYearMode();

// The prior-year correction state as the prints read it: whether one of the main window's
// Corrected period items (P-2, Annual) carries its check mark. It is no copy of the marks: the
// main window installs its own reading of them; with none installed (no main window) it is
// false. gPriorYearMode, which only a screen's save sets, is another idea. Answers the one replaced.
using CorrectionPeriodSource = std::function<bool()>;
CorrectionPeriodSource setCorrectionPeriodSource(CorrectionPeriodSource source);
bool correctionPeriodChecked();

// Shows the correction reason dialog for the form, preselecting the reason and note the form's
// status row already holds, then applies the corrected-LEA rule. Nothing happens (false) when
// the screen holds no record or bAsk is false. Errors go to the caller's trap: a missing status
// row raises "no current record" and shows no dialog. On return the busy pointer is set.
bool AskPriorYearCorrection(int16_t recordCount, int32_t fiscalYear, int32_t periodId, int32_t countyId,
                            int32_t districtId, int32_t schoolId, int16_t formNo, bool bAsk, bool bRestoreMouse);

// QEL_LEAS.PY_LEA_CORRECTED of the LEA's row of the year: 'Yes' when any of its forms of the
// period is corrected, else 'No'.
void ApplyCorrectedLeaRule(int32_t fiscalYear, int32_t periodId, int32_t countyId, int32_t districtId,
                           int32_t schoolId);

// The correction reason dialog (frmCORRECTION_REASON), shown modally; it reads gPyFormNo,
// gPyCorrectionNote, gPyReasonCode and gPyReasonOpen and stores into the form's status row.
// The logon and user dialogs install it; until then nothing is shown, as if the dialog had been
// closed through its frame. Answers the one replaced.
using CorrectionReasonDialog = std::function<void()>;
CorrectionReasonDialog setCorrectionReasonDialog(CorrectionReasonDialog dialog);

}  // namespace corvanta
