#pragma once
// The entry-screen layouts landed so far, by layout name, for the report factory.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "printing/report_layout.h"

namespace corvanta::printing {

ReportLayout rptATT_SD();           // district attendance, generated from the screen's four pages
ReportLayout rptATT_SD_Blank();     // the same form without values (printed over an empty row)
ReportLayout rptGATE();             // GATE certification and the county's charter list
ReportLayout rptHighRiskYouth();    // high-risk youth, generated from the screen's two pages
ReportLayout rptATT_CS_BG_U_11();  // charter block grant, section A of the resident row
ReportLayout rptATT_CS_BG_U_22();  // the same of the non-resident row
ReportLayout rptATT_CS_BG_U_33();  // supplemental hours and the ceased-operation answer
ReportLayout rptATT_CS_RL();        // charter revenue limit: section A, hours, the ceased-operation answer
ReportLayout rptAttCsBgCoe();       // county-office charter block grant: A, B, the ceased answer, C by track
ReportLayout rptBRL_SD_CSP_NEW();   // class size penalty: labels the print code fills

std::vector<std::pair<std::string, std::function<ReportLayout()>>> entryLayouts();

}  // namespace corvanta::printing
