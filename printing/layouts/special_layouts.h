#pragma once
// The special reports' layouts, by layout name, for the report factory.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "printing/report_layout.h"

namespace corvanta::printing {

ReportLayout rptBRL_SD_NSES_ADASUMMARY_11();   // necessary small elementary schools by county and district type
ReportLayout rptBRL_SD_NSHS_ADASUMMARY_11();   // necessary small high schools
ReportLayout rptBRL_SD_NSCHS_ADASUMMARY_11();  // new necessary small continuation high schools
ReportLayout rptBRL_SD_NSES_ADA();    // blank necessary small elementary school form: 92 ruled rows
ReportLayout rptBRL_SD_NSHS_ADA();    // blank necessary small high school form: 92 ruled rows
ReportLayout rptBRL_SD_NSCHS_ADA();   // blank continuation high school form: 115 ruled rows
ReportLayout rptSciCsTrack();                  // county-program charter form with its tracks
ReportLayout rptInfantFundingJustification();
ReportLayout rptInfantFundingTransfer();
ReportLayout rptInfantFundingAllocation();

std::vector<std::pair<std::string, std::function<ReportLayout()>>> specialLayouts();

}  // namespace corvanta::printing
