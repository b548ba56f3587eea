#pragma once
// The entry-screen launcher: what a click on the main window's entry-screen list does, by the
// column the press hit. The selection column toggles the form's selection for printing and
// export, the corrected column opens the prior-year correction reason, and the record selector
// launches the form's entry screen for the current LEA: the list row and the district's facts
// go into the global context, the dispatch decides whether the form applies and which window
// opens, and both lists are refreshed when the window has closed.
#include <cstdint>
#include <string>

#include "core/global_param.h"

namespace corvanta {

class MainWindow;
class Recordset;

// frmMain.dgForms_Click.
void dgFormsClick(MainWindow& w);
// Makes dgFormsClick the main window's entry-screen launcher (app start-up calls it once).
void installEntryScreenLauncher();

// The stored certification key of the number the list shows as hexadecimal digits: "FFFFFFFF"
// is -1, "0000001A" 26, an empty text 0; a character that is not a hexadecimal digit counts 0.
int32_t certKeyFromText(const std::string& text);

// Copies the list's current row into the context: form name, title, display name and number,
// the status row's dates (the zero date when missing), counts (0 when missing) and certification
// key. Every field is set anew, so nothing of an earlier launch stays behind.
void copyFormRow(const Recordset& row, GlobalParam& g);

// The facts of the current LEA's district (all-charter district, ROC/P, its type and size, the
// county-office block-grant exception) from its open directory row of the fiscal year, any
// county, county office or school district. A district without such a row has none of them.
// A failed read throws.
void readDistrictFacts(GlobalParam& g);

// The system's texts of the launch.
inline constexpr const char* kReselectLeaText = "Please re-select the LEA.";
inline constexpr const char* kNotApplicableText = "This entry screen is not applicable for ";
inline constexpr const char* kUnderProcessText = " currently under process!";
inline constexpr const char* kLookupFailedText =
    "The entry screen cannot be opened: the information of this LEA could not be read.";

}  // namespace corvanta
