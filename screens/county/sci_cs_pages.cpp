// The four pages of the county-program charter screen as field tables.
#include "screens/county/sci_cs_pages.h"

#include <array>

#include "screens/charter/charter_status_questions.h"
#include "screens/framework/enabling_rules.h"

namespace corvanta::screens {

namespace {

const char* const kSciCsElem = "elem";
const char* const kSciCsHigh = "high";
const char* const kSciCsElemOff = "elem;disabled";

// Every ADA box of these pages shows negatives with a blank before the parenthesis.
const DisplayFormat kSciCsAdaFormat{"#,##0.00; (#,##0.00)", 2};
const DisplayFormat kHoursFormat{"#,##0", 0};
const DisplayFormat kSignedHoursFormat{"#,##0;(#,##0)", 0};

std::string includedIn(const std::string& line) { return "Classroom-based ADA Included in line " + line; }

void setField(PageSpec& page, const std::string& name, const std::function<void(FieldSpec&)>& change) {
    for (FieldSpec& f : page.fields)
        if (f.name == name) change(f);
}

}  // namespace

// ------------------------------------------------------------------ page 1: section A

PageSpec sciCsSectionAPage() {
    PageSpec page;
    page.className = "ctlSciCs_1";
    page.canvasWidth = 10800;
    page.canvasHeight = 19260;
    page.endTabIndex = 113;  // the end sentinel: after line A-34 of the High School column
    // The status questions stand above the lines, after the end sentinel in the tab order: the
    // boxes' Tab never reaches them (the page's end turns it). Reached by click, Tab goes on over
    // the ceased answer, the first-year answer and the date.
    StatusQuestionsLayout questions;
    questions.ceasedTop = 360;
    questions.firstYearTop = 720;
    questions.dateTop = 960;
    questions.dateTabIndex = 175;
    questions.optionTabs = std::array<int, 4>{173, 174, 171, 170};  // Opt1, Opt2, OpDayYes, OpDayNo
    addCharterStatusQuestions(page, questions);

    TwoColumnStyle style;
    style.format = kSciCsAdaFormat;
    style.captionLeft = 120;
    style.lineLeft = 5985;
    style.lineWidth = 420;
    style.elemLeft = 6825;
    style.highLeft = 8385;
    // The High School heading stands over the few boxes at 8400 and beyond.
    TwoColumnStyle headings = style;
    headings.highLeft = 8445;
    addColumnHeadings(page, 1500, headings);
    page.labels.push_back({"lblFieldsH", "Elementary and High School (Use divisors 70/135/175)", 120, 1740, 5800, 195,
                           LabelStyle::Heading, {}});
    page.labels.push_back({"lblFieldsH", "Community Day School Program [E.C. 48664] (Use divisors 70/135/180)", 120,
                           11400, 5800, 195, LabelStyle::Heading, {}});
    page.labels.push_back({"lblFieldsH", "Community Day School - Additional Funding", 120, 13200, 5800, 195,
                           LabelStyle::Heading, {}});
    page.labels.push_back({"lblFieldsH", "Mandatory Expelled Pupils [E.C. 48915 (d)]", 120, 13440, 5800, 195,
                           LabelStyle::Heading, {}});
    page.labels.push_back({"lblFieldsH", "All other Community Day School Pupils", 120, 15480, 5800, 195,
                           LabelStyle::Heading, {}});
    page.labels.push_back({"lblFieldsH", "After-School Supervised Attendance", 120, 17640, 5800, 195,
                           LabelStyle::Heading, {}});

    // Each program line (odd) with its tooltip's colon, then its classroom-based twin (even): the
    // columns program + Elementary/High and "Class" + the same. Tab order runs down the
    // Elementary column (12 to 45), then down the High School column (46 to 79).
    struct Program {
        int line;
        const char* caption;
        const char* elem;
        const char* high;
        int top, classTop;
        bool colon;
        bool elemClosed;  // the Elementary boxes of the line and its twin are never entered
    };
    const Program programs[] = {
        {1, "County School Tuition Fund", "CountySchoolTuitionFundElementary", "CountySchoolTuitionFundHigh", 2100, 2535,
         true, false},
        {3, "Juvenile Halls, Homes, and  Camps", "JuvenileHallsHomesCampsElementary", "JuvenileHallsHomesCampsHigh", 2985,
         3405, true, false},
        {5, "County Group Home and Institution Pupils", "CountyGroupHomeInstitutionPupilsElementary",
         "CountyGroupHomeInstitutionPupilsHigh", 3840, 4305, true, false},
        {7,
         "Community Schools Pupils - Probation referred or on probation or parole [E.C. 1981(c)(1) and (2) and E.C. "
         "1982]",
         "CommunitySchoolsPupilsElementary1", "CommunitySchoolsPupilsHigh1", 4755, 5280, false, false},
        {9, "Community Schools Pupils - Pupils expelled under E.C. 48915 (c), E.C. 1981 (c)(3), and 1982.5",
         "CommunitySchoolsPupilsElementary2", "CommunitySchoolsPupilsHigh2", 5760, 6195, false, false},
        {11, "Community Schools Pupils - Homeless [E.C. 1981(d)]", "CommunitySchoolsPupilsElementary3",
         "CommunitySchoolsPupilsHigh3", 6645, 7020, true, false},
        {13, "Opportunity Schools and Full-day Opportunity Classes", "OpportunitySchoolsElementary",
         "OpportunitySchoolsHigh", 7575, 8085, true, false},
        {15, "Specialized Schools", "SpecializedSchoolsElementary", "SpecializedSchoolsHigh", 8535, 9000, true, true},
        {17, "Technical, Agricultural and Natural Resource Conservation Schools", "TechAGNationalResourceElementary",
         "TechAGNationalResourceHigh", 9555, 9960, true, true},
        {19, "ADA for Students in Cal-SAFE", "ADAStudentsCalSafeElementary", "ADAStudentsCalSafeHigh", 10560, 10920,
         false, false},
        {21, "Mandatory Expelled Pupils ADA", "MandatoryExpelledPupilsElementary", "MandatoryExpelledPupilsHigh", 11700,
         12120, false, false},
        {23, "All Other Pupils ADA", "AllOtherPupilsElementary", "AllOtherPupilsHigh", 12480, 12840, false, false},
        {25, "5th hour ADA", "Th5hourADAElementary1", "Th5hourADAHigh1", 13860, 14280, true, false},
        {27, "6th hour ADA", "Th6hourADAElementary1", "Th6hourADAHigh1", 14700, 15120, true, false},
        {29, "5th hour ADA", "Th5hourADAElementary2", "Th5hourADAHigh2", 15900, 16320, true, false},
        {31, "6th hour ADA", "Th6hourADAElementary2", "Th6hourADAHigh2", 16800, 17280, true, false},
    };
    std::vector<TwoColumnLine> lines;
    int elemTab = 12, highTab = 46;
    for (const Program& p : programs) {
        const std::string line = "A-" + std::to_string(p.line);
        const char* tag = p.elemClosed ? kSciCsElemOff : kSciCsElem;
        lines.push_back({line, p.caption, p.top, p.elem, tag, elemTab++, p.high, kSciCsHigh, highTab++, p.colon});
        lines.push_back({"A-" + std::to_string(p.line + 1), includedIn(line), p.classTop, std::string("Class") + p.elem,
                         tag, elemTab++, std::string("Class") + p.high, kSciCsHigh, highTab++, false});
    }
    addTwoColumnLines(page, lines, style);
    // The pupil hours of the 7th and 8th hour take whole hours and have no classroom-based part.
    style.format = kHoursFormat;
    addTwoColumnLines(page,
                      {{"A-33", "Pupil Hours for 7th hour", 17940, "Th7hourADAElementary", kSciCsElem, 44, "Th7hourADAHigh", kSciCsHigh, 78},
                       {"A-34", "Pupil Hours for 8th hour", 18360, "Th8hourADAElementary", kSciCsElem, 45, "Th8hourADAHigh", kSciCsHigh, 79}},
                      style);
    // Two boxes stand a little off their line, as the form has them.
    setField(page, "txtCountyGroupHomeInstitutionPupilsHigh", [](FieldSpec& f) { f.top = 3870; });
    setField(page, "txtClassCountyGroupHomeInstitutionPupilsHigh", [](FieldSpec& f) { f.top = 4320; });
    setField(page, "txtAllOtherPupilsElementary", [](FieldSpec& f) { f.left = 6840; });
    // Line A-1 brings the questions and the column headings above it back into view.
    for (const char* a1 : {"txtCountySchoolTuitionFundElementary", "txtCountySchoolTuitionFundHigh"})
        setField(page, a1, [](FieldSpec& f) { f.showsPageTop = true; });
    // The long captions of run over two lines.
    for (LabelSpec& l : page.labels)
        if (l.style == LabelStyle::Caption && l.text.size() > 80) l.height = 435;
    page.rules = {districtTypeRule()};
    return page;
}

namespace {

StatusQuestionsBehaviour sectionAQuestionsBehaviour() {
    StatusQuestionsBehaviour b;
    b.tabStops = true;
    return b;
}

}  // namespace

SciCsSectionAPage::SciCsSectionAPage(QWidget* parent)
    : EntryPage(sciCsSectionAPage(), parent), questions_(new CharterStatusQuestions(*this, sectionAQuestionsBehaviour())) {}

void SciCsSectionAPage::SetLEAType(GlobalParam& context) {
    EntryPage::SetLEAType(context);
    questions_->applyFirstYearState();
    // At the Annual report the ceased answer is not asked: plain disabled, without the grey.
    if (context.ReportPeriod == 3) questions_->setCeasedAnswerEnabled(false);
}

// ------------------------------------------------------------------ page 2: section B

PageSpec sciCsSectionBPage() {
    PageSpec page;
    page.className = "ctlSciCs_2";
    page.canvasWidth = 10800;
    page.canvasHeight = 6660;
    TwoColumnStyle style;
    style.format = kSciCsAdaFormat;
    style.captionLeft = 120;
    style.lineLeft = 6435;
    style.lineWidth = 420;
    style.elemLeft = 7005;
    style.highLeft = 8625;
    // The numbers of the last three lines stand a little left.
    TwoColumnStyle lastLines = style;
    lastLines.lineLeft = 6375;
    page.labels.push_back({"lblFieldsHE", "Elementary", 7065, 300, 1500, 330, LabelStyle::ColumnHeading, {}});
    page.labels.push_back({"lblFieldsHH", "High School", 8685, 300, 1500, 330, LabelStyle::ColumnHeading, {}});
    page.labels.push_back(
        {"lblFieldsH", "Adult Education (Use divisors 70/135/175)", 120, 1455, 5800, 195, LabelStyle::Heading, {}});
    page.labels.push_back({"lblFieldsH", "ADA for Students in CalWorks  [E.C. 331175] (Use divisors 85/135/175)", 120,
                           4560, 5800, 195, LabelStyle::Heading, {}});
    struct Program {
        const char* caption;
        const char* column;
        int top, classTop;
    };
    const Program programs[] = {
        {"Regional Occupational Centers/Programs  (Use divisors 85/135/175)", "ROCP", 540, 1020},
        {"Adults in Correctional Facilities", "AdultsCorrectionalFacilities", 1755, 2235},
        {"Handicapped Adults", "HandicappedAdults", 2715, 3210},
        {"Adults [E.C. 53616.21]", "Adults", 3690, 4170},
        {"ADA  included in Line B-1 (ROC/P)", "ADAIncludedROCP", 4905, 5385},
        {"ADA - included in Line B-7 (Adults)", "ADAIncludedAdults", 5865, 6360},
    };
    // The Elementary column is designed closed; Tab passes down the High School column only.
    std::vector<TwoColumnLine> lines;
    int n = 1, elemTab = 11, highTab = 23;
    for (const Program& p : programs) {
        const std::string line = "B-" + std::to_string(n);
        const std::string elem = std::string(p.column) + "Elementary", high = std::string(p.column) + "High";
        lines.push_back({line, p.caption, p.top, elem, kSciCsElemOff, elemTab++, high, kSciCsHigh, highTab++, true});
        lines.push_back({"B-" + std::to_string(n + 1), includedIn(line), p.classTop, "Class" + elem, kSciCsElemOff, elemTab++,
                         "Class" + high, kSciCsHigh, highTab++, false});
        n += 2;
    }
    constexpr size_t kFirstLastLine = 9;  // B-10
    addTwoColumnLines(page, {lines.begin(), lines.begin() + kFirstLastLine}, style);
    addTwoColumnLines(page, {lines.begin() + kFirstLastLine, lines.end()}, lastLines);
    // The B-11 boxes show no tooltip; the B-12 High School box stands a little right.
    setField(page, "txtADAIncludedAdultsElementary", [](FieldSpec& f) { f.toolTip.clear(); });
    setField(page, "txtADAIncludedAdultsHigh", [](FieldSpec& f) { f.toolTip.clear(); });
    setField(page, "txtClassADAIncludedAdultsHigh", [](FieldSpec& f) { f.left = 8640; });
    return page;
}

// ------------------------------------------------------------------ page 3: section C

PageSpec sciCsSectionCPage() {
    PageSpec page;
    page.className = "ctlSciCs_3";
    page.canvasWidth = 10800;
    page.canvasHeight = 7200;
    TwoColumnStyle style;
    style.format = kHoursFormat;
    style.captionLeft = 180;
    style.lineLeft = 6255;
    style.lineWidth = 300;
    style.elemLeft = 6825;
    style.highLeft = 8445;
    style.disabledDigits = kWholeColumnDigits;  // the hours are whole-number columns
    page.labels.push_back({"lblFieldsHE", "Elementary", 6820, 300, 1500, 336, LabelStyle::ColumnHeading, {}});
    page.labels.push_back({"lblFieldsHH", "High School", 8440, 300, 1500, 336, LabelStyle::ColumnHeading, {}});
    page.labels.push_back({"lblFieldsH",
                           "Supplemental Instructional Hours - Summer School/Before School/ After School/Saturday/"
                           "Intersession",
                           180, 540, 5835, 480, LabelStyle::Heading, {}});
    page.labels.push_back({"lblFieldsH", "Apprentice Program", 180, 4800, 5835, 195, LabelStyle::Heading, {}});
    const char* const XH = "disabled;high";
    // The placeholders ST1, ST3, ST5 and ST6 stand in the High School column of lines C-4 to C-7.
    addTwoColumnLines(page, {
        {"C-1", "Grades K - 12 Core Instruction", 1140, "GradesKto12CoreInstructionElementary", kSciCsElem, 12,
         "GradesKto12CoreInstructionHigh", kSciCsHigh, 21, false},
        {"C-2", "Grades 7 - 12 Remedial Instruction", 1560, "Grades712RemedialInstructionElementary", kSciCsElem, 13,
         "Grades712RemedialInstructionHigh", kSciCsHigh, 22, false},
        {"C-3", "Grades 2 - 9 for Pupils Retained / Recommended for Retention", 2040, "ELEM_SUMMERSCHL_RET_7TO9", kSciCsElem, 14,
         "HIGH_SUMMERSCHL_RET_7TO9", kSciCsHigh, 23, true},
        {"C-4", "Grades 2 - 6 Pupils At Risk of Retention", 2460, "ELEM_SUMMERSCHL_RET_2TO6", "P2", 15, "ST1", XH, 38,
         false},
        {"C-5", "Grades 2 - 6 Low STAR Score", 2940, "ELEM_SUMMERSCHL_STAR_2TO6", "P2", 16, "ST3", XH, 39, false},
        {"C-6", "Grades K - 4 Elementary Intensive Reading", 3420, "GradesK4IntensiveReadingElementary", kSciCsHigh, 17, "ST5", kSciCsHigh,
         36, false},
        {"C-7", "Grades 7 - 8 Intensive Algebra Instruction Academies Program", 3840, "ELEM_SUMMERSCHL_7TO8_INT_PGM", kSciCsElem,
         18, "ST6", XH, 46, false},
        {"C-8", "Total Supplemental Instructional Hours", 4380, "ELEM_SUPPL_INS_HR_TOT", kSciCsElem, 19, "HIGH_SUPPL_INS_HR_TOT",
         kSciCsHigh, 47, false},
        {"C-9", "Apprentice Hours Pursuant to Section 3074 of the Labor Code  (60-Minute Clock Hours [E.C. 8152])", 5220,
         "ApprenticeHoursPursuantElementary", kSciCsElemOff, 20, "ApprenticeHoursPursuantHigh", kSciCsHigh, 24, false,
         {}, 480},  // the longest caption of the page takes two lines, with nothing below it
    }, style);
    // The line numbers are one text line high; C-8's stands a little left.
    for (LabelSpec& l : page.labels)
        if (l.name == "lblFields1") {
            l.height = 195;
            if (l.text == "C-8") l.left = 6240;
        }
    for (FieldSpec& f : page.fields) {
        const std::string c = f.column();
        // Placeholders are bound to no column: their names do not begin with "txt".
        if (c.rfind("ST", 0) == 0 && c.size() == 3) f.name = c;
        // Lines C-3 to C-5 and C-7 and C-8 show negatives in parentheses.
        if (c.find("SUMMERSCHL") != std::string::npos || c.find("SUPPL_INS") != std::string::npos || c == "ST1" ||
            c == "ST3" || c == "ST6")
            f.format = kSignedHoursFormat;
        // Designed closed: C-6 and C-7 in both columns, the C-8 totals the calculation fills and the
        // Elementary apprentice hours.
        if (c == "GradesK4IntensiveReadingElementary" || c == "ST5" || c == "ELEM_SUMMERSCHL_7TO8_INT_PGM" ||
            c == "ELEM_SUPPL_INS_HR_TOT" || c == "HIGH_SUPPL_INS_HR_TOT")
            f.enabled = false;
    }
    return page;
}

SciCsSectionCPage::SciCsSectionCPage(QWidget* parent) : EntryPage(sciCsSectionCPage(), parent) {
    for (const char* name : {"ST1", "ST3", "ST5", "ST6"})
        if (QWidget* w = field(name)) w->setProperty("text", "0");
}

// ------------------------------------------------------------------ page 4: section D

DaysOfOperationLayout sciCsDaysLayout() {
    DaysOfOperationLayout layout;
    layout.className = "ctlSciCs_4";
    layout.linePrefix = "D";
    layout.adaHeading = "ADA reported at Annual";
    layout.byRecordType = false;
    layout.frameTagged = false;
    layout.option1Tab = 1;
    layout.option2Tab = 3;
    layout.waiverTab = 4;
    layout.canvasHeight = 21660;
    const char* const classroom = "Classroom-based";
    const char* const classroomTip = "Classroom-based:";
    const char* const days = "Number of school days from July 1 through June 30";
    // The two day counts' line numbers stand a little right of the program lines' (7965).
    layout.lines = {
        {.number = 1, .column = "NumberOfSchDayST", .caption = days, .top = 480, .tag = "AS", .tab = 2,
         .numberLeft = 7965},
        {.number = 2, .column = "NumberOfSchDayMT", .caption = days, .top = 2160, .tag = "AM", .tab = 6,
         .numberLeft = 7965},
    };
    struct Program {
        const char* caption;
        int top, classTop;
    };
    const Program programs[] = {
        {"County School Tuition Fund", 2880, 3270},
        {"Juvenile Halls, Homes, and Camps", 3660, 4050},
        {"County Group Home and Institution Pupils", 4440, 4800},
        {"Community Schools Pupils - Probation referred or on probation or parole [E.C. 1981(c)(1) and (2) and E.C. "
         "1982]",
         5220, 5850},
        {"Community Schools Pupils - Pupils expelled under E.C. 48915(c), E.C. 1981(c)(3), and 1982.5", 6240, 6840},
        {"Community Schools Pupils - Homeless [E.C. 1981(d)]", 7320, 7710},
        {"Opportunity Schools and Full-day Oppurtunity Classes", 8160, 8550},
        {"Specialized Schools", 9000, 9390},
        {"Technical, Agricultural and Natural Resource Conservation Schools", 9840, 10230},
        {"Cal-SAFE", 10680, 11070},
        {"Community Day School - Mandatory Expelled", 11520, 11910},
        {"Community Day School - All other pupils", 12360, 12750},
        {"Community Day School - Mandatory expelled - 5th hour ADA", 13200, 13560},
        {"Community Day School - Mandatory expelled - 6th hour ADA", 14040, 14430},
        {"Community Day School - all other - 5th hour ADA", 14880, 15270},
        {"Community Day School - all other - 6th hour ADA", 15720, 16110},
        {"Regional Occupational Centers/Programs [E.C. 52314.5]", 16560, 16950},
        {"Adults in Correctional Facilities [E.C. 1909]", 17400, 17790},
        {"Handicapped Adults [E.C. 52570]", 18240, 18630},
        {"Adults [E.C. 52616.21]", 19080, 19440},
        {"CalWORKS ROC/P ADA", 19920, 20310},
        {"CalWORKS Adult ADA", 20760, 21150},
    };
    int number = 3, tab = 7;
    for (size_t i = 0; i < std::size(programs); ++i) {
        const Program& p = programs[i];
        layout.lines.push_back({.number = number++, .column = kSciCsProgramColumns[2 * i], .caption = p.caption,
                                .top = p.top, .tag = "AM", .tab = tab++, .toolTip = p.caption});
        DaysLine twin{.number = number++, .column = kSciCsProgramColumns[2 * i + 1], .caption = classroom,
                      .top = p.classTop, .tag = "AM", .tab = tab++, .toolTip = classroomTip};
        // The classroom-based part of juvenile halls carries "A" alone; it is switched as the others are.
        if (twin.number == 6) twin.tag = "A";
        // The form's own label of line D-30, narrower and a little to the right.
        if (twin.number == 30) {
            twin.lineLabel = "D30";
            twin.numberLeft = 7950;
            twin.numberWidth = 360;
        }
        layout.lines.push_back(twin);
    }
    return layout;
}

}  // namespace corvanta::screens
