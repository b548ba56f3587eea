// The printed ROC/P forms through the print driver on fixture rows: the small high school form
// prints each row with its ROC/P, district and school above lines A-1 to A-4 (its layout comes from
// the screen's page table); the district form has no printed form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "core/app_state.h"
#include "printing/print_form.h"
#include "printing/printer_access.h"
#include "printing/report_factory.h"
#include "printing/report_preview.h"
#include "support/program_db_fixture.h"
#include "support/user_dialogs_fixture.h"

namespace print_rocp_forms_test {

namespace {

using namespace corvanta;
using namespace corvanta::printing;

// Holds what the tests share: context() fills the global parameters and the form's status row,
// then preview() prints from them and gives back the pages shown. The parameters are
// application-wide state, so they are saved before each test and put back after it.
class PrintRocpFormsTest : public corvanta::testing::ProgramDbFixture {
protected:
    void SetUp() override {
        ProgramDbFixture::SetUp();
        registerBuiltInLayouts();
        // The probe answers that there is no printer, so the outcome doesn't depend on the machine
        // the test runs on. TearDown hands over an empty function to take it out again.
        setPrinterProbe([] { return false; });
        saved_ = app().gGlobalParam;
        // The page counts below rest on the inserted rows being the only ones of period 1, so rows
        // already there go first.
        exec("delete from RocpSchool where PERIOD_ID = 1");
        exec("delete from RocpDistrict where PERIOD_ID = 1");
    }
    void TearDown() override {
        setPrinterProbe({});
        app().gGlobalParam = saved_;
        ProgramDbFixture::TearDown();
    }

