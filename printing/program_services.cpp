#include "printing/program_services.h"

#include <QPrinter>
#include <QTextDocument>

#include "core/edit_check.h"
#include "core/settings.h"
#include "dialogs/status_window.h"
#include "printing/printer_access.h"
#include "printing/print_form.h"
#include "printing/printer_setup.h"
#include "printing/report_factory.h"
#include "printing/rpt_error_log.h"
#include "printing/special_reports.h"
#include "screens/framework/screen_services.h"

namespace corvanta::printing {

void installPrintingServices() {
    registerBuiltInLayouts();
    screens::setFormPrinter([](GlobalParam& context, const std::string& formName, bool flag) {
        std::string table = formName;
        mPrintForm(context, table, flag);
    });
    screens::setRoutinePrinter([](const std::string& routine, int32_t districtId) {
        if (routine == "PrintNSESADA") PrintNSESADA(districtId);
        else if (routine == "PrintNSHSADA") PrintNSHSADA(districtId);
        else if (routine == "PrintNSCHSADA") PrintNSCHSADA(districtId);
    });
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
