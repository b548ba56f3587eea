// Page 3 of the district attendance screen: the supplemental instructional hours of lines C-1 to
// C-8, in whole hours. Which lines a district fills follows its grade span alone; the C-8 totals
// are the calculation's, and lines C-6 and C-7 take no entry here (the elementary boxes carry no
// grade codes and stay as they are made: closed).
#include "screens/district/att_sd_pages.h"
#include "screens/framework/enabling_rules.h"
#include "screens/framework/field_marks.h"

namespace corvanta::screens {

namespace {

using namespace field_marks;
}  // namespace

PageSpec attSdSupplementalPage() {
    PageSpec page;
    page.className = "ctlATT_SD_3";
    page.canvasWidth = 10800;
    page.canvasHeight = 5760;
    page.rules = {gradeSpanRule()};

    TwoColumnStyle hours;
    hours.format = kCountFormat;
    addColumnHeadings(page, 300, hours);
    page.labels.push_back(
        {"lblFieldsH",
         "Supplemental Instructional Hours - Summer School/Before School/After School/Saturday/Intersession", 120,
         540, 7995, 480, LabelStyle::Heading,
         "Supplemental Instructional Hours - Summer School / Before School/ After School/Saturday/Intersession"});

    // line, caption, top, elementary column, Tag, tab, high-school column, Tag, tab, colon,
    // high-school tooltip, caption height, shift, tooltip
    addTwoColumnLines(page, {
        {"C-1", "Grades K - 12 Core Instruction", 1260,
         "ELEM_SUMMERSCHL_GRADEK12_CORE", E8, 12, "HIGH_SUMMERSCHL_GRADEK12_CORE", H4, 20},
        {"C-2", "Grades 7 - 12 Remedial Instruction", 1680,
         "ELEM_SUMMERSCHL_GRADE7TO12", "7;8", 13, "HIGH_SUMMERSCHL_GRADE7TO12", H4, 21},
        {"C-3", "Grades 2 - 9 for Pupils Retained/Recommended for Retention", 2100,
         "ELEM_SUMMERSCHL_RISK_7TO9", "T;3;4;5;6;7;8", 14, "HIGH_SUMMERSCHL_RISK_7TO9", "9", 22},
        {"C-4", "Grades 2 - 6 Pupils at Risk of Retention", 2520,
         "ELEM_SUMMERSCHL_RISK_2TO6", "T;3;4;5;6", 15, "HIGH_SUMMERSCHL_RISK_2TO6", OFF, 23, false},
        {"C-5", "Grades 2 - 6 Low STAR Score", 3000,
         "ELEM_SUMMERSCHL_STAR_2TO6", "T;3;4;5;6", 16, "HIGH_SUMMERSCHL_STAR_2TO6", OFF, 24, true, "", 300, 0,
         "Grades 2 - 6 Low STAR Score (Report only hours served prior to January 1, 2003):"},
        {"C-6", "Grades K - 4 Elementary Intensive Reading", 3420,
         "ELEM_SUMMERSCHL_INT_K4", "", 17, "HIGH_SUMMERSCHL_INT_K4", OFF, 25},
        {"C-7", "Grades 7 - 8 Intensive Algebra Instruction Academies", 3840,
         "ELEM_SUMMERSCHL_GRADE7TO8_INT", "", 18, "HIGH_SUMMERSCHL_GRADE7TO8_INT", OFF, 26},
        {"C-8", "Total Supplemental Instructional Hours", 4260,
         "ELEM_SUMMERSCHL_HR_TOT", "elem;disabled", 19, "HIGH_SUMMERSCHL_HR_TOT", OFF, 27, false},
    }, hours);
    return page;
}

}  // namespace corvanta::screens
