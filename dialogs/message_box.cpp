#include "dialogs/message_box.h"

#include <algorithm>

#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextEdit>

#include "core/box_text_view.h"
#include "core/design_layout.h"
#include "core/message_service.h"
#include "core/twips.h"
#include "core/window_placement.h"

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

    // The question stands in a box's text view at the label's place, as the program's other boxes
    // show theirs: a word too long for its line (a key's value) wraps too, and the question scrolls
    // where the screen has no room for all its lines.
    lblMessage_ = makeBoxTextView(this);
    lblMessage_->setObjectName("lblMessage");
    setBoxText(*lblMessage_, message);

    for (int i = 0; i < kButtons; ++i) {
        auto* b = new QPushButton(kActions[i].caption, this);
        b->setObjectName(QString("cmdAction_%1").arg(i));
        b->setProperty("index", i);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
        cmdAction_[i] = b;
    }
    // A long question grows the box downwards, so that its last words stay inside; a short one keeps
    // the box's own size.
    needed_ = std::max(twips(735), TextViewMeasure(*lblMessage_).heightAt(twips(8895)));
    fit();
    for (int i = 1; i < kButtons; ++i) setTabOrder(cmdAction_[i - 1], cmdAction_[i]);
    cmdAction_[0]->setFocus();
}

QSize MessageBoxForm::layOut(int shown) {
    delete layout();
    lblMessage_->setGeometry(twips(240), twips(120), twips(8895), shown);
    const int grown = shown - twips(735);
    auto* places = new DesignLayout(this);
    for (int i = 0; i < kButtons; ++i)
        places->place(cmdAction_[i], kActions[i].left, 1080 + grown * kTwipsPerPixel, 1215, 375);
    return places->grownSize(QSize(twips(9330), twips(1605) + grown));
}

void MessageBoxForm::fit() {
    const QScopedValueRollback<bool> busy(fitting_, true);
    const QWidget* near = windowOwner(*this);
    fittedArea_ = availableScreenArea(near ? near : this);
    fittedFrame_ = windowFrameMargins(*this);
    lblMessage_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QSize box = layOut(needed_);
    // Where the box would stand taller than the screen, frame included, the text takes the height
    // left to it and scrolls.
    const int over = box.height() + fittedFrame_.top() + fittedFrame_.bottom() - fittedArea_.height();
    if (over > 0) {
        lblMessage_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box = layOut(std::max(twips(735), needed_ - over));
    }
    setFixedSize(box);
    if (isVisible()) setWindowFrame(*this, movedInside(windowFrame(*this), fittedArea_));
}

bool MessageBoxForm::event(QEvent* e) {
    const bool done = QDialog::event(e);
    // Framed only once it showed (where no other window was framed before), or moved to another
    // screen: fitted to the frame and the screen it now has.
    if (e->type() == QEvent::Move && isVisible() && !fitting_) {
        const QWidget* near = windowOwner(*this);
        if (windowFrameMargins(*this) != fittedFrame_ || availableScreenArea(near ? near : this) != fittedArea_) fit();
    }
    return done;
}

void MessageBoxForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    fit();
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
