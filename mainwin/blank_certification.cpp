// File > Print > Blank Certification: the certification texts of each selected program, once for
// every selected LEA headed with its codes and names (or once with an empty header when no LEA
// is selected), printed at once; a summary of the run in the status window.
#include <QCoreApplication>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/utilities.h"
#include "dialogs/wait_window.h"
#include "dialogs/window_input.h"
#include "engines/interface/convert.h"
#include "engines/interface/format.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/print_steps.h"
#include "printing/print_banner.h"
#include "printing/report_factory.h"
#include "printing/report_frame.h"
#include "core/qt_text.h"

namespace corvanta {

namespace {

using printing::frame::caption;

// District ids of county offices begin so; they print the county-office text (variant 2).
const char* const kCountyOfficeDistrictPrefix = "10";


// One row for each certification text of a form. The statement ends inside its WHERE clause
// because PrintBlankCertification runs it as it stands to learn whether the program has texts, and
// again with the variant condition and the sort order appended; an ORDER BY added here would break
// that second use.
const char* const kTextsSql =
    "SELECT k.FORM_NO, k.FORM_NAME, k.FORM_DISPLAY_NAME, c.FORM_GROUP, c.SNO, "
    "c.FORM_TITLE1 AS \"TOLV_FORM_GROUP_CERT.FORM_TITLE1\", c.CERT_CONTENT "
    "FROM KVR_TOLV_FORMS k, TOLV_FORM_GROUP_CERT c WHERE c.FORM_GROUP = k.FORM_NAME AND k.FORM_NO = ?";

}  // namespace

// After a step that asks something, both go and t.left() are tested: the first tells of a refusal,
// the second of a step that ended the command.
void MainWindow::mnunew_BlankCert_Click() {
    Trap t("frmMain", "mnunew_BlankCert_Click");
    LeaGridSpot spot(*this);
    t.step([&] {
        // Reset before bSelectionMade, because a 1 found afterwards means that no LEA is selected
        // and the header stays blank; a value kept from an earlier run would be taken for that.
        mintBlankPrint = 0;
        saveLeaPosition();
        app().gSavedGridPositions[1] = static_cast<int16_t>(rsForm ? rsForm->absolutePosition() : adPosUnknown);
    });
    bool go = true;
    menus().setChecked("mnunew_BlankCert", true);
    // The tick, the disabled window and the wait message end on every way out.
    auto finish = [&] {
        setEnabled(true);
        ShowWaitMsg("");
        spot.restore();
        takeBackInput(*this);
        menus().setChecked("mnunew_BlankCert", false);
    };
    t.step([&] { go = bSelectionMade(true, true); });
    // Nothing has been disabled and no wait message shown yet, so this exit undoes only the tick
    // and the grid position instead of calling finish.
    if (!go || t.left()) {
        menus().setChecked("mnunew_BlankCert", false);
        spot.restore();
        return;
    }
    t.step([&] {
        mintLEACount = mintProgramCount = mintProgramIndex = mintLEAIndex = 0;
        mSelectedLEAs = GetSelected();
        mSelectedPrograms = GetSelectedProgram();
    });
    if (t.left() || mintLEACount == 0 || mintProgramCount == 0) return finish();
    // A PDF file in place of a printer is asked for once the selection holds something to print.
    t.step([&] { go = printerOrPdfReady("Blank Certification"); });
    if (!go || t.left()) return finish();
    t.step([&] {
        setEnabled(false);
        ShowWaitMsg("Printing Blank Certification");
    });
    t.step([&] { PrintBlankCertification(); });
    // The print run clears the wait message and enables the window at its own end; finish repeats
    // this for a run that was left halfway.
    finish();
}

// Needs the two selection arrays and their counts filled by the click handler. Programs are walked
// outside and LEAs inside; gPrintLog gathers the LEA lines of one program, runLog the finished
// sections of the whole run.
void MainWindow::PrintBlankCertification() {
    std::string& log = app().gPrintLog;
    const std::string stamp = printRunStamp().toStdString();
    log.clear();
    setEnabled(false);
    const GlobalParam& g = app().gGlobalParam;
    std::string runLog;
    for (mintProgramIndex = 0; mintProgramIndex < mintProgramCount; ++mintProgramIndex) {
        const Value formNo(selectionNumber(mSelectedPrograms[static_cast<size_t>(mintProgramIndex)][1]));
        // This first query ignores the variant: it tells whether the program has texts at all and
        // supplies its display name. With none, head stays empty and the LEA loop is skipped.
        auto texts = printing::frame::open(kTextsSql, {formNo});
        std::string head;
        if (texts->recordCount() > 0) {
            head = printing::frame::fieldText(*texts, "FORM_DISPLAY_NAME").toStdString() + "\r\n";
            for (mintLEAIndex = 0; mintLEAIndex < mintLEACount; ++mintLEAIndex) {
                const auto& lea = mSelectedLEAs[static_cast<size_t>(mintLEAIndex)];
                // rfind with position 0 is a starts-with test: "10165" gives variant 2, "65243"
                // gives 1.
                const int32_t variant = lea[0].rfind(kCountyOfficeDistrictPrefix, 0) == 0 ? 2 : 1;
                const int32_t school = selectionNumber(lea[1]);
                if (mintBlankPrint != 1) {
                    // Written before the variant's texts are looked up, so an LEA is listed even
                    // when no page follows. District 65243 with school 123456 gives "LEA:
                    // 65243-0123456"; school 0 leaves the district id alone.
                    log += "\tLEA: " + lea[0];
                    if (school != 0) log += "-" + Format(Value(school), "0000000");
                }
                auto rows = printing::frame::open(std::string(kTextsSql) + " AND c.SNO = ? ORDER BY c.rowid",
                                                  {formNo, Value(variant)});
                // The program has texts, but none of this LEA's variant: nothing to print for it.
                if (rows->recordCount() > 0) {
                    auto report = printing::makeLayout("rptCert");
                    printing::Report& r = *report;
                    // The rows move into the report here and must not be read afterwards; the job
                    // name below therefore takes the display name from texts.
                    r.setDataSource(printing::ReportSource(std::move(rows)));
                    if (mintBlankPrint != 1) {
                        caption(r, "Section1", "lblCountyName") = "County: " + q(g.CountyName);
                        caption(r, "Section1", "lblCountyID") = q(Format(Value(g.CountyID), "00"));
                        if (school > 0) {
                            caption(r, "Section1", "lblSchoolID") = q(Format(Value(school), "0000000"));
                            caption(r, "Section1", "lblDistrictName") = "District: " + q(lea[2]) + " : " + q(lea[3]);
                        } else {
                            caption(r, "Section1", "lblSchoolID").clear();
                            caption(r, "Section1", "lblDistrictName") = "District: " + q(lea[2]);
                        }
                        caption(r, "Section1", "lblDistrictID") = q(Format(Value(selectionNumber(lea[0])), "00000"));
                        for (const char16_t* code : {u"lblCountyID", u"lblDistrictID", u"lblSchoolID"})
                            r.control(u"Section1", code).visible = true;
                        caption(r, "Section1", "lblFiscalYear") = printing::frame::fiscalYearLabel(GParam.FiscalYearText);
                        caption(r, "Section1", "lblperiod") = q(g.PeriodText);
                    } else {
                        // The blank header still carries the fiscal year, but the period is
                        // emptied and the three code labels are hidden, so that no captions from
                        // the layout print there.
                        caption(r, "Section1", "lblCountyName") = "County: ";
                        caption(r, "Section1", "lblDistrictName") =
                            "District: " + q(lea[2]) + (school > 0 ? QStringLiteral(" : ") : QString());
                        caption(r, "Section1", "lblFiscalYear") = printing::frame::fiscalYearLabel(GParam.FiscalYearText);
                        caption(r, "Section1", "lblperiod").clear();
                        for (const char16_t* code : {u"lblCountyID", u"lblDistrictID", u"lblSchoolID"})
                            r.control(u"Section1", code).visible = false;
                    }
                    // The job is named for the program's certification and its LEA, not for its layout.
                    r.setCaption(printJobName(printing::frame::fieldText(*texts, "FORM_DISPLAY_NAME") + " Certification",
                                              GParam, mintBlankPrint != 1 ? &lea : nullptr));
                    caption(r, "Sec45", "Label4") = printing::printBanner();
                    caption(r, "Sec45", "lblVersion") = QString::number(GParam.ReportYear) + "-" + q(app().gVersionText);

                    QCoreApplication::processEvents();
                    Utilities::Time_Process();
                    r.setOrientation(printing::Orientation::Portrait);
                    r.printReport(false);
                    // Each round handles events at least once and goes on while the report has
                    // asynchronous work. The report is destroyed at the end of this block, so the
                    // wait has to come before that.
                    for (int i = 0; i < 3; ++i)
                        do QCoreApplication::processEvents();
                        while (r.asyncCount() > 0);
                }
                if (mintBlankPrint == 1) break;  // without an LEA a program prints once
            }
        }
        if (mintBlankPrint != 1) log += "\r\n";
        runLog += head + log + "\r\n";
        // Without this the next program's section would repeat the LEA lines of this one.
        log.clear();
    }
    const std::string summary =
        "Reports Printing.. Date & Time: " + stamp + "\r\n\r\n" + runLog + "\r\n" + " Print Operation Completed.";
    ShowWaitMsg("");
    showRunLog(summary);
    setEnabled(true);
    takeBackInput(*this);
}

}  // namespace corvanta
