#pragma once
// The program's file dialog shows the files of its folder whole, as far as its screen allows:
// certified files of two LEAs or two days differ only in the middle or at the end of their long
// names, which a name cut in the middle hides, and a cut size or date column tells nothing.
class QFileDialog;

namespace corvanta {

// Once the dialog has read the folder it opens in, its detail view's columns take the width of
// what they show in any of its rows (the longest name among them), and the dialog grows to hold
// them, about its centre and no wider than its screen. Size, type and date always stay in view:
// the name column takes at most what the screen leaves beside them, and a longer name is elided.
// The dialog made narrower afterwards (a window manager's frame, known only once it is framed,
// made it stand out of its screen), the name column gives way, until the user sizes a column.
// Called before the dialog shows.
void widenForItsFolder(QFileDialog& dialog);
// Whether the dialog has read its folder and its columns have their widths for it.
bool widenedForItsFolder(const QFileDialog& dialog);

}  // namespace corvanta
