/*
 * Builds a report layout from a FrameSpec, with the caller's detail between fixed headers and
 * footers whose positions derive from the spec's width. Controls are placed in twips and no state
 * is kept between calls. The finished layout is returned by value, and callers may then look up
 * its sections and controls by name to change them, as the SELPA layouts do.
 */
#include "printing/layouts/layout_frame.h"

#include <algorithm>

#include "printing/layouts/layout_handlers.h"

namespace corvanta::printing {

ReportLayout frameLayout(const FrameSpec& spec) {
    const int right = spec.width - 144;  // the right margin of the frame's controls
    // At the default width of 10224, right is 10080 and both arguments give 6624. At 15000 the
    // column moves to 11400 and stays 3456 wide; on narrower reports it stays at 6624 and its
    // labels shrink instead.
    const int rightColumn = std::max(6624, right - 3456);
    const FontSpec bold9 = frameFont();

    ReportLayout layout;
    layout.name = spec.name;
    layout.width = spec.width;
    layout.orientation = spec.orientation;
    layout.onError = printerCheck;

    ReportSection reportHeader{SectionKind::ReportHeader, "Section2", 0, true, false, PageBreak::None, {}};

    ReportSection pageHeader{SectionKind::PageHeader, "Section1", spec.pageHeaderHeight, true, false, PageBreak::None, {
        label("lblformname", "lblformname", 144, 144, right - 144, 240, frameTitleFont(), Align::Center, true),
        bar("Shape1", 144, 432, right - 150, 45),
        label("lblCountyName", "", 144, 576, rightColumn - 144, 240, bold9, Align::Left),
        label("lblFiscalYear", "lblFiscalYear", rightColumn, 576, right - rightColumn, 240, bold9, Align::Right),
        label("lblDistrictName", "", 144, 864, rightColumn - 144, 240, bold9, Align::Left),
        label("lblperiod", "lblperiod", rightColumn, 864, right - rightColumn, 240, bold9, Align::Right),
        label("lblCdsCode", spec.cdsCaption, 144, 1152, 1440, 240, bold9, Align::Left),
        label("lblCountyID", "", 1584, 1152, 570, 240, bold9, Align::Left),
        label("lblDistrictID", "", 2160, 1152, 870, 240, bold9, Align::Left),
        label("lblSchoolID", "", 3024, 1152, 1800, 240, bold9, Align::Left),
        label("lblcertkey", "", right - 4170, 1152, 4170, 240, bold9, Align::Right),
        bar("Shape2", 144, 1440, right - 150, 45),
    }};
    // The extras do not raise the section's height, so a caller that adds rows must also set
    // pageHeaderHeight.
    for (const auto& c : spec.pageHeaderExtra) pageHeader.controls.push_back(c);

    // Zero asks for the lowest bottom edge: a last control at top 360 with height 300 gives 660.
    // An empty detail stays at zero.
    int detailHeight = spec.detailHeight;
    if (detailHeight == 0)
        for (const auto& c : spec.detail) detailHeight = std::max(detailHeight, c.top + c.height);
    ReportSection detail{SectionKind::Detail, "Section3", detailHeight, true, false,
                         spec.pageBreakBefore ? PageBreak::Before : PageBreak::None, spec.detail};

    ReportSection pageFooter{SectionKind::PageFooter, "Sec45", 1248, true, false, PageBreak::None, {
        bar("Shape3", 144, 144, right - 144, 45),
        label("Label3", "Vardenne Department of Education", 144, 288, 5184, 240, bold9, Align::Left),
        label("Label4", "Stavelock", 144, 576, 5184, 240, bold9, Align::Left),
        label("lblVersion", "lblVersion", 144, 864, 1440, 240, bold9, Align::Left),
        label("Label5", "Page %p of %P", 144, 864, right - 144, 240, bold9, Align::Center),
        label("Label6", "%d  %T", right - 3000, 864, 3000, 240, bold9, Align::Right),
    }};

    // Starts empty with zero height; a caller that adds totals here has to set the height too.
    ReportSection reportFooter{SectionKind::ReportFooter, "Sect65", 0, true, false, PageBreak::None, {}};

    layout.sections = {std::move(reportHeader), std::move(pageHeader), std::move(detail), std::move(pageFooter),
                       std::move(reportFooter)};
    return layout;
}

}  // namespace corvanta::printing
