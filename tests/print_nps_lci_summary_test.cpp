// The NPS/LCI summary and the NPS/LCI form report as the NPS/LCI screen prints them (mPrintForm with
// the form's context and its table): the summary landscape, one line per row of both provider
// types with the user-added names marked, the SELPA rows in the heading and the totals of the four
// figures; the form report has no printed form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "core/app_state.h"
#include "printing/print_form.h"
#include "printing/printer_access.h"
#include "printing/report_factory.h"
#include "printing/report_preview.h"
#include "support/program_db_fixture.h"
#include "support/temp_dir.h"

namespace print_nps_lci_summary_test {

namespace {

using namespace corvanta;
using namespace corvanta::printing;

class PrintNpsLciSummaryTest : public corvanta::testing::ProgramDbFixture {
protected:
    void SetUp() override {
        ProgramDbFixture::SetUp();
        registerBuiltInLayouts();
        setPrinterProbe([] { return false; });
        savedGlobal_ = app().gGlobalParam;
        GlobalParam& g = app().gGlobalParam;
        g.formname = "SeNpsLci";
        g.FormNo = 104;
        g.CountyID = 7;
        g.DistrictID = 10074;
        g.SchoolId = 790001;
        g.ReportYear = 2003;
        g.ReportPeriod = 2;
        g.PeriodText = "P-2";
        g.FiscalYearText = "FY 2003-04";
        g.FormDisplayTitle = "Special Education Nonpublic Schools and Licensed Childrens Institutions";
        g.FormDisplayName = "NPS/LCI";
        g.CountyName = "Brannoch";
        g.DistrictName = "Brannoch County SELPA";
        exec("delete from SeNpsLci where PERIOD_ID = 2 and COUNTY_ID = 7");
        exec("insert into SeNpsLci (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, SelpaLocation, "
             "NpsNpaTypeID, Code, LCILicenseNumber, Name, LCIName, LCIAddress, LCICity, LCIState, LCIZip, ADA, "
             "TuitionCosts, PupilCount, RelatedCosts, UserAddedNpsNpa, UserAddedLci) values "
             "(2003, 2, 7, 10074, 790001, 7, 0, 'NPS-1107', 'LCI-30411', 'Brannoch Bridges School', 'Hollow Oak Group "
             "Home', '12 Birch Lane', 'Brannoch', 'VD', '91705', 12.5, 1000, 2, 300, 0, 0), "
             "(2003, 2, 7, 10074, 790001, 7, 1, 'NPA-7001', 'LCI-30452', 'Typed Agency', 'Saint Ansel Children''s "
             "Residence', '940 Abbey Road', 'Dunmere', 'VD', '91711', 7.25, 2500, 1, 150, -1, 0)");
        exec("insert or replace into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID,"
             " FORM_NO, NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) values (2003, 2, 7, 10074, 790001, 104, 2, "
             "305419896, '2004-01-05 10:00:00')");
    }
    void TearDown() override {
        setPrinterProbe({});
        app().gGlobalParam = savedGlobal_;
        ProgramDbFixture::TearDown();
    }

    // Prints as the screen does and keeps what the preview showed (and a picture of it, when asked).
    RenderedReport preview(bool summary, const QString& picture = {}) {
        RenderedReport shown;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* p = qobject_cast<ReportPreview*>(QApplication::activeModalWidget())) {
                watch.stop();
                shown = p->rendered();
                if (!picture.isEmpty()) {
                    p->resize(1100, 800);
                    EXPECT_TRUE(p->grab().save(picture));
                }
                p->reject();
            }
        });
        watch.start(10);
        std::string table = "SeNpsLci";
        mPrintForm(app().gGlobalParam, table, summary);
        return shown;
    }
    static QString textOf(const RenderedReport& r, const char* control) {
        auto items = r.find(control);
        return items.empty() ? QStringLiteral("<none>") : items.front().text;
    }

private:
    GlobalParam savedGlobal_;
};

TEST_F(PrintNpsLciSummaryTest, TheSummaryListsBothTypesWithTheirTotals) {
    corvanta::testing::TempDir dir;
    const QString folder = qEnvironmentVariable("CORVANTA_RENDER_DIR", QString::fromStdString(dir.path()));
    const RenderedReport r = preview(true, folder + "/nps_lci_summary.png");
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(textOf(r, "lblFormName"), "Summary NPS/LCI Data Entry Report");
    EXPECT_EQ(textOf(r, "lblName"), "Brannoch County SELPA");
    EXPECT_EQ(textOf(r, "lblAu"), "Brannoch County SELPA");
    EXPECT_EQ(textOf(r, "lblLea"), "Brannoch County SELPA");
    EXPECT_EQ(textOf(r, "lblCitation"), "[E.C. 56155-56163; 56836.16; 56836.20]");
    EXPECT_EQ(textOf(r, "lblTotals"), "TOTALS");
    // 12.5 + 7.25 ADA, 1,000 + 2,500 tuition, 2 + 1 pupils, 300 + 150 related costs.
    EXPECT_EQ(textOf(r, "sumADA"), "19.75");
    EXPECT_EQ(textOf(r, "sumTuitionCosts"), "3,500");
    EXPECT_EQ(textOf(r, "sumPupilCount"), "3");
    EXPECT_EQ(textOf(r, "sumRelatedCosts"), "450");
    QStringList types, names;
    for (const auto& item : r.find("txtNpsNpaTypeID")) types << item.text;
    for (const auto& item : r.find("txtName")) names << item.text;
    EXPECT_EQ(types.join("|"), "NPS|NPA");
    EXPECT_TRUE(names.join("|").contains("Typed Agency (User Added)")) << names.join("|").toStdString();
    EXPECT_FALSE(names.join("|").contains("Bridges School (User Added)"));
}

// The form report (the summary flag clear) has no printed form: "Not yet implemented", nothing
// previewed, no print log line.
TEST_F(PrintNpsLciSummaryTest, TheFormReportHasNoPrintedForm) {
    app().gPrintLog.clear();
    const RenderedReport r = preview(false);
    EXPECT_EQ(r.pageCount(), 0) << "previewed";
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Not yet implemented"});
    EXPECT_EQ(app().gPrintLog, "");
}

}  // namespace

}  // namespace print_nps_lci_summary_test
