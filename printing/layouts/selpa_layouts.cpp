#include "printing/layouts/selpa_layouts.h"

#include "printing/layouts/layout_frame.h"
#include "printing/layouts/screen_detail.h"
#include "screens/selpa/cost_pool_screen.h"
#include "screens/selpa/nps_lci_screen.h"

namespace corvanta::printing {

namespace {

constexpr int kSelpaTop = 1584;  // the SELPA rows below the frame's lower rule
constexpr const char* kCitation = "[E.C. 56155-56163; 56836.16; 56836.20]";

// The SELPA rows of the header ("SELPA Name", "SELPA AU", "LEA" with lblName, lblAu, lblLea, which
// the print fills), closed by a rule; the district line and the CDS code line are hidden.
void addSelpaRows(FrameSpec& spec, int width) {
    const FontSpec f = frameFont();
    const char* captions[] = {"SELPA Name", "SELPA AU", "LEA"};
    const char* values[] = {"lblName", "lblAu", "lblLea"};
    for (int i = 0; i < 3; ++i) {
        const int top = kSelpaTop + i * 288;
        spec.pageHeaderExtra.push_back(label(QString("lblSelpaCaption%1").arg(i + 1), captions[i], 180, top, 1112, 300, f));
        spec.pageHeaderExtra.push_back(label(values[i], "", 1476, top, 3704, 300, f));
    }
    // Level with the frame's rules, within the right margin.
    spec.pageHeaderExtra.push_back(rule("lineSelpa", 144, kSelpaTop + 3 * 288 + 24, width - 294));
}

void hideDistrictLines(ReportLayout& layout) {
    for (const char* hidden : {"lblDistrictName", "lblCdsCode", "lblCountyID", "lblDistrictID", "lblSchoolID"})
        if (ReportControl* c = layout.findControl(QString::fromLatin1(hidden))) c->visible = false;
}

// One column of a landscape table of placements: its line number over its heading (none where
// the line is empty), the bound column, its format and width.
struct Column {
    const char* line;
    const char* heading;
    const char* field;
    const char* format;
    int width;
    Align align;
};

// Lays the columns side by side from the left margin: the headings under the SELPA rows, one text
// box per column in the detail, and a sum of each right-aligned column where `sums` asks for it.
// Answers the sums, for the report footer.
std::vector<ReportControl> addColumns(FrameSpec& spec, const std::vector<Column>& columns, bool sums) {
    const FontSpec f = frameFont(), value = courier(8.25, false), heading = arial(7, true);
    const int right = spec.width - 144;
    const int numberTop = kSelpaTop + 3 * 288 + 96;
    bool numbered = false;
    for (const Column& c : columns) numbered = numbered || *c.line;
    const int headingTop = numbered ? numberTop + kLine : numberTop;
    std::vector<ReportControl> totals;
    int left = 144;
    for (const Column& c : columns) {
        const QString field = c.field;
        if (*c.line)
            spec.pageHeaderExtra.push_back(label(QString("lblLine") + c.line, c.line, left, numberTop, c.width - 72, kLine,
                                                 heading, c.align));
        spec.pageHeaderExtra.push_back(
            label("lblHeading" + field, c.heading, left, headingTop, c.width - 72, 3 * kLine, heading, c.align, true));
        const bool text = c.align == Align::Left;
        spec.detail.push_back(textBox("txt" + field, field, left, 48, c.width - 72, kLine, value, c.format, c.align, text));
        if (sums && !text) totals.push_back(sumOf("sum" + field, field, left, 96, c.width - 72, kLine, f, c.format));
        left += c.width;
    }
    spec.pageHeaderExtra.push_back(rule("lineHeadings", 144, headingTop + 3 * kLine + 24, right - 144));
    spec.pageHeaderHeight = headingTop + 3 * kLine + 96;
    spec.detailHeight = kLine + 96;
    return totals;
}

}  // namespace

namespace {

// A table of one row per record under the SELPA rows (no page per row), with its totals, where
// `totals` names them, in the report footer between two rules.
ReportLayout selpaTable(const char* name, int width, Orientation orientation, const std::vector<Column>& columns,
                        const char* totals, const char* citation = nullptr) {
    const FontSpec f = frameFont();
    const int right = width - 144;
    FrameSpec spec;
    spec.name = name;
    spec.width = width;
    spec.orientation = orientation;
    spec.pageBreakBefore = false;
    addSelpaRows(spec, width);
    if (citation)
        spec.pageHeaderExtra.push_back(label("lblCitation", citation, right - 5000, kSelpaTop, 5000, kLine, f, Align::Right));
    const std::vector<ReportControl> sums = addColumns(spec, columns, totals != nullptr);
    ReportLayout layout = frameLayout(spec);
    if (!totals) return layout;
    auto& footer = layout.section(u"Sect65");
    footer.controls = {rule("lineTotalsTop", 144, 24, right - 144), label("lblTotals", totals, 144, 96, 6000, kLine, f)};
    for (const ReportControl& s : sums) footer.controls.push_back(s);
    footer.controls.push_back(rule("lineTotalsBottom", 144, 96 + kLine + 48, right - 144));
    footer.height = kLine + 240;
    return layout;
}

}  // namespace

ReportLayout rptSeNpsLciFormSummary() {
    const std::vector<Column> columns = {
        {"", "", "NpsNpaTypeID", "", 700, Align::Left},
        {"", "NPS/NPA  Certification code & name", "Name", "", 3300, Align::Left},
        {"", "Name & address of LCI/FFH where pupils reside", "LCIName", "", 3600, Align::Left},
        {"", "License # of LCI/FFH", "LCILicenseNumber", "", 1500, Align::Left},
        {"", "ADA", "ADA", "#,##0.00;(#,##0.00)", 1300, Align::Right},
        {"", "NPS tuition costs", "TuitionCosts", "#,##0;(#,##0)", 1300, Align::Right},
        {"", "# of pupils receiving related services", "PupilCount", "#,##0;(#,##0)", 1400, Align::Right},
        {"", "Related services costs", "RelatedCosts", "#,##0;(#,##0)", 1500, Align::Right},
    };
    ReportLayout layout = selpaTable("rptSeNpsLciFormSummary", 15000, Orientation::Landscape, columns, "TOTALS", kCitation);
    hideDistrictLines(layout);
    return layout;
}

// The NPS/LCI report of the SELPA: one row per placement, the LEA it belongs to, then the form's
// lines and the row's type, SELPA location and LEA codes as. The header
// keeps the county code (the report may span the SELPA's districts).
ReportLayout rptSeNpsLciReport() {
    const char* const kAda = "#,##0.00;(#,##0.00)";
    const char* const kCount = "#,##0";
    const std::vector<Column> columns = {
        {"", "LEA", "school_district_name", "", 1100, Align::Left},
        {"A-1", "NPS/NPA Name", "Name", "", 1200, Align::Left},
        {"A-2", "NPS/NPA Certification Code", "Code", "", 800, Align::Left},
        {"A-3", "LCI Name", "LCIName", "", 1300, Align::Left},
        {"A-4", "LCI Address", "LCIAddress", "", 1150, Align::Left},
        {"A-5", "LCI City", "LCICity", "", 850, Align::Left},
        {"A-6", "LCI State", "LCIState", "", 400, Align::Left},
        {"A-7", "LCI Zip Code", "LCIZip", "", 650, Align::Left},
        {"A-8", "LCI State License Number", "LCILicenseNumber", "", 850, Align::Left},
        {"A-9", "ADA", "ADA", kAda, 900, Align::Right},
        {"A-10", "Tuition Costs", "TuitionCosts", kCount, 1100, Align::Right},
        {"A-11", "Pupil Count", "PupilCount", kCount, 650, Align::Right},
        {"A-12", "Related Costs", "RelatedCosts", kCount, 1100, Align::Right},
        {"A-13", "NPS/NPA", "NpsNpaTypeID", "", 450, Align::Left},
        {"A-14", "SELPA Location", "SelpaLocation", "00", 550, Align::Right},
        {"A-15", "County", "COUNTY_ID", "00", 450, Align::Right},
        {"A-16", "District", "SCHOOL_DISTRICT_ID", "00000", 650, Align::Right},
    };
    ReportLayout layout = selpaTable("rptSeNpsLciReport", 14394, Orientation::Landscape, columns, nullptr);
    for (const char* hidden : {"lblDistrictName", "lblDistrictID", "lblSchoolID"})
        layout.control(QString::fromLatin1(hidden)).visible = false;
    return layout;
}

// The NPS/LCI estimate's summary: one row per LEA of the SELPA with its estimated reimbursement,
// the SELPA's total and the note on the deductions the estimate leaves out.
ReportLayout rptSeNpsLciEstimateSummary2() {
    constexpr int width = 10185, right = width - 144;
    const std::vector<Column> columns = {
        {"", "District", "SCHOOL_DISTRICT_ID", "00000", 1300, Align::Left},
        {"", "LEA", "school_district_name", "", 5600, Align::Left},
        {"", "Estimated Reimbursement", "Reimbursement", "#,##0;(#,##0)", right - 144 - 6900, Align::Right},
    };
    ReportLayout layout =
        selpaTable("rptSeNpsLciEstimateSummary2", width, Orientation::Default, columns, "Total SELPA Reimbursement");
    hideDistrictLines(layout);
    for (ReportControl& c : layout.section(u"Section3").controls) c.font = courier(9, false);
    ReportSection& footer = layout.section(u"Sect65");
    footer.name = QStringLiteral("Section4");
    footer.controls.push_back(label("lblNote",
                                    "This estimate does not include revenue limit deductions for LEAs outside your county",
                                    144, footer.height, right - 144, 2 * kLine, frameFont(), Align::Left, true));
    footer.height += 2 * kLine + 96;
    return layout;
}

namespace {

// A form report of one row per page: the screen's own lines, the SELPA rows above them, and the
// shown-only lines of the page (the provider and the institution) as bound boxes of their own.
ReportLayout selpaFormLayout(const char* name, const screens::PageSpec& page,
                             const std::vector<std::pair<const char*, const char*>>& shownOnly, const char* citation,
                             const LayoutOverrides& overrides = {}) {
    const FontSpec f = frameFont();
    constexpr int width = 10224;
    FrameSpec spec;
    spec.name = name;
    spec.width = width;
    addSelpaRows(spec, width);
    if (citation) spec.pageHeaderExtra.push_back(label("lblCitation", citation, 5200, kSelpaTop, 4880, kLine, f, Align::Right));
    spec.pageHeaderHeight = kSelpaTop + 3 * 288 + 120;
    spec.detail = screenDetail({page}, overrides);
    // The lines without a box on the screen print their stored text in the value column.
    std::vector<ReportControl> texts;
    for (const auto& [line, column] : shownOnly)
        for (const ReportControl& c : spec.detail)
            if (c.name == QString("lin") + line)
                texts.push_back(textBox(QString("txt") + column, column, kFirstValueLeft, c.top, 3900, kLine,
                                        courier(9, false), {}, Align::Left, true));
    spec.detail.insert(spec.detail.end(), texts.begin(), texts.end());
    ReportLayout layout = frameLayout(spec);
    hideDistrictLines(layout);
    return layout;
}

}  // namespace

// The provider and institution lines of the NPS/LCI page, which print the row's stored texts.
const std::vector<std::pair<const char*, const char*>> kNpsLciShownOnly = {
    {"A-1", "Name"},    {"A-2", "code"},     {"A-3", "LCIName"}, {"A-4", "LCIAddress"},
    {"A-5", "LCICity"}, {"A-6", "LCIState"}, {"A-7", "LCIZip"},  {"A-8", "LCILicenseNumber"}};

ReportLayout rptSeNpsLci() {
    return selpaFormLayout("rptSeNpsLci", screens::npsLciPageSpec(),
                           kNpsLciShownOnly,
                           kCitation);
}

// The printed cost pool form cites the threshold's section as the state form does.
const LayoutOverrides kCostPoolTexts = [] {
    LayoutOverrides o;
    o.texts = {{"Threshold for Necessary Small SELPAs [E.C.56836.21 (b)(1)]",
                "Threshold for Necessary Small SELPAs [E.C. 56836.21(b)(1)]"}};
    return o;
}();

// The NPS/LCI estimate: the form's lines per row under the SELPA rows, without the
// entry page's citation.
ReportLayout rptSeNpsLciMainSummary() {
    return selpaFormLayout("rptSeNpsLciMainSummary", screens::npsLciPageSpec(),
                           kNpsLciShownOnly,
                           nullptr);
}

ReportLayout rptSeCostPool() {
    return selpaFormLayout("rptSeCostPool", screens::costPoolPageSpec(),
                           {{"A-1", "Name"}, {"A-2", "Address"}, {"A-3", "City"}, {"A-4", "State"}, {"A-5", "Zip"},
                            {"A-6", "LicenseNumber"}},
                           nullptr, kCostPoolTexts);
}

std::vector<std::pair<std::string, std::function<ReportLayout()>>> selpaLayouts() {
    return {{"rptSeNpsLciFormSummary", rptSeNpsLciFormSummary},
            {"rptSeNpsLci", rptSeNpsLci},
            {"rptSeCostPool", rptSeCostPool},
            {"rptSeNpsLciMainSummary", rptSeNpsLciMainSummary},
            {"rptSeNpsLciReport", rptSeNpsLciReport},
            {"rptSeNpsLciEstimateSummary2", rptSeNpsLciEstimateSummary2}};
}

}  // namespace corvanta::printing
