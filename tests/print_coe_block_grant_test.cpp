// The county-office charter block grant's two printed reports, run through the print driver on the
// demo database with every job recorded (never the modal preview): the form generated from the
// screen's field tables (section A without the status questions, the hours with their crossed B-7
// totals, the ceased-operation answer, the days of operation as lines C-1 to C-12 by track) and
// its ADA allocation (per residence row, lines ), chosen in the print choice dialog
// frmCharterBlockGrantPrint. With CORVANTA_RENDER_DIR set, each report's first page is also saved
// there as a picture to look at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QPainter>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "printing/layouts/entry_layouts.h"
#include "printing/print_form.h"
#include "printing/print_output.h"
#include "printing/printer_access.h"
#include "printing/report_factory.h"
#include "printing/report_painter.h"
#include "screens/charter/block_grant_print_choice.h"
#include "support/modal_watcher.h"
#include "support/form_print_fixture.h"

namespace print_coe_block_grant_test {

namespace {

using namespace corvanta;
using namespace corvanta::printing;
using corvanta::screens::BlockGrantPrintChoice;

constexpr int32_t kHarbor = 730021;      // Brannoch Harbor Charter: single-track days at the Annual report
constexpr int32_t kStateBoard = 730010;  // Brannoch State Board Charter: ceased at P-2

// Saves the first page of a recorded job as a PNG, when asked to.
void render(const PrintJobRecord& job, const QString& name) {
    const QString folder = qEnvironmentVariable("CORVANTA_RENDER_DIR");
    if (folder.isEmpty() || job.rendered.pageCount() < 1) return;
    constexpr double kDpi = 100;
    const RenderedReport& r = job.rendered;
    QImage image(static_cast<int>(r.pageWidth / 1440.0 * kDpi * r.scale),
                 static_cast<int>(r.pageHeight / 1440.0 * kDpi * r.scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scaleToTwips(painter, kDpi, kDpi, r.scale);
    paintPage(painter, r.pages.front());
    painter.end();
    image.save(folder + "/" + name + ".png");
}

class PrintCoeBlockGrantTest : public corvanta::testing::FormPrintFixture {
protected:
    void SetUp() override {
        FormPrintFixture::SetUp();
        installPrinter();  // the recorder takes the jobs
        previousChoice_ = setBlockGrantChoiceWindow(
            [](bool fromScreen) { corvanta::screens::showBlockGrantPrintChoice(fromScreen); });
    }
    void TearDown() override {
        setBlockGrantChoiceWindow(previousChoice_);
        app().gCoeBlockGrantPrint = false;
        app().gBlockGrantPrintChoice = 0;
        FormPrintFixture::TearDown();
    }
    // Prints the charter's form for `period` as the print command does, while `answer` works the
    // print choice dialog.
    void print(int32_t school, int32_t period, std::function<void(BlockGrantPrintChoice&)> answer) {
        GlobalParam& g = formContext("AttCsBgCoe", 49, 10074, "Brannoch County Office of Education", school, period,
                                     "Charter School Block Grant COE Attendance");
        corvanta::testing::ModalWatcher watcher([&](QWidget* modal) {
            auto* dialog = qobject_cast<BlockGrantPrintChoice*>(modal);
            ASSERT_NE(dialog, nullptr) << "only the print choice is modal";
            dialogsSeen_.push_back({dialog->closeButton()->isVisible()});
            answer(*dialog);
            if (dialog->isVisible()) dialog->reject();  // a refusal left it open
        });
        std::string table = g.formname;
        mPrintForm(g, table, false);
        printedTable_ = table;
    }
    static void click(BlockGrantPrintChoice& d, const char* name) {
        auto* b = d.findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    static QStringList texts(const PrintJobRecord& job, const char* control) {
        QStringList out;
        for (const auto& i : job.rendered.find(control)) out << i.text;
        return out;
    }

    struct Seen {
        bool closeOffered;
    };
    std::vector<Seen> dialogsSeen_;
    std::string printedTable_;

private:
    BlockGrantChoiceWindow previousChoice_;
};

TEST_F(PrintCoeBlockGrantTest, TheFormPrintsSectionsAAndBWithTheCrossedColumnsOnTheirLines) {
    print(kHarbor, 3, [](BlockGrantPrintChoice& d) {
        click(d, "optBG");
        click(d, "cmdView");
    });
    ASSERT_EQ(jobs().size(), 1u);
    const PrintJobRecord& job = jobs().front();
    render(job, "rptAttCsBgCoe_730021_annual");
    EXPECT_EQ(job.layout, "rptAttCsBgCoe");
    EXPECT_EQ(printedTable_, "AttCsBgCoe");
    ASSERT_GE(job.rendered.pageCount(), 1);
    EXPECT_EQ(text(job, "capA-3"), "Total Grades 1 - 3");
    EXPECT_EQ(text(job, "txtGrades1to3High"), "42.50") << "A-3 Elementary";
    EXPECT_EQ(text(job, "txtGrades9to12Elementary"), "24.50") << "A-9 High School";
    EXPECT_EQ(text(job, "txtADATotalsElementary"), "118.00");
    EXPECT_EQ(text(job, "linA-42"), "A-42");
    EXPECT_TRUE(job.rendered.find("txtGrades1to3Elementary").empty()) << "a cell the line does not use prints shaded";
    EXPECT_TRUE(job.rendered.find("txtDater").empty() && job.rendered.find("Opt1").empty())
        << "the status questions are not lines";
    EXPECT_EQ(text(job, "linB-7"), "B-7");
    EXPECT_FALSE(job.rendered.find("txtTotalSupplementalInstructionalHoursHigh").empty()) << "B-7 prints its figure";
    EXPECT_EQ(text(job, "linC-1"), "C-1");
    EXPECT_EQ(text(job, "txtNumberOfSchDayST"), "178");
    EXPECT_FALSE(job.rendered.find("txtANumberOfSchDayMT").empty());
    EXPECT_TRUE(job.rendered.find("txt200").empty()) << "the Annual report has ended the year";
    EXPECT_TRUE(messages->texts().empty());
}

TEST_F(PrintCoeBlockGrantTest, TheCeasedCharterPrintsItsAnswerAndDays) {
    print(kStateBoard, 2, [](BlockGrantPrintChoice& d) {
        click(d, "optBG");
        click(d, "cmdView");
    });
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(text(jobs().front(), "txt200"), "Yes");
    EXPECT_EQ(text(jobs().front(), "txtNumberOfSchDayST"), "150");
    EXPECT_TRUE(messages->texts().empty());
}

// The allocation report: one block per residence row of the charter (not of its neighbours), its
// county code in two digits and the names stored with the row.
TEST_F(PrintCoeBlockGrantTest, TheAdaAllocationPrintsEachResidenceWithItsLines) {
    // The names a save stores with each row (the demo's rows carry none).
    exec("update ATTCSBGCOEADA set Res_County_Name = 'Brannoch', Res_School_District_Name = "
         "(select SCHOOL_DISTRICT_NAME from QEL_LEAS where LEA_TYPE = 3 and FISCAL_YEAR = 2003 and "
         "SCHOOL_DISTRICT_ID = RES_SCHOOL_DISTRICT_ID) where SCHOOL_ID = ?",
         {Value(kHarbor)});
    app().gCoeBlockGrantPrint = true;  // the block grant screen prints: Close is offered
    print(kHarbor, 2, [](BlockGrantPrintChoice& d) {
        click(d, "optADA");
        click(d, "cmdClose");  // the choice made stays in force
    });
    ASSERT_EQ(dialogsSeen_.size(), 1u);
    EXPECT_TRUE(dialogsSeen_.front().closeOffered);
    ASSERT_EQ(jobs().size(), 1u);
    const PrintJobRecord& job = jobs().front();
    render(job, "rptAttCoeBgADA_730021_p2");
    EXPECT_EQ(job.layout, "rptAttCoeBgADA");
    EXPECT_EQ(printedTable_, "ATTCSBGCOEADA");
    // The page's own title, not the block grant form's that the print code writes in the hidden
    // form-name label.
    ASSERT_GE(job.rendered.pageCount(), 1);
    EXPECT_EQ(texts(job, "lblAdaAllocationTitle"),
              QStringList(job.rendered.pageCount(), "Attendance Charter School Block Grant COE - ADA Allocation"));
    EXPECT_TRUE(job.rendered.find("lblFormName").empty());
    for (int page = 1; page <= job.rendered.pageCount(); ++page)
        EXPECT_FALSE(job.rendered.texts(page).join("|").contains("Charter School Block Grant COE Attendance")) << page;
    EXPECT_EQ(texts(job, "txtRES_COUNTY_ID"), QStringList({"07", "07"}));
    EXPECT_EQ(texts(job, "txtRES_SCHOOL_DISTRICT_ID"), QStringList({"61001", "61004"}));
    EXPECT_EQ(texts(job, "txtRes_County_Name"), QStringList({"Brannoch", "Brannoch"}));
    EXPECT_EQ(texts(job, "txtRes_School_District_Name"),
              QStringList({"Ashgrove Elementary School District", "Dunmere Unified School District"}));
    EXPECT_EQ(texts(job, "txtKindergartenElementary"), QStringList({"10.00", "8.00"}));
    EXPECT_EQ(texts(job, "txtGrades1to3Elementary"), QStringList({"22.50", "20.00"}));
    EXPECT_EQ(texts(job, "txtGrades9to12High"), QStringList({"0.00", "24.50"}));
    EXPECT_EQ(texts(job, "txtG9to12ClassRoomADAHigh"), QStringList({"0.00", "20.00"}));
    EXPECT_EQ(text(job, "capA-2"), "Classroom-based ADA included in line A-1");
    EXPECT_EQ(text(job, "linA-10"), "A-10");
    EXPECT_TRUE(messages->texts().empty());
}

// The choice dialog: Print refuses without a choice and stays open; the last option clicked
// decides; printed from anywhere but the block grant screen it offers no Close; closed without a
// choice, nothing prints.
TEST_F(PrintCoeBlockGrantTest, TheChoiceDecidesAndPrintWaitsForOne) {
    print(kHarbor, 2, [](BlockGrantPrintChoice& d) {
        click(d, "cmdView");
        EXPECT_TRUE(d.isVisible()) << "the refusal keeps the dialog open";
        click(d, "optBG");
        click(d, "optADA");
        click(d, "cmdView");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Please make a selection"});
    ASSERT_EQ(dialogsSeen_.size(), 1u);
    EXPECT_FALSE(dialogsSeen_.front().closeOffered) << "printed from the main window";
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(jobs().front().layout, "rptAttCoeBgADA");

    messages->clear();
    app().gCoeBlockGrantPrint = true;
    print(kHarbor, 2, [](BlockGrantPrintChoice& d) { click(d, "cmdClose"); });
    EXPECT_EQ(jobs().size(), 1u) << "no choice, no print";
    EXPECT_TRUE(messages->texts().empty());
}

TEST(CoeBlockGrantLayoutTest, BothReportsAreRegisteredForTheirTables) {
    registerBuiltInLayouts();
    for (const auto& [table, layout] : {std::pair{"ATTCSBGCOE", "rptAttCsBgCoe"}, std::pair{"ATTCSBGCOEADA", "rptAttCoeBgADA"}}) {
        EXPECT_EQ(layoutNameFor(table), layout);
        auto report = makeLayout(layout);
        ASSERT_NE(report, nullptr) << layout;
        EXPECT_EQ(report->name(), layout);
    }
}

}  // namespace

}  // namespace print_coe_block_grant_test
