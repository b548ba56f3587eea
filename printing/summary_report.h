#pragma once
// The summary report procedure of File > Print > Summary: for one program (its catalogue row's
// form name, title and display name) it picks the form's summary by name, reads the stored
// figures of the logged-on user's county, district or school for the year and period in use,
// prints each section of the summary straight to the printer and appends the program's line to
// the print log. Each summary is a row of a table: its source, its filters per user group, its
// group levels, its layouts, its header labels and the parts it hides per group.
#include <string>

#include "core/global_param.h"

namespace corvanta::printing {

// `mainParam` is the main window's own copy of the context (its district labels, period, year).
// True when the program's summary has rows to print for the logged-on user: one count of the rows
// its first section reads, the test that logs a program "No Records to Print". False for a program
// without a summary.
bool summaryHasRows(const std::string& FormName, const GlobalParam& global);

void mnuFile_Summary_Print_Click(const std::string& FormName, const std::string& FormTitle,
                                 const std::string& DisplayName, const GlobalParam& mainParam);

}  // namespace corvanta::printing
