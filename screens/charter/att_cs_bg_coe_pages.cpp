// The two bound pages of the county-office charter block grant screen as field tables.
#include "screens/charter/att_cs_bg_coe_pages.h"

#include <array>

#include "screens/charter/charter_status_questions.h"
#include "screens/framework/field_marks.h"

namespace corvanta::screens {

namespace {

using namespace field_marks;

// Tags say which column a box stands in; on this screen they act on nothing but the designed
// state. "disabled" marks a cell the line does not use or a total the engine fills.

// Lines show negatives with a blank before the parenthesis; the later lines
// do not.
const DisplayFormat kRegularAdaFormat{"#,##0.00; (#,##0.00)", 2};
const DisplayFormat kHoursFormat{"#,##0", 0};

TwoColumnStyle attCsBgCoeSectionAStyle(const DisplayFormat& format) {
    TwoColumnStyle s;
    s.format = format;
    s.captionLeft = 120;
    s.lineLeft = 6045;
    s.elemLeft = 6825;
    s.highLeft = 8445;
    return s;
}

std::string included(int line) { return "Classroom-based ADA included in line A-" + std::to_string(line); }
std::string includedWide(int line) { return "Classroom-based  ADA included in line A-" + std::to_string(line); }

// The grey placeholder of a special-education line: a box without a column ("UnusedNN").
void unbindPlaceholders(PageSpec& page) {
    for (FieldSpec& f : page.fields)
        if (f.name.rfind("txtUnused", 0) == 0) f.name = f.name.substr(3);
}

// Totals and the cells a line does not use take the engine's ten digits, the hours' (whole-number
// columns) nine.
void lockedDigits(PageSpec& page, int digits = 10) {
    for (FieldSpec& f : page.fields)
        if (!f.enabled) f.digits = digits;
}

}  // namespace

PageSpec attCsBgCoeSectionAPage() {
    PageSpec page;
    page.className = "ctlAttCsBgCoe_1";
    page.canvasWidth = 10800;
    page.canvasHeight = 21165;
    page.endTabIndex = 95;  // the end sentinel: after line A-40 of the High School column, before the answers
    StatusQuestionsLayout questions;
    questions.ceasedTop = 120;
    questions.firstYearTop = 480;
    questions.dateTop = 720;
    questions.dateTabIndex = 1;
    questions.optionTabs = std::array<int, 4>{193, 194, 200, 199};  // Opt1, Opt2, OpDayYes, OpDayNo
    questions.ceasedNoLeft = 9240;
    questions.firstYearNoLeft = 9240;
    questions.dateLineLeft = 7980;
    questions.dateShowsPageTop = true;
    addCharterStatusQuestions(page, questions);
    // The form's caption sizes were made for a narrower font: a caption they would cut grows to
    // its text.
    page.keepTextWhole = true;

    page.labels.push_back(
        {"lblFieldsH", "Regular Elementary and High School", 180, 1140, 5800, 195, LabelStyle::Heading, {}});
    page.labels.push_back({"lblFieldsHE", "Elementary", 7095, 1140, 960, 195, LabelStyle::ColumnHeading, {}});
    page.labels.push_back({"lblFieldsHH", "High School", 8670, 1140, 1050, 195, LabelStyle::ColumnHeading, {}});

    // line, caption, top, elementary column, Tag, tab, high-school column, Tag, tab, colon after
    // the caption in the tooltip, the high-school box's own tooltip
    addTwoColumnLines(page, {
        {"A-1", "Total Kindergarten", 1440, "KindergartenElementary", E, 2, "KindergartenHigh", XH, 86, true},
        {"A-2", included(1), 1860, "KClassRoomADAElem", E, 3, "KClassRoomADAHigh", XH, 87, false,
         "Classroom-based ADA included in Line A-1:"},
        {"A-3", "Total Grades 1 - 3", 2280, "Grades1to3High", E, 4, "Grades1to3Elementary", XH, 88, true},
        {"A-4", included(3), 2700, "G1to3ClassRoomADAElem", E, 5, "G1to3ClassRoomADAHigh", XH, 89, false,
         "Classroom-based ADA included in Line A-3:"},
        {"A-5", "Total Grades 4 - 6", 3120, "Grades4to6Elementary", E, 6, "Grades4to6High", XH, 90, true},
        {"A-6", included(5), 3540, "G4to6ClassRoomADAElem", E, 7, "G4to6ClassRoomADAHigh", XH, 91, false,
         "Classroom-based ADA included in Line A-5:"},
        {"A-7", "Total Grades 7 - 8", 3960, "Grades7to8Elementary", E, 8, "Grades7to8High", XH, 92, true},
        {"A-8", included(7), 4380, "G7to8ClassRoomADAElem", E, 9, "G7to8ClassRoomADAHigh", XH, 93, false,
         "Classroom-based ADA included in Line A-7:"},
        {"A-9", "Total Grades 9 - 12", 4800, "Grades9to12High", XE, 77, "Grades9to12Elementary", H, 34, true, "", 300,
         0, "", "", {0, 0, 0, 0, 0, 6840}},
        {"A-10", included(9), 5220, "G9to12ClassRoomADAElem", XE, 81, "G9to12ClassRoomADAHigh", H, 35, false, "",
         300, 0, included(9)},
        {"A-41", "ADA Totals", 20160, "ADATotalsElementary", XE, 85, "ADATotalshigh", XH, 94, true, "", 300, 0, "", "",
         {0, 0, 0, 0, 0, 6780}},
    }, attCsBgCoeSectionAStyle(kRegularAdaFormat));
    // The locked cell of A-10 has its own tooltip; the first box of each column, after the date
    // and after the foot of the Elementary column, shows the page's head.
    for (FieldSpec& f : page.fields) {
        if (f.name == "txtG9to12ClassRoomADAElem") f.toolTip = "Classroom-based ADA included in Line A-9:";
        if (f.name == "txtKindergartenElementary" || f.name == "txtGrades9to12Elementary") f.showsPageTop = true;
    }

    // The three special-education blocks: kindergarten to grade 8 in the Elementary column, grades
    // 9 to 12 in the High School column, the other cell a grey placeholder without a column.
    page.labels.push_back({"lblFields", "Extended Year Special Education Special Day Class (Divisor 175 Days)", 120,
                           5760, 6075, 195, LabelStyle::Heading, {}});
    page.labels.push_back({"lblFields",
                           "Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)] "
                           "(Divisor 175 Days)",
                           120, 10440, 6075, 435, LabelStyle::Heading, {}});
    page.labels.push_back({"lblFields",
                           "Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16] "
                           "(Divisor 175 Days)",
                           120, 15120, 6075, 435, LabelStyle::Heading, {}});
    struct Block {
        int first;          // its first line number
        const char* digit;  // the block's digit in the column names
        int tops[10];
        int elemTab, highTab;
        const char* seventhCaption;  // A-n7
    };
    const Block blocks[] = {
        {11, "2", {6240, 6660, 7080, 7500, 7920, 8340, 8760, 9180, 9600, 10020}, 10, 36, "Total Grades 7 - 8 "},
        {21, "3", {10920, 11340, 11760, 12180, 12600, 13020, 13440, 13860, 14280, 14700}, 18, 38,
         "Total Grades 7 and 8"},
        {31, "4", {15600, 16020, 16440, 16860, 17280, 17700, 18120, 18780, 19200, 19620}, 26, 40,
         "Total Grades 7 - 8 "},
    };
    const char* const spans[] = {"Kinder", "G1to3", "G4to6", "G7to8", "G9to12"};
    std::vector<TwoColumnLine> lines;
    for (const Block& b : blocks) {
        int elemTab = b.elemTab, highTab = b.highTab;
        for (int i = 0; i < 10; ++i) {
            const int n = b.first + i;
            const int span = i / 2;
            const bool classroom = i % 2 == 1;
            const bool high = span == 4;
            const std::string column = std::string(classroom ? "Class" : "") + spans[span] + b.digit;
            const char* const totals[] = {"Total Kindergarten", "Total Grades 1 - 3", "Total Grades 4 - 6",
                                          b.seventhCaption, "Total Grades 9 - 12"};
            // The kindergarten, grades 1 - 3 and 7 - 8 classroom lines carry two blanks.
            const bool wide = classroom && (span == 0 || span == 3);
            const std::string caption = classroom ? (wide ? includedWide(n - 1) : included(n - 1)) : totals[span];
            const std::string placeholder = "Unused" + std::to_string(n);
            TwoColumnLine l;
            l.line = "A-" + std::to_string(n), l.caption = caption, l.top = b.tops[i];
            l.colon = !classroom;
            // The special day class block's first six lines stand 15 twips left of the rest, and
            // only the first two blocks' High School boxes short of the column's 8460.
            l.at.lineLeft = n <= 16 ? 6045 : 6150;
            l.at.elemLeft = n <= 16 ? 6765 : 6780;
            l.at.highLeft = n <= 16 ? 8385 : n <= 20 ? 8400 : 8460;
            if (high) {
                l.elem = placeholder, l.elemTag = XE, l.elemTab = 100 + n;
                l.high = column, l.highTag = H, l.highTab = highTab++;
            } else {
                l.elem = column, l.elemTag = E, l.elemTab = elemTab++;
                l.high = placeholder, l.highTag = XH, l.highTab = 100 + n;
            }
            lines.push_back(l);
        }
    }
    // The engine's totals of A-42 stand after the end sentinel, as the form numbers them.
    TwoColumnLine totals{"A-42", "Classroom-based ADA totals", 20730, "ClassTotElem", XE, 158, "ClassTotHigh", XH, 159,
                         true};
    totals.captionHeight = 195;
    totals.at = {0, 1995, 6060, 600, 300, 6765, 8460};
    lines.push_back(totals);
    addTwoColumnLines(page, lines, attCsBgCoeSectionAStyle(kAdaFormat));
    unbindPlaceholders(page);
    lockedDigits(page);
    return page;
}

PageSpec attCsBgCoeHoursPage() {
    PageSpec page;
    page.className = "ctlAttCsBgCoe_2";
    page.canvasWidth = 10800;
    page.canvasHeight = 7380;
    const char* heading =
        "Supplemental Instructional Hours [Summer School/Before School/After School/Saturday/Intersession]";
    page.labels.push_back({"lblFieldsH", heading, 180, 540, 7995, 420, LabelStyle::Heading, {}});
    page.labels.push_back({"lblFieldsHE", "Elementary", 6820, 300, 1500, 336, LabelStyle::ColumnHeading, {}});
    page.labels.push_back({"lblFieldsHH", "High School", 8440, 300, 1500, 336, LabelStyle::ColumnHeading, {}});
    TwoColumnStyle style = attCsBgCoeSectionAStyle(kHoursFormat);
    style.captionLeft = 180;
    style.lineLeft = 6255;
    style.lineWidth = 300;
    addTwoColumnLines(page, {
        {"B-1", "Grades K - 12 Core Instruction", 1080, "GradesK12CoreInstructionElementary", E, 1,
         "GradesK12CoreInstructionHigh", H, 7},
        {"B-2", "Grades 7 - 12 Remedial Instruction", 1500, "Grades7to12RemedialInstructionElementary", E, 2,
         "Grades7to12RemedialInstructionHigh", H, 8},
        {"B-3", "Grades 2 - 9 for Pupils Retained/Recommended for Retention", 1920,
         "Grades7to9PupilsRetainedElementary", E, 3, "Grades7to9PupilsRetainedHigh", H, 9},
        {"B-4", "Grades 2 - 6 Pupils At Risk of Retention", 2400, "ELEM_SUMMERSCHL_RET_2TO6", "P2", 4,
         "HIGH_SUMMERSCHL_RET_2TO6", "disabled;high", 39},
        {"B-5", "Grades 2 - 6 Low STAR Score", 2880, "ELEM_SUMMERSCHL_STAR_2TO6", "P2", 5, "HIGH_SUMMERSCHL_STAR_2TO6",
         "disabled;high", 40},
        // Shown, not entered: the program is no longer funded through this form.
        {"B-6", "Grades 7 - 8 Intensive Algebra Instruction Academies Program", 3360,
         "Grades7to8IntensiveAlgebraInstructionAcademiesProgramElementary", E, 6,
         "Grades7to8IntensiveAlgebraInstructionAcademiesProgramHigh", "high;disabled", 36},
        // The totals the engine fills, in the columns named for the other column.
        {"B-7", "Total Supplemental Instructional Hours", 3840, "TotalSupplementalInstructionalHoursHigh",
         "elem;disabled", 35, "TotalSupplementalInstructionalHoursElementary", "high;disabled", 37},
    }, style);
    for (FieldSpec& f : page.fields) {
        if (f.name == "txtGrades7to8IntensiveAlgebraInstructionAcademiesProgramElementary") f.enabled = false;
        // B-4 and B-5 show negatives in parentheses, the others with a minus sign.
        if (f.name.find("_2TO6") != std::string::npos) f.format = kCountFormat;
    }
    lockedDigits(page, kWholeColumnDigits);
    return page;
}

AttCsBgCoeSectionAPage::AttCsBgCoeSectionAPage(QWidget* parent)
    : EntryPage(attCsBgCoeSectionAPage(), parent), questions_(new CharterStatusQuestions(*this)) {
    // The placeholders show a grey 0.
    for (QWidget* f : fields())
        if (f->objectName().startsWith("Unused")) f->setProperty("text", "0");
}

void AttCsBgCoeSectionAPage::SetLEAType(GlobalParam& context) {
    EntryPage::SetLEAType(context);
    questions_->applyFirstYearState();
    // At the Annual report the charter has ended its year: the ceased answer is not asked.
    if (context.ReportPeriod == 3) questions_->setCeasedAnswerEnabled(false);
}

}  // namespace corvanta::screens
