#pragma once
// frmWait: the small window that long operations show while they work. It stands above the window
// the work runs from (the modal window the user is in when it shows, else the main window), never
// above a box or window opened while it shows, and takes no input.
#include <string>

#include <QWidget>

class QLabel;

namespace corvanta {

class WaitWindow : public QWidget {
    Q_OBJECT
public:
    explicit WaitWindow(QWidget* parent = nullptr);
    void setMessage(const QString& text);
    QString message() const;

private:
    QLabel* lblMsg_;
};

// A message shows the wait window with it (or replaces its text), sets the busy pointer and lets
// the window paint before the caller's work begins; an empty message closes the window and
// restores the normal pointer. Never reports an error.
void ShowWaitMsg(const std::string& message);

// The wait window while it is shown, else null.
WaitWindow* waitWindow();

}  // namespace corvanta
