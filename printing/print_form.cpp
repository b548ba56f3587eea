/*
 * Prints or previews one entry form for the keys in the global parameters. mPrintForm fills a
 * PrintJob and runs it in two stages: prepare() picks the layout, opens the rows and starts the
 * page header, then headerFromCertificate() completes the header and printRun() sends the job. A
 * failure in the first stage is reported and ends the print; one in the second leads to a simpler
 * header and another run, unless a job has already been sent. In batch mode jobs go straight to
 * the printer and their record counts to the print log, otherwise most forms open in the preview.
 */
#include "printing/print_form.h"

#include <QApplication>
#include <QString>
#include <memory>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "dialogs/wait_window.h"
#include "engines/interface/convert.h"
#include "engines/interface/format.h"
#include "engines/interface/vb_error.h"
#include "printing/class_size_penalty.h"
#include "printing/layouts/layout_handlers.h"
#include "printing/print_banner.h"
#include "printing/print_form_sql.h"
#include "printing/report.h"
#include "printing/report_factory.h"
#include "core/qt_text.h"

namespace corvanta::printing {

namespace {

// reportFailure() hands these two names to the error handler as the place of the failure.
constexpr const char* kModule = "modMain";
constexpr const char* kProcedure = "mPrintForm";

// Holds the replaceable function that asks which block grant print is wanted. It is created empty
// on first use, and prepare() treats an empty one as the choice of the form itself.
BlockGrantChoiceWindow& choiceWindow() {
    static BlockGrantChoiceWindow w;
    return w;
}

// These form numbers affect only the print log: a deeper indent for the record count and, in batch
// mode, a line of their own when there are no rows.
bool isCountyForm(int32_t formNo) { return formNo == 100 || formNo == 101 || formNo == 102; }
void processEvents() { QCoreApplication::processEvents(); }

// A field of the current row as a caption: Null gives an empty text.
QString text(Recordset& rs, const char* field) {
    const Value v = rs.value(field);
    return v.isNull() || v.isEmpty() ? QString() : q(textOf(v));
}

// Returns a reference into the layout, so an assignment to the result changes the printed label
// directly.
QString& caption(Report& r, const char* section, const char* control) {
    return r.control(QString::fromLatin1(section), QString::fromLatin1(control)).caption;
}

// A recordset that was not opened counts as 0 rows. statusCount() relies on this, as the status
// row is not loaded on every path.
int rows(const std::unique_ptr<Recordset>& rs) { return rs ? rs->recordCount() : 0; }

// Leaves the recordset on its first row, because the header code reads fields without positioning
// first. An empty recordset has no row to move to and is returned as it is.
std::unique_ptr<Recordset> open(const std::string& sql, const std::vector<Value>& params = {}) {
    auto rs = gAdoUtils().openRecordset(sql, params);
    if (rs->recordCount() > 0) rs->moveFirst();
    return rs;
}

// The form's status row for the keys of the global context.
std::unique_ptr<Recordset> statusRow() {
    const GlobalParam& g = app().gGlobalParam;
    // The parameters are bound by position, so their order must follow the question marks.
    return open("select * from lea_forms_status where school_id = ? and school_district_id = ? and county_id = ? and "
                "fiscal_year = ? and period_id = ? and form_no = ?",
                {Value(g.SchoolId), Value(g.DistrictID), Value(g.CountyID), Value(g.ReportYear), Value(g.ReportPeriod),
                 Value(g.FormNo)});
}

QString certificateText(const Value& number) {
    // The number is stored signed; the cast to unsigned keeps negative ones printable as eight hex
    // digits. For example -1 becomes FFFFFFFF and 255 becomes FF before the key is formatted.
    std::string hex = QString::number(static_cast<uint32_t>(CLng(number)), 16).toUpper().toStdString();
    return "Certificate Number: " + q(Utilities::GetCertKeyFormatted(hex));
}

// The certificate from a status row, when it has one.
void setCertificate(Report& r, const std::unique_ptr<Recordset>& status) {
    if (rows(status) > 0 && !status->value("certificate_number").isNull())
        caption(r, "Section1", "lblCertKey") = certificateText(status->value("certificate_number"));
}

// Tells whether the certificate label is made invisible. The caption may still be filled in
// afterwards without showing.
bool hideCertificate() { return app().gGlobalParam.ReconciliationMode || app().gGlobalParam.ForecastingMode; }

// The title with the direct-funded line of a charter, from the row's funding type; empty for none.
QString directFundedTitle(const QString& title, Recordset& rs) {
    const QString type = text(rs, "CHARTERFUNDINGTYPE").trimmed();
    // An empty result means no funding type, and the callers then keep the plain title. Type "D"
    // gives the line ending in "Yes", any other non-blank type the one ending in "No".
    if (type.isEmpty()) return {};
    return title + "\r\n Direct Funded Charter School -- " + (type == "D" ? "Yes" : "No");
}

// School code, and the school name beside the district, from a row joined to the directory.
void schoolLabels(Report& r, Recordset& rs, bool keepDistrict) {
    const Value school = rs.value("qel_leas.school_id");
    // A Null or 0 school marks a row of the district itself: the school label is emptied and the
    // district label stays as names() wrote it, so names() has to run first.
    if (school.isNull() || CLng(school) == 0) {
        caption(r, "Section1", "lblSchoolID").clear();
        return;
    }
    // Codes are padded with zeros: school 12345 with charter 27 prints as "0012345  0027".
    caption(r, "Section1", "lblSchoolID") =
        q(Format(school, "0000000")) + "  " + q(Format(rs.value("charter_no"), "0000"));
    // School -1 shows the district alone, even with keepDistrict set. For other schools the name
    // is added after the district, unless the caller wants to keep the label it has.
    if (CLng(school) == -1)
        caption(r, "Section1", "lblDistrictName") = "District: " + text(rs, "school_district_name");
    else if (!keepDistrict)
        caption(r, "Section1", "lblDistrictName") =
            "District: " + text(rs, "school_district_name") + " : " + text(rs, "school_name");
}

// The state of one print, shared by both stages and by the fallback. It owns the layout and the
// recordsets, which the layout only borrows, so the recordsets must live as long as the printing
// does. The parameters and the table name are references to the caller's own objects.
struct PrintJob {
    GlobalParam& gp;
    std::string& tableName;
    bool flag;
    std::string form;  // upper case
    std::string formExact;
    QString formTitle, fiscalYear, period, displayName, countyText, districtText;
    std::unique_ptr<Report> layout;
    std::unique_ptr<Recordset> main, nonResident, hours, blockGrantStatus, headerStatus;
    // Title with the direct-funded line; empty when the row has no funding type.
    QString layoutTitle;
    bool sent = false;  // a job of the layout has gone to the printer or the preview

