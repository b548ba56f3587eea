#pragma once
// frmMessageBox: the program's own answer box with "&Yes", "&No", "Yes to &All" and "N&o to All",
// with which the importers ask whether existing data is to be overwritten. It stands within the
// screen's available area, frame included: a question too tall for it scrolls.
#include <QDialog>
#include <QMargins>
#include <QRect>

class QTextEdit;
class QPushButton;

namespace corvanta {

class MessageBoxForm : public QDialog {
    Q_OBJECT
public:
    explicit MessageBoxForm(const QString& message, const QString& caption, QWidget* parent = nullptr);

    // The code of the button chosen: 6 Yes, 7 No, 1 Yes to All, 2 No to All. A close through the
    // window frame or Escape answers No, so that it is never taken for permission to overwrite.
    int answer() const { return answer_; }

    static constexpr int kButtons = 4;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void cmdAction_Click(int index);
    void reject() override;
    // The question's view at its place, `shown` pixels high, and the buttons at the form's places
    // below it; a caption the desktop's font makes larger widens its button, moves the next ones on,
    // and widens the box as far as they then reach. Answers the box's size.
    QSize layOut(int shown);
    // Sizes the box to its question and to the screen it stands on, frame included.
    void fit();

    QTextEdit* lblMessage_;
    int needed_ = 0;  // the height the whole question takes
    QRect fittedArea_;  // the screen's available area and the frame the box was last fitted to
    QMargins fittedFrame_;
    bool fitting_ = false;
    QPushButton* cmdAction_[kButtons];
    int answer_;
};

}  // namespace corvanta
