#pragma once
// The frame that the entry-screen, blank, summary and exception layouts share: an empty report
// header `Section2`, the page header `Section1` with the form title, LEA names and codes, fiscal
// year, period and certificate number, the detail `Section3`, the page footer `Sec45` with the
// agency and suite banners, version, page number and print time, and the report footer `Sect65`.
#include <algorithm>
#include <QString>
#include <vector>

#include "printing/report_layout.h"

namespace corvanta::printing {

struct FrameSpec {
    QString name;                      // "rptATT_SD"
    int width = 10224;                 // twips; the header's right-hand column reaches to width - 144
    std::vector<ReportControl> detail; // the form's lines
    int detailHeight = 0;              // 0: below the lowest control
    bool pageBreakBefore = true;       // single-record forms: every row starts a page
    std::vector<ReportControl> pageHeaderExtra;  // e.g. the column headings of a wide layout
    int pageHeaderHeight = 1530;
    Orientation orientation = Orientation::Default;
    QString cdsCaption = QStringLiteral("CDS CODE");  // the caption before the LEA's codes
};

ReportLayout frameLayout(const FrameSpec& spec);

// Fonts of the frame and of the generated lines.
// Puts `section` into the layout just before the section named `before` (any letter case), or at
// the end when there is none.
inline void insertSectionBefore(ReportLayout& layout, const QString& before, ReportSection section) {
    auto it = std::find_if(layout.sections.begin(), layout.sections.end(),
                           [&](const ReportSection& s) { return s.name.compare(before, Qt::CaseInsensitive) == 0; });
    layout.sections.insert(it, std::move(section));
}

// Twips of one printed line of the frame's font.
inline constexpr int kLine = 240;

inline FontSpec frameTitleFont() { return courier(10.5); }
inline FontSpec frameFont() { return courier(9); }

}  // namespace corvanta::printing
