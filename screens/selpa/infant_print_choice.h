#pragma once
// frmInfantFundingPrintChoice, "Infant Funding Report selection": the user picks one of the three
// reports of form 102 (allocation, transfer, justification) and previews it with "&View"; the
// dialog stays open until "&Cancel". The reports read the stored data.
#include <functional>

#include <QDialog>

#include "core/global_param.h"

class QRadioButton;

namespace corvanta::screens {

enum class InfantReport { Allocation, Transfer, Justification };

// Previews one infant funding report for the context's unit, year and period (the printing
// installs it; until then View says the print is not available yet).
using InfantReportPrinter = std::function<void(InfantReport report, const GlobalParam& context)>;
InfantReportPrinter setInfantReportPrinter(InfantReportPrinter printer);

class InfantPrintChoice : public QDialog {
    Q_OBJECT
public:
    InfantPrintChoice(const GlobalParam& context, QWidget* parent = nullptr);
    void cmdView_Click();

private:
    GlobalParam context_;
    QRadioButton* allocation_;
    QRadioButton* transfer_;
    QRadioButton* justification_;
};

}  // namespace corvanta::screens
