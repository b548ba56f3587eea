#include "printing/rpt_error_log.h"

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/global_param.h"
#include "core/utilities.h"
#include "engines/interface/database.h"
#include "engines/interface/format.h"
#include "engines/interface/recordset.h"
#include "printing/print_banner.h"
#include "printing/printer_access.h"

namespace corvanta::printing {

namespace {

const FontSpec kTitle = courier(11.25);
const FontSpec kBold9 = courier(9);
const FontSpec kRegular9 = courier(9, false);
const FontSpec kNote = courier(8.25);

ReportSection errorLogSection(SectionKind kind, const QString& name, int height, std::vector<ReportControl> controls) {
    ReportSection s;
    s.kind = kind;
    s.name = name;
    s.height = height;
    s.controls = std::move(controls);
    return s;
}

ReportControl hidden(ReportControl c) {
    c.visible = false;
    return c;
}

}  // namespace

ReportLayout errorLogLayout() {
    constexpr auto L = Align::Left, R = Align::Right, C = Align::Center;
    constexpr bool grows = true;
    ReportLayout layout;
    layout.name = QStringLiteral("rptErrorLog");
    layout.caption = QStringLiteral("Edit Check Report");
    layout.width = 10095;
    layout.onError = printerCheck;

    layout.sections.push_back(errorLogSection(SectionKind::ReportHeader, QStringLiteral("Section4"), 60, {}));
    layout.sections.push_back(errorLogSection(SectionKind::PageHeader, QStringLiteral("Section2"), 2115, {
        label("Label5", "Edit Check Report", 144, 0, 9927, 288, kTitle, C),
        label("lblFormName", "lblFormName", 144, 288, 9927, 285, kTitle, C, grows),
        bar("Shape1", 144, 720, 9936, 45),
        label("lblCountyName", "", 144, 864, 6048, 240, kBold9, L),
        label("lblFiscalYear", "lblFiscalYear", 6480, 864, 3600, 240, kBold9, R),
        label("lblDistrictName", "", 144, 1152, 8064, 240, kBold9, L),
        label("lblPeriod", "lblPeriod", 7344, 1152, 2736, 285, kBold9, R, grows),
        label("Label7", "CDS CODE", 144, 1440, 1440, 240, kBold9, L),
        label("lblCountyID", "", 1584, 1440, 570, 240, kBold9, L),
        label("lblDistrictID", "", 2160, 1440, 870, 240, kBold9, L),
        label("lblSchoolID", "", 3024, 1440, 1440, 240, kBold9, L),
        bar("Shape7", 144, 1700, 9936, 45),
        label("Label11", "Line No", 144, 1728, 855, 285, kBold9, L, grows),
        label("Label9", "Field Caption", 1584, 1728, 1440, 285, kBold9, L, grows),
        label("Label15", "Type", 4176, 1728, 570, 285, kBold9, L, grows),
        label("Label12", "Message", 4896, 1728, 2445, 285, kBold9, L, grows),
        label("Label14", "Comments/Note", 8640, 1728, 1437, 285, kBold9, L, grows),
        bar("Shape2", 144, 2016, 9936, 45),
    }));
    // The row's identification line (which of its fields show is the form's choice, see Init),
    // then the row itself. A row is not split across pages.
    ReportSection detail = errorLogSection(SectionKind::Detail, QStringLiteral("Section1"), 900, {
        textBox("Text6", "RES_COUNTY_ID", 144, 0, 1008, 240, kBold9, "00"),
        textBox("Text7", "RES_SCHOOL_DISTRICT_ID", 1152, 0, 1440, 240, kBold9, "00000"),
        hidden(textBox("Text8", "SCHOOL_ID", 144, 0, 8000, 240, kBold9, "0000000")),
        hidden(textBox("Text9", "WHERE_CLAUSE", 144, 0, 9660, 240, kBold9)),
        textBox("Text1", "LINE_NAME", 144, 432, 576, 240, kRegular9, {}, L, grows),
        textBox("Text3", "column_no", 864, 432, 576, 240, kRegular9),
        textBox("Text2", "CAPTION", 1584, 432, 2592, 240, kRegular9, {}, L, grows),
        textBox("Text5", "ERROR_TYPE", 4320, 432, 288, 240, kRegular9, {}, L, grows),
        textBox("Text4", "Error_msg", 4896, 432, 3744, 240, kRegular9, {}, L, grows),
    });
    detail.keepTogether = true;
    layout.sections.push_back(std::move(detail));
    layout.sections.push_back(errorLogSection(SectionKind::PageFooter, QStringLiteral("Section3"), 2127, {
        bar("Shape4", 144, 144, 9936, 45),
        label("Label1", "Note:", 144, 288, 2730, 285, kNote, L),
        label("Label2", " 1. Error ( Type E ) message(s)  will stop you from Exporting data.", 720, 288, 8775, 285, kNote, L),
        label("Label3", " 2. Warning ( Type W ) message(s) will not stop you from Exporting data.", 720, 576, 8775, 285, kNote, L),
        label("Labe4l4", "Vardenne Department of Education", 144, 1008, 5184, 240, kNote, L),
        label("Label4", "Label4", 144, 1296, 5184, 240, kNote, L),
        label("lblVersion", "lblVersion", 144, 1728, 1440, 240, kNote, L),
        label("Label8", "Page %p of %P", 144, 1728, 9360, 240, kBold9, C),
        label("Label10", "%d  %T", 7344, 1728, 2160, 240, kBold9, R),
    }));
    layout.sections.push_back(errorLogSection(SectionKind::ReportFooter, QStringLiteral("Section5"), 0, {}));
    return layout;
}

std::unique_ptr<Report> makeErrorLogReport() { return std::make_unique<Report>(errorLogLayout()); }

void initErrorLog(Report& report, const GlobalParam& g) {
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    const auto caption = [&](const char* name) -> QString& { return report.control(u"Section2", QString::fromLatin1(name)).caption; };
    const auto field = [&](const char* name) -> ReportControl& { return report.control(u"Section1", QString::fromLatin1(name)); };

    Trap t("rptErrorLog", "Init");
    t.step([&] { caption("lblCountyID") = q(Format(Value(g.CountyID), "00")); });
    t.step([&] { caption("lblCountyName") = "County: " + q(g.CountyName); });
    t.step([&] { caption("lblDistrictID") = QString::number(g.DistrictID); });
    t.step([&] {
        const QString district = "District: " + q(g.DistrictName);
        static const char* const kSchoolFormsByName[] = {"DistrictSchoolRevenueLimitK12", "BRL_SD_NSES_ADA",
                                                         "BRL_SD_NSHS_ADA", "BRL_SD_NSCHS_ADA"};
        const bool namedForm = std::find(std::begin(kSchoolFormsByName), std::end(kSchoolFormsByName), g.formname) !=
                               std::end(kSchoolFormsByName);
        const int formNo = g.FormNo;
        if (g.SchoolId == 0 || namedForm) {
            caption("lblSchoolID").clear();
            caption("lblDistrictName") = district;
        } else if (formNo == 95 || formNo == 100 || formNo == 101 || formNo == 102 || formNo == 400) {
            report.control(u"Section2", u"lblSchoolID").visible = false;
            caption("lblDistrictName") = district;
        } else {
            caption("lblSchoolID") = q(Format(Value(g.SchoolId), "0000000"));
            caption("lblDistrictName") = district + " :  " + q(g.SchoolName);
        }
    });
    t.step([&] {
        const int formNo = g.FormNo;
        if (formNo == 95)
            field("Text8").visible = true;
        else if (formNo == 100 || formNo == 101 || formNo == 400)
            field("Text9").visible = true;
        if (formNo == 89)
            for (const char* name : {"Text6", "Text7", "Text8", "Text9"}) field(name).visible = false;
        if (formNo == 45) field("Text9").visible = true;
    });
    t.step([&] { caption("lblFormName") = q(g.FormDisplayTitle); });
    t.step([&] { caption("lblPeriod") = q(g.PeriodText); });
    t.step([&] { caption("lblFiscalYear") = "Fiscal Year: " + q(g.FiscalYearText).mid(2); });
    t.step([&] {
        report.control(u"Section3", u"lblVersion").caption = QString::number(g.ReportYear) + "-" + q(app().gVersionText);
    });
    t.step([&] {
        report.control(u"Section3", u"Label4").caption = programModeLine();
    });
    t.step([&] { report.setPreviewSize(QSize(740, 520)); });
}

std::unique_ptr<Recordset> readErrorLog(Database& db) {
    return db.query(
        "SELECT ResCountyID AS Res_County_ID, ResSchoolID AS Res_School_District_ID, SchoolID AS School_ID, "
        "WhereClause AS Where_Clause, LineName AS Line_Name, NULL AS Column_No, FieldName AS Caption, "
        "RTRIM(ErrorType) AS Error_Type, ErrorMsg AS Error_Msg, FormNum AS Form_No "
        "FROM Error_Log ORDER BY rowid");
}

void showErrorLogReport(const GlobalParam& gparam, Recordset& errorRows, QWidget* parent) {
    auto report = makeErrorLogReport();
    const bool printer = printerInstalled();
    const int32_t saved = Utilities::GetPrinterOrientation();
    if (printer) Utilities::SetPrinterOrientation(1);
    errorRows.setSort(kErrorRowOrder);
    report->setDataSource(ReportSource::borrowed(errorRows));
    initErrorLog(*report, gparam);
    Utilities::ScreenMouseEnabled(true);
    report->show(parent);
    if (printer) Utilities::SetPrinterOrientation(saved);
}

}  // namespace corvanta::printing
