#pragma once
// mPrintForm: prints one entry-screen form of one LEA for one fiscal year and period through
// the form's report layout. From an entry screen's Print the layout comes up in the modal
// preview; while the main window prints the selected reports (gBatchReportPrinting) it goes
// straight to the printer and the print log gets a count line.
#include <functional>
#include <string>

#include "core/global_param.h"

namespace corvanta::printing {

// The print driver. `formName` is the table the caller prints; for the county-office block grant's
// ADA allocation it comes back as "ATTCSBGCOEADA". `flag` asks for the NPS/LCI summary.
void mPrintForm(GlobalParam& gparam, std::string& formName, bool flag);

// The print choice window of the county-office charter block grant (frmCharterBlockGrantPrint),
// shown modally; it leaves its answer in gBlockGrantPrintChoice. Its screen installs it; until
// then the form report is printed.
using BlockGrantChoiceWindow = std::function<void(bool fromScreen)>;
BlockGrantChoiceWindow setBlockGrantChoiceWindow(BlockGrantChoiceWindow window);

// The print log's lines.
inline constexpr const char* kNoRecordsLine = "\t- No Records to Print\r\n";
inline constexpr const char* kCountyNoRecordsLine = "\t\t\t- No Records to Print\r\n";

}  // namespace corvanta::printing
