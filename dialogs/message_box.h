#pragma once
// frmMessageBox: the program's own answer box with "&Yes", "&No", "Yes to &All" and "N&o to All",
// with which the importers ask whether existing data is to be overwritten.
#include <QDialog>

class QLabel;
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

private:
    void cmdAction_Click(int index);
    void reject() override;

    QLabel* lblMessage_;
    QPushButton* cmdAction_[kButtons];
    int answer_;
};

}  // namespace corvanta
