#include "support/form_print_fixture.h"

#include <QApplication>
#include <QTimer>

#include "core/app_state.h"
#include "printing/report_factory.h"
#include "printing/print_form.h"
#include "printing/printer_access.h"
#include "printing/report_preview.h"

namespace corvanta::testing {

void FormPrintFixture::SetUp() {
    ProgramDbFixture::SetUp();
    printing::registerBuiltInLayouts();
    printing::setPrinterProbe([] { return false; });
    savedGlobal_ = app().gGlobalParam;
    savedLog_ = app().gPrintLog;
}

void FormPrintFixture::TearDown() {
    printing::setPrinterProbe({});
    recorder_.reset();
    app().gGlobalParam = savedGlobal_;
    app().gPrintLog = savedLog_;
    ProgramDbFixture::TearDown();
}

void FormPrintFixture::installPrinter() {
    recorder_ = std::make_unique<printing::JobRecorder>();
    printing::setPrinterProbe([] { return true; });
}

GlobalParam& FormPrintFixture::formContext(const std::string& form, int32_t formNo, int32_t district,
                                           const std::string& districtName, int32_t school, int32_t period,
                                           const std::string& title) {
    GlobalParam& g = app().gGlobalParam;
    g.formname = form;
    g.FormNo = formNo;
    g.CountyID = 7;
    g.DistrictID = district;
    g.SchoolId = school;
    g.ReportYear = 2003;
    g.ReportPeriod = period;
    g.PeriodText = period == 3 ? "Annual" : "P-2";
    g.FiscalYearText = "FY 2003-04";
    g.FormDisplayTitle = title.empty() ? form : title;
    g.FormDisplayName = form;
    g.CountyName = "Brannoch";
    g.DistrictName = districtName;
    return g;
}

printing::RenderedReport FormPrintFixture::preview(GlobalParam& g) {
    printing::RenderedReport shown;
    QTimer::singleShot(0, [&] {
        if (auto* p = qobject_cast<printing::ReportPreview*>(QApplication::activeModalWidget())) {
            shown = p->rendered();
            p->reject();
        }
    });
    std::string table = g.formname;
    printing::mPrintForm(g, table, false);
    return shown;
}

QString FormPrintFixture::textOf(const printing::RenderedReport& r, const char* control) {
    auto items = r.find(control);
    return items.empty() ? QStringLiteral("<none>") : items.front().text;
}

}  // namespace corvanta::testing
