#include "printing/layouts/blank_layouts.h"

#include <algorithm>

#include "printing/layouts/entry_layouts.h"
#include "printing/layouts/layout_frame.h"

namespace corvanta::printing {

namespace {

// The blank block grant form: section A and B lines of the stored form, headed by the form's kind
// (TYPO1: "Block Grant - Unified" or "Block Grant - Elementary/High School") and the record type
// (TYPO) under the title. They stand in the page header, so hiding the body's fields keeps them.
// Below sections A and B stand the hours, the ceased-operation question and the days of operation
// (sections C and D), as the hours page prints them.
ReportLayout blankBlockGrant(const char* name) {
    ReportLayout layout = rptATT_CS_BG_U_11();
    layout.name = QString::fromLatin1(name);
    ReportSection& detail = layout.section(u"Section3");
    // The blank form is the whole form: no resident or non-resident title over it.
    std::erase_if(detail.controls, [](const ReportControl& c) { return c.name == u"lblPage1"; });
    const ReportLayout hours = rptATT_CS_BG_U_33();
    const int top = detail.height + 120;
    for (ReportControl c : hours.section(u"Section3").controls) {
        if (c.name == u"lblPage1") continue;
        if (detail.findControl(c.name)) c.name = "hrs" + c.name;  // names stay unique in the layout
        c.top += top;
        detail.controls.push_back(c);
    }
    detail.height = top + hours.section(u"Section3").height;
    ReportSection& header = layout.section(u"Section1");
    const int right = layout.width - 144;
    header.controls.push_back(textBox(QStringLiteral("fldTYPO1"), QStringLiteral("TYPO1"), 144, 1530, right - 144, 240,
                                      frameFont(), QString(), Align::Center));
    header.controls.push_back(textBox(QStringLiteral("fldTYPO"), QStringLiteral("TYPO"), 144, 1800, right - 144, 240,
                                      frameFont(), QString(), Align::Center));
    header.height = std::max(header.height, 2100);
    return layout;
}

}  // namespace

// The class size penalty page without figures; its sections bear names of their own and its
// banner the program's name.
ReportLayout rptJ7_1TO3_BLANK() {
    ReportLayout layout = rptBRL_SD_CSP_NEW();
    layout.name = QStringLiteral("rptJ7_1TO3_BLANK");
    layout.orientation = Orientation::Landscape;
    layout.width = 14115;
    layout.section(u"Section2").name = QStringLiteral("Section4");
    layout.section(u"Section3").name = QStringLiteral("Section14");
    layout.section(u"Section66").name = QStringLiteral("Section5");
    layout.section(u"Sec45").control(u"Label4").caption = QStringLiteral("Corvanta");
    return layout;
}

ReportLayout rptATT_CS_BG_U() { return blankBlockGrant("rptATT_CS_BG_U"); }
ReportLayout rptATT_CS_BG_E() { return blankBlockGrant("rptATT_CS_BG_E"); }

std::vector<std::pair<std::string, std::function<ReportLayout()>>> blankLayouts() {
    return {{"rptJ7_1TO3_BLANK", rptJ7_1TO3_BLANK},
            {"rptATT_CS_BG_U", rptATT_CS_BG_U},
            {"rptATT_CS_BG_E", rptATT_CS_BG_E}};
}

}  // namespace corvanta::printing
