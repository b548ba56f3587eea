// File > Print > Certification Exception > County, District, Charter: the certification
// questionnaire's answers of the LEAs the logon reports for, one group per LEA, previewed in
// landscape. One routine; the variants differ in layout, kind of answers, title and selection.
#include <QCoreApplication>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "dialogs/wait_window.h"
#include "dialogs/window_input.h"
#include "engines/interface/convert.h"
#include "engines/interface/format.h"
#include "mainwin/main_window.h"
#include "mainwin/print_steps.h"
#include "printing/printer_access.h"
#include "printing/print_banner.h"
#include "printing/report_factory.h"
#include "printing/report_message.h"
#include "printing/report_frame.h"
#include "core/qt_text.h"

namespace corvanta {

namespace {

using printing::frame::caption;

// The values index kReports, so the order here and the order of the table's rows must stay the
// same: kCounty is 1 and finds the COUNTY row.
enum Variant { kCharter = 0, kCounty = 1, kDistrict = 2 };

struct ExceptionReport {
    const char* procedure;
    const char* layout;
    const char* type;
    const char* title;
};

constexpr ExceptionReport kReports[] = {
    {"mnuCertCharter_Click", "rptTolvLeaNotesCharter", "CHARTER", "Certification Exception Report - CHARTER"},
    {"mnuCertCounty_Click", "rptTolvLeaNotes", "COUNTY", "Certification Exception Report - COUNTY"},
    {"mnuCertDistrict_Click", "rptTolvLeaNotesDistrict", "DISTRICT", "Certification Exception Report - DISTRICT"},
};


// A statement with its parameters in the order of its question marks. An empty sql means that the
// logon group has no selection, so empty() is asked before the statement is opened.
struct Query {
    std::string sql;
    std::vector<Value> params;
    bool empty() const { return sql.empty(); }
};

// The answers: "YES" for a stored 1, else "NO"; the LEA's display keys (the county with a
// leading zero below 10, two blanks and the district) in front of the table's columns.
Query answers(Variant v, int32_t group, const GlobalParam& c) {
    // A group 4 logon on the charter report gets the plain district id and a blank only for school
    // 0; otherwise the county and district are joined into one key, and negative school ids are
    // blank too.
    const bool ownCharter = v == kCharter && group == 4;
    std::string sql =
        "SELECT iif(Qn1 = 1, 'YES', 'NO') AS qn1, iif(Qn2 = 1, 'YES', 'NO') AS qn2, "
        "iif(Qn3 = 1, 'YES', 'NO') AS qn3, iif(Qn4 = 1, 'YES', 'NO') AS qn4, ";
    if (ownCharter) {
        sql += "iif(SCHOOL_ID = 0, '', SCHOOL_ID) AS SCHOOL_ID, SCHOOL_DISTRICT_ID, ";
    } else {
        // County 7 with district 61234 becomes "07  61234", county 19 gives "19  61234". The
        // result takes the name of the stored column, so the conditions below say
        // n.SCHOOL_DISTRICT_ID to compare the stored value and not this text.
        sql += "iif(SCHOOL_ID <= 0, '', SCHOOL_ID) AS SCHOOL_ID, "
               "iif(COUNTY_ID < 10, '0' || COUNTY_ID || '  ' || SCHOOL_DISTRICT_ID, "
               "COUNTY_ID || '  ' || SCHOOL_DISTRICT_ID) AS SCHOOL_DISTRICT_ID, ";
    }
    sql += "COUNTY_ID, FISCAL_YEAR, PERIOD_ID, TYPE, SCHOOL_DISTRICT_NAME, SCHOOL_NAME, "
           "Qn1Comments, Qn2Comments, Qn3Comments, Qn4Comments FROM TolvLeaNotes n WHERE n.COUNTY_ID = ?";
    // Parameters are pushed in the order in which their conditions join the text: county, then
    // district and school where used, then year and period.
    std::vector<Value> p{Value(c.CountyID)};
    switch (v) {
    case kCharter:
        if (group == 2) {
            sql += " AND n.SCHOOL_ID > 0";
        } else if (group == 3) {
            sql += " AND n.SCHOOL_ID > 0 AND n.SCHOOL_DISTRICT_ID = ?";
            p.push_back(Value(c.DistrictID));
        } else if (group == 4) {
            sql += " AND n.SCHOOL_DISTRICT_ID = ? AND n.SCHOOL_ID = ?";
            p.push_back(Value(c.DistrictID));
            p.push_back(Value(c.SchoolId));
        } else {
            return {};
        }
        break;
    // The group is not tested here, so this report has a selection for every logon group.
    case kCounty:
        sql += " AND n.SCHOOL_DISTRICT_ID = ?";
        p.push_back(Value(c.DistrictID));
        break;
    case kDistrict:
        // Group 3 is held to its own district, while group 2 adds no condition and keeps the whole
        // county. For another group the half-built statement is dropped and the run ends as one
        // without answers.
        if (group == 3) {
            sql += " AND n.SCHOOL_DISTRICT_ID = ?";
            p.push_back(Value(c.DistrictID));
        } else if (group != 2) {
            return {};
        }
        break;
    }
    // The sort positions 6 and 5 mean the sixth and fifth selected columns, the district key and
    // the school id, which follow the four answers. A column inserted before them would change the
    // sort order without an error.
    sql += std::string(" AND n.FISCAL_YEAR = ? AND n.PERIOD_ID = ? AND n.TYPE = '") + kReports[v].type +
           "' ORDER BY FISCAL_YEAR, PERIOD_ID, n.COUNTY_ID, 6, 5, SCHOOL_DISTRICT_NAME, SCHOOL_NAME";
    p.push_back(Value(c.ReportYear));
    p.push_back(Value(c.ReportPeriod));
    return {sql, p};
}

// The LEA directory row that heads the report.
Query header(Variant v, int32_t group, const GlobalParam& c) {
    // Each parameter list follows its own statement: the charter selections for groups 3 and 4
    // bind the district first, the district report binds the county first.
    const Value county(c.CountyID), district(c.DistrictID);
    switch (v) {
    case kCharter:
        if (group == 2) return {"select * from qel_leas where lea_type = 2 and county_id = ?", {county}};
        if (group == 3)
            return {"select * from qel_leas where school_district_id = ? and lea_type = 3 and county_id = ?",
                    {district, county}};
        if (group == 4)
            return {"select * from qel_leas where school_id > 0 and stat_type = 'OPEN' and charter_id = 'Y' and "
                    "lea_type = 4 and school_district_id = ? and school_id = ? and county_id = ?",
                    {district, Value(c.SchoolId), county}};
        return {};
    case kCounty: return {"select * from qel_leas where lea_type = 2 and county_id = ?", {county}};
    case kDistrict:
        if (group == 2)
            return {"select * from qel_leas where lea_type = 2 and stat_type = 'OPEN' and school_id = 0 and county_id = ?",
                    {county}};
        // Written as the fallback, but only group 3 gets here from printCertException: groups
        // other than 2 and 3 have no answers, and the run ends before the header is asked for.
        return {"select * from qel_leas where lea_type = 3 and stat_type = 'OPEN' and school_id = 0 and county_id = ? "
                "and school_district_id = ?",
                {county, district}};
    }
    return {};
}

// Built at the first call and then shared. The names must match columns that answers() selects;
// SCHOOL_DISTRICT_ID and SCHOOL_ID are the display values there.
const std::vector<printing::GroupLevel>& levels() {
    static const std::vector<printing::GroupLevel> l{printing::GroupLevel{
        "Command1",
        {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_NAME"},
        {}}};
    return l;
}

}  // namespace

void MainWindow::mnuCertCounty_Click() { printCertException(kCounty); }
void MainWindow::mnuCertDistrict_Click() { printCertException(kDistrict); }
void MainWindow::mnuCertCharter_Click() { printCertException(kCharter); }

// variant indexes kReports unchecked, so it has to be 0, 1 or 2. Layout and answers are fetched
// first, then the labels and the job name are filled in; the PDF question comes after them because
// it needs that name.
void MainWindow::printCertException(int variant) {
    const Variant v = static_cast<Variant>(variant);
    const ExceptionReport& spec = kReports[variant];
    Trap t("frmMain", spec.procedure);
    // Without a printer the report goes into a PDF file the user names, asked for once there are
    // answers to print.
    bool toFile = false;
    t.step([&] { toFile = !printing::printerInstalled(); });
    if (t.left()) return;
    t.step([&] {
        ShowWaitMsg("Printing Certificate Exception Report...");
        setEnabled(false);
    });
    // Called before the message boxes and the PDF question, so that the user meets them with the
    // window enabled and the wait message gone.
    auto giveBack = [&] {
        ShowWaitMsg("");
        setEnabled(true);
        QCoreApplication::processEvents();
    };
    const GlobalParam& c = GParam;
    const int32_t group = app().gGlobalParam.LogonUserGroup;
    const QString fiscalYear = printing::frame::fiscalYearLabel(c.FiscalYearText);
    const QString countyText = "County : " + q(c.CountyName), districtText = "District : " + q(c.DistrictName);

    std::unique_ptr<printing::Report> report;
    t.step([&] { report = printing::makeLayout(spec.layout); });
    std::unique_ptr<Recordset> rows;
    t.step([&] {
        // A logon group the report has no selection for has no answers to print.
        const Query a = answers(v, group, c);
        if (!a.empty()) rows = printing::frame::open(a.sql, a.params);
    });
    if (t.left()) return giveBack();
    // Tested before the layout, so a run without answers says so even when the layout is not
    // available. rows is null when the group has no selection.
    if (!rows || rows->recordCount() < 1) {
        giveBack();
        MessageService::information(printing::frame::kNoRecordsMessage, programTitle());
        takeBackInput(*this);
        return;
    }
    if (!report) {
        giveBack();
        MessageService::information("Not yet implemented", programTitle());
        return;
    }
    printing::Report& r = *report;
    t.step([&] {
        r.setDataSource(printing::ReportSource(std::move(rows), levels()));
        caption(r, "Section1", "lblFormName") = spec.title;
        caption(r, "Section1", "LBLFISCALYEAR") = fiscalYear;
        caption(r, "Section1", "LBLPERIOD") = q(c.PeriodText);
        caption(r, "Sec45", "lblVersion") = QString::number(c.ReportYear) + "-" + q(app().gVersionText);
        caption(r, "Sec45", "label4") = printing::printBanner();
        printing::frame::previewWindow(r, {"Certification Exception Report", fiscalYear, q(c.PeriodText), countyText,
                                           districtText},
                                       true);
    });
    // The job and its PDF file name the LEA the header names: the charter school itself, else
    // the district or county office.
    QString leaName = q(c.DistrictName);
    t.step([&] {
        const Query h = header(v, group, c);
        if (h.empty()) return;
        auto lea = printing::frame::open(h.sql, h.params);
        if (lea->recordCount() <= 0) return;  // the labels keep the layout's texts
        using printing::frame::fieldText;
        leaName = fieldText(*lea, "school_district_name");
        caption(r, "Section1", "lblDistrictName") = "District: " + fieldText(*lea, "school_district_name");
        caption(r, "Section1", "lblCountyID") = q(Format(lea->value("county_id"), "00"));
        caption(r, "Section1", "lblCountyName") = "County: " + fieldText(*lea, "county_name");
        caption(r, "Section1", "lblDistrictID") = fieldText(*lea, "school_district_id");
        const Value school = lea->value("school_id");
        const bool noSchool = school.isNull() || school.isEmpty() || CLng(school) == 0;
        // Group 5 has answers only in the county report, and its header stays at district level
        // whatever school id the directory row holds.
        if (noSchool || group == 5) {
            caption(r, "Section1", "lblSchoolID").clear();
            return;
        }
        // School 123456 with charter number 45 gives "0123456  0045"; a missing charter number
        // counts as 0 and gives "0000".
        caption(r, "Section1", "lblSchoolID") =
            q(Format(school, "0000000")) + "  " + q(Format(Nz(lea->value("charter_no"), Value(0)), "0000"));
        // A school id of -1 leaves the district line and the job name at district level.
        if (CLng(school) != -1) {
            caption(r, "Section1", "lblDistrictName") = "District: " + fieldText(*lea, "school_district_name") + " : " +
                                                        fieldText(*lea, "school_name");
            leaName = fieldText(*lea, "school_name");
        }
    });
    // Must follow the directory lookup, which settles leaName, and come before pdfRunReady, which
    // receives this name.
    t.step([&] { r.setJobName(printing::printTitle("Certification Exception Report", leaName, c.PeriodText, c.FiscalYearText)); });
    bool go = true;
    if (toFile) {
        t.step([&] {
            giveBack();
            go = pdfRunReady(r.jobName());
        });
        if (!go || t.left()) return takeBackInput(*this);
        setEnabled(false);
    }
    t.step([&] {
        // The orientation in force is kept and set back once the preview has been opened, so that
        // the 2 used here does not stay for later print jobs.
        const int32_t saved = Utilities::GetPrinterOrientation();
        Utilities::SetPrinterOrientation(2);
        ShowWaitMsg("");
        // The file is written whole before the preview shows what it holds; a file that cannot be
        // written is told and nothing is shown as printed.
        if (toFile) go = r.printReport(false) && finishPdfRun();
        // Without a PDF file go is still true from above; with one, both writing and finishing it
        // must have succeeded.
        if (go) r.show(this);
        Utilities::SetPrinterOrientation(saved);
    });
    // Stands outside the step, so the window comes back even when the step ended early.
    setEnabled(true);
    QCoreApplication::processEvents();
    takeBackInput(*this);
}

}  // namespace corvanta
