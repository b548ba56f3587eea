/*
 * Registers lambdas that run the dialogs only when called, so installing them shows nothing.
 */
#include "core/user_dialogs.h"

#include "core/correction_reason_dialog.h"
#include "core/form_note_dialog.h"
#include "core/logon_dialog.h"
#include "core/prior_year.h"
#include "core/settings.h"
#include "core/startup.h"

namespace corvanta {

void installUserDialogs() {
    setLogonDialog([] { runLogonDialog(); });
    // The lambda hands on the caller's own context by reference, not a copy.
    setFormNoteDialog([](GlobalParam& context) { showFormNoteDialog(context); });
    setCorrectionReasonDialog([] { showCorrectionReasonDialog(); });
}

}  // namespace corvanta
