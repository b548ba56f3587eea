#include "core/help_launcher.h"

#include <algorithm>
#include <cctype>

#include <QApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/error_handler.h"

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
    const bool wasOpen = isVisible();
    belongTo(owner && owner->isModal() ? owner : nullptr);
    // A new window is placed; an open one keeps its place while that is clear of the owner and
    // wholly on the screen.
    if (!wasOpen || (owner && frameGeometry().intersects(owner->frameGeometry())) || !onScreen()) place(owner);
    show();
    raise();
    activateWindow();
}

void HelpWindow::belongTo(QWidget* owner) {
    // A window outside a modal window's family takes no input while it is open: the help joins
    // the modal window's family (as its own top-level window) and leaves it when it closes.
    if (parentWidget() == owner) return;
    if (parentWidget()) parentWidget()->removeEventFilter(this);
    const bool wasOpen = isVisible();
    const QRect place = geometry();
    setParent(owner, windowFlags() | Qt::Window);
    if (owner) owner->installEventFilter(this);
    setGeometry(place);
    if (wasOpen) show();
}

QRect HelpWindow::availableArea(const QWidget* owner) const {
    const QScreen* screen = owner && owner->screen() ? owner->screen() : this->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

bool HelpWindow::onScreen() const { return availableArea(nullptr).contains(frameGeometry()); }

void HelpWindow::place(const QWidget* owner) {
    const QRect area = availableArea(owner);
    if (area.isEmpty()) return;
    // The frame the window manager adds: the window's own once it has been shown, before that the
    // owner's (the same manager frames both). Without it the frame would reach below the screen.
    const auto marginsOf = [](const QWidget* w) {
        const QRect g = w->geometry(), f = w->frameGeometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    };
    QMargins frame = marginsOf(this);
    if (frame.isNull() && owner) frame = marginsOf(owner);
    const QSize size = (geometry().size().grownBy(frame)).boundedTo(area.size());
    int x = area.left() + (area.width() - size.width()) / 2;
    int y = area.top() + (area.height() - size.height()) / 2;
    if (owner) {
        // Right of the owner when it fits there, else left of it, else on the side with more room.
        const QRect beside = owner->frameGeometry();
        const int roomRight = area.right() - beside.right();
        const int roomLeft = beside.left() - area.left();
        if (roomRight >= size.width())
            x = beside.right() + 1;
        else if (roomLeft >= size.width())
            x = beside.left() - size.width();
        else if (roomRight >= roomLeft)
            x = area.right() + 1 - size.width();
        else
            x = area.left();
        y = std::clamp(beside.top(), area.top(), area.bottom() + 1 - size.height());
    }
    resize(size.shrunkBy(frame));
    move(x, y);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // The modal window the help belongs to is going: the help stays, on its own.
    if (watched == parentWidget() && event->type() == QEvent::Hide) {
        QWidget* modal = QApplication::activeModalWidget();
        belongTo(modal && modal != parentWidget() && modal->isVisible() ? modal : nullptr);
    }
    return QWidget::eventFilter(watched, event);
}

HelpWindow& helpWindow() {
    static QPointer<HelpWindow> window;
    if (!window) window = new HelpWindow;
    return *window;
}

}  // namespace corvanta