    // Writes into the global parameters but returns them by value: the caller's copy starts out
    // equal to the global, and a later change to one doesn't reach the other.
    GlobalParam context(const std::string& form, int32_t formNo, const std::string& title) {
        GlobalParam& g = app().gGlobalParam;
        g.formname = form;
        g.FormNo = formNo;
        g.CountyID = 7;
        g.DistrictID = 61004;
        // The form belongs to the district, so its school is 0 here and in the status row, while
        // the RocpSchool rows carry real school numbers.
        g.SchoolId = 0;
        g.ReportYear = 2003;
        g.ReportPeriod = 1;
        g.PeriodText = "P-1";
        g.FiscalYearText = "FY 2003-04";
        g.FormDisplayTitle = title;
        g.FormDisplayName = form;
        g.CountyName = "Brannoch";
        g.DistrictName = "Dunmere Unified School District";
        exec("insert or replace into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
             "FORM_NO, NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) values (2003, 1, 7, 61004, 0, ?, 1, 5, "
             "'2004-01-05 10:00:00')",
             {Value(formNo)});
        return g;
    }
    // The preview is modal, so mPrintForm would not return while it is open. The look is therefore
    // queued before the print and runs inside the preview's own event loop. If no preview opens,
    // the result stays a default report, whose page count is 0.
    RenderedReport preview(GlobalParam& g, const std::string& snapshotName) {
        RenderedReport shown;
        // Ends with the call: a print that shows no preview leaves no look for one behind.
        QObject looking;
        QTimer::singleShot(0, &looking, [&] {
            if (auto* p = qobject_cast<ReportPreview*>(QApplication::activeModalWidget())) {
                // The pages are copied before reject(), which ends the modal loop and lets
                // mPrintForm return.
                shown = p->rendered();
                corvanta::testing::snapshot(*p, snapshotName);
                p->reject();
            }
        });
        std::string table = g.formname;
        mPrintForm(g, table, false);
        return shown;
    }
    // Collects the control's texts from all pages, so a control printed once per row gives one
    // entry per row.
    static std::vector<std::string> texts(const RenderedReport& r, const char* control) {
        std::vector<std::string> out;
        for (const auto& item : r.find(control)) out.push_back(item.text.toStdString());
        return out;
    }

private:
    GlobalParam saved_;
};

TEST_F(PrintRocpFormsTest, TheSmallHighSchoolFormPrintsEachSchoolUnderItsRocpAndDistrict) {
    // Two schools under the same ROC/P and district: the shared numbers must repeat on both pages,
    // and only the school's own cells differ.
    exec("insert into RocpSchool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, ROP_DISTRICT, "
         "ROCPTYPE, ROPNAME, ROPDISTNAME, HIGHSCHOOL, PriorYearConcurrentlyEnrolledAnnualROCP, "
         "TotalGrades9to12ADASmallHighSchool, ConcurrentlyEnrolledAnnualROCPADASmallHighSchool, "
         "NumberROCPCertifiedEmployeesSmallHighSchool) values "
         "(2003, 1, 7, 61004, 761042, 70801, 61004, 2, 'Brannoch ROP', 'Dunmere Unified', 'Dunmere Canyon High', 0, 1234.5, 30.25, 3), "
         "(2003, 1, 7, 61004, 761043, 70801, 61004, 2, 'Brannoch ROP', 'Dunmere Unified', 'Dunmere Valley', 1.5, 80, 10, 1)");
    GlobalParam g = context("RocpSchool", 95, "Small High School ROC/P ADA and Service Allocation");
    const RenderedReport r = preview(g, "rocp-school-print");
    ASSERT_EQ(r.pageCount(), 2) << "each school row on a page of its own";
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(texts(r, "txtROP"), (std::vector<std::string>{"70801", "70801"}));
    EXPECT_EQ(texts(r, "Text3"), (std::vector<std::string>{"761042", "761043"}));
    EXPECT_EQ(texts(r, "txtHIGHSCHOOL"), (std::vector<std::string>{"Dunmere Canyon High", "Dunmere Valley"}));
    // Figures get two decimals and a thousands comma: 1234.5 prints as 1,234.50 and 80 as 80.00.
    // On the next line a stored 0 prints as 0.00, not as an empty cell.
    EXPECT_EQ(texts(r, "txtTotalGrades9to12ADASmallHighSchool"), (std::vector<std::string>{"1,234.50", "80.00"}));
    EXPECT_EQ(texts(r, "txtPriorYearConcurrentlyEnrolledAnnualROCP"), (std::vector<std::string>{"0.00", "1.50"}));
    EXPECT_EQ(texts(r, "linA-4").size(), 2u);
    // Looks at page 1 only and expects the district number that context() set.
    EXPECT_EQ(r.find("lblDistrictID", 1).front().text, "61004");
}

// The ROC/P district form has a layout that no print makes: its print says "Not yet implemented",
// previews nothing and writes no print log line, whatever rows it has.
TEST_F(PrintRocpFormsTest, TheDistrictFormHasNoPrintedForm) {
    // Rows are there on purpose, so that an empty preview can't come from a lack of data.
    exec("insert into RocpDistrict (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, ROP_DISTRICT, "
         "ROPNAME, ROPDISTNAME, AllocatedADA) values (2003, 1, 7, 61004, 0, 70801, 61003, 'Brannoch ROP', 'Coldwater', "
         "42.75), (2003, 1, 7, 61004, 0, 70801, 61004, 'Brannoch ROP', 'Dunmere', -1.5)");
    GlobalParam g = context("RocpDistrict", 940, "ROC/P ADA by District");
    app().gPrintLog.clear();
    const RenderedReport r = preview(g, "rocp-district-print");
    EXPECT_EQ(r.pageCount(), 0) << "previewed";
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Not yet implemented"});
    EXPECT_EQ(app().gPrintLog, "");
    // Two separate lookups: the form's name leads to no layout, yet the layout can still be made
    // when asked for by its own name.
    EXPECT_EQ(layoutNameFor("RocpDistrict"), "");
    EXPECT_NE(makeLayout("rptRocpDistrict"), nullptr) << "the layout itself is there";
    EXPECT_NE(makeLayout("rptRocpSchoolBlank"), nullptr);
}

}  // namespace

}  // namespace print_rocp_forms_test
