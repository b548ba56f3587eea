// Page 1 of the district attendance screen: the regular and special-education ADA of lines A-1
// to A-17, elementary column left, high-school column right. E8 and H4 are the grade codes of
// kindergarten to grade 8 and of grades 9 to 12.
#include "screens/district/att_sd_pages.h"
#include "screens/framework/enabling_rules.h"
#include "screens/framework/field_marks.h"

namespace corvanta::screens {

namespace {

using namespace field_marks;
}  // namespace

// The page is plain data: each call builds a fresh PageSpec and reads nothing from the database or
// the global context. The caller hands it to an EntryPage when the tab is made, so what a district
// may enter is decided by the rules and Tags carried here.
PageSpec attSdRegularAdaPage() {
    PageSpec page;
    page.className = "ctlATT_SD_1";
    page.canvasWidth = 10800;
    page.canvasHeight = 9480;
    // The grade span is the page's single rule, so what opens a box beyond it has to be said in
    // the Tag given with each column below.
    page.rules = {gradeSpanRule()};

    addColumnHeadings(page, 300);
    page.labels.push_back({"lblFieldsH", "Regular Elementary and High School ADA", 180, 540, 6000, 300, LabelStyle::Heading, {}});
    // Places are absolute, so nothing moves by itself. This heading at 6720 fills the gap between
    // A-13 at 6300 and A-14 at 7140; a line added or made taller above means shifting the heading
    // and the tops below it by hand.
    page.labels.push_back({"lblFieldsH", "Extended Year ADA (Divisor 175)", 180, 6720, 6000, 300, LabelStyle::Heading, {}});

    // line, caption, top, elementary column, Tag, tab, high-school column, Tag, tab, colon,
    // high-school tooltip, caption height, shift
    addTwoColumnLines(page, {
        {"A-1", "Kindergarten", 960,
         "ELEM_REGSCHL_KINDER", "K", 1, "HIGH_REGSCHL_KINDER", OFF, 18},
        {"A-2", "Grades 1 - 3", 1380,
         "ELEM_REGSCHL_GRADE1TO3", "O;T;3", 2, "HIGH_REGSCHL_GRADE1TO3", OFF, 19},
        {"A-3", "Grades 4 - 6", 1800,
         "ELEM_REGSCHL_GRADE4TO6", "4;5;6", 3, "HIGH_REGSCHL_GRADE4TO6", OFF, 20},
        {"A-4", "Grades 7 - 8", 2220,
         "ELEM_REGSCHL_GRADE7TO8", "7;8", 4, "HIGH_REGSCHL_GRADE7TO8", OFF, 21},
        {"A-5", "Grades 9 - 12", 2640,
         "ELEM_REGSCHL_GRADE9TO12", OFF, 5, "HIGH_REGSCHL_GRADE9TO12", H4, 22},
        {"A-6", "Continuation Education", 3060,
         "ELEM_REGSCHL_CONT", OFF, 6, "HIGH_REGSCHL_CONT", H4, 23},
        {"A-7", "Opportunity Schools and Full-Day Opportunity Classes", 3480,
         "ELEM_REGSCHL_OPP", E8, 7, "HIGH_REGSCHL_OPP", H4, 24},
        {"A-8", "Home and Hospital", 3900,
         "ELEM_REGSCHL_HOME", E8, 8, "HIGH_REGSCHL_HOME", H4, 25},
        {"A-9", "Special Education - Special Day Class", 4320,
         "ELEM_SP_EDU_SP_DAY_CLASS", E8, 9, "HIGH_SP_EDU_SP_DAY_CLASS", H4, 26},
        {"A-10", "Special Education - Skilled Nursing Facility [E.C. 56836.16]", 4800,
         "SpEdSNF56836Elem", E8, 10, "SpEdSNF56836High", H4, 27, false, "", 300, 5},
        {"A-11", "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", 5220,
         "ELEM_SP_EDU_NONPUB_56366", E8, 11, "HIGH_SP_EDU_NONPUB_56366", H4, 28, false, "", 300, 5},
        {"A-12", "Special Ed - Nonpublic, Nonsectarian Schools - Licensed Childrens Institution [E.C. 56836.16]", 5640,
         "ELEM_SP_EDU_NONPUB_56836", E8, 12, "HIGH_SP_EDU_NONPUB_56836", H4, 29, false,
         "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]", 600, 5},
        {"A-13", "Community Day School (Divisor 70/135/180)", 6300,
         "ELEM_COMM_DAYSCHL", E8, 13, "HIGH_COMM_DAYSCHL", H4, 30, true, "", 300, 5},
        {"A-14", "Extended Year Special Education - Special Day Class", 7140,
         "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", E8, 14, "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS", H4, 31, true, "", 300, 5},
        {"A-15", "Extend Year Special Education - Skilled Nursing Facility [E.C. 56836.16]", 7560,
         "ExtSpEdSNF56836Elem", E8, 15, "ExtSpEdSNF56836High", H4, 32, false, "", 300, 5},
        {"A-16", "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", 8040,
         "ELEM_EXT_YEAR_NONPUB_56366", E8, 16, "HIGH_EXT_YEAR_NONPUB_56366", H4, 33, false, "", 300, 5},
        {"A-17", "Extended Year Prog - Nonpublic, Nonsectarian Schools - Licensed Childrens Institution [E.C. 56836.16]",
         8460, "ELEM_EXT_YEAR_NONPUB_56836", E8, 17, "HIGH_EXT_YEAR_NONPUB_56836", H4, 34, false, "", 600, 5},
    });
    // Each high-school tab is its elementary tab plus 17: A-1 has 1 and 18, A-17 has 17 and 34.
    // The cursor so runs down the left column and then down the right, and a line added to the
    // table means renumbering the rows after it and the whole right column. The canvas must also
    // still hold the last caption: A-17 starts at 8460 and is 600 high, ending at 9060 of 9480.
    return page;
}

}  // namespace corvanta::screens
