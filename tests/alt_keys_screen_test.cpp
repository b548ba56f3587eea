// A key pressed with Alt never types into a box of the program's dialogs: in each of them, every
// box that shows its text to the keyboard (one-line and multi-line text boxes, spin boxes,
// editable combo boxes) refuses Alt with a character, while the same character typed with AltGr,
// as X11 reports it (no Alt) and as other platforms do (Ctrl+Alt), goes in.
#include <functional>
#include <map>
#include <memory>
#include <set>

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QtTest/QTest>

#include "batch/batch_window.h"
#include "dialogs/contact_dialog.h"
#include "dialogs/correction_reason_dialog.h"
#include "dialogs/form_note_dialog.h"
#include "dialogs/logon_dialog.h"
#include "dialogs/new_record_dialog.h"
#include "dialogs/questions_dialog.h"
#include "dialogs/status_window.h"
#include "interchange/ascii_import_window.h"
#include "interchange/export_window.h"
#include "interchange/import_window.h"
#include "interchange/reconciliation_window.h"
#include "interchange/reference_update_window.h"
#include "interchange/upload_window.h"
#include "printing/print_dialog.h"
#include "printing/printer_setup.h"
#include "screens/district/small_school_model_window.h"
#include "screens/selpa/gate_charter_dialog.h"
#include "screens/selpa/selpa_params_window.h"
#include "support/main_window_fixture.h"

namespace alt_keys_screen_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// What a box shows of its text to the keyboard's input; null for a widget that takes no typing
// (buttons, fixed lists, tables).
QVariant typedText(QWidget& w) { return w.inputMethodQuery(Qt::ImSurroundingText); }

// The widgets of the window a user can put the focus on and type into.
std::vector<QWidget*> typingBoxes(QWidget& window) {
    std::vector<QWidget*> boxes;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (w->focusProxy()) continue;  // the box inside a spin or combo box: its owner takes the keys
        if (typedText(*w).isValid()) boxes.push_back(w);
    }
    return boxes;
}

std::string boxName(QWidget& window, QWidget& box) {
    return window.objectName().toStdString() + "." + box.objectName().toStdString() + " (" +
           box.metaObject()->className() + ")";
}

class AltKeysTest : public MainWindowFixture {};

TEST_F(AltKeysTest, NoBoxOfAnyDialogTakesAKeyPressedWithAlt) {
    logOnAs(2);
    open();
    using Make = std::function<std::unique_ptr<QWidget>()>;
    const std::vector<Make> windows = {
        [] { return std::make_unique<FormNoteWindow>(); },
        [] { return std::make_unique<CorrectionReasonWindow>(); },
        [] { return std::make_unique<StatusWindow>(); },
        [] { return std::make_unique<ContactWindow>(); },
        [] { return std::make_unique<NewRecordWindow>(); },
        [] { return std::make_unique<LogonWindow>(); },
        [] { return std::make_unique<QuestionsWindow>(); },
        [] { return std::make_unique<printing::PrinterSetupDialog>(); },
        [] { return std::make_unique<printing::PrintDialog>(3); },
        [] {
            // Its tax parameters shown, as the user opens them.
            auto w = std::make_unique<batch::BatchWindow>();
            w->cmdTax->click();
            return std::unique_ptr<QWidget>(std::move(w));
        },
        [] { return std::make_unique<screens::GateCharterDialog>(); },
        [] { return std::make_unique<screens::SelpaParamsWindow>(); },
        [] { return std::make_unique<screens::FundingModelWindow>(); },
        [] { return std::make_unique<interchange::ExportWindow>(); },
        [] { return std::make_unique<interchange::ImportWindow>(); },
        [] { return std::make_unique<interchange::AsciiImportWindow>(); },
        [] { return std::make_unique<interchange::ReferenceUpdateWindow>(); },
        [] { return std::make_unique<interchange::UploadWindow>(); },
        [] { return std::make_unique<interchange::ReconciliationWindow>(); },
    };
    // A digit: every box that takes typing takes it, the spin boxes and the entry figures included.
    // Another digit for each, so that each changes what the one before typed.
    struct Press { const char* what; Qt::Key key; Qt::KeyboardModifiers modifiers; };
    const std::vector<Press> altGr{{"AltGr (X11)", Qt::Key_8, Qt::GroupSwitchModifier},
                                   {"AltGr (as Ctrl+Alt)", Qt::Key_9, Qt::ControlModifier | Qt::AltModifier}};
    std::vector<std::string> typedWithAlt;
    std::map<std::string, std::set<std::string>> typedWithAltGr;  // per AltGr form, the kinds of box
    for (const Make& make : windows) {
        std::unique_ptr<QWidget> shown = make();
        shown->show();
        for (QWidget* box : typingBoxes(*shown)) {
            box->setFocus();
            // Each key goes over the whole text, so that a spin box's range never refuses it.
            const auto selectAll = [box] { QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier); };
            selectAll();
            const QVariant before = typedText(*box);
            QTest::keyClick(box, Qt::Key_7, Qt::AltModifier);
            QTest::keyClick(box, Qt::Key_7, Qt::AltModifier | Qt::ShiftModifier);
            QTest::keyClick(box, Qt::Key_7, Qt::AltModifier | Qt::KeypadModifier);
            if (typedText(*box) != before) typedWithAlt.push_back(boxName(*shown, *box));
            for (const Press& p : altGr) {
                selectAll();
                const QVariant was = typedText(*box);
                QTest::keyClick(box, p.key, p.modifiers);
                if (typedText(*box) != was) typedWithAltGr[p.what].insert(box->metaObject()->className());
            }
        }
        shown->hide();
    }
    EXPECT_EQ(typedWithAlt, std::vector<std::string>{});
    // Each kind of box the dialogs hold still takes AltGr.
    const std::set<std::string> kinds{"QLineEdit", "QPlainTextEdit", "QSpinBox", "corvanta::BoundCombo",
                                      "corvanta::MaskedBox", "corvanta::screens::NumericBox"};
    for (const Press& p : altGr) EXPECT_EQ(typedWithAltGr[p.what], kinds) << p.what;
}

}  // namespace

}  // namespace alt_keys_screen_test