    bool batch() const { return app().gBatchReportPrinting; }

    // Steps 1 to 8 of the page header.
    void headerStart() {
        Report& r = *layout;
        caption(r, "Section1", "lblFormName") = formTitle;
        caption(r, "Section1", "LBLFISCALYEAR") = fiscalYear;
        caption(r, "Section1", "LBLPERIOD") = period;
        caption(r, "Sec45", "lblVersion") = QString::number(gp.ReportYear) + "-" + q(app().gVersionText);
        caption(r, "Sec45", "label4") = printBanner();
        // Only visibility is switched here, which is why the later setCertificate() calls need no
        // check of the mode.
        if (hideCertificate()) r.control(u"Section1", u"lblCertKey").visible = false;
        r.setCaption(displayName + " \\ " + fiscalYear + " \\ " + period + " \\ " + countyText + " \\ " + districtText);
    }

    void directFunded() {
        // Starts from the caption that headerStart() wrote, so it has to run after it.
        layoutTitle = directFundedTitle(caption(*layout, "Section1", "lblFormName"), *main);
        if (!layoutTitle.isEmpty()) caption(*layout, "Section1", "lblFormName") = layoutTitle;
    }

    // Takes the district and county either from the global context, as the ROCPSCHOOL form needs,
    // or from the current main row, whose directory columns carry the qel_leas prefix.
    void names(bool fromContext) {
        Report& r = *layout;
        const GlobalParam& g = app().gGlobalParam;
        if (fromContext) {
            caption(r, "Section1", "lblDistrictName") = "District: " + q(g.DistrictName);
            caption(r, "Section1", "lblCountyID") = q(Format(Value(g.CountyID), "00"));
            caption(r, "Section1", "lblCountyName") = "County: " + q(g.CountyName);
        } else {
            caption(r, "Section1", "lblDistrictName") = "District: " + text(*main, "school_district_name");
            caption(r, "Section1", "lblCountyID") = q(Format(main->value("qel_leas.county_id"), "00"));
            caption(r, "Section1", "lblCountyName") = "County: " + text(*main, "county_name");
        }
    }

