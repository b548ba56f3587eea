// Report engine speed: a grouped source of 10,000 rows (20 counties, 200 districts of 50 schools)
// laid out into about 200 pages, then written to a PDF file.
#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

#include "engines/interface/recordset.h"
#include "printing/report.h"
#include "printing/report_renderer.h"

using namespace corvanta;
using namespace corvanta::printing;

namespace {

constexpr int kCounties = 20, kDistrictsPerCounty = 10, kSchoolsPerDistrict = 50;

std::shared_ptr<Recordset> schoolRows() {
    std::vector<FieldInfo> fields;
    for (const auto& [name, type] : std::vector<std::pair<const char*, FieldType>>{
             {"COUNTY_ID", FieldType::Long}, {"COUNTY_NAME", FieldType::Text},
             {"SCHOOL_DISTRICT_ID", FieldType::Long}, {"SCHOOL_DISTRICT_NAME", FieldType::Text},
             {"SCHOOL_ID", FieldType::Long}, {"SCHOOL_NAME", FieldType::Text},
             {"ELEM_ADA", FieldType::Double}, {"HIGH_ADA", FieldType::Double}, {"ADA_TOT", FieldType::Double}}) {
        FieldInfo f;
        f.name = name;
        f.type = type;
        fields.push_back(f);
    }
    auto rs = std::make_shared<Recordset>(std::move(fields), "bench");
    int school = 1000000;
    for (int c = 1; c <= kCounties; ++c)
        for (int d = 1; d <= kDistrictsPerCounty; ++d)
            for (int s = 1; s <= kSchoolsPerDistrict; ++s) {
                const double elem = (school % 997) * 1.25 - 100, high = (school % 311) * 2.5;
                rs->appendLoadedRow({int32_t{c}, "County " + std::to_string(c), int32_t{c * 1000 + d},
                                     "District " + std::to_string(c * 1000 + d), int32_t{school},
                                     "School number " + std::to_string(school), elem, high, elem + high});
                ++school;
            }
    return rs;
}

ReportSection section(SectionKind kind, const QString& name, int height, std::vector<ReportControl> controls) {
    ReportSection s;
    s.kind = kind;
    s.name = name;
    s.height = height;
    s.controls = std::move(controls);
    return s;
}

ReportLayout summaryLayout() {
    const FontSpec bold = courier(9), plain = courier(8.25, false);
    const QString ada = "#,##0.00;(#,##0.00)";
    ReportLayout l;
    l.name = "rptBench";
    l.width = 10095;
    l.orientation = Orientation::Portrait;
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

ReportSource groupedSource() {
    return ReportSource(schoolRows(), {GroupLevel{"County", {"COUNTY_ID"}, {}},
                                       GroupLevel{"Command1", {"SCHOOL_DISTRICT_ID"}, {}}});
}

void BM_LayoutGroupedReport(benchmark::State& state) {
    const ReportLayout layout = summaryLayout();
    const ReportSource source = groupedSource();
    int pages = 0;
    for (auto _ : state) {
        RenderedReport r = renderReport(layout, source, QDateTime::currentDateTime());
        pages = r.pageCount();
        benchmark::DoNotOptimize(r);
    }
    state.counters["pages"] = pages;
    state.counters["rows"] = kCounties * kDistrictsPerCounty * kSchoolsPerDistrict;
}
BENCHMARK(BM_LayoutGroupedReport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GroupedReportToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    Report report(summaryLayout());
    report.setDataSource(groupedSource());
    const QString path = dir.filePath("bench.pdf");
    int pages = 0;
    for (auto _ : state) {
        auto rendered = report.render(JobType::Export);
        if (!rendered || !report.exportRendered(*rendered, path)) {
            state.SkipWithError("the report could not be written");
            break;
        }
        pages = rendered->pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_GroupedReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: the same number of pages, each with a header, 50 detail lines of five texts and a
// footer, painted straight into a PDF with QPainter (no layout, grouping or formatting).
void BM_PlainPainterBaseline(benchmark::State& state) {
    QTemporaryDir dir;
    const ReportSource source = groupedSource();
    int pages = 0;
    {
        Report report(summaryLayout());
        report.setDataSource(groupedSource());
        auto rendered = report.render(JobType::Export);
        pages = rendered ? rendered->pageCount() : 0;
    }
    const QString path = dir.filePath("plain.pdf");
    for (auto _ : state) {
        QPdfWriter pdf(path);
        pdf.setResolution(1440);  // twips
        QPainter p(&pdf);
        p.setFont(QFont("Courier", 8));
        int row = 0;
        for (int page = 0; page < pages; ++page) {
            if (page) pdf.newPage();
            p.drawText(144, 400, "Attendance by School");
            for (int line = 0; line < 50; ++line, ++row) {
                const int y = 1400 + line * 238;
                p.drawText(288, y, QString::number(1000000 + row));
                p.drawText(1350, y, "School number " + QString::number(1000000 + row));
                p.drawText(4320, y, QString::number((row % 997) * 1.25 - 100, 'f', 2));
                p.drawText(6192, y, QString::number((row % 311) * 2.5, 'f', 2));
                p.drawText(8064, y, QString::number(row * 0.5, 'f', 2));
            }
            p.drawText(144, 14400, QString("Page %1 of %2").arg(page + 1).arg(pages));
        }
    }
    state.counters["pages"] = pages;
    state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_PlainPainterBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
