// The report engine: layouts by name, bound values and their formats, grouped sources and their
// sums, page layout (headers, footers, breaks, growing texts), the caption codes, the Error event
// without a printer, PDF output and the preview window.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QProcess>
#include <QRegularExpression>
#include <QToolButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "core/utilities.h"
#include "core/app_state.h"
#include "core/no_printer_message.h"
#include "core/message_service.h"
#include "printing/pdf_file_output.h"
#include "printing/print_output.h"
#include "printing/printer_access.h"
#include "printing/printer_setup.h"
#include "printing/report_message.h"
#include "printing/report.h"
#include "printing/report_fonts.h"
#include "printing/report_preview.h"
#include "printing/report_renderer.h"
#include "support/modal_watcher.h"
#include "support/report_fixture.h"

namespace report_engine_test {

using namespace corvanta;
using namespace corvanta::printing;
using corvanta::testing::memoryRows;

namespace {

// Letter paper, portrait, in twips.
constexpr double kPaperWidth = 12240, kPaperHeight = 15840;

// Builds a section from the parts the tests vary; what is not set here, such as visible,
// keepTogether and pageBreak, keeps its default and is changed on the layout afterwards. Heights
// and control positions are twips, 1440 to the inch.
ReportSection sec(SectionKind kind, const QString& name, int height, std::vector<ReportControl> controls = {}) {
    ReportSection s;
    s.kind = kind;
    s.name = name;
    s.height = height;
    s.controls = std::move(controls);
    return s;
}

// With the two side margins of 720 the page needs 10080 + 1440 = 11520 twips, less than the 12240
// of Letter, so these layouts print at scale 1. Portrait is set outright so that the program's own
// orientation setting has no influence.
ReportLayout layoutOf(std::vector<ReportSection> sections) {
    ReportLayout l;
    l.name = "rptTest";
    l.width = 10080;
    l.orientation = Orientation::Portrait;
    l.sections = std::move(sections);
    return l;
}

// Shared by nearly all controls, which lets the tests work out the expected heights from
// lineHeight(kFont) alone.
const FontSpec kFont = courier(9);

// The districts of two counties with their ADA, in print order.
std::unique_ptr<Recordset> districtRows() {
    // The rows arrive sorted by county and district. The Nulls have two roles: one sits beside
    // real figures in Arden and must not disturb their sum, the other is all that Corvel has, so
    // its sums must stay empty.
    return memoryRows({{"COUNTY_ID", FieldType::Long},
                       {"SCHOOL_DISTRICT_ID", FieldType::Long},
                       {"SCHOOL_DISTRICT_NAME", FieldType::Text},
                       {"SCHOOL_NAME", FieldType::Text},
                       {"ADA_TOT", FieldType::Double}},
                      {
                          {int32_t{1}, int32_t{100}, "Arden", "Arden Elementary", 10.25},
                          {int32_t{1}, int32_t{100}, "Arden", "Arden High", 20.5},
                          {int32_t{1}, int32_t{100}, "Arden", "Arden Charter", Value::null()},
                          {int32_t{1}, int32_t{200}, "Bellmere", "Bellmere Elementary", -4.0},
                          {int32_t{2}, int32_t{300}, "Corvel", "Corvel Academy", Value::null()},
                      });
}

// The first page of a PDF as pdftotext places its words, in points from the top left corner.
struct PdfPage {
    QSizeF size;
    // In the order pdftotext lists them. It splits at blanks, which is why labels searched for
    // through word() are written as one word.
    std::vector<std::pair<QString, QRectF>> words;
    // Gives the first match. A word not on the page gives a null rectangle, which callers must
    // test with isNull() before they use its edges, as those are all 0.
    QRectF word(const QString& text) const {
        for (const auto& [t, box] : words)
            if (t == text) return box;
        return {};
    }
};

// Needs the pdftotext program on the machine. If it cannot be run, the page comes back with no
// size and no words, and the callers' checks fail on that.
PdfPage firstPdfPage(const std::string& path) {
    QProcess tool;
    tool.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", QString::fromStdString(path), "-"});
    PdfPage page;
    if (!tool.waitForFinished()) return page;
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    // Size and positions are both read from the same output, so they share one unit and one
    // origin.
    const auto size = QRegularExpression(R"re(<page width="([\d.]+)" height="([\d.]+)")re").match(html);
    if (size.hasMatch()) page.size = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    auto words = QRegularExpression(
                     R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re")
                     .globalMatch(html);
    while (words.hasNext()) {
        const auto m = words.next();
        // Captures 1 to 4 are the left, top, right and bottom edges, so the rectangle is built
        // from two corners and not from a corner and a size; capture 5 is the word.
        page.words.emplace_back(m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                     QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    return page;
}

class ReportEngineTest : public corvanta::testing::ReportFixture {
protected:
    // For reports that must succeed. A failure is recorded with the last message shown, and an
    // empty RenderedReport is returned, so the caller's checks fail one by one instead of reading
    // an empty optional. Tests that expect a failure call report.render() themselves.
    RenderedReport render(Report& report) {
        // A fixed time keeps the date and time codes from depending on when the test runs.
        report.setPrintTime(printTime());
        auto r = report.render();
        EXPECT_TRUE(r.has_value()) << (messageTexts().empty() ? "" : messageTexts().back());
        return r ? *r : RenderedReport{};
    }
    // Text of one printed occurrence of a control. Pages count from 1, and the default 0 names no
    // particular page; index picks among repeats, such as the rows of a detail section.
    static QString textOf(const RenderedReport& r, const QString& control, int page = 0, size_t index = 0) {
        auto found = r.find(control, page);
        // A marker instead of an empty text, because many controls rightly print "" and an absent
        // one must not pass for them.
        return index < found.size() ? found[index].text : QStringLiteral("<none>");
    }
};

}  // namespace

// The name is written in one case, changed through a second and read back through a third, so the
// change must have reached the same control and not a copy.
TEST_F(ReportEngineTest, SectionsAndControlsAreFoundWithoutRegardToCase) {
    Report report(layoutOf({sec(SectionKind::PageHeader, "Section1", 500,
                                {label("lblFiscalYear", "lblFiscalYear", 0, 0, 2000, 240, kFont)})}));
    report.control(u"SECTION1", u"LBLFISCALYEAR").caption = "Fiscal Year:  2003-04";
    EXPECT_EQ(report.section(u"section1").control(u"lblfiscalyear").caption, "Fiscal Year:  2003-04");
    // The layout can also be asked for a control without its section.
    EXPECT_EQ(report.layout().control(u"LblFiscalYear").name, "lblFiscalYear");

    // Two ways to miss: a section that does not exist, and an unknown control in a section that
    // does.
    for (auto lookup : {std::function<void()>([&] { report.section(u"Sec45"); }),
                        std::function<void()>([&] { report.control(u"Section1", u"label13"); })}) {
        try {
            lookup();
            // Reached only when the lookup returned without throwing; without it the test would
            // pass although nothing was refused.
            ADD_FAILURE() << "an unknown name was found";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), vberr::SubscriptOutOfRange);
        }
    }
}

// No render takes place here: the handler has done its work by the time the constructor returns,
// so a caller sees the changed orientation right away.
TEST_F(ReportEngineTest, InitializeEventRunsWhenTheInstanceIsMade) {
    ReportLayout l = layoutOf({sec(SectionKind::Detail, "Section3", 300)});
    l.onInitialize = [](Report& r) { r.setOrientation(Orientation::Landscape); };
    Report report(l);
    EXPECT_EQ(report.orientation(), Orientation::Landscape);
}

TEST_F(ReportEngineTest, CaptionCodes) {
    struct Case {
        // Caption as the designer typed it, codes included.
        const char* caption;
        int page, pages;
        QTime time;
        const char* expected;
    } cases[] = {
        {"Page %p of %P", 2, 7, QTime(14, 5, 9), "Page 2 of 7"},
        {"Section 3 Page %p of %P", 1, 1, QTime(14, 5, 9), "Section 3 Page 1 of 1"},
        {"%d  %T", 1, 1, QTime(14, 5, 9), "3/14/2004  2:05:09 PM"},
        {"%T", 1, 1, QTime(9, 7, 3), "9:07:03 AM"},
        {"%T", 1, 1, QTime(0, 0, 0), "12:00:00 AM"},
        {"Report: %i", 1, 1, QTime(), "Report: Certification of Data"},
        {"100% sure %", 1, 1, QTime(), "100% sure %"},
        {"%x%%p", 4, 4, QTime(), "%x%4"},
    };
    // Codes are read from left to right, and what is no code stays as it stands. In "%x%%p" on
    // page 4, "%x" is kept, the next percent sign is followed by another and is kept too, and the
    // second one forms "%p", which gives "%x%4". The clock has twelve hours, so 14:05:09 prints as
    // 2:05:09 PM and midnight as 12:00:00 AM. Cases with a null time hold no time code.
    for (const auto& c : cases)
        EXPECT_EQ(expandCaptionCodes(c.caption, c.page, c.pages, QDateTime(QDate(2004, 3, 14), c.time),
                                     "Certification of Data"),
                  c.expected)
            << c.caption;
}

TEST_F(ReportEngineTest, BoundValuesPrintInTheirFormats) {
    struct Case {
        Value value;
        // One or two patterns split by a semicolon: the second is for negative figures and brings
        // its own brackets in place of the minus sign. Zero takes the first, and an empty format
        // prints the value as it is.
        const char* format;
        const char* expected;
    } cases[] = {
        {-12.5, "#,##0.00;(#,##0.00)", "(12.50)"},
        {1234.5, "#,##0.00;(#,##0.00)", "1,234.50"},
        {0.0, "#,##0.00;(#,##0.00)", "0.00"},
        {int32_t{0}, "#,##0;(#,##0)", "0"},
        {int32_t{-1500}, "#,##0;(#,##0)", "(1,500)"},
        {1234.567, "#,##0.00", "1,234.57"},
        {2.675, "#,##0.00;(#,##0.00)", "2.68"},   // halves away from zero, on the figure as written
        {-2.675, "#,##0.00;(#,##0.00)", "(2.68)"},
        {1234.5, "#,##0;(#,##0)", "1,235"},
        {-0.5, "#,##0;(#,##0)", "(1)"},
        {-0.125, "#,##0.0000;(#,##0.0000)", "(0.1250)"},
        {int32_t{7}, "00", "07"},
        {int32_t{12345}, "0000000", "0012345"},
        {int32_t{1}, "00000", "00001"},
        {int32_t{-5}, "0;(0)", "(5)"},
        {Value::null(), "#,##0.00;(#,##0.00)", ""},
        {Value::null(), "", ""},
        {1234.5, "", "1234.5"},
        {"Arden Elementary", "", "Arden Elementary"},
    };
    // Each case becomes one field and one text box of a single row, so the whole table is checked
    // with one render.
    std::vector<std::pair<std::string, FieldType>> fields;
    std::vector<Value> row;
    std::vector<ReportControl> boxes;
    int i = 0;
    for (const auto& c : cases) {
        const std::string name = "F" + std::to_string(i);
        // Variant fields let numbers, texts and Nulls stand side by side, each keeping its own
        // type on the way to the formatter.
        fields.push_back({name, FieldType::Variant});
        row.push_back(c.value);
        // Each box has a strip of 300 twips to itself, so none overlaps the next. The 19 cases
        // take 5700 twips and stay on one page.
        boxes.push_back(textBox(QString("txt%1").arg(i), QString::fromStdString(name), 0, 300 * i, 3000, 240, kFont,
                                c.format, Align::Right));
        ++i;
    }
    // After the loop i is the number of cases, which gives the section exactly the height the
    // boxes need.
    Report report(layoutOf({sec(SectionKind::Detail, "Section3", 300 * i, boxes)}));
    report.setDataSource(ReportSource(memoryRows(fields, {row})));
    const RenderedReport r = render(report);
    // The 2.675 case is the delicate one: the nearest double lies just below 2.675, so rounding
    // the stored number would give 2.67. The expected 2.68 comes from rounding the decimal figure
    // as it is written. In the same way -0.5 without decimals becomes (1), not (0).
    for (i = 0; i < static_cast<int>(std::size(cases)); ++i)
        EXPECT_EQ(textOf(r, QString("txt%1").arg(i)), cases[i].expected) << "format " << cases[i].format;
}

TEST_F(ReportEngineTest, GroupedSourcePrintsHeadersFootersAndSums) {
    // Headers are listed from the outer group to the inner one and footers the other way round, so
    // county encloses district. Sums appear in two forms: sumOf controls, which cover the group of
    // their footer or the whole report, and a text box bound to the group's own Aggregate1.
    ReportLayout l = layoutOf({
        sec(SectionKind::PageHeader, "Section1", 300, {label("lblTitle", "Districts", 0, 0, 4000, 240, kFont)}),
        sec(SectionKind::GroupHeader, "Section6", 300, {textBox("txtCounty", "COUNTY_ID", 0, 0, 1000, 240, kFont, "00")}),
        sec(SectionKind::GroupHeader, "Section8", 300,
            {textBox("txtDistrict", "SCHOOL_DISTRICT_NAME", 0, 0, 3000, 240, kFont)}),
        sec(SectionKind::Detail, "Section3", 300,
            {textBox("txtADA", "ADA_TOT", 4000, 0, 1800, 240, kFont, "#,##0.00;(#,##0.00)", Align::Right)}),
        sec(SectionKind::GroupFooter, "Section9", 300,
            {sumOf("sumDistrict", "ADA_TOT", 4000, 0, 1800, 240, kFont, "#,##0.00;(#,##0.00)"),
             textBox("txtAggregate", "Aggregate1", 6000, 0, 1800, 240, kFont, "#,##0.00")}),
        sec(SectionKind::GroupFooter, "Section7", 300,
            {sumOf("sumCounty", "ADA_TOT", 4000, 0, 1800, 240, kFont, "#,##0.00;(#,##0.00)")}),
        sec(SectionKind::PageFooter, "Sec45", 300),
        sec(SectionKind::ReportFooter, "Sect65", 300,
            {label("lblGrand", "Grand Total", 0, 0, 3000, 240, kFont),
             sumOf("sumAll", "ADA_TOT", 4000, 0, 1800, 240, kFont, "#,##0.00;(#,##0.00)")}),
    });
    Report report(l);
    // Levels go from the outermost inwards, in step with the header sections: COUNTY_ID drives
    // Section6 and Section7, SCHOOL_DISTRICT_ID drives Section8 and Section9. Aggregate1 belongs
    // to the district level and can then be bound like a column.
    report.setDataSource(ReportSource(
        districtRows(), {GroupLevel{"COE", {"COUNTY_ID"}, {}},
                         GroupLevel{"Command1", {"SCHOOL_DISTRICT_ID"}, {GroupSum{"Aggregate1", "ADA_TOT"}}}}));
    const RenderedReport r = render(report);
    ASSERT_EQ(r.pageCount(), 1);
    // Nulls add nothing; a group of Nulls sums to nothing.
    const QStringList expected{"Districts", "01",    "Arden", "10.25",   "20.50",       "",       "30.75",
                               "30.75",     "Bellmere", "(4.00)", "(4.00)", "-4.00",   "26.75",  "02",
                               "Corvel",    "",         "",       "",       "",         "Grand Total", "26.75"};
    // Arden gives 10.25 + 20.50 = 30.75, and Bellmere brings county 1 to 30.75 - 4.00 = 26.75.
    // Bellmere's total shows as (4.00) and as -4.00 because Aggregate1 has a format without a
    // negative part. The four empty texts after Corvel are its row, the two district sums and the
    // county sum; empty texts are listed too, so the positions count.
    EXPECT_EQ(r.texts(1), expected);
}

// A group header has nothing to print for when its source has no level, so the job fails with one
// message instead of leaving the section out.
TEST_F(ReportEngineTest, GroupSectionsNeedGroupLevels) {
    Report report(layoutOf({sec(SectionKind::GroupHeader, "Section6", 300,
                                {textBox("txtCounty", "COUNTY_ID", 0, 0, 1000, 240, kFont)}),
                            sec(SectionKind::Detail, "Section3", 300)}));
    report.setDataSource(ReportSource(districtRows()));
    // Called directly, since the fixture's render() treats a failure as a test error.
    EXPECT_FALSE(report.render().has_value());
    ASSERT_EQ(messageTexts().size(), 1u);
}

TEST_F(ReportEngineTest, PageHeaderAndFooterFrameEveryPage) {
    // Body of a page: 15840 - 2 x 720 - 1000 - 500 = 12900, room for twelve rows of 1000.
    ReportLayout l = layoutOf({
        sec(SectionKind::ReportHeader, "Section2", 200, {label("lblCover", "Report header", 0, 0, 3000, 200, kFont)}),
        sec(SectionKind::PageHeader, "Section1", 1000, {label("lblHead", "Head %p", 144, 0, 3000, 240, kFont)}),
        sec(SectionKind::Detail, "Section3", 1000, {textBox("txtName", "SCHOOL_NAME", 144, 100, 4000, 240, kFont)}),
        sec(SectionKind::PageFooter, "Sec45", 500, {label("lblFoot", "Page %p of %P", 144, 100, 9000, 240, kFont)}),
        sec(SectionKind::ReportFooter, "Sect65", 300, {label("lblEnd", "End of report", 144, 0, 3000, 240, kFont)}),
    });
    // A row moves to the next page as a whole. Twelve rows leave 900 twips of the body, in which
    // the text of a thirteenth would fit although its section would not.
    l.sections[2].keepTogether = true;
    std::vector<std::vector<Value>> rows;
    // 25 rows fill two pages of twelve and leave one row for a third, so there is a first, a
    // middle and a last page to look at.
    for (int i = 1; i <= 25; ++i) rows.push_back({Value(QString("School %1").arg(i).toStdString())});
    Report report(l);
    report.setDataSource(ReportSource(memoryRows({{"SCHOOL_NAME", FieldType::Text}}, rows)));
    const RenderedReport r = render(report);

    // Page 1: report header, page header, 12 rows (12000 of the 12700 left); page 2: 13 rows; page 3: the rest.
    ASSERT_EQ(r.pageCount(), 3);
    EXPECT_EQ(r.find("lblCover").size(), 1u);
    // Both margins are 720 twips, and the report header starts right at their corner, above the
    // page header.
    EXPECT_EQ(r.find("lblCover")[0].rect.topLeft(), QPointF(720, 720));
    // On page 1 the page header stands below the report header of 200, at 720 + 200 = 920; later
    // pages have no report header and start at 720.
    EXPECT_EQ(r.find("lblHead", 1)[0].rect.top(), 920);
    EXPECT_EQ(r.find("lblHead", 2)[0].rect.top(), 720);
    EXPECT_EQ(r.find("txtName", 1).size(), 12u);
    EXPECT_EQ(r.find("txtName", 2).size(), 12u);
    EXPECT_EQ(r.find("txtName", 3).size(), 1u);
    // Left edge is margin plus the control's own left, 720 + 144 = 864. The top adds both headers
    // and the control's offset of 100, which makes 2020.
    EXPECT_EQ(r.find("txtName", 1)[0].rect, QRectF(864, 720 + 200 + 1000 + 100, 4000, 240));
    EXPECT_EQ(r.find("txtName", 2)[0].text, "School 13");
    EXPECT_EQ(r.find("txtName", 2)[0].rect.top(), 720 + 1000 + 100);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(textOf(r, "lblHead", page), QString("Head %1").arg(page));
        // Each page knows the total, although pages 1 and 2 are laid out before the last one is
        // complete.
        EXPECT_EQ(textOf(r, "lblFoot", page), QString("Page %1 of 3").arg(page));
        // The footer is fixed to the foot of the paper and does not follow the last row: 15840 -
        // 720 - 500 + 100 = 14720, on the nearly empty page 3 as well.
        EXPECT_EQ(r.find("lblFoot", page)[0].rect.top(), kPaperHeight - 720 - 500 + 100);
    }
    EXPECT_EQ(r.find("lblEnd", 3).size(), 1u);
    // The report footer follows the last row directly: margin 720, page header 1000 and one row of
    // 1000 give 2720.
    EXPECT_EQ(r.find("lblEnd", 3)[0].rect.top(), 720 + 1000 + 1000);
}

// Three rows that would fit on one page. A break before each row gives three pages and not four,
// since the first row needs no new page; a break after each row gives three as well, since nothing
// is opened for the small report footer.
TEST_F(ReportEngineTest, ForcedPageBreaks) {
    struct Case {
        PageBreak pageBreak;
        int pages;
    } cases[] = {{PageBreak::None, 1}, {PageBreak::Before, 3}, {PageBreak::After, 3}};
    for (const auto& c : cases) {
        ReportLayout l = layoutOf({
            sec(SectionKind::ReportHeader, "Section2", 30),
            sec(SectionKind::PageHeader, "Section1", 500, {label("lblHead", "Head", 0, 0, 2000, 240, kFont)}),
            sec(SectionKind::Detail, "Section3", 500, {textBox("txtName", "SCHOOL_NAME", 0, 0, 4000, 240, kFont)}),
            sec(SectionKind::PageFooter, "Sec45", 500, {label("lblFoot", "Page %p of %P", 0, 0, 4000, 240, kFont)}),
            sec(SectionKind::ReportFooter, "Sect65", 30),
        });
        l.sections[2].pageBreak = c.pageBreak;
        Report report(l);
        report.setDataSource(ReportSource(memoryRows({{"SCHOOL_NAME", FieldType::Text}}, {{"A"}, {"B"}, {"C"}})));
        const RenderedReport r = render(report);
        EXPECT_EQ(r.pageCount(), c.pages) << static_cast<int>(c.pageBreak);
        // No page is left without its row: the first row is on page 1, none ends on an empty page.
        EXPECT_EQ(textOf(r, "txtName", 1), "A");
        // The index is the number of names on the last page less one, so this reads the last row
        // wherever it stands.
        EXPECT_EQ(textOf(r, "txtName", r.pageCount(), r.find("txtName", r.pageCount()).size() - 1), "C");
    }
}

// Three boxes show the same long text: one may grow, one is fixed at a single line's height and
// one is fixed at the height of two lines. txtName stands beside them and shows where each row
// begins.
TEST_F(ReportEngineTest, GrowingTextsPushTheirSectionDown) {
    const QString longText =
        "The number of pupils entered for the first grade exceeds the enrolment reported for the prior year.";
    ReportLayout l = layoutOf({
        sec(SectionKind::Detail, "Section3", 600,
            {textBox("txtGrow", "MSG", 144, 100, 1800, 240, kFont, {}, Align::Left, true),
             textBox("txtFixed", "MSG", 4000, 100, 1800, 240, kFont),
             textBox("txtFixedTwo", "MSG", 4000, 100, 1800, 450, kFont),
             textBox("txtName", "SCHOOL_NAME", 6000, 100, 3000, 240, kFont)}),
    });
    Report report(l);
    report.setDataSource(ReportSource(memoryRows({{"MSG", FieldType::Text}, {"SCHOOL_NAME", FieldType::Text}},
                                                 {{longText.toStdString(), "A"}, {"short", "B"}})));
    const RenderedReport r = render(report);
    const auto grow = r.find("txtGrow");
    ASSERT_EQ(grow.size(), 2u);
    // Taken from the font at run time, so the expected positions do not depend on one machine's
    // Courier.
    const double lh = lineHeight(kFont);
    ASSERT_GT(grow[0].lines.size(), 3u);
    // Every wrapped line is measured against the box width, which proves that the wrapping used
    // the same font metrics as the printing.
    for (const auto& line : grow[0].lines)
        EXPECT_LE(metricsFor(kFont).horizontalAdvance(line.text), 1800) << line.text.toStdString();
    QStringList joined;
    for (const auto& line : grow[0].lines) joined << line.text;
    // Joining the lines with single blanks gives the text back, so lines break at blanks only and
    // no word is lost or cut.
    EXPECT_EQ(joined.join(' '), longText);
    EXPECT_DOUBLE_EQ(grow[0].rect.height(), grow[0].lines.size() * lh);
    // A fixed box one line high keeps the text on its line; a taller one wraps and shows what fits.
    ASSERT_EQ(r.find("txtFixed")[0].lines.size(), 1u);
    EXPECT_EQ(r.find("txtFixed")[0].lines[0].text, longText);
    EXPECT_EQ(r.find("txtFixed")[0].rect.height(), 240);
    const auto two = r.find("txtFixedTwo")[0];
    ASSERT_EQ(two.lines.size(), 2u);
    // Wrapping depends on the width alone: the fixed box and the growing one are equally wide and
    // break at the same places.
    EXPECT_EQ(two.lines[0].text, grow[0].lines[0].text);
    EXPECT_EQ(two.lines[1].text, grow[0].lines[1].text);
    EXPECT_EQ(two.rect.height(), 450);
    // The second row starts below the grown first one, the space under the text kept.
    const double grownRow = 600 + (100 + grow[0].lines.size() * lh - 550);
    // The lowest fixed box ends at 100 + 450 = 550 in a section of 600, which leaves 50 twips
    // below it. The grown row is therefore 100 plus the text height plus 50, and the second row's
    // name stands 100 further down.
    EXPECT_NEAR(r.find("txtName")[1].rect.top(), 720 + grownRow + 100, 0.01);
}

// A title of two lines pushes down the rule and the lines under it; what stands beside it stays,
// and a second growth adds to the first.
TEST_F(ReportEngineTest, WhatLiesBelowAGrownTextMovesDown) {
    // The controls are stacked so that each kind of neighbour occurs: lblBeside starts at the
    // title's own top, Shape1 and lblNote lie under the title, lblCounty and Shape2 lie under both
    // growing texts. The title breaks at CR LF and the note at bare LF, and both count as line
    // ends.
    ReportLayout l = layoutOf({
        sec(SectionKind::PageHeader, "Section1", 1200,
            {label("lblTitle", "Attendance\r\nDirect Funded Charter School -- No", 144, 144, 6000, 240, kFont,
                   Align::Center, true),
             label("lblBeside", "Beside", 7000, 144, 2000, 240, kFont),
             bar("Shape1", 144, 432, 9000, 45),
             label("lblNote", "One\nTwo\nThree", 144, 576, 6000, 240, kFont, Align::Left, true),
             label("lblCounty", "County:", 144, 864, 3000, 240, kFont),
             bar("Shape2", 144, 1152, 9000, 45)}),
        sec(SectionKind::Detail, "Section3", 300, {textBox("txtName", "SCHOOL_NAME", 144, 0, 3000, 240, kFont)}),
    });
    Report report(l);
    report.setDataSource(ReportSource(memoryRows({{"SCHOOL_NAME", FieldType::Text}}, {{"A"}})));
    const RenderedReport r = render(report);
    const double lh = lineHeight(kFont);
    const double title = 2 * lh - 240, note = 3 * lh - 240;  // what each grew
    const struct {
        // Control to look up; top is where it should stand, measured from the top of its section.
        const char* control;
        double top;
    } cases[] = {
        {"lblTitle", 144},       {"lblBeside", 144},
        {"Shape1", 432 + title}, {"lblNote", 576 + title},
        {"lblCounty", 864 + title + note}, {"Shape2", 1152 + title + note},
    };
    for (const auto& c : cases) {
        const auto found = r.find(c.control);
        ASSERT_EQ(found.size(), 1u) << c.control;
        EXPECT_NEAR(found[0].rect.top() - r.find("lblTitle")[0].rect.top() + 144, c.top, 0.01) << c.control;
    }
    // The detail row starts where the page header ends, so its top shows the height the header
    // came out at.
    EXPECT_NEAR(r.find("txtName")[0].rect.top() - r.find("lblTitle")[0].rect.top() + 144, 1200 + title + note, 0.01)
        << "the section grew by both";
}

TEST_F(ReportEngineTest, SectionsTallerThanThePageAreSplitBetweenLines) {
    std::string many;
    // One text of 80 lines in a single growing box, higher than a page body of 15840 - 1440 - 2000
    // = 12400 twips.
    for (int i = 1; i <= 80; ++i) many += "Charter school " + std::to_string(i) + "\n";
    // Without the last line feed removed the text would end in an empty 81st line and upset the
    // count below.
    many.pop_back();
    ReportLayout l = layoutOf({
        sec(SectionKind::PageHeader, "Section1", 1000),
        sec(SectionKind::Detail, "Section3", 2160, {textBox("SchoolsList", "LIST", 144, 864, 9780, 2160, kFont, {}, Align::Left, true)}),
        sec(SectionKind::PageFooter, "Sec45", 1000),
    });
    Report report(l);
    report.setDataSource(ReportSource(memoryRows({{"LIST", FieldType::Memo}}, {{many}})));
    const RenderedReport r = render(report);
    ASSERT_EQ(r.pageCount(), 2);
    const auto p1 = r.find("SchoolsList", 1), p2 = r.find("SchoolsList", 2);
    // Each page carries one piece of the same control, under the control's own name.
    ASSERT_EQ(p1.size(), 1u);
    ASSERT_EQ(p2.size(), 1u);
    // The two pieces add up to all 80 lines: none is repeated at the break and none dropped.
    EXPECT_EQ(p1[0].lines.size() + p2[0].lines.size(), 80u);
    EXPECT_EQ(p1[0].lines.front().text, "Charter school 1");
    EXPECT_EQ(p2[0].lines.back().text, "Charter school 80");
    // The second piece starts right under the page header; the control's offset of 864 applied to
    // its first page only.
    EXPECT_EQ(p2[0].rect.top(), 720 + 1000);
    // Nothing runs into the page footer.
    EXPECT_LE(p1[0].rect.top() + p1[0].lines.back().top + p1[0].lines.back().height, kPaperHeight - 720 - 1000);
}

// A heading never stands alone at the foot of a page: a group header, and a heading inside a
// section, go onto the page of the first line after them. Body of a page: 15840 - 2 x 720 - 1000
// - 500 = 12900.
TEST_F(ReportEngineTest, HeadingsGoOverThePageWithTheirFirstLine) {
    {
        SCOPED_TRACE("group header");
        // County 1: its header (600) and eleven rows (1000 each) fill 11600; county 2's header
        // would still fit (12200), its first row would not.
        ReportLayout l = layoutOf({
            sec(SectionKind::PageHeader, "Section1", 1000),
            sec(SectionKind::GroupHeader, "Section6", 600, {textBox("txtCounty", "COUNTY_ID", 144, 0, 1000, 240, kFont)}),
            sec(SectionKind::Detail, "Section3", 1000, {textBox("txtName", "SCHOOL_NAME", 144, 100, 4000, 240, kFont)}),
            sec(SectionKind::PageFooter, "Sec45", 500),
        });
        // The row of county 2 cannot be split, so with its header it needs 1600 twips where 1300
        // are left.
        l.sections[2].keepTogether = true;
        std::vector<std::vector<Value>> rows;
        for (int i = 1; i <= 11; ++i) rows.push_back({Value(int32_t{1}), Value(QString("School %1").arg(i).toStdString())});
        // A single row for county 2, the one whose header would otherwise stand alone: 11600 + 600
        // = 12200 fits in 12900, but 13200 does not.
        rows.push_back({Value(int32_t{2}), Value(std::string("School 12"))});
        Report report(l);
        report.setDataSource(ReportSource(
            memoryRows({{"COUNTY_ID", FieldType::Long}, {"SCHOOL_NAME", FieldType::Text}}, rows),
            {GroupLevel{"Command1", {"COUNTY_ID"}, {}}}));
        const RenderedReport r = render(report);
        ASSERT_EQ(r.pageCount(), 2);
        ASSERT_EQ(r.find("txtCounty", 2).size(), 1u);
        EXPECT_EQ(r.find("txtCounty", 2)[0].text, "2");
        EXPECT_EQ(r.find("txtCounty", 2)[0].rect.top(), 720 + 1000);
        EXPECT_EQ(textOf(r, "txtName", 2), "School 12");
        // Page 1 keeps county 1's header only, so the second header has moved and was not printed
        // twice.
        EXPECT_EQ(r.find("txtCounty", 1).size(), 1u);
    }
    {
        SCOPED_TRACE("heading inside a section");
        // Lines of 300 down the section; the heading at 12600 is the last thing that fits the
        // first page, its line (12900) the first that does not.
        std::vector<ReportControl> controls;
        // 47 labels, at 0, 300 and so on up to 13800, in one section of 14100 twips. It is higher
        // than the body of 12900 and has to be split somewhere.
        for (int top = 0; top <= 13800; top += 300) {
            const bool isHeading = top == 12600;
            ReportControl c = label(isHeading ? QStringLiteral("lblHeading") : QStringLiteral("lblLine%1").arg(top),
                                    QString("Line at %1").arg(top), 144, top, 4000, 240, kFont);
            // The one thing that sets this label apart; without it the heading would fit at the
            // foot of page 1 and stay there.
            c.keepWithNext = isHeading;
            controls.push_back(c);
        }
        Report report(layoutOf({sec(SectionKind::PageHeader, "Section1", 1000),
                                sec(SectionKind::Detail, "Section3", 14100, controls),
                                sec(SectionKind::PageFooter, "Sec45", 500)}));
        // The labels are fixed texts and use no column; the single row is there to print the
        // detail section once.
        report.setDataSource(ReportSource(memoryRows({{"X", FieldType::Long}}, {{Value(int32_t{1})}})));
        const RenderedReport r = render(report);
        ASSERT_EQ(r.pageCount(), 2);
        ASSERT_EQ(r.find("lblHeading", 2).size(), 1u);
        EXPECT_EQ(r.find("lblHeading", 2)[0].rect.top(), 720 + 1000);
        // The distance of 300 between the heading and its line is kept on the new page.
        EXPECT_EQ(r.find("lblLine12900", 2)[0].rect.top(), 720 + 1000 + 300);
        EXPECT_EQ(r.find("lblLine12300", 1).size(), 1u) << "the line above the heading stays on the first page";
    }
}

TEST_F(ReportEngineTest, HiddenSectionsAndControlsPrintNothing) {
    ReportLayout l = layoutOf({
        sec(SectionKind::GroupHeader, "Section4", 300, {textBox("txtCounty", "COUNTY_ID", 0, 0, 1000, 240, kFont)}),
        sec(SectionKind::Detail, "Section3", 300,
            {textBox("txtName", "SCHOOL_NAME", 0, 0, 3000, 240, kFont), textBox("txtADA", "ADA_TOT", 4000, 0, 1000, 240, kFont)}),
    });
    // Visibility is set on the finished Report and not on the layout, the way a caller changes a
    // report before it prints.
    Report report(l);
    report.section(u"Section4").visible = false;
    report.control(u"Section3", u"txtADA").visible = false;
    // The level is still needed, because the hidden header is still a group section; only its
    // printing is suppressed.
    report.setDataSource(ReportSource(districtRows(), {GroupLevel{"Command1", {"COUNTY_ID"}, {}}}));
    const RenderedReport r = render(report);
    EXPECT_TRUE(r.find("txtCounty").empty());
    EXPECT_TRUE(r.find("txtADA").empty());
    // The rows come out in full: hiding the header and one control of the detail leaves the rest
    // untouched.
    ASSERT_EQ(r.find("txtName").size(), 5u);
    EXPECT_EQ(r.find("txtName")[0].rect.top(), 720);  // the hidden header takes no room
}

TEST_F(ReportEngineTest, AMissingColumnFailsTheJobThroughTheErrorEvent) {
    struct Case {
        // Whether the handler switches the engine's own message off, which it does through the
        // reference it is given.
        bool clearShowError;
        size_t messages;
    } cases[] = {{false, 1}, {true, 0}};
    for (const auto& c : cases) {
        messages->clear();
        ReportLayout l = layoutOf({sec(SectionKind::Detail, "Section3", 300,
                                       {textBox("txtCharter", "CHARTERFUNDINGTYPE", 0, 0, 1000, 240, kFont)})});
        // Collects each call of the handler, so the comparison below shows that the event came
        // exactly once and with the right number.
        std::vector<int> seen;
        l.onError = [&](Report&, const ReportError& e, bool& showError) {
            seen.push_back(e.number());
            // The handler can tell what kind of job failed; makePreview() reports itself as
            // Preview.
            EXPECT_EQ(e.job(), JobType::Preview);
            if (c.clearShowError) showError = false;
        };
        Report report(l);
        report.setDataSource(ReportSource(districtRows()));
        // A failed preview is a null pointer, so callers have to test it before they show the
        // window.
        EXPECT_EQ(report.makePreview(), nullptr);
        EXPECT_EQ(seen, std::vector<int>{reporterr::DataFieldNotFound});
        // One message when the handler leaves showError alone, none when it clears it; the job
        // fails in either case.
        ASSERT_EQ(messageTexts().size(), c.messages);
        if (c.messages) {
            // The message names the column, which is all a user has to find the wrong field by.
            EXPECT_NE(messageTexts()[0].find("CHARTERFUNDINGTYPE"), std::string::npos);
            EXPECT_EQ(messages->last().title, "Corvanta");
        }
    }
}

TEST_F(ReportEngineTest, PrintingWithoutAPrinterGivesThePrinterMessageOnce) {
    ReportLayout l = layoutOf({sec(SectionKind::Detail, "Section3", 300, {label("lbl", "text", 0, 0, 1000, 240, kFont)})});
    l.onError = printerCheck;
    Report report(l);
    EXPECT_FALSE(report.printReport());
    // One message in all: the handler's text takes the place of the engine's own and does not come
    // on top of it.
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_EQ(messages->last().text,
              "Cannot print due to a problem with the current printer setup.\r\n"
              "Try one or more of the following:\r\n"
              "*Check the printer by printing a test page from the system's printer settings.\r\n"
              "*Make sure the printer is turned on and online.\r\n"
              "*Reinstall the printer driver.");
    EXPECT_EQ(messages->last().icon, MsgIcon::Information);
    EXPECT_EQ(messages->last().title, "Corvanta");
}

TEST_F(ReportEngineTest, WithAPrinterTheCheckLeavesTheErrorToTheRunTime) {
    // With a printer reported as present, printerCheck has nothing to say and leaves the message
    // to the engine.
    printing::setPrinterProbe([] { return true; });
    ReportLayout l = layoutOf({sec(SectionKind::Detail, "Section3", 300, {textBox("txt", "NOPE", 0, 0, 1000, 240, kFont)})});
    l.onError = printerCheck;
    Report report(l);
    report.setDataSource(ReportSource(districtRows()));
    // An export and not a print job, and still the same handler sees the error.
    EXPECT_FALSE(report.exportPdf(QString::fromStdString(dir.file("x.pdf"))));
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_NE(messageTexts()[0].find("DataField 'NOPE' not found"), std::string::npos);
}

// A layout with an orientation of its own keeps it whatever the program is set to; Default alone
// follows the setting, in which 1 is portrait and 2 landscape.
TEST_F(ReportEngineTest, OrientationIsTheJobsOwn) {
    struct Case {
        Orientation layout;
        int32_t programSetting;
        Orientation expected;
        const char* pdfSize;
    } cases[] = {
        {Orientation::Default, 1, Orientation::Portrait, "612 x 792 pts (letter)"},
        {Orientation::Default, 2, Orientation::Landscape, "792 x 612 pts (letter)"},
        {Orientation::Landscape, 1, Orientation::Landscape, "792 x 612 pts (letter)"},
        {Orientation::Portrait, 2, Orientation::Portrait, "612 x 792 pts (letter)"},
    };
    for (const auto& c : cases) {
        Utilities::SetPrinterOrientation(c.programSetting);
        ReportLayout l = layoutOf({sec(SectionKind::PageHeader, "Section1", 300, {label("lbl", "Oriented", 0, 0, 3000, 240, kFont)})});
        l.orientation = c.layout;
        Report report(l);
        const RenderedReport r = render(report);
        EXPECT_EQ(r.orientation, c.expected);
        // Turning the page swaps the sides, so a landscape page is as wide as the portrait paper
        // is high, 15840.
        EXPECT_EQ(r.pageWidth, c.expected == Orientation::Landscape ? kPaperHeight : kPaperWidth);
        // Printed onto a printer whose output is a file, in the job's orientation.
        const std::string path = dir.file("oriented.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        printer.setPageSize(QPageSize(QPageSize::Letter));  // a printer loaded with Letter
        // The printer was set to Letter but given no orientation, so the turned page in the file
        // must come from the job.
        ASSERT_TRUE(report.print(printer));
        // Read from the finished file, in points: 12240 x 15840 twips are 612 x 792.
        EXPECT_EQ(corvanta::testing::pdfInfo(path, "Page size:"), c.pdfSize);
        EXPECT_NE(corvanta::testing::pdfText(path).find("Oriented"), std::string::npos);
        EXPECT_EQ(Utilities::GetPrinterOrientation(), c.programSetting);  // the program's setting is untouched
    }
}

// A page laid out for Letter goes onto the paper of the printer, as Printer Setup chose it: at its
// own size where it fits (Legal), else shrunk evenly by the smaller ratio of the two papers (A4 is
// narrower than Letter), never cut; each job in its own orientation.
TEST_F(ReportEngineTest, ALetterPageGoesWholeOntoThePrintersPaper) {
    // printerChoice() is shared by the whole program. Restoring it in a destructor also covers the
    // ASSERT lines, which leave the test early.
    struct KeepChoice {
        PrinterChoice kept = printerChoice();
        ~KeepChoice() { printerChoice() = kept; }
    } keep;
    constexpr double kA4OnLetter = 210.0 / 215.9;  // the widths; A4 is the taller paper
    struct Case {
        QPageSize::PageSizeId paper;
        Orientation orientation;
        // Factor by which a position on Letter shrinks on this paper. For A4 it is 210 / 215.9,
        // about 0.973, both ways: upright the width is the tighter side, and lying down the same
        // 210 mm become the height.
        double fit;
    } cases[] = {
        {QPageSize::Legal, Orientation::Portrait, 1.0},
        {QPageSize::Legal, Orientation::Landscape, 1.0},
        {QPageSize::A4, Orientation::Portrait, kA4OnLetter},
        {QPageSize::A4, Orientation::Landscape, kA4OnLetter},
    };
    for (const Case& c : cases) {
        const bool landscape = c.orientation == Orientation::Landscape;
        SCOPED_TRACE(QPageSize(c.paper).name().toStdString() + (landscape ? " landscape" : " portrait"));
        // A page filled to a sixth of an inch from Letter's right edge, its footer a twelfth from its foot.
        const int paperWidth = landscape ? 15840 : 12240;
        // The right label ends at 720 + paperWidth - 960, that is 240 twips from the paper's edge,
        // and the footer's box of 60 + 240 fills its section of 300 down to the bottom margin of
        // 120. Little is left on either side, so a page printed too large would lose something.
        ReportLayout l = layoutOf({sec(SectionKind::PageHeader, "Section1", 300,
                                       {label("lblLeft", "TopLeft", 0, 0, 3000, 240, kFont),
                                        label("lblRight", "RightEdge", paperWidth - 960 - 3000, 0, 3000, 240, kFont,
                                              Align::Right)}),
                                   sec(SectionKind::PageFooter, "Section2", 300,
                                       {label("lblFoot", "FootLine", 0, 60, 3000, 240, kFont)})});
        l.marginRight = 240;
        l.marginBottom = 120;
        // 960 is the left margin of 720 plus the right one of 240, so the page is exactly as wide
        // as Letter.
        l.width = paperWidth - 960;
        l.orientation = c.orientation;
        Report report(l);
        const RenderedReport rendered = render(report);
        // The layout must not know the target paper: shrinking belongs to printing, or it would be
        // applied twice.
        ASSERT_EQ(rendered.scale, 1.0) << "laid out at the size of Letter";
        // Prints the same rendered pages on the given paper. The choice is set first, and
        // setUpPrinter() then brings it to the printer, as in a job without a dialog.
        auto printOn = [&](QPageSize::PageSizeId paper, const std::string& path) {
            printerChoice() = {};
            printerChoice().pageSize = QPageSize(paper);
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(path));
            report.setUpPrinter(printer, rendered);
            EXPECT_TRUE(report.printRendered(rendered, printer));
            return firstPdfPage(path);
        };
        // The page on Letter serves as the measure, so the test needs no positions calculated from
        // font metrics.
        const PdfPage letter = printOn(QPageSize::Letter, dir.file("letter.pdf"));
        const std::string path = dir.file("fitted.pdf");
        const PdfPage page = printOn(c.paper, path);
        QSizeF paper = QPageSize(c.paper).size(QPageSize::Point);
        // QPageSize always gives the upright size, so the sides are swapped for a landscape page.
        if (landscape) paper.transpose();
        EXPECT_NEAR(page.size.width(), paper.width(), 0.5);
        EXPECT_NEAR(page.size.height(), paper.height(), 0.5);
        for (const char* word : {"TopLeft", "RightEdge", "FootLine"}) {
            SCOPED_TRACE(word);
            const QRectF at = page.word(word), own = letter.word(word);
            // A word that was not printed comes back as a null rectangle, whose edges of 0 would
            // pass the two checks that follow.
            ASSERT_FALSE(at.isNull()) << "printed";
            EXPECT_LE(at.right(), page.size.width()) << "nothing cut";
            EXPECT_LE(at.bottom(), page.size.height()) << "nothing cut";
            // Where it stands on Letter, shrunk evenly from the paper's top left corner.
            EXPECT_NEAR(at.left(), own.left() * c.fit, 0.5);
            // The right edge is 612 - 12 = 600 points on Letter and 600 x 0.973, about 584, on A4,
            // which is 595 wide.
            EXPECT_NEAR(at.right(), own.right() * c.fit, 0.5);
            EXPECT_NEAR(at.top(), own.top() * c.fit, 0.5);
        }
        // At its own size the page would lose its right edge (A4 upright) or its foot (A4 landscape).
        bool overhangs = false;
        for (const auto& [text, box] : letter.words)
            overhangs = overhangs || box.right() > page.size.width() || box.bottom() > page.size.height();
        // Shows that the cases are strict enough: printed unshrunk, the 600 points would run past
        // A4's 595, whereas nothing overhangs on Legal.
        EXPECT_EQ(overhangs, c.fit < 1);
    }
}

// The jobs of a run without a printer go into one PDF file, each in its own orientation, titled
// for the run rather than for its first job; the file is written when the run ends, and a run that
// printed nothing writes none.
TEST_F(ReportEngineTest, AOneFileRunHoldsEveryJobInItsOwnOrientation) {
    const std::string path = dir.file("run.pdf");
    // Each call builds, prints and drops its own report, so the output has to keep the pages after
    // the Report is gone.
    auto job = [&](const char* text, Orientation o) {
        ReportLayout l = layoutOf({sec(SectionKind::PageHeader, "Section1", 300, {label("lbl", text, 0, 0, 3000, 240, kFont)})});
        l.orientation = o;
        Report report(l);
        return report.printReport(false);
    };
    {
        // Constructing the object makes it the program's print output; printReport() finds it
        // through printOutput() and needs no argument for it.
        PdfFileOutput run(QString::fromStdString(path), QStringLiteral("Reports - Brannoch - P-2 - 2003-04"));
        EXPECT_EQ(printOutput(), &run);
        EXPECT_TRUE(job("First form", Orientation::Portrait));
        EXPECT_TRUE(job("Second form", Orientation::Landscape));
        EXPECT_TRUE(job("Third form", Orientation::Portrait));
        EXPECT_FALSE(std::filesystem::exists(path)) << "written when the run ends";
        // Writes the collected pages. Up to this point nothing is on the disk, and the block's end
        // then takes the output out of use.
        EXPECT_TRUE(run.finish());
    }
    EXPECT_EQ(printOutput(), nullptr) << "the run's output is gone with it";
    EXPECT_EQ(corvanta::testing::pdfInfo(path, "Pages:"), "3");
    EXPECT_EQ(corvanta::testing::pdfInfo(path, "Title:"), "Reports - Brannoch - P-2 - 2003-04");
    const std::string text = corvanta::testing::pdfText(path);
    // The jobs stand in the file in the order in which they were printed.
    EXPECT_LT(text.find("First form"), text.find("Second form"));
    EXPECT_LT(text.find("Second form"), text.find("Third form"));
    const QString sizes = QString::fromStdString(corvanta::testing::pdfInfo(path, "Page size:"));
    EXPECT_EQ(sizes.toStdString(), "612 x 792 pts (letter)") << "the first page portrait";
    QProcess info;
    // pdfinfo lists the size of each page only when it is given a range; without one it names the
    // first page alone, as above.
    info.start("pdfinfo", {"-f", "1", "-l", "3", QString::fromStdString(path)});
    ASSERT_TRUE(info.waitForFinished());
    const QString pages = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(QRegularExpression(R"(Page\s+2 size:\s+792 x 612)").match(pages).hasMatch()) << pages.toStdString();
    EXPECT_TRUE(QRegularExpression(R"(Page\s+3 size:\s+612 x 792)").match(pages).hasMatch()) << pages.toStdString();

    const std::string none = dir.file("none.pdf");
    PdfFileOutput empty(QString::fromStdString(none), QStringLiteral("None"));
    // Having nothing to write counts as success, so a caller must not take true as proof that the
    // file exists.
    EXPECT_TRUE(empty.finish());
    EXPECT_FALSE(std::filesystem::exists(none));
}

TEST_F(ReportEngineTest, ALayoutWiderThanThePaperIsShrunkToFit) {
    // The label reaches 14000 + 1114 = 15114, the full width of the layout, which with the margins
    // of 1440 makes 16554 twips, more than landscape Letter has.
    ReportLayout l = layoutOf({sec(SectionKind::Detail, "Section3", 300, {label("lbl", "Wide", 14000, 0, 1114, 240, kFont)})});
    l.width = 15114;
    l.orientation = Orientation::Landscape;
    Report report(l);
    const RenderedReport r = render(report);
    // 15840 / 16554, about 0.957. Height is shrunk by the same factor, so the page is laid out
    // about 12792 high and comes down to 12240.
    EXPECT_NEAR(r.scale, 15840.0 / (15114 + 1440), 1e-9);
    EXPECT_NEAR(r.pageWidth * r.scale, 15840, 1e-6);
    EXPECT_NEAR(r.pageHeight * r.scale, 12240, 1e-6);
}

TEST_F(ReportEngineTest, PdfHoldsTheReportsText) {
    ReportLayout l = layoutOf({
        sec(SectionKind::PageHeader, "Section1", 500, {label("lblTitle", "District ADA", 144, 0, 6000, 300, courier(11.25), Align::Center)}),
        sec(SectionKind::Detail, "Section3", 300,
            {textBox("txtName", "SCHOOL_NAME", 144, 0, 4000, 240, kFont),
             textBox("txtADA", "ADA_TOT", 6000, 0, 1800, 240, kFont, "#,##0.00;(#,##0.00)", Align::Right)}),
        sec(SectionKind::PageFooter, "Sec45", 500, {label("lblFoot", "Page %p of %P", 144, 0, 9000, 240, kFont, Align::Center)}),
    });
    Report report(l);
    report.setDataSource(ReportSource(districtRows()));
    report.setPrintTime(printTime());
    const std::string path = dir.file("report.pdf");
    ASSERT_TRUE(report.exportPdf(QString::fromStdString(path)));
    // Text is read back out of the PDF, so the report must have been written as text and not as a
    // picture.
    const std::string text = corvanta::testing::pdfText(path);
    for (const char* expected : {"District ADA", "Arden Elementary", "10.25", "Bellmere Elementary", "(4.00)", "Page 1 of 1"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(corvanta::testing::pdfInfo(path, "Pages:"), "1");

    // A file that cannot be written fails the job through the Error event.
    EXPECT_FALSE(report.exportPdf(QString::fromStdString(dir.file("missing/folder/report.pdf"))));
    // One message in total: the export that succeeded before added none.
    ASSERT_EQ(messageTexts().size(), 1u);
    // The message carries the error number in brackets.
    EXPECT_NE(messageTexts()[0].find("(75)"), std::string::npos);
}

TEST_F(ReportEngineTest, PreviewWindowPagesZoomsPrintsAndSaves) {
    ReportLayout l = layoutOf({
        sec(SectionKind::PageHeader, "Section1", 500, {label("lblTitle", "Preview", 144, 0, 4000, 240, kFont)}),
        sec(SectionKind::Detail, "Section3", 5000, {textBox("txtName", "SCHOOL_NAME", 144, 0, 4000, 240, kFont)}),
        sec(SectionKind::PageFooter, "Sec45", 500),
    });
    // Two rows of 5000 fit in a body of 15840 - 1440 - 1000 = 13400 and a third does not, so five
    // rows give the three pages used below.
    l.sections[1].keepTogether = true;
    l.caption = "District report";
    l.onError = printerCheck;
    Report report(l);
    report.setDataSource(ReportSource(districtRows()));
    auto preview = report.makePreview();
    ASSERT_NE(preview, nullptr);
    preview->show();
    // The window must really be on the screen before its size is read and clicks are sent to it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
    EXPECT_EQ(preview->windowTitle(), "District report");
    // 400 twips are 26.7 pixels at 15 twips each, and 520 less 27 leaves 493.
    EXPECT_EQ(preview->size(), QSize(740, 493)) << "740 by 520 with its caption bar of 400 twips";

    auto* pageLabel = preview->findChild<QLabel*>("lblPage");
    ASSERT_NE(pageLabel, nullptr);
    EXPECT_EQ(pageLabel->text(), "Page 1 of 3");
    QTest::mouseClick(preview->findChild<QToolButton*>("cmdNextPage"), Qt::LeftButton);
    EXPECT_EQ(pageLabel->text(), "Page 2 of 3");
    QTest::mouseClick(preview->findChild<QToolButton*>("cmdLastPage"), Qt::LeftButton);
    EXPECT_EQ(pageLabel->text(), "Page 3 of 3");
    // The button goes dead on the last page, so the preview cannot be paged past the end.
    EXPECT_FALSE(preview->findChild<QToolButton*>("cmdNextPage")->isEnabled());
    // The key is sent to the window and not to a button: paging works from the keyboard as well.
    QTest::keyClick(preview.get(), Qt::Key_PageUp);
    EXPECT_EQ(preview->currentPage(), 2);

    auto* canvas = preview->findChild<QWidget*>("picPage");
    auto* zoom = preview->findChild<QComboBox*>("cboZoom");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(zoom, nullptr);
    zoom->setCurrentText("50%");
    const int half = canvas->width();
    zoom->setCurrentText("100%");
    // The canvas has 24 pixels that do not zoom. Taken off both widths, the page at 100% is twice
    // the page at 50%, give or take the rounding.
    EXPECT_NEAR(canvas->width() - 24, 2 * (half - 24), 2);

    // No printer: the printer message once, no other box.
    QTest::mouseClick(preview->findChild<QToolButton*>("cmdPrint"), Qt::LeftButton);
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_EQ(messages->last().text.rfind("Cannot print due to a problem with the current printer setup.", 0), 0u);

    // The pages shown can still be saved as a PDF.
    const std::string path = dir.file("preview.pdf");
    // The answer to the save dialog is queued before the click that opens it.
    messages->file(path);
    QTest::mouseClick(preview->findChild<QToolButton*>("cmdSavePdf"), Qt::LeftButton);
    EXPECT_EQ(corvanta::testing::pdfInfo(path, "Pages:"), "3");
    EXPECT_NE(corvanta::testing::pdfText(path).find("Bellmere Elementary"), std::string::npos);
    messages->file(std::nullopt);  // Cancel writes nothing
    // The file from the first save is deleted, so its absence after Cancel shows that nothing was
    // written.
    std::filesystem::remove(path);
    QTest::mouseClick(preview->findChild<QToolButton*>("cmdSavePdf"), Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The dialog starts in the Export folder at the report's and the LEA's name; a name typed
    // without ".pdf" gets it.
    const std::string typed = dir.file("typed");
    messages->file(typed);
    QTest::mouseClick(preview->findChild<QToolButton*>("cmdSavePdf"), Qt::LeftButton);
    EXPECT_TRUE(std::filesystem::exists(typed + ".pdf"));
    // The name as typed must not turn up as a second file beside the one with the ending.
    EXPECT_FALSE(std::filesystem::exists(typed));
    EXPECT_EQ(messages->last().kind, MsgKind::SaveFile);
    // The suggestion comes from pdfNameFor(), applied to the window's caption.
    EXPECT_EQ(messages->last().startPath,
              programFolder() + "/Export/" + pdfNameFor(preview->windowTitle()).toStdString() + ".pdf");

    QTest::mouseClick(preview->findChild<QToolButton*>("cmdClose"), Qt::LeftButton);
    EXPECT_FALSE(preview->isVisible());
}

// The preview's Print opens on Printer Setup's printer and paper, prints the pages and copies
// chosen in its dialog on that paper in the job's orientation, and offers no print to a file (the
// preview's "Save as PDF" writes that file whole).
TEST_F(ReportEngineTest, ThePreviewsPrintTakesPrinterSetupsPaperAndTheChosenPages) {
    // Print is refused early without a printer, so the probe has to report one before the dialog
    // can open.
    printing::setPrinterProbe([] { return true; });
    // Puts the shared printer choice back however the test ends.
    struct KeepChoice {
        PrinterChoice kept = printerChoice();
        ~KeepChoice() { printerChoice() = kept; }
    } keep;
    printerChoice() = {};
    printerChoice().pageSize = QPageSize(QPageSize::Legal);
    ReportLayout l = layoutOf({
        sec(SectionKind::PageHeader, "Section1", 500, {label("lblTitle", "Preview", 144, 0, 4000, 240, kFont)}),
        sec(SectionKind::Detail, "Section3", 5000, {textBox("txtName", "SCHOOL_NAME", 144, 0, 4000, 240, kFont)}),
        sec(SectionKind::PageFooter, "Sec45", 500, {label("lblPageNo", "Page %p of %P", 144, 0, 4000, 240, kFont)}),
    });
    l.sections[1].keepTogether = true;
    l.caption = "District report";
    l.onError = printerCheck;
    Report report(l);
    report.setDataSource(ReportSource(districtRows()));
    auto preview = report.makePreview();
    ASSERT_NE(preview, nullptr);
    preview->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
    ASSERT_EQ(preview->rendered().pageCount(), 3);
    JobRecorder recorder;  // takes the preview's print job in the printer's place

    struct Case {
        const char* name;
        // First and last page to enter in the dialog, counted from 1.
        int from, to;  // 0: every page
        int copies;
        // Pages of the preview that must reach the printer, in this order.
        std::vector<int> printed;
    } cases[] = {
        {"every page", 0, 0, 1, {1, 2, 3}},
        {"pages 2-2", 2, 2, 1, {2}},
        {"pages 2-3, two copies", 2, 3, 2, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clear();
        // Set up before the click on cmdPrint, which does not return while the dialog is open. All
        // that happens inside the dialog, filling it in and pressing its button included,
        // therefore has to take place in this callback.
        corvanta::testing::ModalWatcher watcher([&](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            auto* paper = modal->findChild<QComboBox*>("cboPaperSize");
            auto* printers = modal->findChild<QComboBox*>("cboPrinter");
            auto* range = modal->findChild<QRadioButton*>("optPageRange");
            auto* from = modal->findChild<QSpinBox*>("spnFromPage");
            auto* to = modal->findChild<QSpinBox*>("spnToPage");
            auto* copies = modal->findChild<QSpinBox*>("spnCopies");
            // If another dialog has come up, it is closed here; otherwise the click would never
            // return and the test would hang.
            if (!paper || !printers || !range || !from || !to || !copies) {
                ADD_FAILURE() << "not the program's print dialog: " << modal->metaObject()->className();
                if (dialog) dialog->reject();
                return;
            }
            EXPECT_EQ(modal->windowTitle(), "Print");
            // Compared by size, since a driver may give the same paper a name of its own.
            EXPECT_TRUE(paper->currentData().value<QPageSize>().isEquivalentTo(QPageSize(QPageSize::Legal)))
                << "starts on Printer Setup's paper, not " << paper->currentText().toStdString();
            // Each entry has to be a real printer of the machine, so an extra entry for printing
            // into a file would be noticed.
            for (int i = 0; i < printers->count(); ++i)
                EXPECT_TRUE(QPrinterInfo::availablePrinterNames().contains(printers->itemText(i)))
                    << "no print to a file: " << printers->itemText(i).toStdString();
            // The range ends at the preview's page count, so no page beyond the report can be
            // asked for.
            EXPECT_EQ(to->maximum(), 3);
            // With 0 the range stays as the dialog opened, which has to mean every page.
            if (c.from) {
                range->click();
                from->setValue(c.from);
                to->setValue(c.to);
            }
            copies->setValue(c.copies);
            QTest::mouseClick(modal->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        QTest::mouseClick(preview->findChild<QToolButton*>("cmdPrint"), Qt::LeftButton);
        EXPECT_EQ(watcher.seen, 1);
        ASSERT_EQ(recorder.jobs().size(), 1u) << "one print job";
        const PrintJobRecord& job = recorder.jobs().front();
        EXPECT_EQ(QPageSize(job.paper).name().toStdString(), "Legal");
        EXPECT_EQ(job.orientation, Orientation::Portrait);
        EXPECT_EQ(job.jobName, "District report");
        // Copies are passed on with the job and not made by repeating pages: two copies of two
        // pages still hold two pages.
        EXPECT_EQ(job.copies, c.copies);
        ASSERT_EQ(job.rendered.pageCount(), static_cast<int>(c.printed.size()));
        // The job counts its own pages from 1 while printed holds the preview's numbers. For the
        // range 2-3, job page 1 is compared with preview page 2.
        for (size_t i = 0; i < c.printed.size(); ++i)
            EXPECT_EQ(job.rendered.texts(static_cast<int>(i) + 1), preview->rendered().texts(c.printed[i]))
                << "page " << c.printed[i];
    }
    // The recorder still holds the last case, pages 2-3. Its first page reads "Page 2 of 3": the
    // numbers are those of the whole report and are not counted anew for the part printed.
    EXPECT_EQ(textOf(recorder.jobs().front().rendered, "lblPageNo"), "Page 2 of 3");

    // Cancel prints nothing.
    recorder.clear();
    corvanta::testing::ModalWatcher cancel([](QWidget* modal) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
    QTest::mouseClick(preview->findChild<QToolButton*>("cmdPrint"), Qt::LeftButton);
    // The dialog did open, so the empty record that follows is due to Cancel and not to a print
    // that never started.
    EXPECT_EQ(cancel.seen, 1);
    EXPECT_TRUE(recorder.jobs().empty());
    EXPECT_TRUE(messageTexts().empty());
    preview->reject();
}

namespace {

// The smallest unit that has a name wins: school before district before county. With none of the
// three the report's name stands alone, without a dash behind it.
TEST_F(ReportEngineTest, ThePdfNameIsTheReportsAndTheLeas) {
    GlobalParam& g = app().gGlobalParam;
    // A full copy, since g refers to the live global that the loop overwrites.
    const GlobalParam kept = g;
    struct Case { const char* county; const char* district; const char* school; const char* name; };
    for (const Case& c : {Case{"Brannoch", "Dunmere Unified", "", "Status - Dunmere Unified"},
                          Case{"Brannoch", "Dunmere Unified", "Kestrel Charter", "Status - Kestrel Charter"},
                          Case{"Brannoch", "", "", "Status - Brannoch"}, Case{"", "", "", "Status"}}) {
        g.CountyName = c.county, g.DistrictName = c.district, g.SchoolName = c.school;
        EXPECT_EQ(pdfNameFor("Status").toStdString(), c.name);
    }
    g = kept;
    // A preview caption of the program's five parts gives form, LEA, period and year, without the
    // header's labels.
    struct Caption { const char* caption; const char* name; };
    // The caption's parts are form, year, period, county and district; the name puts them in the
    // order form, LEA, period, year. An empty district falls back to the county, as in the second
    // caption. "Fiscal Year:" and "District :" are dropped as labels, whereas "FY" is part of the
    // value and stays.
    for (const Caption& c :
         {Caption{"Attendance School District \\ Fiscal Year:  2003-04 \\ P-2 \\ County : Brannoch \\ District : "
                  "Ashgrove Elementary School District",
                  "Attendance School District - Ashgrove Elementary School District - P-2 - 2003-04"},
          Caption{"Attendance School District \\  2003-04 \\ P-2 \\ Brannoch \\ ",
                  "Attendance School District - Brannoch - P-2 - 2003-04"},
          Caption{"Infant Funding \\ FY 2003-04 \\ Annual \\ Brannoch \\ Dunmere SELPA",
                  "Infant Funding - Dunmere SELPA - Annual - FY 2003-04"}}) {
        EXPECT_EQ(pdfNameFor(c.caption).toStdString(), c.name);
    }
    // Characters a file name cannot hold, and a leading dot, do not reach the dialog.
    messages->file(std::nullopt);
    // The two leading dots go, and each slash, colon and question mark becomes an underscore, so
    // "../A/B: C?" is offered as "_A_B_ C_". With the slashes gone the suggestion cannot point
    // outside the Export folder. Cancel gives an empty name.
    EXPECT_TRUE(askPdfFileName("../A/B: C?").isEmpty());
    EXPECT_EQ(messages->last().startPath, programFolder() + "/Export/_A_B_ C_.pdf");
}

// Printer Setup chooses a printer and paper and prints nothing: no Print button.
TEST_F(ReportEngineTest, PrinterSetupIsAPageAndPrinterDialog) {
    PrinterSetupDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Printer Setup");
    auto* paper = dialog.findChild<QComboBox*>("cboPaperSize");
    ASSERT_NE(paper, nullptr);
    ASSERT_NE(dialog.findChild<QComboBox*>("cboPrinter"), nullptr);
    // Looks at every button of the dialog and not only at the button box.
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) EXPECT_FALSE(b->text().contains("Print"));
    // Kept because accept() below changes the choice for the whole program.
    const PrinterChoice kept = printerChoice();
    // A printer's driver names its papers in its own words ("US Legal"): the list is searched by size.
    int legal = -1;
    // Stops at the first paper of Legal's size; -1 is left when the list has none, which the next
    // check reports.
    for (int i = 0; i < paper->count() && legal < 0; ++i)
        if (paper->itemData(i).value<QPageSize>().isEquivalentTo(QPageSize(QPageSize::Legal))) legal = i;
    ASSERT_GE(legal, 0);
    paper->setCurrentIndex(legal);
    // Accepting is what stores the choice; turning the list alone does not reach printerChoice()
    // in this test.
    dialog.accept();
    EXPECT_TRUE(printerChoice().pageSize.isEquivalentTo(QPageSize(QPageSize::Legal)));
    QPrinter printer;
    // The stored choice must also arrive at a new QPrinter, as this is the way a job without a
    // dialog gets its paper.
    applyPrinterChoice(printer);
    EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::Legal)));
    printerChoice() = kept;
}

// Four printers in place of the machine's: "Office", the default, with Letter (and, as drivers
// name it, "Letter (Borderless)" of the same size), Legal and A4;
// "Plotter" without Legal, its first paper Tabloid and its own A4; "Attic", listed first; "Raw", a
// raw queue, which names no papers and no default paper. A printer it does not list has no papers,
// as the print system gives none for it; remove() deletes one from the system while it is in use,
// setDefault("") leaves the machine without a default printer.
class StandInPrinters {
public:
    // Replaces the three questions asked of the print system: which printers there are, which is
    // the default and which papers one has. The functions capture this and answer from the members
    // at each call, so remove() and setDefault() take effect at once, even while a dialog is open.
    StandInPrinters() {
        setPrinterCatalog({[this] { return listed_; }, [this] { return default_; },
                           [this](const QString& name) {
                               // A deleted printer and the raw queue look alike from here: no
                               // papers and no default paper.
                               if (!listed_.contains(name) || name == "Raw") return PrinterPapers{};
                               if (name == "Plotter")
                                   return PrinterPapers{{page(QPageSize::Tabloid), page(QPageSize::Letter), page(QPageSize::A4)},
                                                        page(QPageSize::A4)};
                               return PrinterPapers{{page(QPageSize::Letter), borderlessLetter(), page(QPageSize::Legal),
                                                     page(QPageSize::A4)},
                                                    page(QPageSize::Letter)};
                           }});
    }
    // The catalog has to be taken back before the object dies, because its functions hold a
    // pointer to it. An object made per case thus also resets the printer choice between cases.
    ~StandInPrinters() {
        setPrinterCatalog({});
        printerChoice() = kept_;
    }
    // A copy would leave the catalog's functions pointing at the first object, and either
    // destructor would withdraw the catalog from the other.
    StandInPrinters(const StandInPrinters&) = delete;
    StandInPrinters& operator=(const StandInPrinters&) = delete;
    static QPageSize page(QPageSize::PageSizeId id) { return QPageSize(id); }
    // Has Letter's size under another name, so a search by size alone finds two candidates and the
    // test can see which one is taken.
    static QPageSize borderlessLetter() { return QPageSize(QSizeF(8.5, 11), QPageSize::Inch, "Letter (Borderless)"); }
    void remove(const QString& name) { listed_.removeAll(name); }
    void setDefault(const QString& name) { default_ = name; }

private:
    // "Attic" comes first and is not the default, so a fall back to the first entry can be told
    // from one to the default printer.
    QStringList listed_{"Attic", "Office", "Plotter", "Raw"};
    QString default_ = "Office";
    // Read while the object is being made, so it has to be created before a test assigns
    // printerChoice().
    PrinterChoice kept_ = printerChoice();
};

QString paperShown(const QWidget& dialog) {
    // Reads the paper stored with the entry and not the text on show, which gives Qt's name for
    // it, such as "Letter / ANSI A".
    return dialog.findChild<QComboBox*>("cboPaperSize")->currentData().value<QPageSize>().name();
}

// Printer Setup shows the printer and paper a job without the dialog then takes. A printer without
// the chosen paper shows its own default paper, not its first; a printer chosen that has since gone
// gives way to the default printer, not the first listed, and the paper is checked against that
// one; a raw queue, which names no papers, takes the paper chosen, else Letter, never the paper its
// printer happens to be loaded with (A5 here).
TEST_F(ReportEngineTest, PrinterSetupShowsThePrinterAndPaperTheJobTakes) {
    StandInPrinters printers;
    // A QPageSize made without arguments is invalid and stands for no paper chosen.
    const QPageSize none;
    struct Case {
        const char* name;
        // Printer name and paper as Printer Setup would have kept them; an empty name means the
        // default printer.
        PrinterChoice chosen;
        const char* switchTo;  // the printer the user then picks in the list; null: none
        const char* printer;   // the printer shown
        const char* paper;     // the paper shown, and the paper a job takes without the dialog
    } cases[] = {
        {"Legal on the default printer", {"", StandInPrinters::page(QPageSize::Legal)}, nullptr, "Office", "Legal"},
        {"its own Letter, not the borderless paper of that size", {"", none}, nullptr, "Office", "Letter / ANSI A"},
        {"Legal, then the printer without it", {"", StandInPrinters::page(QPageSize::Legal)}, "Plotter", "Plotter", "A4"},
        {"Legal on the printer without it", {"Plotter", StandInPrinters::page(QPageSize::Legal)}, nullptr, "Plotter", "A4"},
        {"the printer's own paper", {"Plotter", none}, nullptr, "Plotter", "A4"},
        {"a printer gone", {"Garage", StandInPrinters::page(QPageSize::Legal)}, nullptr, "Office", "Legal"},
        {"a printer gone, its paper not on the default printer", {"Garage", StandInPrinters::page(QPageSize::Tabloid)},
         nullptr, "Office", "Letter / ANSI A"},
        {"a raw queue, no paper chosen", {"Raw", none}, nullptr, "Raw", "Letter / ANSI A"},
        {"a raw queue, Tabloid chosen", {"Raw", StandInPrinters::page(QPageSize::Tabloid)}, nullptr, "Raw", "Tabloid / ANSI B"},
        {"Legal, then the raw queue", {"", StandInPrinters::page(QPageSize::Legal)}, "Raw", "Raw", "Legal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the dialog is made, which reads the choice when it opens.
        printerChoice() = c.chosen;
        PrinterSetupDialog setup;
        auto* printerList = setup.findChild<QComboBox*>("cboPrinter");
        // Changing the printer makes the dialog check the paper again: Legal goes to Plotter,
        // which lacks it, and the paper becomes Plotter's default A4, not Tabloid, the first in
        // its list.
        if (c.switchTo) printerList->setCurrentText(c.switchTo);
        EXPECT_EQ(printerList->currentText().toStdString(), c.printer);
        EXPECT_EQ(paperShown(setup).toStdString(), c.paper);
        // The dialog is never accepted here, so a printer switched in it is not stored and a job
        // would not see it; the rest compares the stored choice only.
        if (c.switchTo) continue;
        // Works out the same printer without a dialog. "Garage" is not listed, so the answer is
        // "Office".
        EXPECT_EQ(printerFor(c.chosen.printerName).toStdString(), c.printer);
        QPrinter job;
        job.setPageSize(QPageSize(QPageSize::A5));  // the paper its printer is loaded with
        applyPrinterChoice(job, c.chosen);
        // A5 must be gone even for the raw queue without a chosen paper, where Letter takes its
        // place; had nothing been applied, A5 would still be there.
        EXPECT_EQ(job.pageLayout().pageSize().name().toStdString(), c.paper) << "the job without the dialog";
    }
}

// A machine without a default printer prints on the first one listed, which Printer Setup shows
// first: its paper is checked against that printer (Attic has no Tabloid).
TEST_F(ReportEngineTest, WithoutADefaultPrinterTheFirstListedIsShownAndPrintedOn) {
    StandInPrinters printers;
    // Changed before any dialog opens, so each case starts without a default printer.
    printers.setDefault("");
    struct Case {
        const char* name;
        // None of the cases names a printer that exists: the name is empty or has gone, so the
        // printer has to be found by the fall back.
        PrinterChoice chosen;
        const char* paper;  // shown and printed
    } cases[] = {
        {"Legal, which the first printer has", {"", StandInPrinters::page(QPageSize::Legal)}, "Legal"},
        {"Tabloid, which it has not", {"", StandInPrinters::page(QPageSize::Tabloid)}, "Letter / ANSI A"},
        {"a printer gone", {"Garage", StandInPrinters::page(QPageSize::Tabloid)}, "Letter / ANSI A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printerChoice() = c.chosen;
        PrinterSetupDialog setup;
        // With neither a named nor a default printer left, the first entry is taken, which is
        // "Attic".
        EXPECT_EQ(setup.findChild<QComboBox*>("cboPrinter")->currentText().toStdString(), "Attic");
        EXPECT_EQ(paperShown(setup).toStdString(), c.paper);
        EXPECT_EQ(printerFor(c.chosen.printerName).toStdString(), "Attic");
        QPrinter job;
        job.setPageSize(QPageSize(QPageSize::A5));
        applyPrinterChoice(job, c.chosen);
        // Tabloid is on Plotter only. As the paper is checked against Attic, it gives way to
        // Attic's own default, Letter.
        EXPECT_EQ(job.pageLayout().pageSize().name().toStdString(), c.paper);
    }
}

// The preview's Print, a printer picked in its dialog and then deleted from the system before Print
// is pressed: the printer gone is named, nothing is printed and the dialog stays open on the lists
// read again, with Printer Setup's printer (else the default printer) and the paper picked where
// that printer has it, else its own. Print then prints there; with no printer left it tells so.
TEST_F(ReportEngineTest, APrinterGoneWhenThePreviewsPrintIsPressedIsToldAndTheDialogStaysOpen) {
    printing::setPrinterProbe({});  // the printers below
    ReportLayout l = layoutOf({sec(SectionKind::Detail, "Section3", 500, {textBox("txtName", "SCHOOL_NAME", 144, 0, 4000, 240, kFont)})});
    l.caption = "District report";
    l.onError = printerCheck;
    Report report(l);
    report.setDataSource(ReportSource(districtRows()));
    auto preview = report.makePreview();
    ASSERT_NE(preview, nullptr);
    preview->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
    // Names the printer that was picked, so the user knows which of them has gone.
    const std::string told =
        "The printer 'Plotter' is no longer installed.\r\n"
        "The lists of printers and papers have been read again: choose a printer and print again.";
    struct Case {
        const char* name;
        // What the dialog opens with, and where it returns to once the picked printer has gone.
        PrinterChoice setup;           // Printer Setup's choice
        const char* paperPicked;       // picked after the printer; null: the one shown
        QStringList gone;              // deleted while the dialog is open
        QStringList listed;            // the printers listed again
        const char* printer;           // shown then
        const char* paper;             // shown then, and the job's paper
    } cases[] = {
        {"its paper not on the default printer", {"", StandInPrinters::page(QPageSize::Tabloid)}, nullptr, {"Plotter"},
         {"Attic", "Office", "Raw"}, "Office", "Letter / ANSI A"},
        {"A4 picked, which the default printer has", {"", StandInPrinters::page(QPageSize::Tabloid)}, "A4", {"Plotter"},
         {"Attic", "Office", "Raw"}, "Office", "A4"},
        {"Printer Setup's printer, the paper shown kept", {"Attic", StandInPrinters::page(QPageSize::Legal)}, nullptr,
         {"Plotter"}, {"Attic", "Office", "Raw"}, "Attic", "A4"},
        {"no printer left", {"", StandInPrinters::page(QPageSize::Legal)}, nullptr,
         {"Attic", "Office", "Plotter", "Raw"}, {}, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInPrinters machine;  // every printer back
        // Assigned after the printers above were made, so that their destructor puts back the
        // choice from before this case.
        printerChoice() = c.setup;
        messages->clear();
        JobRecorder recorder;
        // The callback goes through two presses of Print in one dialog: the first meets the
        // deleted printer, the second prints on the one shown instead or tells that there is none.
        corvanta::testing::ModalWatcher watcher([&](QWidget* dialog) {
            auto* printerList = dialog->findChild<QComboBox*>("cboPrinter");
            // Moves the paper as well. Tabloid is kept, since Plotter has it, while Legal turns
            // into Plotter's A4; this is the paper that the later fall back starts from.
            printerList->setCurrentText("Plotter");
            if (c.paperPicked) {
                auto* paperList = dialog->findChild<QComboBox*>("cboPaperSize");
                paperList->setCurrentIndex(paperList->findText(c.paperPicked));
                EXPECT_EQ(paperShown(*dialog).toStdString(), c.paperPicked);
            }
            // Deleted after everything has been picked, so the dialog still offers a printer that
            // the system no longer has.
            for (const QString& name : c.gone) machine.remove(name);
            QAbstractButton* print = dialog->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok);
            QTest::mouseClick(print, Qt::LeftButton);
            EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
            EXPECT_TRUE(recorder.jobs().empty()) << "nothing printed";
            // EXPECT and not ASSERT: a failed ASSERT would leave the callback with the dialog
            // still open, and the click in the test would not return. This is also why the next
            // line asks again before reading the last message.
            EXPECT_EQ(messages->log().size(), 1u);
            if (!messages->log().empty()) {
                EXPECT_EQ(messages->last().text, told);
                EXPECT_EQ(messages->last().icon, MsgIcon::Exclamation);
            }
            QStringList listed;
            for (int i = 0; i < printerList->count(); ++i) listed << printerList->itemText(i);
            // The lists are filled anew and keep the system's order, without the printers deleted.
            EXPECT_EQ(listed, c.listed);
            EXPECT_EQ(printerList->currentText().toStdString(), c.printer);
            // In the third case Attic has both papers, and A4 stays because it was the one shown
            // last; Printer Setup's Legal does not come back. Tabloid in the first case is not on
            // Office and becomes Letter.
            if (c.paper) EXPECT_EQ(paperShown(*dialog).toStdString(), c.paper);
            // The note about having no printer appears exactly when the list is empty.
            EXPECT_EQ(dialog->findChild<QLabel*>("lblNoPrinter")->isVisibleTo(dialog), c.listed.isEmpty());
            QTest::mouseClick(print, Qt::LeftButton);
            EXPECT_FALSE(dialog->isVisible()) << "the second Print closes the dialog";
            if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();  // the test goes on
        });
        QTest::mouseClick(preview->findChild<QToolButton*>("cmdPrint"), Qt::LeftButton);
        EXPECT_EQ(watcher.seen, 1);
        if (c.paper) {
            ASSERT_EQ(recorder.jobs().size(), 1u);
            EXPECT_EQ(QPageSize(recorder.jobs().front().paper).name().toStdString(), c.paper);
            // Still the one message from the first press: the second one printed without any
            // further word.
            EXPECT_EQ(messages->log().size(), 1u);
        } else {
            EXPECT_TRUE(recorder.jobs().empty());
            // The first press names the printer gone, the second says that there is none to print
            // on.
            ASSERT_EQ(messages->log().size(), 2u);
            EXPECT_EQ(messages->last().text, std::string(kNoPrinterMessage));
        }
        EXPECT_TRUE(preview->isVisible()) << "back in the preview";
    }
    preview->reject();
}

// The preview's Print, Legal chosen in Printer Setup, the printer switched in its dialog to one
// without Legal: the job comes out on that printer's own paper.
TEST_F(ReportEngineTest, ThePreviewsPrintOnAPrinterWithoutTheChosenPaperTakesItsOwnPaper) {
    printing::setPrinterProbe([] { return true; });
    StandInPrinters printers;
    // Set after the printers were made, which keeps the earlier choice for their destructor to
    // restore.
    printerChoice() = {"", StandInPrinters::page(QPageSize::Legal)};
    ReportLayout l = layoutOf({sec(SectionKind::Detail, "Section3", 500, {textBox("txtName", "SCHOOL_NAME", 144, 0, 4000, 240, kFont)})});
    l.caption = "District report";
    Report report(l);
    report.setDataSource(ReportSource(districtRows()));
    auto preview = report.makePreview();
    ASSERT_NE(preview, nullptr);
    preview->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
    JobRecorder recorder;
    QString shownOnOpening;
    corvanta::testing::ModalWatcher watcher([&](QWidget* modal) {
        // Noted before the printer is switched, to prove that the dialog did open on Legal and
        // that the switch alone changed the paper.
        shownOnOpening = paperShown(*modal);
        modal->findChild<QComboBox*>("cboPrinter")->setCurrentText("Plotter");
        QTest::mouseClick(modal->findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(preview->findChild<QToolButton*>("cmdPrint"), Qt::LeftButton);
    EXPECT_EQ(watcher.seen, 1);
    EXPECT_EQ(shownOnOpening.toStdString(), "Legal");
    ASSERT_EQ(recorder.jobs().size(), 1u);
    // Plotter's default paper; its first entry is Tabloid, so taking the top of the list would be
    // caught here.
    EXPECT_EQ(QPageSize(recorder.jobs().front().paper).name().toStdString(), "A4");
    preview->reject();
}

}  // namespace

}  // namespace report_engine_test
