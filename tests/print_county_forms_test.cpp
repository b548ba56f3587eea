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
#include "support/form_print_fixture.h"

namespace print_county_forms_test {

namespace {

using namespace corvanta;
using namespace corvanta::printing;

class PrintCountyFormsTest : public corvanta::testing::FormPrintFixture {
protected:
    void SetUp() override {
        FormPrintFixture::SetUp();
        app().gVersionText = "3.17";
    }

    // The Brannoch county office (or its charter `school`) at P-2 of 2003.
    GlobalParam context(const std::string& form, int32_t formNo, int32_t school) {
        return formContext(form, formNo, 10074, "Brannoch County Office of Education", school);
    }
    // Per control its text in each printed row.
    struct Cell {
        const char* control;
        std::vector<QString> rows;
    };
    static void expectCells(const RenderedReport& r, std::initializer_list<Cell> cells) {
        for (const Cell& c : cells) {
            const auto items = r.find(c.control);
            ASSERT_EQ(items.size(), c.rows.size()) << c.control;
            for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].text, c.rows[i]) << c.control << " row " << i;
        }
    }
};

TEST_F(PrintCountyFormsTest, TheCountyOfficeFormPrintsEachResidenceRowWithItsTotals) {
    GlobalParam g = context("AttCoeCcSe", 88, 0);
    const RenderedReport r = preview(g);
    ASSERT_GE(r.pageCount(), 1);
    // The demo rows of Ashgrove (K-8), Coldwater (9-12) and Dunmere (K-12), in key order.
    expectCells(r, {{"txtRES_COUNTY_ID", {"07", "07", "07"}},
                    {"txtResSchoolDistName",
                     {"Ashgrove Elementary School District", "Coldwater Joint Union High School District",
                      "Dunmere Unified School District"}},
                    {"txtCountyCommunitySchoolsElemantary", {"4.50", "0.00", "3.00"}},
                    {"txtSpecialDayClassHigh", {"0.00", "2.00", "7.60"}},
                    {"txtTotalADAElementary", {"12.60", "0.00", "7.80"}},
                    {"txtTotalADAHigh", {"0.00", "9.50", "30.90"}}});
    EXPECT_EQ(r.find("linA-8").size(), 3u);
}

TEST_F(PrintCountyFormsTest, TheCharterFormPrintsItsSixteenLinesPerResidence) {
    exec("insert or replace into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "FORM_NO, NUM_RECORD, LAST_MODIFIED_DATE) values (2003, 2, 7, 10074, 730007, 47, 1, '2004-01-05 10:00:00')");
    GlobalParam g = context("AttCoeCHCcSe", 47, 730007);
    const RenderedReport r = preview(g);
    ASSERT_GE(r.pageCount(), 1);
    // The charter's demo rows: Coldwater, and Dunmere with a classroom value above its line.
    expectCells(r, {{"txtRES_SCHOOL_DISTRICT_ID", {"61003", "61004"}},
                    {"txtCountyCommunitySchoolsHigh", {"12.50", "4.25"}},
                    {"txtClassCountyCommunitySchoolsHigh", {"10.00", "4.75"}},
                    {"txtTotalADAHigh", {"15.00", "4.25"}},
                    {"txtClassTotalADAHigh", {"12.50", "4.75"}}});
    EXPECT_EQ(r.find("linA-16").size(), 2u);
    // A-1's caption, padded with blanks on the form, prints its reference on its second line.
    bool a1 = false;
    for (const printing::DisplayItem& item : r.items()) {
        if (!item.text.startsWith("County Community Schools ")) continue;
        a1 = true;
        ASSERT_EQ(item.lines.size(), 2u);
        EXPECT_EQ(item.lines[0].text.trimmed(), "County Community Schools");
        EXPECT_EQ(item.lines[1].text.trimmed(), "[E.C. 1981(a); 1981(b)-SARB-referred; 1981(c)(1), (2) and (3)]");
    }
    EXPECT_TRUE(a1);
}

TEST_F(PrintCountyFormsTest, TheRocpFormPrintsAdaAndExpendituresWithTheirTotals) {
    exec("update SE_SDCOE_ROCPH set EXP_HADICAPPED_PERSONS = 1200, Exp_Tot = 1200 where COUNTY_ID = 7 and "
         "SCHOOL_DISTRICT_ID = 10074 and PERIOD_ID = 2");
    exec("insert or replace into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "FORM_NO, NUM_RECORD, LAST_MODIFIED_DATE) values (2003, 2, 7, 10074, 0, 27, 1, '2004-01-05 10:00:00')");
    GlobalParam g = context("SE_SDCOE_ROCPH", 27, 0);
    const RenderedReport r = preview(g);
    ASSERT_GE(r.pageCount(), 1);
    expectCells(r, {{"txtADA_HADICAPPED_PERSONS", {"1.20"}},
                    {"txtADA_TOT", {"2.50"}},
                    {"txtEXP_HADICAPPED_PERSONS", {"1,200"}},
                    {"txtEXP_TOT", {"1,200"}}});
    EXPECT_EQ(r.find("linA-4").size(), 1u);
}

}  // namespace

}  // namespace print_county_forms_test
