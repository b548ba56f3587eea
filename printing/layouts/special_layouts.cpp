// The special reports' layouts: the necessary small school summaries, the county-program charter
// form with its tracks, and the three infant-funding reports. Each is the shared frame with its
// own sections and a table of its lines.
#include "printing/layouts/special_layouts.h"

#include <algorithm>
#include <map>

#include "printing/infant_funding_lines.h"
#include "printing/layouts/layout_frame.h"
#include "printing/report_fonts.h"
#include "printing/scics_columns.h"
#include "screens/county/sci_cs_pages.h"

namespace corvanta::printing {

namespace {

// The part after the semicolon formats negative values, so 1234.5 prints as 1,234.50 and -12.5 as
// (12.50).
constexpr const char* kAdaFormat = "#,##0.00;(#,##0.00)";

// The height is the lowest bottom edge among the controls, with no margin added: a control at top
// 48 makes the section 48 plus that control's height, and an empty list gives 0. It is worked out
// before the vector is moved into the section.
ReportSection specialSection(SectionKind kind, const char* name, std::vector<ReportControl> controls) {
    int height = 0;
    for (const auto& c : controls) height = std::max(height, c.top + c.height);
    return ReportSection{kind, name, height, true, false, PageBreak::None, std::move(controls)};
}

// --- necessary small school summaries ---

struct SummaryColumn {
    // The width is the distance to the next column. Heading and box are drawn 72 units narrower,
    // which leaves the gap between neighbours.
    const char* heading;
    const char* field;
    const char* format;
    int width;
    Align align;
};

// adaField has to match the field of one of the columns, in any letter case, because the totals
// are placed under that column. reportTotal adds a county total after the last group.
struct SummarySpec {
    const char* name;
    const char* gradeCaption;
    const char* adaField;
    bool reportTotal;
    std::vector<SummaryColumn> columns;
};

// One pass over the columns builds the headings and the detail boxes, the shared frame takes both,
// and the county group's header and footer are then put around the detail. The sections are found
// by name: Section3 is the frame's detail, Sec45 its page footer and Sect65 the closing section
// that holds totals over the whole report.
ReportLayout summaryLayout(const SummarySpec& s) {
    const FontSpec f = frameFont();
    std::vector<ReportControl> headings{
        label("label1", "", 144, 1584, 5000, kLine, f),
        label("lblGrade", s.gradeCaption, 5400, 1584, 4600, kLine, f, Align::Right),
    };
    std::vector<ReportControl> detail;
    // This running left edge serves the heading and the box alike, so a figure stands under its
    // heading whatever widths the table gives.
    int left = 144;
    for (const auto& c : s.columns) {
        const QString field = c.field;
        headings.push_back(label("lbl" + field, c.heading, left, 1872, c.width - 72, 2 * kLine, arial(7, true), c.align, true));
        // Names wrap within their column rather than run into the next.
        const bool name = c.format[0] == '\0' && c.align == Align::Left;
        detail.push_back(textBox("txt" + field, field, left, 0, c.width - 72, kLine, f, c.format, c.align, name));
        detail.back().dataMember = "Command1";
        left += c.width;
    }
    // Adds up the widths again until the ADA column is reached, so that the totals line up with
    // its figures. For the elementary summary this is 144 + 1100 + 2900 + 1000 + 2400 = 7544.
    // Without a match the result is the right edge of the last column, and the totals would print
    // beyond the table.
    const int adaLeft = [&] {
        int l = 144;
        for (const auto& c : s.columns) {
            if (QString(c.field).compare(s.adaField, Qt::CaseInsensitive) == 0) return l;
            l += c.width;
        }
        return l;
    }();
    FrameSpec spec;
    spec.name = s.name;
    spec.detail = detail;
    spec.detailHeight = kLine + 48;
    spec.pageBreakBefore = false;
    spec.pageHeaderExtra = headings;
    // The headings start at 1872 and are two lines high, so the page header ends 96 units below
    // them. Moving the headings means changing this sum too.
    spec.pageHeaderHeight = 1872 + 2 * kLine + 96;
    ReportLayout layout = frameLayout(spec);

    // Placed before the detail, the county prints ahead of its rows. The footer below goes in
    // before Sec45, which puts it after them.
    insertSectionBefore(layout, "Section3",
                 specialSection(SectionKind::GroupHeader, "Section6",
                         {textBox("txtCOUNTY_ID", "COUNTY_ID", 144, 48, 432, kLine, f, "00"),
                          textBox("txtCOUNTY_NAME", "COUNTY_NAME", 648, 48, 4000, kLine, f)}));
    insertSectionBefore(layout, "Sec45",
                 specialSection(SectionKind::GroupFooter, "Section7",
                         {label("lblAdaTotal", "ADA Total", adaLeft - 2200, 48, 2100, kLine, f, Align::Right),
                          sumOf("sumAda", s.adaField, adaLeft, 48, 1300, kLine, f, kAdaFormat)}));
    // Fetched after both inserts, because inserting into the section list can move its elements
    // and leave an earlier reference dangling.
    auto& footer = layout.section(u"Sect65");
    if (s.reportTotal) {
        // Replaces whatever the frame put in this section. With reportTotal false, as for the
        // continuation high schools, the frame's section stays as it is.
        footer.controls = {label("lblCountyTotal", "County Total", adaLeft - 2200, 48, 2100, kLine, f, Align::Right),
                           sumOf("sumCountyAda", s.adaField, adaLeft, 48, 1300, kLine, f, kAdaFormat)};
        // Controls assigned directly do not change the height, so it is set by hand: 48 units
        // above the line and 48 below.
        footer.height = kLine + 96;
    }
    return layout;
}

// --- county-program charter form with tracks ---

// The track block's captions that the printed form words otherwise than the days page.
const std::map<QString, QString> kTrackCaptions = {
    {"Number of school days from July 1 through June 30", "Number of School Days from July 1 through June 30"}};

// Two blocks make up the form. The group header prints the school's lines A-1 to C-9 once, and the
// detail prints the D lines again for each track. Both use the same two-column grid, so their left
// edges agree.
ReportLayout sciCsTrackLayout() {
    const FontSpec caption = arial(7), value = courier(8, false), heading = arial(7, true);
    // line is the height of one row and half the distance between the two columns, whose left
    // edges are therefore 144 and 144 + 4968 = 5112.
    constexpr int line = 220, half = 4968;
    // Lines A-1 to C-9 once per school, A-1 to A-28 on the left, the rest on the right: the
    // line, what it holds and its elementary and high school ADA.
    const auto lines = scicsFormLines();
    // The split goes by position, not by line label: the first 28 entries must be the ones meant
    // for the left. The header's height is also taken from this number, so the right column must
    // not hold more than 28 lines.
    const size_t leftLines = 28;
    std::vector<ReportControl> header;
    for (int side = 0; side < 2; ++side) {
        const int left = 144 + side * half;
        // The side's number keeps the control names of the two heading pairs apart.
        const QString n = QString::number(side + 1);
        header.push_back(label("lblHeadElementary" + n, "Elementary", left + 2900, 48, 950, line, heading, Align::Right));
        header.push_back(label("lblHeadHigh" + n, "High School", left + 3900, 48, 950, line, heading, Align::Right));
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const ScicsLine& l = lines[i];
        const int side = i < leftLines ? 0 : 1;
        // Row 0 belongs to the headings, so the first line of either column is at 48 + 220 = 268.
        // Entry 27 ends the left column at 48 + 220 * 28 = 6208, and entry 28 starts the right one
        // at 268 again.
        const int left = 144 + side * half, top = 48 + line * static_cast<int>(1 + (side ? i - leftLines : i));
        header.push_back(label(QStringLiteral("lblLine%1").arg(l.line), l.line, left, top, 500, line, caption));
        header.push_back(label(QStringLiteral("lblCaption%1").arg(l.line), l.caption, left + 500, top, 2400, line, caption));
        // A line may lack the elementary or the high school figure. A null field then leaves the
        // place blank instead of making a box without a field.
        if (l.elementary)
            header.push_back(textBox(QStringLiteral("txt") + l.elementary, l.elementary, left + 2900, top, 950, line, value,
                                     kAdaFormat, Align::Right));
        if (l.high)
            header.push_back(textBox(QStringLiteral("txt") + l.high, l.high, left + 3900, top, 950, line, value, kAdaFormat,
                                     Align::Right));
    }
    // One heading row and 28 lines give 48 + 220 * 29 + 96 = 6524. The last left line ends at
    // 6428, and the rule is drawn at 6476, midway in the space that remains.
    const int headerHeight = 48 + line * static_cast<int>(1 + leftLines) + 96;
    header.push_back(rule("lineLines", 144, headerHeight - 48, 2 * half - 144));

    // Per track: the track, its days (D-1, D-2) and the 44 program lines (D-3 to D-46) with the
    // line labels and captions of the screen's days-of-operation page, D-1 to D-24 on the left; a
    // school without tracks shows the 46 zero lines instead.
    std::vector<ReportControl> detail{
        label("lblTrack", "TRACK", 144, 48, 1000, line, heading),
        textBox("MyTrack", "MyTrack", 1144, 48, 3000, line, courier(8)),
    };
    // A caption too long for its box takes the rows it wraps to, clear of the figures and of the
    // other column.
    constexpr int captionWidth = 3200;
    // Each side keeps its own next free row, since a wrapped caption pushes down only the lines
    // below it in the same column. Both start one row below the TRACK caption.
    int rowTop[2] = {48 + line, 48 + line};
    for (const screens::DaysLine& d : screens::sciCsDaysLayout().lines) {
        const int n = d.number;
        const int side = n <= 24 ? 0 : 1;
        // Reads the row before it is advanced below. In the other order a line would be placed
        // beneath its own space.
        const int left = 144 + side * half, top = rowTop[side];
        const QString lineLabel = d.lineLabel ? QString::fromLatin1(d.lineLabel) : QStringLiteral("D-%1").arg(n);
        const QString field = QString::fromLatin1(d.column);
        // The replacement comes before the wrapping, so that the rows are counted on the words
        // that print.
        const QString text = kTrackCaptions.count(QString::fromUtf8(d.caption))
                                 ? kTrackCaptions.at(QString::fromUtf8(d.caption))
                                 : QString::fromUtf8(d.caption);
        // At least one row is kept even if the wrapping returns nothing, or the next line would
        // land on this one. A caption wrapped to two rows moves the next line down by 440 instead
        // of 220.
        const int rows = std::max(1, static_cast<int>(wrapText(text, caption, captionWidth).size()));
        rowTop[side] += rows * line;
        detail.push_back(label(QStringLiteral("lblD%1").arg(n), lineLabel, left, top, 500, line, caption));
        detail.push_back(
            label(QStringLiteral("lblDCaption%1").arg(n), text, left + 500, top, captionWidth, rows * line, caption));
        // The days print whole, as the screen shows them; the ADA lines with two decimals.
        const bool dayCount = n <= 2;
        // The figure stays on the first row of its caption, however many rows the caption takes.
        // It starts at left + 3700, exactly where the caption's 3200 units from left + 500 end.
        ReportControl box = textBox("txt" + field, field, left + 3700, top, 1150, line, value,
                                    dayCount ? "#,##0" : kAdaFormat, Align::Right);
        box.dataMember = "command1";
        detail.push_back(box);
        // This zero lies exactly on the figure's box, so the two are alternatives: only one of
        // them may show when the form is printed. Its number in the name is the line number, which
        // lets it be found from 1 upwards.
        detail.push_back(label(QStringLiteral("lblScics%1").arg(n), dayCount ? "0" : "0.00", left + 3700, top, 1150,
                               line, value, Align::Right));
    }
    // Drawn below the longer of the two columns, as wrapped captions can make either one end
    // lower.
    detail.push_back(rule("lineTrack", 144, std::max(rowTop[0], rowTop[1]) + 48, 2 * half - 144));

    FrameSpec spec;
    spec.name = "rptSciCsTrack";
    spec.detail = detail;
    spec.pageBreakBefore = false;
    ReportLayout layout = frameLayout(spec);
    layout.onError = nullptr;  // this layout has no error event of its own
    insertSectionBefore(layout, "Section3", specialSection(SectionKind::GroupHeader, "Section4", header));
    // specialSection would end the section at its lowest control, which is the rule. The explicit
    // height keeps the space below it.
    layout.section(u"Section4").height = headerHeight;
    layout.section(u"Section4").keepTogether = true;
    layout.section(u"Section3").keepTogether = true;  // a track's lines stay on one page
    // An empty footer closes the group opened by Section4. With no controls its height is 0 and it
    // takes no room on the page.
    insertSectionBefore(layout, "Sec45", specialSection(SectionKind::GroupFooter, "Section5", {}));
    return layout;
}

// --- infant funding ---

// The header of the three: the SELPA lines, with the district and CDS code lines hidden.
ReportLayout infantFrame(const char* name, std::vector<ReportControl> detail, bool pageBreakBefore, int width = 10224) {
    const FontSpec f = frameFont();
    FrameSpec spec;
    spec.name = name;
    spec.width = width;
    spec.detail = std::move(detail);
    spec.pageBreakBefore = pageBreakBefore;
    // Three rows, 288 units apart, begin where the frame's own header lines leave off. The header
    // height of 2500 below has to clear the last row, which starts at 2160.
    spec.pageHeaderExtra = {
        label("lblSelpaNameCaption", "SELPA Name", 144, 1584, 1600, kLine, f), label("lblName", "", 1800, 1584, 8000, kLine, f),
        label("lblSelpaAuCaption", "SELPA AU", 144, 1872, 1600, kLine, f), label("lblAu", "", 1800, 1872, 8000, kLine, f),
        label("lblLeaCaption", "LEA", 144, 2160, 1600, kLine, f), label("lblLea", "", 1800, 2160, 8000, kLine, f),
    };
    spec.pageHeaderHeight = 2500;
    ReportLayout layout = frameLayout(spec);
    // The labels are switched off but stay in the section, so a lookup by name still finds them.
    for (const char* hidden : {"lblDistrictName", "lblCdsCode", "lblCountyID", "lblDistrictID", "lblSchoolID"})
        layout.section(u"Section1").control(QString::fromLatin1(hidden)).visible = false;
    return layout;
}

}  // namespace

ReportLayout rptBRL_SD_NSES_ADASUMMARY_11() {
    // The ADA column ends in the total of each county and, through the true flag, in the report's
    // total as well. The widths add up to 10000, which puts the right edge at 10144.
    return summaryLayout({"rptBRL_SD_NSES_ADASUMMARY_11", "Elementary Grade K 8", "ELEM_ADA_GRADEK8", true,
                          {{"School ID", "school_id", "0000000", 1100, Align::Left},
                           {"School Name", "school_name", "", 2900, Align::Left},
                           {"District ID", "school_district_ID", "", 1000, Align::Left},
                           {"District Name", "school_district_name", "", 2400, Align::Left},
                           {"ADA", "ELEM_ADA_GRADEK8", kAdaFormat, 1300, Align::Right},
                           {"Number of FTE Certificated Teachers", "numberofteacher", "#,##0", 1300, Align::Right}}});
}

ReportLayout rptBRL_SD_NSHS_ADASUMMARY_11() {
    // Without a district name column the school name gets 3900 units. The ADA total then starts at
    // 144 + 1100 + 3900 + 1000 = 6144.
    return summaryLayout({"rptBRL_SD_NSHS_ADASUMMARY_11", "High Grade 9 - 12", "HIGH_ADA_GRADE9TO12", true,
                          {{"School ID", "school_id", "0000000", 1100, Align::Left},
                           {"School Name", "school_name", "", 3900, Align::Left},
                           {"District ID", "school_district_id", "", 1000, Align::Left},
                           {"ADA", "HIGH_ADA_GRADE9TO12", kAdaFormat, 1500, Align::Right},
                           {"Number of FTE Certificated Employees", "numberofteacher", "#,##0", 1500, Align::Right}}});
}

ReportLayout rptBRL_SD_NSCHS_ADASUMMARY_11() {
    // The false flag leaves out the report total, so only the group footer adds up HIGH_ADA, at
    // 144 + 1100 + 3700 = 4944.
    return summaryLayout({"rptBRL_SD_NSCHS_ADASUMMARY_11", "High Grade 9 - 12", "HIGH_ADA", false,
                          {{"School ID", "school_id", "0000000", 1100, Align::Left},
                           {"School Name", "school_name", "", 3700, Align::Left},
                           {"ADA", "HIGH_ADA", kAdaFormat, 1500, Align::Right},
                           {"Number of FTE Certificated Employees", "NumberofTeacher", "#,##0", 1500, Align::Right},
                           {"Date Approved", "dateRapproved", "", 1600, Align::Left}}});
}

// --- blank necessary small school forms: ruled rows to fill in by hand ---

namespace {

struct BlankColumn {
    const char* heading;
    int width;
};

// The column widths must add up to no more than the form's width less 288, the margin of 144 on
// both sides. rules is the number of lines drawn for writing on.
struct BlankSpec {
    const char* name;
    int width;
    const char* title;
    std::vector<BlankColumn> columns;
    int rules;
    const char* totalCaption;
    const char* cdsCaption = "CDS Code";
};

// Nothing here is bound to data: the title and headings go into the page header and the detail
// holds rules alone, so the form comes out blank.
ReportLayout smallSchoolBlank(const BlankSpec& s) {
    const FontSpec f = frameFont();
    FrameSpec frame;
    frame.name = s.name;
    frame.width = s.width;
    frame.cdsCaption = s.cdsCaption;
    // The right margin's position. Everything that spans the form starts at 144 and is right - 144
    // wide: a form of 10512 gives a right edge of 10368 and a width of 10224.
    const int right = s.width - 144;
    frame.pageHeaderExtra.push_back(label("lblTitle", s.title, 144, 1536, right - 144, kLine, arial(9, true), Align::Center, true));
    int left = 144;
    for (const BlankColumn& c : s.columns) {
        frame.pageHeaderExtra.push_back(
            label(QString("lblHeading%1").arg(left), c.heading, left, 1872, c.width - 72, 2 * kLine, arial(7, true), Align::Left, true));
        left += c.width;
    }
    frame.pageHeaderExtra.push_back(rule("lineHeading", 144, 1872 + 2 * kLine + 24, right - 144));
    frame.pageHeaderHeight = 1872 + 2 * kLine + 96;
    // Counting from 1 puts the first rule one line down, which leaves room to write above it.
    for (int i = 1; i <= s.rules; ++i) frame.detail.push_back(rule(QString("Line%1").arg(i), 144, i * kLine, right - 144));
    // One line more than there are rules, so that the last rule is not on the section's edge: 92
    // rules give 93 lines.
    frame.detailHeight = (s.rules + 1) * kLine;
    ReportLayout layout = frameLayout(frame);
    // The caption goes into the page footer, next to what the frame already has there, so it is
    // added to the controls rather than replacing them.
    layout.section(u"Sec45").controls.push_back(label("lblAdaTotal", s.totalCaption, 144, 0, 3000, kLine, f));
    return layout;
}

}  // namespace

ReportLayout rptBRL_SD_NSES_ADA() {
    // The four columns end at 144 + 10200 = 10344, just inside the right margin at 10368.
    return smallSchoolBlank({"rptBRL_SD_NSES_ADA", 10512,
                             "School District Report of Average Daily Attendance for New Small Elementary School ADA",
                             {{"School Code", 1500}, {"School Name", 4300}, {"ADA", 1800}, {"Number of FTE Certificated Teachers", 2600}},
                             92, "ADA Total"});
}

ReportLayout rptBRL_SD_NSHS_ADA() {
    return smallSchoolBlank({"rptBRL_SD_NSHS_ADA", 10218,
                             "School District Report of Average Daily Attendance for New Necessary Small High School",
                             {{"School Code", 1500}, {"School Name", 4100}, {"ADA", 1800}, {"Number of FTE Certificated Employees", 2500}},
                             92, "ADA Total"});
}

ReportLayout rptBRL_SD_NSCHS_ADA() {
    return smallSchoolBlank({"rptBRL_SD_NSCHS_ADA", 10215,
                             "School District Report of Average Daily Attendance for New Necessary Continuation High School",
                             {{"School Code", 1400}, {"School Name", 3300}, {"ADA", 1500}, {"Number of FTE Certificated Employees", 2300},
                              {"Date", 1400}},
                             115, "Ada Total"});
}

ReportLayout rptSciCsTrack() { return sciCsTrackLayout(); }

// A page header, the justification and a page footer: no report header or footer.
ReportLayout rptInfantFundingJustification() {
    const FontSpec f = frameFont();
    ReportLayout layout =
        infantFrame("rptInfantFundingJustification",
                    {label("lblJustificationCaption", "Programmatic Justification", 144, 0, 5000, kLine, f),
                     textBox("txtJustification", "Justification", 144, 2 * kLine, 9800, kLine, f, {}, Align::Left, true)},
                    false, 10410);
    // Picks the sections by kind, so it holds whatever the frame calls them. The page header is
    // kept, and with it the SELPA lines.
    std::erase_if(layout.sections, [](const ReportSection& s) {
        return s.kind == SectionKind::ReportHeader || s.kind == SectionKind::ReportFooter;
    });
    return layout;
}

// One detail block per transfer: the SELPA line, the district line and four unit lines. The
// captions of the first two come from the data, with fixed texts in the same places.
ReportLayout rptInfantFundingTransfer() {
    const FontSpec f = frameFont();
    std::vector<ReportControl> d{
        textBox("txtSELPACaption", "SELPACaption", 144, 0, 3400, kLine, f),
        label("lblSELPACaption", "Sending / Receiving SELPA AU", 144, 0, 3400, kLine, f),
        textBox("txtSelpaAU", "SelpaAU", 3600, 0, 1200, kLine, f),
        textBox("txtSelpaAUName", "SelpaAUName", 4900, 0, 5000, kLine, f),
        textBox("txtDISTRICTCaption", "DISTRICTCaption", 144, kLine, 3400, kLine, f),
        label("lblDistrictCaption", "Transfering in / Transfering out SELPA District", 144, kLine, 3400, 2 * kLine, f,
              Align::Left, true),
        textBox("txtSelpaDist", "SelpaDist", 3600, kLine, 1200, kLine, f),
        textBox("txtSelpaDistrictName", "SelpaDistrictName", 4900, kLine, 5000, kLine, f),
    };
    // These two indices are the fixed captions lblSELPACaption and lblDistrictCaption, which lie
    // over the bound ones and would print on top of them. A control added earlier in the list
    // shifts the indices.
    d[1].visible = false;
    d[5].visible = false;
    const struct { const char* line; const char* caption; const char* field; } units[] = {
        {"C-1", "Special Day Class (1 Aide) Severe", "TrSDC1"},
        {"C-2", "Special Day Class (2 Aides) Severe", "TrSDC2"},
        {"C-3", "Resource Specialist Programs (1 Aide)", "TrRS"},
        {"C-4", "Designated Instruction & Services", "TrDIS"},
    };
    // The hidden district caption reaches down to 3 * kLine, and the units start 48 units below
    // that.
    int top = 3 * kLine + 48;
    for (const auto& u : units) {
        // The field's name makes all three control names, as in lblTrSDC1Line, lblTrSDC1 and
        // txtTrSDC1, so it must be different for each unit.
        d.push_back(label(QStringLiteral("lbl") + u.field + "Line", u.line, 144, top, 600, kLine, f));
        d.push_back(label(QStringLiteral("lbl") + u.field, u.caption, 800, top, 5000, kLine, f));
        d.push_back(textBox(QStringLiteral("txt") + u.field, u.field, 6000, top, 1500, kLine, f, kAdaFormat, Align::Right));
        top += kLine;
    }
    d.push_back(rule("lineTransfer", 144, top + 96, 9800));
    // The next transfer starts below the rule.
    d.push_back(label("lblTransferGap", "", 144, top + 96, 100, 192, f));
    return infantFrame("rptInfantFundingTransfer", d, false);
}

// Each row of data prints one district's block: the unit comparison for both periods, then the
// result lines. A running top places the lines, so a line can be added without moving the rest by
// hand.
ReportLayout rptInfantFundingAllocation() {
    const FontSpec f = frameFont(), small = arial(7);
    std::vector<ReportControl> d{
        textBox("txtSchoolDistrictName", "SchoolDistrictName", 144, 0, 6000, kLine, f),
        textBox("txtSelpaAuDist", "SelpaAuDist", 6300, 0, 1500, kLine, f),
        // The heading has a line of its own: it is wider than the caption column.
        label("lblComparison", "Comparison of Units Allocated to Units Operated for all settings", 144, kLine + 96, 9400,
              kLine, f),
        label("lblAllocated", "Allocated", 6300, 2 * kLine + 96, 1500, kLine, f, Align::Right),
        label("lblOperated", "Operated", 8000, 2 * kLine + 96, 1500, kLine, f, Align::Right),
    };
    int top = 3 * kLine + 96;
    // Works on d and top by reference: it appends one line and moves top down. An empty field name
    // leaves that column blank, as for B-5, which has no operated figure.
    auto line = [&](const QString& number, const QString& caption, const QString& field, const QString& opField) {
        d.push_back(label("lblLine" + number, number, 144, top, 600, kLine, small));
        d.push_back(label("lblCaption" + number, caption, 800, top, 5400, kLine, small));
        if (!field.isEmpty()) d.push_back(textBox("txt" + field, field, 6300, top, 1500, kLine, f, kAdaFormat, Align::Right));
        if (!opField.isEmpty())
            d.push_back(textBox("txt" + opField, opField, 8000, top, 1500, kLine, f, kAdaFormat, Align::Right));
        top += kLine;
    };
    const char* settings[][2] = {{"SDC1Se", "Special Day Class (1 Aide) Severe"},
                                 {"SDC2Se", "Special Day Class (2 Aides) Severe"},
                                 {"SDC1NSe", "Special Day Class (1 Aide) Non-Severe"},
                                 {"SDC2Nse", "Special Day Class (2 Aides) Non-Severe"},
                                 {"ResSplt", "Resource Specialist Program"},
                                 {"DIS", "Designated Instruction & Services"}};
    // Lines under the heading "P-1", A-7 to A-12 under "P-2": one per setting.
    int n = 1;
    // n runs on over both periods, so P1 gives A-1 to A-6 and P2 gives A-7 to A-12. Starting it
    // again inside the loop would repeat the control names.
    for (const char* period : {"P1", "P2"}) {
        const QString heading = QString(period).insert(1, '-');
        d.push_back(label("lblPeriod" + heading, heading, 144, top, 600, kLine, f));
        top += kLine;
        for (const auto& s : settings) {
            // The field name is put together from period and setting: P1 with SDC1Se gives
            // P1AllocSDC1Se, and P1AllocSDC1SeOp for the units operated. The settings' spelling,
            // capitals included, goes into the name unchanged.
            const QString field = QString(period) + "Alloc" + s[0];
            line(QStringLiteral("A-%1").arg(n++), s[1], field, field + "Op");
        }
    }
    bool rateLine = false;
    for (const auto& r : infantAllocationResultLines()) {
        // The rate line is slipped in just before B-6 to keep the numbers in order. The flag
        // prevents a second one, and without a B-6 in the table it would not print at all.
        if (!rateLine && QString(r.line) == "B-6") {
            line("B-5", "Prior Year SDC Base Rate", "SDCrate", {});
            rateLine = true;
        }
        line(r.line, r.caption, r.field, r.opField);
    }
    ReportLayout layout = infantFrame("rptInfantFundingAllocation", d, false, 10410);
    // Renaming comes after infantFrame has finished its own lookups. From here on the first and
    // last sections answer only to Section5 and Section6.
    layout.sections.front().name = "Section5";
    layout.sections.back().name = "Section6";
    auto& closing = layout.sections.back();
    // The total adds up C17 over all the rows, so it belongs in the last section and not in the
    // block of a district.
    closing.controls = {label("lblTotalEntitlement", "Total SELPA Infant Program Entitlement", 144, 96, 6000, kLine, f),
                        sumOf("sumC17", "C17", 6300, 96, 1500, kLine, f, kAdaFormat)};
    closing.height = kLine + 192;
    return layout;
}

// Holds the functions, not finished layouts: a layout is built when its entry is called. The name
// must equal the one the layout carries, and a new layout needs an entry here to be found by name.
std::vector<std::pair<std::string, std::function<ReportLayout()>>> specialLayouts() {
    return {{"rptBRL_SD_NSES_ADASUMMARY_11", rptBRL_SD_NSES_ADASUMMARY_11},
            {"rptBRL_SD_NSHS_ADASUMMARY_11", rptBRL_SD_NSHS_ADASUMMARY_11},
            {"rptBRL_SD_NSCHS_ADASUMMARY_11", rptBRL_SD_NSCHS_ADASUMMARY_11},
            {"rptBRL_SD_NSES_ADA", rptBRL_SD_NSES_ADA},
            {"rptBRL_SD_NSHS_ADA", rptBRL_SD_NSHS_ADA},
            {"rptBRL_SD_NSCHS_ADA", rptBRL_SD_NSCHS_ADA},
            {"rptSciCsTrack", rptSciCsTrack},
            {"rptInfantFundingJustification", rptInfantFundingJustification},
            {"rptInfantFundingTransfer", rptInfantFundingTransfer},
            {"rptInfantFundingAllocation", rptInfantFundingAllocation}};
}

}  // namespace corvanta::printing
