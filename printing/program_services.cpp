#include "printing/program_services.h"

#include <QPrinter>
#include <QTextDocument>

#include "core/edit_check.h"
#include "core/settings.h"
#include "dialogs/status_window.h"
#include "printing/printer_access.h"
#include "printing/printer_setup.h"
#include "printing/rpt_error_log.h"

namespace corvanta::printing {

void installPrintingServices() {
    setPlainTextPrinter([](const QString& text) {
        if (!printerInstalled()) return false;
        QPrinter printer;
        QTextDocument doc(text);
        doc.print(&printer);
        return true;
    });
    setErrorReportViewer([](const GlobalParam& gp, Recordset& rows) { showErrorLogReport(gp, rows); });
    setPrinterSetupDialog([] {
        PrinterSetupDialog dialog;
        dialog.exec();
    });
}

}  // namespace corvanta::printing
