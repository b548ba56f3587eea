#include "printing/text_job.h"

#include <QPrinter>
#include <QTextDocument>

#include "printing/print_output.h"
#include "printing/printer_access.h"
#include "printing/printer_setup.h"

namespace corvanta::printing {

void setUpTextPrinter(QPrinter& printer, const QString& jobName) {
    setUpPrintJob(printer, jobName);
}

bool printPlainText(const QString& text, const QString& jobName) {
    if (!printerInstalled()) return false;
    if (PrintOutput* out = printOutput()) return out->printText(text, jobName);
    QPrinter printer;
    setUpTextPrinter(printer, jobName);
    QTextDocument doc(text);
    doc.print(&printer);
    return true;
}

}  // namespace corvanta::printing
