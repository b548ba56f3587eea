#pragma once
// A box (line edit, combo box) that cuts the text it shows, enabled or not, holds the whole text in
// its tool tip, for the user to read with the pointer on it; a box that shows its text whole has
// none. A box keeps its size while the user types (a longer text scrolls inside it), and a text
// the program puts in it may be wider than its window has room for. A line edit that hides what is
// typed (a password) tells nothing.
class QWidget;

namespace corvanta {

// Keeps the box's tool tip so from now on, at every change of its text (typed, pasted, chosen or
// set), of its size, its font or its style.
void tipCutText(QWidget* box);

// Sets the box's tip at once: for a text set while the box's signals were blocked.
void retipCutText(QWidget* box);

}  // namespace corvanta
