#pragma once
// The one way the program talks to the user: message boxes, questions, the program's own answer
// box, the "Exception" box, the transfer status window and the file-name dialogs. Normally a Qt
// backend shows real dialogs; tests install a backend that answers from a script and logs every box.
#include <functional>
#include <optional>
#include <string>

namespace corvanta {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };

// The old button sets, plus the program's own four-button answer box.
enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel, AnswerBox };

// Answer codes as the old program numbered them.
namespace answer {
inline constexpr int None = 0;
inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
// The answer box's own codes for the two answers that cover all remaining items.
inline constexpr int YesToAll = 1;
inline constexpr int NoToAll = 2;
}  // namespace answer

enum class MsgKind { Box, Status, SaveFile, OpenFile };

// One request to the user, as a test sees it in the log.
struct Message {
    MsgKind kind = MsgKind::Box;
    std::string title;
    std::string text;          // lines joined by CR LF as the callers build them; the status log; the file filter
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    int defaultButton = 0;     // position of the default button in the set, 0 = first
    bool topMost = false;
    int answer = answer::None; // filled in when the box has been answered
    std::optional<std::string> fileName;  // the answer of a file dialog
    std::string startPath;     // a file dialog's starting folder or file name; empty: the dialog's own
};

class MessageBackend {
public:
    virtual ~MessageBackend() = default;
    // Shows a box and answers the code of the button chosen (answer::...).
    virtual int ask(const Message& m) = 0;
    // Shows the transfer status window with the text and returns when the user has closed it.
    virtual void status(const std::string& text) = 0;
    // Asks for a file name; the filter is in the old form "Text (*.txt)|*.txt". Nothing on Cancel.
    virtual std::optional<std::string> fileName(const Message& m) = 0;
};

class MessageService {
public:
    // The general box; the title defaults to the program title.
    static int show(const std::string& text, MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::None,
                    const std::string& title = {}, int defaultButton = 0);
    static void information(const std::string& text, const std::string& title = {});
    static void exclamation(const std::string& text, const std::string& title = {});
    static void critical(const std::string& text, const std::string& title = {});
    // Yes and No with the question icon: answer::Yes or answer::No.
    static int question(const std::string& text, const std::string& title = {});
    // The same for a question whose Yes destroys data ("Do you really want to delete?"): No is the
    // default button, so that Enter pressed by habit destroys nothing.
    static int destructiveQuestion(const std::string& text, const std::string& title = {});
    // The program's own answer box: answer::Yes, No, YesToAll or NoToAll.
    static int answerBox(const std::string& text, const std::string& caption);
    // The central error handler's box: answer::Abort, Retry or Ignore.
    static int exception(const std::string& text);
    // The transfer status window, modal.
    static void status(const std::string& text);
    static std::optional<std::string> saveFileName(const std::string& filter, const std::string& title = {},
                                                   const std::string& startPath = {});
    static std::optional<std::string> openFileName(const std::string& filter, const std::string& title = {},
                                                   const std::string& startPath = {});

    // Replaces the backend (tests); nullptr restores the Qt dialogs. Answers the one it replaced.
    static MessageBackend* setBackend(MessageBackend* backend);
    static MessageBackend& backend();
};

// The program's own answer box and transfer status window live with the dialogs, which install
// them here for the Qt backend; until then a plain box stands in for each.
using AnswerBoxWindow = std::function<int(const std::string& text, const std::string& caption)>;
using StatusLogWindow = std::function<void(const std::string& text)>;
void setMessageWindows(AnswerBoxWindow answerBox, StatusLogWindow statusLog);
// A message text with its line ends (CR LF, or a bare CR as some old texts have) as "\n".
std::string displayLines(const std::string& text);

// A saved file's name with the suffix of the filter's first pattern ("x" and "x.txt" give "x.pdf"
// for "PDF files (*.pdf)|*.pdf"); a name already ending in it is kept.
std::string withFilterSuffix(const std::string& name, const std::string& oldFilter);

// The patterns a file dialog applies for an old pattern list: "X*.*;*.txt" gives "X*.* X* *.txt",
// so that "X*.*" lists names without a dot too, as the old dialogs did.
std::string dialogPatterns(const std::string& oldPatterns);

// The Qt filters of an old filter text, joined by ";;": each the caption as the program gives it,
// then the patterns applied ("Text (*.txt)|*.txt" gives "Text (*.txt) (*.txt)"); the file dialog
// shows only the caption.
std::string qtFileFilter(const std::string& oldFilter);

}  // namespace corvanta
