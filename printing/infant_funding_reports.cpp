// The infant-funding reports of one SELPA administrative unit (form 102): programmatic
// justification, units transferred, and the allocation to its member districts.
#include <QStringList>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "engines/interface/convert.h"
#include "printing/infant_funding_lines.h"
#include "printing/report_factory.h"
#include "printing/report_frame.h"
#include "printing/special_reports.h"
#include "core/qt_text.h"

namespace corvanta::printing {

namespace {

using namespace frame;

struct InfantReport {
    const char* routine;
    const char* reportName;
    const char* title;
    const char* blankColumn;  // set to Null in the blank form's row
    bool lineBreak;           // the count line ends with CR LF (the batch starts the others' entries with one)
};

constexpr InfantReport kJustification{"PrintInfantFundingJustification", "INFANTFUNDINGJUSTIFICATION",
                                      "SELPA District Infant Funding Ages 0-2 Programmatic Justification",
                                      "Justification", true};
constexpr InfantReport kTransfer{"PrintInfantFundingTransfer", "INFANTFUNDINGTRANSFER", "Infant Units Transferred",
                                 "TrSDC1", false};
constexpr InfantReport kAllocation{"PrintInfantFundingAllocationData", "INFANTFUNDINGALLOCATIONDATA",
                                   "SELPA Infant Funding Ages 0-2 Program Allocation Report", "P2AllocDISOp", false};

struct Args {
    int32_t districtId, countyId, fiscalYear, periodId;
    std::string fiscalYearText, periodText, countyName, districtName;
    int32_t schoolId;
    int16_t formNo;
    bool printNow, blankReport;
    int16_t blankKind;
};


std::string justificationSql() {
    return "SELECT Justification from InfantFunding \"IF\" WHERE (\"IF\".COUNTY_ID=?) AND (\"IF\".SCHOOL_ID = ?) AND "
           "(\"IF\".SCHOOL_DISTRICT_ID = ?) AND (\"IF\".FISCAL_YEAR = ?) AND (\"IF\".PERIOD_ID = ?)";
}

std::string transferSql(bool blank) {
    return std::string(
               "SELECT IFT.SelpaAU, IFT.SelpaAUName, IFT.SelpaAuSchoolId, IFT.SelpaDist, IFT.SelpaDistrictName, "
               "IFT.SelpaDistSchoolId, IFT.TrSDC1, IFT.TrSDC2, IFT.TrRs, IFT.TrDIS, "
               "iif(TrType=1, 'Sending SELPA AU', 'Receiving SELPA AU') AS SELPACaption, "
               "iif(TrType=1, 'Transferring in SELPA District', 'Transferring out SELPA District') AS DISTRICTCaption "
               "FROM InfantFundingTransfer IFT WHERE (IFT.COUNTY_ID=?) AND (IFT.SCHOOL_ID = ?) AND "
               "(IFT.SCHOOL_DISTRICT_ID = ?) AND (IFT.FISCAL_YEAR = ?) AND (IFT.PERIOD_ID = ?)") +
           (blank ? " AND ( 1 <> 1 )" : "") + " ORDER BY TrType";
}

std::string allocationSql() {
    std::string sql =
        "SELECT LSP.county_id, LSP.school_district_id, LSP.SchoolDistrictName, IFA.SelpaAUDist, "
        "IFA.P1AllocSDC1Se, IFA.P1AllocSDC2Se, IFA.P1AllocSDC1NSe, IFA.P1AllocSDC2Nse, IFA.P1AllocResSplt, "
        "IFA.P1AllocDIS, IFA.P1AllocSDC1SeOp, IFA.P1AllocSDC2SeOp, IFA.P1AllocSDC1NSeOp, IFA.P1AllocSDC2NseOp, "
        "IFA.P1AllocResSpltOp, IFA.P1AllocDISOp, IFA.P2AllocSDC1Se, IFA.P2AllocSDC2Se, IFA.P2AllocSDC1NSe, "
        "IFA.P2AllocSDC2Nse, IFA.P2AllocResSplt, IFA.P2AllocDIS, IFA.P2AllocSDC1SeOp, IFA.P2AllocSDC2SeOp, "
        "IFA.P2AllocSDC1NSeOp, IFA.P2AllocSDC2NseOp, IFA.P2AllocResSpltOp, IFA.P2AllocDISOp, LSP.AU_county, "
        "LSP.SDCrate";
    // The further lines come from the infant-funding calculation's results; until that calculation
    // stores them, they print empty. They are never computed here.
    for (const auto& line : infantAllocationResultLines()) {
        if (*line.field) sql += ", NULL AS " + std::string(line.field);
        if (*line.opField) sql += ", NULL AS " + std::string(line.opField);
    }
    return sql +
           " FROM (InfantFundingAllocation IFA INNER JOIN LeaSelpaParams LSP ON (IFA.SelpaAUDist=LSP.school_district_id)"
           " AND (IFA.SelpaAUDistSchoolId=LSP.school_id) AND (IFA.COUNTY_ID=LSP.AU_county)) INNER JOIN Param ON IFA.FISCAL_YEAR = Param.FISCAL_YEAR "
           " WHERE (IFA.COUNTY_ID=?) AND (IFA.SCHOOL_ID = ?) AND (IFA.SCHOOL_DISTRICT_ID = ?) AND "
           "(IFA.FISCAL_YEAR = ?) AND (IFA.PERIOD_ID = ?)";
}

void printInfant(const InfantReport& kind, const std::string& sqlText, const Args& a) {
    trap("modMain", kind.routine, [&] {
        auto report = GetReport(kind.reportName);
        if (!report) return;
        Report& r = *report;
        const bool transfer = &kind == &kTransfer;
        const bool justification = &kind == &kJustification;

        std::string sql = sqlText;
        if (a.blankReport && !transfer) sql += " AND ( 1 <> 1 )";
        std::shared_ptr<Recordset> rows = open(
            sql, {Value(a.countyId), Value(a.schoolId), Value(a.districtId), Value(a.fiscalYear), Value(a.periodId)});

        const bool blankRow = a.printNow && a.blankReport && (a.blankKind == 0 || a.blankKind == 1);
        if (blankRow) {
            rows->addNew();
            rows->setValue(kind.blankColumn, Value::null());
            if (transfer) {
                r.control(u"Section3", u"lblSELPACaption").visible = true;
                r.control(u"Section3", u"lblDistrictCaption").visible = true;
            }
        } else if (rows->recordCount() < 1) {
            if (a.printNow) app().gPrintLog += kNoRecords;  // the batch starts the next entry on a new line
            else noRowsMessage(true);
            return;
        }
        if (justification && rows->recordCount() > 0) {
            rows->moveFirst();
            const Value text = rows->value("Justification");
            // A blank or space-only justification is no record; a Null one in an ordinary report prints empty.
            if (!(a.blankReport && text.isNull()) && !text.isNull() &&
                q(textOf(text)).trimmed().isEmpty()) {
                if (a.printNow) app().gPrintLog += std::string(kNoRecords) + "\r\n";
                else noRowsMessage(true);
                return;
            }
        }
        rows->moveFirst();
        r.setDataSource(ReportSource(rows));

        const bool emptyHeader = a.blankReport && a.blankKind == 0;
        headerLabels(r, kind.title, emptyHeader ? blankFiscalYearLabel() : q(a.fiscalYearText),
                     emptyHeader ? QString() : q(a.periodText), a.fiscalYear);
        banner(r);
        previewWindow(r, {"Infant Funding", q(a.fiscalYearText), q(a.periodText), q(a.countyName), q(a.districtName)},
                      true);
        if (emptyHeader) {
            blankLeaLines(r);
        } else if (auto lea = leaRow(a.countyId, a.districtId, a.schoolId)) {
            leaLines(r, lea.get());
            caption(r, "Section1", "lblName") = fieldText(*lea, "SELPA_Name");
            caption(r, "Section1", "lblAu") = fieldText(*lea, "SELPA_AU_Name");
            caption(r, "Section1", "lblLea") = fieldText(*lea, "school_district_name");
        }
        if (!a.blankReport) {
            auto status = statusRow(a.countyId, a.districtId, a.fiscalYear, a.periodId, a.schoolId, a.formNo);
            certificate(r, status.get());
        }
        outputParameterised(r, a.printNow, rows->recordCount(), kind.lineBreak);
    });
}

}  // namespace

#define INFANT_ARGS                                                                                               \
    const std::string&, int32_t districtId, int32_t countyId, int32_t fiscalYear, int32_t periodId,               \
        const std::string &fiscalYearText, const std::string &periodText, const std::string &countyName,          \
        const std::string &districtName, int32_t schoolId, int16_t formNo, bool printNow, bool blankReport,        \
        int16_t blankKind
#define INFANT_VALUES                                                                                             \
    Args {                                                                                                        \
        districtId, countyId, fiscalYear, periodId, fiscalYearText, periodText, countyName, districtName, schoolId, \
            formNo, printNow, blankReport, blankKind                                                              \
    }

void PrintInfantFundingJustification(INFANT_ARGS) { printInfant(kJustification, justificationSql(), INFANT_VALUES); }
void PrintInfantFundingTransfer(INFANT_ARGS) { printInfant(kTransfer, transferSql(blankReport), INFANT_VALUES); }
void PrintInfantFundingAllocationData(INFANT_ARGS) { printInfant(kAllocation, allocationSql(), INFANT_VALUES); }

}  // namespace corvanta::printing
