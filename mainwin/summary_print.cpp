// File > Print > Summary: the summary report of every selected program that has one, the others
// logged as not applicable; the run's log in the status window. The LEA selection plays no part:
// each summary reads the rows of the logged-on user's county, district or school.
#include <algorithm>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "dialogs/wait_window.h"
#include "dialogs/window_input.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/print_steps.h"
#include "printing/report_frame.h"
#include "printing/summary_report.h"

namespace corvanta {

namespace {

// Membership is tested twice in a run: first to decide whether a program is probed for rows, then
// to decide whether it prints or gets a log line. Both tests read this one list, so a number added
// here changes both together.
constexpr int32_t kWithSummary[] = {21, 22, 23, 25, 29, 30, 41, 43, 47, 50, 95};

// The log line of a program without a summary: its tabs and status by form number.
std::string notApplicableLine(int32_t formNo, const std::string& displayName) {
    struct Rule {
        std::vector<int32_t> forms;
        int tabs;
        const char* status;
    };
    // No form number stands in two rows, so the order of the rows does not matter. The first row
    // is kept apart from the other four-tab row because its status ends in a space.
    static const Rule rules[] = {
        {{24, 88, 89}, 4, " - Not Applicable "},
        {{110, 212}, 1, " - Not Applicable"},
        {{80, 111}, 2, " - Not Applicable"},
        {{28, 49, 55, 90, 92, 112}, 3, " - Not Applicable"},
        {{7, 27, 45, 48, 100}, 4, " - Not Applicable"},
        {{96, 102}, 5, " - Not Applicable"},
        {{26, 94, 101}, 6, " - Not Applicable"},
    };
    // A form found in no row keeps these defaults. Form 110, by contrast, takes one tab: a tab,
    // the name, a tab, " - Not Applicable" and two line ends.
    int tabs = 5;
    const char* status = " - Not Applicable";
    for (const Rule& r : rules)
        if (std::find(r.forms.begin(), r.forms.end(), formNo) != r.forms.end()) {
            tabs = r.tabs;
            status = r.status;
            break;
        }
    return "\t" + displayName + std::string(static_cast<size_t>(tabs), '\t') + status + "\r\n\r\n";
}

}  // namespace

// Goes over the selected programs twice: once to learn whether a summary has rows, which settles
// the printer question, and once to print or log them in turn. A return inside a step's lambda
// leaves only that step, so a refusal travels out through `go` and is tested after the step.
void MainWindow::mnuNew_SummaryPrint_Click() {
    Trap t("frmMain", "mnuNew_SummaryPrint_Click");
    LeaGridSpot spot(*this);
    t.step([&] {
        saveLeaPosition();
        app().gSavedGridPositions[1] = static_cast<int16_t>(rsForm ? rsForm->absolutePosition() : adPosUnknown);
    });
    bool go = true;
    t.step([&] { go = bSelectionMade(false, true); });
    if (!go || t.left()) return;
    t.step([&] {
        if (!rsDist || rsDist->absolutePosition() == adPosUnknown) {
            MessageService::critical("Operation not valid. Cannot continue");
            takeBackInput(*this);
            go = false;
        }
    });
    if (!go || t.left()) return;

    QString stamp;
    t.step([&] {
        // Taken before the first program prints, so the log's heading carries the time of the
        // start, not of the end.
        stamp = printRunStamp();
        // The log and the counters outlive a run, so what the last one left must go first. The
        // program count has to be zeroed before GetSelectedProgram, since it is tested right after
        // that call.
        app().gPrintLog.clear();
        mintLEACount = 0;
        mintProgramCount = 0;
    });
    t.step([&] { mSelectedPrograms = GetSelectedProgram(); });
    if (t.left()) return;
    if (mintProgramCount == 0) {
        MessageService::information("Select one or more program(s) and try again");
        setEnabled(true);
        ShowWaitMsg("");
        spot.restore();
        takeBackInput(*this);
        return;
    }
    // A PDF file in place of a printer is asked for only when some selected program's summary has
    // rows to print (one count per program); else the run's log alone tells the user so.
    bool anyRows = false;
    for (size_t p = 0; p < mSelectedPrograms.size() && !anyRows && !t.left(); ++p)
        t.step([&] {
            const int32_t formNo = selectionNumber(mSelectedPrograms[p][1]);
            if (std::find(std::begin(kWithSummary), std::end(kWithSummary), formNo) == std::end(kWithSummary)) return;
            auto row = printing::frame::open("select FORM_NAME from kvr_tolv_forms where form_no = ?", {Value(formNo)});
            // A form number without a row in the table counts as nothing to print here, and its
            // FORM_NAME is not read; the printing pass below raises an error for it instead.
            anyRows = row->recordCount() > 0 &&
                      printing::summaryHasRows(printing::frame::fieldText(*row, "FORM_NAME").toStdString(), app().gGlobalParam);
        });
    // With no rows found, `go` is still true from the earlier steps, so the run goes on to its log
    // without asking.
    if (anyRows) t.step([&] { go = printerOrPdfReady("Summary"); });
    if (!go || t.left()) {
        spot.restore();
        return;
    }

    // The loop below ends early through its condition, not by a return, so the window is enabled
    // again also when t.left() turns true.
    setEnabled(false);
    for (mintProgramIndex = 0; mintProgramIndex < mintProgramCount && !t.left(); ++mintProgramIndex) {
        // The index runs to mintProgramCount and is not checked against the list, so the count
        // must not exceed the size of mSelectedPrograms.
        const auto& program = mSelectedPrograms[static_cast<size_t>(mintProgramIndex)];
        t.step([&] {
            const int32_t formNo = selectionNumber(program[1]);
            auto row = printing::frame::open("select * from kvr_tolv_forms where form_no = ?", {Value(formNo)});
            if (row->recordCount() <= 0) throw VbError(3021, "Either BOF or EOF is True, or the current record has been deleted. "
                                                             "Requested operation requires a current record.");
            auto field = [&](const char* name) { return printing::frame::fieldText(*row, name).toStdString(); };
            if (std::find(std::begin(kWithSummary), std::end(kWithSummary), formNo) != std::end(kWithSummary))
                printing::mnuFile_Summary_Print_Click(field("FORM_NAME"), field("FORM_TITLE1"),
                                                      field("FORM_DISPLAY_NAME"), GParam);
            else
                app().gPrintLog += notApplicableLine(formNo, field("FORM_DISPLAY_NAME"));
        });
    }
    t.step([&] {
        // The text is copied before the shared log is cleared; the other way round the window
        // would show an empty run.
        const std::string run = app().gPrintLog + "\r\n";
        app().gPrintLog.clear();
        showRunLog("Summary Reports Printing.. Date & Time: " + stamp.toStdString() + "\r\n\r\n" + run +
                   "\r\n Print Operation Completed.");
    });
    setEnabled(true);
    spot.restore();
    takeBackInput(*this);
}

void MainWindow::mnuFile_Summary_Print_Click(const std::string& FormName, const std::string& FormTitle,
                                             const std::string& DisplayName) {
    // The qualifier is needed: without it the name would resolve to this member, which takes three
    // arguments.
    printing::mnuFile_Summary_Print_Click(FormName, FormTitle, DisplayName, GParam);
}

}  // namespace corvanta
