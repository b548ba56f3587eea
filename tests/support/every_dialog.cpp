#include "support/every_dialog.h"

#include "batch/batch_window.h"
#include "core/app_state.h"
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

namespace corvanta::testing {

std::vector<std::pair<const char*, MakeDialog>> everyDialog() {
    return {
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
}

}  // namespace corvanta::testing
