#pragma once
// The summary reports' layouts, by layout name, for the report factory: the E/H/T summaries of
// the attendance forms built from their column tables, the charter basic aid supplement
// summaries of the three user groups, the ROC/P school summary and the miscellaneous funds
// summary. All are landscape, with the summaries' page header "Section1" and footer "Sec45".
#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "printing/report_layout.h"
#include "printing/summary_columns.h"

namespace corvanta::printing {

// What an E/H/T summary shows above each block of E, H and T lines.
enum class EhtGroup {
    District,        // group header: the district (district attendance)
    Residence,       // group header: the district and the county of residence; block: the residence district
    Charter,         // group header: the district; block: the charter school
    CountyResidence  // group header: the county and district of residence; totals "Elementary", "High", "Grand Total"
};

struct EhtLayoutSpec {
    QString name;                  // "rptATT_SDSUMMARY_11"
    int section = 1;               // the page text's "Section n"
    EhtGroup group = EhtGroup::District;
    std::vector<EhtColumn> columns;
    bool sumTotalLineOnly = false;  // the report footer sums the T line alone
};

// One E/H/T summary layout from its column table.
ReportLayout ehtSummaryLayout(const EhtLayoutSpec& spec);

std::vector<std::pair<std::string, std::function<ReportLayout()>>> summaryLayouts();

}  // namespace corvanta::printing
