#include "printing/program_services.h"

#include "core/edit_check.h"
#include "core/settings.h"
#include "dialogs/status_window.h"
#include "printing/printer_access.h"
#include "printing/print_form.h"
#include "printing/printer_setup.h"
#include "printing/report_factory.h"
#include "printing/rpt_error_log.h"
#include "printing/special_reports.h"
#include "printing/text_job.h"
#include "screens/charter/block_grant_print_choice.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/infant_print_choice.h"

namespace corvanta::printing {

void installPrintingServices() {
    registerBuiltInLayouts();
    setBlockGrantChoiceWindow([](bool fromScreen) { screens::showBlockGrantPrintChoice(fromScreen); });
    screens::setFormPrinter([](GlobalParam& context, const std::string& formName, bool flag) {
        std::string table = formName;
        mPrintForm(context, table, flag);
    });
    screens::setRoutinePrinter([](const std::string& routine, int32_t districtId) {
        if (routine == "PrintNSESADA") PrintNSESADA(districtId);
        else if (routine == "PrintNSHSADA") PrintNSHSADA(districtId);
        else if (routine == "PrintNSCHSADA") PrintNSCHSADA(districtId);
        else if (routine == "PrintSciCs") {
            // The county-program charter form from its screen, on show.
            std::string caller = "FORM";
            PrintSciCs(districtId, caller);
        }
    });
    screens::setInfantReportPrinter([](screens::InfantReport report, const GlobalParam& g) {
        // The texts as the report choice hands them: "Fiscal Year: " with the year text from its
        // third character on, and a blank before the colon of the county and district.
        const std::string year = "Fiscal Year: " + (g.FiscalYearText.size() > 2 ? g.FiscalYearText.substr(2) : std::string());
        const std::string county = "County : " + g.CountyName;
        const std::string district = "District : " + g.DistrictName;
        auto* print = report == screens::InfantReport::Allocation ? &PrintInfantFundingAllocationData
                      : report == screens::InfantReport::Transfer ? &PrintInfantFundingTransfer
                                                                  : &PrintInfantFundingJustification;
        print(std::string(), g.DistrictID, g.CountyID, g.ReportYear, g.ReportPeriod, year, g.PeriodText, county,
              district, g.SchoolId, static_cast<int16_t>(g.FormNo), false, false, 1);
    });
    setPlainTextPrinter(printPlainText);
    setErrorReportViewer([](const GlobalParam& gp, Recordset& rows) { showErrorLogReport(gp, rows); });
    setPrinterSetupDialog(runPrinterSetup);
}

}  // namespace corvanta::printing
