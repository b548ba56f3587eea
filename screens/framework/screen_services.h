#pragma once
// What the entry screens borrow from windows and libraries built beside them: printing a form
// (the entry-screen printing installs it; until then Print says the print is not available yet)
// and the Add New Record dialog frmNewRec (core's dialog unless another one is installed, as
// tests do).
#include <functional>
#include <string>

#include "core/global_param.h"

namespace corvanta::screens {

// Prints the stored record of the form for the context's LEA, year and period (mPrintForm).
using FormPrinter = std::function<void(GlobalParam& context, const std::string& formName, bool flag)>;
FormPrinter setFormPrinter(FormPrinter printer);
void printForm(GlobalParam& context, const std::string& formName, bool flag);

// Prints a form through a report routine of its own for a district ("PrintNSESADA", "PrintNSHSADA",
// "PrintNSCHSADA": the necessary small school summaries); the printing installs it, until then
// Print says the print is not available yet.
using RoutinePrinter = std::function<void(const std::string& routine, int32_t districtId)>;
RoutinePrinter setRoutinePrinter(RoutinePrinter printer);
void printByRoutine(const std::string& routine, int32_t districtId);

// Shows frmNewRec modally for the screen's context. It leaves the chosen keys in gNewRecKey1 and
// gNewRecKey2 of the program state (0 when nothing was chosen) and the record type in
// gCurrentRecordType; gNewRecTable names the screen's table while it is open.
using NewRecordDialog = std::function<void(GlobalParam& context)>;
NewRecordDialog setNewRecordDialog(NewRecordDialog dialog);
void showNewRecordDialog(GlobalParam& context);

// The message of Print while no printing is installed: the printing's own text for a form it has
// no layout for.
inline constexpr const char* kPrintNotAvailable = "Not yet implemented";

}  // namespace corvanta::screens
