#include "screens/charter/block_grant_print_choice.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/twips.h"

namespace corvanta::screens {

namespace {
constexpr const char* kBlockGrantPrintChoiceModule = "frmCharterBlockGrantPrint";
constexpr int16_t kNoChoice = 999;
}  // namespace

BlockGrantPrintChoice::BlockGrantPrintChoice(QWidget* parent) : QDialog(parent) {
    setObjectName(kBlockGrantPrintChoiceModule);
    setWindowTitle(QStringLiteral("Block Grant COE"));
    setFixedSize(twips(4320), twips(1500));
    view_ = new QPushButton(QStringLiteral("&Print"), this);
    view_->setObjectName("cmdView");
    view_->setGeometry(twips(2880), twips(240), twips(1215), twips(375));
    view_->setDefault(true);
    close_ = new QPushButton(QStringLiteral("&Close"), this);
    close_->setObjectName("cmdClose");
    close_->setGeometry(twips(2880), twips(720), twips(1215), twips(375));
    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    frame->setGeometry(twips(120), twips(120), twips(2520), twips(1095));
    optBG_ = new QRadioButton(QStringLiteral("Block Grant COE"), frame);
    optBG_->setObjectName("optBG");
    optBG_->setGeometry(twips(240), twips(240), twips(2160), twips(315));
    optADA_ = new QRadioButton(QStringLiteral("ADA Allocation"), frame);
    optADA_->setObjectName("optADA");
    optADA_->setGeometry(twips(240), twips(600), twips(2160), twips(315));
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
            return;
        }
        accept();
    });
}

void BlockGrantPrintChoice::cmdClose_Click() {
    // The choice made so far stays in force.
    trap(kBlockGrantPrintChoiceModule, "cmdClose_Click", [&] { reject(); });
}

void showBlockGrantPrintChoice(bool fromScreen) {
    BlockGrantPrintChoice dialog(QApplication::activeWindow());
    dialog.closeButton()->setVisible(fromScreen);
    dialog.exec();
}

}  // namespace corvanta::screens
