#include "core/message_service.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <memory>
#include <vector>

#include "core/app_state.h"
#include "core/file_dialog_width.h"
#include "core/fitting_message_box.h"
#include "core/window_owner.h"
#include "engines/interface/made_as_folder_owner.h"

namespace corvanta {

namespace {

struct ButtonCode {
    QMessageBox::StandardButton button;
    int code;
};

std::vector<ButtonCode> buttonsOf(MsgButtons set) {
    using B = QMessageBox;
    switch (set) {
    case MsgButtons::OK: return {{B::Ok, answer::OK}};
    case MsgButtons::OKCancel: return {{B::Ok, answer::OK}, {B::Cancel, answer::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{B::Abort, answer::Abort}, {B::Retry, answer::Retry}, {B::Ignore, answer::Ignore}};
    case MsgButtons::YesNoCancel: return {{B::Yes, answer::Yes}, {B::No, answer::No}, {B::Cancel, answer::Cancel}};
    case MsgButtons::YesNo: return {{B::Yes, answer::Yes}, {B::No, answer::No}};
    case MsgButtons::RetryCancel: return {{B::Retry, answer::Retry}, {B::Cancel, answer::Cancel}};
    case MsgButtons::AnswerBox: break;
    }
    return {};
}

// Every button of the program's boxes has its Alt key: Qt's own texts give none to OK, Cancel,
// Abort, Retry and Ignore. The first letter: no two buttons of one set share it.
QAbstractButton* withAltKey(QAbstractButton* button) {
    if (!button->text().contains(QLatin1Char('&'))) button->setText(QLatin1Char('&') + button->text());
    return button;
}

// A box that, like the old ones, cannot be closed without a button unless it has Cancel or only OK.
class ServiceBox : public FittingMessageBox {
public:
    ServiceBox(int escapeCode, QWidget* parent) : FittingMessageBox(parent), escapeCode_(escapeCode) {}
    int escapeCode() const { return escapeCode_; }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape && escapeCode_ == answer::None) return;
        FittingMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        if (escapeCode_ == answer::None) e->ignore();
        else FittingMessageBox::closeEvent(e);
    }

private:
    int escapeCode_;
};

QString shown(const std::string& text) { return QString::fromStdString(displayLines(text)); }

struct MessageWindows {
    AnswerBoxWindow answerBox;
    StatusLogWindow statusLog;
};

MessageWindows& messageWindows() {
    static MessageWindows windows;
    return windows;
}

// Until the program's own answer box is installed: the same four answers on a plain box.
int plainAnswerBox(const Message& m, QWidget* parent) {
    FittingMessageBox box(QMessageBox::Question, QString::fromStdString(m.title), shown(m.text),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll | QMessageBox::NoToAll, parent);
    switch (box.exec()) {
    case QMessageBox::Yes: return answer::Yes;
    case QMessageBox::YesToAll: return answer::YesToAll;
    case QMessageBox::NoToAll: return answer::NoToAll;
    default: return answer::No;
    }
}

// Qt's file dialog saves its state (the folder, the history, the view) in Qt's own settings file
// as it goes (~/.config/QtProject.conf); run as root with a user's home, that file, and its folder
// where it was missing, are made as the owner of the nearest of its folders that stands, as every
// file the program makes there: never root's for an instant.
struct SavedAsTheHomesOwner {
    void operator()(QFileDialog* dialog) const {
        QFileInfo folder(QFileInfo(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName()).absolutePath());
        while (!folder.isDir() && !folder.isRoot()) folder = QFileInfo(folder.absolutePath());
        const MadeAsFolderOwner owner(QFile::encodeName(folder.absoluteFilePath()).toStdString());
        delete dialog;
    }
};

class QtMessageBackend : public MessageBackend {
public:
    int ask(const Message& m) override {
        QWidget* parent = boxOwner();
        if (m.buttons == MsgButtons::AnswerBox) {
            if (messageWindows().answerBox) return messageWindows().answerBox(m.text, m.title);
            return plainAnswerBox(m, parent);
        }
        const std::vector<ButtonCode> choices = buttonsOf(m.buttons);
        int escapeCode = answer::None;
        for (const ButtonCode& s : choices)
            if (s.code == answer::Cancel) escapeCode = answer::Cancel;
        if (choices.size() == 1) escapeCode = choices.front().code;

        ServiceBox box(escapeCode, parent);
        box.setWindowTitle(QString::fromStdString(m.title));
        box.setText(shown(m.text));
        switch (m.icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        }
        std::vector<std::pair<QAbstractButton*, int>> codes;
        for (const ButtonCode& s : choices) codes.emplace_back(withAltKey(box.addButton(s.button)), s.code);
        if (m.defaultButton >= 0 && m.defaultButton < static_cast<int>(codes.size()))
            box.setDefaultButton(static_cast<QPushButton*>(codes[m.defaultButton].first));
        if (escapeCode != answer::None)
            for (auto& [button, code] : codes)
                if (code == escapeCode) box.setEscapeButton(button);
        if (m.topMost) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        box.exec();
        for (auto& [button, code] : codes)
            if (box.clickedButton() == button) return code;
        return escapeCode;
    }

