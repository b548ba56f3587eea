#pragma once
// frmCORRECTION_REASON: the reason and notes of a form corrected in a prior-year period, kept on
// the form's row of LEA_FORMS_STATUS. Ask mode (gPyReasonOpen, when an entry screen closes after
// prior-year changes) insists on a reason and notes; view mode (from the entry-screen list) shows,
// changes or deletes them. The form is gPyFormNo; the LEA, year and period are the global context's.
#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace corvanta {

class CorrectionReasonWindow : public QDialog {
    Q_OBJECT
public:
    explicit CorrectionReasonWindow(QWidget* parent = nullptr);

    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    bool changed() const { return changed_; }

    // Escape is the Close button's key: a Close like the button.
    void reject() override;

protected:
    // The close box: in ask mode a Close like the button (no way out without a reason); in view
    // mode it closes and touches nothing, the hand-over values included.
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    bool SaveCorrectionReason();
    void clearHandover();

    QComboBox* cboRCode_;
    QPlainTextEdit* txtnotes_;
    QPushButton* cmdSave_;
    QPushButton* cmdDelete_;
    QPushButton* cmdClose_;
    bool changed_ = false;
};

// Shows a new correction reason dialog modally.
void showCorrectionReasonDialog();

// The longest note kept.
inline constexpr int kCorrectionNoteLength = 1000;

}  // namespace corvanta
