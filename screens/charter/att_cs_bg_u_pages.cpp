#include "screens/charter/att_cs_bg_u_pages.h"

#include <array>

#include "core/app_state.h"
#include "core/record_binding.h"
#include "core/utilities.h"

namespace corvanta::screens {

namespace {

constexpr int kElemLeft = 6840, kHighLeft = 8440, kLineLeft = 6100, kLineWidth = 600;
const DisplayFormat kWholeFormat{"#,##0;(#,##0)", 0};

// One line of section A: which column enters it, and where it stands.
struct SectionALine {
    const char* column;
    const char* caption;
    bool high;  // entered in the High School column
    int top;
};

// The ten lines of one block of section A, as the four blocks repeat them.
struct Block {
    const char* heading;
    int headingTop, headingHeight;
    int tops[10];
};

const Block kBlocks[] = {
    {"Regular Elementary and High School", 420, 195, {960, 1380, 1800, 2220, 2640, 3060, 3480, 3900, 4320, 4740}},
    {"Extended Year Special Education Special Day Class (Divisor 175 Days)", 5160, 195,
     {5520, 6060, 6480, 6900, 7320, 7740, 8160, 8580, 9000, 9420}},
    {"Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]  (Divisor 175 Days)", 9840,
     435, {10320, 10740, 11160, 11580, 12000, 12420, 12840, 13260, 13680, 14100}},
    {"Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16]  (Divisor 175 Days)", 14520,
     435, {15120, 15540, 15960, 16380, 16800, 17220, 17640, 18060, 18480, 18900}},
};

// Grade span columns of a block, without the block's digit.
const char* const kSpans[] = {"Kinder", "G1to3", "G4to6", "G7to8", "G9to12"};
const char* const kSpanCaptions[] = {"Total Kindergarten ", "Total Grades 1 - 3 ", "Total Grades 4 - 6 ",
                                     "Total Grades 7 - 8 ", "Total Grades 9 - 12 "};

// Lines as the form words them, with the tooltips of the entry box, of the placeholder
// and of the caption label, which do not always agree. The other blocks repeat their captions.
struct RegularLineTexts {
    const char* caption;
    const char* boxTip;
    const char* placeholderTip;
    const char* captionTip;
};
const RegularLineTexts kRegularLines[10] = {
    {"Total Kindergarten ", "Total Kindergarten ", "Total Kindergarten ", "Total Kindergarten "},
    {"Classroom-based ADA Included in line A-1", "Classroom-based ADA Included in line A-1",
     "Classroom-based ADA Included in A-1:", "Classroom-based ADA Included in line A-1"},
    {"Total Grades 1 - 3 ", "Total Grades 1 - 3 ", "Total Grades 1 - 3 ", "Total Grades 1 - 3 "},
    {"Classroom-based ADA included in line A-3", "Classroom-based ADA included in line A-3:",
     "Classroom-based ADA included in line A-3:", "Classroom-based ADA included in line A-3:"},
    {"Total Grades 4 - 6 ", "Grades 4 - 6 :", "Grades 4 - 6 :", "Total Grades 4 - 6 "},
    {"Classroom-based ADA included in line A-5", "Classroom-based ADA included in line A-5:",
     "Classroom-based ADA included in line A-5:", "Classroom-based ADA included in line A-5:"},
    {"Total Grades 7 - 8 ", "Total Grades 7 - 8 ", "Total Grades 7 - 8 ", "Total Grades 7 - 8 "},
    {"Classroom-based ADA included in line A-7", "Classroom-based ADA included in line A-7:",
     "Classroom-based ADA included in line A-7:", "Classroom-based ADA included in line A-7:"},
    {"Total Grades 9 - 12 ", "Grades 9 - 12 :", "Grades 9 - 12 :", "Total Grades 9 - 12 "},
    {"Classroom-based ADA included in line A-9", "Classroom-based ADA included in line A-9:",
     "Classroom-based ADA included in line A-9:", "Classroom-based ADA included in line A-9:"},
};

FieldSpec numeric(const std::string& name, const std::string& tag, int left, int top, int tab,
                  const std::string& tip, const DisplayFormat& format = kAdaFormat) {
    FieldSpec f;
    f.name = name;
    f.format = format;
    f.left = left;
    f.top = top;
    f.tabIndex = tab;
    f.tag = tag;
    f.toolTip = tip;
    f.enabled = tag == "1" || tag == "2";
    // Closed boxes take the engine's ten digits; the whole-number ones (hours and enrollments,
    // whole-number columns) nine.
    f.digits = f.enabled ? 7 : format.decimals == 0 ? kWholeColumnDigits : 10;
    return f;
}

void addLine(PageSpec& page, const std::string& line, const std::string& caption, int top, int captionHeight = 300,
             const std::string& captionTip = {}) {
    page.labels.push_back({"lblFields", caption, 180, top, 5800, captionHeight, LabelStyle::Caption,
                           captionTip.empty() ? caption : captionTip});
    page.labels.push_back({"lblFields1", line, kLineLeft, top, kLineWidth, 300, LabelStyle::LineNumber, {}});
}

// The rule of the section A boxes: entered on rows of type 1 and 11; no row shown yet leaves them.
EnablingRule sectionARecordTypeRule() {
    return [](EntryPage& page, GlobalParam&) {
        const int16_t type = app().gCurrentRecordType;
        if (type == 0) return;
        const bool entered = type == kBlockGrantResident || type == kBlockGrantNonResident;
        for (QWidget* f : page.fields()) {
            if (f->property("Tag").toString() != "1") continue;
            entered ? Utilities::EnableControl(f) : Utilities::DisableControl(f);
        }
    };
}

// Placeholders and totals show a grey 0 until the engine fills a total.
void showPlaceholders(EntryPage& page) {
    for (QWidget* f : page.fields())
        if (f->objectName().startsWith("Unused", Qt::CaseInsensitive)) f->setProperty("text", "0");
}

}  // namespace

PageSpec attCsBgUSectionAPage() {
    PageSpec page;
    page.className = "ctlATT_CS_BG_U_1";
    page.canvasWidth = 10440;
    page.canvasHeight = 21105;
    page.rules = {sectionARecordTypeRule()};
    page.labels.push_back({"lblFieldsHE", "Elementary", 7095, 660, 960, 195, LabelStyle::ColumnHeading, {}});
    page.labels.push_back({"lblFieldsHH", "High School", 8670, 660, 1050, 195, LabelStyle::ColumnHeading, {}});

    int elemTab = 1, highTab = 34, line = 1;
    for (int b = 0; b < 4; ++b) {
        const Block& block = kBlocks[b];
        const std::string n = std::to_string(b + 1);
        page.labels.push_back({"lblFieldsH", block.heading, 180, block.headingTop, 6075, block.headingHeight,
                               LabelStyle::Heading, block.heading});
        for (int i = 0; i < 10; ++i, ++line) {
            const int span = i / 2;
            const bool classroom = i % 2 == 1;
            const bool high = span == 4;
            const std::string column = std::string(classroom ? "Class" : "") + kSpans[span] + n;
            const std::string generated = classroom
                                              ? "Classroom-based ADA included in line A-" + std::to_string(line - 1)
                                              : kSpanCaptions[span];
            const RegularLineTexts texts = b == 0 ? kRegularLines[i]
                                                  : RegularLineTexts{generated.c_str(), generated.c_str(),
                                                                     generated.c_str(), generated.c_str()};
            const int top = block.tops[i];
            addLine(page, "A-" + std::to_string(line), texts.caption, top, 300, texts.captionTip);
            page.fields.push_back(numeric("txt" + column, "1", high ? kHighLeft : kElemLeft, top,
                                          high ? highTab++ : elemTab++, texts.boxTip));
            page.fields.push_back(numeric("Unused" + std::to_string(line), "W", high ? kElemLeft : kHighLeft, top,
                                          100 + line, texts.placeholderTip));
        }
    }
    // Totals the engine fills, and the enrollment the charter enters.
    addLine(page, "A-41", "ADA Totals", 19560);
    page.fields.push_back(numeric("txtRES_ELEM_ADA_TOT", "W", kElemLeft, 19560, 56, "ADA Totals:"));
    page.fields.push_back(numeric("txtRES_HIGH_ADA_TOT", "W", kHighLeft, 19560, 71, "ADA Totals:"));
    addLine(page, "A-42", "Classroom-based ADA totals", 20010);
    page.fields.push_back(numeric("txtClassTotElem", "W", kElemLeft, 20010, 57, "Classroom-based ADA totals:"));
    page.fields.push_back(numeric("txtClassTotHigh", "W", kHighLeft, 20010, 72, "Classroom-based ADA totals:"));
    const char* enroll = "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A";
    addLine(page, "A-43", enroll, 20460, 600);
    page.fields.push_back(numeric("txtRES_ELEM_GRADE1TO12_ENROLL", "1", kElemLeft, 20460, 33, enroll, kWholeFormat));
    page.fields.push_back(numeric("txtRES_HIGH_GRADE1TO12_ENROLL", "1", kHighLeft, 20460, 42, enroll, kWholeFormat));
    return page;
}

EntryPage* makeAttCsBgUSectionAPage(QWidget* parent) {
    auto* page = new EntryPage(attCsBgUSectionAPage(), parent);
    showPlaceholders(*page);
    return page;
}

PageSpec attCsBgUHoursPage() {
    PageSpec page;
    page.className = "ctlATT_CS_BG_U_2";
    page.canvasWidth = 10440;
    page.canvasHeight = 4920;
    // The questions stand above the hours, in the tab order after the boxes and reached by Tab;
    // they start closed until the row on show decides.
    StatusQuestionsLayout questions;
    questions.ceasedTop = 120;
    questions.firstYearTop = 600;
    questions.dateTop = 840;
    questions.dateTabIndex = 1;
    questions.optionTabs = std::array<int, 4>{46, 47, 52, 53};
    questions.ceasedNoLeft = 9240;
    questions.firstYearNoLeft = 9240;
    questions.dateLineLeft = 7980;
    questions.optionTag = "";
    questions.startOpen = false;
    addCharterStatusQuestions(page, questions);

    // The heading's tooltip spaces its slashes apart from the caption's.
    page.labels.push_back(
        {"lblFieldsH", "Supplemental Instructional Hours - Summer School/Before School/After School/Saturday/Intersession",
         180, 1260, 6315, 480, LabelStyle::Heading,
         "Supplemental Instructional Hours - Summer School / Before School/ After School/Saturday/Intersession"});
    page.labels.push_back({"lblFieldsHE", "Elementary", 7095, 1260, 960, 195, LabelStyle::ColumnHeading, {}});
    page.labels.push_back({"lblFieldsHH", "High School", 8670, 1260, 1050, 195, LabelStyle::ColumnHeading, {}});

    struct HoursLine {
        const char* line;
        const char* caption;
        int top;
        const char* elem;
        const char* elemTag;
        int elemTab;
        const char* high;  // a column, or a placeholder's name
        int highTab;
        const char* tip = nullptr;  // of the caption and both boxes; the caption when none
    };
    const HoursLine lines[] = {
        {"C-1", "Grades K - 12 Core Instruction", 1740, "ELEM_SUMMERSCHL_GRADEK12_CORE", "2", 2,
         "txtHIGH_SUMMERSCHL_GRADEK12_CORE", 8},
        {"C-2", "Grades 7 - 12 Remedial Instruction", 2160, "ELEM_SUMMERSCHL_GRADE7TO12", "2", 3,
         "txtHIGH_SUMMERSCHL_GRADE7TO12", 9},
        {"C-3", "Grades 2 - 9 for Pupils Retained/Recommended for Retention", 2580, "ELEM_SUMMERSCHL_RET_7TO9", "2", 4,
         "txtHIGH_SUMMERSCHL_RET_7TO9", 10, "Grades 2 - 9 for Pupils Retained/Recommended for Retention:"},
        {"C-4", "Grades 2 - 6 Pupils At Risk of Retention", 3000, "ELEM_SUMMERSCHL_RET_2TO6", "2", 5, "unused1", 23},
        {"C-5", "Grades 2 - 6 Low STAR Score", 3480, "ELEM_SUMMERSCHL_STAR_2TO6", "2", 6, "unused3", 24},
        // Shown, not entered: the program is no longer funded through this form.
        {"C-6", "Grades 7 - 8 Intensive Algebra Instruction Academies Program", 3885, "ELEM_SUMMERSCHL_7TO8_INT_PGM", "",
         7, "unused5", 25},
        {"C-7", "Total Supplemental Instructional Hours", 4320, "ELEM_SUPPL_INS_HR_TOT", "W", 22,
         "txtHIGH_SUPPL_INS_HR_TOT", 26},
    };
    for (const HoursLine& l : lines) {
        const char* tip = l.tip ? l.tip : l.caption;
        addLine(page, l.line, l.caption, l.top, 300, tip);
        page.fields.push_back(numeric(std::string("txt") + l.elem, l.elemTag, kElemLeft, l.top, l.elemTab, tip,
                                      kWholeFormat));
        const std::string high = l.high;
        const bool placeholder = high.rfind("txt", 0) != 0;
        const bool total = std::string(l.line) == "C-7";
        page.fields.push_back(numeric(high, placeholder || total ? "W" : "2", kHighLeft, l.top, l.highTab, tip,
                                      kWholeFormat));
    }
    return page;
}

// ------------------------------------------------------------------ section B

PageSpec attCsBgUSectionBPage() {
    PageSpec page;
    page.className = "ctlAttCsBgU4";
    page.canvasWidth = 10440;
    page.canvasHeight = 5100;
    page.rules = {sectionARecordTypeRule()};
    const char* heading =
        "Special Ed-Nonpublic, Nonsectarian Schools/Licensed Children's Institutions ADA per E.C. 56836.16 included "
        "in Section A";
    page.labels.push_back({"lblFieldsH", heading, 180, 720, 6735, 480, LabelStyle::Heading, {}});
    page.labels.push_back({"lblFieldsHE", "Elementary", 6820, 300, 1500, 336, LabelStyle::ColumnHeading, {}});
    page.labels.push_back({"lblFieldsHH", "High School", 8440, 300, 1500, 336, LabelStyle::ColumnHeading, {}});
    struct Line {
        const char* caption;
        const char* column;
        const char* tip;             // the box's
        const char* placeholderTip;  // the other cell's
    };
    const Line lines[] = {
        {"Kindergarten", "RES_ELEM_SP_ED_KINDER", "Special Education ADA Included in A-1:",
         "Special Education ADA Included in A-1:"},
        {"Classroom-based ADA included in line B-1", "ClassB2Elem", "Classroom-based ADA included in line B-1:",
         "Classroom-based ADA included in Line B-1:"},
        {"Grades 1 - 3", "RES_ELEM_SP_ED_56836_1TO3", "Grades 1 - 3:", "Grades 1 - 3:"},
        {"Classroom-based ADA included in line B-3", "ClassB4Elem", "Classroom-based ADA included in line B-3:",
         "Classroom-based ADA included in Line B-3:"},
        {"Grades 4 - 6", "RES_ELEM_SP_ED_56836_4TO6", "Grades 4 - 6:", "Grades 4 - 6:"},
        {"Classroom-based ADA included in line B-5", "ClassB6Elem", "Classroom-based ADA included in line B-5:",
         "Classroom-based ADA included in Line B-5:"},
        {"Grades 7 - 8", "RES_ELEM_SP_ED_56836_7TO8", "Grades 7 - 8:", "Grades 7 - 8:"},
        {"Classroom-based ADA included in line B-7", "ClassB8Elem", "Classroom-based ADA included in line B-7:",
         "Classroom-based ADA included in Line B-7:"},
        {"Grades 9 - 12", "RES_HIGH_SP_ED_56836_9TO12", "Grades 9 - 12:", "Grades 9 - 12:"},
        {"Classroom-based ADA included in line B-9", "ClassB10High", "Classroom-based ADA included in line B-9:",
         "Classroom-based ADA included in Line B-9:"},
    };
    for (int n = 1; n <= 10; ++n) {
        const Line& l = lines[n - 1];
        const int top = 1320 + 360 * (n - 1);
        const bool high = n >= 9;
        // Every caption takes the caption column: the classroom-based ones, sized to their text on
        // the form, show on one line as on the Elementary page, never wrapped and cut in a
        // one-line label.
        page.labels.push_back({"lblFields", l.caption, 240, top, 5805, 300, LabelStyle::Caption,
                               std::string(l.caption) + ":"});
        page.labels.push_back({"lblFields1", "B-" + std::to_string(n), 6165, top, 600, 300, LabelStyle::LineNumber, {}});
        page.fields.push_back(numeric(std::string("txt") + l.column, "1", high ? 8460 : 6840, top, n, l.tip));
        // The cell of the other column: grey, never bound (its name has no "txt").
        const int placeholderTab = high ? 2 + n : 12 + n;
        FieldSpec other = numeric("SecB" + std::to_string(n) + (high ? "Elem" : "High"), high ? "elem;disabled" : "high;disabled",
                                  high ? 6840 : 8460, top, placeholderTab, l.placeholderTip);
        page.fields.push_back(other);
    }
    return page;
}

EntryPage* makeAttCsBgUSectionBPage(QWidget* parent) {
    auto* page = new EntryPage(attCsBgUSectionBPage(), parent);
    for (QWidget* f : page->fields())
        if (f->objectName().startsWith("SecB")) f->setProperty("text", "0");
    return page;
}

PageSpec attCsBgEhsSectionBPage() {
    PageSpec page;
    page.className = "ctlAttCsBgEhs4";
    page.canvasWidth = 10440;
    page.canvasHeight = 6180;
    const char* heading = "Special Ed-Nonpublic, Nonsectarian Schools/ Licensed Children's Institutions ADA per "
                          "[E.C. 56836.16] included in Section A";
    page.labels.push_back({"lblFieldsH", heading, 180, 660, 6135, 540, LabelStyle::Heading, {}});
    page.labels.push_back({"lblFieldsHE", "Elementary", 6820, 300, 1500, 336, LabelStyle::ColumnHeading, {}});
    page.labels.push_back({"lblFieldsHH", "High School", 8440, 300, 1500, 336, LabelStyle::ColumnHeading, {}});
    struct Line {
        const char* caption;
        const char* elem;
        const char* high;
        const char* tip;
        const char* highTip;
        int top;
    };
    // Line B-n: the Elementary box takes grades up to 8, the High School box grades 9 - 12.
    const Line lines[] = {
        {"Kindergarten", "ELEM_SP_ED_56836_KINDER", "HIGH_SP_ED_56836_KINDER", "Kindergarten:", "Kindergarten:", 1320},
        {"Classroom-based ADA included in Line B-1", "ClassB2Elem", "ClassB2High",
         "Classroom-based ADA included in Line B-1:", "Classroom-based ADA included in Line B-1:", 1786},
        {"Grades 1 - 3", "ELEM_SP_ED_56836_1TO3", "HIGH_SP_ED_56836_1TO3", "Grades 1 - 3:", "Grades 1 - 3::", 2252},
        {"Classroom-based ADA included in Line B-3", "ClassB4Elem", "ClassB4High",
         "Classroom-based ADA included in Line B-3:", "Classroom-based ADA included in Line B-3:", 2718},
        {"Grades 4 - 6", "ELEM_SP_ED_56836_4to6", "HIGH_SP_ED_56836_4to6", "Grades 4 - 6:", "Grades 4 - 6::", 3184},
        {"Classroom-based ADA included in Line B-5", "ClassB6Elem", "ClassB6High",
         "Classroom-based ADA included in Line B-5:", "Classroom-based ADA included in Line B-5:", 3650},
        {"Grades 7 - 8", "ELEM_SP_ED_56836_7to8", "HIGH_SP_ED_56836_7to8", "Grades 7 - 8:", "Grades 7 - 8::", 4116},
        {"Classroom-based ADA included in Line B-7", "ClassB8Elem", "ClassB8High",
         "Classroom-based ADA included in Line B-7:", "Classroom-based ADA included in Line B-7:", 4582},
        {"Grades 9 - 12", "ELEM_SP_ED_56836_9to12", "HIGH_SP_ED_56836_9to12", "Grades 9 - 12::", "Grades 9 - 12:", 5048},
        {"Classroom-based ADA included in Line B-9", "ClassB10Elem", "ClassB10High",
         "Classroom-based ADA included in Line B-9:", "Classroom-based ADA included in Line B-9:", 5520},
    };
    for (int n = 1; n <= 10; ++n) {
        const Line& l = lines[n - 1];
        const bool highOpen = n >= 9;
        page.labels.push_back({"lblFields", l.caption, 120, l.top, 5805, 300, LabelStyle::Caption, std::string(l.caption) + ":"});
        page.labels.push_back({"lblFields1", "B-" + std::to_string(n), 6045, l.top, 600, 300, LabelStyle::LineNumber, {}});
        FieldSpec elem = numeric(std::string("txt") + l.elem, highOpen ? "" : "1", 6765, l.top, n, l.tip);
        FieldSpec high = numeric(std::string("txt") + l.high, highOpen ? "1" : "", 8385, l.top, 10 + n, l.highTip);
        page.fields.push_back(elem);
        page.fields.push_back(high);
    }
    return page;
}

// ------------------------------------------------------------------ the hours page

namespace {

// The answers of the hours page: the user's every click raises its event, and only an hours
// row enters the date.
StatusQuestionsBehaviour hoursQuestionsBehaviour() {
    StatusQuestionsBehaviour b;
    b.eventsOnClick = true;
    b.tabStops = true;
    b.rowEntersDate = [] { return app().gCurrentRecordType == kBlockGrantHours; };
    return b;
}

}  // namespace

CharterHoursPage::CharterHoursPage(QWidget* parent)
    : EntryPage(attCsBgUHoursPage(), parent), questions_(new CharterStatusQuestions(*this, hoursQuestionsBehaviour())) {
    for (QWidget* f : fields())
        if (f->objectName().startsWith("unused")) f->setProperty("text", "0");
}

void CharterHoursPage::SetLEAType(GlobalParam& context) {
    EntryPage::SetLEAType(context);
    const bool hours = app().gCurrentRecordType == kBlockGrantHours;
    for (QWidget* f : fields()) {
        const QString tag = f->property("Tag").toString();
        if (tag == "2" || tag == "Z") hours ? Utilities::EnableControl(f) : Utilities::DisableControl(f);
    }
    CharterStatusQuestions& q = *questions_;
    if (!hours) {
        // Only an hours row answers the charter questions.
        q.setOptionYes(false);
        q.setOptionNo(true);
        q.openFirstYearAnswer(false);
        q.openCeasedAnswer(false);
        return;
    }
    q.openFirstYearAnswer(true);
    q.applyFirstYearState();
    // At the Annual report the ceased answer follows from the year's days of operation.
    q.openCeasedAnswer(context.ReportPeriod != 3);
}

}  // namespace corvanta::screens
