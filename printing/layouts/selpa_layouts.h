#pragma once
// The layouts of the SELPA's nonpublic placement forms: the NPS/LCI summary of both provider types
// (rptSeNpsLciFormSummary, landscape, with totals) and the form reports of the NPS/LCI and
// extraordinary cost pool screens (rptSeNpsLci, rptSeCostPool), the NPS/LCI report and the
// estimate's pages, each headed by the SELPA rows.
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
ReportLayout rptSeNpsLciReport();       // the NPS/LCI report: one row per placement, lines
ReportLayout rptSeNpsLciEstimateSummary2();  // the estimate's reimbursement per LEA and its total

std::vector<std::pair<std::string, std::function<ReportLayout()>>> selpaLayouts();

}  // namespace corvanta::printing
