#include "dialogs/message_box.h"

#include <QLabel>
#include <QPushButton>

#include "core/message_service.h"
#include "core/twips.h"

namespace corvanta {

namespace {
struct ActionButton {
    const char* caption;
    int left;  // twips
    int code;
};
constexpr ActionButton kActions[MessageBoxForm::kButtons] = {
    {"&Yes", 1898, answer::Yes},
    {"&No", 3338, answer::No},
    {"Yes to &All", 4778, answer::YesToAll},
    {"N&o to All", 6218, answer::NoToAll},
};
}  // namespace

MessageBoxForm::MessageBoxForm(const QString& message, const QString& caption, QWidget* parent)
    : QDialog(parent), answer_(answer::No) {
    setObjectName("frmMessageBox");
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(9330), twips(1605));

    lblMessage_ = new QLabel(message, this);
    lblMessage_->setObjectName("lblMessage");
    lblMessage_->setGeometry(twips(240), twips(120), twips(8895), twips(735));
    lblMessage_->setWordWrap(true);
    lblMessage_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (int i = 0; i < kButtons; ++i) {
        auto* b = new QPushButton(kActions[i].caption, this);
        b->setObjectName(QString("cmdAction_%1").arg(i));
        b->setProperty("index", i);
        b->setGeometry(twips(kActions[i].left), twips(1080), twips(1215), twips(375));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
        cmdAction_[i] = b;
    }
    for (int i = 1; i < kButtons; ++i) setTabOrder(cmdAction_[i - 1], cmdAction_[i]);
    cmdAction_[0]->setFocus();
}

void MessageBoxForm::cmdAction_Click(int index) {
    if (index >= 0 && index < kButtons) answer_ = kActions[index].code;
    accept();
}

void MessageBoxForm::reject() {
    answer_ = answer::No;
    QDialog::reject();
}

}  // namespace corvanta
