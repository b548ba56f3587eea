// File > Print > Certification: for every selected program and LEA, the form-status decision and,
// when the form may be certified, its certificate page; the run's log in the status window.
// COE Certification only shows and closes its wait message.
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
#include "printing/certification_status.h"
#include "printing/print_banner.h"
#include "printing/report_factory.h"
#include "printing/report_frame.h"
#include "core/qt_text.h"

namespace corvanta {

namespace {

using printing::frame::caption;

const char* const kGenerated = " - Certification Letter Generated";
const char* const kFailed = " - Print Failed due to Error(s) in Certification Process";


// "LEA: " and the district id as stored, with "-" and the 7-digit school id for a school.
std::string leaLogText(const std::vector<std::string>& lea) {
    std::string text = "LEA: " + lea[0];
    if (selectionNumber(lea[1]) != 0) text += "-" + Format(Value(selectionNumber(lea[1])), "0000000");
    return text;
}

// The export records of the LEA's certified group, each with the group's certification texts of
// the variant: one page per certificate number, the record in its header, one line per text.
const char* const kCertificateSql =
    "SELECT e.FORM_GROUP_NAME, e.FISCAL_YEAR, e.PERIOD_ID, e.COUNTY_ID, e.SCHOOL_DISTRICT_ID, "
    "e.SCHOOL_DISTRICT_NAME, e.SCHOOL_ID, e.SCHOOL_NAME, "
    "substr('00000000' || Hex(e.CERTIFICATE), -8) AS CERTIFICATE, e.CERTIFIED_DATE, "
    "e.CONTACT, e.PHONE, e.FAX, e.EMAIL, c.FORM_GROUP, c.SNO, c.FORM_TITLE1, c.CERT_CONTENT "
    "FROM EXPORT_FILE_INFO e LEFT JOIN TOLV_FORM_GROUP_CERT c ON c.FORM_GROUP = e.FORM_GROUP_NAME AND c.SNO = ? "
    "WHERE e.PERIOD_ID = ? AND e.FISCAL_YEAR = ? AND e.COUNTY_ID = ? AND e.SCHOOL_DISTRICT_ID = ? AND "
    "e.SCHOOL_ID = ? AND e.CERTIFICATE IS NOT NULL AND e.FORM_GROUP_NAME = ? "
    "ORDER BY CERTIFICATE, e.FORM_GROUP_NAME, e.SCHOOL_DISTRICT_ID, e.SCHOOL_ID, c.rowid";

std::unique_ptr<Recordset> certificateRows(const GlobalParam& context, const std::string& formGroup,
                                           const std::vector<std::string>& lea) {
    // The county-office text for a county-office logon, the general one for every other.
    const int32_t variant = app().gGlobalParam.LogonUserGroup == 2 ? 2 : 1;
    return printing::frame::open(kCertificateSql, {Value(variant), Value(context.ReportPeriod), Value(context.ReportYear),
                                                   Value(selectionNumber(lea[4])), Value(selectionNumber(lea[0])),
                                                   Value(selectionNumber(lea[1])), Value(formGroup)});
}

}  // namespace

void MainWindow::mnuNew_Certification_Click() {
    Trap t("frmMain", "mnuNew_Certification_Click");
    LeaGridSpot spot(*this);
    bool disabled = false;
    t.step([&] {
        saveLeaPosition();
        app().gSavedGridPositions[1] = static_cast<int16_t>(rsForm ? rsForm->absolutePosition() : adPosUnknown);
        mintLEACount = 0;
        mintProgramCount = 0;
    });
    bool go = true;
    t.step([&] { go = bSelectionMade(true, true); });
    if (!go || t.left()) {
        spot.restore();
        return;
    }
    t.step([&] {
        if (!rsDist || rsDist->absolutePosition() == adPosUnknown) {
            MessageService::critical("Operation not valid. Cannot continue");
            takeBackInput(*this);
            go = false;
        }
    });
    if (!go || t.left()) return;

    t.step([&] {
        mSelectedLEAs = GetSelected();
        if (mintLEACount == 0) return;
        mSelectedPrograms = GetSelectedProgram();
    });
    if (t.left() || mintLEACount == 0 || mintProgramCount == 0) return spot.restore();

    // The status decision of every selected form and LEA comes first, so that a PDF file in place
    // of a printer is asked for only when some page will print.
    struct Decision {
        bool listed = false;   // the LEA has a status row for the form: its log line
        bool decided = false;  // the form may be certified
    };
    std::vector<std::vector<Decision>> plan(static_cast<size_t>(mintProgramCount),
                                            std::vector<Decision>(static_cast<size_t>(mintLEACount)));
    bool anyPage = false;
    for (size_t p = 0; p < plan.size() && !t.left(); ++p) {
        const auto& program = mSelectedPrograms[p];
        for (size_t l = 0; l < plan[p].size() && !t.left(); ++l) {
            const auto& lea = mSelectedLEAs[l];
            Decision& d = plan[p][l];
            t.step([&] {
                const GlobalParam& g = app().gGlobalParam;
                auto status = printing::frame::open(
                    " select * from LEA_FORMS_STATUS   Where PERIOD_ID = ? and FISCAL_YEAR = ? and COUNTY_ID = ? and "
                    "SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ? and FORM_NO = ?",
                    {Value(g.ReportPeriod), Value(g.ReportYear), Value(selectionNumber(lea[4])), Value(selectionNumber(lea[0])), Value(selectionNumber(lea[1])),
                     Value(selectionNumber(program[1]))});
                d.listed = status->recordCount() > 0;
                d.decided = d.listed && printing::certifiable(*status);
                // A page prints where the form's export record carries a certificate; once one
                // is known to print, the others are left to the run.
                anyPage = anyPage || (d.decided && certificateRows(GParam, program[2], lea)->recordCount() > 0);
            });
        }
    }
    if (t.left()) return spot.restore();
    if (anyPage) t.step([&] { go = printerOrPdfReady("Certification"); });
    if (!go || t.left()) return spot.restore();

    std::string runLog;
    t.step([&] { runLog = "Certification Printing.. Date and Time " + printRunStamp().toStdString() + "\r\n\r\n"; });
    t.step([&] {
        ShowWaitMsg("Printing Certificate...");
        setEnabled(false);
        disabled = true;
    });
    // Every way out of the run gives the window back.
    auto finish = [&] {
        if (!disabled) return;
        ShowWaitMsg("");
        setEnabled(true);
        spot.restore();
        takeBackInput(*this);
        disabled = false;
    };

    for (mintProgramIndex = 0; mintProgramIndex < mintProgramCount && !t.left(); ++mintProgramIndex) {
        const auto& program = mSelectedPrograms[static_cast<size_t>(mintProgramIndex)];
        std::string groupText = "Certification Group: " + program[0] + "\r\n\r\n";
        for (mintLEAIndex = 0; mintLEAIndex < mintLEACount && !t.left(); ++mintLEAIndex) {
            const auto& lea = mSelectedLEAs[static_cast<size_t>(mintLEAIndex)];
            const Decision& d = plan[static_cast<size_t>(mintProgramIndex)][static_cast<size_t>(mintLEAIndex)];
            if (!d.listed) continue;  // no status row: no line for the LEA
            // The letter is reported generated only when its page went to the printer.
            bool printed = false;
            if (d.decided) t.step([&] { PrintCertificatePage(program[2], printed); });
            mstrLEAStatusLog += "\t" + leaLogText(lea) + (printed ? kGenerated : kFailed) + "\r\n";
        }
        groupText += mstrLEAStatusLog;
        runLog += groupText + "\r\n";
        mstrLEAStatusLog.clear();
    }
    t.step([&] {
        runLog += "\r\nPrint Operation Completed.";
        ShowWaitMsg("");
        showRunLog(runLog);
    });
    finish();
    t.step([] { Utilities::Time_Process(); });
}

void MainWindow::PrintCertificatePage(const std::string& FormGroupName, bool& printed) {
    printed = false;
    const auto& lea = mSelectedLEAs[static_cast<size_t>(mintLEAIndex)];
    GParam.FormGroupName = FormGroupName;
    auto rows = certificateRows(GParam, FormGroupName, lea);
    if (rows->recordCount() <= 0) return;  // no export record with a certificate: no page, no message

    auto report = printing::GetReport("rptcertpage");
    if (!report) return;
    printing::Report& r = *report;
    r.setDataSource(printing::ReportSource(
        std::move(rows),
        {printing::GroupLevel{"", {"CERTIFICATE"}, {}},
         printing::GroupLevel{"Command1",
                              {"CERTIFICATE", "FORM_GROUP_NAME", "FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID",
                               "SCHOOL_DISTRICT_ID", "SCHOOL_ID"},
                              {}}}));
    r.setPreviewSize({740, 520});  // rptCertPage.Init
    // The job is named for the certificate it prints, not for its layout.
    r.setCaption(printJobName(q(mSelectedPrograms[static_cast<size_t>(mintProgramIndex)][0]) + " Certificate", GParam, &lea));

    r.control(u"Section8", u"TEXT8").visible = app().gGlobalParam.UserGroup == 4;
    caption(r, "Section2", "lblCountyDist") = "County: " + q(GParam.CountyName);
    caption(r, "Section8", "lblCountyCode") = q(Format(Value(GParam.CountyID), "00"));
    caption(r, "Section2", "LBLFISCALYEAR") = "Fiscal Year: " + q(GParam.FiscalYearText);
    caption(r, "Section8", "LBLPERIOD") = q(GParam.PeriodText);
    caption(r, "Section3", "lblVersion") = QString::number(GParam.ReportYear) + "-" + q(app().gVersionText);
    caption(r, "Section3", "label4") = printing::printBanner();

    ShowWaitMsg("Printing Certificate...");
    Utilities::Time_Process();
    r.setOrientation(printing::Orientation::Portrait);
    printed = r.printReport(false);
    Utilities::Time_Process();
    Utilities::Time_Process();
    while (r.asyncCount() > 0) QCoreApplication::processEvents();
}

void MainWindow::mnu_Coe_Certification_Click() {
    Trap t("frmMain", "mnu_Coe_Certification_Click");
    // It prints nothing: without a printer neither a PDF file nor the printer message is needed.
    bool go = true;
    LeaGridSpot spot(*this);
    t.step([&] { go = bSelectionMade(false, true); });
    if (!go || t.left()) {
        spot.restore();
        return;
    }
    t.step([&] {
        saveLeaPosition();
        app().gSavedGridPositions[1] = static_cast<int16_t>(rsForm ? rsForm->absolutePosition() : adPosUnknown);
    });
    t.step([&] {
        setEnabled(false);
        ShowWaitMsg("Printing COE Certification");
        // The county office's certification has nothing of its own to print.
        ShowWaitMsg("");
        setEnabled(true);
        spot.restore();
        takeBackInput(*this);
    });
}

}  // namespace corvanta