    void status(const std::string& text) override {
        if (messageWindows().statusLog) return messageWindows().statusLog(text);
        FittingMessageBox box(QMessageBox::Information, QString::fromStdString(programTitle()), shown(text),
                              QMessageBox::Ok, boxOwner());
        box.exec();
    }

    std::optional<std::string> fileName(const Message& m) override {
        QWidget* parent = boxOwner();
        // Qt's own dialog, whose filter list shows each caption as the program gives it while the
        // patterns that follow it (hidden) are the ones applied; a native dialog would show both.
        const std::unique_ptr<QFileDialog, SavedAsTheHomesOwner> made(
            new QFileDialog(parent, QString::fromStdString(m.title), QString::fromStdString(m.startPath)));
        QFileDialog& dialog = *made;
        dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(QString::fromStdString(qtFileFilter(m.text)).split(";;", Qt::SkipEmptyParts));
        if (m.kind == MsgKind::SaveFile) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
        } else {
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        widenForItsFolder(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        const QString name = dialog.selectedFiles().front();
        if (name.isEmpty()) return std::nullopt;
        return name.toStdString();
    }
};

MessageBackend*& currentBackend() {
    static MessageBackend* backend = nullptr;
    return backend;
}

const std::string& titleOr(const std::string& title) { return title.empty() ? programTitle() : title; }

int ask(Message m) { return MessageService::backend().ask(m); }

}  // namespace

std::string dialogPatterns(const std::string& oldPatterns) {
    // The old dialogs matched "X*.*" also to a name without a dot (the certified files have none);
    // Qt's "X*.*" wants a dot, so "X*" goes beside it.
    QStringList patterns;
    for (const QString& part : QString::fromStdString(oldPatterns).split(';', Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        if (p.isEmpty()) continue;
        if (!patterns.contains(p)) patterns << p;
        if (p.endsWith(QLatin1String(".*")) && !patterns.contains(p.chopped(2))) patterns << p.chopped(2);
    }
    return patterns.join(' ').toStdString();
}

std::string qtFileFilter(const std::string& oldFilter) {
    // "Name (*.a)|*.a|Other (*.b)|*.b": captions at the even places, patterns at the odd ones. Each
    // filter is the caption followed by the patterns applied, which the dialog does not show.
    const QStringList parts = QString::fromStdString(oldFilter).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts[i];
        const QString caption = desc.contains('(') ? desc : desc + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
        filters << caption + " (" + QString::fromStdString(dialogPatterns(parts[i + 1].toStdString())) + ")";
    }
    if (filters.isEmpty() && !oldFilter.empty()) filters << parts.front();
    return filters.join(";;").toStdString();
}

std::string displayLines(const std::string& text) {
    QString s = QString::fromStdString(text);
    // Texts end their lines with CR LF or, as some old texts do, with a bare CR.
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    return s.toStdString();
}

void setMessageWindows(AnswerBoxWindow answerBox, StatusLogWindow statusLog) {
    messageWindows() = {std::move(answerBox), std::move(statusLog)};
}

MessageBackend* MessageService::setBackend(MessageBackend* backend) {
    MessageBackend* old = currentBackend();
    currentBackend() = backend;
    return old;
}

MessageBackend& MessageService::backend() {
    static QtMessageBackend qtBackend;
    return currentBackend() ? *currentBackend() : qtBackend;
}

int MessageService::show(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                         int defaultButton) {
    Message m;
    m.title = titleOr(title);
    m.text = text;
    m.icon = icon;
    m.buttons = buttons;
    m.defaultButton = defaultButton;
    return ask(m);
}

void MessageService::information(const std::string& text, const std::string& title) {
    show(text, MsgButtons::OK, MsgIcon::Information, title);
}

void MessageService::exclamation(const std::string& text, const std::string& title) {
    show(text, MsgButtons::OK, MsgIcon::Exclamation, title);
}

void MessageService::critical(const std::string& text, const std::string& title) {
    show(text, MsgButtons::OK, MsgIcon::Critical, title);
}

int MessageService::question(const std::string& text, const std::string& title) {
    return show(text, MsgButtons::YesNo, MsgIcon::Question, title);
}

int MessageService::destructiveQuestion(const std::string& text, const std::string& title) {
    return show(text, MsgButtons::YesNo, MsgIcon::Question, title, 1);
}

int MessageService::answerBox(const std::string& text, const std::string& caption) {
    Message m;
    m.title = caption;
    m.text = text;
    m.buttons = MsgButtons::AnswerBox;
    return ask(m);
}

int MessageService::exception(const std::string& text) {
    Message m;
    m.title = "Exception";
    m.text = text;
    m.icon = MsgIcon::Exclamation;
    m.buttons = MsgButtons::AbortRetryIgnore;
    m.defaultButton = 0;
    m.topMost = true;
    return ask(m);
}

void MessageService::status(const std::string& text) { backend().status(text); }

std::optional<std::string> MessageService::saveFileName(const std::string& filter, const std::string& title,
                                                        const std::string& startPath) {
    Message m;
    m.kind = MsgKind::SaveFile;
    m.title = title;
    m.text = filter;
    m.startPath = startPath;
    std::optional<std::string> name = backend().fileName(m);
    if (name && !name->empty()) *name = withFilterSuffix(*name, filter);
    return name;
}

std::string withFilterSuffix(const std::string& name, const std::string& oldFilter) {
    // The first pattern of the filter: "Text (*.txt)|*.txt" gives "txt".
    const QStringList parts = QString::fromStdString(oldFilter).split('|');
    const QString pattern = parts.size() > 1 ? parts[1].section(';', 0, 0).trimmed() : QString();
    const QString suffix = pattern.startsWith(QLatin1String("*.")) ? pattern.mid(2) : QString();
    if (suffix.isEmpty() || suffix.contains('*')) return name;
    QString path = QString::fromStdString(name);
    const QFileInfo info(path);
    if (info.suffix().compare(suffix, Qt::CaseInsensitive) == 0) return name;
    // A suffix of another known kind of file ("x.txt" for a PDF) gives way; any other dot stays
    // part of the name ("Ashgrove Elem. School").
    if (!info.suffix().isEmpty() && !QMimeDatabase().mimeTypesForFileName(info.fileName()).isEmpty())
        path.chop(info.suffix().size() + 1);
    return (path + '.' + suffix).toStdString();
}

std::optional<std::string> MessageService::openFileName(const std::string& filter, const std::string& title,
                                                        const std::string& startPath) {
    Message m;
    m.kind = MsgKind::OpenFile;
    m.title = title;
    m.text = filter;
    m.startPath = startPath;
    return backend().fileName(m);
}

}  // namespace corvanta
