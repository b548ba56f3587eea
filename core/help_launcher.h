#pragma once
// The help launcher: help topics are HTML pages in the program's Help folder, one per help context
// id ("context_43.html") and one per keyword ("keyword_main_window.html" for "Main Window"),
// shown in one help window that every call reuses. The help window opens beside the window the
// user asked from, not over it (narrower where the room beside it is narrow, and over as little of
// it as it can where there is no room for a readable width), and stays usable
// while a modal window is open: it stands on its own (no window's child, so no window disables or
// deletes it) and is a transient of the modal window it was asked from, which Qt's modality lets
// through.
#include <cstdint>
#include <string>

#include <QPointer>
#include <QWidget>

class QTextBrowser;

namespace corvanta {

inline constexpr int16_t kProgramHelp = 1;  // the help-file kind of the program's own help

// Kind 1: the program folder followed by "/Help"; any other kind: the empty text.
std::string GetHelpFilePath(int16_t kind);
// The topic file of a context id or a keyword inside the help folder of the kind; empty for another kind.
std::string helpContextFile(int16_t kind, int32_t contextId);
std::string helpKeywordFile(int16_t kind, const std::string& keyword);

// Opens the help window at the topic. Another kind than 1 opens nothing.
void ShowHelpContext(int16_t kind, int32_t contextId);
void ShowHelpKeyword(int16_t kind, const std::string& keyword);

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Shows the topic file, or a note when the topic is missing.
    void showTopic(const QString& file);
    // The file shown, after the links the user followed.
    QString currentFile() const { return current_; }
    QTextBrowser* browser() const { return txtTopic_; }
    // Shows the window beside `owner`, wholly inside the available screen, in front, usable while
    // a modal window is open. An open window keeps its place, moved in onto the screen it stands
    // on, while that covers no more of the owner than its place beside the owner would.
    void showBeside(QWidget* owner);
    // The window the help is usable beside while it is modal; none for no modal window.
    QWidget* modalOwner() const { return modal_; }

    // The least width of its frame beside a window: where the room beside it is narrower, the help
    // keeps this width and covers the window by what the room lacks.
    static constexpr int kLeastBesideWidth = 300;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lets the modal window's modality through to the help (the help becomes its transient).
    void useBeside(QWidget* modal);
    // The frame the help takes beside `owner`: right of it where that fits, else left of it, else
    // narrower in the wider room beside it where that is at least kLeastBesideWidth wide, else
    // kLeastBesideWidth wide at the screen's edge on the wider side, over the owner by what that
    // room lacks; centred on the screen without an owner.
    QRect frameBeside(const QWidget* owner) const;

    QTextBrowser* txtTopic_;
    QString current_;
    QPointer<QWidget> modal_;
    int wantedWidth_ = 0;  // its own width, or the one the user gave it
    QRect placed_;  // where the program last put it
};

// The one help window, created on first use.
HelpWindow& helpWindow();

}  // namespace corvanta
