#pragma once
// The help launcher: help topics are HTML pages in the program's Help folder, one per help context
// id ("context_43.html") and one per keyword ("keyword_main_window.html" for "Main Window"),
// shown in one help window that every call reuses. The help window opens beside the window the
// user asked from, not over it, and stays usable while that window is modal: it belongs to the
// modal window while that is open, and stands on its own again when it closes.
#include <cstdint>
#include <string>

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
    // Shows the window beside `owner` (its own place kept when it is open already, clear of the
    // owner and on the screen), wholly inside the available screen, in front, usable while
    // `owner` is modal.
    void showBeside(QWidget* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void belongTo(QWidget* owner);
    // Wholly inside the available screen: beside `owner` where there is room, centred without one.
    void place(const QWidget* owner);
    QRect availableArea(const QWidget* owner) const;
    bool onScreen() const;

    QTextBrowser* txtTopic_;
    QString current_;
};

// The one help window, created on first use.
HelpWindow& helpWindow();

}  // namespace corvanta
