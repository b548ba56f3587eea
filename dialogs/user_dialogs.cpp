#include "dialogs/user_dialogs.h"

#include "dialogs/correction_reason_dialog.h"
#include "dialogs/form_note_dialog.h"
#include "dialogs/logon_dialog.h"
#include "dialogs/message_box.h"
#include "dialogs/status_window.h"
#include "core/message_service.h"
#include "core/prior_year.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/window_owner.h"

namespace corvanta {

void installUserDialogs() {
    setLogonDialog([] { runLogonDialog(); });
    setFormNoteDialog([](GlobalParam& context) { showFormNoteDialog(context); });
    setCorrectionReasonDialog([] { showCorrectionReasonDialog(); });
    setMessageWindows(
        [](const std::string& text, const std::string& caption) {
            MessageBoxForm box(QString::fromStdString(displayLines(text)), QString::fromStdString(caption),
                               boxOwner());
            box.exec();
            return box.answer();
        },
        [](const std::string& text) {
            StatusWindow w(boxOwner());
            w.setStatusText(QString::fromStdString(text));
            w.exec();
        });
}

}  // namespace corvanta
