#pragma once
// The entry-screen layouts landed so far, by layout name, for the report factory.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "printing/report_layout.h"
#include "screens/framework/field_table.h"

namespace corvanta::printing {

ReportLayout rptATT_SD();           // district attendance, generated from the screen's four pages
ReportLayout rptATT_SD_Blank();     // the same form without values (printed over an empty row)
ReportLayout rptATT_SD_BS();        // basic aid choice and transfer: per residence row, both pages
ReportLayout rptATT_SD_SUPP();      // district attendance supplement: per residence row, both pages
ReportLayout rptGATE();             // GATE certification and the county's charter list
ReportLayout rptHighRiskYouth();    // high-risk youth, generated from the screen's two pages
ReportLayout rptATT_CS_BG_U_11();  // charter block grant, section A of the resident row
ReportLayout rptATT_CS_BG_U_22();  // the same of the non-resident row
ReportLayout rptATT_CS_BG_U_33();  // supplemental hours and the ceased-operation answer
ReportLayout rptATT_CS_RL();        // charter revenue limit: section A, hours, the ceased-operation answer
ReportLayout rptAttCsBgCoe();       // county-office charter block grant: A, B, the ceased answer, C by track
ReportLayout rptAttCoeBgADA();      // its ADA allocation: per residence row, lines
ReportLayout rptSciCs();            // county-program charter: sections A, B and C as the screen's pages
ReportLayout rptSciCsBlank();       // the same form without values
ReportLayout rptBRL_SD_CSP_NEW();   // class size penalty: labels the print code fills
ReportLayout rptCS_BA();            // charter basic aid supplement, landscape: one line per residence
ReportLayout rptCS_BA_Blank();      // its blank form to fill by hand, portrait
ReportLayout rptRocpSchool();       // small high school ROC/P: per row the ROC/P, district and school, A-1 to A-4
ReportLayout rptRocpSchoolBlank();  // the same form without values
ReportLayout rptRocpDistrict();     // ROC/P district ADA: per row the ROC/P and district, the estimated ADA

std::vector<std::pair<std::string, std::function<ReportLayout()>>> entryLayouts();

// What a residence form's print binds besides its pages: the name columns of its table and the
// totals the screen closes, which print as figures in their fields' format.
struct ResidencePrint {
    std::string countyNameColumn = "RES_COUNTY_NAME", districtNameColumn = "RES_SCHOOL_DISTRICT_NAME";
    std::vector<std::string> totals{"ELEM_ADA_TOT", "HIGH_ADA_TOT"};
};
ReportLayout residenceLayout(const QString& name, const std::vector<screens::PageSpec>& pages,
                             const ResidencePrint& print);

}  // namespace corvanta::printing
