// The two pages of the district attendance supplement screen (form 25): the regular and
// extended-year ADA of lines and the ROC/P, adult and enrollment lines B-1 to B-7 of
// one district of residence. E8 and H4 are the grade codes of kindergarten to grade 8 and of
// grades 9 to 12.
#include "screens/district/att_sd_supp_pages.h"

#include "screens/district/residence_pages.h"
#include "screens/framework/enabling_rules.h"
#include "screens/framework/field_marks.h"

namespace corvanta::screens {

namespace {

using namespace field_marks;

const char* const kAttSdSuppB4 =
    "Students 21 Years or Older and Students 19 or Older Not continuously Enrolled Since Their 18th Birthday, "
    "Participating in Full-Time Independent Study";
const char* const kB7 = "Grades 1-12 Cumulative Enrollment Related to the ADA Reported in Section A";

// A box of page 2 at its own place (the form's columns stand a few twips apart on some lines).
FieldSpec box(const char* column, const char* tag, int tab, int left, int top, const std::string& tip,
              const DisplayFormat& format = kAdaFormat) {
    FieldSpec f;
    f.name = std::string("txt") + column;
    f.format = format;
    f.left = left;
    f.top = top;
    f.tabIndex = tab;
    f.tag = tag;
    f.toolTip = tip;
    f.enabled = std::string(tag).find("disabled") == std::string::npos;
    f.digits = f.enabled ? 7 : 10;
    return f;
}
}  // namespace

PageSpec attSdSuppRegularAdaPage() {
    return residenceRegularAdaPage({
        "ctlATT_SD_SUPP_1",
        "Regular Elementary and High School (ADA)",
        "Extended Year (ADA)  (Divisor 175)",
        "Extended Year Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]",
        "Extended Year Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]",
        9060,
        {"A-1", "A-2", "A-3", "A-4", "A-5", "A-6", "A-7", "A-9", "A-13", "A-14"},
        420,
    });
}

PageSpec attSdSuppRocpAdultPage() {
    PageSpec page;
    page.className = "ctlATT_SD_SUPP_2";
    page.canvasWidth = 10440;
    page.canvasHeight = 4470;
    page.rules = {gradeSpanRule()};

    addColumnHeadings(page, 300, residenceColumns());
    page.labels.push_back(
        {"lblFieldsH", "Classes for Adults (ADA) (Divisor 85/135/175)", 180, 960, 6000, 330, LabelStyle::Heading, {}});

    struct Line {
        const char* line;
        std::string caption, toolTip, captionToolTip;
        int top, captionHeight;
        const char *elem, *elemTag;
        int elemLeft, elemTop;
        const char *high, *highTag;
        int highLeft, highTop;
        DisplayFormat format;
    };
    const std::string b1 = "Regional Occupational Centers & Programs (Divisor 85/135/175)";
    const Line lines[] = {
        // The B-1 caption is stored with the ampersand doubled, which a label shows as one.
        {"B-1", "Regional Occupational Centers && Programs (Divisor 85/135/175)", b1 + ":", b1 + ":", 540, 300,
         "ELEM_REG_OCCU_ADA", OFF, 6820, 540, "HIGH_REG_OCCU_ADA", H4, 8400, 540, kAdaFormat},
        {"B-2", "Concurrently Enrolled Secondary Students", "Concurrently Enrolled Secondary Students",
         "Concurrently Enrolled Secondary Students", 1380, 300, "ELEM_ADULT_EDU_CONCURR", OFF, 6825, 1380,
         "HIGH_ADULT_EDU_CONCURR", H4, 8445, 1380, kAdaFormat},
        {"B-3", "Adults Enrolled, State Apportioned", "Adults Enrolled, State Apportioned",
         "Adults Enrolled, State Apportioned", 1830, 300, "ELEM_ADULT_EDU_NOT_CONCURR", OFF, 6825, 1830,
         "HIGH_ADULT_EDU_NOT_CONCURR", H4, 8445, 1830, kAdaFormat},
        {"B-4", kAttSdSuppB4, std::string(kAttSdSuppB4) + ":", std::string(kAttSdSuppB4) + ":", 2370, 480, "ELEM_ADULT_STU_18TH_FULL_STUDY", OFF,
         6825, 2370, "HIGH_ADULT_STU_18TH_FULL_STUDY", H4, 8445, 2370, kAdaFormat},
        {"B-5", "Adults in Correctional Facilities ADA", "Adults in Correctional Facilities ADA",
         "Adults in Correctional Facilities ADA", 2850, 300, "ELEM_ADULT_EDU_CORRECTIONAL", OFF, 6825, 2850,
         "HIGH_ADULT_EDU_CORRECTIONAL", H4, 8445, 2850, kAdaFormat},
        {"B-6", "ADA Totals", "ADA Totals:", "ADA Totals", 3240, 300, "ELEM_ADA_TOT", OFF, 6825, 3240, "HIGH_ADA_TOT",
         OFF, 8445, 3270, kAdaFormat},
        {"B-7", kB7, std::string(kB7) + ":", std::string(kB7) + ":", 3720, 300, "ELEM_GRADE1TO12_CUM_ADA", E8, 6840,
         3720, "HIGH_GRADE1TO12_CUM_ADA", H4, 8445, 3720, kCountFormat},
    };
    // Tab runs down the elementary column, then down the high-school column.
    int tab = 1;
    for (const Line& l : lines) {
        page.labels.push_back(
            {"lblFields", l.caption, 180, l.top, 5805, l.captionHeight, LabelStyle::Caption, l.captionToolTip});
        page.labels.push_back({"lblFields1", l.line, 6100, l.top, 600, 300, LabelStyle::LineNumber, {}});
        page.fields.push_back(box(l.elem, l.elemTag, tab, l.elemLeft, l.elemTop, l.toolTip, l.format));
        page.fields.push_back(box(l.high, l.highTag, tab + 7, l.highLeft, l.highTop, l.toolTip, l.format));
        ++tab;
    }
    return page;
}

}  // namespace corvanta::screens
