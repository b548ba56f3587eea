#include "mainwin/print_steps.h"

#include <QDateTime>
#include <QLocale>

#include "core/app_state.h"
#include "core/no_printer_message.h"
#include "core/utilities.h"
#include "dialogs/window_input.h"
#include "engines/interface/convert.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/record_grid.h"
#include "printing/pdf_file_output.h"
#include "printing/printer_access.h"
#include "printing/report_frame.h"
#include "printing/report_message.h"

namespace corvanta {

QString printRunStamp() { return QLocale::c().toString(QDateTime::currentDateTime(), "MMM-dd-yyyy HH:mm:ss"); }

LeaGridSpot::LeaGridSpot(MainWindow& w) : w_(w) {
    position_ = w.rsDist ? w.rsDist->absolutePosition() : 0;
}

void LeaGridSpot::restore() {
    if (position_ >= 1) w_.moveLeaTo(position_);
}

bool MainWindow::printerReady() {
    if (printing::printerInstalled()) return true;
    printing::reportMessage(printing::ReportMessage::Information, QString::fromUtf8(kNoPrinterMessage));
    takeBackInput(*this);
    return false;
}

bool MainWindow::printerOrPdfReady(const char* run) {
    if (printing::printerInstalled()) return true;
    // The file's title names the run, as its suggested name does, whatever forms it holds.
    return pdfRunReady(printing::printTitle(QString::fromLatin1(run), QString::fromStdString(GParam.CountyName),
                                            GParam.PeriodText, GParam.FiscalYearText));
}

bool MainWindow::pdfRunReady(const QString& title) {
    const QString path = printing::askPdfFileName(title);
    if (path.isEmpty()) return printerReady();
    pdfRun_ = std::make_unique<printing::PdfFileOutput>(path, title);
    return true;
}

bool MainWindow::finishPdfRun() {
    if (!pdfRun_) return true;
    const bool written = pdfRun_->finish();
    pdfRun_.reset();
    return written;
}

void MainWindow::showRunLog(const std::string& log) {
    // The status window is modal: the file is written and closed before it says the run is
    // complete, and a file that could not be written (the user told) is not reported complete.
    if (finishPdfRun()) Utilities::TransferStatus(log);
}

QString printJobName(const QString& what, const GlobalParam& context, const std::vector<std::string>* lea) {
    QStringList parts{what, printing::frame::fiscalYearLabel(context.FiscalYearText)};
    if (!lea) return parts.join(QStringLiteral(" \\ "));
    QString district = "District: " + QString::fromStdString((*lea)[2]);
    if (selectionNumber((*lea)[1]) != 0) district += " : " + QString::fromStdString((*lea)[3]);
    parts << QString::fromStdString(context.PeriodText) << "County: " + QString::fromStdString(context.CountyName)
          << district;
    return parts.join(QStringLiteral(" \\ "));
}

// Beyond 32 bits an overflow (error 6), as the old CLng has it.
int32_t selectionNumber(const std::string& cell) { return CLng(Value(Val(cell))); }

}  // namespace corvanta
