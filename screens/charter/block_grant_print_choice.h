#pragma once
// frmCharterBlockGrantPrint, "Block Grant COE": which of the county-office charter block grant's
// two reports to print, the form itself or its ADA allocation. The print driver shows it for the
// form "ATTCSBGCOE" and prints by the choice it leaves in gBlockGrantPrintChoice (1 the form, 2
// the allocation, 999 none); the dialog prints nothing itself. "&Close" is offered only while the
// block grant screen's own Print runs.
#include <QDialog>

class QPushButton;
class QRadioButton;

namespace corvanta::screens {

class BlockGrantPrintChoice : public QDialog {
    Q_OBJECT
public:
    explicit BlockGrantPrintChoice(QWidget* parent = nullptr);

    void cmdView_Click();
    void cmdClose_Click();

    QPushButton* viewButton() const { return view_; }
    QPushButton* closeButton() const { return close_; }

private:
    QPushButton* view_;
    QPushButton* close_;
    QRadioButton* optBG_;
    QRadioButton* optADA_;
};

// Shows the dialog modally, with "&Close" only when `fromScreen` (the block grant screen prints).
void showBlockGrantPrintChoice(bool fromScreen);

}  // namespace corvanta::screens
