// File > Print > LEA Status Report > Attendance: the number of records of each attendance form of
// every open LEA of the county (county office) or district (district user) for the year and
// period, one line per LEA grouped by district, previewed in landscape.
#include <QCoreApplication>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/utilities.h"
#include "dialogs/wait_window.h"
#include "engines/interface/convert.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/print_steps.h"
#include "printing/grouped_query.h"
#include "printing/layouts/certification_layouts.h"
#include "printing/print_banner.h"
#include "printing/report_factory.h"
#include "printing/report_frame.h"
#include "core/qt_text.h"

namespace corvanta {

namespace {

using printing::frame::caption;


// The crosstab's rows before the pivot: each open LEA of the scope with the sum of its records of
// each form in the period. An LEA's status rows are its own year's and county's only.
std::string statusSql(bool district) {
    return std::string(
               "SELECT PERIOD_ID AS period_id, SCHOOL_DISTRICT_NAME, SCHOOL_NAME, FORM_NO, "
               "SUM(NUM_RECORD) AS SumOfNUM_RECORD FROM ("
               "SELECT a.FISCAL_YEAR, ? AS PERIOD_ID, a.COUNTY_ID, a.SCHOOL_DISTRICT_ID, a.SCHOOL_DISTRICT_NAME, "
               "a.SCHOOL_ID, a.SCHOOL_NAME, b.FORM_NO, b.NUM_RECORD, a.STAT_TYPE, a.CS_BA_CHARTER_FILL_BY_DIST "
               "FROM qel AS a LEFT JOIN (SELECT FISCAL_YEAR, COUNTY_ID, Form_No, School_ID, Num_Record, "
               "School_District_ID FROM Status WHERE Period_ID = ?) AS b ON a.School_District_ID = b.School_District_ID "
               "AND a.School_ID = b.School_ID AND a.FISCAL_YEAR = b.FISCAL_YEAR AND a.COUNTY_ID = b.COUNTY_ID "
               "WHERE a.SCHOOL_ID >= 0 AND a.STAT_TYPE = 'OPEN') AS CHECKLIST "
               "WHERE FISCAL_YEAR = ? AND COUNTY_ID = ?") +
           (district ? " AND SCHOOL_DISTRICT_ID = ?" : "") +
           " AND CS_BA_CHARTER_FILL_BY_DIST = 0 "
           "GROUP BY FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_NAME, SCHOOL_NAME, FORM_NO "
           "ORDER BY SCHOOL_DISTRICT_NAME, SCHOOL_NAME";
}

}  // namespace

void MainWindow::mnuAttendanceStatus_Click() {
    Trap t("frmMain", "mnuAttendanceStatus_Click");
    bool go = true;
    t.step([&] { go = printerReady(); });
    if (!go || t.left()) return;
    const GlobalParam& g = app().gGlobalParam;
    const bool county = g.LogonUserGroup == 2, district = g.LogonUserGroup == 3;
    if (!county && !district) return;  // the menu is offered to county offices and districts only
    const int32_t Y = g.ReportYear, P = g.ReportPeriod, C = g.CountyID, D = g.DistrictID;

    std::unique_ptr<printing::Report> report;
    t.step([&] {
        QCoreApplication::processEvents();
        ShowWaitMsg("Generating Report. Please Wait...");
        std::vector<Value> params{Value(P), Value(P), Value(Y), Value(C)};
        if (district) params.push_back(Value(D));
        auto rows = printing::frame::open(statusSql(district), params);
        // Every form the layout can bind has its column, so a form without rows in the scope
        // prints blank.
        std::vector<Value> forms;
        for (int f : {21, 22, 24, 25, 27, 28, 41, 45, 47, 48, 49, 50, 55, 95, 110, 111, 112, 212})
            forms.push_back(Value(f));
        auto pivot = printing::pivotRows(*rows, {"period_id", "SCHOOL_DISTRICT_NAME", "SCHOOL_NAME"}, "FORM_NO",
                                         "SumOfNUM_RECORD", forms);
        report = printing::makeLayout("rptStatus");
        report->setDataSource(printing::ReportSource(
            std::move(pivot), {printing::GroupLevel{"Command1", {"SCHOOL_DISTRICT_NAME"}, {}}}));
        ShowWaitMsg("");
    });
    if (t.left() || !report) return ShowWaitMsg("");
    printing::Report& r = *report;

    bool several = false;
    t.step([&] {
        std::vector<Value> params{Value(Y), Value(P), Value(C)};
        std::string sql = "select distinct school_id from status where fiscal_year = ? and period_id = ? and county_id = ?";
        if (!county) {
            sql += " and school_district_id = ?";
            params.push_back(Value(D));
        }
        several = printing::frame::open(sql, params)->recordCount() > 1;
    });

    t.step([&] {
        auto bind = [&](const char16_t* box, int form) { r.control(u"Section1", box).dataField = QString::number(form); };
        auto hide = [&](const char16_t* box) { r.control(u"Section1", box).visible = false; };
        QCoreApplication::processEvents();
        if (several) {
            bind(u"txt45", 45);
            bind(u"txt49", 41);
            bind(u"txt50", 50);
            if (county) {
                bind(u"txtCOOPCHart", 47);
                bind(u"txtBGCOE", 49);
                bind(u"txtCOERL", 55);
            } else {
                for (const char16_t* b : {u"txtCOOPCHart", u"txtBGCOE", u"txtCOERL"}) hide(b);
            }
        } else {
            for (const char16_t* b : {u"txt45", u"txt48", u"txt49", u"txt50", u"txtCOOPCHart", u"txtBGCOE", u"txtCOERL"})
                hide(b);
        }
        if (P == 2) bind(u"txt24", 24);
        else hide(u"txt24");
        if (P == 3) hide(u"txt48");
        if (P == 3 || !several) hide(u"txt48");
        else bind(u"txt48", 48);
        QCoreApplication::processEvents();
        if (menus().checked("mnu_PY_P2")) {
            hide(u"txtROCP");
            hide(u"txt28");
        }
        if (menus().checked("mnu_PY_Annual")) {
            hide(u"txt24");
            hide(u"txt48");
        }
    });

    t.step([&] {
        // The window's title says what the report is, for whom and when (and names its PDF copy).
        printing::frame::previewWindow(r, {QStringLiteral("LEA Programs Status - Attendance"), q(GParam.FiscalYearText).mid(2),
                                           q(GParam.PeriodText), q(GParam.CountyName),
                                           district ? q(GParam.DistrictName) : QString()},
                                       true);
        caption(r, "Section2", "lblCountyName") = q(GParam.CountyName);
        caption(r, "Section2", "lblFiscalYear") = q(GParam.FiscalYearText);
        caption(r, "Section2", "lblperiod") = q(GParam.PeriodText);
        caption(r, "Section3", "lblVersion") = QString::number(GParam.ReportYear) + "-" + q(app().gVersionText);
        caption(r, "Section3", "Label19") = printing::printBanner();
    });
    t.step([&] {
        const int32_t saved = Utilities::GetPrinterOrientation();
        Utilities::SetPrinterOrientation(2);
        r.show(this);
        Utilities::SetPrinterOrientation(saved);
    });
}

}  // namespace corvanta
