#pragma once
// The layouts of the SELPA's nonpublic placement forms: the NPS/LCI summary of both provider types
// (rptSeNpsLciFormSummary, landscape, with totals) and the form reports of the NPS/LCI and
// extraordinary cost pool screens (rptSeNpsLci, rptSeCostPool), each headed by the SELPA rows.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "printing/report_layout.h"

namespace corvanta::printing {

ReportLayout rptSeNpsLciFormSummary();
ReportLayout rptSeNpsLci();
ReportLayout rptSeCostPool();
ReportLayout rptSeNpsLciMainSummary();  // the NPS/LCI estimate: the page's lines per row

std::vector<std::pair<std::string, std::function<ReportLayout()>>> selpaLayouts();

}  // namespace corvanta::printing
