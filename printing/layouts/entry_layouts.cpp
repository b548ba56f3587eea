#include "printing/layouts/entry_layouts.h"

#include <algorithm>

#include "printing/layouts/layout_frame.h"
#include "printing/layouts/layout_handlers.h"
#include "printing/layouts/screen_detail.h"
#include "screens/charter/att_cs_bg_u_pages.h"
#include "screens/district/att_sd_bs_pages.h"
#include "screens/district/att_sd_pages.h"
#include "screens/district/att_sd_supp_pages.h"
#include "screens/selpa/high_risk_youth_pages.h"

namespace corvanta::printing {

namespace {

// What the printed district attendance form does differently from its screen: nothing yet; the
// screen's pages carry the form's headings and lines as the state form has them.
const LayoutOverrides kAttSdOverrides{};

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

// The residence forms: per row its county and district of residence, codes and names, above the
// lines of its pages.
ReportLayout residenceLayout(const QString& name, const std::vector<screens::PageSpec>& pages) {
    const FontSpec caption = arial(8.25), value = courier(9);
    std::vector<ReportControl> detail = {
        label(QStringLiteral("lblResCounty"), QStringLiteral("County of Residence"), kCaptionLeft, 0, 2400, 300, caption),
        textBox(QStringLiteral("txtRES_COUNTY_ID"), QStringLiteral("RES_COUNTY_ID"), 2640, 0, 600, 300, value,
                QStringLiteral("00"), Align::Left),
        textBox(QStringLiteral("txtRES_COUNTY_NAME"), QStringLiteral("RES_COUNTY_NAME"), 3360, 0, 6500, 300, value,
                QString(), Align::Left),
        label(QStringLiteral("lblResDistrict"), QStringLiteral("District of Residence"), kCaptionLeft, 360, 2400, 300,
              caption),
        textBox(QStringLiteral("txtRES_SCHOOL_DISTRICT_ID"), QStringLiteral("RES_SCHOOL_DISTRICT_ID"), 2640, 360, 720,
                300, value, QString(), Align::Left),
        textBox(QStringLiteral("txtRES_SCHOOL_DISTRICT_NAME"), QStringLiteral("RES_SCHOOL_DISTRICT_NAME"), 3360, 360,
                6500, 300, value, QString(), Align::Left),
    };
    constexpr int kLinesTop = 840;
    for (ReportControl c : screenDetail(pages, LayoutOverrides{})) {
        c.top += kLinesTop;
        // A caption stored with a doubled ampersand for the screen's label prints one.
        if (c.kind == ControlKind::Label) c.caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
        // The ADA totals are closed on the screen but are the form's figures: they print.
        for (const char* total : {"ELEM_ADA_TOT", "HIGH_ADA_TOT"})
            if (c.name == QStringLiteral("shd") + QLatin1String(total)) {
                detail.push_back(textBox(QStringLiteral("txt") + QLatin1String(total), QLatin1String(total), c.left,
                                         c.top, c.width, c.height, courier(9, false),
                                         QString::fromLatin1(screens::kAdaFormat.pattern.c_str()), Align::Right));
                c = rule(QStringLiteral("ln") + QLatin1String(total), c.left, c.top + c.height, c.width);
            }
        detail.push_back(c);
    }
    FrameSpec frame;
    frame.name = name;
    frame.width = 10359;
    frame.detail = detail;
    return frameLayout(frame);
}

ReportLayout blockGrantSectionA(const char* name) {
    return entryScreenLayout(QString::fromLatin1(name), 10359,
                             {printedBlockGrantPage(screens::attCsBgUSectionAPage())}, LayoutOverrides{});
}

}  // namespace

// The charter block grant form: section A of the resident (or only) row, then of the non-resident
// row, then the hours row with its ceased-operation answer.
ReportLayout rptATT_CS_BG_U_11() { return blockGrantSectionA("rptATT_CS_BG_U_11"); }
ReportLayout rptATT_CS_BG_U_22() { return blockGrantSectionA("rptATT_CS_BG_U_22"); }

ReportLayout rptATT_CS_BG_U_33() {
    ReportLayout layout = entryScreenLayout(QStringLiteral("rptATT_CS_BG_U_33"), 10359,
                                            {printedBlockGrantPage(screens::attCsBgUHoursPage())}, LayoutOverrides{});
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
    detail->height = std::max(detail->height, top + 360);
    return layout;
}

ReportLayout rptATT_SD() { return entryScreenLayout(QStringLiteral("rptATT_SD"), 10359, attSdPages(), kAttSdOverrides); }

ReportLayout rptATT_SD_BS() {
    return residenceLayout(QStringLiteral("rptATT_SD_BS"),
                           {screens::attSdBsRegularAdaPage(), screens::attSdBsRocpAdultPage()});
}

ReportLayout rptATT_SD_SUPP() {
    return residenceLayout(QStringLiteral("rptATT_SD_SUPP"),
                           {screens::attSdSuppRegularAdaPage(), screens::attSdSuppRocpAdultPage()});
}

ReportLayout rptATT_SD_Blank() {
    ReportLayout layout = rptATT_SD();
    layout.name = QStringLiteral("rptATT_SD_Blank");
    return layout;
}

// The high-risk youth form prints its two sections as the screen shows them.
ReportLayout rptHighRiskYouth() {
    return entryScreenLayout(QStringLiteral("rptHighRiskYouth"), 10359,
                             {screens::highRiskFirstTimeOffendersPage(), screens::highRiskTransitioningYouthPage()},
                             LayoutOverrides{});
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

std::vector<std::pair<std::string, std::function<ReportLayout()>>> entryLayouts() {
    return {{"rptATT_SD", rptATT_SD}, {"rptATT_SD_Blank", rptATT_SD_Blank}, {"rptATT_SD_BS", rptATT_SD_BS},
            {"rptATT_SD_SUPP", rptATT_SD_SUPP}, {"rptGATE", rptGATE},
            {"rptHighRiskYouth", rptHighRiskYouth},
            {"rptATT_CS_BG_U_11", rptATT_CS_BG_U_11}, {"rptATT_CS_BG_U_22", rptATT_CS_BG_U_22},
            {"rptATT_CS_BG_U_33", rptATT_CS_BG_U_33},
            {"rptBRL_SD_CSP_NEW", rptBRL_SD_CSP_NEW}};
}

}  // namespace corvanta::printing
