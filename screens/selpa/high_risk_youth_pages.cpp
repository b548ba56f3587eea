// The two pages of the high-risk youth screen. Both hold one section of the program's figures in
// the same five lines; they differ in the column suffix, the line letter, the section title, one
// tooltip and a few twips of their layout. No field carries a Tag: every box is open for every LEA.
#include "screens/selpa/high_risk_youth_pages.h"

#include <string>

namespace corvanta::screens {

namespace {

// Whole numbers with digit grouping, one section (no form of their own for negatives).
const DisplayFormat kWholeFormat{"#,##0", 0};

struct HighRiskYouthLine {
    const char* column;   // without the section's suffix
    const char* caption;
    int top;
};

const HighRiskYouthLine kHighRiskYouthLines[] = {
    {"NumberOfSchDays", "Maximum number of instructional days/year", 540},
    {"SuppAcademicHours", "Number of Supplemental Academic Hours", 975},
    {"NonAcademicHoursInsDays", "Number of Non-academic Supervised Activity Hours on instructional days", 1410},
    {"NonAcademicHoursNonInsDays", "Number of Non-academic Supervised Activity Hours on non-instructional days", 1845},
    {"DaysOfEnrollment", "Total Student Days of Enrollment", 2280},
};

struct Section {
    const char* className;
    const char* suffix;
    const char* letter;
    const char* title;
    int canvasHeight;
    int secondCaptionTop;      // the caption of line 2 stands a little higher on page 2
    const char* lineFourToolTip;  // the box of line 4 has a shorter tooltip on page 1
};

PageSpec sectionPage(const Section& s) {
    PageSpec page;
    page.className = s.className;
    page.canvasWidth = 9000;
    page.canvasHeight = s.canvasHeight;
    page.labels.push_back({"lblFieldsH", s.title, 180, 240, 5805, 300, LabelStyle::Heading, {}});
    int tab = 1;
    for (const HighRiskYouthLine& l : kHighRiskYouthLines) {
        const std::string number = std::string(s.letter) + "-" + std::to_string(tab);
        const std::string tip = std::string(l.caption) + ":";
        const int captionTop = tab == 2 ? s.secondCaptionTop : l.top;
        page.labels.push_back({"lblFields", l.caption, 180, captionTop, tab <= 2 ? 5800 : 5805, 300,
                               LabelStyle::Caption, tip});
        page.labels.push_back({"lblFields1", number, 6585, l.top, 600, 300, LabelStyle::LineNumber, {}});
        FieldSpec f;
        f.name = std::string("txt") + l.column + s.suffix;
        f.format = kWholeFormat;
        f.left = 7200;
        f.top = l.top;
        f.tabIndex = tab;
        f.toolTip = tab == 4 && *s.lineFourToolTip ? s.lineFourToolTip : tip;
        page.fields.push_back(f);
        ++tab;
    }
    return page;
}

}  // namespace

PageSpec highRiskFirstTimeOffendersPage() {
    return sectionPage({"ctlHighRisk_1", "FT", "A", "First Time Offenders [E.C. 47760]", 2580, 975,
                        "# of Non-academic Supervised Activity Hours on non-instructional days:"});
}

PageSpec highRiskTransitioningYouthPage() {
    return sectionPage({"ctlHighRisk_2", "TY", "B", "Transitioning Youth [E.C. 47765]", 2820, 960, ""});
}

}  // namespace corvanta::screens
