// The prints of the county-office community school form, the charter community school form and the
// ROC/P handicapped persons form: generated from the screens' pages, each residence row under its
// county and district of residence, the closed totals printed as figures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "core/app_state.h"
#include "printing/print_form.h"
#include "printing/printer_access.h"
#include "printing/report_factory.h"
#include "printing/report_preview.h"
#include "support/program_db_fixture.h"

namespace {

using namespace corvanta;
using namespace corvanta::printing;

class PrintCountyFormsTest : public corvanta::testing::ProgramDbFixture {
protected:
    void SetUp() override {
        ProgramDbFixture::SetUp();
        registerBuiltInLayouts();
        setPrinterProbe([] { return false; });
        savedGlobal_ = app().gGlobalParam;
        savedLog_ = app().gPrintLog;
        app().gVersionText = "3.17";
    }
    void TearDown() override {
        setPrinterProbe({});
        app().gGlobalParam = savedGlobal_;
        app().gPrintLog = savedLog_;
        ProgramDbFixture::TearDown();
    }

    // The Brannoch county office (or its charter `school`) at P-2 of 2003.
    GlobalParam context(const std::string& form, int32_t formNo, int32_t school) {
        GlobalParam& g = app().gGlobalParam;
        g.formname = form;
        g.FormNo = formNo;
        g.CountyID = 7;
        g.DistrictID = 10074;
        g.SchoolId = school;
        g.ReportYear = 2003;
        g.ReportPeriod = 2;
        g.PeriodText = "P-2";
        g.FiscalYearText = "FY 2003-04";
        g.FormDisplayTitle = form;
        g.FormDisplayName = form;
        g.CountyName = "Brannoch";
        g.DistrictName = "Brannoch County Office of Education";
        return g;
    }
    RenderedReport preview(GlobalParam& g) {
        RenderedReport shown;
        QTimer::singleShot(0, [&] {
            if (auto* p = qobject_cast<ReportPreview*>(QApplication::activeModalWidget())) {
                shown = p->rendered();
                p->reject();
            }
        });
        std::string table = g.formname;
        mPrintForm(g, table, false);
        return shown;
    }
    struct Cell {
        const char* control;
        const char* first;
        const char* second;
    };
    static void expectCells(const RenderedReport& r, std::initializer_list<Cell> cells) {
        for (const Cell& c : cells) {
            const auto items = r.find(c.control);
            ASSERT_EQ(items.size(), c.second ? 2u : 1u) << c.control;
            EXPECT_EQ(items[0].text, c.first) << c.control;
            if (c.second) EXPECT_EQ(items[1].text, c.second) << c.control;
        }
    }

private:
    GlobalParam savedGlobal_;
    std::string savedLog_;
};

TEST_F(PrintCountyFormsTest, TheCountyOfficeFormPrintsEachResidenceRowWithItsTotals) {
    GlobalParam g = context("AttCoeCcSe", 88, 0);
    const RenderedReport r = preview(g);
    ASSERT_GE(r.pageCount(), 1);
    // The demo rows of Ashgrove (K-8) and Dunmere (K-12).
    expectCells(r, {{"txtRES_COUNTY_ID", "07", "07"},
                    {"txtResSchoolDistName", "Ashgrove Elementary School District", "Dunmere Unified School District"},
                    {"txtCountyCommunitySchoolsElemantary", "4.50", "3.00"},
                    {"txtSpecialDayClassHigh", "0.00", "7.60"},
                    {"txtTotalADAElementary", "12.60", "7.80"},
                    {"txtTotalADAHigh", "0.00", "30.90"}});
    EXPECT_EQ(r.find("linA-8").size(), 2u);
}

TEST_F(PrintCountyFormsTest, TheCharterFormPrintsItsSixteenLinesPerResidence) {
    exec("insert into ATTCOECHCCSE (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
         "RES_SCHOOL_DISTRICT_ID, ResCountyName, ResSchoolDistName, CountyCommunitySchoolsHigh, "
         "ClassCountyCommunitySchoolsHigh, TotalADAHigh, ClassTotalADAHigh) values (2003, 2, 7, 10074, 730007, 7, "
         "61003, 'Brannoch', 'Coldwater Joint Union High School District', 10.5, 8, 10.5, 8)");
    exec("insert or replace into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "FORM_NO, NUM_RECORD, LAST_MODIFIED_DATE) values (2003, 2, 7, 10074, 730007, 47, 1, '2004-01-05 10:00:00')");
    GlobalParam g = context("AttCoeCHCcSe", 47, 730007);
    const RenderedReport r = preview(g);
    ASSERT_GE(r.pageCount(), 1);
    expectCells(r, {{"txtRES_SCHOOL_DISTRICT_ID", "61003", nullptr},
                    {"txtCountyCommunitySchoolsHigh", "10.50", nullptr},
                    {"txtClassCountyCommunitySchoolsHigh", "8.00", nullptr},
                    {"txtTotalADAHigh", "10.50", nullptr},
                    {"txtClassTotalADAHigh", "8.00", nullptr}});
    EXPECT_EQ(r.find("linA-16").size(), 1u);
}

TEST_F(PrintCountyFormsTest, TheRocpFormPrintsAdaAndExpendituresWithTheirTotals) {
    exec("update SE_SDCOE_ROCPH set EXP_HADICAPPED_PERSONS = 1200, Exp_Tot = 1200 where COUNTY_ID = 7 and "
         "SCHOOL_DISTRICT_ID = 10074 and PERIOD_ID = 2");
    exec("insert or replace into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "FORM_NO, NUM_RECORD, LAST_MODIFIED_DATE) values (2003, 2, 7, 10074, 0, 27, 1, '2004-01-05 10:00:00')");
    GlobalParam g = context("SE_SDCOE_ROCPH", 27, 0);
    const RenderedReport r = preview(g);
    ASSERT_GE(r.pageCount(), 1);
    expectCells(r, {{"txtADA_HADICAPPED_PERSONS", "1.20", nullptr},
                    {"txtADA_TOT", "2.50", nullptr},
                    {"txtEXP_HADICAPPED_PERSONS", "1,200", nullptr},
                    {"txtEXP_TOT", "1,200", nullptr}});
    EXPECT_EQ(r.find("linA-4").size(), 1u);
}

}  // namespace
