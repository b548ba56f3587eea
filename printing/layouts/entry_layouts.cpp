#include "printing/layouts/entry_layouts.h"

#include <algorithm>
#include <cstdlib>

#include "printing/layouts/layout_frame.h"
#include "printing/layouts/layout_handlers.h"
#include "printing/layouts/screen_detail.h"
#include "screens/charter/att_coe_bg_ada_page.h"
#include "screens/charter/att_cs_bg_coe_pages.h"
#include "screens/charter/att_cs_bg_u_pages.h"
#include "screens/charter/days_of_operation_page.h"
#include "screens/charter/att_cs_rl_pages.h"
#include "screens/charter/cs_ba_page.h"
#include "screens/charter/eds_cs_page.h"
#include "screens/county/sci_cs_pages.h"
#include "screens/district/att_sd_bs_pages.h"
#include "screens/district/att_sd_pages.h"
#include "screens/district/att_sd_supp_pages.h"
#include "screens/district/rocp_district_screen.h"
#include "screens/district/rocp_school_page.h"
#include "screens/selpa/high_risk_youth_pages.h"

namespace corvanta::printing {

namespace {

// What the printed district attendance form does differently from its screen: the totals the
// calculation stores (ADA B-6, supplemental instruction hours) print as figures; the screen's pages
// carry the form's headings and lines as the state form has them.
const LayoutOverrides kAttSdOverrides{
    {}, {}, {}, {"ELEM_ADA_TOT", "HIGH_ADA_TOT", "ELEM_SUMMERSCHL_HR_TOT", "HIGH_SUMMERSCHL_HR_TOT"}, {}};

std::vector<screens::PageSpec> attSdPages() {
    return {screens::attSdRegularAdaPage(), screens::attSdRocpAdultPage(), screens::attSdSupplementalPage(),
            screens::attSdOtherPage()};
}

// The calculation block captions of the class size penalty form: each line filled with dots
// towards the value column.
QString dotted(std::initializer_list<const char*> lines, int width) {
    QString s;
    for (const char* l : lines) s += "\r\n" + QString::fromLatin1(l).leftJustified(width, QLatin1Char('.'));
    return s;
}

// The charter block grant pages as the printed form takes them: the cells a line does not use
// (the screen's grey placeholders) print shaded, and the status questions print as the layout's
// own line.
screens::PageSpec printedBlockGrantPage(screens::PageSpec page) {
    std::vector<screens::FieldSpec> kept;
    for (screens::FieldSpec f : page.fields) {
        if (f.kind != screens::FieldKind::Numeric) continue;
        if (f.name.rfind("txt", 0) != 0) f.tag = "disabled";
        kept.push_back(f);
    }
    page.fields = kept;
    return page;
}

ReportLayout blockGrantSectionA(const char* name, const char* title) {
    LayoutOverrides overrides;
    overrides.pageTitles = {title};
    return entryScreenLayout(QString::fromLatin1(name), 10359,
                             {printedBlockGrantPage(screens::attCsBgUSectionAPage()),
                              printedBlockGrantPage(screens::attCsBgUSectionBPage())},
                             overrides);
}

// The days of operation below the hours: line D-1 (single track), then lines D-2 to D-12 with one
// column per track, the track's own columns ("CKADA"), captions and formats from the page's table.
int appendDaysOfOperation(std::vector<ReportControl>& out, int top, const screens::DaysOfOperationLayout& days) {
    const screens::PageSpec page = screens::daysOfOperationPageSpec(days);
    constexpr int kTrackLeft = 5980, kTrackWidth = 820, kHeight = 300, kGap = 60;
    const FontSpec valueFont = courier(8, false);
    auto captionOf = [&](int fieldTop) {
        // The nearest caption: some stand a little below their box.
        screens::LabelSpec best;
        int distance = 1 << 30;
        for (const screens::LabelSpec& l : page.labels)
            if (l.style == screens::LabelStyle::Caption && l.name == "lblFields" && std::abs(l.top - fieldTop) < distance) {
                distance = std::abs(l.top - fieldTop);
                best = l;
            }
        return best;
    };
    auto lineOf = [&](int fieldTop) {
        for (const screens::LabelSpec& l : page.labels)
            if (l.style == screens::LabelStyle::LineNumber && std::abs(l.top - fieldTop) <= 60) return l.text;
        return std::string();
    };
    int y = top;
    out.push_back(label(QStringLiteral("lblDays"), QStringLiteral("Days of Operation"), kCaptionLeft, y, 9720, kHeight,
                        arial(9, true), Align::Left, true));
    y += kHeight + kGap;
    std::vector<const screens::FieldSpec*> boxes;
    for (const screens::FieldSpec& f : page.fields)
        if (f.kind == screens::FieldKind::Numeric) boxes.push_back(&f);
    std::stable_sort(boxes.begin(), boxes.end(), [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
    for (const screens::FieldSpec* f : boxes) {
        const std::string column = f->column();
        const QString line = QString::fromStdString(lineOf(f->top));
        const bool single = column == "NumberOfSchDayST";
        if (column == "NumberOfSchDayMT") {
            // The heading of the track columns, above the first per-track line.
            for (size_t t = 0; t < screens::kTracks.size(); ++t)
                out.push_back(label(QStringLiteral("lblTrack%1").arg(QChar('A' + static_cast<int>(t))),
                                    QString::fromLatin1(screens::kTracks[t]), kTrackLeft + static_cast<int>(t) * kTrackWidth,
                                    y, kTrackWidth, kHeight, arial(9, true), Align::Right));
            y += kHeight + kGap;
        }
        const std::string caption = single ? "Single Track: " + captionOf(f->top).text : captionOf(f->top).text;
        out.push_back(label("cap" + line, QString::fromStdString(caption), kCaptionLeft, y, kCaptionWidth, kHeight,
                            arial(8.25), Align::Left, true));
        out.push_back(label("lin" + line, line, kLineLeft, y, kLineWidth, kHeight, arial(8.25, true), Align::Center));
        const QString format = QString::fromStdString(f->format.pattern);
        if (single) {
            out.push_back(textBox(QStringLiteral("txtNumberOfSchDayST"), QStringLiteral("NumberOfSchDayST"),
                                  kSecondValueLeft, y, kSecondValueWidth, kHeight, courier(9, false), format, Align::Right));
            out.push_back(rule(QStringLiteral("lnNumberOfSchDayST"), kSecondValueLeft, y + kHeight, kSecondValueWidth));
        } else {
            for (size_t t = 0; t < screens::kTracks.size(); ++t) {
                const QString trackColumn = QChar('A' + static_cast<int>(t)) + QString::fromStdString(column);
                const int left = kTrackLeft + static_cast<int>(t) * kTrackWidth;
                out.push_back(textBox("txt" + trackColumn, trackColumn, left, y, kTrackWidth - 40, kHeight, valueFont,
                                      format, Align::Right));
                out.push_back(rule("ln" + trackColumn, left, y + kHeight, kTrackWidth - 40));
            }
        }
        y += kHeight + kGap;
    }
    return y;
}

}  // namespace

// The charter block grant form: section A of the resident (or only) row, then of the non-resident
// row, then the hours row with its ceased-operation answer.
ReportLayout rptATT_CS_BG_U_11() {
    return blockGrantSectionA("rptATT_CS_BG_U_11", "Elementary and High School / NPS/LCI ADA - Resident");
}
ReportLayout rptATT_CS_BG_U_22() {
    return blockGrantSectionA("rptATT_CS_BG_U_22", "Elementary and High School / NPS/LCI ADA - Non Resident");
}

ReportLayout rptATT_CS_BG_U_33() {
    LayoutOverrides overrides;
    overrides.texts = {
        {"Supplemental Instructional Hours - Summer School/Before School/After School/Saturday/Intersession",
         "Supplemental Instructional Hours  Summer School/Before School/After School/Saturday/Intersession"}};
    // The status questions above the hours stay on the screen: the form answers the ceased-operation
    // question on a line of its own below the hours.
    constexpr int kHoursHeadingTop = 1260;
    screens::PageSpec hours = printedBlockGrantPage(screens::attCsBgUHoursPage());
    std::erase_if(hours.labels, [](const screens::LabelSpec& l) { return l.top < kHoursHeadingTop; });
    ReportLayout layout = entryScreenLayout(QStringLiteral("rptATT_CS_BG_U_33"), 10359, {hours}, overrides);
    ReportSection* detail = nullptr;
    for (ReportSection& s : layout.sections)
        if (s.name == u"Section3") detail = &s;
    if (!detail) return layout;
    int bottom = 0;
    for (const ReportControl& c : detail->controls) bottom = std::max(bottom, c.top + c.height);
    const int top = bottom + 120;
    detail->controls.push_back(label(QStringLiteral("lbl200"),
                                     QStringLiteral("Did the charter school cease operation during the current fiscal year?"),
                                     kCaptionLeft, top, 5940, 300, arial(8.25), Align::Left, true));
    detail->controls.push_back(textBox(QStringLiteral("txt200"), QStringLiteral("CEASE"), kSecondValueLeft, top,
                                       kSecondValueWidth, 300, courier(9, false), QString(), Align::Right));
    detail->controls.push_back(rule(QStringLiteral("ln200"), kSecondValueLeft, top + 300, kSecondValueWidth));
    const int end = appendDaysOfOperation(detail->controls, top + 480, screens::blockGrantDaysLayout());
    detail->height = std::max(detail->height, end + 60);
    return layout;
}

// The residence forms: per row its county and district of residence, codes and names, above the
// lines of its pages; the totals the screen closes print as the form's figures.
ReportLayout residenceLayout(const QString& name, const std::vector<screens::PageSpec>& pages,
                             const ResidencePrint& print) {
    const FontSpec caption = arial(8.25), value = courier(9);
    const QString countyName = QString::fromStdString(print.countyNameColumn);
    const QString districtName = QString::fromStdString(print.districtNameColumn);
    std::vector<ReportControl> detail = {
        label(QStringLiteral("lblResCounty"), QStringLiteral("County of Residence"), kCaptionLeft, 0, 2400, 300, caption),
        textBox(QStringLiteral("txtRES_COUNTY_ID"), QStringLiteral("RES_COUNTY_ID"), 2640, 0, 600, 300, value,
                QStringLiteral("00"), Align::Left),
        textBox("txt" + countyName, countyName, 3360, 0, 6500, 300, value, QString(), Align::Left),
        label(QStringLiteral("lblResDistrict"), QStringLiteral("District of Residence"), kCaptionLeft, 360, 2400, 300,
              caption),
        textBox(QStringLiteral("txtRES_SCHOOL_DISTRICT_ID"), QStringLiteral("RES_SCHOOL_DISTRICT_ID"), 2640, 360, 720,
                300, value, QString(), Align::Left),
        textBox("txt" + districtName, districtName, 3360, 360, 6500, 300, value, QString(), Align::Left),
    };
    constexpr int kLinesTop = 840;
    LayoutOverrides overrides;
    overrides.totals = {print.totals.begin(), print.totals.end()};
    for (ReportControl c : screenDetail(pages, overrides)) {
        c.top += kLinesTop;
        // A caption stored with a doubled ampersand for the screen's label prints one.
        if (c.kind == ControlKind::Label) c.caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
        detail.push_back(c);
    }
    FrameSpec frame;
    frame.name = name;
    frame.width = 10359;
    frame.detail = detail;
    return frameLayout(frame);
}

ReportLayout rptATT_SD() { return entryScreenLayout(QStringLiteral("rptATT_SD"), 10359, attSdPages(), kAttSdOverrides); }

ReportLayout rptATT_SD_BS() {
    return residenceLayout(QStringLiteral("rptATT_SD_BS"),
                           {screens::attSdBsRegularAdaPage(), screens::attSdBsRocpAdultPage()}, ResidencePrint{});
}

ReportLayout rptATT_SD_SUPP() {
    return residenceLayout(QStringLiteral("rptATT_SD_SUPP"),
                           {screens::attSdSuppRegularAdaPage(), screens::attSdSuppRocpAdultPage()}, ResidencePrint{});
}

ReportLayout rptATT_SD_Blank() {
    ReportLayout layout = rptATT_SD();
    layout.name = QStringLiteral("rptATT_SD_Blank");
    return layout;
}

// The high-risk youth form prints its two sections as the screen shows them.
ReportLayout rptHighRiskYouth() {
    LayoutOverrides overrides;
    overrides.texts = {{"Transitioning Youth [E.C. 47765]", "Transitioning Youth  [E.C. 47765]"}};
    return entryScreenLayout(QStringLiteral("rptHighRiskYouth"), 10359,
                             {screens::highRiskFirstTimeOffendersPage(), screens::highRiskTransitioningYouthPage()},
                             overrides);
}

namespace {

// The question "Did the charter school cease operation during the current fiscal year?" below the
// detail, answered by the query's CEASE column (lbl200, txt200 and its rule ln200).
void appendCeaseOperationLine(ReportLayout& layout) {
    ReportSection* detail = nullptr;
    for (ReportSection& s : layout.sections)
        if (s.name == u"Section3") detail = &s;
    if (!detail) return;
    int bottom = 0;
    for (const ReportControl& c : detail->controls) bottom = std::max(bottom, c.top + c.height);
    const int top = bottom + 120;
    detail->controls.push_back(label(QStringLiteral("lbl200"),
                                     QStringLiteral("Did the charter school cease operation during the current fiscal year?"),
                                     kCaptionLeft, top, 5940, 300, arial(8.25), Align::Left, true));
    detail->controls.push_back(textBox(QStringLiteral("txt200"), QStringLiteral("CEASE"), kSecondValueLeft, top,
                                       kSecondValueWidth, 300, courier(9, false), QString(), Align::Right));
    detail->controls.push_back(rule(QStringLiteral("ln200"), kSecondValueLeft, top + 300, kSecondValueWidth));
    detail->height = std::max(detail->height, top + 360);
}

// The first line of the charter revenue-limit section A: above it stand the status questions,
// which the printed form answers on a line of its own.
constexpr int kFirstLineTop = 860;

}  // namespace

// The charter revenue-limit form: section A without the status questions, then the hours, whose
// printed lines run B-1 to B-8 without the screen's gap at B-5, the days of operation C-1 to C-12
// and the ceased-operation answer last.
ReportLayout rptATT_CS_RL() {
    screens::PageSpec sectionA = screens::attCsRlSectionAPage();
    std::erase_if(sectionA.fields, [](const screens::FieldSpec& f) { return f.kind != screens::FieldKind::Numeric; });
    std::erase_if(sectionA.labels, [](const screens::LabelSpec& l) { return l.top < kFirstLineTop; });
    screens::PageSpec hours = screens::attCsRlHoursPage();
    for (screens::LabelSpec& l : hours.labels) {
        if (l.style != screens::LabelStyle::LineNumber) continue;
        const int n = std::stoi(l.text.substr(2));
        if (n > 5) l.text = "B-" + std::to_string(n - 1);
    }
    ReportLayout layout =
        entryScreenLayout(QStringLiteral("rptATT_CS_RL"), 10359, {sectionA, hours}, LayoutOverrides{});
    for (ReportSection& s : layout.sections) {
        if (s.name != u"Section3") continue;
        int bottom = 0;
        for (const ReportControl& c : s.controls) bottom = std::max(bottom, c.top + c.height);
        const int end = appendDaysOfOperation(s.controls, bottom + 180, screens::revenueLimitDaysLayout());
        s.height = std::max(s.height, end + 60);
    }
    appendCeaseOperationLine(layout);
    layout.onInitialize = ceaseOperationLine;
    return layout;
}

// The county-office charter block grant form: section A without the status questions (the first
// line, A-1, stands below them), the hours, the ceased-operation answer, then the days of
// operation as lines C-1 to C-12 with one column per track.
ReportLayout rptAttCsBgCoe() {
    constexpr int kCoeFirstLineTop = 1100;
    screens::PageSpec sectionA = printedBlockGrantPage(screens::attCsBgCoeSectionAPage());
    std::erase_if(sectionA.labels, [](const screens::LabelSpec& l) { return l.top < kCoeFirstLineTop; });
    // The totals the calculation fills (A-41, A-42, B-7) print as figures, not as unused cells.
    LayoutOverrides overrides;
    overrides.totals = {"ADATotalsElementary", "ADATotalshigh", "ClassTotElem", "ClassTotHigh",
                        "TotalSupplementalInstructionalHoursHigh", "TotalSupplementalInstructionalHoursElementary"};
    ReportLayout layout = entryScreenLayout(QStringLiteral("rptAttCsBgCoe"), 10359,
                                            {sectionA, printedBlockGrantPage(screens::attCsBgCoeHoursPage())},
                                            overrides);
    appendCeaseOperationLine(layout);
    layout.onInitialize = ceaseOperationLine;
    for (ReportSection& s : layout.sections) {
        if (s.name != u"Section3") continue;
        int bottom = 0;
        for (const ReportControl& c : s.controls) bottom = std::max(bottom, c.top + c.height);
        s.height = std::max(s.height, appendDaysOfOperation(s.controls, bottom + 180, screens::countyOfficeDaysLayout()) + 60);
    }
    return layout;
}

// The county-office charter block grant's ADA allocation: per residence row its county and
// district of residence above lines as the allocation screen shows them. The print
// code writes the block grant form's title into the form-name label, which this page hides: its
// own title stands in the same place.
ReportLayout rptAttCoeBgADA() {
    ResidencePrint print;
    print.countyNameColumn = "Res_County_Name";
    print.districtNameColumn = "Res_School_District_Name";
    print.totals = {};
    ReportLayout layout = residenceLayout(QStringLiteral("rptAttCoeBgADA"), {screens::attCoeBgAdaPage()}, print);
    for (ReportSection& s : layout.sections) {
        if (s.name != u"Section1") continue;
        for (ReportControl& c : s.controls) {
            if (c.name.compare(u"lblformname", Qt::CaseInsensitive) != 0) continue;
            ReportControl title = c;
            title.name = QStringLiteral("lblAdaAllocationTitle");
            title.caption = QStringLiteral("Attendance Charter School Block Grant COE - ADA Allocation");
            c.visible = false;
            s.controls.push_back(title);
            break;
        }
    }
    return layout;
}

// The county-program charter form: sections A to C as the screen's first three pages, without the
// status questions above line A-1; the closed cells and placeholders print shaded.
ReportLayout rptSciCs() {
    constexpr int kFirstHeadingTop = 1500;
    screens::PageSpec sectionA = printedBlockGrantPage(screens::sciCsSectionAPage());
    std::erase_if(sectionA.labels, [](const screens::LabelSpec& l) { return l.top < kFirstHeadingTop; });
    return entryScreenLayout(QStringLiteral("rptSciCs"), 10359,
                             {sectionA, printedBlockGrantPage(screens::sciCsSectionBPage()),
                              printedBlockGrantPage(screens::sciCsSectionCPage())},
                             LayoutOverrides{});
}

ReportLayout rptSciCsBlank() {
    ReportLayout layout = rptSciCs();
    layout.name = QStringLiteral("rptSciCsBlank");
    return layout;
}

ReportLayout rptGATE() {
    FrameSpec frame;
    frame.name = QStringLiteral("rptGATE");
    frame.width = 10224;
    const FontSpec text = courier(9, false);
    ReportControl item4 = label("Item4", "A-1", kLineLeft, 600, kLineWidth, 300, arial(8.25, true), Align::Center);
    item4.visible = false;
    ReportControl participation = textBox("txtNO_CHARTER_PUPILS_ONE_SEMESTER", "GateParticipation", kSecondValueLeft,
                                          600, kSecondValueWidth, 300, text, "#,##0;(#,##0)", Align::Right);
    participation.visible = false;
    frame.detail = {
        label("Label7",
              "The submitting LEA hereby certifies that its GATE plan has been approved by the State Board of "
              "Education and it is participating in the GATE program consistent with the approved plan",
              144, 0, 9780, 600, courier(9), Align::Left, true),
        item4,
        participation,
        label("SchoolsList", "", 144, 864, 9780, 2160, text, Align::Left, true),
    };
    return frameLayout(frame);
}

ReportLayout rptBRL_SD_CSP_NEW() {
    const FontSpec regular = courier(9, false), bold = courier(9);
    FrameSpec frame;
    frame.name = QStringLiteral("rptBRL_SD_CSP_NEW");
    frame.width = 14400;
    frame.orientation = Orientation::Landscape;
    frame.pageBreakBefore = true;
    frame.pageHeaderHeight = 3100;
    const char* const headings[] = {
        "1   Average Class Enrollment Size", "2        Number of Classes of this Size",
        "3        Total Pupils Per Class Size", "4        Approved limit of Enrollment", "5    Excess Enrollment",
        "6      Average Class Enrollment Size", "7       Number of Classes of this Size",
        "8     Approved limit of Enrollment", "9    Excess Enrollment", "10     Fraction of Period in Session",
        "11     Modified Excess Enrollment"};
    const char* const formulas[] = {"", "", "(1)*(2)", "(2)*33", "(3)-(4)", "", "", "", "[(6)-(8)]*(7) ", "", "(9)*(10)"};
    for (int i = 0; i < 11; ++i) {
        const int left = 144 + i * 1290;
        frame.pageHeaderExtra.push_back(label(QStringLiteral("lblCol%1").arg(i + 1), headings[i], left, 1530, 1250,
                                              1296, courier(8.25), Align::Center, false));
        frame.pageHeaderExtra.push_back(label(QStringLiteral("lblFormula%1").arg(i + 1), formulas[i], left, 2830, 1250,
                                              240, courier(8.25), Align::Center));
    }
    const int listLeft = 144, listWidth = 6480, lessLeft = 6624, lessWidth = 7560;
    const int calcWidth = 8000, valueLeft = 8280;
    auto block = [&](const QString& prefix, const QString& title, const QString& fullName, const QString& lessName,
                     const QString& compName, int top) {
        std::vector<ReportControl> c = {
            label("lbl" + prefix + "FullHead", title + " Classes Maintained for the Full Second Period", listLeft, top,
                  listWidth, 300, bold),
            label("lbl" + prefix + "LessHead", title + " Classes Maintained for Less than the Full Second Period",
                  lessLeft, top, lessWidth, 300, bold),
            label(fullName, "", listLeft, top + 300, listWidth, 240, regular, Align::Left, true),
            label(lessName, "", lessLeft, top + 300, lessWidth, 240, regular, Align::Left, true),
            label(fullName + "Total", "", listLeft, top + 600, listWidth, 240, bold, Align::Left, true),
            label(lessName + "Total", "", lessLeft, top + 600, lessWidth, 240, bold, Align::Left, true),
            label("lbl" + prefix + "CompHead", title + " Excess Enrollment Calculation", 0, top + 960, 14400, 300, bold,
                  Align::Center),
            label("lbl" + prefix + "CompLines",
                  dotted({"12. Total Classes (2)+(7)", "13. Total Pupils Enrolled (3)+[(6)*(7)]",
                          "14. Overall Average Class Enrollment Size (13)/(12)",
                          "15. Total Excess Enrollment (5)+(11)"},
                         72),
                  listLeft, top + 1260, calcWidth, 1020, bold, Align::Left, true),
            label(compName, "", valueLeft, top + 1260, 1440, 1020, bold, Align::Right),
        };
        frame.detail.insert(frame.detail.end(), c.begin(), c.end());
    };
    block("Kinder", "Kindergarten", "lblKinderFull", "lblKinderLess", "lblKinderComp", 0);
    block("Grade", "Grades 1-3", "lblGradeFull", "lblGradeLess", "lblGradeComp", 2460);
    frame.detail.push_back(label("lbl48Head", "Grades 4-8 Average Enrollment Calculation", 0, 4920, 14400, 300, bold,
                                 Align::Center));
    frame.detail.push_back(label("lbl48Lines",
                                 dotted({"1. Total Number of Pupils Enrolled",
                                         "2. Total Number of Full Time Equivalent Classroom Teachers",
                                         "3. Average Number of Pupils Enrolled Per Full Time Equivalent Classroom Teacher"},
                                        72),
                                 listLeft, 5220, calcWidth, 1020, bold, Align::Left, true));
    frame.detail.push_back(label("lblGrade48comp", "", valueLeft, 5220, 1440, 1020, bold, Align::Right, true));
    frame.detail.push_back(label("lblSmallSchool", "", listLeft, 6600, 14112, 1296, regular, Align::Left, true));
    frame.detailHeight = 9450;
    ReportLayout layout = frameLayout(frame);
    layout.sections.back().name = QStringLiteral("Section66");
    return layout;
}

namespace {

// The charter basic aid supplement and its blank form share one page: under the frame, the
// headings "County of Residence", "District of Residence" and one "A-n" per ADA line of the screen's
// page over the value columns, which end at the right margin. What each form prints of it is
// declared in its row.
struct CsBaForm {
    const char* name;
    int width;  // twips
    Orientation orientation;
    int valueWidth;     // each of the six value columns
    int boundAmounts;   // the page's first lines whose amounts the detail row binds
    bool filledIn;      // a charter's rows: per row its residence, and in the footer the columns'
                        // sums and what each line holds ("A-1 : Regular ADA Total"); else the
                        // footer names the lines alone ("A-1")
};

// The supplement prints landscape, one line per district of residence; the blank form is the
// portrait page to fill by hand.
const CsBaForm kCsBaSupplement{"rptCS_BA", 12816, Orientation::Landscape, 1200, 6, true};
const CsBaForm kCsBaBlankForm{"rptCS_BA_Blank", 10224, Orientation::Portrait, 900, 2, false};

ReportLayout csBaLayout(const CsBaForm& form) {
    constexpr int kRow = 300, kDistrictLeft = 2340, kDistrictNameLeft = 2980;
    const int right = form.width - 144, valueLeft = right - 6 * form.valueWidth;
    const FontSpec bold = courier(9), plain = courier(9, false);
    const QString ada = QString::fromLatin1(screens::kAdaFormat.pattern.c_str());
    const screens::PageSpec page = screens::csBaPage();

    FrameSpec frame;
    frame.name = QString::fromLatin1(form.name);
    frame.width = form.width;
    frame.orientation = form.orientation;
    frame.pageBreakBefore = false;
    frame.pageHeaderHeight = 1890;
    frame.pageHeaderExtra = {
        label(QStringLiteral("lblHdrCounty"), QStringLiteral("County of Residence"), 144, 1530, kDistrictLeft - 180,
              kRow, bold),
        label(QStringLiteral("lblHdrDistrict"), QStringLiteral("District of Residence"), kDistrictLeft, 1530,
              valueLeft - kDistrictLeft - 60, kRow, bold),
    };
    // The names wrap within their columns rather than run under the figures.
    if (form.filledIn)
        frame.detail = {
            textBox(QStringLiteral("txtRES_COUNTY_ID"), QStringLiteral("RES_COUNTY_ID"), 144, 0, 360, kRow, plain,
                    QStringLiteral("00")),
            textBox(QStringLiteral("txtRES_COUNTY_NAME"), QStringLiteral("RES_COUNTY_NAME"), 540, 0, 1740, kRow, plain,
                    {}, Align::Left, true),
            textBox(QStringLiteral("txtRES_SCHOOL_DISTRICT_ID"), QStringLiteral("RES_SCHOOL_DISTRICT_ID"), kDistrictLeft,
                    0, 600, kRow, plain, QStringLiteral("0;(0)")),
            textBox(QStringLiteral("txtRES_SCHOOL_DISTRICT_NAME"), QStringLiteral("RES_SCHOOL_DISTRICT_NAME"),
                    kDistrictNameLeft, 0, valueLeft - kDistrictNameLeft - 60, kRow, plain, {}, Align::Left, true),
        };
    std::vector<ReportControl> footer;
    int legendTop = 120;
    if (form.filledIn) {
        footer.push_back(rule(QStringLiteral("lnTotals"), valueLeft, 60, form.valueWidth * 6));
        legendTop = 600;
    }
    int column = 0;
    for (const screens::FieldSpec& f : page.fields) {
        const QString field = QString::fromStdString(f.column());
        const int left = valueLeft + column * form.valueWidth;
        const QString line = QStringLiteral("A-%1").arg(column + 1);
        frame.pageHeaderExtra.push_back(label(QStringLiteral("lblHdr") + field, line, left, 1530, form.valueWidth, kRow,
                                              bold, Align::Right));
        if (column < form.boundAmounts)
            frame.detail.push_back(textBox(QStringLiteral("txt") + field, field, left, 0, form.valueWidth, kRow, plain,
                                           ada, Align::Right));
        if (form.filledIn)
            footer.push_back(sumOf(QStringLiteral("sum") + field, field, left, 120, form.valueWidth, kRow, bold,
                                   QStringLiteral("#,##0.00")));
        // A caption too long for the page's width takes a second line, pushing the rest down.
        footer.push_back(label(QStringLiteral("lblLine") + field,
                               form.filledIn ? line + " : " + QString::fromStdString(f.toolTip) : line, 144, legendTop,
                               right - 144, kRow, plain, Align::Left, true));
        legendTop += kRow + 60;
        ++column;
    }
    ReportLayout layout = frameLayout(frame);
    for (ReportSection& section : layout.sections)
        if (section.kind == SectionKind::ReportFooter) {
            section.controls = footer;
            section.height = legendTop + 120;
            section.keepTogether = true;
        }
    return layout;
}

}  // namespace

// The charter basic aid supplement, landscape: one line per district of residence with its six ADA
// figures, their sums at the end and, below them, what lines hold ("A-1 : " and the
// page's caption of the line).
ReportLayout rptCS_BA() { return csBaLayout(kCsBaSupplement); }

// Its blank form, portrait: the headings, one row of the first two amounts, and the line numbers
// in the footer.
ReportLayout rptCS_BA_Blank() { return csBaLayout(kCsBaBlankForm); }

// The disadvantaged pupil form prints its page as the screen shows it.
ReportLayout rptEDS_CS() {
    return entryScreenLayout(QStringLiteral("rptEDS_CS"), 10359, {screens::edsCsPage()}, LayoutOverrides{});
}

namespace {

// The ROC/P forms: per row the ROC/P, the member district and (small high school form) the
// school, each by id and by the name the row stores, above the lines of the screen's page.
struct RocpHeading {
    const char* caption;
    const char* idColumn;
    const char* idFormat;
    const char* nameColumn;
    const char* box = nullptr;  // the id box's name; none: "txt" and the column
};

ReportLayout rocpLayout(const QString& name, const screens::PageSpec& page, const std::vector<RocpHeading>& rows,
                        const LayoutOverrides& overrides = {}) {
    const FontSpec caption = arial(8.25), value = courier(9);
    std::vector<ReportControl> detail;
    int top = 0;
    for (const RocpHeading& r : rows) {
        const QString id = QString::fromLatin1(r.idColumn), nameColumn = QString::fromLatin1(r.nameColumn);
        detail.push_back(label("lbl" + id, QString::fromLatin1(r.caption), kCaptionLeft, top, 2400, 300, caption));
        const QString box = r.box ? QString::fromLatin1(r.box) : "txt" + id;
        detail.push_back(textBox(box, id, 2640, top, 960, 300, value, QString::fromLatin1(r.idFormat), Align::Left));
        detail.push_back(textBox("txt" + nameColumn, nameColumn, 3720, top, 6300, 300, value, QString(), Align::Left));
        top += 360;
    }
    // The page's own header rows are the screen's labels of the ids: the print binds the row's columns.
    for (ReportControl c : screenDetail({page}, overrides)) {
        c.top += top + 120;
        detail.push_back(c);
    }
    FrameSpec frame;
    frame.name = name;
    frame.width = 10359;
    frame.detail = detail;
    frame.orientation = Orientation::Portrait;
    return frameLayout(frame);
}

const std::vector<RocpHeading> kRocpSchoolHeadings = {{"ROC/P", "ROP", "00", "ROPNAME"},
                                                       {"School District", "ROP_DISTRICT", "", "ROPDISTNAME"},
                                                       {"Small High School", "SCHOOL_ID", "00", "HIGHSCHOOL", "Text3"}};
// The blank form names the participating district as the ROC/P's.
const std::vector<RocpHeading> kRocpSchoolBlankHeadings = {{"ROC/P", "ROP", "00", "ROPNAME"},
                                                            {"ROCP District", "ROP_DISTRICT", "", "ROPDISTNAME"},
                                                            {"Small High School", "SCHOOL_ID", "00", "HIGHSCHOOL", "Text3"}};
// The district allocation names its rows and its one line in its own words.
const std::vector<RocpHeading> kRocpDistrictHeadings = {{"ROC/P NAME", "ROP", "00", "ROPNAME"},
                                                         {"ROC/P DISTRICT", "ROP_DISTRICT", "", "ROPDISTNAME"}};

}  // namespace

ReportLayout rptRocpSchool() {
    return rocpLayout(QStringLiteral("rptRocpSchool"), screens::rocpSchoolPageSpec(), kRocpSchoolHeadings);
}

ReportLayout rptRocpSchoolBlank() {
    return rocpLayout(QStringLiteral("rptRocpSchoolBlank"), screens::rocpSchoolPageSpec(), kRocpSchoolBlankHeadings);
}

ReportLayout rptRocpDistrict() {
    LayoutOverrides overrides;
    overrides.texts = {{"Estimated ROC/P ADA", "Allocated ADA"}};
    return rocpLayout(QStringLiteral("rptRocpDistrict"), screens::rocpDistrictPageSpec(), kRocpDistrictHeadings,
                      overrides);
}

std::vector<std::pair<std::string, std::function<ReportLayout()>>> entryLayouts() {
    return {{"rptATT_SD", rptATT_SD}, {"rptATT_SD_Blank", rptATT_SD_Blank}, {"rptATT_SD_BS", rptATT_SD_BS},
            {"rptATT_SD_SUPP", rptATT_SD_SUPP}, {"rptGATE", rptGATE},
            {"rptHighRiskYouth", rptHighRiskYouth},
            {"rptATT_CS_BG_U_11", rptATT_CS_BG_U_11}, {"rptATT_CS_BG_U_22", rptATT_CS_BG_U_22},
            {"rptATT_CS_BG_U_33", rptATT_CS_BG_U_33}, {"rptATT_CS_RL", rptATT_CS_RL},
            {"rptAttCsBgCoe", rptAttCsBgCoe}, {"rptSciCs", rptSciCs},
            {"rptSciCsBlank", rptSciCsBlank},
            {"rptAttCoeBgADA", rptAttCoeBgADA},
            {"rptBRL_SD_CSP_NEW", rptBRL_SD_CSP_NEW}, {"rptCS_BA", rptCS_BA}, {"rptCS_BA_Blank", rptCS_BA_Blank},
            {"rptEDS_CS", rptEDS_CS},
            {"rptRocpSchool", rptRocpSchool}, {"rptRocpSchoolBlank", rptRocpSchoolBlank},
            {"rptRocpDistrict", rptRocpDistrict}};
}

}  // namespace corvanta::printing
