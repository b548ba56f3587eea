// The two pages of the charter revenue-limit attendance screen as field tables. Box names follow
// the form's own spelling (txtADAClassEK, txtExtYrNpNsNRElem); the binding finds their columns
// (AdaClassEK, ExtYrNpNSNRElem) without regard to case.
#include "screens/charter/att_cs_rl_pages.h"

#include "screens/charter/charter_status_questions.h"
#include "screens/framework/field_marks.h"

namespace corvanta::screens {

namespace {

using namespace field_marks;

// Tags say which column a box stands in; on this screen they act on nothing but the designed
// state. "disabled" marks a line the column does not use (the printed form shades it), "shown" a
// value the user does not type: a total the engine fills, a line no longer reported.

// Shown values are closed for good; they take the engine's ten digits, the whole-number ones
// (hours and enrollments, whole-number columns) nine.
void closeShownFields(PageSpec& page) {
    for (FieldSpec& f : page.fields)
        if (f.tag.rfind("shown", 0) == 0) {
            f.enabled = false;
            f.digits = f.format.decimals == 0 ? kWholeColumnDigits : 10;
        }
}

const char* const kEnrollment = "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A";
const char* const kExtendedYear = "Extended Year ADA (Divisor 175)";
const char* const kSpecialDayClass = "Total Special Education - Special Day Class";
const char* const kNps56366 = "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]";
const char* const kNps56836 = "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]";
const char* const kExtendedSdc = "Extended Year Special Education - Special Day Class";
const char* const kExtended56836 =
    "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16]";

std::string included(const char* line) { return std::string("Classroom-based ADA included in line ") + line; }

// Where the form puts a line's labels and boxes apart from the page's columns. The extended-year
// lines have the narrower, lower line numbers; most captions
// are only as large as their text was in the form's font.
struct LinePlace {
    const char* line;
    LineGeometry at;
    int captionHeight = 0;  // 0: as the line gives it
};
constexpr int kNarrowLeft = 6195, kNarrowWidth = 420, kLow = 195;
const LinePlace kSectionAPlaces[] = {
    {"A-10", {0, 0, 0, 0, 0, 6840, 8460}},
    {"A-12", {0, 3045}, kLow},
    {"A-13", {0, 0, 0, 0, 0, 6840}, 300},
    {"A-14", {0, 3045}, kLow},
    {"A-16", {0, 3045}, kLow},
    {"A-17", {0, 3795, kNarrowLeft, kNarrowWidth, kLow}, kLow},
    {"A-18", {0, 3090, kNarrowLeft, kNarrowWidth, kLow}, kLow},
    {"A-19", {0, 5715, kNarrowLeft, kNarrowWidth, kLow}},
    {"A-20", {0, 3045, kNarrowLeft, kNarrowWidth, kLow}, kLow},
    {"A-21", {0, 4905, kNarrowLeft, kNarrowWidth, kLow}},
    {"A-22", {0, 3045, kNarrowLeft, kNarrowWidth, kLow}, kLow},
    {"A-24", {0, 2055, kNarrowLeft, kNarrowWidth, kLow}, kLow},
    // The enrollment's caption takes two lines from a little above its boxes.
    {"A-25", {11580}},
    {"A-26", {0, 1350}, kLow},
    {"A-27", {0, 3045}, kLow},
    {"A-28", {0, 1320}, kLow},
    {"A-29", {0, 3045, 0, 0, 0, 6840}, kLow},
    {"A-30", {0, 1320}, kLow},
    {"A-31", {0, 3045}, kLow},
    {"A-32", {0, 1500}, kLow},
    {"A-33", {0, 3045}, kLow},
    {"A-34", {0, 1410}, kLow},
    {"A-35", {0, 3045}, kLow},
    {"A-40", {0, 4830}, kLow},
    {"A-41", {0, 3045}, kLow},
    {"A-42", {0, 3795, kNarrowLeft, kNarrowWidth, kLow}, kLow},
    {"A-43", {0, 3090, kNarrowLeft, kNarrowWidth, kLow}, kLow},
    {"A-44", {0, 5715, kNarrowLeft, kNarrowWidth, kLow}},
    {"A-45", {0, 3045, kNarrowLeft, kNarrowWidth, kLow, 6840}, kLow},
    {"A-46", {0, 4905, kNarrowLeft, kNarrowWidth, kLow}},
    {"A-47", {0, 3045, kNarrowLeft, kNarrowWidth, kLow}, kLow},
};

std::vector<TwoColumnLine> placed(std::vector<TwoColumnLine> lines) {
    for (TwoColumnLine& l : lines)
        for (const LinePlace& p : kSectionAPlaces)
            if (l.line == p.line) {
                l.at = p.at;
                if (p.captionHeight) l.captionHeight = p.captionHeight;
            }
    return lines;
}

TwoColumnStyle attCsRlSectionAStyle(const DisplayFormat& format = kAdaFormat) {
    TwoColumnStyle s;
    s.format = format;
    s.lineLeft = 6105;
    s.elemLeft = 6825;
    s.highLeft = 8445;
    return s;
}

}  // namespace

PageSpec attCsRlSectionAPage() {
    PageSpec page;
    page.className = "ctlATT_CS_RL_1";
    page.canvasWidth = 10380;
    page.canvasHeight = 23865;
    // The form's caption sizes were made for a narrower font: a caption they would cut grows to
    // its text.
    page.keepTextWhole = true;
    // The status answers follow the end sentinel: Tab from the last box turns to the next page,
    // never to an answer (a clicked answer takes Tab stops for its group).
    page.endTabIndex = 154;
    addCharterStatusQuestions(page);

    page.labels.push_back(
        {"lblFieldsH", "Regular Elementary and High School - Resident", 180, 930, 5800, 195, LabelStyle::Heading, {}});
    addColumnHeadings(page, 930, attCsRlSectionAStyle());
    page.labels.push_back({"lblFieldsH", kExtendedYear, 180, 7755, 2835, 195, LabelStyle::Heading, {}});
    page.labels.push_back({"lblFieldsH", "Regular Elementary and High School - Non-Resident", 180, 12000, 4470, 195,
                           LabelStyle::Heading, {}});
    page.labels.push_back({"lblFieldsH", kExtendedYear, 180, 18960, 2835, 195, LabelStyle::Heading, {}});

    // line, caption, top, elementary column, Tag, tab, high-school column, Tag, tab, colon after
    // the caption in both tooltips, the high-school box's own tooltip, caption height, shift,
    // tooltip of both boxes
    addTwoColumnLines(page, placed({
        // Resident pupils.
        {"A-1", "Total Kindergarten", 1200, "ELEM_REGSCHL_KINDER", E, 13, "HIGH_REGSCHL_KINDER", XH, 63},
        {"A-2", included("A-1"), 1620, "ADAClassEK", E, 14, "ADAClassHK", XH, 64},
        {"A-3", "Total Grades 1 - 3", 2040, "ELEM_REGSCHL_GRADE1TO3", E, 15, "HIGH_REGSCHL_GRADE1TO3", XH, 65},
        {"A-4", included("A-3"), 2460, "ADAClassE1to3", E, 16, "ADAClassH1to3", XH, 66},
        {"A-5", "Total Grades 4 - 6", 2880, "ELEM_REGSCHL_GRADE4TO6", E, 17, "HIGH_REGSCHL_GRADE4TO6", XH, 67},
        {"A-6", included("A-5"), 3300, "ADAClassE4to6", E, 18, "ADAClassH4to6", XH, 68},
        {"A-7", "Total Grades 7 - 8", 3720, "ELEM_REGSCHL_GRADE7TO8", E, 19, "HIGH_REGSCHL_GRADE7TO8", XH, 69},
        {"A-8", included("A-7"), 4140, "ADAClassE7to8", E, 20, "ADAClassH7to8", XH, 70},
        {"A-9", "Total Grades 9 - 12", 4560, "ELEM_REGSCHL_GRADE9TO12", XE, 21, "HIGH_REGSCHL_GRADE9TO12", H, 71},
        {"A-10", included("A-9"), 4980, "ADAClassE9to12", XE, 22, "ADAClassH9to12", H, 72},
        {"A-11", kSpecialDayClass, 5400, "ELEM_SP_ED_SP_DAY_CLASS", E, 23, "HIGH_SP_ED_SP_DAY_CLASS", H, 73, false,
         std::string(kSpecialDayClass) + ":"},
        {"A-12", included("A-11"), 5820, "AdaSpEdDayClassE", E, 24, "AdaSpEdDayClassH", H, 74, false,
         included("A-11") + ":"},
        {"A-13", kNps56366, 6240, "ELEM_SP_ED_NONPUB_56366", E, 25, "HIGH_SP_ED_NONPUB_56366", H, 75, false, "", 435},
        {"A-14", included("A-13"), 6660, "AdaSpEdNps56366E", E, 26, "AdaSpEdNps56366H", H, 76},
        {"A-15", kNps56836, 7080, "ELEM_SP_ED_NONPUB_56836", E, 27, "HIGH_SP_ED_NONPUB_56836", H, 77, false},
        {"A-16", included("A-15"), 7440, "AdaSpEdNps56836E", E, 28, "AdaSpEdNps56836H", H, 78},
        {"A-17", kExtendedSdc, 8160, "SpDayElem", E, 29, "SpDayHigh", H, 79},
        {"A-18", "Classroom-based  ADA included in line A-17", 8580, "ClassSpDayElem", E, 30, "ClassSpDayHigh", H, 80,
         false},
        {"A-19", "Extended Year Program, Special Eucation, Nonpublic, Nonsectarian Schools [E.C.56366 (a)(7)]", 9000,
         "ExtYrNpNsElem", E, 31, "ExtYrNpNsHigh", H, 81, false, "", 435},
        {"A-20", included("A-19"), 9540, "ClassExtYrNpNsElem", E, 32, "ClassExtYrNpNsHigh", H, 82, false},
        {"A-21", kExtended56836, 9960, "ExtYrNpNs1Elem", E, 33, "ExtYrNpNs1High", H, 83, false, "", 435},
        {"A-22", included("A-21"), 10500, "ClassExtYrNpNs1Elem", E, 34, "ClassExtYrNpNs1High", H, 84, false},
        {"A-23", "ADA Totals", 10920, "ELEM_ADA_TOT", SE, 35, "HIGH_ADA_TOT", SH, 85},
        {"A-24", "Classroom-based ADA Totals", 11280, "ClassTotElem", SE, 36, "ClassTotHigh", SH, 86},
        // Non-resident pupils.
        {"A-26", "Total Kindergarten ", 12240, "NRES_ELEM_KINDER", E, 38, "NRES_HIGH_KINDER", XH, 88, true, "", 300, 0,
         "Kindergarten :"},
        {"A-27", included("A-26"), 12660, "AdaNonResClassEK", E, 39, "AdaNonResClassHK", XH, 89, false},
        {"A-28", "Total Grades 1 - 3 ", 13080, "NRES_ELEM_GRADE1TO3", E, 40, "NRES_HIGH_GRADE1TO3", XH, 90, true, "",
         300, 0, "Grades 1 - 3 :"},
        {"A-29", included("A-28"), 13500, "AdaNonResClassE1to3", E, 41, "AdaNonResClassH1to3", XH, 91, false},
        {"A-30", "Total Grades 4 - 6 ", 13920, "NRES_ELEM_GRADE4TO6", E, 42, "NRES_HIGH_GRADE4TO6", XH, 92, true, "",
         300, 0, "Grades 4 - 6 :"},
        {"A-31", included("A-30"), 14340, "AdaNonResClassE4to6", E, 43, "AdaNonResClassH4to6", XH, 93, false},
        {"A-32", "Total Grades 7 and 8", 14760, "NRES_ELEM_GRADE7TO8", E, 44, "NRES_HIGH_GRADE7TO8", XH, 94, true,
         "Grades 7 and 8 :", 300, 0, "Grades 7 and 8:"},
        {"A-33", included("A-32"), 15180, "AdaNonResClassE7to8", E, 45, "AdaNonResClassH7to8", XH, 95, false},
        {"A-34", "Total Grades 9 - 12 ", 15600, "NRES_ELEM_GRADE9TO12", XE, 46, "NRES_HIGH_GRADE9TO12", H, 96, true, "",
         300, 0, "Grades 9 - 12 :"},
        {"A-35", included("A-34"), 16020, "AdaNonResClassE9to12", XE, 47, "AdaNonResClassH9to12", H, 97, false},
        {"A-36", kSpecialDayClass, 16560, "TotSpEdSDCElem", E, 48, "TotSpEdSDCHigh", H, 98, false,
         std::string(kSpecialDayClass) + ":", 300, 0, "", std::string(kSpecialDayClass) + ":"},
        {"A-37", included("A-36"), 16980, "ClassTotSpEdSDCElem", E, 49, "ClassTotSpEdSDCHigh", H, 99, false},
        {"A-38", kNps56366, 17400, "TotSpEdNPNS56366Elem", E, 50, "TotSpEdNPNS56366High", H, 100, false, "", 435},
        {"A-39", included("A-38"), 17820, "ClassTotSpEdNPNS56366Elem", E, 51, "ClassTotSpEdNPNS56366High", H, 101,
         false},
        {"A-40", kNps56836, 18240, "TotSpEdNPNS56836Elem", E, 52, "TotSpEdNPNS56836High", H, 102, false},
        {"A-41", included("A-40"), 18600, "ClassTotSpEdNPNS56836Elem", E, 53, "ClassTotSpEdNPNS56836High", H, 103,
         false},
        {"A-42", kExtendedSdc, 19320, "SpDayNRElem", E, 54, "SpDayNRHigh", H, 104},
        {"A-43", "Classroom-based  ADA included in line A-42", 19740, "ClassSpDayNRElem", E, 55, "ClassSpDayNRHigh", H,
         105, false},
        {"A-44", "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools [E.C.56366 (a)(7)]", 20160,
         "ExtYrNpNsNRElem", E, 56, "ExtYrNpNsNRHigh", H, 106, false, "", 435},
        {"A-45", included("A-44"), 20700, "ClassExtYrNpNsNRElem", E, 57, "ClassExtYrNpNsNRHigh", H, 107, false},
        {"A-46", kExtended56836, 21120, "ExtYrNpNS1NRElem", E, 58, "ExtYrNpNS1NRHigh", H, 108, false, "", 435},
        {"A-47", included("A-46"), 21660, "ClassExtYrNpNS1NRElem", E, 59, "ClassExtYrNpNS1NRHigh", H, 109},
        {"A-48", "ADA Totals", 22080, "NRES_ELEM_ADA_TOT", SE, 60, "NRES_HIGH_ADA_TOT", SH, 110},
        {"A-49", "Classroom-based ADA totals", 22560, "ClassTotNRElem", SE, 61, "ClassTotNRHigh", SH, 111},
    }), attCsRlSectionAStyle());
    // The enrollments are pupil counts.
    addTwoColumnLines(page, placed({
        {"A-25", kEnrollment, 11640, "ELEM_GRADE1TO12_CUM_ENROLL", E, 37, "HIGH_GRADE1TO12_CUM_ENROLL", H, 87, false,
         "", 435},
        {"A-50", kEnrollment, 23100, "NRES_ELEM_GRADE1TO12_ENROLL", E, 62, "NRES_HIGH_GRADE1TO12_ENROLL", H, 112, false,
         "", 435},
    }), attCsRlSectionAStyle(kCountFormat));
    closeShownFields(page);
    // The first High School box, reached from the foot of the Elementary column, shows the page's
    // head: the top first, then the paging from the view before.
    for (FieldSpec& f : page.fields)
        if (f.name == "txtHIGH_REGSCHL_GRADE9TO12") f.showsPageTop = f.pagesFromOldView = true;
    return page;
}

PageSpec attCsRlHoursPage() {
    PageSpec page;
    page.className = "ctlATT_CS_RL_2";
    page.canvasWidth = 10800;
    page.canvasHeight = 6780;
    const char* heading = "Supplemental Instruction Hours - Summer School/Before School/After School/Saturday/Intersession";
    page.labels.push_back({"lblFieldsH", heading, 180, 660, 6435, 480, LabelStyle::Heading, heading});
    addColumnHeadings(page, 300, attCsRlSectionAStyle());
    const char* retained = "Grades 2 - 9 for Pupils Retained / Recommended for Retention";
    TwoColumnStyle style = attCsRlSectionAStyle(kCountFormat);
    style.disabledDigits = kWholeColumnDigits;  // the hours are whole-number columns
    addTwoColumnLines(page, {
        {"B-1", "Grades K - 12 Core Instruction", 1380, "ELEM_SUMMERSCHL_GRADEK12_CORE", E, 18,
         "HIGH_SUMMERSCHL_GRADEK12_CORE", H, 26, false},
        {"B-2", "Grades 7 - 12 Remedial Instruction", 1800, "ELEM_SUMMERSCHL_GRADE7TO12", E, 19,
         "HIGH_SUMMERSCHL_GRADE7TO12", H, 27, false},
        {"B-3", retained, 2220, "ELEM_SUMMERSCHL_RET_7TO9", E, 20, "HIGH_SUMMERSCHL_RET_7TO9", H, 28, true},
        {"B-4", "Grades 2 - 6 Pupils At Risk of Retention", 2640, "ELEM_SUMMERSCHL_RET_2TO6", "P2", 21,
         "HIGH_SUMMERSCHL_RET_2TO6", XH, 29, false},
        {"B-6", "Grades 2 - 6 Low STAR Score", 3120, "ELEM_SUMMERSCHL_STAR_2TO6", "P2", 22, "HIGH_SUMMERSCHL_STAR_2TO6",
         XH, 30, false},
        // Shown, not entered: the programs are no longer reported on this form.
        {"B-7", "Grades K - 4 Elementary Intensive Reading Program", 3600, "ELEM_SUMMERSCHL_INT_K4", SE, 23,
         "HIGH_SUMMERSCHL_INT_K4", XH, 31, false},
        {"B-8", "Grades 7 - 8 Intensive Algebra Instruction Academies Program", 4020, "ELEM_SUMMERSCHL_7TO8_INT_PGM", SE,
         24, "HIGH_SUMMERSCHL_7TO8_INT_PGM", XH, 32, false},
        {"B-9", "Total Supplemental Instructional Hours", 4560, "ELEM_SUPPL_INS_HR_TOT", SE, 25,
         "HIGH_SUPPL_INS_HR_TOT", SH, 33, false},
    }, style);
    closeShownFields(page);
    return page;
}

AttCsRlSectionAPage::AttCsRlSectionAPage(QWidget* parent)
    : EntryPage(attCsRlSectionAPage(), parent), questions_(new CharterStatusQuestions(*this)) {}

void AttCsRlSectionAPage::SetLEAType(GlobalParam& context) {
    EntryPage::SetLEAType(context);
    questions_->applyFirstYearState();
    // At the Annual report the charter has ended its year: the ceased answer is not asked.
    if (context.ReportPeriod == 3) questions_->setCeasedAnswerEnabled(false);
}

}  // namespace corvanta::screens
