#pragma once
// Captions that their labels cut: a caption that wraps into more lines than its label holds loses
// the top of its first line and the foot of its last.
#include <string>
#include <vector>

class QLabel;
class QWidget;

namespace corvanta::testing {

// Each `lblFields` caption of the page whose text needs more height than its label has, as
// "text (needs n px, has m)".
std::vector<std::string> cutCaptions(const QWidget* page);

// The label shows its whole text: wrapped into the lines its height holds, or on its one line.
bool textWhole(const QLabel* label);

// Expects the label where the form puts it (twips), as wide as the form makes it unless that
// would cut its text: then just wide enough for the whole text.
void expectLabelPlaced(const QLabel* label, int left, int top, int width, int height);

// A control of a page where its form puts it (twips): a label, found by its name, text and top,
// or (no text) the control of that name.
struct PlacedControl {
    const char* name;
    const char* text;
    int left, top, width, height;
};
// Expects each control at its place and size; a label as expectLabelPlaced does.
void expectControlsPlaced(const QWidget* page, const std::vector<PlacedControl>& controls);

// A box of a page that brings the page back to its top when it takes the focus, and how it takes it.
struct TopShowingBox {
    const char* box;
    const char* from;  // the control of the page that has the focus first
    int scrolled;      // 0: Tab from `from`, whose own place scrolls the page; else a click on the box,
                       // the page scrolled by so many twips
};
// Expects each box, once it has taken the focus so, to have it and its page shown from its top.
void expectShowsPageTop(const QWidget* page, const std::vector<TopShowingBox>& boxes);

}  // namespace corvanta::testing
