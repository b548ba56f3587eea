#include "printing/printer_access.h"

#include <QPrinterInfo>

#include "core/error_handler.h"
#include "core/no_printer_message.h"
#include "printing/report.h"
#include "printing/report_message.h"

namespace corvanta::printing {

namespace {
std::function<bool()>& probe() {
    static std::function<bool()> p;
    return p;
}
PrinterCatalog machinePrinters() {
    return {[] { return QPrinterInfo::availablePrinterNames(); }, [] { return QPrinterInfo::defaultPrinterName(); },
            [](const QString& name) {
                const QPrinterInfo info = QPrinterInfo::printerInfo(name);
                return info.isNull() ? PrinterPapers{} : PrinterPapers{info.supportedPageSizes(), info.defaultPageSize()};
            }};
}
PrinterCatalog& catalog() {
    static PrinterCatalog c = machinePrinters();
    return c;
}
}  // namespace

bool printerInstalled() {
    if (probe()) return probe()();
    return !printerCatalog().names().isEmpty();
}

void setPrinterProbe(std::function<bool()> p) { probe() = std::move(p); }

const PrinterCatalog& printerCatalog() { return catalog(); }

void setPrinterCatalog(PrinterCatalog c) { catalog() = c.names ? std::move(c) : machinePrinters(); }

void printerCheck(Report& report, const ReportError&, bool& showError) {
    Trap t(report.name().toStdString(), "DataReport_Error");
    bool none = false;
    t.step([&] { none = !printerInstalled(); });
    if (!none) return;
    t.step([&] { reportMessage(ReportMessage::Information, QString::fromUtf8(kNoPrinterMessage)); });
    t.step([&] { showError = false; });
}

}  // namespace corvanta::printing
