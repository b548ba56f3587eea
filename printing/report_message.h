#pragma once
// The one place where the report engine talks to the user: its messages go through the
// program's message service, titled with the program title.
#include <QString>
#include <QStringList>

namespace corvanta::printing {

enum class ReportMessage { Information, Exclamation, Critical };

void reportMessage(ReportMessage kind, const QString& text);
// A file name for a PDF copy of a report: the dialog starts in the program's Export folder at
// `suggestedName` (made a safe file name, ".pdf" added); the name chosen ends in ".pdf" (added, or
// in place of another file type's suffix). Empty when the user cancels.
QString askPdfFileName(const QString& suggestedName = {});
// The suggested name of a report's PDF copy. A preview caption of the program's five parts
// ("form \ fiscal year \ period \ county \ district") gives "form - LEA - period - year" (the
// district part, else the county's; without their labels); any other caption gives
// "<caption> - <LEA>" for the LEA of the global context (the school, else the district, else the
// county), the caption alone without an LEA.
QString pdfNameFor(const QString& report);
// The non-empty parts joined by " - ".
QString pdfTitle(const QStringList& parts);
// The title of a print run's PDF file and the name of a job that goes to a printer in its place:
// what it prints, the LEA, the period and the fiscal year ("FY 2003-04" gives "2003-04"), as in
// "Summary - Corrisande - P-1 - 2003-04".
QString printTitle(const QString& what, const QString& lea, const std::string& periodText,
                   const std::string& fiscalYearText);

}  // namespace corvanta::printing
