// The charter revenue-limit form printed from its entry screen: the layout generated from the
// screen's two pages (section A without the status questions, the hours numbered B-1 to B-8) and
// the ceased-operation answer, which the Annual report leaves out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "core/app_state.h"
#include "printing/layouts/entry_layouts.h"
#include "printing/print_form.h"
#include "printing/printer_access.h"
#include "printing/report_factory.h"
#include "printing/report_preview.h"
#include "support/form_print_fixture.h"

namespace print_charter_revenue_limit_test {

namespace {

using namespace corvanta;
using namespace corvanta::printing;

constexpr int32_t kClassical = 730008;

class PrintCharterRevenueLimitTest : public corvanta::testing::FormPrintFixture {
protected:
    // Prints the charter's form for `period` as its screen does and keeps what the preview showed.
    RenderedReport preview(int32_t period) {
        GlobalParam& g = formContext("ATT_CS_RL", 41, 61004, "Dunmere Unified School District", kClassical, period,
                                     "Charter School Revenue Limit Attendance");
        exec("delete from ATT_CS_RL where SCHOOL_ID = ? and PERIOD_ID = ?", {Value(kClassical), Value(period)});
        exec("insert into ATT_CS_RL (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER,"
             " HIGH_REGSCHL_KINDER, ELEM_ADA_TOT, NRES_HIGH_GRADE9TO12, ELEM_SUMMERSCHL_GRADEK12_CORE, "
             "ELEM_SUPPL_INS_HR_TOT, OptionDay) values (2003, ?, 7, 61004, ?, 1234.5, 5, 1240.25, 12, 1500, 1560, 0)",
             {Value(period), Value(kClassical)});
        exec("update ATT_CS_RL set NumberOfSchDayST = 0, AKADA = 3.5, ANumberOfSchDayMT = 180, CKADA = 1.25, "
             "CG9to12ClassADA = 1234.5 where SCHOOL_ID = ? and PERIOD_ID = ?",
             {Value(kClassical), Value(period)});
        exec("insert or replace into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID,"
             " FORM_NO, NUM_RECORD, LAST_MODIFIED_DATE) values (2003, ?, 7, 61004, ?, 41, 1, '2004-01-05 10:00:00')",
             {Value(period), Value(kClassical)});
        return FormPrintFixture::preview(g);
    }
};

TEST_F(PrintCharterRevenueLimitTest, SectionAAndTheHoursPrintWithTheCeasedAnswerOutsideTheAnnualReport) {
    const RenderedReport r = preview(2);
    ASSERT_GE(r.pageCount(), 1);
    EXPECT_EQ(textOf(r, "txtELEM_REGSCHL_KINDER"), "1,234.50");
    EXPECT_EQ(textOf(r, "txtELEM_ADA_TOT"), "1,240.25") << "a total prints its value";
    EXPECT_EQ(textOf(r, "txtNRES_HIGH_GRADE9TO12"), "12.00");
    EXPECT_EQ(textOf(r, "txtELEM_SUMMERSCHL_GRADEK12_CORE"), "1,500");
    EXPECT_EQ(textOf(r, "txtELEM_SUPPL_INS_HR_TOT"), "1,560");
    EXPECT_EQ(textOf(r, "capA-1"), "Total Kindergarten");
    EXPECT_EQ(textOf(r, "linA-50"), "A-50");
    EXPECT_TRUE(r.find("txtHIGH_REGSCHL_KINDER").empty()) << "a line the column does not use prints shaded";
    EXPECT_FALSE(r.find("shdHIGH_REGSCHL_KINDER").empty());
    // The hours print as B-1 to B-8: the screen's B-9 total is the printed B-8.
    EXPECT_EQ(textOf(r, "linB-8"), "B-8");
    EXPECT_EQ(textOf(r, "capB-8"), "Total Supplemental Instructional Hours");
    EXPECT_TRUE(r.find("linB-9").empty());
    EXPECT_TRUE(r.find("Opt1").empty() && r.find("txtDater").empty()) << "the status questions are not lines";
    EXPECT_EQ(textOf(r, "txt200"), "No");
    EXPECT_EQ(textOf(r, "lbl200"), "Did the charter school cease operation during the current fiscal year?");
    // The days of operation: C-1 once, C-2 to C-12 with one column per track.
    EXPECT_EQ(textOf(r, "linC-1"), "C-1");
    EXPECT_EQ(textOf(r, "txtNumberOfSchDayST"), "0");
    EXPECT_EQ(textOf(r, "linC-12"), "C-12");
    EXPECT_EQ(textOf(r, "lblTrackC"), "Track C");
    EXPECT_EQ(textOf(r, "txtANumberOfSchDayMT"), "180");
    EXPECT_EQ(textOf(r, "txtAKADA"), "3.50");
    EXPECT_EQ(textOf(r, "txtCKADA"), "1.25");
    EXPECT_EQ(textOf(r, "txtCG9to12ClassADA"), "1,234.50");
    EXPECT_TRUE(r.find("linD-1").empty());
    EXPECT_TRUE(messages->texts().empty());

    const RenderedReport annual = preview(3);
    ASSERT_GE(annual.pageCount(), 1);
    EXPECT_TRUE(annual.find("txt200").empty()) << "the Annual report has ended the year";
}

TEST(CharterRevenueLimitLayoutTest, TheLayoutIsRegisteredForTheForm) {
    registerBuiltInLayouts();
    EXPECT_EQ(layoutNameFor("ATT_CS_RL"), "rptATT_CS_RL");
    auto report = makeLayout("rptATT_CS_RL");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->name(), "rptATT_CS_RL");
}

}  // namespace

}  // namespace print_charter_revenue_limit_test