    // Steps 9 to 13: from the certificate on.
    void headerFromCertificate() {
        Report& r = *layout;
        const GlobalParam& g = app().gGlobalParam;
        // Kept in the job because statusCount() reads it for the log and fallbackHeader() can use
        // it again.
        headerStatus = statusRow();
        setCertificate(r, headerStatus);
        const bool rocp = form == "ROCPSCHOOL";
        names(rocp);
        if (form == "SENPSLCI" || form == "SECOSTPOOL") {
            caption(r, "Section1", "lblName") = text(*main, "SELPA_Name");
            caption(r, "Section1", "lblAu") = text(*main, "SELPA_AU_Name");
            caption(r, "Section1", "lblLea") = text(*main, "school_district_name");
        }
        if (formExact == "CS_BA") {
            auto filledByDistrict = open(
                "select * from qel_leas where county_id = ? and lea_type = 4 and cs_ba_charter_fill_by_dist = -1",
                {Value(g.CountyID)});
            // A single charter row of the county with the flag set is enough to print the district
            // code from the county's lea_type 2 row instead of the context's district.
            if (rows(filledByDistrict) > 0) {
                auto office = open("select * from qel_leas where county_id = ? and lea_type = 2", {Value(g.CountyID)});
                caption(r, "Section1", "lblDistrictID") = text(*office, "school_district_id");
            } else {
                caption(r, "Section1", "lblDistrictID") = QString::number(g.DistrictID);
            }
        } else if (rocp) {
            caption(r, "Section1", "lblDistrictID") = QString::number(g.DistrictID);
        } else {
            caption(r, "Section1", "lblDistrictID") = text(*main, "qel_leas.school_district_id");
        }
        schoolLabels(r, *main, rocp);
    }

    // The fallback header: the certificate from the status row if there is one, the names and codes.
    void fallbackHeader() {
        Report& r = *layout;
        // The status row is looked up only when the main row has a certificate key. A row loaded
        // by the first attempt is used again; if that attempt failed before loading it, the query
        // is made now.
        if (!main->value("cert_key").isNull()) {
            if (!headerStatus) headerStatus = statusRow();
            setCertificate(r, headerStatus);
        }
        const bool rocp = form == "ROCPSCHOOL";
        names(rocp);
        caption(r, "Section1", "lblDistrictID") = rocp ? QString::number(app().gGlobalParam.DistrictID)
                                                       : text(*main, "qel_leas.school_district_id");
        schoolLabels(r, *main, rocp);
    }

    int32_t statusCount() {
        // The stored record count wins over the number of rows printed, so the two may differ in
        // the log.
        if (rows(headerStatus) > 0 && !headerStatus->value("num_record").isNull())
            return CLng(headerStatus->value("num_record"));
        return rows(main);  // no status row: the rows printed
    }

