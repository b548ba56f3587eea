// The summary layouts: one frame (landscape, the summaries' header labels and footer), then per
// family its group sections, detail and totals from a table of columns.
#include "printing/layouts/summary_layouts.h"

#include <algorithm>
#include <cstdlib>

#include "printing/layouts/layout_frame.h"
#include "printing/layouts/layout_handlers.h"

namespace corvanta::printing {

namespace {

// Eleven inches less two half-inch margins leave ten, so these measures count 1440 units to the
// inch.
constexpr int kWidth = 14400;       // landscape letter inside half-inch margins
constexpr int kHeadingsTop = 1530;  // below the header's second bar
constexpr int kFiguresLeft = 1200;  // E/H/T summaries: first figure column
// Ten columns fit: the tenth starts at 1200 + 9 * 1300 = 12900 and ends at 14128 after its gap of
// 72. An eleventh would run past the width of 14400.
constexpr int kColumn = 1300;       // E/H/T summaries: width of a figure column
constexpr const char* kLegend = "E - Elementary   H - High  T - Total";

FontSpec figureFont() { return courier(8, false); }
FontSpec headingFont() { return arial(7.5, true); }

// pad is the space below the lowest control. It is not added to an empty section, which gets
// height 0, so a group header or footer that exists only to complete its pair leaves no gap on the
// page.
ReportSection summarySection(SectionKind kind, const QString& name, std::vector<ReportControl> controls, int pad = 48) {
    int height = 0;
    for (const auto& c : controls) height = std::max(height, c.top + c.height);
    return ReportSection{kind, name, controls.empty() ? 0 : height + pad, true, false, PageBreak::None,
                         std::move(controls)};
}

// A one-line box in the figure font that reads from Command1. The boxes in the E/H/T detail are
// made here, so they share font and source.
ReportControl bound(const QString& name, const QString& field, int left, int top, int width, const QString& format = {},
                    Align align = Align::Left) {
    ReportControl c = textBox(name, field, left, top, width, kLine, figureFont(), format, align);
    c.dataMember = "Command1";
    return c;
}

// The frame of every summary: landscape, the column headings under the header labels, the
// footer's lines Label12 (agency), Label13 (program line), lblVersion, Label10 (page text) and
// Label11 (print time), and the legend when asked. No Error event: printing errors are the
// report engine's.
ReportLayout summaryFrame(const QString& name, const QString& pageText, std::vector<ReportControl> headings,
                          int headingLines, bool legend, std::vector<ReportControl> detail) {
    FrameSpec spec;
    spec.name = name;
    spec.width = kWidth;
    spec.detail = std::move(detail);
    spec.pageBreakBefore = false;
    spec.pageHeaderExtra = std::move(headings);
    // The headings need one or two lines, depending on the summary. The header grows with them and
    // keeps 96 units clear above the first row.
    spec.pageHeaderHeight = kHeadingsTop + headingLines * kLine + 96;
    spec.orientation = Orientation::Landscape;
    ReportLayout layout = frameLayout(spec);
    layout.onError = nullptr;
    // An empty detail means that the caller supplies its own, as csBaFrame does, so the section is
    // closed up until then. Otherwise 48 units separate one row's block from the next.
    if (spec.detail.empty()) layout.section(u"Section3").height = 0;
    else layout.section(u"Section3").height += 48;
    auto& footer = layout.section(u"Sec45");
    // The frame's labels get the names these summaries use. The new names 10 to 13 do not overlap
    // the old ones 3 to 6, so no rename catches a label that was renamed just before.
    footer.control(u"Label3").name = "Label12";
    footer.control(u"Label4").name = "Label13";
    footer.control(u"Label5").name = "Label10";
    footer.control(u"Label6").name = "Label11";
    // Finds the label by its new name, so this has to follow the renaming. Before it, the page
    // text is under Label5.
    footer.control(u"Label10").caption = pageText;
    if (legend)
        footer.controls.push_back(label("lblLegend", kLegend, kWidth - 5000, 576, 4856, kLine, frameFont(), Align::Right));
    return layout;
}

// arg replaces only the numbered %1, and %p and %P stay in the text for the page numbers at
// printing: section 4 gives "Section 4 Page %p of %P".
QString sectionPageText(int summarySection) { return QStringLiteral("Section %1 Page %p of %P").arg(summarySection); }

// --- E/H/T summaries ---

const char* const kLineCaptions[3] = {"E", "H", "T"};
const char* const kCountyTotalCaptions[3] = {"Elementary", "High", "Grand Total"};

const char* fieldOf(const EhtColumn& c, int line) { return line == 0 ? c.e : line == 1 ? c.h : c.t; }

}  // namespace

// Every row of data becomes a block of three lines, E, H and T, with one figure per column. The
// group decides what names the block, what its header shows and how the totals are worded. The
// totals repeat the detail's column positions, so both must use kFiguresLeft and kColumn.
ReportLayout ehtSummaryLayout(const EhtLayoutSpec& s) {
    const FontSpec f = figureFont();
    std::vector<ReportControl> headings;
    for (size_t i = 0; i < s.columns.size(); ++i)
        headings.push_back(label(QStringLiteral("lblHeading%1").arg(i + 1), s.columns[i].heading,
                                 kFiguresLeft + static_cast<int>(i) * kColumn, kHeadingsTop, kColumn - 72, kLine,
                                 headingFont(), Align::Right));

    // The block of one row: a first line naming it (residence district or charter school), then E, H, T.
    std::vector<ReportControl> detail;
    // Stays 0 when the group header already names the row, as for District and CountyResidence.
    // The other two groups put a naming line first and start E one line lower.
    int top = 0;
    if (s.group == EhtGroup::Residence) {
        detail.push_back(bound("txtRES_SCHOOL_DISTRICT_ID", "res_school_district_id", 144, 0, 1000));
        detail.push_back(bound("txtRES_SCHOOL_DISTRICT_NAME", "res_school_district_name", 1200, 0, 8000));
        top = kLine;
    } else if (s.group == EhtGroup::Charter) {
        // Here Text17 holds the charter school, while for the district groups that name belongs to
        // the district in the header. The charter header therefore uses Text19 and Text21, so no
        // name occurs twice in one layout.
        detail.push_back(bound("Text17", "QEL_LEAS.school_ID", 144, 0, 1000, "0000000"));
        detail.push_back(bound("Text20", "school_name", 1200, 0, 8000));
        top = kLine;
    }
    for (int line = 0; line < 3; ++line) {
        const int y = top + line * kLine;
        detail.push_back(label(QStringLiteral("lblLine%1").arg(QString(kLineCaptions[line])), kLineCaptions[line], 720, y, 360,
                               kLine, f));
        for (size_t i = 0; i < s.columns.size(); ++i) {
            // The field also makes the box's name, so a field may occur only once among the
            // columns of a section.
            const QString field = fieldOf(s.columns[i], line);
            detail.push_back(bound("txt" + field, field, kFiguresLeft + static_cast<int>(i) * kColumn, y, kColumn - 72,
                                   s.columns[i].format, Align::Right));
        }
    }

    ReportLayout layout = summaryFrame(s.name, sectionPageText(s.section), headings, 1, true, detail);

    std::vector<ReportControl> header;
    // The header names what the rows have in common. Each group has its own case and there is no
    // default, so a new EhtGroup value would leave the header empty and its section without
    // height.
    switch (s.group) {
    case EhtGroup::District:
        header = {textBox("Text17", "school_district_id", 144, 48, 1000, kLine, frameFont()),
                  textBox("Text18", "school_district_name", 1200, 48, 8000, kLine, frameFont())};
        break;
    case EhtGroup::Residence:
        // Two lines, the district and below it the county of residence. The district of residence
        // changes from row to row and is therefore in the detail.
        header = {textBox("Text17", "school_district_id", 144, 48, 1000, kLine, frameFont()),
                  textBox("Text18", "school_district_name", 1200, 48, 8000, kLine, frameFont()),
                  textBox("txtRES_COUNTY_ID", "res_county_id", 144, 48 + kLine, 1000, kLine, frameFont(), "00"),
                  textBox("txtRES_COUNTY_NAME", "res_county_name", 1200, 48 + kLine, 8000, kLine, frameFont())};
        break;
    case EhtGroup::Charter:
        header = {textBox("Text19", "QEL_LEAS.school_district_id", 144, 48, 1000, kLine, frameFont()),
                  textBox("Text21", "school_district_name", 1200, 48, 8000, kLine, frameFont())};
        break;
    case EhtGroup::CountyResidence:
        header = {textBox("txtRES_COUNTY_ID", "RES_COUNTY_ID", 144, 48, 500, kLine, frameFont()),
                  textBox("txtRES_SCHOOL_DISTRICT_ID", "RES_SCHOOL_DISTRICT_ID", 700, 48, 1000, kLine, frameFont()),
                  textBox("txtResCountyName", "ResCountyName", 1800, 48, 3000, kLine, frameFont()),
                  textBox("txtResSchoolDistName", "ResSchoolDistName", 4900, 48, 6000, kLine, frameFont())};
        break;
    }
    insertSectionBefore(layout, "Section3", summarySection(SectionKind::GroupHeader, "Section6", header));
    // Has no controls, only a height: it sets a space of 96 units between one group and the next.
    insertSectionBefore(layout, "Sec45", ReportSection{SectionKind::GroupFooter, "Section7", 96, true, false, PageBreak::None, {}});

    // Totals over every row: the county summary of the county office forms prints them without
    // parentheses, the others in their column's format.
    const bool county = s.group == EhtGroup::CountyResidence;
    std::vector<ReportControl> totals{rule("lnTotals", 144, 48, kWidth - 288)};
    for (int line = s.sumTotalLineOnly ? 2 : 0; line < 3; ++line) {
        // The single T line moves up to the first place at 96. Without the flag the lines stand at
        // 96, 96 + kLine and 96 + 2 * kLine.
        const int y = 96 + (s.sumTotalLineOnly ? 0 : line) * kLine;
        totals.push_back(label(QStringLiteral("lblTotal%1").arg(QString(kLineCaptions[line])),
                               county ? kCountyTotalCaptions[line] : kLineCaptions[line], county ? 144 : 720, y,
                               county ? 1000 : 360, kLine, f));
        for (size_t i = 0; i < s.columns.size(); ++i) {
            const QString field = fieldOf(s.columns[i], line);
            totals.push_back(sumOf("sum" + field, field, kFiguresLeft + static_cast<int>(i) * kColumn, y, kColumn - 72,
                                   kLine, f, county ? "#,##0.00" : s.columns[i].format));
        }
    }
    auto& footer = layout.section(u"Sect65");
    footer.controls = std::move(totals);
    // Has to agree with the number of lines made above, one or three, with 96 units over and under
    // them.
    footer.height = 96 + (s.sumTotalLineOnly ? 1 : 3) * kLine + 96;
    return layout;
}

namespace {

// --- charter basic aid supplement ---

struct Amount {
    const char* heading;
    const char* field;
};
// The order is fixed twice over: by the headings A-1 to A-6 and by the numbering of Aggregate1 to
// Aggregate6. The loops count to 6 by hand, so a seventh entry needs changes there too.
constexpr Amount kAmounts[] = {{"A-1", "ADA_TOT"},      {"A-2", "ClassADA"}, {"A-3", "SpEdRegADA"},
                               {"A-4", "ClassADASpEd"}, {"A-5", "ExtyrADA"}, {"A-6", "ClassADAExtYr"}};
constexpr int kAmountsLeft = 5600;
// Six columns of 1400 from 5600 end at 14000, inside the width of 14400.
constexpr int kAmount = 1400;
constexpr const char* kAmountFormat = "#,##0.00;(#,##0.00)";

std::vector<ReportControl> amountHeadings() {
    std::vector<ReportControl> h;
    for (int i = 0; i < 6; ++i)
        h.push_back(label(QStringLiteral("lblHeading%1").arg(i + 1), kAmounts[i].heading, kAmountsLeft + i * kAmount,
                          kHeadingsTop, kAmount - 72, kLine, headingFont(), Align::Right));
    return h;
}

// The six amounts of a line: bound boxes, sums over the group, or the grouping's Aggregate1..6.
enum class AmountKind { Field, Sum, Aggregate };
// The prefix keeps the names apart when a layout prints the amounts on several levels, as in
// sumDistrictADA_TOT and sumCountyADA_TOT. Without different prefixes a lookup by name could not
// tell the levels from each other.
std::vector<ReportControl> amounts(const QString& prefix, AmountKind kind, int top) {
    std::vector<ReportControl> c;
    for (int i = 0; i < 6; ++i) {
        // For an aggregate the position alone counts: A-1 reads Aggregate1, not ADA_TOT.
        const QString field = kind == AmountKind::Aggregate ? QStringLiteral("Aggregate%1").arg(i + 1) : kAmounts[i].field;
        const int left = kAmountsLeft + i * kAmount;
        if (kind == AmountKind::Sum)
            c.push_back(sumOf(prefix + field, field, left, top, kAmount - 72, kLine, figureFont(), kAmountFormat));
        else
            c.push_back(textBox(prefix + field, field, left, top, kAmount - 72, kLine, figureFont(), kAmountFormat,
                                Align::Right));
    }
    return c;
}

// Takes the first list by value and adds the second to that copy, so a section's controls can be
// written as one expression.
std::vector<ReportControl> plus(std::vector<ReportControl> a, const std::vector<ReportControl>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The top is fixed at 48, the same as for the amounts in group headers and footers, so that
// caption and figures share a line.
ReportControl text(const QString& name, const QString& field, int left, int width, const QString& format = {}) {
    return textBox(name, field, left, 48, width, kLine, frameFont(), format);
}

// Runs from 1200 to 5500 and so stops 100 units short of the first amount.
ReportControl totalCaption(const QString& name, const QString& caption) {
    return label(name, caption, 1200, 48, kAmountsLeft - 1300, kLine, frameFont());
}

// Takes the group sections in printing order, headers from the outermost in and footers from the
// innermost out, and sets them around the detail. The frame is made with an empty detail, which is
// then filled from the one passed in.
ReportLayout csBaFrame(const QString& name, std::vector<ReportSection> groups, ReportSection detail) {
    ReportLayout layout = summaryFrame(name, "Page %p of %P", amountHeadings(), 1, false, {});
    layout.onInitialize = landscape;
    // Name, controls, height and visibility are taken over, and everything else remains the
    // frame's. The reference is finished with before the inserts below, which can move the
    // sections.
    auto& d = layout.section(u"Section3");
    d.name = detail.name;
    d.controls = std::move(detail.controls);
    d.height = detail.height;
    d.visible = detail.visible;
    // Group headers (outermost first) before the detail, footers (innermost first) after it.
    auto at = std::find_if(layout.sections.begin(), layout.sections.end(),
                           [&](const ReportSection& s) { return s.kind == SectionKind::Detail; });
    for (auto& g : groups) {
        if (g.kind == SectionKind::GroupHeader) {
            // insert returns the new section's position, and the step after it returns to the
            // detail. Headers 4, 6 and 8 therefore end up as 4, 6, 8, detail. Going on with the
            // old iterator would not be valid after an insert.
            at = layout.sections.insert(at, std::move(g));
            ++at;
        }
    }
    ++at;  // past the detail
    // Steps past each footer it has inserted, so the footers follow the detail in the order
    // listed: 11, 9, 7, 5.
    for (auto& g : groups)
        if (g.kind == SectionKind::GroupFooter) at = std::next(layout.sections.insert(at, std::move(g)));
    return layout;
}

// Works on its own copy and changes only the visibility. The controls remain in the section, so a
// hidden detail still carries its fields.
ReportSection hidden(ReportSection s) {
    s.visible = false;
    return s;
}

// The line of a residence district is the header of the innermost group, and its amounts are the
// grouping's own aggregates. The rows themselves are hidden. Only the district footer, Section7,
// adds up the fields, and the other footers are empty and take no room.
ReportLayout rptCSBACOUNTYSUMMARY_11() {
    return csBaFrame(
        "rptCSBACOUNTYSUMMARY_11",
        {hidden(summarySection(SectionKind::GroupHeader, "Section4", {text("txtCOUNTY_ID", "COUNTY_ID", 144, 500, "00")})),
         summarySection(SectionKind::GroupHeader, "Section6",
                 {text("txtSCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_ID", 144, 1000),
                  text("txtSCHOOL_DISTRICT_NAME", "SCHOOL_DISTRICT_NAME", 1200, 6000)}),
         summarySection(SectionKind::GroupHeader, "Section8",
                 {text("txtRES_COUNTY_ID", "RES_COUNTY_ID", 576, 500, "00"),
                  text("txtRES_COUNTY_NAME", "RES_COUNTY_NAME", 1200, 4000)}),
         summarySection(SectionKind::GroupHeader, "Section10",
                 plus({text("txtRES_SCHOOL_DISTRICT_ID", "RES_SCHOOL_DISTRICT_ID", 576, 1000),
                       text("txtRES_SCHOOL_DISTRICT_NAME", "RES_SCHOOL_DISTRICT_NAME", 1600, 3900)},
                      amounts("txt", AmountKind::Aggregate, 48)),
                 0),
         summarySection(SectionKind::GroupFooter, "Section11", {}), summarySection(SectionKind::GroupFooter, "Section9", {}),
         summarySection(SectionKind::GroupFooter, "Section7",
                 plus({totalCaption("lblDistrictTotal", "Total ADA and Classroom based ADA")},
                      amounts("sum", AmountKind::Sum, 48)),
                 144),
         summarySection(SectionKind::GroupFooter, "Section5", {})},
        hidden(summarySection(SectionKind::Detail, "Section3", amounts("txtRow", AmountKind::Field, 0), 0)));
}

// Unlike the county summary, the residence district prints in the footer, Section11, where its
// rows have been read and can be summed. Section10 is empty and only completes that pair. The sums
// per residence county are made but hidden, and the outermost footer, Section5, prints the grand
// total.
ReportLayout rptCS_BASUMMARY_11() {
    return csBaFrame(
        "rptCS_BASUMMARY_11",
        {summarySection(SectionKind::GroupHeader, "Section4",
                 {text("txtCOUNTY_ID", "COUNTY_ID", 144, 500, "00"), text("txtCOUNTY_NAME", "COUNTY_NAME", 700, 4000)}),
         summarySection(SectionKind::GroupHeader, "Section6",
                 {text("txtSCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_ID", 144, 1000),
                  text("txtSCHOOL_DISTRICT_NAME", "SCHOOL_DISTRICT_NAME", 1200, 6000)}),
         summarySection(SectionKind::GroupHeader, "Section8",
                 {text("txtRES_COUNTY_ID", "RES_COUNTY_ID", 576, 500, "00"),
                  text("txtRES_COUNTY_NAME", "RES_COUNTY_NAME", 1200, 4000)}),
         summarySection(SectionKind::GroupHeader, "Section10", {}),
         summarySection(SectionKind::GroupFooter, "Section11",
                 plus({text("txtRES_SCHOOL_DISTRICT_ID", "RES_SCHOOL_DISTRICT_ID", 576, 1000),
                       text("txtRES_SCHOOL_DISTRICT_NAME", "RES_SCHOOL_DISTRICT_NAME", 1600, 3900)},
                      amounts("sumResDistrict", AmountKind::Sum, 48)),
                 0),
         hidden(summarySection(SectionKind::GroupFooter, "Section9", amounts("sumResCounty", AmountKind::Sum, 48))),
         summarySection(SectionKind::GroupFooter, "Section7",
                 plus({totalCaption("lblDistrictTotal", "Total ADA and Classroom based ADA")},
                      amounts("sumDistrict", AmountKind::Sum, 48)),
                 144),
         summarySection(SectionKind::GroupFooter, "Section5",
                 plus({totalCaption("lblGrandTotal", "Grand Total")}, amounts("sumCounty", AmountKind::Sum, 48)), 144)},
        hidden(summarySection(SectionKind::Detail, "Section3", amounts("txt", AmountKind::Field, 0), 0)));
}

// There is one group level, so the rows print themselves: the detail is visible, one line per
// residence district with no space between, and the sums follow in the group's footer.
ReportLayout rptCS_BACHARTERSUMMARY_11() {
    return csBaFrame(
        "rptCS_BACHARTERSUMMARY_11",
        {summarySection(SectionKind::GroupHeader, "Section4",
                 {text("txtRES_COUNTY_ID", "RES_COUNTY_ID", 144, 500, "00"),
                  text("txtRES_COUNTY_NAME", "RES_COUNTY_NAME", 700, 4000)}),
         summarySection(SectionKind::GroupFooter, "Section5",
                 plus({totalCaption("lblTotal", "Total ADA and Classroom based ADA")}, amounts("sum", AmountKind::Sum, 48)),
                 144)},
        summarySection(SectionKind::Detail, "Section3",
                plus({textBox("txtRES_SCHOOL_DISTRICT_ID", "RES_SCHOOL_DISTRICT_ID", 576, 0, 1000, kLine, figureFont()),
                      textBox("txtRES_SCHOOL_DISTRICT_NAME", "RES_SCHOOL_DISTRICT_NAME", 1600, 0, 3900, kLine, figureFont())},
                     amounts("txt", AmountKind::Field, 0)),
                0));
}

// --- ROC/P school and miscellaneous funds ---

struct Figure {
    // The field is used as the data field and as the end of the control names, so it must be
    // different for each figure of a summary.
    const char* heading;
    const char* field;
};

// A summary of one group level: headings over the figure columns, the group line, one detail line
// per row, and the sums of the figures under the group and at the end.
ReportLayout groupedFigures(const QString& name, const QString& pageText, const std::vector<Figure>& figures,
                            int figuresLeft, int figureWidth, const char* format, std::vector<ReportControl> groupLine,
                            std::vector<ReportControl> detailLine, const QString& groupTotal,
                            const QString& grandTotal = "Grand Total", const QString& groupHeader = "Section4",
                            const QString& groupFooter = "Section5") {
    std::vector<ReportControl> headings;
    for (size_t i = 0; i < figures.size(); ++i)
        headings.push_back(label(QStringLiteral("lblHeading%1").arg(i + 1), figures[i].heading,
                                 figuresLeft + static_cast<int>(i) * figureWidth, kHeadingsTop, figureWidth - 72,
                                 2 * kLine, headingFont(), Align::Right, true));
    // Makes the boxes for the rows, the group totals and the closing totals from one set of
    // positions, which keeps the three in line. The prefixes txt, sub and sum keep their names
    // different.
    auto figureBoxes = [&](const QString& prefix, bool sum, int top) {
        std::vector<ReportControl> c;
        for (size_t i = 0; i < figures.size(); ++i) {
            const int left = figuresLeft + static_cast<int>(i) * figureWidth;
            c.push_back(sum ? sumOf(prefix + figures[i].field, figures[i].field, left, top, figureWidth - 72, kLine,
                                    figureFont(), format)
                            : textBox(prefix + figures[i].field, figures[i].field, left, top, figureWidth - 72, kLine,
                                      figureFont(), format, Align::Right));
        }
        return c;
    };
    std::vector<ReportControl> detail = plus(std::move(detailLine), figureBoxes("txt", false, 0));
    // Lies 24 units below the row's line and is part of the detail, so each row is underlined.
    detail.push_back(rule("lnRow", 144, kLine + 24, kWidth - 288));
    ReportLayout layout = summaryFrame(name, pageText, headings, 2, false, detail);
    insertSectionBefore(layout, "Section3", summarySection(SectionKind::GroupHeader, groupHeader, std::move(groupLine)));
    insertSectionBefore(layout, "Sec45",
                 summarySection(SectionKind::GroupFooter, groupFooter,
                         plus({label("lblSubTotal", groupTotal, 144, 48, figuresLeft - 300, kLine, frameFont(),
                                     Align::Right)},
                              figureBoxes("sub", true, 48)),
                         144));
    // Read after the two inserts, which can move the sections. The frame's controls there are
    // replaced by the closing totals.
    auto& footer = layout.section(u"Sect65");
    footer.controls = plus({label("lblGrandTotal", grandTotal, 144, 96, figuresLeft - 300, kLine, frameFont(),
                                  Align::Right)},
                           figureBoxes("sum", true, 96));
    footer.height = 96 + kLine + 96;
    return layout;
}

// Four figures of 1450 from 8400 end at 14200. That leaves the space up to 8400 for the school's
// number and name.
ReportLayout rptROCPSUMMARY() {
    ReportLayout layout = groupedFigures(
        "rptROCPSUMMARY", sectionPageText(1),
        {{"A-1", "PriorYearConcurrentlyEnrolledAnnualROCP"},
         {"A-2", "TotalGrades9to12ADASmallHighSchool"},
         {"A-3", "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool"},
         {"A-4", "NumberROCPCertifiedEmployeesSmallHighSchool"}},
        8400, 1450, "#,##0.00",
        {text("txtROP", "ROP", 144, 1000, "0"), text("txtROPNAME", "ROPNAME", 1200, 5000, "#,##0"),
         text("txtROP_DISTRICT", "ROP_DISTRICT", 6300, 900, "0"), text("txtropdistname", "ropdistname", 7250, 6900, "#,##0")},
        {textBox("txtSCHOOL_id", "SCHOOL_id", 1584, 0, 1300, kLine, figureFont(), "0"),
         textBox("txtHIGHSCHOOL", "HIGHSCHOOL", 3000, 0, 5300, kLine, figureFont(), "#,##0")},
        "Sub Total");
    // summaryFrame clears the error handler for all summaries, so this one has to be set after the
    // layout is built.
    layout.onError = printerCheck;
    return layout;
}

// Three figures of 1900 from 8400 end at 14100. The wide columns hold long headings, which may
// wrap to the two lines set aside for them.
ReportLayout rptTAXMISCSUMMARY() {
    return groupedFigures(
        "rptTAXMISCSUMMARY", sectionPageText(1),
        {{"Royalties and Bonuses", "RoyaltiesBonuses"},
         {"Federal, State and County In-Lieu Taxes", "FederalStateCountyLieuofTaxe"},
         {"Total", "Total"}},
        8400, 1900, "#,##0.00;(#,##0.00)", {text("txtResDistrictType", "ResDistrictType", 144, 6000)},
        {textBox("txtRES_SCHOOL_DISTRICT_ID", "RES_SCHOOL_DISTRICT_ID", 576, 0, 1000, kLine, figureFont()),
         textBox("txtRESSCHOOLDISTNAME", "RESSCHOOLDISTNAME", 1700, 0, 6500, kLine, figureFont())},
        "Total");
}

// The E/H/T layouts of a form: one per printed section, named by the form's layout stem and the
// section's number written twice ("rptATT_SDSUMMARY_55"); `numbers` gives those numbers.
void addEht(std::vector<std::pair<std::string, std::function<ReportLayout()>>>& out, const char* stem,
            const EhtSections& sections, EhtGroup group, std::vector<int> numbers) {
    // numbers needs an entry for every section, because it is read at the same index without a
    // check.
    for (size_t i = 0; i < sections.size(); ++i) {
        // Multiplying by 11 writes a digit twice, so 5 gives 55. This holds for 1 to 9 only, as 10
        // would give 110.
        const std::string name = std::string(stem) + std::to_string(numbers[i] * 11);
        // The county office forms' layouts all read "Section 1" on their pages.
        const int summarySection = group == EhtGroup::CountyResidence ? 1 : static_cast<int>(i) + 1;
        const std::vector<EhtColumn>& columns = sections[i];
        // Captures copies, columns included, since the function is called long after this loop's
        // variables are gone.
        out.emplace_back(name, [name, summarySection, group, columns] {
            return ehtSummaryLayout({QString::fromStdString(name), summarySection, group, columns});
        });
    }
}

// A form line's place in a run of lines: its letter, then its number ("B-10" after "B-9").
std::pair<char, int> lineKey(const char* line) { return {line[0], std::atoi(line + 2)}; }

// Both ends belong to the run, so a run from C-1 to C-1 is one line.
struct LinesFromTo {
    const char* first;
    const char* last;
};

// The summary sections that no print asks for: each one or two runs of one form's lines from the
// same column tables as the printed sections.
struct LineRun {
    // table is a function and not the table itself, so the columns are fetched when the layouts
    // are listed and not while this constant is being set up.
    const char* name;
    const EhtSections& (*table)();
    std::vector<LinesFromTo> runs;
    int section;  // the page text's "Section n"
    EhtGroup group;
    bool sumTotalLineOnly;
};
// The names fill numbers that the printed sections leave out: 44 is missing from the district
// list, and 55 and 88 from the charter revenue limit list. No name is therefore listed twice.
const LineRun kLineRuns[] = {
    {"rptATT_SDSUMMARY_44", districtAttendanceColumns, {{"C-2", "C-9"}}, 4, EhtGroup::District, false},
    {"rptATT_CS_RLSUMMARY_55", charterRevenueLimitColumns, {{"A-33", "A-40"}}, 5, EhtGroup::Charter, false},
    {"rptATT_CS_RLSUMMARY_88", charterRevenueLimitColumns, {{"B-7", "B-10"}}, 8, EhtGroup::Charter, false},
    // The block grant's elementary and high school sections: the resident lines, each line totalled once.
    {"rptATT_CS_BG_EHSSUMMARY_11", charterBlockGrantColumns, {{"A-1", "A-8"}}, 1, EhtGroup::Charter, true},
    {"rptATT_CS_BG_EHSSUMMARY_22", charterBlockGrantColumns, {{"A-9", "A-16"}}, 2, EhtGroup::Charter, true},
    {"rptATT_CS_BG_EHSSUMMARY_33", charterBlockGrantColumns, {{"A-17", "A-19"}, {"B-1", "B-4"}}, 3, EhtGroup::Charter, true},
    {"rptATT_CS_BG_EHSSUMMARY_44", charterBlockGrantColumns, {{"B-5", "B-10"}, {"C-1", "C-1"}}, 4, EhtGroup::Charter, true},
    {"rptATT_CS_BG_EHSSUMMARY_55", charterBlockGrantColumns, {{"C-2", "C-9"}}, 5, EhtGroup::Charter, true},
};

// The columns of runs of lines, run by run; a line the form does not have is not there.
std::vector<EhtColumn> columnsOfRuns(const EhtSections& table, const std::vector<LinesFromTo>& runs) {
    // A column is kept if its key lies between the two ends, letter first and number second. As
    // numbers B-10 comes after B-9, while as plain text it would come before B-7 and drop out of
    // the run B-7 to B-10. Two runs such as A-17 to A-19 and B-1 to B-4 give at most 3 + 4 = 7
    // columns, in the order of the runs.
    std::vector<EhtColumn> out;
    for (const LinesFromTo& r : runs)
        for (const auto& section : table)
            for (const EhtColumn& c : section)
                if (lineKey(r.first) <= lineKey(c.heading) && lineKey(c.heading) <= lineKey(r.last)) out.push_back(c);
    return out;
}

// The plain-row summaries of a county: per district its figures, the district type and sums of
// the group, and the county's totals.
ReportLayout countyFigures(const QString& name, const std::vector<Figure>& figures, const char* format) {
    constexpr int kLeft = 5300;  // the figures share what the district's name leaves
    // Shares the space after the name, 14400 - 144 - 5300 = 8956, among the figures. Eight figures
    // get 1119 each, while two would get 4478 and are held to 1450. There must be at least one
    // figure, as the number of them is the divisor.
    const int width = std::min(1450, (kWidth - 144 - kLeft) / static_cast<int>(figures.size()));
    // The group total's caption is left empty here, because the district type from the data takes
    // its place on that line.
    ReportLayout layout = groupedFigures(
        name, sectionPageText(1), figures, kLeft, width, format,
        {text("txtCOUNTY_ID", "COUNTY_ID", 144, 500, "00"), text("txtCOUNTY_NAME", "COUNTY_NAME", 700, 5000)},
        {textBox("txtSCHOOL_DISTRICT_ID", "school_district_id", 576, 0, 1000, kLine, figureFont()),
         textBox("txtSCHOOL_DISTRICT_NAME", "school_district_name", 1700, 0, kLeft - 1800, kLine, figureFont())},
        "", "County Total", "Section6", "Section7");
    // Finds the footer by the name passed in just above, so the two have to stay the same. The box
    // is at top 48, level with the group's sums.
    layout.section(u"Section7").controls.push_back(
        textBox("txtDISTRICT_TYPE", "DISTRICT_TYPE", 144, 48, 3000, kLine, frameFont()));
    return layout;
}

ReportLayout rptEDS_CSSUMMARY_11() {
    // Two figures, so the columns keep the full 1450. They are counts of pupils, printed in the
    // whole-number format.
    return countyFigures("rptEDS_CSSUMMARY_11", {{"A-1", "PUPIL_FREE_MEAL"}, {"A-2", "ENGLISH_LEARNERS"}}, kSummaryWhole);
}

ReportLayout rptSE_SDCOE_ROCPSUMMARY_11() {
    // ADA and expenditures alternate, which makes eight columns of 1119 that end at 5300 + 8952 =
    // 14252. In columns this narrow a heading such as "A-1 Expenditures" can use its second line.
    return countyFigures("rptSE_SDCOE_ROCPSUMMARY_11",
                         {{"A-1 ADA", "ADA_HADICAPPED_PERSONS"},
                          {"A-1 Expenditures", "EXP_HADICAPPED_PERSONS"},
                          {"A-2 ADA", "ADA_DEAF_PERSONS"},
                          {"A-2 Expenditures", "EXP_DEAF_PERSONS"},
                          {"A-3 ADA", "ADA_ORTHO_HANDICAP"},
                          {"A-3 Expenditures", "EXP_ORTHO_HANDICAP"},
                          {"A-4 ADA", "ADA_TOT"},
                          {"A-4 Expenditures", "EXP_TOT"}},
                         kSummaryAda);
}

}  // namespace

// Lists every summary under its name with a function that builds it. The E/H/T forms come from
// their column tables, the others from functions of their own, and the runs of lines are cut out
// of the same tables, so a changed table changes both.
std::vector<std::pair<std::string, std::function<ReportLayout()>>> summaryLayouts() {
    std::vector<std::pair<std::string, std::function<ReportLayout()>>> out;
    addEht(out, "rptATT_SDSUMMARY_", districtAttendanceColumns(), EhtGroup::District, {1, 2, 3, 5, 6});
    addEht(out, "rptATT_SD_SUPPSUMMARY_", districtSupplementColumns(), EhtGroup::Residence, {1, 2, 3});
    // Takes the same columns and group as the line above, so the two families differ only in their
    // names.
    addEht(out, "rptATT_SD_BSSUMMARY_", districtSupplementColumns(), EhtGroup::Residence, {1, 2, 3});
    addEht(out, "rptATT_CS_RLSUMMARY_", charterRevenueLimitColumns(), EhtGroup::Charter, {1, 2, 3, 4, 6, 7});
    addEht(out, "rptATTCOECCSESUMMARY_", countyCommunityColumns(), EhtGroup::CountyResidence, {1});
    addEht(out, "rptATTCOECHCCSESUMMARY_", countyCharterCommunityColumns(), EhtGroup::CountyResidence, {1, 2});
    addEht(out, "rptATT_CS_BG_USUMMARY_", charterBlockGrantColumns(), EhtGroup::Charter, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    out.emplace_back("rptCSBACOUNTYSUMMARY_11", rptCSBACOUNTYSUMMARY_11);
    out.emplace_back("rptCS_BASUMMARY_11", rptCS_BASUMMARY_11);
    out.emplace_back("rptCS_BACHARTERSUMMARY_11", rptCS_BACHARTERSUMMARY_11);
    out.emplace_back("rptROCPSUMMARY", rptROCPSUMMARY);
    out.emplace_back("rptTAXMISCSUMMARY", rptTAXMISCSUMMARY);
    for (const LineRun& r : kLineRuns) {
        // The columns are picked out here, once, while the layout is built anew at each call. The
        // function keeps its own copy of the spec, since this one ends with the loop's turn.
        EhtLayoutSpec spec{r.name, r.section, r.group, columnsOfRuns(r.table(), r.runs), r.sumTotalLineOnly};
        out.emplace_back(r.name, [spec] { return ehtSummaryLayout(spec); });
    }
    out.emplace_back("rptEDS_CSSUMMARY_11", rptEDS_CSSUMMARY_11);
    out.emplace_back("rptSE_SDCOE_ROCPSUMMARY_11", rptSE_SDCOE_ROCPSUMMARY_11);
    return out;
}

}  // namespace corvanta::printing
