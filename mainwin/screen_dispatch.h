#pragma once
// The entry-screen dispatch by form name: one table maps each catalogue form name to the tests
// that decide whether the form applies to the current LEA and to the window that opens for it.
// Windows come from the screen registry (screens register themselves by form name) and, for the
// small-school funding model, from the main window's opener; a form whose window is not there
// yet is answered as still being built.
#include <functional>
#include <string>
#include <vector>

#include "core/global_param.h"

class QWidget;

namespace corvanta {

// The texts of the LEA list's current row by column name (district_id, SELPA_AU_REGION, SELPA_ID).
using LeaRowText = std::function<std::string(const std::string& column)>;

struct DispatchInput {
    std::string formName;       // upper case
    GlobalParam& context;       // the global context: read, and the grade facts written
    GlobalParam& mainContext;   // the main window's own context, handed to the funding model
    LeaRowText leaText;
    QWidget* parent = nullptr;  // owner of the window created
};

struct DispatchResult {
    enum class Kind {
        Open,           // `show` opens the form's window modally and returns when it has closed
        NothingToOpen,  // the form applies and has no window: the launch goes on as after a close
        NotApplicable,  // "This entry screen is not applicable for ..."
        UnderProcess,   // a name outside the table, or a window not built yet
        LookupFailed,   // a test could not read the LEA directory; `error` says why
    };
    Kind kind = Kind::NothingToOpen;
    std::function<void()> show;
    std::string error;
};

// Runs the tests of the form's row in order and creates its window when all of them hold.
DispatchResult dispatchEntryScreen(DispatchInput& in);

// The form names of the table, in its order.
std::vector<std::string> dispatchedFormNames();
// The form names whose row has a window (registered screens or the funding model).
std::vector<std::string> formNamesWithWindows();

}  // namespace corvanta
