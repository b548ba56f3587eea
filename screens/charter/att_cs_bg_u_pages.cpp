#include "screens/charter/att_cs_bg_u_pages.h"

#include <array>

#include "core/app_state.h"
#include "core/record_binding.h"
#include "core/utilities.h"

namespace corvanta::screens {

namespace {

const DisplayFormat kWholeFormat{"#,##0;(#,##0)", 0};

// Where a label of section A stands beside its line: left edge, width and height.
struct LabelBox {
    int left, width, height;
};
// The line numbers: the regular lines' wide and tall ones, the special education lines' narrower
// and lower ones.
constexpr LabelBox kRegularNumber{6100, 600, 300}, kWideNumber{6105, 600, 195}, kNarrowNumber{6210, 420, 195};

// One line of blocks: its entry box, the grey placeholder in the other column and the
// two labels, each where the form puts it. The form words the regular lines' tooltips apart from
// their captions; every other line's tooltips are its caption.
struct SectionALine {
    const char* number;
    const char* caption;
    const char* column;  // of the entry box
    bool high;           // entered in the High School column
    int top;
    int boxLeft, placeholderLeft;
    int captionWidth, captionHeight;
    LabelBox lineNumber;
    const char* boxTip = nullptr;          // none: the caption
    const char* placeholderTip = nullptr;  // none: the box's
    const char* captionTip = nullptr;      // none: the caption
};

const char* const kClass1 = "Classroom-based ADA Included in line A-1";
const char* const kClass3 = "Classroom-based ADA included in line A-3:";
const char* const kClass5 = "Classroom-based ADA included in line A-5:";
const char* const kClass7 = "Classroom-based ADA included in line A-7:";
const char* const kClass9 = "Classroom-based ADA included in line A-9:";

const SectionALine kSectionALines[] = {
    // Regular Elementary and High School.
    {"A-1", "Total Kindergarten ", "Kinder1", false, 960, 6820, 8440, 5800, 300, kRegularNumber},
    {"A-2", kClass1, "ClassKinder1", false, 1380, 6840, 8440, 5800, 300, kRegularNumber, nullptr,
     "Classroom-based ADA Included in A-1:"},
    {"A-3", "Total Grades 1 - 3 ", "G1to31", false, 1800, 6840, 8440, 5800, 300, kRegularNumber},
    {"A-4", "Classroom-based ADA included in line A-3", "ClassG1to31", false, 2220, 6820, 8440, 5800, 300,
     kRegularNumber, kClass3, nullptr, kClass3},
    {"A-5", "Total Grades 4 - 6 ", "G4to61", false, 2640, 6820, 8440, 5800, 300, kRegularNumber, "Grades 4 - 6 :"},
    {"A-6", "Classroom-based ADA included in line A-5", "ClassG4to61", false, 3060, 6840, 8440, 5800, 300,
     kRegularNumber, kClass5, nullptr, kClass5},
    {"A-7", "Total Grades 7 - 8 ", "G7to81", false, 3480, 6820, 8440, 5800, 300, kRegularNumber},
    {"A-8", "Classroom-based ADA included in line A-7", "ClassG7to81", false, 3900, 6820, 8440, 5800, 300,
     kRegularNumber, kClass7, nullptr, kClass7},
    {"A-9", "Total Grades 9 - 12 ", "G9to121", true, 4320, 8440, 6840, 5800, 300, kRegularNumber, "Grades 9 - 12 :"},
    {"A-10", "Classroom-based ADA included in line A-9", "ClassG9to121", true, 4740, 8440, 6820, 5800, 300,
     kRegularNumber, kClass9, nullptr, kClass9},
    // Extended Year Special Education Special Day Class.
    {"A-11", "Total Kindergarten ", "Kinder2", false, 5520, 6825, 8445, 1350, 195, kWideNumber},
    {"A-12", "Classroom-based ADA included in line A-11", "ClassKinder2", false, 6060, 6825, 8445, 3045, 195, kWideNumber},
    {"A-13", "Total Grades 1 - 3 ", "G1to32", false, 6480, 6825, 8445, 1320, 195, kWideNumber},
    {"A-14", "Classroom-based ADA included in line A-13", "ClassG1to32", false, 6900, 6825, 8445, 3045, 195, kWideNumber},
    {"A-15", "Total Grades 4 - 6 ", "G4to62", false, 7320, 6825, 8445, 1320, 195, kWideNumber},
    {"A-16", "Classroom-based ADA included in line A-15", "ClassG4to62", false, 7740, 6825, 8445, 3045, 195, kWideNumber},
    {"A-17", "Total Grades 7 - 8 ", "G7to82", false, 8160, 6840, 8460, 1320, 195, kNarrowNumber},
    {"A-18", "Classroom-based ADA included in line A-17", "ClassG7to82", false, 8580, 6840, 8460, 3045, 195, kNarrowNumber},
    {"A-19", "Total Grades 9 - 12 ", "G9to122", true, 9000, 8460, 6840, 1410, 195, kNarrowNumber},
    {"A-20", "Classroom-based ADA included in line A-19", "ClassG9to122", true, 9420, 8460, 6840, 3045, 195, kNarrowNumber},
    // Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]; two of
    // its captions hold two blanks after "Classroom-based".
    {"A-21", "Total Kindergarten ", "Kinder3", false, 10320, 6840, 8520, 1350, 195, kNarrowNumber},
    {"A-22", "Classroom-based  ADA included in line A-21", "ClassKinder3", false, 10740, 6840, 8520, 3090, 195, kNarrowNumber},
    {"A-23", "Total Grades 1 - 3 ", "G1to33", false, 11160, 6840, 8520, 1320, 195, kNarrowNumber},
    {"A-24", "Classroom-based ADA included in line A-23", "ClassG1to33", false, 11580, 6840, 8520, 3045, 195, kNarrowNumber},
    {"A-25", "Total Grades 4 - 6 ", "G4to63", false, 12000, 6840, 8520, 1320, 195, kNarrowNumber},
    {"A-26", "Classroom-based ADA included in line A-25", "ClassG4to63", false, 12420, 6840, 8520, 3045, 195, kNarrowNumber},
    {"A-27", "Total Grades 7 - 8 ", "G7to83", false, 12840, 6840, 8520, 1320, 195, kNarrowNumber},
    {"A-28", "Classroom-based  ADA included in line A-27", "ClassG7to83", false, 13260, 6840, 8520, 3090, 195, kNarrowNumber},
    {"A-29", "Total Grades 9 - 12 ", "G9to123", true, 13680, 8520, 6840, 1410, 195, kNarrowNumber},
    {"A-30", "Classroom-based ADA included in line A-29", "ClassG9to123", true, 14100, 8520, 6840, 3045, 195, kNarrowNumber},
    // Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16].
    {"A-31", "Total Kindergarten ", "Kinder4", false, 15120, 6840, 8520, 1350, 195, kNarrowNumber},
    {"A-32", "Classroom-based ADA included in line A-31", "ClassKinder4", false, 15540, 6840, 8520, 3045, 195, kNarrowNumber},
    {"A-33", "Total Grades 1 - 3 ", "G1to34", false, 15960, 6840, 8520, 1320, 195, kNarrowNumber},
    {"A-34", "Classroom-based ADA included in line A-33", "ClassG1to34", false, 16380, 6840, 8520, 3045, 195, kNarrowNumber},
    {"A-35", "Total Grades 4 - 6 ", "G4to64", false, 16800, 6840, 8520, 1320, 195, kNarrowNumber},
    {"A-36", "Classroom-based ADA included in line A-35", "ClassG4to64", false, 17220, 6840, 8520, 3045, 195, kNarrowNumber},
    {"A-37", "Total Grades 7 - 8 ", "G7to84", false, 17640, 6840, 8520, 1320, 195, kNarrowNumber},
    {"A-38", "Classroom-based ADA included in line A-37", "ClassG7to84", false, 18060, 6840, 8520, 3045, 195, kNarrowNumber},
    {"A-39", "Total Grades 9 - 12 ", "G9to124", true, 18480, 8520, 6840, 1410, 195, kNarrowNumber},
    {"A-40", "Classroom-based ADA included in line A-39", "ClassG9to124", true, 18900, 8520, 6840, 3045, 195, kNarrowNumber},
};

// The headings of the four blocks; the first has no tooltip.
struct SectionAHeading {
    const char* name;
    const char* caption;
    const char* tip;
    int top, width, height;
};
const char* const kNps56366 =
    "Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]  (Divisor 175 Days)";
const char* const kNps56836 =
    "Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16]  (Divisor 175 Days)";
const SectionAHeading kSectionAHeadings[] = {
    {"lblFieldsH", "Regular Elementary and High School", "", 420, 3135, 195},
    {"lblFields", "Extended Year Special Education Special Day Class (Divisor 175 Days)",
     "Extended Year Special Education - Special Day Class:", 5160, 6075, 195},
    {"lblFields", kNps56366, kNps56366, 9840, 5415, 435},
    {"lblFields", kNps56836, kNps56836, 14520, 5655, 435},
};

// The totals and the enrollment, A-41 to A-43: a box in each column, no placeholder.
struct SectionATotalLine {
    const char* number;
    const char* caption;
    const char* tip;  // of the caption and both boxes
    const char* elem;
    const char* high;
    const char* tag;
    const DisplayFormat* format;  // ADA, or the enrollment's whole numbers
    int top;
    int elemLeft;
    int elemTab, highTab;
    int captionWidth, captionHeight;
    int numberLeft;
};
const char* const kEnrollment = "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A";
const SectionATotalLine kSectionATotals[] = {
    {"A-41", "ADA Totals", "ADA Totals:", "RES_ELEM_ADA_TOT", "RES_HIGH_ADA_TOT", "W", &kAdaFormat, 19560, 6840, 56, 71, 810, 195,
     6120},
    {"A-42", "Classroom-based ADA totals", "Classroom-based ADA totals:", "ClassTotElem", "ClassTotHigh", "W", &kAdaFormat, 20010,
     6825, 57, 72, 1995, 195, 6120},
    {"A-43", kEnrollment, kEnrollment, "RES_ELEM_GRADE1TO12_ENROLL", "RES_HIGH_GRADE1TO12_ENROLL", "1", &kWholeFormat, 20460, 6825, 33,
     42, 5805, 420, 6105},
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
    page.keepTextWhole = true;
    page.rules = {sectionARecordTypeRule()};
    page.labels.push_back({"lblFieldsHE", "Elementary", 7095, 660, 960, 195, LabelStyle::ColumnHeading, {}});
    page.labels.push_back({"lblFieldsHH", "High School", 8670, 660, 1050, 195, LabelStyle::ColumnHeading, {}});

    for (const SectionAHeading& h : kSectionAHeadings)
        page.labels.push_back({h.name, h.caption, 180, h.top, h.width, h.height, LabelStyle::Heading, h.tip});
    // Tab runs down the Elementary column, then down the High School column.
    int elemTab = 1, highTab = 34, line = 1;
    for (const SectionALine& l : kSectionALines) {
        const std::string boxTip = l.boxTip ? l.boxTip : l.caption;
        page.labels.push_back({"lblFields", l.caption, 180, l.top, l.captionWidth, l.captionHeight,
                               LabelStyle::Caption, l.captionTip ? l.captionTip : l.caption});
        page.labels.push_back({"lblFields1", l.number, l.lineNumber.left, l.top, l.lineNumber.width,
                               l.lineNumber.height, LabelStyle::LineNumber, {}});
        page.fields.push_back(numeric(std::string("txt") + l.column, "1", l.boxLeft, l.top,
                                      l.high ? highTab++ : elemTab++, boxTip));
        // The first High School box, reached from the foot of the Elementary column, shows the
        // page's head.
        page.fields.back().showsPageTop = std::string(l.column) == "G9to121";
        page.fields.push_back(numeric("Unused" + std::to_string(line), "W", l.placeholderLeft, l.top, 100 + line,
                                      l.placeholderTip ? l.placeholderTip : boxTip));
        ++line;
    }
    // Totals the engine fills, and the enrollment the charter enters.
    for (const SectionATotalLine& l : kSectionATotals) {
        page.labels.push_back({"lblFields", l.caption, 180, l.top, l.captionWidth, l.captionHeight,
                               LabelStyle::Caption, l.tip});
        page.labels.push_back({"lblFields1", l.number, l.numberLeft, l.top, 600, 300, LabelStyle::LineNumber, {}});
        page.fields.push_back(numeric(std::string("txt") + l.elem, l.tag, l.elemLeft, l.top, l.elemTab, l.tip, *l.format));
        page.fields.push_back(numeric(std::string("txt") + l.high, l.tag, 8520, l.top, l.highTab, l.tip, *l.format));
    }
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
    page.canvasWidth = 10080;
    page.canvasHeight = 5700;
    // The form's caption sizes were made for a narrower font: a caption they would cut grows to
    // its text.
    page.keepTextWhole = true;
    // The questions stand above the hours, in the tab order after the end sentinel: Tab from the
    // last box turns to the next page; reached by click, Tab goes on over them. They start closed
    // until the row on show decides.
    page.endTabIndex = 45;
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

    // Each line as the form places it: the caption's top and size, the boxes' left edges and tops
    // (the High School cell's where it differs).
    struct HoursLine {
        const char* line;
        const char* caption;
        int captionTop, captionWidth, captionHeight;
        const char* elem;
        const char* elemTag;
        int elemTab, elemLeft, boxTop;
        const char* high;  // a column, or a placeholder's name
        int highTab, highTop;
        const char* tip = nullptr;  // of the caption and both boxes; the caption when none
    };
    const HoursLine lines[] = {
        {"C-1", "Grades K - 12 Core Instruction", 1740, 2130, 195, "ELEM_SUMMERSCHL_GRADEK12_CORE", "2", 2, 6840, 1740,
         "txtHIGH_SUMMERSCHL_GRADEK12_CORE", 8, 1740},
        {"C-2", "Grades 7 - 12 Remedial Instruction", 2160, 2445, 195, "ELEM_SUMMERSCHL_GRADE7TO12", "2", 3, 6840, 2160,
         "txtHIGH_SUMMERSCHL_GRADE7TO12", 9, 2160},
        {"C-3", "Grades 2 - 9 for Pupils Retained/Recommended for Retention", 2580, 5805, 300, "ELEM_SUMMERSCHL_RET_7TO9",
         "2", 4, 6840, 2595, "txtHIGH_SUMMERSCHL_RET_7TO9", 10, 2595,
         "Grades 2 - 9 for Pupils Retained/Recommended for Retention:"},
        {"C-4", "Grades 2 - 6 Pupils At Risk of Retention", 3000, 2805, 195, "ELEM_SUMMERSCHL_RET_2TO6", "2", 5, 6825,
         3000, "unused1", 23, 3000},
        {"C-5", "Grades 2 - 6 Low STAR Score", 3480, 2160, 195, "ELEM_SUMMERSCHL_STAR_2TO6", "2", 6, 6825, 3480,
         "unused3", 24, 3510},
        // Shown, not entered: the program is no longer funded through this form.
        {"C-6", "Grades 7 - 8 Intensive Algebra Instruction Academies Program", 3900, 4380, 195,
         "ELEM_SUMMERSCHL_7TO8_INT_PGM", "", 7, 6825, 3885, "unused5", 25, 3885},
        {"C-7", "Total Supplemental Instructional Hours", 4320, 5805, 300, "ELEM_SUPPL_INS_HR_TOT", "W", 22, 6840, 4320,
         "txtHIGH_SUPPL_INS_HR_TOT", 26, 4320},
    };
    for (const HoursLine& l : lines) {
        const char* tip = l.tip ? l.tip : l.caption;
        page.labels.push_back({"lblFields", l.caption, 180, l.captionTop, l.captionWidth, l.captionHeight,
                               LabelStyle::Caption, tip});
        page.labels.push_back({"lblFields1", l.line, 6105, l.captionTop, 600, 300, LabelStyle::LineNumber, {}});
        page.fields.push_back(numeric(std::string("txt") + l.elem, l.elemTag, l.elemLeft, l.boxTop, l.elemTab, tip,
                                      kWholeFormat));
        const std::string high = l.high;
        const bool placeholder = high.rfind("txt", 0) != 0;
        const bool total = std::string(l.line) == "C-7";
        page.fields.push_back(numeric(high, placeholder || total ? "W" : "2", 8445, l.highTop, l.highTab, tip,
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
    page.canvasWidth = 10200;
    page.canvasHeight = 6180;
    // The form's caption sizes were made for a narrower font: a caption they would cut grows to
    // its text.
    page.keepTextWhole = true;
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
        // The odd lines' captions as wide as the form makes each, the classroom-based ones 3015.
        const int captionWidth = n % 2 == 0 ? 3015 : n == 1 ? 900 : n == 9 ? 960 : 870;
        page.labels.push_back({"lblFields", l.caption, 120, l.top, captionWidth, 195, LabelStyle::Caption,
                               std::string(l.caption) + ":"});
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
