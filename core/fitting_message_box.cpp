#include "core/fitting_message_box.h"

#include <algorithm>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextEdit>

#include "core/box_text_view.h"
#include "core/window_placement.h"

namespace corvanta {

namespace {

// Qt's own label of the box's text, which the view stands in for.
constexpr char kLabelName[] = "qt_msgbox_label";

}  // namespace

FittingMessageBox::FittingMessageBox(QWidget* parent) : QMessageBox(parent) { makeView(); }

FittingMessageBox::FittingMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                                     QWidget* parent)
    : QMessageBox(icon, title, text, buttons, parent) {
    makeView();
}

void FittingMessageBox::makeView() {
    view_ = makeBoxTextView(this);
    view_->setObjectName(QStringLiteral("boxText"));
    view_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    view_->hide();
}

void FittingMessageBox::placeView() {
    if (text() != shownText_) {
        shownText_ = text();
        setBoxText(*view_, shownText_);
    }
    auto* grid = qobject_cast<QGridLayout*>(layout());
    // Qt lays the box out anew as its icon or style changes: the view takes the label's cell again.
    if (!grid || grid->indexOf(view_) >= 0) return;
    auto* label = findChild<QLabel*>(kLabelName, Qt::FindDirectChildrenOnly);
    const int at = label ? grid->indexOf(label) : -1;
    if (at < 0) return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    label->hide();
    // In the label's place among the box's children too, which is the order assistive technology
    // reads them in: the text before the buttons.
    view_->stackUnder(label);
    grid->addWidget(view_, row, column, rows, columns, Qt::AlignLeft | Qt::AlignVCenter);
    view_->show();
}

void FittingMessageBox::fit(bool keepInside) {
    if (fitting_ || !isVisible() || !layout()) return;
    const QScopedValueRollback<bool> busy(fitting_, true);
    placeView();
    const QWidget* near = windowOwner(*this);
    fittedArea_ = availableScreenArea(near ? near : this);
    fittedFrame_ = windowFrameMargins(*this);
    const QSize room = fittedArea_.size().shrunkBy(fittedFrame_);
    QLayout* grid = layout();
    const auto boxWith = [&](QSize view) {
        view_->setFixedSize(view);
        grid->activate();
        return grid->totalMinimumSize();
    };
    // What the box has beside and below its text: large enough a text outweighs the icon and buttons.
    constexpr int kLarge = 4000;
    const int besideWidth = boxWith({kLarge, 1}).width() - kLarge;
    const int besideHeight = boxWith({1, kLarge}).height() - kLarge;
    const int widest = std::max(1, room.width() - besideWidth);
    const int tallest = std::max(1, room.height() - besideHeight);

    // As Qt's own box: a text wider than half the screen (500 px at most) wraps there; where it is
    // then too tall for the screen, it takes the screen's width; where it is still too tall, it scrolls.
    TextViewMeasure measure(*view_);
    const int natural = std::max(1, measure.naturalWidth());
    const int soft = std::clamp(std::min(room.width() / 2, 500) - besideWidth, 1, widest);
    int width = std::min(natural, soft);
    int height = measure.heightAt(width);
    if (height > tallest) {
        width = std::min(natural, widest);
        height = measure.heightAt(width);
    }
    const bool scrolls = height > tallest;
    view_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    QSize box = boxWith({width, scrolls ? tallest : height});
    // The title whole where the screen has room for it, as Qt's box keeps it.
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    box.setWidth(std::max(box.width(), std::min(title.horizontalAdvance(windowTitle()) + 50, room.width())));
    setFixedSize(box);
    // The sizes tried ask for a layout Qt's box would answer with its own size.
    QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    // Shown before its frame was known, the box stood where a box as wide as the screen, frame
    // left out, was put; fitted to the frame now told, its frame is moved inside the area. A box
    // the user moved, or one only moved to another screen, stays where it stands.
    if (keepInside && isVisible()) {
        const QRect frame = geometry().marginsAdded(fittedFrame_);
        const QRect inside = movedInside(frame, fittedArea_);
        if (inside != frame) move(pos() + (inside.topLeft() - frame.topLeft()));
    }
}

bool FittingMessageBox::event(QEvent* e) {
    const bool done = QMessageBox::event(e);
    if (e->type() == QEvent::LayoutRequest) fit();
    // Shown before the window manager framed it, or moved to another screen: fitted to the frame
    // and the screen it now has.
    if (e->type() == QEvent::Move && isVisible() && !fitting_) {
        const QWidget* near = windowOwner(*this);
        const bool framedAnew = windowFrameMargins(*this) != fittedFrame_;
        if (framedAnew || availableScreenArea(near ? near : this) != fittedArea_) fit(framedAnew);
    }
    return done;
}

void FittingMessageBox::showEvent(QShowEvent* e) {
    placeView();
    QMessageBox::showEvent(e);
    fit();
}

void FittingMessageBox::changeEvent(QEvent* e) {
    QMessageBox::changeEvent(e);
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::StyleChange: fit(); break;
    default: break;
    }
}

}  // namespace corvanta
