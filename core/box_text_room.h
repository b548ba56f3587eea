#pragma once
// How wide a text a box (line edit, combo box) shows whole: the room inside its frame, less what
// its style keeps beside the text. A line edit keeps its margins and its cursor beside its text,
// and scrolls a longer text inside itself; a combo box the user cannot type into draws its text a
// pixel inside its field on either side and cuts a longer one at the field's edge.
#include <QSize>

class QString;
class QWidget;

namespace corvanta {

// The widest text (pixels at its font) a line edit or combo box of the size shows whole: less than
// none for a box too small even for what it keeps beside its text; 0 for any other control.
int boxTextRoom(const QWidget* box, const QSize& size);

// Whether the box, at its size and font, is too narrow to show the text whole.
bool boxCutsText(const QWidget* box, const QString& text);

// The width the box needs to show the text whole at its font.
int boxWidthFor(const QWidget* box, const QString& text);

}  // namespace corvanta
