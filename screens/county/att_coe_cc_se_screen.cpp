#include "screens/county/att_coe_cc_se_screen.h"

namespace corvanta::screens {

namespace {
const char* const DIS = "disabled";
}  // namespace

PageSpec attCoeCcSePage() {
    PageSpec page;
    page.className = "ctlAttCoeCcSe_1";
    page.canvasWidth = 10800;  // room for a long district name
    page.canvasHeight = 5580;
    TwoColumnStyle style;
    style.format = kCoeAdaFormat;
    style.captionLeft = 180;
    style.captionWidth = 5805;
    style.lineLeft = 6105;
    style.elemLeft = 6825;
    style.highLeft = 8445;
    // The column headings are as wide as their texts, centred over their columns.
    page.labels.push_back({"lblFieldsHE", "Elementary", 7095, 1260, 960, 336, LabelStyle::ColumnHeading, {}});
    page.labels.push_back({"lblFieldsHH", "High School", 8670, 1260, 1050, 336, LabelStyle::ColumnHeading, {}});

    // line, caption, top, elementary column, Tag, tab, high-school column, Tag, tab
    std::vector<TwoColumnLine> lines = {
        {"A-1", "County Community Schools [E.C. 1981(a) and (b); 1981 (c)(1), (2) and (3)]", 1620,
         "CountyCommunitySchoolsElemantary", "elem", 1, "CountyCommunitySchoolsHigh", "high", 8},
        {"A-2", "Special Day Class", 2040, "SpecialDayClassElementary", "elem", 2, "SpecialDayClassHigh", "high", 9},
        {"A-3", "Special Day Class Extended Year", 2505, "SpecialDayClassExtendedYearElementary", "elem", 3,
         "SpecialDayClassExtendedYearHigh", "high", 10},
        {"A-4", "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]", 3000, "SpEdNpNs56366Elem", "elem",
         4, "SpEdNpNs56366High", "high", 11},
        {"A-5", "Special Ed - Extended Year - Nonpublic, Nonsectarian Schools [E.C. 56366(a)(7)]", 3480,
         "SpEdExtYr56366Elem", "elem", 5, "SpEdExtYr56366High", "high", 12},
        {"A-6", "Special Ed - Non-Public Schools / Licensed Children's Institution [E.C. 56836.16]", 4035,
         "NonPublicSchoolsLicensedChildrenInstitutionElementary", "elem", 6,
         "NonPublicSchoolsLicensedChildrenInstitutionHigh", "high", 13},
        {"A-7", "Special Ed - Non-Public Schools / Licensed Children's Institution Extended Year    [E.C. 56836.16]",
         4470, "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended", "elem", 7,
         "NonPublicSchoolsLicensedChildrenInstitutionHighExtended", "high", 14},
        {"A-8", "Total ADA", 5040, "TotalADAElementary", DIS, 40, "TotalADAHigh", DIS, 41},
    };
    // Only tell their caption with a colon.
    for (TwoColumnLine& l : lines) {
        l.colon = l.line == "A-2" || l.line == "A-3" || l.line == "A-8";
        if (l.caption.size() > 60) l.captionHeight = 420;
    }
    addTwoColumnLines(page, lines, style);
    // A-2's High School box and line number stand a little below its Elementary box.
    constexpr int kA2HighTop = 2064;
    for (FieldSpec& f : page.fields)
        if (f.name == "txtSpecialDayClassHigh") f.top = kA2HighTop;
    for (LabelSpec& l : page.labels)
        if (l.name == "lblFields1" && l.text == "A-2") l.top = kA2HighTop;
    page.rules = {residenceBlockingRule(
        {"CountyCommunitySchoolsElemantary", "SpecialDayClassElementary", "SpecialDayClassExtendedYearElementary",
         "NonPublicSchoolsLicensedChildrenInstitutionElementary",
         "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended"},
        {"CountyCommunitySchoolsHigh", "SpecialDayClassHigh", "SpecialDayClassExtendedYearHigh",
         "NonPublicSchoolsLicensedChildrenInstitutionHigh", "NonPublicSchoolsLicensedChildrenInstitutionHighExtended"})};
    return page;
}

// frmAttCoeCcSe: Add New chooses the district of residence through the dialog's SELPA form (the
// first key is the office's own county).
ResidenceScreenSpec attCoeCcSeSpec() {
    ResidenceScreenSpec s;
    s.config.name = "frmAttCoeCcSe";
    s.config.table = "ATTCOECCSE";
    s.config.module = "AttCoeCcSe";
    s.config.kind = RecordKind::Multi;
    // The form has no edit-check rules: a save records the check as passed. Check/Save, never
    // switched by the row state, does what Save does.
    s.config.editCheck = EditCheckKind::NoneCheckSaves;
    s.config.checkSaveButtonFixed = true;
    s.config.checkSaveMenuFixed = true;
    // A delete that leaves rows keeps the time of the last save.
    s.config.deleteKeepsModifiedDate = true;
    s.header = coeResidenceHeader();
    s.config.pages = {{"ctlAttCoeCcSe_11", "ADA", 79, residencePageMaker(attCoeCcSePage, s.header)}};
    s.countyNameColumn = "ResCountyName";
    s.districtNameColumn = "ResSchoolDistName";
    return s;
}

}  // namespace corvanta::screens
