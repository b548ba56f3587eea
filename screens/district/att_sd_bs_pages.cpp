// The two pages of the basic aid choice and transfer attendance screen (form 22): the regular and
// extended-year ADA of lines and the ROC/P, adult and enrollment lines B-1 to B-7 of
// one district of residence, elementary column left, high-school column right. E8 and H4 are the
// grade codes of kindergarten to grade 8 and of grades 9 to 12.
#include "screens/district/att_sd_bs_pages.h"

#include "screens/framework/enabling_rules.h"

namespace corvanta::screens {

namespace {
const char* const E8 = "K;O;T;3;4;5;6;7;8";
const char* const H4 = "9;A;B;C";
const char* const OFF = "disabled";

// Where the residence pages' columns stand.
TwoColumnStyle residenceStyle(const DisplayFormat& format = kAdaFormat) {
    TwoColumnStyle s;
    s.format = format;
    s.captionLeft = 180;
    s.captionWidth = 5805;
    s.lineLeft = 6105;
    s.elemLeft = 6825;
    s.highLeft = 8445;
    return s;
}

const char* const kB4 =
    "Students 21 Years or Older and Students 19 or Older Not Continuously Enrolled Since Their 18th Birthday, "
    "Participating in Full-Time Independent Study";
const char* const kB4ToolTip =
    "Students 21 Years or Older and Students 19 or Older Not continuously Enrolled Since Their 18th Birthday, "
    "Participating in Full-Time Independent Study:";
}  // namespace

PageSpec attSdBsRegularAdaPage() {
    PageSpec page;
    page.className = "ctlATT_SD_BS_1";
    page.canvasWidth = 10800;
    page.canvasHeight = 9720;
    page.rules = {gradeSpanRule()};
    const TwoColumnStyle style = residenceStyle();

    addColumnHeadings(page, 960, style);
    page.labels.push_back({"lblFieldsH", "Regular Elementary and High School ADA", 180, 960, 6000, 330, LabelStyle::Heading, {}});
    page.labels.push_back({"lblFieldsH", "Extended Year ADA (Divisor 175)", 180, 7290, 6000, 300, LabelStyle::Heading, {}});

    // line, caption, top, elementary column, Tag, tab, high-school column, Tag, tab, tooltip with ":"
    addTwoColumnLines(page, {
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
         "SpEdSNF56836Elem", E8, 10, "SpEdSNF56836High", H4, 27, false},
        {"A-11", "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", 6000,
         "ELEM_SP_EDU_NONPUB_56366", E8, 11, "HIGH_SP_EDU_NONPUB_56366", H4, 28, false},
        {"A-12", "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]", 6420,
         "ELEM_SP_EDU_NONPUB_56836", E8, 12, "HIGH_SP_EDU_NONPUB_56836", H4, 29, false},
        {"A-13", "Community Day School (Divisor 70/135/180)", 6840,
         "ELEM_SP_EDU_COMM", E8, 13, "HIGH_SP_EDU_COMM", H4, 30},
        {"A-14", "Extended Year Special Education - Special Day Class", 7740,
         "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", E8, 14, "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS", H4, 31},
        {"A-15", "Extend Year Special Education - Skilled Nursing Facility [E.C. 56836.16]", 8160,
         "ExtSpEdSNF56836Elem", E8, 15, "ExtSpEdSNF56836High", H4, 32, false},
        {"A-16", "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", 8640,
         "ELEM_EXT_YEAR_NONPUB_56366", E8, 16, "HIGH_EXT_YEAR_NONPUB_56366", H4, 33, false},
        {"A-17", "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56836.16]", 9120,
         "ELEM_EXT_YEAR_NONPUB_56836", E8, 17, "HIGH_EXT_YEAR_NONPUB_56836", H4, 34, false},
    }, style);
    return page;
}

PageSpec attSdBsRocpAdultPage() {
    PageSpec page;
    page.className = "ctlATT_SD_BS_2";
    page.canvasWidth = 10800;
    page.canvasHeight = 4740;
    page.rules = {gradeSpanRule()};

    addColumnHeadings(page, 300, residenceStyle());
    page.labels.push_back(
        {"lblFieldsH", "Classes for Adults ADA (Divisor 85/135/175)", 180, 960, 6000, 330, LabelStyle::Heading, {}});

    // line, caption, top, elementary column, Tag, tab, high-school column, Tag, tab, tooltip with
    // ":", high-school tooltip, caption height, shift, tooltip
    addTwoColumnLines(page, {
        {"B-1", "Regional Occupational Centers/Progs ADA (Divisor 85/135/175)", 540,
         "ELEM_REG_OCCU_ADA", OFF, 11, "HIGH_REG_OCCU_ADA", H4, 37},
        {"B-2", "Concurrently Enrolled Secondary Students", 1410,
         "ELEM_ADULT_EDU_CONCURR", OFF, 16, "HIGH_ADULT_EDU_CONCURR", H4, 38, false, "", 330},
        {"B-3", "Adults Enrolled, State Apportioned", 1860,
         "ELEM_ADULT_EDU_NOT_CONCURR", OFF, 20, "HIGH_ADULT_EDU_NOT_CONCURR", H4, 39, false, "", 420},
        {"B-4", kB4, 2280,
         "ELEM_ADULT_STU_18TH_FULL_STUDY", OFF, 24, "HIGH_ADULT_STU_18TH_FULL_STUDY", H4, 40, false, "", 600, 0, kB4ToolTip},
        {"B-5", "Adults in Correctional Facilities ADA", 2880,
         "ELEM_ADULT_EDU_CORRECTIONAL", OFF, 28, "HIGH_ADULT_EDU_CORRECTIONAL", H4, 41, false},
        {"B-6", "ADA Totals", 3510,
         "ELEM_ADA_TOT", OFF, 32, "HIGH_ADA_TOT", "high;disabled", 42, true},
    }, residenceStyle());
    // Line B-7 counts pupils: whole numbers.
    addTwoColumnLines(page, {
        {"B-7", "Grades 1 - 12 Cumulative Enrollment Related to the ADA Reported in Section A", 3960,
         "ELEM_GRADE1TO12_CUM_ADA", E8, 36, "HIGH_GRADE1TO12_CUM_ADA", H4, 43, false},
    }, residenceStyle(kCountFormat));
    return page;
}

}  // namespace corvanta::screens
