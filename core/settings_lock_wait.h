#pragma once
// The small window a save of the settings file shows while it waits for another program that
// holds the file's lock (at start, before any other window is up): what it waits for, and for how
// long at most. It takes no input; it goes as the wait ends.
#include <string>

class QWidget;

namespace corvanta {

// Shows the window with `text`, or replaces its text, and lets it paint; an empty text closes it.
// Without a window system (no QApplication), nothing.
void showSettingsLockWait(const std::string& text);

// The window while it is shown, else null.
QWidget* settingsLockWaitWindow();

}  // namespace corvanta
