#include "screens/framework/navigator.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include "core/standard_icon.h"
#include "core/twips.h"
#include "engines/interface/recordset.h"

namespace corvanta::screens {

namespace {

// The arrow buttons carry pictures, not letters: Alt with Home, Page Up, Page Down and End reaches
// them from the keyboard as Alt with a letter reaches the captioned buttons. Most multi-record
// screens' bars put them at top 117 and the position box at 87 (the default); the small-school
// screens put all on one line; the stand-alone record navigator control (core/ado_nav) has its own
// places, 60 and 45.
QToolButton* moveButton(QWidget* parent, const char* name, const char* tip, QStyle::StandardPixmap icon, int left,
                        int top, Qt::Key key) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setShortcut(QKeySequence(Qt::ALT | key));
    b->setIcon(standardIcon(parent->style(), icon));
    b->setGeometry(twips(left), twips(top), twips(375), twips(255));
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

}  // namespace

QString positionText(int position, int count) {
    if (count < 1) return QStringLiteral(" 0 of 0 ");
    return QStringLiteral("%1 of %2").arg(position).arg(count);
}

RecordNavigator::RecordNavigator(QWidget* parent, int buttonTop, int textTop) : QWidget(parent) {
    setObjectName("navigator");
    first_ = moveButton(this, "cmdMoveFirst", "Move First", QStyle::SP_MediaSkipBackward, 0, buttonTop, Qt::Key_Home);
    previous_ = moveButton(this, "cmdMovePrevious", "Move Previous", QStyle::SP_MediaSeekBackward, 360, buttonTop, Qt::Key_PageUp);
    text2_ = new QLineEdit(this);
    text2_->setObjectName("Text2");
    text2_->setReadOnly(true);
    text2_->setAlignment(Qt::AlignCenter);
    text2_->setFocusPolicy(Qt::NoFocus);
    text2_->setGeometry(twips(720), twips(textTop), twips(795), twips(285));
    next_ = moveButton(this, "cmdMoveNext", "Move Next", QStyle::SP_MediaSeekForward, 1485, buttonTop, Qt::Key_PageDown);
    last_ = moveButton(this, "cmdMoveLast", "Move Last", QStyle::SP_MediaSkipForward, 1845, buttonTop, Qt::Key_End);
    setFixedSize(twips(2220), twips(432));
    connect(first_, &QToolButton::clicked, this, &RecordNavigator::moveFirst);
    connect(previous_, &QToolButton::clicked, this, &RecordNavigator::movePrevious);
    connect(next_, &QToolButton::clicked, this, &RecordNavigator::moveNext);
    connect(last_, &QToolButton::clicked, this, &RecordNavigator::moveLast);
    EnableMoveButtons(false);
}

void RecordNavigator::EnableMoveButtons(bool enabled) {
    for (QToolButton* b : {first_, last_, previous_, next_}) b->setEnabled(enabled);
}

QString RecordNavigator::text() const { return text2_->text(); }

bool RecordNavigator::showPosition(const Recordset* rs) {
    if (!rs) {
        EnableMoveButtons(false);
        return false;
    }
    const int count = rs->recordCount();
    if (count < 1 || rs->eof()) {
        text2_->setText(positionText(0, 0));
        EnableMoveButtons(false);
        return false;
    }
    const int position = rs->absolutePosition();
    text2_->setText(positionText(position, count));
    if (position < 1) return true;  // no position known: the buttons stay as they are
    first_->setEnabled(position > 1);
    previous_->setEnabled(position > 1);
    next_->setEnabled(position < count);
    last_->setEnabled(position < count);
    return true;
}

void RecordNavigator::showNewRecord(int count) {
    text2_->setText(positionText(count + 1, count + 1));
    EnableMoveButtons(false);
}

}  // namespace corvanta::screens
