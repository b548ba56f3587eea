/*
 * A dialog that offers three infant funding reports and passes the chosen one, with its own copy
 * of the caller's context, to a printer function held in one program-wide slot. The printer is
 * installed separately from the dialog and looked up at each click on View, so one set while the
 * dialog is open takes effect.
 */
#include "screens/selpa/infant_print_choice.h"

#include <optional>

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/design_layout.h"
#include "core/twips.h"
#include "screens/framework/screen_services.h"

namespace corvanta::screens {

namespace {
// Created on first use and shared by all dialogs; it holds an empty printer until one is set.
InfantReportPrinter& printerSlot() {
    static InfantReportPrinter p;
    return p;
}
}  // namespace

// Hands back the previous printer so that a caller can put it back later.
InfantReportPrinter setInfantReportPrinter(InfantReportPrinter printer) {
    InfantReportPrinter old = std::move(printerSlot());
    printerSlot() = std::move(printer);
    return old;
}

InfantPrintChoice::InfantPrintChoice(const GlobalParam& context, QWidget* parent) : QDialog(parent) {
    context.CopyTo(context_);
    setObjectName("frmInfantFundingPrintChoice");
    setWindowTitle("Infant Funding Report selection");
    // The form's places; a caption the desktop's font makes larger widens its control and the window.
    auto* places = new DesignLayout(this);
    auto* frame = new QGroupBox("Select report type", this);
    frame->setObjectName("Frame1");
    auto* inFrame = new DesignLayout(frame);
    // The three buttons share the frame as parent, which makes them exclude one another.
    auto option = [frame, inFrame](const char* name, const char* caption, int top, int width) {
        auto* b = new QRadioButton(caption, frame);
        b->setObjectName(name);
        inFrame->place(b, 480, top, width, 375);
        return b;
    };
    allocation_ = option("optAllocationData", "Allocation", 240, 1575);
    transfer_ = option("optTransfer", "Transfer", 600, 1095);
    justification_ = option("optJustification", "Justification", 960, 1335);
    places->place(frame, 120, 120, 4005, 1455);
    auto* view = new QPushButton("&View", this);
    view->setObjectName("cmdView");
    places->place(view, 4320, 600, 1215, 435);
    view->setDefault(true);
    auto* close = new QPushButton("&Cancel", this);
    close->setObjectName("cmdClose");
    places->place(close, 4320, 1140, 1215, 435);
    // Comes after all controls are placed, because the size depends on how far they have grown.
    setFixedSize(places->grownSize({twips(5700), twips(1900)}));
    connect(view, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(close, &QPushButton::clicked, this, [this] { trap("frmInfantFundingPrintChoice", "cmdClose_Click", [&] { reject(); }); });
    setTabOrder(view, close);
}

void InfantPrintChoice::cmdView_Click() {
    trap("frmInfantFundingPrintChoice", "cmdView_Click", [&] {
        std::optional<InfantReport> report;
        if (allocation_->isChecked()) report = InfantReport::Allocation;
        else if (transfer_->isChecked()) report = InfantReport::Transfer;
        else if (justification_->isChecked()) report = InfantReport::Justification;
        // No option is checked at the start, so View can be pressed without a choice; the message
        // then leaves the dialog open.
        if (!report) {
            MessageService::information("Please select report type");
            return;
        }
        // The slot may be empty, so it is tested before the call. Printing does not close the
        // dialog here, so another report can follow.
        if (printerSlot())
            printerSlot()(*report, context_);
        else
            MessageService::information(kPrintNotAvailable);
    });
}

}  // namespace corvanta::screens
