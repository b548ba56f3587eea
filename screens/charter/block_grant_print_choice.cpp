/*
 * Runs a small modal dialog whose two options write 1 or 2 into the shared gBlockGrantPrintChoice
 * as soon as they are clicked. Print closes the dialog only once that value differs from 999,
 * while Close leaves it as it stands. The value outlives the dialog, which is how the choice
 * reaches the rest of the program.
 */
#include "screens/charter/block_grant_print_choice.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/design_layout.h"
#include "core/twips.h"

namespace corvanta::screens {

namespace {
constexpr const char* kBlockGrantPrintChoiceModule = "frmCharterBlockGrantPrint";
// Must stay different from the 1 and 2 the options store, or Print would refuse a real choice.
constexpr int16_t kNoChoice = 999;
}  // namespace

BlockGrantPrintChoice::BlockGrantPrintChoice(QWidget* parent) : QDialog(parent) {
    setObjectName(kBlockGrantPrintChoiceModule);
    setWindowTitle(QStringLiteral("Block Grant COE"));
    // The form's places; a text the desktop's font makes larger widens its control and the window.
    auto* places = new DesignLayout(this);
    view_ = new QPushButton(QStringLiteral("&Print"), this);
    view_->setObjectName("cmdView");
    places->place(view_, 2880, 240, 1215, 375);
    view_->setDefault(true);
    close_ = new QPushButton(QStringLiteral("&Close"), this);
    close_->setObjectName("cmdClose");
    places->place(close_, 2880, 720, 1215, 375);
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    // Places in this layout count from the frame's corner: optBG_ at 240 inside a frame at 120
    // stands 360 from the dialog's left edge.
    auto* inFrame = new DesignLayout(frame);
    optBG_ = new QRadioButton(QStringLiteral("Block Grant COE"), frame);
    optBG_->setObjectName("optBG");
    inFrame->place(optBG_, 240, 240, 2160, 315);
    optADA_ = new QRadioButton(QStringLiteral("ADA Allocation"), frame);
    optADA_->setObjectName("optADA");
    inFrame->place(optADA_, 240, 600, 2160, 315);
    places->place(frame, 120, 120, 2520, 1095);
    // Taken after the last control is placed, so that widened ones count. By design the buttons
    // end at 2880 + 1215 = 4095 of the 4320 twips.
    setFixedSize(places->grownSize({twips(4320), twips(1500)}));
    // Only the options' clicks choose: neither is chosen when the dialog opens.
    connect(optBG_, &QRadioButton::clicked, this, [] { app().gBlockGrantPrintChoice = 1; });
    connect(optADA_, &QRadioButton::clicked, this, [] { app().gBlockGrantPrintChoice = 2; });
    connect(view_, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(close_, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    setTabOrder(view_, close_);
    setTabOrder(close_, optBG_);
    setTabOrder(optBG_, optADA_);
}

void BlockGrantPrintChoice::cmdView_Click() {
    trap(kBlockGrantPrintChoiceModule, "cmdView_Click", [&] {
        if (app().gBlockGrantPrintChoice == kNoChoice) {
            MessageService::information("Please make a selection");
            // Returning before accept() keeps the dialog open for another try.
            return;
        }
        accept();
    });
}

void BlockGrantPrintChoice::cmdClose_Click() {
    // The choice made so far stays in force.
    trap(kBlockGrantPrintChoiceModule, "cmdClose_Click", [&] { reject(); });
}

// The result of exec() is dropped, so a caller can't tell Print from Close here; only the shared
// value carries an answer. Without the Close button, Escape still rejects the dialog.
void showBlockGrantPrintChoice(bool fromScreen) {
    BlockGrantPrintChoice dialog(QApplication::activeWindow());
    dialog.closeButton()->setVisible(fromScreen);
    dialog.exec();
}

}  // namespace corvanta::screens