    // Sends the finished layout. A batch run prints without a dialog and logs the count; otherwise
    // the printer's orientation is set for the run and put back after it.
    void printRun() {
        if (batch()) {
            if (form != "ATT_CS_BG_U") {
                layout->setOrientation(form == "CS_BA" ? Orientation::Landscape : Orientation::Portrait);
                processEvents();
                Utilities::Time_Process();
                // Set before the call, not after: if printing fails halfway, mPrintForm must
                // already see the job as sent, or it would print it a second time.
                sent = true;
                layout->printReport(false);
            } else {
                blockGrantSet();
            }
            std::string line;
            if (isCountyForm(app().gGlobalParam.FormNo)) {
                line = "\t\t\t- Number of Record(s) Printed = " + std::to_string(statusCount());
            } else if (form == "ATT_CS_BG_U") {
                // The three row sets are logged as one total, so 3 resident, 2 non-resident and 1
                // hours row give 6. A sum beyond 32 bits raises the overflow error instead of
                // wrapping.
                int32_t sum = 0;
                if (__builtin_add_overflow(rows(main), rows(nonResident), &sum) ||
                    __builtin_add_overflow(sum, rows(hours), &sum))
                    throw VbError(vberr::Overflow, "Overflow");
                line = "\t- Number of Record(s) Printed = " + std::to_string(sum);
            } else {
                line = "\t- Number of Record(s) Printed = " + std::to_string(statusCount());
            }
            app().gPrintLog += line + "\r\n";
            return;
        }
        // The orientation outlives this print, so the old value is kept and restored after the
        // preview call.
        const int32_t saved = Utilities::GetPrinterOrientation();
        if ((form == "SENPSLCI" && flag) || form == "CS_BA") {
            // The summary layout's own title replaces the one written by headerStart() and
            // directFunded().
            if (form == "SENPSLCI") caption(*layout, "Section1", "lblFormName") = "Summary NPS/LCI Data Entry Report";
            Utilities::SetPrinterOrientation(2);
        } else {
            Utilities::SetPrinterOrientation(1);
        }
        if (form == "ATT_CS_BG_U") {
            blockGrantSet();
        } else {
            sent = true;
            layout->show();
        }
        Utilities::SetPrinterOrientation(saved);
    }

    // The charter block grant form: its resident, non-resident and hours layouts, one after the other.
    void blockGrantSet() {
        ShowWaitMsg("Printing Reports..");
        // Resident rows can be missing here, since prepare() lets this form through without them.
        // The main layout then has neither a data source nor a header and is left out, while the
        // other two may still print.
        if (rows(main) > 0) {
            sent = true;
            layout->printReport(false);
        }
        if (rows(nonResident) > 0) printSubLayout("rptATT_CS_BG_U_22", *nonResident, false);
        if (rows(hours) > 0) printSubLayout("rptATT_CS_BG_U_33", *hours, true);
        processEvents();
        ShowWaitMsg("");
    }

    // Prints one further layout of the set. Each is a report of its own that headerStart() never
    // touched, so the whole header is written again here from the given rows. Only the hours
    // layout asks for init, which adds the cease-operation line.
    void printSubLayout(const char* name, Recordset& rs, bool init) {
        auto sub = makeLayout(name);
        if (!sub) return;  // the layout has not landed yet
        Report& r = *sub;
        rs.moveFirst();
        // Outside batch mode the title follows the first row of this set. In batch mode it stays
        // as directFunded() left it, and an empty one falls back to the form title below.
        if (!batch()) layoutTitle = directFundedTitle(formTitle, rs);
        // The rows belong to the PrintJob and outlive this layout, which ends with the function.
        r.setDataSource(ReportSource::borrowed(rs));
        if (init) ceaseOperationLine(r);
        // This status row is loaded with the row sets in prepare(), so it is there even when the
        // header stage was skipped; headerStatus is not.
        setCertificate(r, blockGrantStatus);
        caption(r, "Section1", "lblDistrictName") = "District: " + text(rs, "school_district_name");
        caption(r, "Section1", "lblCountyID") = q(Format(rs.value("qel_leas.county_id"), "00"));
        caption(r, "Section1", "lblCountyName") = "County: " + text(rs, "county_name");
        caption(r, "Section1", "lblDistrictID") = text(rs, "qel_leas.school_district_id");
        schoolLabels(r, rs, false);
        caption(r, "Section1", "lblFormName") = layoutTitle.isEmpty() ? formTitle : layoutTitle;
        caption(r, "Section1", "LBLFISCALYEAR") = fiscalYear;
        caption(r, "Section1", "LBLPERIOD") = period;
        caption(r, "Sec45", "lblVersion") = QString::number(gp.ReportYear) + "-" + q(app().gVersionText);
        if (hideCertificate()) r.control(u"Section1", u"lblCertKey").visible = false;
        caption(r, "Sec45", "label4") = printBanner();
        sent = true;
        r.printReport(false);
    }

