// File > Export > ASCII File: the main window's part of the ASCII export. It checks the
// selection (LEAs and exactly one program), hands the selected LEAs and program to the export,
// shows the report in the status window and puts the main window back in its idle state.
#include "mainwin/ascii_export_command.h"

#include <optional>

#include <QDateTime>
#include <QLocale>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "dialogs/wait_window.h"
#include "dialogs/window_input.h"
#include "engines/interface/convert.h"
#include "interchange/ascii_export.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/openers.h"
#include "mainwin/print_steps.h"
#include "mainwin/record_grid.h"

#include <QPushButton>

namespace corvanta {

namespace {

const char* const kAsciiExportMenuItem = "mnuNew_ExportASCII";

std::string asciiExportSelectionField(const std::vector<std::string>& row, size_t index) {
    return index < row.size() ? row[index] : std::string();
}

// The main window after the export, whatever its end: the list of entry screens waits for an LEA
// again, and the SELPA and batch items are hidden.
void asciiExportIdleState(MainWindow& w, LeaGridSpot& spot) {
    w.dgLEA->setColumnWidthTwips("CORRECTED", w.priorYearMode() ? 1100 : 0);
    w.setEnabled(true);
    if (!w.isEnabled()) {
        Utilities::Time_Process();
        w.setEnabled(true);
    }
    w.cmdSelection[0]->setEnabled(false);
    w.cmdSelection[1]->setEnabled(false);
    w.dgForms->setEnabled(false);
    spot.restore();
    takeBackInput(w);
    for (const char* name : {"mnuSelpaReports", "mnuCertSELPA", "mnuSELPACalc", "mnuBatchProcess"}) w.menus().hide(name);
}

}  // namespace

void mnuNew_ExportASCII_Click(MainWindow& w) {
    Trap t("frmMain", "mnuNew_ExportASCII_Click");
    std::string startTime;
    std::optional<LeaGridSpot> spot;
    t.step([&] {
        startTime = QTime::currentTime().toString("HH:mm:ss").toStdString();
        spot.emplace(w);
    });
    if (t.left()) return;
    bool go = true;
    t.step([&] {
        go = w.bSelectionMade(true, true);
        if (!go) spot->restore();
    });
    if (!go || t.left()) return;
    t.step([&] {
        app().gSavedGridPositions[1] = static_cast<int16_t>(w.rsForm ? w.rsForm->absolutePosition() : adPosUnknown);
        app().gSavedGridPositions[0] = static_cast<int16_t>(w.rsDist ? w.rsDist->absolutePosition() : adPosUnknown);
        w.mintLEACount = 0;
        w.mintProgramCount = 0;
    });
    t.step([&] {
        if (!w.rsDist || w.rsDist->absolutePosition() == adPosUnknown) {
            MessageService::critical("Operation not valid. Cannot continue");
            takeBackInput(w);
            go = false;
        }
    });
    if (!go || t.left()) return;

    t.step([&] {
        w.setEnabled(false);
        Utilities::ScreenMouseEnabled(false);
        w.mSelectedLEAs = w.GetSelected();
        Utilities::ScreenMouseEnabled(true);
    });
    t.step([&] {
        Utilities::ScreenMouseEnabled(false);
        w.mSelectedPrograms = w.GetSelectedProgram();
        Utilities::ScreenMouseEnabled(true);
        if (w.mintProgramCount != 1) {
            // None can only be a selection that changed under the check; tell it like two.
            MessageService::information("Only one program can be selected for export. Try again");
            w.setEnabled(true);
            ShowWaitMsg("");
            spot->restore();
            takeBackInput(w);
            go = false;
        }
    });
    if (!go || t.left()) return;

    interchange::AsciiExportOutcome outcome;
    bool exported = false;
    t.step([&] {
        const auto& program = w.mSelectedPrograms.front();
        const GlobalParam& g = app().gGlobalParam;
        interchange::AsciiExportRequest request;
        request.displayName = asciiExportSelectionField(program, 0);
        request.formNo = selectionNumber(asciiExportSelectionField(program, 1));
        request.tableName = asciiExportSelectionField(program, 2);
        request.year = g.ReportYear;
        request.period = g.ReportPeriod;
        request.logonUserGroup = g.LogonUserGroup;
        for (const auto& lea : w.mSelectedLEAs)
            request.leas.push_back({asciiExportSelectionField(lea, 0), asciiExportSelectionField(lea, 1),
                                    asciiExportSelectionField(lea, 4)});
        outcome = interchange::exportAsciiTable(request);
        exported = true;
    });
    t.step([&] {
        Utilities::ScreenMouseEnabled(true);
        w.setEnabled(false);
        using End = interchange::AsciiExportOutcome::End;
        if (exported && (outcome.end == End::Written || outcome.end == End::NothingToExport)) {
            const std::string date = QLocale::c().toString(QDate::currentDate(), "MMM-dd-yyyy").toStdString();
            Utilities::TransferStatus(interchange::asciiExportReport(outcome, date, startTime));
        }
    });
    t.step([&] { asciiExportIdleState(w, *spot); });
}

void installAsciiExportCommand() { setMenuCommand(kAsciiExportMenuItem, mnuNew_ExportASCII_Click); }

}  // namespace corvanta
