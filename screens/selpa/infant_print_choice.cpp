#include "screens/selpa/infant_print_choice.h"

#include <optional>

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/twips.h"
#include "screens/framework/screen_services.h"

namespace corvanta::screens {

namespace {
InfantReportPrinter& printerSlot() {
    static InfantReportPrinter p;
    return p;
}
}  // namespace

InfantReportPrinter setInfantReportPrinter(InfantReportPrinter printer) {
    InfantReportPrinter old = std::move(printerSlot());
    printerSlot() = std::move(printer);
    return old;
}

InfantPrintChoice::InfantPrintChoice(const GlobalParam& context, QWidget* parent) : QDialog(parent) {
    context.CopyTo(context_);
    setObjectName("frmInfantFundingPrintChoice");
    setWindowTitle("Infant Funding Report selection");
    setFixedSize(twips(5700), twips(1900));
    auto* frame = new QGroupBox("Select report type", this);
    frame->setObjectName("Frame1");
    frame->setGeometry(twips(120), twips(120), twips(4005), twips(1455));
    auto option = [frame](const char* name, const char* caption, int top, int width) {
        auto* b = new QRadioButton(caption, frame);
        b->setObjectName(name);
        b->setGeometry(twips(480), twips(top), twips(width), twips(375));
        return b;
    };
    allocation_ = option("optAllocationData", "Allocation", 240, 1575);
    transfer_ = option("optTransfer", "Transfer", 600, 1095);
    justification_ = option("optJustification", "Justification", 960, 1335);
    auto* view = new QPushButton("&View", this);
    view->setObjectName("cmdView");
    view->setGeometry(twips(4320), twips(600), twips(1215), twips(435));
    view->setDefault(true);
    auto* close = new QPushButton("&Cancel", this);
    close->setObjectName("cmdClose");
    close->setGeometry(twips(4320), twips(1140), twips(1215), twips(435));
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
        if (!report) {
            MessageService::information("Please select report type");
            return;
        }
        if (printerSlot())
            printerSlot()(*report, context_);
        else
            MessageService::information(kPrintNotAvailable);
    });
}

}  // namespace corvanta::screens
