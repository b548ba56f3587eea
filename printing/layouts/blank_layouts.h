#pragma once
// The layouts that only the blank reports print, by layout name, for the report factory.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "printing/report_layout.h"

namespace corvanta::printing {

ReportLayout rptJ7_1TO3_BLANK();  // class size penalty form to fill by hand, landscape
ReportLayout rptATT_CS_BG_U();    // charter block grant form of a unified charter, with its record-type lines
ReportLayout rptATT_CS_BG_E();    // the same of an elementary or high-school charter

std::vector<std::pair<std::string, std::function<ReportLayout()>>> blankLayouts();

}  // namespace corvanta::printing
