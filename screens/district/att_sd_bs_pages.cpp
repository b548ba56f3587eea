// The two pages of the basic aid choice and transfer attendance screen (form 22): the regular and
// extended-year ADA of lines and the ROC/P, adult and enrollment lines B-1 to B-7 of
// one district of residence, elementary column left, high-school column right. E8 and H4 are the
// grade codes of kindergarten to grade 8 and of grades 9 to 12.
#include "screens/district/att_sd_bs_pages.h"

#include "screens/district/residence_pages.h"
#include "screens/framework/enabling_rules.h"
#include "screens/framework/field_marks.h"

namespace corvanta::screens {

namespace {

using namespace field_marks;

const char* const kAttSdBsB4 =
    "Students 21 Years or Older and Students 19 or Older Not Continuously Enrolled Since Their 18th Birthday, "
    "Participating in Full-Time Independent Study";
const char* const kAttSdBsB4ToolTip =
    "Students 21 Years or Older and Students 19 or Older Not continuously Enrolled Since Their 18th Birthday, "
    "Participating in Full-Time Independent Study:";
const char* const kAttSdBsA10 = "Special Education - Skilled Nursing Facility [E.C. 56836.16]";
const char* const kAttSdBsA15 = "Extend Year Special Education - Skilled Nursing Facility [E.C. 56836.16]";
}  // namespace

PageSpec attSdBsRegularAdaPage() {
    PageSpec page = residenceRegularAdaPage({
        "ctlATT_SD_BS_1",
        "Regular Elementary and High School ADA",
        "Extended Year ADA (Divisor 175)",
        "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]",
        "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56836.16]",
        9120,
        {"A-1", "A-2", "A-3", "A-4", "A-5", "A-6", "A-7", "A-8", "A-9", "A-13", "A-14"},
        300,
        {
            {"lblFieldsH", "Regular Elementary and High School ADA", 180, 960, 7995, 330},
            {"lblFieldsH", "Extended Year ADA (Divisor 175)", 180, 7290, 2835, 195},
            {"lblFields", kAttSdBsA10, 180, 5400, 4155, 195},
            // The A-15 caption and line number stand a little below the line's boxes.
            {"lblFields", kAttSdBsA15, 180, 8220, 5070, 195},
            {"lblFields1", "A-15", 6105, 8220, 600, 300},
        },
        {
            {"HIGH_REGSCHL_KINDER", 8445, 1440},
        },
    });
    // The two skilled nursing facility captions are narrower than their texts in this font.
    page.keepTextWhole = true;
    return page;
}

PageSpec attSdBsRocpAdultPage() {
    PageSpec page;
    page.className = "ctlATT_SD_BS_2";
    page.canvasWidth = 10800;
    page.canvasHeight = 4740;
    page.keepTextWhole = true;
    page.rules = {gradeSpanRule()};

    // The headings and the B-1 boxes and number stand 5 twips left of the page's columns.
    constexpr int kB1Shift = -5;
    TwoColumnStyle headings = residenceColumns();
    headings.elemLeft += kB1Shift;
    headings.highLeft += kB1Shift;
    addColumnHeadings(page, 300, headings);
    page.labels.push_back(
        {"lblFieldsH", "Classes for Adults ADA (Divisor 85/135/175)", 180, 960, 7995, 330, LabelStyle::Heading, {}});

    // line, caption, top, elementary column, Tag, tab, high-school column, Tag, tab, tooltip with
    // ":", high-school tooltip, caption height, shift, tooltip
    addTwoColumnLines(page, {
        {"B-1", "Regional Occupational Centers/Progs ADA (Divisor 85/135/175)", 540,
         "ELEM_REG_OCCU_ADA", OFF, 11, "HIGH_REG_OCCU_ADA", H4, 37, true, "", 300, kB1Shift},
        {"B-2", "Concurrently Enrolled Secondary Students", 1410,
         "ELEM_ADULT_EDU_CONCURR", OFF, 16, "HIGH_ADULT_EDU_CONCURR", H4, 38, false, "", 330},
        {"B-3", "Adults Enrolled, State Apportioned", 1860,
         "ELEM_ADULT_EDU_NOT_CONCURR", OFF, 20, "HIGH_ADULT_EDU_NOT_CONCURR", H4, 39, false, "", 420},
        {"B-4", kAttSdBsB4, 2280,
         "ELEM_ADULT_STU_18TH_FULL_STUDY", OFF, 24, "HIGH_ADULT_STU_18TH_FULL_STUDY", H4, 40, false, "", 600, 0, kAttSdBsB4ToolTip},
        {"B-5", "Adults in Correctional Facilities ADA", 2880,
         "ELEM_ADULT_EDU_CORRECTIONAL", OFF, 28, "HIGH_ADULT_EDU_CORRECTIONAL", H4, 41, false},
    }, residenceColumns());
    // The totals' caption is only as wide as its text.
    TwoColumnStyle totals = residenceColumns();
    totals.captionWidth = 810;
    addTwoColumnLines(page, {
        {"B-6", "ADA Totals", 3510, "ELEM_ADA_TOT", OFF, 32, "HIGH_ADA_TOT", "high;disabled", 42, true, "", 195},
    }, totals);
    // Line B-7 counts pupils: whole numbers.
    addTwoColumnLines(page, {
        {"B-7", "Grades 1 - 12 Cumulative Enrollment Related to the ADA Reported in Section A", 3960,
         "ELEM_GRADE1TO12_CUM_ADA", E8, 36, "HIGH_GRADE1TO12_CUM_ADA", H4, 43, false},
    }, residenceColumns(kCountFormat));
    return page;
}

}  // namespace corvanta::screens
