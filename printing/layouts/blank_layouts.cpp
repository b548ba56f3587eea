#include "printing/layouts/blank_layouts.h"

#include <algorithm>

#include "printing/layouts/entry_layouts.h"
#include "printing/layouts/layout_frame.h"

namespace corvanta::printing {

namespace {

// The blank block grant form: section A and B lines of the stored form, headed by the form's kind
// (TYPO1: "Block Grant - Unified" or "Block Grant - Elementary/High School") and the record type
// (TYPO) under the title. They stand in the page header, so hiding the body's fields keeps them.
ReportLayout blankBlockGrant(const char* name) {
    ReportLayout layout = rptATT_CS_BG_U_11();
    layout.name = QString::fromLatin1(name);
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

ReportLayout rptJ7_1TO3_BLANK() {
    ReportLayout layout = rptBRL_SD_CSP_NEW();
    layout.name = QStringLiteral("rptJ7_1TO3_BLANK");
    layout.orientation = Orientation::Landscape;
    return layout;
}

ReportLayout rptATT_CS_BG_U() { return blankBlockGrant("rptATT_CS_BG_U"); }
ReportLayout rptATT_CS_BG_E() { return blankBlockGrant("rptATT_CS_BG_E"); }

ReportLayout rptCS_BA_Blank() {
    ReportLayout layout = rptCS_BA();
    layout.name = QStringLiteral("rptCS_BA_Blank");
    return layout;
}

std::vector<std::pair<std::string, std::function<ReportLayout()>>> blankLayouts() {
    return {{"rptJ7_1TO3_BLANK", rptJ7_1TO3_BLANK},
            {"rptATT_CS_BG_U", rptATT_CS_BG_U},
            {"rptATT_CS_BG_E", rptATT_CS_BG_E},
            {"rptCS_BA_Blank", rptCS_BA_Blank}};
}

}  // namespace corvanta::printing
