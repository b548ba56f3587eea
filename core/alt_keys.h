#pragma once
// A key pressed with Alt is a command, never typing. Qt's text boxes take a printable key whatever
// Alt says, so Alt with the access key of a disabled button (Save in the correction reason's ask
// mode) or with a key that is no access key at all would put its character into the box that has
// the focus, and from there into the database; a fixed list would jump to an entry of that letter.
// AltGr, the third level of a keyboard layout (@ or € on many European layouts), still types: X11
// reports it without Alt, other platforms as Ctrl+Alt. Alt keys without a character (Alt+Down
// opening a list, Alt+arrows) go on to the box, but Alt+Tab and Ctrl+Alt+Tab, which a note would
// take as a tab where no window manager takes them, do not, and an enabled access key fires as
// before: Qt hands shortcuts out before the key reaches the box.
namespace corvanta {

// Installs the filter that keeps Alt keys out of every box that takes typing: one-line and
// multi-line text boxes (the entry screens' numeric and date boxes among them), spin boxes and
// combo boxes. Once per application.
void installAltKeyFilter();

}  // namespace corvanta
