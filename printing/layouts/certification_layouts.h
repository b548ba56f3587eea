#pragma once
// The layouts of the certification prints: the certificate page of a certified form, the blank
// certification page, the LEA status report and the three certification exception reports.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "printing/report_layout.h"

namespace corvanta::printing {

ReportLayout rptCertPage();              // certificate page: certificate, LEA, texts, contact block
ReportLayout rptCert();                  // blank certification page, filled in by hand
ReportLayout rptStatus();                // record counts per LEA and attendance form
ReportLayout rptTolvLeaNotes();          // county office questionnaire answers
ReportLayout rptTolvLeaNotesDistrict();  // school district questionnaire answers
ReportLayout rptTolvLeaNotesCharter();   // charter school questionnaire answers

// The status report's form columns, in column order: text box, the form number bound in the
// stored layout, and the legend line as the report prints it.
struct StatusColumn {
    const char* box;
    const char* storedForm;
    const char* legend;
};
const std::vector<StatusColumn>& statusColumns();

std::vector<std::pair<std::string, std::function<ReportLayout()>>> certificationLayouts();

}  // namespace corvanta::printing
