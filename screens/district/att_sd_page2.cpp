// Page 2 of the district attendance screen: the ADA of regional occupational centers and
// programs and of classes for adults, lines B-1 to B-6. Only the high-school column takes entry;
// the B-6 totals are the calculation's. A district whose ROC/P type is 1 or 5 reports no ROC/P
// ADA here, and one that takes part in the county office's adult education reports no adult ADA
// of lines B-2 to B-4.
#include "screens/district/att_sd_pages.h"
#include "screens/framework/enabling_rules.h"
#include "screens/framework/field_marks.h"

namespace corvanta::screens {

namespace {

using namespace field_marks;

const char* const kAttSdPage2B4 =
    "Students 21 Years or Older and Students 19 or Older Not Continuously Enrolled Since Their 18th Birthday, "
    "Participating in Full-Time Independent Study";
const char* const kAttSdPage2B4ToolTip =
    "Students 21 Years or Older and Students 19 or Older Not continuously Enrolled Since Their 18th Birthday, "
    "Participating in Full-Time Independent Study:";
}  // namespace

PageSpec attSdRocpAdultPage() {
    PageSpec page;
    page.className = "ctlATT_SD_2";
    page.canvasWidth = 10800;
    page.canvasHeight = 4020;
    page.rules = {
        gradeSpanRule(),
        disableWhen({"ELEM_REG_OCCU_ADA", "HIGH_REG_OCCU_ADA"}, rocpTypeIn(kRocpTypesWithoutDistrictRocp)),
        disableWhen({"HIGH_ADULT_EDU_CONCURR", "HIGH_ADULT_EDU_NOT_CONCURR", "HIGH_ADULT_STU_18TH_FULL_STUDY"},
                    directoryFlagSet("AdultEdCOEParticipation")),
    };

    addColumnHeadings(page, 300);
    page.labels.push_back(
        {"lblFieldsH", "Classes for Adults ADA (Divisor 85/135/175)", 180, 960, 8000, 300, LabelStyle::Heading, {}});

    // line, caption, top, elementary column, Tag, tab, high-school column, Tag, tab, colon,
    // high-school tooltip, caption height, shift, tooltip, caption tooltip
    addTwoColumnLines(page, {
        {"B-1", "Regional Occupational Centers/Progs ADA (Divisor 85/135/175)", 540,
         "ELEM_REG_OCCU_ADA", OFF, 11, "HIGH_REG_OCCU_ADA", H4, 35},
        {"B-2", "Concurrently Enrolled Secondary Students", 1380,
         "ELEM_ADULT_EDU_CONCURR", OFF, 16, "HIGH_ADULT_EDU_CONCURR", H4, 36, false},
        {"B-3", "Adults Enrolled, State Apportioned", 1800,
         "ELEM_ADULT_EDU_NOT_CONCURR", OFF, 20, "HIGH_ADULT_EDU_NOT_CONCURR", H4, 37, false},
        {"B-4", kAttSdPage2B4, 2220,
         "ELEM_ADULT_STU_18TH_FULL_STUDY", OFF, 24, "HIGH_ADULT_STU_18TH_FULL_STUDY", H4, 38, false, "", 600, 0,
         kAttSdPage2B4ToolTip},
        {"B-5", "Adults in Correctional Facilities ADA", 2940,
         "ELEM_ADULT_EDU_CORRECTIONAL", OFF, 28, "HIGH_ADULT_EDU_CORRECTIONAL", H4, 39, false},
        {"B-6", "ADA Totals", 3360,
         "ELEM_ADA_TOT", OFF, 32, "HIGH_ADA_TOT", OFF, 40, false, "", 300, 0, "ADA Totals :", "ADA Totals"},
    });
    return page;
}

}  // namespace corvanta::screens
