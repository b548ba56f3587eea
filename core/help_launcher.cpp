#include "core/help_launcher.h"

#include <algorithm>
#include <cctype>

#include <QApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/window_placement.h"

namespace corvanta {

namespace {
// Keyword to file name: letters and digits in lower case, every other run of characters one "_".
std::string keywordSlug(const std::string& keyword) {
    std::string slug;
    for (unsigned char c : keyword) {
        if (std::isalnum(c)) slug += static_cast<char>(std::tolower(c));
        else if (!slug.empty() && slug.back() != '_') slug += '_';
    }
    while (!slug.empty() && slug.back() == '_') slug.pop_back();
    return slug;
}

void openTopic(const std::string& file) {
    if (file.empty()) return;
    HelpWindow& w = helpWindow();
    w.showTopic(QString::fromStdString(file));
    // The window the user asked from: the modal one while there is one, else the active one.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = QApplication::activeWindow();
    if (owner == &w) owner = nullptr;
    w.showBeside(owner);
}
}  // namespace

std::string GetHelpFilePath(int16_t kind) { return kind == kProgramHelp ? programFolder() + "/Help" : std::string(); }

std::string helpContextFile(int16_t kind, int32_t contextId) {
    const std::string folder = GetHelpFilePath(kind);
    return folder.empty() ? folder : folder + "/context_" + std::to_string(contextId) + ".html";
}

std::string helpKeywordFile(int16_t kind, const std::string& keyword) {
    const std::string folder = GetHelpFilePath(kind);
    return folder.empty() ? folder : folder + "/keyword_" + keywordSlug(keyword) + ".html";
}

void ShowHelpContext(int16_t kind, int32_t contextId) {
    trap("modWinHelp", "ShowHelpContext", [&] { openTopic(helpContextFile(kind, contextId)); });
}

void ShowHelpKeyword(int16_t kind, const std::string& keyword) {
    trap("modWinHelp", "ShowHelpKeyword", [&] { openTopic(helpKeywordFile(kind, keyword)); });
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("Second");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(programTitle() + " Help"));
    resize(560, 600);
    txtTopic_ = new QTextBrowser(this);
    txtTopic_->setObjectName("txtTopic");
    txtTopic_->setOpenExternalLinks(false);
    txtTopic_->document()->setDocumentMargin(12);
    connect(txtTopic_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        if (url.isLocalFile()) current_ = url.toLocalFile();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtTopic_);
    // Its own keys that close it: with no window manager there is no close box to click.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    new QShortcut(QKeySequence::Close, this, this, &QWidget::close);
}

void HelpWindow::showTopic(const QString& file) {
    current_ = file;
    if (QFileInfo::exists(file)) {
        // The topics' shared look, from help.css beside them.
        QFile css(QFileInfo(file).dir().filePath("help.css"));
        txtTopic_->document()->setDefaultStyleSheet(css.open(QIODevice::ReadOnly) ? QString::fromUtf8(css.readAll()) : QString());
        txtTopic_->setSource(QUrl::fromLocalFile(file));
    } else {
        txtTopic_->setHtml("<p>There is no help topic for this screen yet.</p>");
    }
}

void HelpWindow::showBeside(QWidget* owner) {
    QWidget* modal = QApplication::activeModalWidget();
    useBeside(modal && modal != this ? modal : nullptr);
    // A place or width other than the one the program last gave it is the user's: the help keeps
    // its place, and its width wherever there is room (the program only narrows it for the room
    // beside a window).
    const bool usersPlace = isVisible() && geometry().topLeft() != placed_.topLeft();
    if (width() != placed_.width()) wantedWidth_ = width();
    if (!isVisible()) {
        setWindowFrame(*this, frameBeside(owner));
    } else {
        // Where it stands, moved in onto the screen it stands on; beside the owner when it would
        // cover more of it there, unless the user put it there.
        const QRect now = windowFrame(*this);
        QRect frame = movedInside(now, availableScreenArea(this));
        const QRect beside = frameBeside(owner);
        const auto covered = [ownerFrame = owner ? windowFrame(*owner) : QRect()](const QRect& help) {
            const QRect over = help.intersected(ownerFrame);
            return over.isEmpty() ? 0 : over.width() * over.height();
        };
        if (owner && !usersPlace && covered(frame) > covered(beside)) frame = beside;
        if (frame != now) setWindowFrame(*this, frame);
    }
    show();
    raise();
    activateWindow();
    if (!usersPlace) placed_ = geometry();
}

void HelpWindow::useBeside(QWidget* modal) {
    // A window that is a modal window's transient is not blocked by it; the help stays a window of
    // its own, so that the modal window's closing neither disables nor deletes it.
    if (modal) modal = modal->window();
    if (modal_ && modal_ != modal) modal_->removeEventFilter(this);
    modal_ = modal;
    if (modal) modal->installEventFilter(this);
    (void)winId();
    if (QWindow* handle = windowHandle()) handle->setTransientParent(modal ? modal->windowHandle() : nullptr);
}

QRect HelpWindow::frameBeside(const QWidget* owner) const {
    const QRect area = availableScreenArea(owner ? owner : this);
    QRect frame = windowFrame(*this);
    if (area.isEmpty()) return frame;
    frame.setSize(frame.size().boundedTo(area.size()));
    if (!owner) {
        frame.moveCenter(area.center());
        return movedInside(frame, area);
    }
    frame.setWidth(std::min(wantedWidth_ + frame.width() - width(), area.width()));
    const QRect beside = windowFrame(*owner);
    const int roomRight = area.right() - beside.right();
    const int roomLeft = beside.left() - area.left();
    // Too little room on both sides for its width (an entry screen on a laptop screen): narrower,
    // in the wider room, down to a width the topics read well in; where even that room is
    // narrower, at that width on the wider side at the screen's edge, over as little of the owner
    // as it leaves (its figure columns and buttons stay in sight).
    const int wider = std::max(roomRight, roomLeft);
    if (roomRight < frame.width() && roomLeft < frame.width())
        frame.setWidth(std::min(frame.width(), std::max(wider, kLeastBesideWidth)));
    if (roomRight >= frame.width())
        frame.moveLeft(beside.right() + 1);
    else if (roomLeft >= frame.width())
        frame.moveRight(beside.left() - 1);
    else if (roomRight >= roomLeft)
        frame.moveRight(area.right());
    else
        frame.moveLeft(area.left());
    frame.moveTop(beside.top());
    return movedInside(frame, area);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // The modal window the help was asked from is going: the help stays, usable beside the modal
    // window that is left, if any, once that one is on top again.
    if (watched == modal_ && event->type() == QEvent::Hide)
        QTimer::singleShot(0, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            useBeside(modal && modal != this && modal->isVisible() ? modal : nullptr);
        });
    return QWidget::eventFilter(watched, event);
}

HelpWindow& helpWindow() {
    static QPointer<HelpWindow> window;
    if (!window) window = new HelpWindow;
    return *window;
}

}  // namespace corvanta
