#pragma once
// The entry-screen layouts of the county-office community school and special-education ADA form,
// the charter community school form and the ROC/P handicapped persons form, generated from the
// screens' page tables.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "printing/report_layout.h"

namespace corvanta::printing {

ReportLayout rptAttCoeCcSe();      // per residence row: lines
ReportLayout rptAttCoeCHCcSe();    // per residence row: lines
ReportLayout rptSE_SDCOE_ROCPH();  // ADA and expenditures

std::vector<std::pair<std::string, std::function<ReportLayout()>>> countyLayouts();

}  // namespace corvanta::printing
