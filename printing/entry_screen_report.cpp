// The data report of one entry-screen form for an LEA the caller names.
#include "core/app_state.h"
#include "core/error_handler.h"
#include "printing/print_form_sql.h"
#include "printing/report_factory.h"
#include "printing/report_frame.h"
#include "printing/special_reports.h"

namespace corvanta::printing {

void PrintEntryScreenReport(int32_t countyId, const std::string& countyName, int32_t districtId,
                            const std::string& districtName, int32_t schoolId, const std::string& /*schoolName*/,
                            int32_t fiscalYear, const std::string& fiscalYearText, int32_t periodId,
                            const std::string& periodText, int16_t formNo, const std::string& formName,
                            const std::string& formDisplayName, const std::string& formTitle,
                            const std::string& /*formName2*/, bool printNow, bool blankReport, int16_t blankKind) {
    using namespace frame;
    trap("modMain", "PrintEntryScreenReport", [&] {
        auto report = GetReport(formName);
        if (!report) return;  // no layout for the form: nothing printed, shown or logged
        Report& r = *report;

        std::string form = formName, table = formName;
        BoundSql sql = GetPrintFormSQL(form, table, fiscalYear, countyId, periodId, districtId, schoolId, 0);
        if (blankReport) sql.text += " AND ( 1 <> 1 )";
        std::shared_ptr<Recordset> rows = open(sql.text, sql.params);

        const bool blankKindKnown = blankKind == 0 || blankKind == 1;
        if (printNow && blankReport && blankKindKnown) {
            // The blank form's one empty row lives in memory only.
            rows->addNew();
            rows->setValue(rows->fieldCount() - 1, Value::null());
        }
        if (rows->recordCount() <= 0) {
            if (printNow) app().gPrintLog += std::string(kNoRecords) + "\r\n";
            else noRowsMessage(true);
            return;
        }
        rows->moveFirst();
        r.setDataSource(ReportSource(rows));

        const bool emptyHeader = blankReport && blankKind == 0;
        headerLabels(r, QString::fromStdString(formTitle),
                     emptyHeader ? blankFiscalYearLabel() : fiscalYearLabel(fiscalYearText),
                     emptyHeader ? QString() : QString::fromStdString(periodText), fiscalYear);
        banner(r);
        previewWindow(r,
                      {QString::fromStdString(formDisplayName), QString::fromStdString(fiscalYearText).mid(2),
                       QString::fromStdString(periodText), QString::fromStdString(countyName),
                       QString::fromStdString(districtName)},
                      true);
        if (emptyHeader) {
            blankLeaLines(r);
        } else {
            auto lea = leaRow(countyId, districtId, schoolId);
            leaLines(r, lea.get());
        }
        if (!blankReport) {
            auto status = statusRow(countyId, districtId, fiscalYear, periodId, schoolId, formNo);
            certificate(r, status.get());
        }
        outputParameterised(r, printNow, rows->recordCount());
    });
}

}  // namespace corvanta::printing
