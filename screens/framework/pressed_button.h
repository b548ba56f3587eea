#pragma once
// A close that comes while a button of a screen is held down (by the mouse, or by its access key
// Alt+S, which clicks a moment later once its press has shown) would ask about what that button's
// command is about to store. It waits for the press to end instead: after a click it runs once the
// button's command has returned; when the press ends without one (the mouse let go off the button,
// the press cancelled) it runs at once. Either way it is an ordinary close, with its question when
// the screen is changed, and it never waits for a later click.
class QWidget;

namespace corvanta::screens {

// When a button of the window is held down: the window closes again once that press has ended,
// and true comes back (the caller lets this close go). False otherwise.
bool closeAfterPressedButton(QWidget& window);

}  // namespace corvanta::screens
