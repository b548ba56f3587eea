#include "core/settings_lock_wait.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>
#include <QWindow>

#include "core/app_state.h"
#include "core/window_owner.h"
#include "core/window_placement.h"
#include "core/x11_no_input.h"

namespace corvanta {

namespace {

// A break the label may take that shows nothing.
constexpr QChar kBreak = u'\u200B';

// The text with such a break between every two characters of a run that no break of its own may
// cut (between a path's slashes, a folder's name) and that is wider than `width`: the label wraps
// its text where it may (after a path's slash, at a blank), and a name longer than the room is
// broken anywhere rather than cut.
QString breakableWithin(const QString& text, const QFontMetrics& metrics, int width) {
    QString out;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = lines.toNextBoundary();
        if (end < 0) end = text.size();
        const QString run = text.mid(start, end - start);
        if (metrics.horizontalAdvance(run.trimmed()) <= width) {
            out += run;
        } else {
            QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, run);
            for (qsizetype from = 0, to; (to = characters.toNextBoundary()) >= 0; from = to) {
                out += run.mid(from, to - from);
                if (to < run.size() && !run.at(to).isSpace()) out += kBreak;
            }
        }
        start = end;
    }
    return out;
}

// The window, as large as its text needs and never wider than its screen's available width less
// the frame the window manager gives it: the text is wrapped within that width. Fitted again where
// the frame comes to be known (the window moves in it) or the font changes; a text or frame that
// needs the size it has changes nothing.
class LockWaitWindow : public QWidget {
public:
    // It asks the window system for no input (WM_HINTS input false, and no offer to take it): a
    // window manager that gives a new window the input (IceWM, Fluxbox) leaves it where the user
    // types.
    LockWaitWindow()
        : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus) {
        setObjectName("frmSettingsLockWait");
        setWindowTitle(QString::fromStdString(programTitle()));
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_ShowWithoutActivating);
        label_ = new QLabel(this);
        label_->setObjectName("lblMsg");
        label_->setTextInteractionFlags(Qt::NoTextInteraction);
        label_->setWordWrap(true);
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(18, 14, 18, 14);
        layout->addWidget(label_);
        (void)winId();
        takeNoInput(*this);
    }

    void setText(const QString& text) {
        if (text == text_) return;
        text_ = text;
        fit();
    }

protected:
    bool event(QEvent* e) override {
        const bool handled = QWidget::event(e);
        if (e->type() == QEvent::Move || e->type() == QEvent::Show || e->type() == QEvent::FontChange) fit();
        return handled;
    }

private:
    void fit() {
        if (fitting_ || text_.isEmpty()) return;
        fitting_ = true;
        (void)winId();  // made: the frame the platform gives it, where it tells one before it shows
        const QMargins around = layout()->contentsMargins();
        const QRect area = availableScreenArea(this);
        const QMargins frame = windowFrameMargins(*this);
        const QFontMetrics metrics(label_->font());
        int width = metrics.size(0, text_).width();
        if (!area.isEmpty())
            width = std::min(width, area.width() - frame.left() - frame.right() - around.left() - around.right());
        width = std::max(width, 1);
        const QString shown = breakableWithin(text_, metrics, width);
        if (label_->text() != shown) label_->setText(shown);
        const QSize size(width + around.left() + around.right(),
                         label_->heightForWidth(width) + around.top() + around.bottom());
        if (size != this->size() || minimumSize() != maximumSize()) {
            setFixedSize(size);
            // Centred on its screen, frame and all.
            if (!area.isEmpty()) {
                QRect outer = QRect(QPoint(), size).marginsAdded(frame);
                outer.moveCenter(area.center());
                setWindowFrame(*this, outer);
            }
        }
        fitting_ = false;
    }

    QLabel* label_;
    QString text_;  // as the save gave it, without the label's breaks
    bool fitting_ = false;
};

QPointer<LockWaitWindow>& current() {
    static QPointer<LockWaitWindow> window;
    return window;
}

}  // namespace

QWidget* settingsLockWaitWindow() { return current().data(); }

void showSettingsLockWait(const std::string& text) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QPointer<LockWaitWindow>& window = current();
    if (text.empty()) {
        if (window) window->close();  // deletes itself
        window = nullptr;
        return;
    }
    if (!window) {
        window = new LockWaitWindow;
        // It belongs to the window the save runs from (boxOwner: the window the user is in, else
        // the modal one, else the main window while the user is in another program), which every
        // window manager keeps it above (a window of no one's that takes no input Mutter and KWin
        // put below the active one).
        // Only to the window system (a transient parent): the widget stays one of its own, never
        // closed or deleted with that window. Asked for no input, it takes none from that window.
        if (QWidget* owner = boxOwner()) window->windowHandle()->setTransientParent(owner->windowHandle());
    }
    window->setText(QString::fromStdString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    window->show();
    // Paints, and answers the window system; what the user types waits for the save's end.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace corvanta
