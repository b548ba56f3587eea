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
void addSelpaRows(FrameSpec& spec, int right) {
    const FontSpec f = frameFont();
    const char* captions[] = {"SELPA Name", "SELPA AU", "LEA"};
    const char* values[] = {"lblName", "lblAu", "lblLea"};
    for (int i = 0; i < 3; ++i) {
        const int top = kSelpaTop + i * 288;
        spec.pageHeaderExtra.push_back(label(QString("lblSelpaCaption%1").arg(i + 1), captions[i], 180, top, 1112, 300, f));
        spec.pageHeaderExtra.push_back(label(values[i], "", 1476, top, 3704, 300, f));
    }
    spec.pageHeaderExtra.push_back(rule("lineSelpa", 144, kSelpaTop + 3 * 288 + 24, right - 144));
}

void hideDistrictLines(ReportLayout& layout) {
    for (const char* hidden : {"lblDistrictName", "lblCdsCode", "lblCountyID", "lblDistrictID", "lblSchoolID"})
        if (ReportControl* c = layout.findControl(QString::fromLatin1(hidden))) c->visible = false;
}

struct Column {
    const char* heading;
    const char* field;
    const char* format;
    int width;
    Align align;
};

}  // namespace

ReportLayout rptSeNpsLciFormSummary() {
    const FontSpec f = frameFont(), value = courier(8.25, false), heading = arial(7, true);
    constexpr int width = 15000, right = width - 144;
    const Column columns[] = {
        {"", "NpsNpaTypeID", "", 700, Align::Left},
        {"NPS/NPA  Certification code & name", "Name", "", 3300, Align::Left},
        {"Name & address of LCI/FFH where pupils reside", "LCIName", "", 3600, Align::Left},
        {"License # of LCI/FFH", "LCILicenseNumber", "", 1500, Align::Left},
        {"ADA", "ADA", "#,##0.00;(#,##0.00)", 1300, Align::Right},
        {"NPS tuition costs", "TuitionCosts", "#,##0;(#,##0)", 1300, Align::Right},
        {"# of pupils receiving related services", "PupilCount", "#,##0;(#,##0)", 1400, Align::Right},
        {"Related services costs", "RelatedCosts", "#,##0;(#,##0)", 1500, Align::Right},
    };
    FrameSpec spec;
    spec.name = "rptSeNpsLciFormSummary";
    spec.width = width;
    spec.orientation = Orientation::Landscape;
    spec.pageBreakBefore = false;
    addSelpaRows(spec, width);
    spec.pageHeaderExtra.push_back(label("lblCitation", kCitation, right - 5000, kSelpaTop, 5000, kLine, f, Align::Right));
    const int headingTop = kSelpaTop + 3 * 288 + 96;
    std::vector<ReportControl> sums;
    int left = 144;
    for (const Column& c : columns) {
        const QString field = c.field;
        spec.pageHeaderExtra.push_back(
            label("lblHeading" + field, c.heading, left, headingTop, c.width - 72, 3 * kLine, heading, c.align, true));
        const bool text = c.align == Align::Left;
        spec.detail.push_back(textBox("txt" + field, field, left, 48, c.width - 72, kLine, value, c.format, c.align, text));
        if (!text) sums.push_back(sumOf("sum" + field, field, left, 96, c.width - 72, kLine, f, c.format));
        left += c.width;
    }
    spec.pageHeaderExtra.push_back(rule("lineHeadings", 144, headingTop + 3 * kLine + 24, right - 144));
    spec.pageHeaderHeight = headingTop + 3 * kLine + 96;
    spec.detailHeight = kLine + 96;
    ReportLayout layout = frameLayout(spec);
    hideDistrictLines(layout);
    auto& footer = layout.section(u"Sect65");
    footer.controls = {rule("lineTotalsTop", 144, 24, right - 144),
                       label("lblTotals", "TOTALS", 144, 96, 2000, kLine, f)};
    for (ReportControl& s : sums) footer.controls.push_back(s);
    footer.controls.push_back(rule("lineTotalsBottom", 144, 96 + kLine + 48, right - 144));
    footer.height = kLine + 240;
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
    return {{"rptSeNpsLciFormSummary", rptSeNpsLciFormSummary}, {"rptSeNpsLci", rptSeNpsLci},
            {"rptSeCostPool", rptSeCostPool}, {"rptSeNpsLciMainSummary", rptSeNpsLciMainSummary}};
}

}  // namespace corvanta::printing
