// File > Print > Reports: the filled entry-screen report of every selected program for every
// selected LEA (programs outer, LEAs inner), printed at once; the run's log in the status window.
// Each LEA is put into the global context and the window's own copy before its print routine runs.
#include <algorithm>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "dialogs/wait_window.h"
#include "dialogs/window_input.h"
#include "engines/interface/convert.h"
#include "engines/interface/format.h"
#include "engines/interface/vb_error.h"
#include "mainwin/main_window.h"
#include "mainwin/print_steps.h"
#include "printing/print_form.h"
#include "printing/report_frame.h"
#include "printing/special_reports.h"

namespace corvanta {

namespace {

// Forms whose report is of one school: the LEA's school id and name go into the context.
constexpr int32_t kReportsSchoolForms[] = {41, 43, 45, 47, 48, 49, 50, 55};
// The SELPA forms: the LEA's school id, the name left as it was; the log names the LEA type.
constexpr int32_t kReportsSelpaForms[] = {100, 101, 102};

// The list is taken by reference to an array, so its length N comes from the type and a number can
// be added to a list without changing a count.
template <size_t N> bool formAmong(const int32_t (&list)[N], int32_t v) {
    return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

std::string reportsFieldText(Recordset& rs, const char* name) { return printing::frame::fieldText(rs, name).toStdString(); }

// True only while one print routine of the run prints; also when it fails.
struct PrintingSelectedReports {
    PrintingSelectedReports() { app().gBatchReportPrinting = true; }
    // Runs when a print routine throws as well. The three routines that set gPrintCaller to MAIN
    // would otherwise leave it set after a failure; a caller set to something else is kept.
    ~PrintingSelectedReports() {
        app().gBatchReportPrinting = false;
        if (app().gPrintCaller == "MAIN") app().gPrintCaller.clear();
    }
};

// Raises the error number 3021 that ADO gives when a field is read without a current record.
// PrintSelectedReports does not catch it, so one missing form or LEA row ends the whole run and
// not just that entry.
[[noreturn]] void reportsNoCurrentRecord() {
    throw VbError(3021, "Either BOF or EOF is True, or the current record has been deleted. "
                        "Requested operation requires a current record.");
}

// The three infant-funding reports of form 102, each after its heading line in the log.
void printInfantFundingSet(const GlobalParam& g, const GlobalParam& own) {
    using Print = void (*)(const std::string&, int32_t, int32_t, int32_t, int32_t, const std::string&,
                           const std::string&, const std::string&, const std::string&, int32_t, int16_t, bool, bool,
                           int16_t);
    // The three routines take the same arguments, so one table of heading, report name and
    // function serves them all; a further part has to match the Print signature.
    struct Part {
        const char* heading;
        const char* reportName;
        Print print;
    };
    static const Part parts[] = {
        {" Infant Funding Allocation ", "INFANTFUNDINGALLOCATIONDATA", printing::PrintInfantFundingAllocationData},
        {" Infant Funding Transfer ", "INFANTFUNDINGTRANSFER", printing::PrintInfantFundingTransfer},
        {" Infant Funding Justification ", "INFANTFUNDINGJUSTIFICATION", printing::PrintInfantFundingJustification},
    };
    const std::string fiscalYear = printing::frame::fiscalYearLabel(own.FiscalYearText).toStdString();
    for (const Part& p : parts) {
        // The heading goes in before the call, so anything the routine appends to the log stands
        // below it.
        app().gPrintLog += std::string("\r\n\t\t") + p.heading;
        p.print(p.reportName, g.DistrictID, g.CountyID, g.ReportYear, own.ReportPeriod, fiscalYear, own.PeriodText,
                g.CountyName, g.DistrictName, g.SchoolId, static_cast<int16_t>(g.FormNo), true, false, 1);
    }
}

}  // namespace

void MainWindow::mnuNew_Reports_Click() {
    Trap t("frmMain", "mnuNew_Reports_Click");
    LeaGridSpot spot(*this);
    bool go = true;
    // The selection is checked before a PDF file is asked for in place of a printer.
    t.step([&] { go = bSelectionMade(true, true); });
    // Asked only after the selection was accepted, so a run that cannot start does not ask for a
    // printer or a file.
    if (go && !t.left()) t.step([&] { go = printerOrPdfReady("Reports"); });
    if (!go || t.left()) {
        spot.restore();
        return;
    }
    t.step([&] {
        // Slot 1 keeps the place in the program list, or adPosUnknown when no list is open. It is
        // saved before the run starts.
        app().gSavedGridPositions[1] = static_cast<int16_t>(rsForm ? rsForm->absolutePosition() : adPosUnknown);
        saveLeaPosition();
    });
    t.step([&] { setEnabled(false); });
    t.step([&] { PrintSelectedReports(); });
    if (t.left()) return;
    // PrintSelectedReports enables the window itself on its other normal ways out, but not when it
    // returns for a missing LEA list; this line covers that case.
    setEnabled(true);
    spot.restore();
    takeBackInput(*this);
    hideSelpaAndBatchItems();
}

void MainWindow::PrintSelectedReports() {
    AppState& a = app();
    GlobalParam& g = a.gGlobalParam;
    // Taken before the first report, so the log shows when the run began and not when it ended.
    const std::string stamp = printRunStamp().toStdString();
    // gPrintLog is shared by the whole program and the print routines append to it, so text left
    // from earlier printing would appear under the first program.
    a.gPrintLog.clear();
    mintLEACount = 0;
    mintProgramCount = 0;
    if (!rsDist || rsDist->absolutePosition() == adPosUnknown) {
        MessageService::critical("Operation not valid. Cannot continue");
        return;
    }
    // The loops below run to mintLEACount and mintProgramCount and index these two lists with
    // them, so neither count may exceed the length of its list.
    mSelectedLEAs = GetSelected();
    mSelectedPrograms = GetSelectedProgram();
    // Only the programs are counted here. With no LEA the inner loop would not run, and the log
    // would hold just the program names.
    if (mintProgramCount == 0) {
        MessageService::information("Select one or more program(s) and try again");
        setEnabled(true);
        ShowWaitMsg("");
        takeBackInput(*this);
        return;
    }
    ShowWaitMsg("Printing Reports");
    setEnabled(false);

    std::string run;
    for (mintProgramIndex = 0; mintProgramIndex < mintProgramCount; ++mintProgramIndex) {
        const auto& program = mSelectedPrograms[static_cast<size_t>(mintProgramIndex)];
        // Element 1 of a program's selection is its form number. It is bound as a parameter, as
        // are the LEA's numbers in the query below.
        auto form = printing::frame::open("select * from kvr_tolv_forms where form_no = ?",
                                          {Value(selectionNumber(program[1]))});
        if (form->recordCount() <= 0) reportsNoCurrentRecord();
        // The form's number, names and title go into the global context once per program, ahead of
        // the LEA loop, because each LEA copies them from there into GParam.
        g.FormNo = CLng(form->value("form_no"));
        g.FormDisplayName = reportsFieldText(*form, "form_display_name");
        g.formname = reportsFieldText(*form, "form_name");
        g.FormDisplayTitle = reportsFieldText(*form, "form_title1");
        std::string block = reportsFieldText(*form, "FORM_DISPLAY_NAME") + "\r\n";

        for (mintLEAIndex = 0; mintLEAIndex < mintLEACount; ++mintLEAIndex) {
            const auto& lea = mSelectedLEAs[static_cast<size_t>(mintLEAIndex)];
            // In a selected LEA, element 0 is the district number, 1 the school number and 4 the
            // county number; together with the report year they find its row.
            const Value county(selectionNumber(lea[4])), district(selectionNumber(lea[0])),
                school(selectionNumber(lea[1]));
            auto row = printing::frame::open(
                "select * from qel_leas where FISCAL_YEAR = ? and COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and "
                "SCHOOL_ID = ? and stat_type = 'OPEN'",
                {Value(g.ReportYear), county, district, school});
            // Only rows with the status OPEN are found, so an LEA that was selected but has no
            // open row for the report year ends the run here.
            if (row->recordCount() <= 0) reportsNoCurrentRecord();
            g.DistrictID = CLng(row->value("school_district_id"));
            g.CountyID = CLng(row->value("county_id"));
            // The row was searched by this same year, so the value does not change and the next
            // LEA is looked up in the same year.
            g.ReportYear = CLng(row->value("fiscal_year"));
            g.CountyName = reportsFieldText(*row, "county_name");
            g.DistrictName = reportsFieldText(*row, "school_district_name");
            if (formAmong(kReportsSchoolForms, g.FormNo)) {
                g.SchoolId = CLng(row->value("SCHOOL_ID"));
                g.SchoolName = reportsFieldText(*row, "school_name");
            } else if (formAmong(kReportsSelpaForms, g.FormNo)) {
                g.SchoolId = CLng(row->value("SCHOOL_ID"));
            } else {
                // The context lives on from one program to the next, so the school number of an
                // earlier school form must be reset. After form 41 has left a school number there,
                // form 94 starts with 0.
                g.SchoolId = 0;
            }
            // Starting from a fresh GlobalParam means that a field CopyTo does not fill holds its
            // default and not the value of the LEA before. The copy comes after the context is
            // complete and before any routine gets GParam.
            GParam = GlobalParam();
            g.CopyTo(GParam);

            // Every LEA's entry goes in before its routine runs and stays, whatever the routine
            // appends: a form without a layout, for one, appends nothing and leaves the entry bare.
            a.gPrintLog += "\tLEA: " + lea[0];
            // School numbers are padded to seven digits: district 7654321 with school 12345 gives
            // 7654321-0012345. With school 0 the district stands alone.
            if (formAmong(kReportsSelpaForms, g.FormNo)) a.gPrintLog += "-" + lea[6];
            else if (CLng(school) != 0) a.gPrintLog += "-" + Format(school, "0000000");

            int32_t districtCode = CLng(district);
            {
            // The extra braces end this object's life right after the routine, so the batch flag
            // is already off when the wait message is renewed.
            const PrintingSelectedReports printingNow;
            switch (g.FormNo) {
                case 110:
                case 111:
                case 112:
                    // These three routines get only the district code as an argument; the caller's
                    // name is passed through the shared gPrintCaller, which therefore has to be
                    // set before the call.
                    a.gPrintCaller = "MAIN";
                    if (g.FormNo == 110) printing::PrintNSCHSADA(districtCode);
                    else if (g.FormNo == 111) printing::PrintNSESADA(districtCode);
                    else printing::PrintNSHSADA(districtCode);
                    a.gPrintCaller.clear();
                    break;
                case 55: {
                    // Here the caller's name is handed over as an argument from a local variable,
                    // so gPrintCaller stays as it is.
                    std::string caller = "MAIN";
                    printing::PrintSciCs(districtCode, caller);
                    break;
                }
                case 102: printInfantFundingSet(g, GParam); break;
                case 94:
                    // The district and school names come from the selection (elements 2 and 3),
                    // not from the context. The school number does too, because form 94 is in
                    // neither school list and g.SchoolId is 0 for it.
                    printing::PrintEntryScreenReport(GParam.CountyID, GParam.CountyName, districtCode, lea[2], CLng(school),
                                                     lea[3], GParam.ReportYear, GParam.FiscalYearText, GParam.ReportPeriod,
                                                     GParam.PeriodText, static_cast<int16_t>(g.FormNo), g.formname,
                                                     g.FormDisplayName, g.FormDisplayTitle, g.formname, true, false, 0);
                    break;
                // Every other form is printed from GParam alone, apart from its name, so what was
                // copied above decides which LEA appears on it.
                default: printing::mPrintForm(GParam, g.formname, false); break;
            }
            }
            ShowWaitMsg("");
            ShowWaitMsg("Printing Reports");
        }
        a.gPrintLog += "\r\n";
        // gPrintLog now holds the entries of this program's LEAs, and block already begins with
        // the program's name. For two LEAs that makes the name, the two entries and an empty line.
        block += a.gPrintLog;
        run += block + "\r\n";
        // Without this the next program's block would repeat the entries of this one.
        a.gPrintLog.clear();
    }
    const std::string log = "Reports Printing.. Date & Time: " + stamp + "\r\n\r\n" + run + "\r\n" +
                            " Print Operation Completed.";
    ShowWaitMsg("");
    // The log is shown once for the whole run, after the wait message is gone; until then it
    // exists only in the local text.
    showRunLog(log);
    setEnabled(true);
    takeBackInput(*this);
}

}  // namespace corvanta
