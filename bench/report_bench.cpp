// Report engine speed: a grouped source of 10,000 rows (20 counties, 200 districts of 50 schools)
// laid out into about 200 pages, then written to a PDF file, beside plain QPainter painting the
// same items.
#include <QApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"

#include "engines/interface/recordset.h"
#include "printing/report.h"
#include "printing/report_fonts.h"
#include "printing/report_renderer.h"

using namespace corvanta;
using namespace corvanta::printing;
using namespace corvanta::bench;

namespace {

// Keeps the compiler from dropping a result.
template <typename T>
void benchmarkKeep(const T& v) {
    // The empty assembly statement takes v's address as an input and declares memory as changed,
    // so the compiler must have the whole object built at this point and cannot discard the work
    // that made it. It adds no instruction of its own.
    asm volatile("" : : "g"(&v) : "memory");
}

// The product, 20 * 10 * 50 = 10,000, is the row count that main prints, so the loops in
// schoolRows must go on using these same three constants.
constexpr int kCounties = 20, kDistrictsPerCounty = 10, kSchoolsPerDistrict = 50;

// The nested loops add the rows already in county and then district order, so the rows of each
// group lie together for the two levels that groupedSource names.
std::shared_ptr<Recordset> schoolRows() {
    std::vector<FieldInfo> fields;
    for (const auto& [name, type] : std::vector<std::pair<const char*, FieldType>>{
             {"COUNTY_ID", FieldType::Long}, {"COUNTY_NAME", FieldType::Text},
             {"SCHOOL_DISTRICT_ID", FieldType::Long}, {"SCHOOL_DISTRICT_NAME", FieldType::Text},
             {"SCHOOL_ID", FieldType::Long}, {"SCHOOL_NAME", FieldType::Text},
             {"ELEM_ADA", FieldType::Double}, {"HIGH_ADA", FieldType::Double}, {"ADA_TOT", FieldType::Double}}) {
        // The order of the fields here must match the order of the values given to appendLoadedRow
        // below, since those are passed by position and not by name.
        FieldInfo f;
        f.name = name;
        f.type = type;
        fields.push_back(f);
    }
    auto rs = std::make_shared<Recordset>(std::move(fields), "bench");
    // The numbers run from 1000000 to 1009999, so each has the seven digits that the "0000000"
    // format of txtSchool lays out.
    int school = 1000000;
    for (int c = 1; c <= kCounties; ++c)
        for (int d = 1; d <= kDistrictsPerCounty; ++d)
            for (int s = 1; s <= kSchoolsPerDistrict; ++s) {
                // The remainders give varied but repeatable figures. School 1000000 leaves 9 and
                // 135, so elem is 9 * 1.25 - 100 = -88.75 and high is 337.5. Remainders under 80
                // make elem negative, which brings the negative half of the number format into the
                // run.
                const double elem = (school % 997) * 1.25 - 100, high = (school % 311) * 2.5;
                // District ids are c * 1000 + d, from 1001 to 20010, so no two counties share one
                // while a county has fewer than 1000 districts.
                rs->appendLoadedRow({int32_t{c}, "County " + std::to_string(c), int32_t{c * 1000 + d},
                                     "District " + std::to_string(c * 1000 + d), int32_t{school},
                                     "School number " + std::to_string(school), elem, high, elem + high});
                ++school;
            }
    return rs;
}

// Takes the controls by value and moves them in, so a braced list at the call is not copied a
// second time. Fields not set here keep the defaults of ReportSection.
ReportSection section(SectionKind kind, const QString& name, int height, std::vector<ReportControl> controls) {
    ReportSection s;
    s.kind = kind;
    s.name = name;
    s.height = height;
    s.controls = std::move(controls);
    return s;
}

// Positions and sizes are in twips, 1440 to the inch. Column heads, detail boxes and sums share
// the same left and width (4320, 6192 and 8064, each 1800 wide), so the right-aligned figures line
// up; move a column in all of these sections together.
ReportLayout summaryLayout() {
    const FontSpec bold = courier(9), plain = courier(8.25, false);
    // The part after the semicolon formats negative numbers: -88.75 prints as (88.75).
    const QString ada = "#,##0.00;(#,##0.00)";
    ReportLayout l;
    l.name = "rptBench";
    l.width = 10095;
    l.orientation = Orientation::Portrait;
    // Group headers run from the outer level to the inner (county, then district) and group
    // footers from the inner to the outer (Sub Total, then County Total). Both orders must agree
    // with the levels in groupedSource.
    l.sections = {
        section(SectionKind::ReportHeader, "Section2", 0, {}),
        section(SectionKind::PageHeader, "Section1", 1200,
                {label("lblformname", "Attendance by School", 144, 144, 9936, 240, courier(10.5), Align::Center),
                 bar("Shape1", 144, 432, 9930, 45),
                 label("lblSchool", "School", 144, 576, 4000, 240, bold),
                 label("lblElem", "Elementary", 4320, 576, 1800, 240, bold, Align::Right),
                 label("lblHigh", "High School", 6192, 576, 1800, 240, bold, Align::Right),
                 label("lblTotal", "Total", 8064, 576, 1800, 240, bold, Align::Right),
                 bar("Shape2", 144, 900, 9930, 45)}),
        section(SectionKind::GroupHeader, "Section6", 300,
                {textBox("txtCounty", "COUNTY_ID", 144, 30, 500, 240, bold, "00"),
                 textBox("txtCountyName", "COUNTY_NAME", 720, 30, 4000, 240, bold)}),
        section(SectionKind::GroupHeader, "Section8", 300,
                {textBox("txtDistrict", "SCHOOL_DISTRICT_ID", 144, 30, 800, 240, bold),
                 textBox("txtDistrictName", "SCHOOL_DISTRICT_NAME", 1008, 30, 4000, 240, bold)}),
        section(SectionKind::Detail, "Section3", 238,
                {textBox("txtSchool", "SCHOOL_ID", 288, 0, 1000, 238, plain, "0000000"),
                 textBox("txtSchoolName", "SCHOOL_NAME", 1350, 0, 2900, 238, plain),
                 textBox("txtElem", "ELEM_ADA", 4320, 0, 1800, 238, plain, ada, Align::Right),
                 textBox("txtHigh", "HIGH_ADA", 6192, 0, 1800, 238, plain, ada, Align::Right),
                 textBox("txtTotal", "ADA_TOT", 8064, 0, 1800, 238, plain, ada, Align::Right)}),
        section(SectionKind::GroupFooter, "Section9", 300,
                {label("lblSub", "Sub Total", 1350, 30, 2000, 240, bold),
                 sumOf("sumElem", "ELEM_ADA", 4320, 30, 1800, 240, bold, ada),
                 sumOf("sumHigh", "HIGH_ADA", 6192, 30, 1800, 240, bold, ada),
                 sumOf("sumTotal", "ADA_TOT", 8064, 30, 1800, 240, bold, ada)}),
        section(SectionKind::GroupFooter, "Section7", 300,
                {label("lblCountyTotal", "County Total", 1350, 30, 2000, 240, bold),
                 sumOf("sumCountyTotal", "ADA_TOT", 8064, 30, 1800, 240, bold, ada)}),
        section(SectionKind::PageFooter, "Sec45", 600,
                {bar("Shape4", 144, 60, 9936, 45),
                 label("lblPage", "Page %p of %P", 144, 288, 9936, 240, bold, Align::Center),
                 label("lblDate", "%d  %T", 6912, 288, 3000, 240, bold, Align::Right)}),
        section(SectionKind::ReportFooter, "Sect65", 300,
                {label("lblGrand", "Grand Total", 1350, 30, 2000, 240, bold),
                 sumOf("sumGrand", "ADA_TOT", 8064, 30, 1800, 240, bold, ada)}),
    };
    return l;
}

// The outer level comes first. Each call builds a new set of rows, so main calls it once and keeps
// the result out of the timed work.
ReportSource groupedSource() {
    return ReportSource(schoolRows(), {GroupLevel{"County", {"COUNTY_ID"}, {}},
                                       GroupLevel{"Command1", {"SCHOOL_DISTRICT_ID"}, {}}});
}

// The plain anchor: the very items of the laid-out report (every text line, rule and bar, the same
// fonts, positions and alignments), copied into plain structures and painted straight into a PDF
// with QPainter, without the layout, grouping, formatting or the report's painter.
struct PlainItem {
    int kind;  // 0 text, 1 rule, 2 bar
    // For a rule only the top edge counts: paintPlain draws from left to right along it and
    // ignores the height.
    QRectF rect;
    QString text;
    QFont font;
    int flags = 0;
    QColor color;
};

// Fonts and alignment flags are worked out here, once, so that the timed paintPlain does nothing
// but paint. Items keep their order on the page, since a later one covers an earlier one.
std::vector<std::vector<PlainItem>> plainItemsOf(const RenderedReport& r) {
    std::vector<std::vector<PlainItem>> pages;
    for (const RenderedPage& page : r.pages) {
        // The page is added before its items are looked at, so an empty page still counts and the
        // page numbers of both sides agree.
        auto& out = pages.emplace_back();
        for (const DisplayItem& it : page.items) {
            switch (it.kind) {
                case DisplayItem::Kind::Box: out.push_back({2, it.rect, {}, {}, 0, it.backColor}); break;
                case DisplayItem::Kind::Line: out.push_back({1, it.rect, {}, {}, 0, it.foreColor}); break;
                case DisplayItem::Kind::Text: {
                    // The background goes in ahead of the text lines, as its own bar, so that it
                    // is painted beneath them.
                    if (it.opaque) out.push_back({2, it.rect, {}, {}, 0, it.backColor});
                    const int align = it.align == Align::Right ? Qt::AlignRight
                                      : it.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
                    // A line's top is relative to its item: an item at 576 with a line at 20 gives
                    // a rectangle at 596. The text is already broken into lines, hence the
                    // single-line flag.
                    for (const TextLine& line : it.lines)
                        out.push_back({0, QRectF(it.rect.left(), it.rect.top() + line.top, it.rect.width(), line.height),
                                       line.text, fontFor(it.font),
                                       align | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, it.foreColor});
                    break;
                }
            }
        }
    }
    return pages;
}

// The writer is declared before the painter, so on return the painter ends first and the writer
// can then finish the file. main reads its size afterwards.
void paintPlain(const std::vector<std::vector<PlainItem>>& pages, const QString& path, QPageSize::PageSizeId paper) {
    QPdfWriter pdf(path);
    // Resolution and page layout are set before the painter starts, so that they hold from the
    // first page on.
    pdf.setResolution(1200);
    pdf.setPageLayout(QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p(&pdf);
    // A twip is 1/1440 inch and a device dot 1/1200, so x = 1440 lands on dot 1200, one inch in.
    p.scale(1200.0 / 1440.0, 1200.0 / 1440.0);  // twips
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (size_t page = 0; page < pages.size(); ++page) {
        // The writer opens with a page ready; a call before the first page's items would leave a
        // blank sheet in front.
        if (page) pdf.newPage();
        for (const PlainItem& it : pages[page]) {
            if (it.kind == 2) {
                p.fillRect(it.rect, it.color);
            } else if (it.kind == 1) {
                // The pen is 15 twips wide, which is 0.75 point.
                p.setPen(QPen(it.color, 15));
                p.drawLine(QLineF(it.rect.left(), it.rect.top(), it.rect.right(), it.rect.top()));
            } else {
                p.setFont(it.font);
                p.setPen(it.color);
                p.drawText(it.rect, it.flags, it.text);
            }
        }
    }
}

// The backgrounds of opaque texts count as items of their own, as plainItemsOf adds them.
size_t itemCount(const std::vector<std::vector<PlainItem>>& pages) {
    size_t n = 0;
    for (const auto& page : pages) n += page.size();
    return n;
}

}  // namespace

// The report (laid out, then written to PDF by the report's own painter) against plain QPainter
// painting the same items into a PDF, in paired repetitions; the layout alone; the peak memory of
// each. Run pinned, e.g. `taskset -c 2-7 build/bench/report_bench [pairs]`.
int main(int argc, char** argv) {
    // The platform plugin is chosen when QApplication is built, so this must come before it. A
    // value already set by the user stands.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 7;
    // The folder and the PDFs in it are removed when main returns.
    QTemporaryDir dir;
    const ReportLayout layout = summaryLayout();
    const ReportSource source = groupedSource();
    // This one layout, made outside the timings, feeds both the plain items and the painting-alone
    // run, so the two paint the same pages.
    const RenderedReport laidOut = renderReport(layout, source, QDateTime::currentDateTime());
    const auto plainPages = plainItemsOf(laidOut);
    std::printf("%d pages, %zu painted items (text lines, rules and bars), %d rows\n", laidOut.pageCount(),
                itemCount(plainPages), kCounties * kDistrictsPerCounty * kSchoolsPerDistrict);

    // Each run goes the whole way, from a new Report through layout to the file; only the rows are
    // ready beforehand. A failure aborts, so that a run cut short cannot pass as a fast one.
    // Inside the lambda the local variable hides the bench function of the same name.
    auto reportToPdf = [&] {
        Report report(layout);
        report.setDataSource(source);
        auto rendered = report.render(JobType::Export);
        if (!rendered || !report.exportRendered(*rendered, dir.filePath("report.pdf"))) std::abort();
    };
    auto plainToPdf = [&] { paintPlain(plainPages, dir.filePath("plain.pdf"), laidOut.paper); };
    report("report to PDF (CPU)", paired(pairs, reportToPdf, plainToPdf));
    // The sizes can be read only after the paired runs above, which write both files; each run
    // writes over the one before.
    std::printf("%-34s report %lld bytes, plain %lld bytes\n", "", QFileInfo(dir.filePath("report.pdf")).size(),
                QFileInfo(dir.filePath("plain.pdf")).size());
    // No data source is set, since the pages are already laid out: only the report's painter is
    // measured here.
    auto paintOnly = [&] {
        Report report(layout);
        if (!report.exportRendered(laidOut, dir.filePath("painted.pdf"))) std::abort();
    };
    report("painting alone to PDF (CPU)", paired(pairs, paintOnly, plainToPdf));
    std::vector<double> layoutTimes;
    for (int r = 0; r < pairs; ++r)
        layoutTimes.push_back(cpuOf([&] { benchmarkKeep(renderReport(layout, source, QDateTime::currentDateTime())); }));
    // A copy is sorted for the minimum and maximum, so layoutTimes keeps the order of the runs.
    auto sorted = layoutTimes;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%-34s median %9.3f ms (min %.3f, max %.3f, %d runs)\n", "layout alone (CPU)", median(layoutTimes) * 1e3,
                sorted.front() * 1e3, sorted.back() * 1e3, pairs);
    // These are the same two lambdas as in the first timing, so the time and memory figures
    // describe the same work.
    reportMemory("peak memory, report to PDF", peakAddedKb(reportToPdf), peakAddedKb(plainToPdf));
    // The plain side paints items made before it runs: what holding them costs.
    std::printf("%-34s %9.1f MiB\n", "the plain item list alone", peakAddedKb([&] { benchmarkKeep(plainItemsOf(laidOut)); }) / 1024.0);
    return 0;
}