    // The county office's participating charter schools under the GATE certification.
    void gateCharterList() {
        const GlobalParam& g = app().gGlobalParam;
        // Any other combination of user groups or layout leaves the list label as the layout
        // defines it.
        if (g.LogonUserGroup != 2 || g.UserGroup != 2 || layout->name() != "rptGATE") return;
        auto rs = open(
            "SELECT d.county_id as COUNTY_ID, d.SCHOOL_DISTRICT_ID as DISTRICT_ID, d.SCHOOL_ID, "
            "d.SCHOOL_DISTRICT_NAME as DISTRICT_NAME, d.SCHOOL_NAME FROM QEL_LEAS d "
            "WHERE d.Stat_type = 'OPEN' AND d.fiscal_year = ? and d.COUNTY_ID = ? and LEA_TYPE = 4 AND CHARTER_ID = 'Y' "
            "AND school_id in (select school_id from Gate where county_id = ? and school_id <> 0 and fiscal_year = ? "
            "and period_id = ?) order by SCHOOL_NAME",
            {Value(g.ReportYear), Value(g.CountyID), Value(g.CountyID), Value(g.ReportYear), Value(g.ReportPeriod)});
        QString list;
        for (; !rs->eof(); rs->moveNext()) {
            const Value school = rs->value("SCHOOL_ID");
            // The error leaves prepare() and is reported by mPrintForm, which ends the print
            // before anything is sent.
            if (school.isNull()) throw VbError(vberr::InvalidUseOfNull, "Invalid use of Null");
            list += text(*rs, "DISTRICT_ID") + "    " + q(Format(Value(CStr(school)), "0000000")) + "    " +
                    text(*rs, "SCHOOL_NAME") + "\r\n";
        }
        ReportControl& label = layout->control(u"Section3", u"SchoolsList");
        label.caption = "Charter Schools Funded Through Revenue Limits\r\n\r\n" + list;
        // Without schools the heading would stand alone, so the whole label is hidden.
        if (list.trimmed().isEmpty()) label.visible = false;
    }

