// One access key per command in every window: the main window of each logon group, every dialog
// of the program and the import, export and update windows, as a user sees them (the entry screens
// are walked page by page with their help topics). Alt with a letter used twice only moves the focus
// between the two instead of doing either. Each of these windows, made as small as it lets the
// user make it, still shows all its buttons.
#include <functional>
#include <memory>

#include <QDialog>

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
#include "screens/selpa/selpa_params_window.h"
#include "support/access_keys.h"
#include "support/least_size.h"
#include "support/main_window_fixture.h"

namespace access_keys_screen_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

class AccessKeysTest : public MainWindowFixture {};

TEST_F(AccessKeysTest, TheMainWindowOfEveryGroupUsesEachKeyOnce) {
    for (int contact : {1, 2, 5, 7, 9}) {
        SCOPED_TRACE("contact " + std::to_string(contact));
        logOnAs(contact);
        open();
        EXPECT_EQ(repeatedAccessKeys(w()), std::vector<std::string>{});
        EXPECT_EQ(buttonsCutAtLeastSize(w()), std::vector<std::string>{});
        delete window.data();
        settle();
    }
}

TEST_F(AccessKeysTest, EveryDialogUsesEachKeyOnce) {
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
        {"reconciliation", [] { return std::make_unique<interchange::ReconciliationWindow>(); }},
    };
    for (const auto& [what, make] : windows) {
        SCOPED_TRACE(what);
        std::unique_ptr<QWidget> shown = make();
        shown->show();
        EXPECT_EQ(repeatedAccessKeys(*shown), std::vector<std::string>{});
        EXPECT_EQ(buttonsCutAtLeastSize(*shown), std::vector<std::string>{});
        shown->hide();
    }
}

}  // namespace

}  // namespace access_keys_screen_test
