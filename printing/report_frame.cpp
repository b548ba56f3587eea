#include "printing/report_frame.h"

#include <QCoreApplication>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "dialogs/wait_window.h"
#include "engines/interface/convert.h"
#include "engines/interface/format.h"
#include "printing/print_banner.h"
#include "core/qt_text.h"

namespace corvanta::printing::frame {

namespace {
void processEvents() { QCoreApplication::processEvents(); }
// The old run time printed in the background; here a job has ended when it returns, so the waits
// on its count of pending jobs only let window events run.
void waitForJobs(Report& r, int times) {
    for (int i = 0; i < times; ++i)
        do processEvents();
        while (r.asyncCount() > 0);
}
}  // namespace

QString& caption(Report& r, const char* section, const char* control) {
    return r.control(QString::fromLatin1(section), QString::fromLatin1(control)).caption;
}

QString fieldText(Recordset& rs, const char* field) {
    const Value v = rs.value(field);
    return v.isNull() || v.isEmpty() ? QString() : q(textOf(v));
}

std::unique_ptr<Recordset> open(const std::string& sql, const std::vector<Value>& params) {
    auto rs = gAdoUtils().openRecordset(sql, params);
    // Batch mode, as the reports open their data: a blank form's empty row stays in memory and is
    // never written, since nothing here submits it.
    rs->setBatch();
    if (rs->recordCount() > 0) rs->moveFirst();
    return rs;
}

QString fiscalYearLabel(const std::string& fiscalYearText) { return "Fiscal Year: " + q(fiscalYearText).mid(2); }

QString blankFiscalYearLabel() { return QStringLiteral("Fiscal Year:") + QString(8, QChar(0x00A0)); }

void headerLabels(Report& r, const QString& title, const QString& fiscalYear, const QString& period, int32_t year) {
    caption(r, "Section1", "lblFormName") = title;
    caption(r, "Section1", "LBLFISCALYEAR") = fiscalYear;
    caption(r, "Section1", "LBLPERIOD") = period;
    caption(r, "Sec45", "lblVersion") = QString::number(year) + "-" + q(app().gVersionText);
}

void banner(Report& r) {
    const GlobalParam& g = app().gGlobalParam;
    if (g.ReconciliationMode || g.ForecastingMode) r.control(u"Section1", u"lblCertKey").visible = false;
    caption(r, "Sec45", "label4") = printBanner();
}

void previewWindow(Report& r, const QStringList& parts, bool standardSize) {
    r.setCaption(parts.join(QStringLiteral(" \\ ")));
    if (standardSize) r.setPreviewSize({740, 520});
}

std::unique_ptr<Recordset> leaRow(int32_t countyId, int32_t districtId, int32_t schoolId) {
    auto rs = open("select * from  qel_leas  Where  qel_leas.school_district_id = ? And qel_leas.school_id = ? And "
                   "qel_leas.county_id=?",
                   {Value(districtId), Value(schoolId), Value(countyId)});
    return rs->recordCount() > 0 ? std::move(rs) : nullptr;
}

void leaLines(Report& r, Recordset* lea) {
    if (!lea) return;
    caption(r, "Section1", "lblDistrictName") = "District: " + fieldText(*lea, "school_district_name");
    caption(r, "Section1", "lblCountyID") = q(Format(lea->value("county_id"), "00"));
    caption(r, "Section1", "lblCountyName") = "County: " + fieldText(*lea, "county_name");
    caption(r, "Section1", "lblDistrictID") = fieldText(*lea, "school_district_id");
}

void blankLeaLines(Report& r) {
    caption(r, "Section1", "lblCountyName") = "County:";
    caption(r, "Section1", "lblDistrictName") = "District:";
}

std::unique_ptr<Recordset> statusRow(int32_t countyId, int32_t districtId, int32_t year, int32_t period,
                                     int32_t schoolId, int32_t formNo) {
    return open("Select * from lea_forms_status where county_id = ? and school_district_id = ? and fiscal_year=? and "
                "period_id=? AND SCHOOL_ID = ? AND FORM_NO = ?",
                {Value(countyId), Value(districtId), Value(year), Value(period), Value(schoolId), Value(formNo)});
}

QString certificateText(const Value& number) {
    std::string hex = QString::number(static_cast<uint32_t>(CLng(number)), 16).toUpper().toStdString();
    return "Certificate Number: " + q(Utilities::GetCertKeyFormatted(hex));
}

void certificate(Report& r, Recordset* status) {
    if (status && status->recordCount() > 0 && !status->value("certificate_number").isNull())
        caption(r, "Section1", "lblCertKey") = certificateText(status->value("certificate_number"));
}

void noRowsMessage(bool closeWait) {
    if (closeWait) {
        ShowWaitMsg("");
        processEvents();
    }
    MessageService::information(kNoRecordsMessage, programTitle());
}

void outputParameterised(Report& r, bool printNow, int32_t count, bool lineBreak) {
    const int32_t saved = Utilities::GetPrinterOrientation();
    Utilities::SetPrinterOrientation(1);
    if (printNow) {
        Utilities::Time_Process();
        r.printReport(false);
        waitForJobs(r, 3);
        app().gPrintLog += kPrinted + std::to_string(count) + (lineBreak ? "\r\n" : "");
    } else {
        r.show();
    }
    Utilities::SetPrinterOrientation(saved);
}

void outputCallerDriven(Report& r, bool preview, int32_t count) {
    if (preview) {
        const int32_t saved = Utilities::GetPrinterOrientation();
        Utilities::SetPrinterOrientation(1);
        r.show();
        Utilities::SetPrinterOrientation(saved);
        return;
    }
    r.setOrientation(Orientation::Portrait);
    Utilities::Time_Process();
    r.printReport(false);
    waitForJobs(r, 1);
    app().gPrintLog += kPrintedCaller + std::to_string(count) + "\r\n";
}

}  // namespace corvanta::printing::frame
