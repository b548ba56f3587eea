// File > Print > Blank Reports: each selected program's report layout headed with each selected
// LEA (LEAs outer, programs inner) and an empty body, to fill in by hand; with programs but no
// LEA selected, one copy per program with placeholders in the header. The run's log in the status
// window. Printing writes nothing: a form without a row for the LEA prints over a blank row made
// in memory. Any failing step, and a form without a printed form whose data holds a row, ends the
// run with "Print job cannot be completed".
#include <QCoreApplication>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "dialogs/wait_window.h"
#include "dialogs/window_input.h"
#include "engines/interface/convert.h"
#include "engines/interface/format.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/print_steps.h"
#include "printing/blank_report_headers.h"
#include "printing/print_banner.h"
#include "printing/report_factory.h"
#include "printing/report_frame.h"
#include "printing/special_reports.h"

namespace corvanta {

namespace {

using printing::BlankLeaRow;
using printing::BlankProgramRow;

const char* const kBlankReportsItem = "mnuNew_BlankReports";

std::string blankUpperText(const Value& v) {
    if (v.isNull() || v.isEmpty()) return {};
    return QString::fromStdString(textOf(v)).toUpper().toStdString();
}
std::string blankPlainText(const Value& v) { return v.isNull() || v.isEmpty() ? std::string() : textOf(v); }
Value blankFieldOr(const Recordset& rs, const char* name) { return rs.hasField(name) ? rs.value(name) : Value::null(); }

// The rows of the two lists as the run walks them, read once: walking them moves neither the
// lists nor the global context.
std::vector<BlankLeaRow> leaRowsOf(Recordset& rs) {
    std::vector<BlankLeaRow> rows;
    const int stood = rs.absolutePosition();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.push_back({blankFieldOr(rs, "SELECTED"), blankFieldOr(rs, "COUNTY_ID"), blankFieldOr(rs, "COUNTY_NAME"),
                        blankFieldOr(rs, "DISTRICT_ID"), blankFieldOr(rs, "DISTRICT_NAME"), blankFieldOr(rs, "SCHOOL_ID"),
                        blankFieldOr(rs, "SCHOOL_NAME"), blankFieldOr(rs, "SELPA_ID"), blankFieldOr(rs, "SELPA_COUNTY"),
                        blankFieldOr(rs, "DISTRICT_TYPE")});
    if (stood >= 1) rs.setAbsolutePosition(stood);
    return rows;
}

std::vector<BlankProgramRow> programRowsOf(Recordset& rs) {
    std::vector<BlankProgramRow> rows;
    const int stood = rs.absolutePosition();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.push_back({blankFieldOr(rs, "SELECTED"), blankFieldOr(rs, "FORM_NO"), blankPlainText(blankFieldOr(rs, "FORM_NAME")),
                        blankPlainText(blankFieldOr(rs, "FORM_DISPLAY_NAME")), blankPlainText(blankFieldOr(rs, "FORM_TITLE1"))});
    if (stood >= 1) rs.setAbsolutePosition(stood);
    return rows;
}

// The LEA list's line of an LEA: its district id in five digits, then the SELPA id in the SELPA
// category, else the school id in seven digits for a school.
std::string leaListLine(const BlankLeaRow& lea, int32_t userGroup) {
    std::string line = "\t" + Format(lea.districtId, "00000");
    if (userGroup == 5) line += "-" + blankPlainText(lea.selpaId);
    else if (!lea.schoolId.isNull() && !lea.schoolId.isEmpty() && CDbl(lea.schoolId) != 0)
        line += "-" + Format(lea.schoolId, "0000000");
    return line + "\r\n";
}

// The blank infant-funding reports of the SELPA administrative unit (form 102).
void printBlankInfantFunding(const BlankLeaRow& lea, const GlobalParam& own, int16_t headerKind) {
    using Print = void (*)(const std::string&, int32_t, int32_t, int32_t, int32_t, const std::string&,
                           const std::string&, const std::string&, const std::string&, int32_t, int16_t, bool, bool,
                           int16_t);
    const std::pair<const char*, Print> reports[] = {
        {"INFANTFUNDINGALLOCATIONDATA", printing::PrintInfantFundingAllocationData},
        {"INFANTFUNDINGTRANSFER", printing::PrintInfantFundingTransfer},
        {"INFANTFUNDINGJUSTIFICATION", printing::PrintInfantFundingJustification},
    };
    const std::string fiscalYear = printing::frame::fiscalYearLabel(own.FiscalYearText).toStdString();
    for (const auto& [name, print] : reports)
        print(name, CLng(Nz(lea.districtId)), CLng(Nz(lea.countyId)), app().gGlobalParam.ReportYear, own.ReportPeriod,
              fiscalYear, own.PeriodText, blankPlainText(lea.countyName), blankPlainText(lea.districtName),
              CLng(Nz(lea.schoolId)), 102, true, true, headerKind);
}

// The form's table is not in the schema: told, then the run ends.
struct NoSelectableColumns {};

}  // namespace

void MainWindow::mnuNew_BlankReports_Click() {
    LeaGridSpot spot(*this);
    mintBlankPrint = 0;
    saveLeaPosition();
    app().gSavedGridPositions[1] = static_cast<int16_t>(rsForm ? rsForm->absolutePosition() : adPosUnknown);
    menus().setChecked(kBlankReportsItem, true);
    if (!bSelectionMade(true, true)) {
        spot.restore();
        return menus().setChecked(kBlankReportsItem, false);
    }
    const bool noLea = mintBlankPrint == 1;
    auto finish = [&] {
        setEnabled(true);
        SyncRS2SavedValues();
        takeBackInput(*this);
        menus().setChecked(kBlankReportsItem, false);
    };
    mintLEACount = mintProgramCount = mintLEAIndex = mintProgramIndex = 0;
    mSelectedLEAs = GetSelected();
    if (mintLEACount != 0) mSelectedPrograms = GetSelectedProgram();
    // The selection walk moved the LEA list: the global context follows the user's row again.
    spot.restore();
    if (mintLEACount == 0 || mintProgramCount == 0) {
        ShowWaitMsg("");
        return finish();
    }
    // A PDF file in place of a printer is asked for once the selection holds something to print.
    if (!printerOrPdfReady("Blank Reports")) return finish();
    const std::string stamp = printRunStamp().toStdString();
    const std::vector<BlankLeaRow> leas = rsDist ? leaRowsOf(*rsDist) : std::vector<BlankLeaRow>{};
    const std::vector<BlankProgramRow> programs = rsForm ? programRowsOf(*rsForm) : std::vector<BlankProgramRow>{};
    setEnabled(false);
    ShowWaitMsg("Printing Blank Reports...");

    const GlobalParam& g = app().gGlobalParam;
    const int16_t headerKind = noLea ? 0 : 1;
    const printing::BlankHeaderContext headers{GParam, printing::printBanner(), noLea};
    std::string leaList, programList;
    try {
        for (const BlankLeaRow& lea : leas) {
            const std::string selected = blankUpperText(lea.selected);
            if (selected == "YES" || (noLea && selected == "NO")) {
                if (!noLea) leaList += leaListLine(lea, g.UserGroup);
                programList.clear();
                for (const BlankProgramRow& program : programs) {
                    if (blankUpperText(program.selected) != "YES") continue;
                    programList += "\t" + program.displayName + "\r\n";
                    const printing::BlankRouteChoice route =
                        printing::blankRouteFor(program.formName, blankPlainText(lea.districtType), noLea);
                    switch (route.route) {
                        case printing::BlankRoute::EntryScreen:
                            printing::PrintEntryScreenReport(
                                CLng(Nz(lea.countyId)), blankPlainText(lea.countyName), CLng(Nz(lea.districtId)),
                                blankPlainText(lea.districtName), CLng(Nz(lea.schoolId)), blankPlainText(lea.schoolName),
                                GParam.ReportYear, GParam.FiscalYearText, GParam.ReportPeriod, GParam.PeriodText,
                                static_cast<int16_t>(CLng(Nz(program.formNo))), program.formName, program.displayName,
                                program.title, program.formName, true, true, headerKind);
                            break;
                        case printing::BlankRoute::InfantFunding: printBlankInfantFunding(lea, GParam, headerKind); break;
                        case printing::BlankRoute::Generic: {
                            std::unique_ptr<printing::Report> layout;
                            if (!route.ownLayout)
                                layout = route.layout.empty() ? printing::GetReport(program.formName)
                                                              : printing::makeLayout(route.layout);
                            printing::BlankReportSource source =
                                printing::OpenBlankReportSource(program.formName, lea, GParam, g);
                            // No table (the small school funding model, a choice of schools):
                            // told, and the run ends.
                            if (!source.rows) throw NoSelectableColumns{};
                            // A form without a printed form ends the run once its data holds a
                            // row, its blank row taken back first; with no row it prints nothing.
                            printing::PrintBlankReport(std::move(layout), route, source, program, headers);
                            break;
                        }
                    }
                }
            }
            if (noLea) break;  // without an LEA the run makes one pass, on the list's first row
        }
    } catch (const NoSelectableColumns&) {
        MessageService::information(
            "Selectable columns are not defined for this entry screen or entry screen not implemented");
        ShowWaitMsg("");
        MessageService::exclamation("Print job cannot be completed");
        mintBlankPrint = 0;
        return finish();
    } catch (...) {
        ShowWaitMsg("");
        MessageService::exclamation("Print job cannot be completed");
        mintBlankPrint = 0;
        return finish();
    }

    std::string log = "Blank Reports Printing.. Date & Time: " + stamp + "\r\n\r\n";
    if (!noLea) log += "Selected LEA(s) \r\n\r\n" + leaList + "\r\n";
    log += "Selected Program(s)\r\n\r\n" + programList + "\r\n" + "Print Operation Completed.";
    mintBlankPrint = 0;
    ShowWaitMsg("");
    showRunLog(log);
    finish();
}

}  // namespace corvanta
