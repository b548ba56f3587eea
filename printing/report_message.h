#pragma once
// The one place where the report engine talks to the user: its messages go through the
// program's message service, titled with the program title.
#include <QString>

namespace corvanta::printing {

enum class ReportMessage { Information, Exclamation, Critical };

void reportMessage(ReportMessage kind, const QString& text);
// A file name for a PDF copy of a report; empty when the user cancels.
QString askPdfFileName();

}  // namespace corvanta::printing
