// The county-program charter form printed through the print driver with every job recorded (never
// the modal preview): sections A to C as the screen's first three pages, its figures in the
// screen's formats, the cells the screen never opens shaded, and its blank twin over an empty row.
// With CORVANTA_RENDER_DIR set, each job's first page is also saved there as a picture to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "core/app_state.h"
#include "printing/print_form.h"
#include "printing/print_output.h"
#include "printing/printer_access.h"
#include "printing/report_factory.h"
#include "printing/report_painter.h"
#include "printing/special_reports.h"
#include "support/form_print_fixture.h"

namespace print_sci_cs_test {

namespace {

using namespace corvanta;
using namespace corvanta::printing;

constexpr int32_t kSingleTrack = 730001;  // the demo's single-track county-program charter

void render(const PrintJobRecord& job, const QString& name) {
    const QString folder = qEnvironmentVariable("CORVANTA_RENDER_DIR");
    if (folder.isEmpty() || job.rendered.pageCount() < 1) return;
    constexpr double kDpi = 100;
    const RenderedReport& r = job.rendered;
    for (int p = 0; p < r.pageCount(); ++p) {
        QImage image(static_cast<int>(r.pageWidth / 1440.0 * kDpi * r.scale),
                     static_cast<int>(r.pageHeight / 1440.0 * kDpi * r.scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        scaleToTwips(painter, kDpi, kDpi, r.scale);
        paintPage(painter, r.pages[p]);
        painter.end();
        image.save(folder + "/" + name + "_" + QString::number(p + 1) + ".png");
    }
}

class PrintSciCsTest : public corvanta::testing::FormPrintFixture {
protected:
    void SetUp() override {
        FormPrintFixture::SetUp();
        installPrinter();  // the recorder takes the jobs
    }
    void context(int32_t school, int32_t period) {
        formContext("SciCs", 55, 10074, "Brannoch County Office of Education", school, period,
                    "County Program Charter School Attendance");
    }
    static bool shown(const PrintJobRecord& job, const char* control) { return !job.rendered.find(control).empty(); }
};

// The stored row's figures in the screen's formats: ADA with two decimals and a blank before a
// negative's parenthesis, hours whole, the signed hours of lines C-3 to C-5 in parentheses.
TEST_F(PrintSciCsTest, TheFormPrintsSectionsAToCInTheScreensFormats) {
    exec("update SCICS set JuvenileHallsHomesCampsHigh = -1.5, SpecializedSchoolsHigh = 1234.567, "
         "Th7hourADAElementary = 12345, GradesKto12CoreInstructionElementary = 1200, HIGH_SUMMERSCHL_RET_7TO9 = -40, "
         "ApprenticeHoursPursuantHigh = 400, Dater = '09/01/2003' "
         "where SCHOOL_ID = ? and PERIOD_ID = 3",
         {Value(kSingleTrack)});
    context(kSingleTrack, 3);
    std::string table = app().gGlobalParam.formname;
    mPrintForm(app().gGlobalParam, table, false);
    ASSERT_EQ(jobs().size(), 1u);
    const PrintJobRecord& job = jobs().front();
    render(job, "rptSciCs_730001_annual");
    EXPECT_EQ(job.layout, "rptSciCs");
    ASSERT_GE(job.rendered.pageCount(), 1);
    EXPECT_TRUE(messages->texts().empty());

    struct Case {
        const char* control;
        const char* text;
    };
    const Case cases[] = {
        {"linA-1", "A-1"},
        {"capA-1", "County School Tuition Fund"},
        {"capA-2", "Classroom-based ADA Included in line A-1"},
        {"txtCountySchoolTuitionFundElementary", "43.25"},
        {"txtCountySchoolTuitionFundHigh", "18.50"},
        {"txtJuvenileHallsHomesCampsHigh", " (1.50)"},
        {"txtSpecializedSchoolsHigh", "1,234.57"},
        {"txtTh7hourADAElementary", "12,345"},
        {"linB-1", "B-1"},
        {"linC-9", "C-9"},
        {"txtGradesKto12CoreInstructionElementary", "1,200"},
        {"txtHIGH_SUMMERSCHL_RET_7TO9", "(40)"},
        {"txtApprenticeHoursPursuantHigh", "400"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(job, c.control), c.text) << c.control;

    // Shaded, without a figure: the Elementary cells of, the whole Elementary column
    // of section B, the placeholders of section C; the status questions are not lines of the form.
    for (const char* closed : {"txtSpecializedSchoolsElementary", "txtTechAGNationalResourceElementary", "ST1", "ST3",
                               "ST5", "ST6", "txtApprenticeHoursPursuantElementary", "txtDater", "Opt1", "OpDayYes"})
        EXPECT_FALSE(shown(job, closed)) << closed;
}

// The blank form: the same lines over one empty row, with an empty header and no certificate.
TEST_F(PrintSciCsTest, TheBlankTwinPrintsTheLinesWithoutFigures) {
    PrintEntryScreenReport(7, "Brannoch", 10074, "Brannoch County Office of Education", kSingleTrack, "", 2003,
                           "FY 2003-04", 3, "Annual", 55, "SciCs", "SciCs", "County Program Charter School Attendance",
                           "SciCs", true, true, 0);
    ASSERT_EQ(jobs().size(), 1u);
    const PrintJobRecord& job = jobs().front();
    render(job, "rptSciCs_blank");
    EXPECT_EQ(text(job, "linA-34"), "A-34");
    EXPECT_EQ(text(job, "capC-8"), "Total Supplemental Instructional Hours");
    EXPECT_EQ(text(job, "txtCountySchoolTuitionFundElementary"), "");
    EXPECT_EQ(text(job, "txtApprenticeHoursPursuantHigh"), "");
    EXPECT_EQ(text(job, "lblCountyName"), "County:");
    EXPECT_EQ(text(job, "lblCertKey"), "");

    auto blank = makeLayout("rptSciCsBlank");
    auto form = makeLayout("rptSciCs");
    ASSERT_NE(blank, nullptr);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(blank->control(u"Section3", QStringLiteral("txtCountySchoolTuitionFundElementary")).left,
              form->control(u"Section3", QStringLiteral("txtCountySchoolTuitionFundElementary")).left)
        << "the blank twin is the form itself";
}

}  // namespace

}  // namespace print_sci_cs_test
