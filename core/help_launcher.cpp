#include "core/help_launcher.h"

#include <cctype>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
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
    w.show();
    w.raise();
    w.activateWindow();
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

HelpWindow& helpWindow() {
    static QPointer<HelpWindow> window;
    if (!window) window = new HelpWindow;
    return *window;
}

}  // namespace corvanta
