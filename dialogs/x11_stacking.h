#pragma once
// Requests to an X11 window manager that Qt does not make itself, the request for the keyboard
// input that a window makes again, and where the window system's keyboard input is.
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;
class QWindow;

namespace corvanta {

// Asks the window manager to stack a shown window as a modal child of the window it belongs to
// (its transient parent), without Qt's modality: it takes no input from that window and is never
// the modal window that boxes are opened for. Openbox and window managers like it keep a window
// that is not modal under its owner whenever that owner is a modal window that is raised (a box
// opened over it, a click on its title bar). Nothing on other platforms, which keep a window
// above the one it belongs to.
void stackAsModalChild(QWidget& window);

// Tells the window manager, through the Motif hints it reads, that the window about to show has a
// title and a fixed border and may only be moved: no window menu, no minimise, maximise or close
// box, no resize handles. Qt's own hints for such a window leave the decorations unset, and window
// managers then draw all of them. Call it as the window is about to show, after its flags are set
// (a change of flags writes Qt's hints again). Nothing on other platforms.
void decorateWithTitleOnly(QWidget& window);

// Asks the window system to give the window the keyboard input, also when Qt already counts it
// the active window: a window manager may have handed the input to a modal child that takes none.
void askForInput(QWidget& window);

// Has Qt count the window active (none: no window of the program), without a request to the window
// system: for the window X sends the keys to while the input is on the root or the pointer's root
// (the window under the pointer), where Qt, which heard no FocusIn, would count none active.
void countActive(QWindow* window);

// Calls `moved` once the events of a turn have run in which the pointer went into or out of one
// of the program's windows, or the window system's input went to or from one of them, or Qt
// changed the window it counts active: where the keys go to the window under the pointer, the
// window that has them may have changed. Calls `keyArrived` with the program's top-level window
// that X sent a key to, before Qt handles the key.
// Under a window manager known to run neither is called: it gives the input itself, and a
// crossing asks the display nothing. Nothing on other platforms. Once per application; a later
// call replaces both.
void onKeysMayHaveMoved(std::function<void()> moved, std::function<void(QWindow&)> keyArrived);

// Whether a window manager runs. Known without a request once read where the window manager names
// its check window on the root (_NET_SUPPORTING_WM_CHECK), and followed by that property and by
// the check window's end; else read from the display each time (where a test stands in for the
// input focus, its answer). Empty: not an X11 display, or the display did not answer.
std::optional<bool> windowManagerRuns();

// With no window manager Qt sets the input on a modal window itself as it maps it: where the keys
// were going elsewhere (another program's window, or none), that request is refused (the input is
// set once more where it is, at a later server time than Qt's request carries), or where Qt has no
// time yet, undone once Qt has asked, so that no key typed meanwhile reaches the window. Nothing
// on other platforms.
void keepInputWhereItIs(QWidget& modal);

// Qt asks the window manager to activate a modal window as it maps it (_NET_ACTIVE_WINDOW, which
// window managers grant whatever their policy for new windows, Fluxbox set not to focus them
// among them). Called as the modal window is about to show (its Show event, before Qt maps it),
// it is mapped as a window that is not modal, so that Qt asks nothing, and is made modal again as
// soon as it is shown, the window manager told of its state: the window manager's own policy for a
// new window decides where the keys go. Nothing on other platforms.
void showWithoutActivation(QWidget& modal);

// Where the window system's keyboard input is.
struct InputFocus {
    enum class On {
        Unknown,        // not an X11 display, or the display did not answer
        NoWindow,       // no window has it (nor the window under the pointer where the keys go
                        // to that), and there is no window manager to give it one
        WindowManager,  // the window manager's: a window its X client made that frames no other
                        // client's window (where it keeps the input when it gives no window the
                        // input), or none while it runs
        ThisProgram,    // a window the program's X client made, or a window manager's frame around one
                        // (also a frame on the root that a helper client of the window manager made)
        OtherProgram,   // a window another X client made, whatever window it lies in (IceWM and
                        // Fluxbox frame every client in an override-redirect window of their own)
                        // and whatever window of the program it holds, or a window manager's frame
                        // around one
    };
    On on = On::Unknown;
    bool windowManager = true;  // a window manager runs; also where that could not be read
    // The input is on the root window, where the input falls when its window goes: the keys go to
    // the window under the pointer, whose window `on` tells.
    bool pointer = false;
    QWindow* window = nullptr;  // the program's window that has the keys (or is framed by the one
                                // that has them), where one has them
    // The X window the keys go to: the focus window, or the deepest one under the pointer; none
    // (0) where they go to no window. Two readings with the same `on`, `pointer` and `target` send
    // the keys to the same place.
    std::uint32_t target = 0;
};
// Whether two readings send the keys to the same place.
bool sameKeys(const InputFocus& a, const InputFocus& b);
InputFocus inputFocus();
// The display's own answer, past any stand-in (a test that counts the program's readings).
InputFocus displayInputFocus();

// The requests above, as the program makes them: a test sees each one, on every platform (under
// the offscreen platform the tests run on, no request reaches a window manager).
// ModalChild: stackAsModalChild; Input: askForInput; InputKept: keepInputWhereItIs;
// NoActivation: showWithoutActivation.
enum class WindowRequest { ModalChild, Input, InputKept, NoActivation };
using WindowRequestTrace = std::function<void(WindowRequest, const QWidget&)>;
// Installs the trace (none: empty) and gives back the one it replaces.
WindowRequestTrace setWindowRequestTrace(WindowRequestTrace trace);

// A test stands in for the window system's input focus (the offscreen platform has none); empty:
// the display's own. Gives back the one it replaces.
using InputFocusSource = std::function<InputFocus()>;
InputFocusSource setInputFocusSource(InputFocusSource source);

}  // namespace corvanta
