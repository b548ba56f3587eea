#pragma once
// The per-user settings (data folder and period), the period text of the global context, the
// fiscal-year texts that replace markers in captions, and the two dialogs every screen may open:
// printer set-up and the form note.
#include <functional>
#include <string>

#include "engines/interface/value.h"

namespace corvanta {

class GlobalParam;

// The data folder taken when none is stored: this folder followed by the report year.
inline constexpr char kDefaultBasePathPrefix[] = "/KVR-QEL/FY";

// Loads "Period" into gPeriodSetting and ReportPeriod, and "BasePath" into the global context;
// an empty data folder becomes the default and is saved. A stored period that is none of the
// program's period texts counts as nothing stored.
void ReadSettings();
// Stores the data folder and the period ("PY_P2", "PY_ANNUAL" or ReportPeriod in decimal).
void SaveSettings();

// Sets PeriodText of the global context from ReportPeriod ("P-1", "P-2", "Annual", else "") and answers it.
std::string getPeriodText();

// The text with every "$year$" ("2003 - 04"), "$pyear$" ("2002 - 2003") or "$ppyear$"
// ("2001 - 2002") replaced, for the year given as anything that converts to a 16-bit integer.
std::string ReplaceFYTextCurrent(const std::string& text, const Value& year);
std::string ReplaceFYTextPrevious(const std::string& text, const Value& year);
std::string ReplaceFYTextPriorPrior(const std::string& text, const Value& year);

// The printer set-up dialog of the main window; the main window installs it. Answers the one replaced.
using PrinterSetupDialog = std::function<void()>;
PrinterSetupDialog setPrinterSetupDialog(PrinterSetupDialog dialog);
void ShowPrinterSetup();

// The form-note dialog (frmFormNote): takes the caller's context, loads the note it names and
// shows it modally. The logon and user dialogs install it. Answers the one replaced.
using FormNoteDialog = std::function<void(GlobalParam& context)>;
FormNoteDialog setFormNoteDialog(FormNoteDialog dialog);
void ShowFormNote(GlobalParam& context);

}  // namespace corvanta
