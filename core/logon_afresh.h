#pragma once
// What a logon keeps of the program's state, and what it starts afresh: a second logon starts
// where the same logon starts first in a freshly started program.
#include "core/app_state.h"

namespace corvanta {

// The global context as a new one starts, with what the settings, the period and the program's
// mode give taken over from `current`: ReportYear, ReportPeriod, PeriodText, FiscalYearText,
// BasePath, ReconciliationMode and ForecastingMode. Every other field (the contact, the LEA, the
// form and the record in use, and any field added later) has its default.
GlobalParam contextForLogon(const GlobalParam& current);

// Starts the program-wide state afresh for a logon: the global context as contextForLogon gives
// it, and every hand-over between the windows, screens and dialogs (the record, residence, SELPA
// and provider keys, the correction reason, the print run, the saved list positions, the answers
// of the last box and questionnaire) as at start. The version, the process, the period setting and
// prior-year mode, the mode's caption, the printer's orientation, the program folder and the
// secrets of the run stay; a period the logon before worked on alone (setLogonPeriod) gives way
// to the period the program read.
void startLogonAfresh(AppState& state);

// Puts the logon on a period of its own, for this logon alone: the period setting and ReportPeriod
// become the ones given, and the period they replace is kept in gPeriodRead for the next logon.
// A choice from the Period menu drops what is kept: that choice is the period read from then on.
void setLogonPeriod(AppState& state, const std::string& setting, int32_t period);

}  // namespace corvanta
