// Every dialog and window of the program at the desktop's font, 9 to 14 pt, as a user sees it
// opened: each label and button shows its text whole, clear of the controls beside it.
#include <functional>
#include <memory>

#include <QDialog>

#include "core/app_state.h"

#include "batch/batch_window.h"
#include "dialogs/about_box.h"
#include "dialogs/contact_dialog.h"
#include "dialogs/correction_reason_dialog.h"
#include "dialogs/form_note_dialog.h"
#include "dialogs/logon_dialog.h"
#include "dialogs/message_box.h"
#include "dialogs/new_record_dialog.h"
#include "dialogs/questions_dialog.h"
#include "dialogs/status_window.h"
#include "interchange/ascii_import_window.h"
#include "interchange/export_window.h"
#include "interchange/import_window.h"
#include "interchange/reconciliation_window.h"
#include "interchange/reference_update_window.h"
#include "interchange/upload_window.h"
#include "printing/printer_setup.h"
#include "screens/charter/block_grant_print_choice.h"
#include "screens/district/small_school_model_window.h"
#include "screens/selpa/gate_charter_dialog.h"
#include "screens/selpa/infant_print_choice.h"
#include "screens/selpa/selpa_params_window.h"
#include "support/desktop_font.h"
#include "support/main_window_fixture.h"
#include "support/user_dialogs_fixture.h"
#include "support/whole_texts.h"

namespace window_texts_screen_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

class WindowTextsTest : public MainWindowFixture {};

TEST_F(WindowTextsTest, EveryDialogShowsItsTextsWholeAtEveryDesktopFontSize) {
    logOnAs(2);
    open();
    using Make = std::function<std::unique_ptr<QWidget>()>;
    const std::vector<std::pair<const char*, Make>> windows = {
        {"about", [] { return std::make_unique<AboutWindow>(); }},
        {"form note", [] { return std::make_unique<FormNoteWindow>(); }},
        {"status", [] { return std::make_unique<StatusWindow>(); }},
        {"correction reason", [] { return std::make_unique<CorrectionReasonWindow>(); }},
        {"contact", [] { return std::make_unique<ContactWindow>(); }},
        {"new record", [] { return std::make_unique<NewRecordWindow>(); }},
        {"logon", [] { return std::make_unique<LogonWindow>(); }},
        {"questions", [] { return std::make_unique<QuestionsWindow>(); }},
        {"answer box", [] { return std::make_unique<MessageBoxForm>("Overwrite?", "Import"); }},
        {"printer setup", [] { return std::make_unique<printing::PrinterSetupDialog>(); }},
        {"batch", [] { return std::make_unique<batch::BatchWindow>(); }},
        {"GATE charter", [] { return std::make_unique<screens::GateCharterDialog>(); }},
        {"block grant print", [] { return std::make_unique<screens::BlockGrantPrintChoice>(); }},
        {"SELPA parameters", [] { return std::make_unique<screens::SelpaParamsWindow>(); }},
        {"funding model", [] { return std::make_unique<screens::FundingModelWindow>(); }},
        {"export", [] { return std::make_unique<interchange::ExportWindow>(); }},
        {"import", [] { return std::make_unique<interchange::ImportWindow>(); }},
        {"ASCII import", [] { return std::make_unique<interchange::AsciiImportWindow>(); }},
        {"Get Latest", [] { return std::make_unique<interchange::ReferenceUpdateWindow>(); }},
        {"upload", [] { return std::make_unique<interchange::UploadWindow>(); }},
        {"infant print", [] { return std::make_unique<screens::InfantPrintChoice>(app().gGlobalParam); }},
        {"reconciliation", [] { return std::make_unique<interchange::ReconciliationWindow>(); }},
    };
    for (int points = 9; points <= 14; ++points) {
        DesktopFontSize desktop(points);
        for (const auto& [what, make] : windows) {
            SCOPED_TRACE(std::string(what) + " at " + std::to_string(points) + " pt");
            std::unique_ptr<QWidget> shown = make();
            shown->show();
            EXPECT_EQ(textsNotWhole(*shown), std::vector<std::string>{});
            if (points == 9 || points == 14) snapshot(*shown, "texts-" + std::string(what) + "-" + std::to_string(points) + "pt");
            shown->hide();
        }
    }
}

}  // namespace

}  // namespace window_texts_screen_test
