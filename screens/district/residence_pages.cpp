// The regular ADA page of the residence forms: lines, elementary column left,
// high-school column right. E8 and H4 are the grade codes of kindergarten to grade 8 and of
// grades 9 to 12.
#include "screens/district/residence_pages.h"

#include "screens/framework/enabling_rules.h"
#include "screens/framework/field_marks.h"

namespace corvanta::screens {

namespace {

using namespace field_marks;
}  // namespace

TwoColumnStyle residenceColumns(const DisplayFormat& format) {
    TwoColumnStyle s;
    s.format = format;
    s.captionLeft = 180;
    s.captionWidth = 5805;
    s.lineLeft = 6105;
    s.elemLeft = 6825;
    s.highLeft = 8445;
    return s;
}

PageSpec residenceRegularAdaPage(const RegularAdaVariant& v) {
    PageSpec page;
    page.className = v.className;
    page.canvasWidth = 10800;
    page.canvasHeight = 9720;
    page.rules = {gradeSpanRule()};
    const TwoColumnStyle style = residenceColumns();

    addColumnHeadings(page, 960, style);
    page.labels.push_back({"lblFieldsH", v.regularHeading, 180, 960, 6000, 330, LabelStyle::Heading, {}});
    page.labels.push_back({"lblFieldsH", v.extendedHeading, 180, 7290, 6000, 300, LabelStyle::Heading, {}});

    // line, caption, top, elementary column, Tag, tab, high-school column, Tag, tab
    std::vector<TwoColumnLine> lines = {
        {"A-1", "Kindergarten", 1410, "ELEM_REGSCHL_KINDER", "K", 1, "HIGH_REGSCHL_KINDER", OFF, 18},
        {"A-2", "Grades 1 - 3", 1860, "ELEM_REGSCHL_GRADE1TO3", "O;T;3", 2, "HIGH_REGSCHL_GRADE1TO3", OFF, 19},
        {"A-3", "Grades 4 - 6", 2310, "ELEM_REGSCHL_GRADE4TO6", "4;5;6", 3, "HIGH_REGSCHL_GRADE4TO6", OFF, 20},
        {"A-4", "Grades 7 - 8", 2760, "ELEM_REGSCHL_GRADE7TO8", "7;8", 4, "HIGH_REGSCHL_GRADE7TO8", OFF, 21},
        {"A-5", "Grades 9 - 12", 3210, "ELEM_REGSCHL_GRADE9TO12", OFF, 5, "HIGH_REGSCHL_GRADE9TO12", H4, 22},
        {"A-6", "Continuation Education", 3660, "ELEM_REGSCHL_CONT", OFF, 6, "HIGH_REGSCHL_CONT", H4, 23},
        {"A-7", "Opportunity Schools and Full-Day Opportunity Classes", 4110,
         "ELEM_REGSCHL_OPP", E8, 7, "HIGH_REGSCHL_OPP", H4, 24},
        {"A-8", "Home and Hospital", 4530, "ELEM_REGSCHL_HOME", E8, 8, "HIGH_REGSCHL_HOME", H4, 25},
        {"A-9", "Special Education - Special Day Class", 4950,
         "ELEM_SP_EDU_SP_DAY_CLASS", E8, 9, "HIGH_SP_EDU_SP_DAY_CLASS", H4, 26},
        {"A-10", "Special Education - Skilled Nursing Facility [E.C. 56836.16]", 5400,
         "SpEdSNF56836Elem", E8, 10, "SpEdSNF56836High", H4, 27},
        {"A-11", "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", 6000,
         "ELEM_SP_EDU_NONPUB_56366", E8, 11, "HIGH_SP_EDU_NONPUB_56366", H4, 28},
        {"A-12", "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]", 6420,
         "ELEM_SP_EDU_NONPUB_56836", E8, 12, "HIGH_SP_EDU_NONPUB_56836", H4, 29},
        {"A-13", "Community Day School (Divisor 70/135/180)", 6840,
         "ELEM_SP_EDU_COMM", E8, 13, "HIGH_SP_EDU_COMM", H4, 30},
        {"A-14", "Extended Year Special Education - Special Day Class", 7740,
         "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", E8, 14, "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS", H4, 31},
        {"A-15", "Extend Year Special Education - Skilled Nursing Facility [E.C. 56836.16]", 8160,
         "ExtSpEdSNF56836Elem", E8, 15, "ExtSpEdSNF56836High", H4, 32},
        {"A-16", v.a16Caption, 8640, "ELEM_EXT_YEAR_NONPUB_56366", E8, 16, "HIGH_EXT_YEAR_NONPUB_56366", H4, 33},
        {"A-17", v.a17Caption, v.a17Top, "ELEM_EXT_YEAR_NONPUB_56836", E8, 17, "HIGH_EXT_YEAR_NONPUB_56836", H4, 34},
    };
    for (TwoColumnLine& l : lines) l.colon = v.colonLines.count(l.line) > 0;
    lines[15].captionHeight = v.a16CaptionHeight;
    addTwoColumnLines(page, lines, style);
    for (const LabelPlace& p : v.labelPlaces)
        for (LabelSpec& l : page.labels)
            if (l.name == p.name && l.text == p.text) {
                l.left = p.left;
                l.top = p.top;
                l.width = p.width;
                l.height = p.height;
            }
    for (const BoxPlace& p : v.boxPlaces)
        for (FieldSpec& f : page.fields)
            if (f.column() == p.column) {
                f.left = p.left;
                f.top = p.top;
            }
    return page;
}

}  // namespace corvanta::screens
