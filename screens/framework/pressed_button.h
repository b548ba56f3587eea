#pragma once
// A button pressed by its access key (Alt+S) clicks a moment later, once its press has shown. A
// close that comes meanwhile would ask about what that command is about to store: it waits for
// the click instead.
class QWidget;

namespace corvanta::screens {

// When a button of the window is held down, about to click: the window closes again once that
// click has run, and true comes back (the caller lets this close go). False otherwise.
bool closeAfterPressedButton(QWidget& window);

}  // namespace corvanta::screens
