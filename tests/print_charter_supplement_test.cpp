// The charter basic aid supplement and disadvantaged pupil forms printed from their screens: the
// supplement landscape, one line per district of residence with the sums of its six ADA lines and
// what the lines hold; the pupil counts as the screen shows them. Then the supplement's blank form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <iterator>
#include <memory>

#include "core/app_state.h"
#include "printing/layouts/entry_layouts.h"
#include "printing/print_form.h"
#include "printing/printer_access.h"
#include "printing/report.h"
#include "printing/report_factory.h"
#include "printing/report_preview.h"
#include "support/form_print_fixture.h"

namespace print_charter_supplement_test {

namespace {

using namespace corvanta;
using namespace corvanta::printing;

constexpr int32_t kBasicAidCharter = 730011, kDiscoveryCharter = 730002;

class PrintCharterSupplementTest : public corvanta::testing::FormPrintFixture {
protected:
    // Prints the charter's form at P-2 as its screen does and keeps what the preview showed.
    RenderedReport preview(const char* form, int32_t formNo, int32_t school) {
        GlobalParam& g = formContext(form, formNo, 61001, "Ashgrove Elementary School District", school);
        exec("insert or replace into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID,"
             " FORM_NO, NUM_RECORD, LAST_MODIFIED_DATE) values (2003, 2, 7, 61001, ?, ?, 1, '2004-01-05 10:00:00')",
             {Value(school), Value(formNo)});
        return FormPrintFixture::preview(g);
    }
};

TEST_F(PrintCharterSupplementTest, TheSupplementPrintsALinePerResidenceWithTheSumsAndTheLineTexts) {
    const RenderedReport r = preview("CS_BA", 50, kBasicAidCharter);
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_GT(r.pageWidth, r.pageHeight) << "landscape";
    const auto districts = r.find("txtRES_SCHOOL_DISTRICT_NAME");
    ASSERT_EQ(districts.size(), 2u);
    EXPECT_EQ(districts[0].text, "Ashgrove Elementary School District");
    EXPECT_EQ(districts[1].text, "Birchfield Elementary School District");
    EXPECT_EQ(textOf(r, "txtRES_COUNTY_ID"), "07");
    // The demo rows: 48.60 and 12.25 regular ADA, 30.20 and 6.00 classroom-based.
    EXPECT_EQ(textOf(r, "sumADA_TOT"), "60.85");
    EXPECT_EQ(textOf(r, "sumClassADA"), "36.20");
    EXPECT_EQ(textOf(r, "sumSpEdRegADA"), "2.90");
    EXPECT_EQ(textOf(r, "sumExtyrADA"), "0.80");
    EXPECT_EQ(textOf(r, "lblLineClassADAExtYr"), "A-6 : Classroom-based ADA reported in line A-5");
    EXPECT_EQ(textOf(r, "lblLineADA_TOT"), "A-1 : Regular ADA Total");
    // Each explanation is one label on the page, the long one of A-3 on two lines, none past the
    // layout's right edge.
    EXPECT_EQ(r.find("lblLineSpEdRegADA").front().lines.size(), 2u);
    for (const DisplayItem& it : r.items())
        EXPECT_LE(it.rect.right(), 720 + 12816 - 144 + 1) << it.control.toStdString();
    EXPECT_TRUE(messages->texts().empty());
}

TEST_F(PrintCharterSupplementTest, ThePupilCountsPrintAsTheScreenShowsThem) {
    exec("insert or replace into EDS_CS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "PUPIL_FREE_MEAL, ENGLISH_LEARNERS) values (2003, 2, 7, 61001, ?, 1207, 5)",
         {Value(kDiscoveryCharter)});
    const RenderedReport r = preview("EDS_CS", 48, kDiscoveryCharter);
    ASSERT_GE(r.pageCount(), 1);
    EXPECT_EQ(textOf(r, "txtPUPIL_FREE_MEAL"), "1,207");
    EXPECT_EQ(textOf(r, "txtENGLISH_LEARNERS"), "5");
    EXPECT_TRUE(messages->texts().empty());
}

// The blank form is the supplement's page to fill by hand, portrait: the same headings over its own
// narrower columns, one row 300 high of the first two amounts under, and the line
// numbers alone in its footer, every control within the page's right margin.
TEST(CharterSupplementLayoutTest, TheBlankFormIsAPortraitPageWithOneRowOfTwoAmountsAndTheLineNumbers) {
    registerBuiltInLayouts();
    const std::unique_ptr<Report> made = makeLayout("rptCS_BA_Blank");
    ASSERT_NE(made, nullptr);
    const ReportLayout& blank = made->layout();
    EXPECT_EQ(blank.width, 10224);
    EXPECT_EQ(blank.orientation, Orientation::Portrait);

    auto headings = [](const ReportLayout& l) {
        std::vector<QString> out;
        for (const ReportControl& c : l.section(u"Section1").controls)
            if (c.top == 1530) out.push_back(c.caption);
        return out;
    };
    const std::vector<QString> expected = {"County of Residence", "District of Residence", "A-1", "A-2", "A-3",
                                           "A-4", "A-5", "A-6"};
    EXPECT_EQ(headings(blank), expected);
    EXPECT_EQ(headings(rptCS_BA()), expected) << "the supplement's page heads the same columns";

    const ReportSection& detail = blank.section(u"Section3");
    EXPECT_EQ(detail.height, 300);
    struct Amount {
        const char* field;
        const char* heading;
    };
    const Amount amounts[] = {{"ADA_TOT", "lblHdrADA_TOT"}, {"ClassADA", "lblHdrClassADA"}};
    std::vector<const ReportControl*> boxes;
    for (const ReportControl& c : detail.controls)
        if (c.kind == ControlKind::TextBox) boxes.push_back(&c);
    ASSERT_EQ(boxes.size(), std::size(amounts));
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(amounts[i].field);
        const ReportControl& heading = blank.section(u"Section1").control(QString::fromLatin1(amounts[i].heading));
        EXPECT_EQ(boxes[i]->dataField, amounts[i].field);
        EXPECT_EQ(boxes[i]->top, 0);
        EXPECT_EQ(boxes[i]->height, 300);
        EXPECT_EQ(boxes[i]->left, heading.left) << "under its heading";
        EXPECT_EQ(boxes[i]->width, heading.width);
        EXPECT_EQ(boxes[i]->format, "#,##0.00;(#,##0.00)");
        EXPECT_EQ(boxes[i]->align, Align::Right);
    }

    std::vector<QString> footer;
    for (const ReportControl& c : blank.section(u"Sect65").controls) {
        EXPECT_EQ(c.kind, ControlKind::Label) << c.name.toStdString() << ": no sums on the blank form";
        footer.push_back(c.caption);
    }
    EXPECT_EQ(footer, (std::vector<QString>{"A-1", "A-2", "A-3", "A-4", "A-5", "A-6"}));

    for (const ReportSection& s : blank.sections)
        for (const ReportControl& c : s.controls)
            EXPECT_LE(c.left + c.width, blank.width - 144) << c.name.toStdString();
}

TEST(CharterSupplementLayoutTest, BothLayoutsAreRegisteredForTheirForms) {
    registerBuiltInLayouts();
    for (const char* form : {"CS_BA", "EDS_CS"}) {
        const std::string name = std::string("rpt") + form;
        EXPECT_EQ(layoutNameFor(form), name);
        auto report = makeLayout(name);
        ASSERT_NE(report, nullptr) << form;
    }
}

}  // namespace

}  // namespace print_charter_supplement_test
