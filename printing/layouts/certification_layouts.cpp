// The certification prints' layouts. The certificate page and the blank page are portrait pages
// of text with lines left for a signature; the status report and the exception reports are
// landscape lists.
#include "printing/layouts/certification_layouts.h"

#include <algorithm>

#include "printing/layouts/layout_frame.h"
#include "printing/layouts/layout_handlers.h"
#include "printing/printer_access.h"

namespace corvanta::printing {

namespace {

constexpr int kPortraitWidth = 10224;
constexpr int kLandscapeWidth = 14256;
constexpr int kNotesWidth = 14340;  // the exception reports

ReportSection certificationSection(SectionKind kind, const char* name, std::vector<ReportControl> controls, int minHeight = 0) {
    int height = minHeight;
    for (const auto& c : controls) height = std::max(height, c.top + c.height);
    return ReportSection{kind, name, height, true, false, PageBreak::None, std::move(controls)};
}

ReportControl bound(const QString& name, const QString& field, int left, int top, int width, int height,
                    const FontSpec& font, const QString& member = {}, bool canGrow = false) {
    ReportControl c = textBox(name, field, left, top, width, height, font, {}, Align::Left, canGrow);
    c.dataMember = member;
    return c;
}

// The page footer every report of the system carries: the agency, the banner, the version, the
// page number and the print time. The code sets only the version and the banner.
ReportSection pageFooter(const char* name, const char* bannerLabel, int width) {
    const int right = width - 144;
    const FontSpec f = frameFont();
    return certificationSection(SectionKind::PageFooter, name,
                   {bar("Shape3", 144, 144, right - 144, 45),
                    label("lblAgency", "Vardenne Department of Education", 144, 288, 5184, kLine, f),
                    label(bannerLabel, "Corvanta", 144, 576, 7000, kLine, f),
                    label("lblVersion", "lblVersion", 144, 864, 1440, kLine, f),
                    label("lblPage", "Page %p of %P", 144, 864, right - 144, kLine, f, Align::Center),
                    label("lblPrinted", "%d  %T", right - 3000, 864, 3000, kLine, f, Align::Right)},
                   1248);
}

// A caption with a rule to write on, for the parts of a page filled in by hand.
void handLine(std::vector<ReportControl>& c, const QString& name, const QString& caption, int left, int top, int width) {
    c.push_back(label("lbl" + name, caption, left, top, 2200, kLine, frameFont()));
    c.push_back(rule("line" + name, left + 2260, top + kLine, width - 2260));
}

// --- the three exception reports -------------------------------------------------------------

ReportLayout notesLayout(const char* name, const std::vector<const char*>& questions) {
    const int width = kNotesWidth, right = width - 144;
    const FontSpec f = frameFont(), small = arial(8), smallBold = arial(8, true);
    FrameSpec spec;
    spec.name = name;
    spec.width = width;
    spec.pageBreakBefore = false;
    spec.orientation = Orientation::Landscape;

    // The detail, one page per LEA: the LEA line (district key and name, school id and name), then
    // each question with its answer and, under the caption "Comments", the explanation given.
    std::vector<ReportControl> d{
        bound("txtDistrictId", "school_district_id", 144, 0, 1600, kLine, f, "command1"),
        bound("txtDistrictName", "school_district_name", 1800, 0, 6000, kLine, f, "command1"),
        bound("txtSchoolIdLine", "school_id", 7900, 0, 1200, kLine, f, "command1"),
        bound("txtSchoolName", "school_name", 9200, 0, right - 9200, kLine, f, "command1"),
    };
    d[2].format = "0000000";
    int top = kLine + 96;
    for (size_t i = 0; i < questions.size(); ++i) {
        const QString n = QString::number(i + 1);
        d.push_back(label("lblQn" + n, questions[i], 144, top, right - 1600 - 144, kLine, smallBold, Align::Left, true));
        d.push_back(bound("txtQn" + n, "Qn" + n, right - 1400, top, 1400, kLine, f, "command1"));
        top += kLine + 48;
        d.push_back(label("lblQn" + n + "Comments", "Comments", 432, top, 1200, kLine, smallBold));
        top += kLine;
        d.push_back(bound("txtQn" + n + "Comments", "Qn" + n + "Comments", 432, top, right - 432, kLine, small,
                          "command1", true));
        top += kLine + 96;
    }
    d.push_back(rule("lineLea", 144, top, right - 144));
    spec.detail = d;
    spec.detailHeight = top + 96;

    ReportLayout layout = frameLayout(spec);
    layout.section(u"Section3").pageBreak = PageBreak::After;
    // Its error event does nothing: a failed job is left to the run time's own message.
    layout.onError = [](Report&, const ReportError&, bool&) {};
    // The group header keeps the LEA's ids for the grouping; it is hidden when the report is made,
    // the detail's LEA line names the LEA.
    layout.onInitialize = hideSection4;
    auto it = std::find_if(layout.sections.begin(), layout.sections.end(),
                           [](const ReportSection& s) { return s.name == QLatin1String("Section3"); });
    layout.sections.insert(it, certificationSection(SectionKind::GroupHeader, "Section4",
                                       {bound("txtCountyId", "county_id", 144, 96, 500, kLine, f),
                                        bound("txtGroupDistrictId", "school_district_id", 700, 96, 1800, kLine, f),
                                        bound("txtSchoolId", "school_id", 2600, 96, 1400, kLine, f)},
                                       kLine + 192));
    layout.section(u"Section4").control(u"txtCountyId").visible = false;  // the district text leads with it
    it = std::find_if(layout.sections.begin(), layout.sections.end(),
                      [](const ReportSection& s) { return s.name == QLatin1String("Sec45"); });
    layout.sections.insert(it, certificationSection(SectionKind::GroupFooter, "Section5", {}, 96));
    return layout;
}

}  // namespace

ReportLayout rptCertPage() {
    const int width = kPortraitWidth, right = width - 144;
    const FontSpec f = frameFont(), title = frameTitleFont(), text = arial(10);
    ReportLayout layout;
    layout.name = "rptCertPage";
    layout.width = width;
    layout.onError = printerCheck;

    ReportSection reportHeader = certificationSection(SectionKind::ReportHeader, "Section4", {});
    reportHeader.controls.push_back(label("lblformname", "", 144, 0, right - 144, 0, title));
    reportHeader.controls.back().visible = false;

    ReportSection pageHeader = certificationSection(SectionKind::PageHeader, "Section2",
                                       {label("Label1", "Certification", 144, 144, right - 144, 2 * kLine, courier(14),
                                              Align::Center),
                                        bar("Shape1", 144, 720, right - 150, 45),
                                        // Up to the year's box: the longest county name fits on the
                                        // line, and a longer text wraps rather than run into the year.
                                        label("lblCountyDist", "County:", 144, 864, right - 3600 - 144, kLine, f,
                                              Align::Left, true),
                                        label("lblFiscalYear", "Fiscal Year:", right - 3600, 864, 3600, kLine, f,
                                              Align::Right),
                                        bar("Shape2", 144, 1200, right - 150, 45)},
                                       1344);

    // One group per certificate number; each starts a page.
    ReportSection byCertificate = certificationSection(SectionKind::GroupHeader, "Section6", {});
    byCertificate.pageBreak = PageBreak::Before;

    ReportSection exportRecord = certificationSection(
        SectionKind::GroupHeader, "Section8",
        {label("lblCertificate", "CERTIFICATE NO", 144, 96, 2200, kLine, f),
         bound("Text1", "CERTIFICATE", 2400, 96, 2000, kLine, f, "Command1"),
         label("lblperiod", "", right - 2400, 96, 2400, kLine, f, Align::Right),
         label("Label11", "CDS CODE", 144, 96 + kLine + 48, 2200, kLine, f),
         label("lblCountyCode", "", 2400, 96 + kLine + 48, 500, kLine, f),
         bound("Text10", "school_district_id", 2900, 96 + kLine + 48, 1100, kLine, f, "Command1"),
         bound("Text8", "school_id", 4000, 96 + kLine + 48, 1400, kLine, f, "Command1"),
         label("lblDistrictCode", "", 5400, 96 + kLine + 48, 100, kLine, f),
         label("Label8", "District:", 144, 96 + 2 * (kLine + 48), 2200, kLine, f),
         // The longest names wrap within the page; what lies below moves down.
         bound("Text12", "school_district_name", 2400, 96 + 2 * (kLine + 48), right - 2400, kLine, f, "Command1",
               true),
         label("lblSchoolDistrict", "", 144, 96 + 3 * (kLine + 48), 100, kLine, f),
         bound("Text9", "SCHOOL_NAME", 2400, 96 + 3 * (kLine + 48), right - 2400, kLine, f, "Command1", true),
         rule("lineRecord", 144, 96 + 4 * (kLine + 48) + 48, right - 144)},
        96 + 4 * (kLine + 48) + 192);

    ReportSection texts = certificationSection(SectionKind::Detail, "Section1",
                                  {bound("Text7", "form_TITLE1", 144, 96, right - 144, kLine, courier(10), "Command2"),
                                   bound("Text2", "CERT_CONTENT", 144, 96 + kLine + 96, right - 144, kLine, text,
                                         "Command2", true)},
                                  96 + 2 * kLine + 240);

    std::vector<ReportControl> contact;
    const char* captions[][2] = {{"Text6", "CONTACT NAME"}, {"Text3", "PHONE"}, {"Text5", "FAX"}, {"Text4", "E-Mail"}};
    const char* fields[] = {"CONTACT", "PHONE", "Fax", "Email"};
    int top = 288;
    // Each detail runs to the page's right edge and wraps there (the longest e-mail takes two
    // lines); its rule and the details below move down with it.
    const int detailWidth = right - 2400;
    for (int i = 0; i < 4; ++i) {
        contact.push_back(label(QStringLiteral("lblContact%1").arg(i + 1), captions[i][1], 144, top, 2200, kLine, f));
        contact.push_back(bound(captions[i][0], fields[i], 2400, top, detailWidth, kLine, f, "Command1", true));
        contact.push_back(rule(QStringLiteral("Line%1").arg(i + 1), 2400, top + kLine + 24, detailWidth));
        top += 2 * kLine + 48;
    }
    ReportSection contactBlock = certificationSection(SectionKind::GroupFooter, "Section9", contact, top + 96);
    ReportSection certificateEnd = certificationSection(SectionKind::GroupFooter, "Section7", {});

    layout.sections = {std::move(reportHeader), std::move(pageHeader), std::move(byCertificate),
                       std::move(exportRecord), std::move(texts), std::move(contactBlock),
                       std::move(certificateEnd), pageFooter("Section3", "label4", width),
                       certificationSection(SectionKind::ReportFooter, "Section5", {})};
    return layout;
}

ReportLayout rptCert() {
    const int width = kPortraitWidth, right = width - 144;
    const FontSpec f = frameFont();
    ReportLayout layout;
    layout.name = "rptCert";
    layout.width = width;
    // No error event of its own: the command checks for a printer before it prints.

    const int mid = right - 3600;
    ReportSection pageHeader = certificationSection(
        SectionKind::PageHeader, "Section1",
        {label("lblformname", "Certification", 144, 144, right - 144, 2 * kLine, courier(14), Align::Center),
         bar("Shape1", 144, 720, right - 150, 45),
         label("lblCountyName", "County:", 144, 864, mid - 144, kLine, f),
         label("lblFiscalYear", "Fiscal Year:", mid, 864, right - mid, kLine, f, Align::Right),
         label("lblDistrictName", "District:", 144, 864 + kLine + 48, mid - 144, kLine, f),
         label("lblperiod", "", mid, 864 + kLine + 48, right - mid, kLine, f, Align::Right),
         label("Label1", "CDS CODE", 144, 864 + 2 * (kLine + 48), 1440, kLine, f),
         label("lblCountyID", "", 1584, 864 + 2 * (kLine + 48), 570, kLine, f),
         label("lblDistrictID", "", 2160, 864 + 2 * (kLine + 48), 870, kLine, f),
         label("lblSchoolID", "", 3024, 864 + 2 * (kLine + 48), 1800, kLine, f),
         bar("Shape2", 144, 864 + 3 * (kLine + 48), right - 150, 45)},
        864 + 3 * (kLine + 48) + 144);

    std::vector<ReportControl> d{
        textBox("Text1", "TOLV_FORM_GROUP_CERT.FORM_TITLE1", 144, 96, right - 144, kLine, courier(10)),
        textBox("Text2", "CERT_CONTENT", 144, 96 + kLine + 96, right - 144, kLine, arial(10), {}, Align::Left, true),
    };
    int top = 96 + 2 * kLine + 480;
    const int half = (right - 144) / 2;
    handLine(d, "LeaName", "LEA NAME", 144, top, right - 144);
    top += 2 * kLine + 96;
    handLine(d, "CdsCode", "CDS CODE", 144, top, half - 144);
    handLine(d, "CertificateNo", "CERTIFICATE NO", 144 + half, top, half);
    top += 2 * kLine + 96;
    handLine(d, "ContactName", "CONTACT NAME", 144, top, right - 144);
    top += 2 * kLine + 96;
    handLine(d, "Phone", "PHONE", 144, top, half - 144);
    handLine(d, "Fax", "FAX", 144 + half, top, half);
    top += 2 * kLine + 96;
    handLine(d, "Email", "E-mail", 144, top, right - 144);
    top += 2 * kLine + 192;
    d.push_back(label("lblCertifiedLeaList", "CERTIFIED LEA LIST", 144, top, right - 144, kLine, f));
    top += kLine + 96;
    for (int i = 1; i <= 4; ++i) {
        d.push_back(rule(QStringLiteral("lineLeaList%1").arg(i), 144, top + kLine, right - 144));
        top += kLine + 144;
    }
    ReportSection detail = certificationSection(SectionKind::Detail, "Section12", d, top + 96);
    detail.pageBreak = PageBreak::Before;

    layout.sections = {certificationSection(SectionKind::ReportHeader, "Section4", {}), std::move(pageHeader), std::move(detail),
                       pageFooter("Sec45", "Label4", width), certificationSection(SectionKind::ReportFooter, "Section5", {})};
    return layout;
}

const std::vector<StatusColumn>& statusColumns() {
    static const std::vector<StatusColumn> columns{
        {"txt21", "21", "1  : Attendance School District"},
        {"txt22", "22", "2  : Court-Ordered Voluntary Pupil Transfer"},
        {"txt23", "25", "3. : Attendance Supplement SD"},
        {"txt24", "25", "4  : Class Size Penalties SD"},
        {"txt25", "110", "5  : New Necessary Small Continuation High School -ADA"},
        {"txt26", "111", "6  : Necessary Small Elementary School - ADA"},
        {"txt27", "112", "7  : Necessary Small High School - ADA"},
        {"txt28", "28", "8  : Gifted and Talented Education"},
        {"txtHighRisk", "212", "9  : High-Risk Youth Education and Public Safety Program"},
        {"txtSmallRocp", "95", "10 : Small High School ROC/P ADA/Service Allocation"},
        {"txtROCP", "27", "11 : Handicapped ROCP"},
        {"txt45", "21", "12 : Attendance Charter School - Block Grant"},
        {"txt49", "21", "13 : Attendance Charter School - Revenue Limit"},
        {"txtCOOPCHart", "21", "14 : Attendance County Operated Charter Schools Program COE"},
        {"txtBGCOE", "21", "15 : Attendance Charter School Block Grant COE"},
        {"txt50", "21", "16 : Basic Aid Supplement Charter School"},
        {"txt48", "21", "17 : Educationally Disadvantaged Pupil Data"},
        {"txtCOERL", "21", "18 : Attendance COE Charter School - Revenue Limit"},
    };
    return columns;
}

ReportLayout rptStatus() {
    const int width = kLandscapeWidth, right = width - 144;
    const FontSpec f = frameFont(), small = courier(8);
    const int nameWidth = 4600, cell = (right - 144 - nameWidth) / 18;
    ReportLayout layout;
    layout.name = "rptStatus";
    layout.caption = "LEA Status Report";
    layout.width = width;
    layout.orientation = Orientation::Landscape;
    layout.onError = printerCheck;

    std::vector<ReportControl> header{
        label("lblTitle", "LEA Programs Status - Attendance", 144, 144, right - 144, kLine, frameTitleFont(),
              Align::Center),
        bar("Shape1", 144, 432, right - 150, 45),
        label("lblCountyName", "", 144, 576, 6000, kLine, f),
        label("lblFiscalYear", "", right - 3600, 576, 3600, kLine, f, Align::Right),
        label("lblperiod", "", right - 3600, 864, 3600, kLine, f, Align::Right),
        label("lblLea", "LEA", 144, 1152, nameWidth, kLine, f),
    };
    std::vector<ReportControl> detail{
        textBox("Text1", "school_district_name", 144, 48, nameWidth - 72, kLine, small),
        bound("txtschool_name", "school_name", 288, 48 + kLine, nameWidth - 216, kLine, small, "Command1"),
    };
    int left = 144 + nameWidth;
    int n = 1;
    for (const StatusColumn& c : statusColumns()) {
        header.push_back(label(QStringLiteral("lblColumn%1").arg(n), QString::number(n), left, 1152, cell - 48, kLine, f,
                               Align::Right));
        ReportControl box = bound(c.box, c.storedForm, left, 48, cell - 48, kLine, small, "Command1");
        box.align = Align::Right;
        detail.push_back(box);
        left += cell;
        ++n;
    }
    header.push_back(bar("Shape2", 144, 1440, right - 150, 45));
    detail.push_back(rule("lineLea", 144, 2 * kLine + 96, right - 144));

    std::vector<ReportControl> legend{label("lblLegend", "Columns", 144, 144, 3000, kLine, f)};
    int top = 144 + kLine + 48;
    n = 1;
    for (const StatusColumn& c : statusColumns()) {
        const int col = (n - 1) / 9, row = (n - 1) % 9;
        legend.push_back(label(QStringLiteral("lblLegend%1").arg(n), c.legend,
                               144 + col * 7000, top + row * kLine, 6900, kLine, small));
        ++n;
    }

    layout.sections = {certificationSection(SectionKind::ReportHeader, "Section6", {}),
                       certificationSection(SectionKind::PageHeader, "Section2", header, 1584),
                       certificationSection(SectionKind::GroupHeader, "Section4", {}),
                       certificationSection(SectionKind::Detail, "Section1", detail, 2 * kLine + 144),
                       certificationSection(SectionKind::GroupFooter, "Section5", {}),
                       pageFooter("Section3", "Label19", width),
                       certificationSection(SectionKind::ReportFooter, "Section7", legend, top + 9 * kLine + 96)};
    layout.sections.back().keepTogether = true;  // the legend is read whole
    return layout;
}

ReportLayout rptTolvLeaNotes() {
    return notesLayout("rptTolvLeaNotes",
                       {"1.Have you modified any of the data received from a school district or SELPA?",
                        "2. Do you wish to note any exceptions to the data you are certifying and submitting?",
                        "3. Has any school district modified the data received from any charter school?",
                        "4. Have you modified any of the data received from the chartering entity or any charter "
                        "school?"});
}

ReportLayout rptTolvLeaNotesDistrict() {
    return notesLayout("rptTolvLeaNotesDistrict",
                       {"1. Do you wish to note any exceptions to the data you are certifying and submitting?",
                        "2. Have you modified any of the data received from any charter?"});
}

ReportLayout rptTolvLeaNotesCharter() {
    return notesLayout("rptTolvLeaNotesCharter",
                       {"1. Do you wish to note any exceptions to the data you are certifying and submitting?"});
}

std::vector<std::pair<std::string, std::function<ReportLayout()>>> certificationLayouts() {
    return {{"rptCertPage", rptCertPage},
            {"rptCert", rptCert},
            {"rptStatus", rptStatus},
            {"rptTolvLeaNotes", rptTolvLeaNotes},
            {"rptTolvLeaNotesDistrict", rptTolvLeaNotesDistrict},
            {"rptTolvLeaNotesCharter", rptTolvLeaNotesCharter}};
}

}  // namespace corvanta::printing
