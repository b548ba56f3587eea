#pragma once
// The one place where the report engine talks to the user: its messages go through the
// program's message service, titled with the program title.
#include <QString>

namespace corvanta::printing {

enum class ReportMessage { Information, Exclamation, Critical };

void reportMessage(ReportMessage kind, const QString& text);
// A file name for a PDF copy of a report: the dialog starts in the program's Export folder at
// `suggestedName` (made a safe file name, ".pdf" added), and ".pdf" is added to a name typed
// without it. Empty when the user cancels.
QString askPdfFileName(const QString& suggestedName = {});
// "<report> - <LEA>" for the LEA of the global context (the school, else the district, else the
// county); the report alone without an LEA.
QString pdfNameFor(const QString& report);

}  // namespace corvanta::printing