    // The class size penalty report: its lists, totals and calculations, then its own header and print run.
    void classSizePenalty() {
        // Bound by position to the query below: district, county, year, period, school.
        const std::vector<Value> keys{Value(gp.DistrictID), Value(gp.CountyID), Value(gp.ReportYear),
                                      Value(gp.ReportPeriod), Value(gp.SchoolId)};
        auto classRows = open(
            "SELECT GRADE, full_period, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION from brl_sd_csp_new "
            "where school_district_id = ? and county_id = ? and fiscal_year = ? and period_id = ? and school_id = ? "
            "order by AVG_CLASS_ENROLL_SIZE asc",
            keys);
        // A Null full_period counts as 0; the sizes and the fraction are passed on as stored, Null
        // included.
        std::vector<ClassSizeRow> list;
        for (; !classRows->eof(); classRows->moveNext())
            list.push_back({textOf(classRows->value("GRADE")), CLng(Nz(classRows->value("full_period"))),
                            classRows->value("AVG_CLASS_ENROLL_SIZE"), classRows->value("NO_CLASSES_SIZE"),
                            classRows->value("FRACTION_IN_SESSION")});
        // The district's excluded small schools, each with its directory row of the fiscal year.
        auto schools = open(
            "SELECT q.SCHOOL_ID, q.SCHOOL_NAME FROM BRL_SD_CSP_NEW b INNER JOIN QEL_LEAS q ON b.SCHOOL_ID = q.SCHOOL_ID "
            "and q.fiscal_year = b.fiscal_year and q.county_id = b.county_id and q.school_district_id = b.school_district_id "
            "where b.school_district_id = ? and b.county_id = ? and b.fiscal_year = ? and b.period_id = ? and b.school_id <> 0",
            {Value(gp.DistrictID), Value(gp.CountyID), Value(gp.ReportYear), Value(gp.ReportPeriod)});
        std::vector<SmallSchool> small;
        for (; !schools->eof(); schools->moveNext())
            small.push_back({schools->value("SCHOOL_ID"), schools->value("SCHOOL_NAME")});
        // Each computed text comes with the name of the Section3 control it belongs to, so names
        // and layout must agree.
        for (const auto& [name, value] : classSizePenaltyTexts(list, small))
            layout->control(u"Section3", q(name)).caption = q(value);

        headerStart();
        Report& r = *layout;
        const GlobalParam& g = app().gGlobalParam;
        auto lea = open("select * from qel_leas where school_id = ? and school_district_id = ? and county_id = ? and "
                        "fiscal_year = ?",
                        {Value(g.SchoolId), Value(g.DistrictID), Value(g.CountyID), Value(g.ReportYear)});
        // Without a directory row the name and code labels keep what the layout has, and the print
        // goes on.
        if (rows(lea) > 0) {
            caption(r, "Section1", "lblDistrictName") = "District: " + text(*lea, "school_district_name");
            caption(r, "Section1", "lblCountyID") = q(Format(lea->value("county_id"), "00"));
            caption(r, "Section1", "lblCountyName") = "County: " + text(*lea, "county_name");
            caption(r, "Section1", "lblDistrictID") = text(*lea, "school_district_id");
            const Value school = lea->value("school_id");
            if (school.isNull() || CLng(school) == 0) {
                caption(r, "Section1", "lblSchoolID").clear();
            } else {
                caption(r, "Section1", "lblSchoolID") =
                    q(Format(school, "0000000")) + "  " + q(Format(lea->value("charter_no"), "0000"));
                // Here the school name follows a dash, unlike the colon used by schoolLabels().
                caption(r, "Section1", "lblDistrictName") =
                    "District: " + text(*lea, "school_district_name") + " - " + text(*lea, "school_name");
            }
        }
        headerStatus = statusRow();
        setCertificate(r, headerStatus);
        r.setOrientation(Orientation::Landscape);
        if (batch()) {
            processEvents();
            Utilities::Time_Process();
            // Marked before sending, as in printRun().
            sent = true;
            r.printReport(false);
            app().gPrintLog += "\t - Number of Record(s) Printed = " + std::to_string(statusCount()) + "\r\n";
        } else {
            const int32_t saved = Utilities::GetPrinterOrientation();
            Utilities::SetPrinterOrientation(2);
            sent = true;
            r.show();
            Utilities::SetPrinterOrientation(saved);
        }
    }
};

// Call it only from a catch block, because the number and text are taken from the exception being
// handled.
void reportFailure() {
    int32_t number = 0;
    std::string description;
    describeCurrentException(number, description);
    ErrorHandler(number, description, programTitle(), kModule, kProcedure);
}

// What mPrintForm does after prepare(). Stop also covers the class size penalty report, which has
// printed itself by then. StraightToRun skips the header stage for a block grant form without
// resident rows.
enum class Next { Stop, Header, StraightToRun };

// Steps 1 to 11 of the driver, up to the page header's certificate step.
Next prepare(PrintJob& job) {
    GlobalParam& gp = job.gp;
    job.form = upperText(gp.formname);
    job.formExact = gp.formname;
    job.formTitle = q(gp.FormDisplayTitle);
    // Drops the first two characters of the year text: "2004-05" prints as "Fiscal Year: 04-05".
    job.fiscalYear = "Fiscal Year: " + q(gp.FiscalYearText).mid(2);
    job.period = q(gp.PeriodText);
    job.displayName = q(gp.FormDisplayName);
    job.countyText = "County : " + q(gp.CountyName);
    job.districtText = "District : " + q(gp.DistrictName);

    if (job.form == "ATTCSBGCOE") {
        Utilities::ScreenMouseEnabled(true);
        // Cleared before asking, so a window closed without a choice leaves kNoChoice and the
        // print stops below.
        app().gBlockGrantPrintChoice = kNoChoice;
        if (choiceWindow()) choiceWindow()(app().gCoeBlockGrantPrint);
        else app().gBlockGrantPrintChoice = kChoiceForm;
        for (int i = 0; i < 3; ++i) processEvents();
        Utilities::ScreenMouseEnabled(app().gCoeBlockGrantPrint);
        if (app().gBlockGrantPrintChoice == kNoChoice) return Next::Stop;
    }

    if (job.form == "ATTCSBGCOE" && app().gBlockGrantPrintChoice == kChoiceAdaAllocation)
        job.layout = GetReport("ATTCSBGCOEADA");
    else if (job.form == "SENPSLCI" && job.flag)
        job.layout = makeLayout("rptSeNpsLciFormSummary");
    else
        job.layout = GetReport(job.form);
    if (!job.layout) {
        MessageService::information("Not yet implemented");
        return Next::Stop;
    }

    // A copy goes to GetPrintFormSQL, so the caller's form name stays unchanged. The upper-case
    // name is then taken again from the copy, and the tests from there on use that result.
    std::string formName = gp.formname;
    const BoundSql sql = GetPrintFormSQL(formName, job.tableName, gp.ReportYear, gp.CountyID, gp.ReportPeriod,
                                         gp.DistrictID, gp.SchoolId, app().gBlockGrantPrintChoice);
    job.form = upperText(formName);
    const std::string table = job.form == "BRL_SD_CSP_NEW" ? std::string("BRL_SD_CSP_NEW") : job.tableName;
    // Checked before the query so that a missing table is reported under the number and wording of
    // the Jet error.
    if (!gAdoUtils().Conn().tableExists(table))
        throw VbError(3078, "The Microsoft Jet database engine cannot find the input table or query '" + table + "'.");
    job.main = open(sql.text, sql.params);

    if (job.form == "ATT_CS_BG_U") {
        // Opens one of the two extra row sets by type. Only the hours set asks for the cease rows.
        auto keys = [&](int type, bool cease) {
            const BoundSql rows = blockGrantRowsSQL(job.tableName, type, cease, gp.ReportYear, gp.CountyID,
                                                    gp.ReportPeriod, gp.DistrictID, gp.SchoolId);
            return open(rows.text, rows.params);
        };
        job.nonResident = keys(11, false);
        job.hours = keys(2, true);
        job.blockGrantStatus = statusRow();
    }

    if (rows(job.main) < 1) {
        // Missing resident rows do not end this form, as the other sets may have some. With all
        // three empty the no-records line is logged, and the run that follows prints no layout.
        if (job.form == "ATT_CS_BG_U") {
            if (rows(job.nonResident) < 1 && rows(job.hours) < 1) app().gPrintLog += kNoRecordsLine;
            return Next::StraightToRun;
        }
        // The county wording needs both batch mode and a county form; every other case gets the
        // general line.
        app().gPrintLog += job.batch() && isCountyForm(app().gGlobalParam.FormNo) ? kCountyNoRecordsLine : kNoRecordsLine;
        return Next::Stop;
    }

    job.layout->setDataSource(ReportSource::borrowed(*job.main));
    // The label has to be filled before the layout is shown or printed, and the list depends only
    // on the layout's name and the global context.
    job.gateCharterList();
    if (job.layout->name() == "rptBRL_SD_CSP_NEW") {
        job.classSizePenalty();
        return Next::Stop;
    }
    job.headerStart();
    job.directFunded();
    job.layout->setPreviewSize(QSize(740, 520));
    return Next::Header;
}

}  // namespace

BlockGrantChoiceWindow setBlockGrantChoiceWindow(BlockGrantChoiceWindow window) {
    // After the swap the parameter holds the previous window, so a caller can install its own and
    // later put the returned one back.
    std::swap(choiceWindow(), window);
    return window;
}

void mPrintForm(GlobalParam& gparam, std::string& formName, bool flag) {
    // The values follow the member order of PrintJob, so a member added there needs its place here
    // too.
    PrintJob job{gparam, formName, flag, {}, {}, {}, {}, {}, {}, {}, {}, nullptr, {}, {}, {}, {}, {}, {}, false};
    Next next = Next::Stop;
    try {
        next = prepare(job);
        if (next == Next::StraightToRun) {
            // Inside the first try, so a failure of this run is reported and not repeated with the
            // fallback header.
            job.printRun();
            return;
        }
    } catch (...) {
        reportFailure();  // every answer ends the print
        return;
    }
    if (next == Next::Stop) return;

    try {
        job.headerFromCertificate();
        job.printRun();
    } catch (...) {
        // A job already sent is not sent again: the failure goes to the caller's error report.
        if (job.sent) throw;
        // Reached only while nothing has been sent. A failure from here on is not caught and goes
        // to the caller.
        job.fallbackHeader();
        job.printRun();
    }
}

}  // namespace corvanta::printing
