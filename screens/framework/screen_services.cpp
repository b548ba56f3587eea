#include "screens/framework/screen_services.h"

#include "core/message_service.h"
#include "dialogs/new_record_dialog.h"

namespace corvanta::screens {

namespace {
FormPrinter& printerSlot() {
    static FormPrinter p;
    return p;
}
RoutinePrinter& routineSlot() {
    static RoutinePrinter p;
    return p;
}
NewRecordDialog& dialogSlot() {
    static NewRecordDialog d;
    return d;
}
}  // namespace

FormPrinter setFormPrinter(FormPrinter printer) {
    FormPrinter old = std::move(printerSlot());
    printerSlot() = std::move(printer);
    return old;
}

void printForm(GlobalParam& context, const std::string& formName, bool flag) {
    if (printerSlot())
        printerSlot()(context, formName, flag);
    else
        MessageService::information(kPrintNotAvailable);
}

RoutinePrinter setRoutinePrinter(RoutinePrinter printer) {
    RoutinePrinter old = std::move(routineSlot());
    routineSlot() = std::move(printer);
    return old;
}

void printByRoutine(const std::string& routine, int32_t districtId) {
    if (routineSlot())
        routineSlot()(routine, districtId);
    else
        MessageService::information(kPrintNotAvailable);
}

NewRecordDialog setNewRecordDialog(NewRecordDialog dialog) {
    NewRecordDialog old = std::move(dialogSlot());
    dialogSlot() = std::move(dialog);
    return old;
}

void showNewRecordDialog(GlobalParam& context) {
    if (dialogSlot()) {
        dialogSlot()(context);
        return;
    }
    NewRecordWindow dialog;
    dialog.GParam = &context;
    dialog.exec();
}

}  // namespace corvanta::screens
