// The edit-check report over the rows of an edit check: its header from the checking screen's
// context, the identification fields of each form, its rows, pages and footer, its PDF and its
// preview window without a printer.
#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/app_state.h"
#include "core/global_param.h"
#include "core/utilities.h"
#include "printing/printer_access.h"
#include "printing/report_fonts.h"
#include "printing/report_preview.h"
#include "printing/rpt_error_log.h"
#include "support/report_fixture.h"

namespace rpt_error_log_test {

using namespace corvanta;
using namespace corvanta::printing;
using corvanta::testing::ErrorLogRow;

namespace {

// Where the first row starts: top margin, report header 60, page header 2115.
constexpr double kFirstRowTop = 720 + 60 + 2115;
// Height of a row in which no text wraps. A wrapped message makes its row taller, as
// ALongMessageWrapsWithinItsColumn works out.
constexpr double kRowHeight = 900;

// The context that the tests copy and then change field by field. SchoolId 0 stands for no school,
// so the header prints an empty school code. The header pads CountyID 1 to "01", and of
// FiscalYearText it prints "2003-04" without the "FY".
GlobalParam districtContext() {
    GlobalParam g;
    g.CountyID = 1;
    g.CountyName = "Alder";
    g.DistrictID = 1234;
    g.DistrictName = "Brennock Unified";
    g.SchoolId = 0;
    g.SchoolName = "";
    g.formname = "ATT_SD";
    g.FormNo = 21;
    g.FormDisplayTitle = "Attendance School District";
    g.PeriodText = "P-2";
    g.FiscalYearText = "FY 2003-04";
    g.ReportYear = 2003;
    return g;
}

// Tests read the laid-out result by control name through text() or find(), so renaming a control
// in the report breaks them even where the printed page stays the same.
class ErrorLogReportTest : public corvanta::testing::ReportFixture {
protected:
    // The report over Error_Log rows, laid out.
    RenderedReport renderLog(const GlobalParam& g, const std::vector<ErrorLogRow>& rows) {
        // The file name is the same on each call, and some tests call renderLog more than once.
        // They rely on makeErrorLogDb starting without the rows of the call before:
        // RowsRunOntoASecondPage asks for twelve rows and then for eleven, and expects the eleven
        // to fill a single page.
        auto db = corvanta::testing::makeErrorLogDb(dir.file("log.db"), rows);
        auto report = makeErrorLogReport();
        report->setDataSource(ReportSource(readErrorLog(*db)));
        initErrorLog(*report, g);
        // A fixed time in place of the clock, so that the stamp in Label10 can be compared as
        // text.
        report->setPrintTime(printTime());
        auto r = report->render();
        // EXPECT and not ASSERT, because ASSERT macros return without a value and so do not
        // compile in a function that returns a report. After a failed render the test goes on with
        // an empty report.
        EXPECT_TRUE(r.has_value());
        return r ? *r : RenderedReport{};
    }
    // Text of the index-th item that a control printed on a page, counted from 0, while pages
    // count from 1. The marker returned for a missing item keeps a control that did not print
    // apart from one that printed an empty text, which lblSchoolID does for a district.
    static QString text(const RenderedReport& r, const char* control, int page = 1, size_t index = 0) {
        const auto found = r.find(control, page);
        return index < found.size() ? found[index].text : QStringLiteral("<none>");
    }
};

// Rows numbered from 1, so that a message tells which row landed where: row 12 reads "Message 12"
// on line "A-12". Odd rows are errors and even rows warnings.
std::vector<ErrorLogRow> rowsOfCount(int n) {
    std::vector<ErrorLogRow> rows;
    for (int i = 1; i <= n; ++i) {
        ErrorLogRow r;
        r.fieldName = "ELEM_REGSCHL_KINDER";
        r.lineName = "A-" + std::to_string(i);
        r.message = "Message " + std::to_string(i);
        r.type = i % 2 ? "E" : "W";
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

TEST_F(ErrorLogReportTest, HeaderAndFooterOfADistrict) {
    const RenderedReport r = renderLog(districtContext(), rowsOfCount(1));
    ASSERT_EQ(r.pageCount(), 1);
    const std::vector<std::pair<const char*, const char*>> expected{
        {"Label5", "Edit Check Report"},
        {"lblFormName", "Attendance School District"},
        {"lblCountyName", "County: Alder"},
        {"lblFiscalYear", "Fiscal Year:  2003-04"},
        {"lblDistrictName", "District: Brennock Unified"},
        {"lblPeriod", "P-2"},
        {"Label7", "CDS CODE"},
        {"lblCountyID", "01"},
        {"lblDistrictID", "1234"},
        {"lblSchoolID", ""},
        {"Label11", "Line No"},
        {"Label9", "Field Caption"},
        {"Label15", "Type"},
        {"Label12", "Message"},
        {"Label14", "Comments/Note"},
        {"Label1", "Note:"},
        {"Label2", " 1. Error ( Type E ) message(s)  will stop you from Exporting data."},
        {"Label3", " 2. Warning ( Type W ) message(s) will not stop you from Exporting data."},
        {"Labe4l4", "Vardenne Department of Education"},
        {"Label4", "Corvanta"},
        {"lblVersion", "2003-3.17"},
        {"Label8", "Page 1 of 1"},
        {"Label10", "3/14/2004  2:05:09 PM"},
    };
    // EXPECT with the control's name goes through the whole table, so one run lists each control
    // that differs.
    for (const auto& [control, value] : expected) EXPECT_EQ(text(r, control), value) << control;

    // The frame as laid out: the title at the top margin, the bars, the footer at the page's foot.
    EXPECT_EQ(r.find("Label5")[0].rect, QRectF(864, 780, 9927, 288));
    EXPECT_EQ(r.find("Label5")[0].align, Align::Center);
    EXPECT_EQ(r.find("lblFiscalYear")[0].align, Align::Right);
    // 780 is the top margin of 720 plus the report header of 60, so the bar lies 720 below the top
    // of the page header. The left edge 864 is the margin of 720 plus 144.
    EXPECT_EQ(r.find("Shape1")[0].rect, QRectF(864, 780 + 720, 9936, 45));
    EXPECT_EQ(r.find("Shape1")[0].kind, DisplayItem::Kind::Box);
    // Measured up from the foot of an 11 inch page, 15840 twips: less the bottom margin of 720 and
    // the footer's height of 2127, the footer starts at 12993. Page number Label8 then stands at
    // 14721. Its place does not depend on how many rows the page holds.
    const double footerTop = 15840 - 720 - 2127;
    EXPECT_EQ(r.find("Shape4")[0].rect.top(), footerTop + 144);
    EXPECT_EQ(r.find("Label8")[0].rect, QRectF(864, footerTop + 1728, 9360, 240));
    EXPECT_EQ(r.find("Label5")[0].font.family, "Courier New");
    EXPECT_EQ(r.find("Label5")[0].font.points, 11.25);
    EXPECT_TRUE(r.find("Label5")[0].font.bold);
    EXPECT_EQ(r.find("Label2")[0].font.points, 8.25);
}

TEST_F(ErrorLogReportTest, SchoolPartOfTheHeader) {
    // A school code is padded to seven digits. The two rows with form number 111 differ in the
    // case of the name alone and give different headers, so there the name decides and not the
    // number.
    struct Case {
        int schoolId;
        const char* formname;
        int formNo;
        const char* schoolText;  // nullptr: the school code is hidden
        const char* districtLine;
    } cases[] = {
        {0, "ATT_SD", 21, "", "District: Brennock Unified"},
        {12345, "ATT_CS_RL", 41, "0012345", "District: Brennock Unified :  Juniper Charter"},
        {12345, "BRL_SD_NSES_ADA", 111, "", "District: Brennock Unified"},
        {12345, "DistrictSchoolRevenueLimitK12", 21, "", "District: Brennock Unified"},
        // The form names are compared exactly, case included.
        {12345, "brl_sd_nses_ada", 111, "0012345", "District: Brennock Unified :  Juniper Charter"},
        {12345, "RocpSchool", 95, nullptr, "District: Brennock Unified"},
        {12345, "SeNpsLci", 100, nullptr, "District: Brennock Unified"},
        {12345, "InfantFunding", 102, nullptr, "District: Brennock Unified"},
        {12345, "SeCostPool", 400, nullptr, "District: Brennock Unified"},
    };
    for (const auto& c : cases) {
        GlobalParam g = districtContext();
        g.SchoolId = c.schoolId;
        // Set for the case without a school too: its district line must still leave the name out,
        // which shows that a name alone does not bring it into the header.
        g.SchoolName = "Juniper Charter";
        g.formname = c.formname;
        g.FormNo = c.formNo;
        const RenderedReport r = renderLog(g, rowsOfCount(1));
        // Blank and hidden are different results: a blank code is an item with an empty text, a
        // hidden one leaves no item to find.
        if (c.schoolText) {
            EXPECT_EQ(text(r, "lblSchoolID"), c.schoolText) << c.formname;
        } else {
            EXPECT_TRUE(r.find("lblSchoolID").empty()) << c.formname;
        }
        EXPECT_EQ(text(r, "lblDistrictName"), c.districtLine) << c.formname;
    }
}

TEST_F(ErrorLogReportTest, ProgramLineShowsTheMode) {
    struct Case {
        bool reconciliation, forecasting;
        const char* caption;
        const char* expected;
    } cases[] = {
        {false, false, "", "Corvanta"},
        {true, false, "Reconciliation Mode", "Corvanta - Reconciliation Mode"},
        {false, true, "Forecasting Mode 2004 - 05", "Corvanta - Forecasting Mode 2004 - 05"},
    };
    for (const auto& c : cases) {
        // The mode is taken from the application's state and not from the context passed to
        // renderLog, which is the same in each case.
        app().gGlobalParam.ReconciliationMode = c.reconciliation;
        app().gGlobalParam.ForecastingMode = c.forecasting;
        app().gForecastingCaption = c.caption;
        EXPECT_EQ(text(renderLog(districtContext(), rowsOfCount(1)), "Label4"), c.expected);
    }
}

TEST_F(ErrorLogReportTest, IdentificationFieldsByForm) {
    // The shown and texts lists run in parallel, and shown must keep the order Text6 to Text9 in
    // which the loop below collects the controls.
    struct Case {
        int formNo;
        std::vector<const char*> shown;  // controls of the first line, with the texts they print
        std::vector<const char*> texts;
    } cases[] = {
        {21, {"Text6", "Text7"}, {"07", "01234"}},
        {95, {"Text6", "Text7", "Text8"}, {"07", "01234", "0012345"}},
        {45, {"Text6", "Text7", "Text9"}, {"07", "01234", "Track B"}},
        {100, {"Text6", "Text7", "Text9"}, {"07", "01234", "Track B"}},
        {101, {"Text6", "Text7", "Text9"}, {"07", "01234", "Track B"}},
        {400, {"Text6", "Text7", "Text9"}, {"07", "01234", "Track B"}},
        {89, {}, {}},
    };
    // Each identification field has a value here, so a control that is absent was left out because
    // of the form and not for want of data. The row's county 7 differs from the context's county
    // 1, so "07" proves that the row's own residence is printed. Rows pad the district to five
    // digits, "01234", where the header prints "1234".
    ErrorLogRow row;
    row.schoolId = 12345;
    row.whereClause = "Track B";
    row.lineName = "A-1";
    row.message = "Check the track";
    row.resCounty = Value(int32_t{7});
    row.resDistrict = Value(int32_t{1234});
    for (const auto& c : cases) {
        GlobalParam g = districtContext();
        g.FormNo = c.formNo;
        const RenderedReport r = renderLog(g, {row});
        std::vector<const char*> shown;
        for (const char* name : {"Text6", "Text7", "Text8", "Text9"})
            if (!r.find(name).empty()) shown.push_back(name);
        // ASSERT, because the loop below indexes the expected lists by the position in shown.
        ASSERT_EQ(shown.size(), c.shown.size()) << "form " << c.formNo;
        for (size_t i = 0; i < shown.size(); ++i) {
            // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
            EXPECT_STREQ(shown[i], c.shown[i]) << "form " << c.formNo;
            EXPECT_EQ(text(r, shown[i]), c.texts[i]) << "form " << c.formNo;
            EXPECT_EQ(r.find(shown[i])[0].rect.top(), kFirstRowTop);
        }
        // The second line prints for every form.
        EXPECT_EQ(text(r, "Text1"), "A-1");
        EXPECT_EQ(text(r, "Text4"), "Check the track");
    }
}

TEST_F(ErrorLogReportTest, RowsInLogOrderWithTheirColumns) {
    ErrorLogRow a;
    a.fieldName = "ELEM_REGSCHL_KINDER";
    a.lineName = "A-1";
    a.message = "Kindergarten ADA is missing";
    a.type = "E";
    ErrorLogRow b = a;
    b.fieldName = "HIGH_REGSCHL_9";
    b.lineName = "A-13";
    b.message = "Grade 9 ADA fell";
    b.type = "W";
    const RenderedReport r = renderLog(districtContext(), {a, b});
    // Left edges are relative to the left margin of 720, so Text5 is expected at 5040. Text3
    // prints an empty text, yet it is laid out for both rows and must be found twice like the
    // others.
    const struct {
        const char* control;
        double left;
        const char* first;
        const char* second;
    } columns[] = {
        {"Text1", 144, "A-1", "A-13"},
        {"Text2", 1584, "ELEM_REGSCHL_KINDER", "HIGH_REGSCHL_9"},
        {"Text5", 4320, "E", "W"},
        {"Text4", 4896, "Kindergarten ADA is missing", "Grade 9 ADA fell"},
        {"Text3", 864, "", ""},
    };
    for (const auto& c : columns) {
        const auto items = r.find(c.control);
        ASSERT_EQ(items.size(), 2u) << c.control;
        EXPECT_EQ(items[0].text, c.first) << c.control;
        EXPECT_EQ(items[1].text, c.second) << c.control;
        EXPECT_EQ(items[0].rect.left(), 720 + c.left) << c.control;
        EXPECT_EQ(items[0].rect.top(), kFirstRowTop + 432) << c.control;
        // These columns stand on the row's second line, 432 below its top. For the second row that
        // is 2895 + 900 + 432 = 4227.
        EXPECT_EQ(items[1].rect.top(), kFirstRowTop + kRowHeight + 432) << c.control;
        EXPECT_FALSE(items[0].font.bold) << c.control;
    }
    // A row's identification fields are empty when the row has no residence.
    EXPECT_EQ(text(r, "Text6"), "");
}

TEST_F(ErrorLogReportTest, RowsRunOntoASecondPage) {
    // A page holds eleven rows of 900 under the header and above the footer.
    const RenderedReport r = renderLog(districtContext(), rowsOfCount(12));
    // Rows start at 2895 and the footer at 12993, which leaves 10098. Eleven rows take 9900, and
    // the 198 left over cannot hold a twelfth.
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_EQ(r.find("Text4", 1).size(), 11u);
    ASSERT_EQ(r.find("Text4", 2).size(), 1u);
    EXPECT_EQ(text(r, "Text4", 2), "Message 12");
    EXPECT_EQ(r.find("Text4", 2)[0].rect.top(), 720 + 2115 + 432);  // no report header on page 2
    EXPECT_EQ(text(r, "Label8", 1), "Page 1 of 2");
    EXPECT_EQ(text(r, "Label8", 2), "Page 2 of 2");
    EXPECT_EQ(text(r, "Label5", 2), "Edit Check Report");
    EXPECT_EQ(text(r, "lblCountyID", 2), "01");

    // The boundary from the other side: a page filled with exactly eleven rows must not bring out
    // a second page.
    EXPECT_EQ(renderLog(districtContext(), rowsOfCount(11)).pageCount(), 1);
}

TEST_F(ErrorLogReportTest, ALongMessageWrapsWithinItsColumn) {
    ErrorLogRow longRow;
    longRow.lineName = "B-3";
    longRow.fieldName = "ELEM_CONTINUATION_EDUCATION_ADA";
    longRow.message =
        "Continuation education ADA reported for grades nine through twelve exceeds the enrolment reported "
        "for the same grades at the first principal apportionment by more than ten percent.";
    ErrorLogRow next = rowsOfCount(1)[0];
    const RenderedReport r = renderLog(districtContext(), {longRow, next});
    const DisplayItem message = r.find("Text4")[0];
    ASSERT_GE(message.lines.size(), 5u);
    QStringList words;
    for (const auto& line : message.lines) {
        // 3744 is the width of the message column. Each line is measured in the font it was laid
        // out with.
        EXPECT_LE(metricsFor(message.font).horizontalAdvance(line.text), 3744) << line.text.toStdString();
        words << line.text;
    }
    // Lines break at spaces and drop them, so joining with one space must give back the whole
    // message, with no word lost or repeated.
    EXPECT_EQ(words.join(' ').toStdString(), longRow.message);
    // The caption wraps in its own column as well; the next row starts below the longest of them.
    EXPECT_GE(r.find("Text2")[0].lines.size(), 2u);
    const double lh = lineHeight(message.font);
    // A row grows by as much as the message's foot passes 672 from the row's top. If a line were
    // 200 high, five lines would end at 432 + 1000 = 1432, and the row would grow by 760 to 1660.
    const double rowHeight = kRowHeight + (432 + message.lines.size() * lh - 672);
    EXPECT_NEAR(r.find("Text4")[1].rect.top(), kFirstRowTop + rowHeight + 432, 0.01);
}

TEST_F(ErrorLogReportTest, PdfHoldsTheReport) {
    // Built here step by step, because renderLog hands back only the layout and exportPdf needs
    // the report itself.
    auto db = corvanta::testing::makeErrorLogDb(dir.file("log.db"), rowsOfCount(12));
    auto report = makeErrorLogReport();
    report->setDataSource(ReportSource(readErrorLog(*db)));
    initErrorLog(*report, districtContext());
    report->setPrintTime(printTime());
    const std::string path = dir.file("errorlog.pdf");
    ASSERT_TRUE(report->exportPdf(QString::fromStdString(path)));
    EXPECT_EQ(corvanta::testing::pdfInfo(path, "Pages:"), "2");
    // 792 points are the same 11 inches as the 15840 twips of the layout, at 20 twips to a point.
    EXPECT_EQ(corvanta::testing::pdfInfo(path, "Page size:"), "612 x 792 pts (letter)");
    const std::string page1 = corvanta::testing::pdfText(path, 1, 1), page2 = corvanta::testing::pdfText(path, 2, 2);
    // "Message 1" is looked for with its line end, since without it "Message 10" or "Message 11"
    // would satisfy the search. The date and the time are separate entries, so the spacing between
    // them in the extracted text does not matter.
    for (const char* expected : {"Edit Check Report", "Attendance School District", "County: Alder",
                                 "Fiscal Year:", "2003-04", "CDS CODE", "Comments/Note", "Message 1\n", "Message 11", "3/14/2004", "2:05:09 PM",
                                 "Vardenne Department of Education", "2003-3.17", "Page 1 of 2"})
        EXPECT_NE(page1.find(expected), std::string::npos) << expected << "\n" << page1;
    EXPECT_NE(page2.find("Message 12"), std::string::npos) << page2;
    EXPECT_NE(page2.find("Page 2 of 2"), std::string::npos) << page2;
}

TEST_F(ErrorLogReportTest, TheEditCheckShowsSortedRowsInItsPreview) {
    // The engine's rows, out of order: the check binds them sorted by record, residence and line.
    auto rows = corvanta::testing::memoryRows(
        {{"Where_Clause", FieldType::Text},
         {"Res_County_ID", FieldType::Long},
         {"Res_School_District_ID", FieldType::Long},
         {"School_ID", FieldType::Long},
         {"Line_Name", FieldType::Text},
         {"Line_Name2", FieldType::Text},
         {"Column_No", FieldType::Text},
         {"Caption", FieldType::Text},
         {"Error_Type", FieldType::Text},
         {"Error_Msg", FieldType::Text}},
        {
            {"R", int32_t{1}, int32_t{200}, int32_t{0}, "A-13", "A-013", "B", "Grade 9", "W", "third"},
            {"R", int32_t{1}, int32_t{100}, int32_t{0}, "A-2", "A-002", "A", "Grade 1", "E", "second"},
            {"R", int32_t{1}, int32_t{100}, int32_t{0}, "A-1", "A-001", "A", "Kindergarten", "E", "first"},
        });
    // The rows above come in exactly the reverse of the expected order. District 100 goes before
    // 200, which puts "third" last, and within district 100 line A-001 goes before A-002.
    GlobalParam g = districtContext();
    g.FormNo = 45;
    std::vector<QString> shown;
    QString title;
    QSize size;
    size_t boxesAfterPrint = 0;
    // Queued before the report is shown, because showErrorLogReport does not return while its
    // modal window is open. The lambda runs inside that window's event loop, copies what the
    // checks need into the locals outside, and closes the window with accept() so that the call
    // below can return.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        title = preview->windowTitle();
        size = preview->size();
        for (const auto& it : preview->rendered().find("Text4")) shown.push_back(it.text);
        QTest::mouseClick(preview->findChild<QToolButton*>("cmdPrint"), Qt::LeftButton);
        // Counted before the window closes, so that the number covers the click on the print
        // button and not anything shown later.
        boxesAfterPrint = messages->log().size();
        preview->accept();
    });
    showErrorLogReport(g, *rows);
    EXPECT_EQ(title, "Edit Check Report");
    // 400 twips at 15 to a pixel are about 27 pixels, and 520 less 27 gives 493.
    EXPECT_EQ(size, QSize(740, 493)) << "740 by 520 with its caption bar of 400 twips";
    EXPECT_EQ(shown, (std::vector<QString>{"first", "second", "third"}));
    // No printer: the printer message once and nothing more; the orientation setting is left alone.
    EXPECT_EQ(boxesAfterPrint, 1u);
    EXPECT_EQ(messages->last().icon, MsgIcon::Information);
    EXPECT_EQ(Utilities::GetPrinterOrientation(), 1);
}

}  // namespace rpt_error_log_test
