#include "mainwin/print_steps.h"

#include <QDateTime>
#include <QLocale>

#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/record_grid.h"
#include "printing/pdf_file_output.h"
#include "printing/printer_access.h"
#include "printing/report_message.h"

namespace corvanta {

QString printRunStamp() { return QLocale::c().toString(QDateTime::currentDateTime(), "MMM-dd-yyyy HH:mm:ss"); }

QString printBanner(const MainWindow& w) {
    const GlobalParam& g = app().gGlobalParam;
    QString text = QString::fromStdString(programTitle());
    if (g.ReconciliationMode || g.ForecastingMode) text += " - " + QString::fromStdString(app().gForecastingCaption);
    if (w.menus().checked("mnu_PY_P2") || w.menus().checked("mnu_PY_Annual")) text += " - Corrections";
    return text;
}

LeaGridSpot::LeaGridSpot(MainWindow& w) : w_(w) {
    position_ = w.rsDist ? w.rsDist->absolutePosition() : 0;
}

void LeaGridSpot::restore() {
    if (position_ >= 1) w_.moveLeaTo(position_);
}

bool MainWindow::printerReady() {
    if (printing::printerInstalled()) return true;
    printing::reportMessage(printing::ReportMessage::Information, printing::noPrinterMessage());
    activateWindow();
    return false;
}

bool MainWindow::printerOrPdfReady(const char* run) {
    if (printing::printerInstalled()) return true;
    const QString year = QString::fromStdString(GParam.FiscalYearText).mid(2).trimmed();
    const QString path = printing::askPdfFileName(printing::pdfTitle(
        {QString::fromLatin1(run), QString::fromStdString(GParam.CountyName), QString::fromStdString(GParam.PeriodText), year}));
    if (path.isEmpty()) return printerReady();
    pdfRun_ = std::make_unique<printing::PdfFileOutput>(path);
    return true;
}

void MainWindow::finishPdfRun() {
    if (!pdfRun_) return;
    pdfRun_->finish();
    pdfRun_.reset();
}

int32_t selectionNumber(const std::string& cell) { return static_cast<int32_t>(Val(cell)); }

}  // namespace corvanta
