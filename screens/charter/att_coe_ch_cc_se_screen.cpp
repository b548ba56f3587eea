#include "screens/charter/att_coe_ch_cc_se_screen.h"

#include "screens/county/att_coe_cc_se_screen.h"

namespace corvanta::screens {

PageSpec attCoeChCcSePage() {
    PageSpec page;
    page.className = "ctlAttCoeCHCcSe_1";
    page.canvasWidth = 10800;  // room for a long district name
    page.canvasHeight = 8940;
    TwoColumnStyle style;
    style.format = kCoeAdaFormat;
    style.captionLeft = 120;
    style.captionWidth = 5865;
    style.lineLeft = 6045;
    style.elemLeft = 6765;
    style.highLeft = 8385;
    addColumnHeadings(page, 1020, style);

    struct Program {
        const char* caption;
        const char* elem;
        const char* high;
        const char* classElem;
        const char* classHigh;
    };
    // The seven programs in line order; each is followed by its classroom-based line.
    const Program programs[] = {
        {"County Community Schools", "CountyCommunitySchoolsElemantary", "CountyCommunitySchoolsHigh",
         "ClassCountyCommunitySchoolsElemantary", "ClassCountyCommunitySchoolsHigh"},
        {"Special Day Class", "SpecialDayClassElementary", "SpecialDayClassHigh", "ClassSpecialDayClassElementary",
         "ClassSpecialDayClassHigh"},
        {"Special Day Class Extended Year", "SpecialDayClassExtendedYearElementary", "SpecialDayClassExtendedYearHigh",
         "ClassSpecialDayClassExtendedYearElementary", "ClassSpecialDayClassExtendedYearHigh"},
        {"Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]", "SpEdNpNs56366Elem", "SpEdNpNs56366High",
         "ClassSpEdNpNs56366Elem", "ClassSpEdNpNs56366High"},
        {"Special Ed - Extended Year - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]", "SpEdExtYr56366Elem",
         "SpEdExtYr56366High", "ClassSpEdExtYr56366Elem", "ClassSpEdExtYr56366High"},
        {"Special Ed - Non-Public Schools / Licensed Children's Institution [E.C. 56836.16]",
         "NonPublicSchoolsLicensedChildrenInstitutionElementary", "NonPublicSchoolsLicensedChildrenInstitutionHigh",
         "ClassNonPublicSchoolsLicensedChildrenInstitutionElementary",
         "ClassNonPublicSchoolsLicensedChildrenInstitutionHigh"},
        {"Special Ed - Non-Public Schools / Licensed Children's Institution Extended Year  [E.C. 56836.16]",
         "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended",
         "NonPublicSchoolsLicensedChildrenInstitutionHighExtended", "ClassNPSLCIElementaryExtended",
         "ClassNPSLCIHighExtended"},
    };
    const int tops[] = {1380, 2025, 2445, 2850, 3240, 3645, 4200, 4680, 5160, 5640, 6120, 6525, 7080, 7560, 8235, 8640};

    std::vector<TwoColumnLine> lines;
    auto add = [&](const std::string& caption, const char* elem, const char* elemTag, const char* high,
                   const char* highTag, bool colon) {
        const int n = static_cast<int>(lines.size());
        TwoColumnLine l{"A-" + std::to_string(n + 1), caption, tops[n], elem, elemTag, n + 1, high, highTag, n + 17};
        l.colon = colon;
        lines.push_back(std::move(l));
    };
    for (int p = 0; p < 7; ++p) {
        const Program& g = programs[p];
        std::string caption = g.caption;
        // The form pads A-1's caption with blanks, so that its reference wraps onto the second line.
        if (p == 0) caption += std::string(72, ' ') + "[E.C. 1981(a); 1981(b)-SARB-referred; 1981(c)(1), (2) and (3)]";
        add(caption, g.elem, "elem", g.high, "high", p == 1 || p == 2);
        add("Classroom-based ADA included in line A-" + std::to_string(2 * p + 1), g.classElem, "elem", g.classHigh,
            "high", false);
    }
    add("Total ADA", "TotalADAElementary", "disabled", "TotalADAHigh", "disabled", true);
    add("Classroom-based Total ADA", "ClassTotalADAElementary", "disabled", "ClassTotalADAHigh", "disabled", false);
    lines[0].captionHeight = 480;
    // Narrow enough that the blanks carry the reference onto the second line in the program's
    // font, whose blanks are narrower than the form's; wide enough for the reference.
    lines[0].at.captionWidth = 5400;
    // The High School boxes of stand 15 twips right of the column.
    lines[0].at.highLeft = lines[5].at.highLeft = 8400;
    for (TwoColumnLine& l : lines)
        if (l.caption.size() > 60 && l.captionHeight < 420) l.captionHeight = 420;
    addTwoColumnLines(page, lines, style);
    return page;
}

ResidenceScreenSpec attCoeChCcSeSpec() {
    ResidenceScreenSpec s;
    s.config.name = "frmAttCoeCHCcSe";
    s.config.table = "ATTCOECHCCSE";
    s.config.module = "AttCoeCHCcSe";
    s.config.kind = RecordKind::Multi;
    s.header = coeResidenceHeader();
    s.header.captionLeft = 120;
    s.header.countyToolTip = "County of Residence:";
    s.header.districtToolTip = "District of Residence:";
    s.config.pages = {{"ctlAttCoeCHCcSe_11", "ADA", 144, residencePageMaker(attCoeChCcSePage, s.header)}};
    s.countyNameColumn = "ResCountyName";
    s.districtNameColumn = "ResSchoolDistName";
    return s;
}

void CharterResidenceScreen::setNewRowKey(Recordset& rs) {
    ResidenceScreen::setNewRowKey(rs);
    rs.setValue("SCHOOL_ID", Value(GParam().SchoolId));
}

void registerAttCoeChCcSeScreen() {
    registerScreen("ATTCOECHCCSE",
                   [](QWidget* parent) { return std::make_unique<CharterResidenceScreen>(attCoeChCcSeSpec(), parent); });
}

}  // namespace corvanta::screens
