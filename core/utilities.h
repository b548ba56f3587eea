#pragma once
// The small shared services of the program's windows: greying fields, the busy pointer, the
// one-second pause, the answer box, the transfer status window, SQL quote escaping,
// certificate-number text, padding, rounding, the fiscal-year date test and the file-in-use test.
// The single-instance guard is in core/single_instance.h, the help launcher in core/help_launcher.h.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engines/interface/value.h"

class QWidget;

namespace corvanta::Utilities {

// Not enabled and light grey (192, 192, 192); EnableControl undoes both. A null control is left alone.
void DisableControl(QWidget* control);
void EnableControl(QWidget* control);

// The key-press hook of the numeric entry fields. It moves nothing: the hosts move the focus on
// a page's OnEnter, so Enter never moves it twice.
inline void MySendKey() {}
// Presses and releases Tab on the focused control, so the focus moves to the next control.
void MySendKeyForm();

// True when the text is not empty and holds only digits, letters A-Z and a-z, spaces, underscores
// and the backspace character.
bool CharacterAsciiKeyCheck(const std::string& text);

int32_t GetProcessID();

// False sets the busy pointer over the whole program, True the normal pointer again.
void ScreenMouseEnabled(bool enabled);

// Pauses about one second while window events go on being processed. Tests replace the pause;
// the replaced handler is answered.
void Time_Process();
using PauseHandler = std::function<void()>;
PauseHandler setPauseHandler(PauseHandler handler);

// The answer box: 6 "&Yes", 7 "&No", 1 "Yes to &All", 2 "N&o to All", also kept in
// app().gMessageBoxResult. An empty message shows nothing and answers 0.
int16_t MessageBox(const std::string& message, const std::string& caption);

// Shows the log text in a new, modal transfer status window.
void TransferStatus(const std::string& text);

// The value, or for Null the default (the integer 0 when none is given).
Value Nz(const Value& value);
Value Nz(const Value& value, const Value& defaultValue);

// The value as text with every apostrophe doubled, for literals inside SQL texts. Null is error 94.
std::string EscapeQuotes(const Value& value);

// Left-pads the certificate-number text with "0" to eight characters, in place; also the result.
// A blank text and texts of eight or more characters stay as they are.
std::string GetCertKeyFormatted(std::string& keyText);

// A text shorter than the width gets spaces up to width + 1 characters; a longer one is unchanged.
std::string PadRight(const std::string& text, int32_t width);

// The value plus 1E-11, rounded half to even to the given places. Null stays Null.
Value RoundValue(const Value& value, int16_t digits);

// True when the text is a valid date from July 1 of the report year through June 30 of the
// following year (midnight bounds).
bool IsDateInFiscalYear(const std::string& text);
// Reads a date text as the entry screens write it (month/day/year, optional time) or in ISO form.
// A year of two digits takes the old window (00-29: 2000s); one of three or four is that year
// ("6/30/303", the program's own text of a date of the year 303, as "06/30/0303").
bool parseDateText(const std::string& text, Date& out);

// True when an element from the start index on equals the value exactly. Start below 0 is error 9.
bool IsInStringArray(const std::vector<std::string>& items, const std::string& value, int16_t start);

// True when the file is missing, or a connection (of any process, this one's too) holds a lock on
// it. A file this user may not read or write is not in use for that: it is in use only where the
// system lists a lock held on it.
bool IsFileInUse(const std::string& path);
// True where a file stands at `path` and a connection (of any process) holds a lock on it: the one
// case a step tells as "locked by another process". A missing file, or one this user may not read,
// is told as what it is.
bool IsLockHeld(const std::string& path);

// The orientation (1 portrait, 2 landscape) that the next print job of the program takes;
// False for any other value. Print jobs set their orientation on the job, never on the printer.
bool SetPrinterOrientation(int32_t orientation);
int32_t GetPrinterOrientation();

}  // namespace corvanta::Utilities
