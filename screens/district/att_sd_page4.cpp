// Page 4 of the district attendance screen, "Other": independent study and CalWORKs ADA,
// apprentice hours, cumulative enrollment and the community day school lines D-1 to D-11. ADA
// takes two decimals, hours and enrollment whole numbers. A district whose ROC/P type is 1 or 5
// reports no CalWORKs ADA of line B-1 (D-2), and apprentice hours (D-4) only when the directory
// marks the district as running an apprentice program.
#include "screens/district/att_sd_pages.h"
#include "screens/framework/enabling_rules.h"
#include "screens/framework/field_marks.h"

namespace corvanta::screens {

namespace {

using namespace field_marks;
// The directory's LEA type of a school district.
constexpr int32_t kSchoolDistrict = 3;

const char* const kD1 = "ADA for students on full-time independent study included in Section A";
}  // namespace

PageSpec attSdOtherPage() {
    PageSpec page;
    page.className = "ctlATT_SD_4";
    page.canvasWidth = 10800;
    page.canvasHeight = 7440;
    page.rules = {
        gradeSpanRule(),
        disableWhen({"ELEM_ADA_CALWORK1", "HIGH_ADA_CALWORK1"}, rocpTypeIn(kRocpTypesWithoutDistrictRocp)),
        disableWhen({"HIGH_APPRENTICE_HR", "ELEM_APPRENTICE_HR"},
                    isNot(directoryFlagSet("ApprenticeProgram", kSchoolDistrict))),
    };

    TwoColumnStyle ada;
    TwoColumnStyle count;
    count.format = kCountFormat;
    addColumnHeadings(page, 300);
    page.labels.push_back({"lblFieldsH", "Community Day School - Additional Funds (Divisor 70/135/180) ", 180, 3360,
                           5445, 195, LabelStyle::Heading, {}});
    page.labels.push_back(
        {"lblFieldsH", "Mandatory Expelled Pupils- [E.C. 48915 (d)]", 180, 3660, 4395, 180, LabelStyle::Heading, {}});
    page.labels.push_back(
        {"lblFieldsH", "All Other Community Day School Pupils", 180, 4800, 8000, 300, LabelStyle::Heading, {}});
    page.labels.push_back(
        {"lblFieldsH", "After-School Supervised Attendance", 180, 6060, 8000, 300, LabelStyle::Heading, {}});

    // line, caption, top, elementary column, Tag, tab, high-school column, Tag, tab, colon,
    // high-school tooltip, caption height, shift, tooltip, caption tooltip
    addTwoColumnLines(page, {
        {"D-1", kD1, 540, "ELEM_ADA_IND_STUDY", E8, 11, "HIGH_ADA_IND_STUDY", H4, 55, true, "", 300, 0, "", kD1},
        {"D-2", "ADA for Students Participating  in the CALWORKS Program Pursuant to E.C. 33117.5 Included in B-1", 960,
         "ELEM_ADA_CALWORK1", OFF, 15, "HIGH_ADA_CALWORK1", H4, 56, false, "", 600},
        {"D-3", "ADA for Students Participating in the CALWORKS Program Pursuant to E.C. 33117.5 Included in B-3 and B-4",
         1680, "ELEM_ADA_CALWORK2", OFF, 19, "HIGH_ADA_CALWORK2", H4, 57, false, "", 600},
    }, ada);
    addTwoColumnLines(page, {
        {"D-4", "Apprentice Hours Pursuant to Section 3074 of the Labor Code", 2400,
         "ELEM_APPRENTICE_HR", OFF, 23, "HIGH_APPRENTICE_HR", H4, 58},
        {"D-5", "Grades 1-12 Cumulative Enrollment Related to the ADA Reported in Section A", 2820,
         "ELEM_CUM_ADA_TOT", E8, 27, "HIGH_CUM_ADA_TOT", H4, 59, true, "", 600},
    }, count);
    addTwoColumnLines(page, {
        {"D-6", "5th Hour ADA", 3960, "ELEM_COMM_MAND_5TH_HR_ADA", E8, 32, "HIGH_COMM_MAND_5TH_HR_ADA", H4, 60},
        {"D-7", "6th Hour ADA", 4380, "ELEM_COMM_MAND_6TH_HR_ADA", E8, 36, "HIGH_COMM_MAND_6TH_HR_ADA", H4, 61},
        {"D-8", "5th Hour ADA", 5220, "ELEM_COMM_ALL_OTHR_5TH_HR_ADA", E8, 41, "HIGH_COMM_ALL_OTHR_5TH_HR_ADA", H4, 62},
        {"D-9", "6th Hour ADA", 5640, "ELEM_COMM_ALL_OTHR_6TH_HR_ADA", E8, 45, "HIGH_COMM_ALL_OTHR_6TH_HR_ADA", H4, 63},
    }, ada);
    addTwoColumnLines(page, {
        {"D-10", "Pupil Hours for 7th Hour", 6480, "ELEM_COMM_AFTER_7TH_HR", E8, 50, "HIGH_COMM_AFTER_7TH_HR", H4, 64},
        {"D-11", "Pupil Hours for 8th Hour", 6900, "ELEM_COMM_AFTER_8TH_HR", E8, 54, "HIGH_COMM_AFTER_8TH_HR", H4, 65},
    }, count);
    return page;
}

}  // namespace corvanta::screens
