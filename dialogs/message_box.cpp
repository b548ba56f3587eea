#include "dialogs/message_box.h"

#include <algorithm>

#include <QLabel>
#include <QPushButton>

#include "core/message_service.h"
#include "core/design_layout.h"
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

    lblMessage_ = new QLabel(message, this);
    lblMessage_->setObjectName("lblMessage");
    lblMessage_->setWordWrap(true);
    lblMessage_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A long question (a record's whole key) grows the box downwards, so that its last words stay
    // inside; a short one keeps the box's own size.
    const int textHeight = std::max(twips(735), lblMessage_->heightForWidth(twips(8895)));
    const int grown = textHeight - twips(735);
    lblMessage_->setGeometry(twips(240), twips(120), twips(8895), textHeight);
    setFixedSize(twips(9330), twips(1605) + grown);

    // The buttons at the form's places below the text; a caption the desktop's font makes larger
    // widens its button, moves the next ones on, and widens the box as far as they then reach.
    auto* places = new DesignLayout(this);
    for (int i = 0; i < kButtons; ++i) {
        auto* b = new QPushButton(kActions[i].caption, this);
        b->setObjectName(QString("cmdAction_%1").arg(i));
        b->setProperty("index", i);
        places->place(b, kActions[i].left, 1080 + grown * kTwipsPerPixel, 1215, 375);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
        cmdAction_[i] = b;
    }
    setFixedSize(places->grownSize(size()));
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
