// The main window at the desktop's font, 9 to 18 pt, for a logon of every user group: every label
// and button shows its text whole, at the form's place where the text fits there, moved on only as
// far as a grown neighbour needs, and a control below another stays below it however far that one
// was pushed down.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QtTest/QTest>

#include "core/twips.h"
#include "mainwin/record_grid.h"
#include "support/desktop_font.h"
#include "support/main_window_fixture.h"
#include "support/tool_tip.h"
#include "support/whole_texts.h"

namespace main_window_fonts_test {
using namespace corvanta;
using namespace corvanta::testing;
namespace {

class MainWindowFontsTest : public MainWindowFixture {
protected:
    QWidget* control(const char* name) {
        auto* c = w().findChild<QWidget*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void render(const std::string& name) {
        const QString folder = qEnvironmentVariable("CORVANTA_RENDER_DIR", QString::fromStdString(dir.path()));
        EXPECT_TRUE(w().grab().save(folder + "/" + QString::fromStdString(name) + ".png"));
    }
    // Each status bar panel shows its text whole with no tool tip, or keeps the room of its first
    // letter and "…", shows after as much of its text's beginning as it has room for, and its whole
    // text in the tool tip the pointer brings up. Answers how many panels are cut.
    int expectPanelsWholeOrBeginningAndEllipsis() {
        w().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w()));
        int cut = 0;
        for (QLabel* panel : w().StBarMain) {
            SCOPED_TRACE(panel->objectName().toStdString());
            const QString text = panel->text();
            const QFontMetrics fm = panel->fontMetrics();
            // Beside its text a panel has its frame and indent.
            const int beside = panel->minimumSizeHint().width() - fm.horizontalAdvance(text);
            EXPECT_GE(panel->width(), beside + std::min(fm.horizontalAdvance(text), fm.horizontalAdvance(text.left(1) + "…")));
            if (panel->width() >= panel->minimumSizeHint().width()) {
                EXPECT_EQ(panel->toolTip().toStdString(), "");
                continue;
            }
            ++cut;
            EXPECT_EQ(panel->toolTip().toStdString(), text.toStdString());
            EXPECT_EQ(toolTipOnPointer(panel, text).toStdString(), text.toStdString());
            // What it shows: a label of the beginning and "…" alone, at the panel's size.
            QLabel shown(fm.elidedText(text, Qt::ElideRight, panel->width() - beside));
            shown.setFrameStyle(panel->frameStyle());
            shown.setFont(panel->font());
            shown.setPalette(panel->palette());
            shown.resize(panel->size());
            EXPECT_TRUE(shown.text().startsWith(text.left(1)) && shown.text().endsWith(u'…'))
                << "no room for its first letter and …: " << shown.text().toStdString();
            const auto image = [](QWidget& label) { return label.grab().toImage().convertToFormat(QImage::Format_RGB32); };
            EXPECT_TRUE(image(*panel) == image(shown))
                << "the panel does not show \"" << shown.text().toStdString() << "\"";
        }
        return cut;
    }
};

// The form's places (twips) of the window's labels and buttons.
struct Place {
    const char* name;
    int left, top, width, height;
};
const Place kPlaces[] = {
    {"lblLeaList", 120, 120, 4935, 255},         {"cmdSelection_2", 240, 480, 1215, 315},
    {"cmdSelection_3", 1440, 480, 1215, 315},    {"lblTopCaption", 240, 840, 11775, 255},
    {"lblEntryScreens", 120, 3840, 1335, 255},   {"lblBottomCaption", 1800, 3840, 9735, 255},
    {"cmdSelection_0", 240, 4320, 1215, 315},    {"cmdSelection_1", 1440, 4320, 1215, 315},
};

// A logon of each user group: county office, school district, charter school, SELPA, a county
// office's charter schools, county auditor, county office (second category).
const int kContacts[] = {1, 2, 5, 7, 8, 9, 10};

// The least room the window keeps between a control and one it was moved away from.
constexpr int kClearance = 6;

// The form's place of a label, button or list (pixels).
QRect formPlace(const std::string& name) {
    if (name == "dgLEA") return twipsRect(240, 1080, 11595, 2640);
    if (name == "dgForms") return twipsRect(240, 4920, 11535, 2640);
    for (const Place& p : kPlaces)
        if (name == p.name) return twipsRect(p.left, p.top, p.width, p.height);
    return {};
}

// Each logon's list title and the buttons it shows, at every size of the desktop's font.
TEST_F(MainWindowFontsTest, EveryTextIsWholeAtEveryDesktopFontSize) {
    for (const int contact : kContacts) {
        for (int points = 9; points <= 18; ++points) {
            SCOPED_TRACE("contact " + std::to_string(contact) + " at " + std::to_string(points) + " pt");
            DesktopFontSize desktop(points);
            logOnAs(contact);
            open();
            pickLea(leaKeys().front());
            EXPECT_EQ(textsNotWhole(w()), std::vector<std::string>{});
            // The window's least size is only its status bar's least, far below what its texts
            // need; it opens within the laptop's screen, the entry-screen list below the lower buttons.
            EXPECT_LT(w().minimumWidth(), w().statusBar()->minimumSizeHint().width() / 2);
            EXPECT_LE(w().minimumHeight(), 1);
            EXPECT_LE(w().frameGeometry().width(), 1366);
            EXPECT_LE(w().frameGeometry().height(), 768);
            EXPECT_GT(w().dgForms->y(), w().cmdSelection[1]->geometry().bottom());
            EXPECT_GT(w().dgForms->height(), 100);
            EXPECT_EQ(w().dgForms->geometry().bottom() + 1 + 2, w().centralWidget()->height());
            if (contact == 1 && (points == 9 || points == 11 || points == 12 || points == 14))
                render("main_window_" + std::to_string(points) + "pt");
            w().close();
            settle();
        }
    }
}

// Where the text fits, the form's place; where it does not, just the room it needs: a control
// stands where the form puts it, or clear of the neighbour that grew, by no more than the window's
// least room.
TEST_F(MainWindowFontsTest, ControlsKeepTheFormsPlacesOrMoveOnlyAsFarAsTheirNeighboursGrew) {
    struct Neighbours {
        const char* before;
        const char* after;
        bool beside;  // else above
    };
    const Neighbours kNeighbours[] = {
        {"cmdSelection_2", "cmdSelection_3", true},   {"lblEntryScreens", "lblBottomCaption", true},
        {"cmdSelection_0", "cmdSelection_1", true},   {"lblTopCaption", "dgLEA", false},
        {"dgLEA", "lblEntryScreens", false},          {"dgLEA", "lblBottomCaption", false},
        {"lblEntryScreens", "cmdSelection_0", false}, {"cmdSelection_0", "dgForms", false},
    };
    for (const int contact : kContacts)
    for (int points = 9; points <= 18; ++points) {
        SCOPED_TRACE("contact " + std::to_string(contact) + " at " + std::to_string(points) + " pt");
        DesktopFontSize desktop(points);
        logOnAs(contact);
        open();
        for (const Place& p : kPlaces) {
            SCOPED_TRACE(p.name);
            const QWidget* c = control(p.name);
            // As wide as the form makes it, or as its text needs (a label a pixel beyond it).
            EXPECT_GE(c->width(), twips(p.width));
            EXPECT_GE(c->width(), c->sizeHint().width());
            EXPECT_LE(c->width(), std::max(twips(p.width), c->sizeHint().width() + 1));
            EXPECT_GE(c->height(), twips(p.height));
        }
        for (const Neighbours& n : kNeighbours) {
            SCOPED_TRACE(std::string(n.before) + " then " + n.after);
            // The LEA list's own buttons, which the window hides, stand nowhere.
            if (!control(n.before)->isVisibleTo(&w()) || !control(n.after)->isVisibleTo(&w())) continue;
            const QRect a = control(n.before)->geometry(), b = control(n.after)->geometry();
            const QRect formA = formPlace(n.before), formB = formPlace(n.after);
            // Where the one before grew towards it, clear of it by no more than the least room;
            // otherwise at the form's place, also where the form lays the two over each other.
            if (n.beside && a.width() > formA.width()) {
                EXPECT_GT(b.left(), a.right()) << "clear of each other";
                if (b.left() != formB.left()) EXPECT_LE(b.left() - a.right() - 1, kClearance) << "moved further than needed";
            } else if (n.beside) {
                EXPECT_EQ(b.left(), formB.left()) << "moved where nothing grew";
            } else if (a.height() > formA.height() || a.top() > formA.top()) {
                EXPECT_GT(b.top(), a.bottom()) << "clear of each other";
            } else {
                // A caption's text may reach into the overlap the form gives them: at most clear of it.
                EXPECT_GE(b.top(), formB.top());
                EXPECT_LE(b.top(), std::max(formB.top(), a.bottom() + 1)) << "moved where nothing grew";
            }
        }
        if (points == 9) {
            // Every text fits the form's places: nothing has moved, also where the form lets Deselect
            // All overlap Select All by a pixel and the caption the LEA list's top row.
            for (const Place& p : kPlaces) {
                SCOPED_TRACE(p.name);
                if (!control(p.name)->isVisibleTo(&w())) continue;
                EXPECT_EQ(control(p.name)->pos(), QPoint(twips(p.left), twips(p.top)));
            }
            EXPECT_EQ(w().dgLEA->pos(), QPoint(twips(240), twips(1080)));
            EXPECT_EQ(w().dgForms->pos(), QPoint(twips(240), twips(4920)));
            EXPECT_EQ(w().dgLEA->height(), twips(2640));
        }
        w().close();
        settle();
    }
}

// A list title the logon gives later, longer than the form's label at a large font, shows whole.
TEST_F(MainWindowFontsTest, ARetitledListShowsItsWholeTitle) {
    DesktopFontSize desktop(14);
    logOnAs(1);
    open();
    auto* title = w().lblLeaList;
    for (const char* category : {"mnuLEA_SD_Attendance", "mnuLEA_Charter_Attendance", "mnuLEA_COE_Attendance"}) {
        SCOPED_TRACE(category);
        choose(category);
        settle();
        EXPECT_GE(title->width(), title->sizeHint().width()) << title->text().toStdString();
        EXPECT_EQ(textsNotWhole(w()), std::vector<std::string>{});
    }
    title->setText("County Offices of Education - Charter School(s)");
    settle();
    EXPECT_GE(title->width(), title->sizeHint().width());
    EXPECT_GT(title->sizeHint().width(), twips(4935)) << "longer than the form's label at 14 pt";
}

// The window has no least size beyond its status bar's: the user may make it narrower and lower
// than its texts need, and it stays so while no text needs more than any did since they sized it (a
// text that shrinks and comes back is no growth); a text that grows past that widens it again,
// within the screen.
TEST_F(MainWindowFontsTest, TheUserMayMakeTheWindowSmallerThanItsTexts) {
    logOnAs(1);
    open();
    pickLea(leaKeys().front());
    auto need = [this] { return std::max(w().layout()->totalMinimumSize().width(), w().statusBar()->minimumSizeHint().width()); };
    w().resize(860, 640);
    settle();
    const int before = need();
    ASSERT_GT(before, 500) << "the texts fit a window of 500: narrowing it tries nothing";
    w().resize(500, 300);
    settle();
    EXPECT_EQ(w().size(), QSize(500, 300));
    // The title panel shrinks to a letter and takes its text back.
    QLabel* title = w().StBarMain[0];
    const QString text = title->text();
    title->setText("x");
    settle();
    ASSERT_LT(need(), before) << "the panel's text is not what the window needs: nothing shrank";
    title->setText(text);
    settle();
    EXPECT_EQ(need(), before);
    EXPECT_EQ(w().size(), QSize(500, 300));
    w().resize(300, 200);
    settle();
    EXPECT_EQ(w().size(), QSize(300, 200));
    w().lblBottomCaption->setText(w().lblBottomCaption->text() + " and the status of every form they hold");
    settle();
    EXPECT_GE(w().width(), w().lblBottomCaption->x() + w().lblBottomCaption->sizeHint().width());
    EXPECT_LE(w().frameGeometry().width(), w().screen()->availableGeometry().width());
}

// A window the user made narrower than its status bar's texts: the title panel keeps its text whole
// as long as the bar has room for it, then the period, the mode and the date, and the user's name
// gives way first; a panel the bar cuts shows its whole text in its tool tip, also a text written
// while it is cut. Made wide again, every panel is whole with no tool tip (at 12 pt the bar needs 751
// pixels: the title 215, the period 138, the mode 109, the date 104, the name 135).
TEST_F(MainWindowFontsTest, AStatusBarPanelThatMustBeCutShowsItsTextInItsToolTip) {
    DesktopFontSize desktop(12);
    logOnAs(1);
    open();
    const std::array<QLabel*, 5>& panels = w().StBarMain;
    // The date panel shows today's date, whose text is 8 to 10 characters long: the widths below
    // are reckoned with the longest.
    panels[4]->setText("12/31/2026");
    settle();
    // What the panel needs for its text as the label lays it out (its frame and indent too).
    auto cut = [&](const QLabel* panel) { return panel->width() < panel->minimumSizeHint().width(); };
    auto cutPanels = [&] {
        std::string cuts;
        for (const int panel : {1, 3, 4, 5, 2})
            if (cut(panels[panel - 1])) cuts += std::to_string(panel);
        return cuts;
    };
    const struct {
        int width;
        const char* cut;  // the panels (1 to 5) cut, in the order they give way
    } cases[] = {
        // (At 440 the title is whole beside the others' first letters and "…"; at 400 it gives way
        // too; 270 is just above the window's least, 267 at 12 pt.)
        {1300, ""}, {740, "2"}, {600, "52"}, {440, "3452"}, {400, "13452"}, {270, "13452"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("a window " + std::to_string(c.width) + " wide");
        w().resize(c.width, 600);
        settle();
        ASSERT_EQ(w().width(), c.width);
        EXPECT_EQ(cutPanels(), c.cut);
        for (const QLabel* panel : panels)
            EXPECT_EQ(panel->toolTip().toStdString(), cut(panel) ? panel->text().toStdString() : "") << panel->objectName().toStdString();
    }
    // Another, shorter name written into the user's panel while the bar cuts it (a longer one widens
    // the window): the tool tip holds the new name.
    w().resize(600, 600);
    settle();
    ASSERT_EQ(cutPanels(), "52");
    panels[1]->setText("Blake Tennant");
    settle();
    ASSERT_EQ(w().width(), 600);
    EXPECT_EQ(panels[1]->toolTip().toStdString(), "Blake Tennant");
    EXPECT_EQ(cutPanels(), "52");
    // At a width that holds it whole: no tool tip.
    w().resize(1300, 600);
    settle();
    EXPECT_EQ(cutPanels(), "");
    EXPECT_EQ(panels[1]->toolTip().toStdString(), "");
}

// A panel that gives way keeps the room of its first letter and "…", which it shows after as much
// of its text's beginning as it has room for, and its whole text in the tool tip the pointer brings
// up: at 18 pt a window narrowed to 850 pixels gave the user's name no room at all.
TEST_F(MainWindowFontsTest, APanelThatGivesWayShowsItsFirstLetterAndAnEllipsis) {
    const struct {
        int points, width;
    } cases[] = {{18, 850}, {14, 600}, {12, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " pt in a window " + std::to_string(c.width) + " wide");
        DesktopFontSize desktop(c.points);
        logOnAs(1);
        open();
        w().StBarMain[4]->setText("12/31/2026");  // today's date at its longest
        w().resize(c.width, 600);
        settle();
        ASSERT_EQ(w().width(), c.width);
        const int cut = expectPanelsWholeOrBeginningAndEllipsis();
        EXPECT_GT(cut, 0) << "every panel whole: nothing is tried";
        w().close();
        settle();
    }
}

// Narrowed below the room each panel's first letter and "…" need, the window keeps that room, at
// every font: each panel still shows them (below about 220 pixels at 9 pt and 360 at 18 pt they
// showed "…" alone, or nothing). The least follows the desktop's font while the window is open: a
// larger font widens a window that stands at its least, a smaller one lets the user narrow it again.
TEST_F(MainWindowFontsTest, ANarrowedWindowKeepsEachPanelsFirstLetterAndEllipsis) {
    std::map<int, int> least;  // the narrowest window at each font
    for (const int points : {9, 18}) {
        SCOPED_TRACE(std::to_string(points) + " pt");
        DesktopFontSize desktop(points);
        logOnAs(1);
        open();
        w().StBarMain[4]->setText("12/31/2026");  // today's date at its longest
        settle();
        w().resize(100, 600);
        settle();
        EXPECT_GT(w().width(), 100);
        EXPECT_EQ(expectPanelsWholeOrBeginningAndEllipsis(), 5) << "a panel whole in the narrowest window";
        least[points] = w().width();
        w().close();
        settle();
    }
    ASSERT_GT(least[18], least[9]);
    DesktopFontSize desktop(9);
    logOnAs(1);
    open();
    w().StBarMain[4]->setText("12/31/2026");
    settle();
    w().resize(100, 600);
    settle();
    ASSERT_EQ(w().width(), least[9]);
    {
        SCOPED_TRACE("the desktop's font made 18 pt");
        DesktopFontSize larger(18);
        settle();
        // (Its texts now need more than they ever did: it widens for them, within the screen.)
        EXPECT_GE(w().width(), least[18]);
        w().resize(100, 600);
        settle();
        EXPECT_EQ(w().width(), least[18]);
        EXPECT_EQ(expectPanelsWholeOrBeginningAndEllipsis(), 5);
    }
    SCOPED_TRACE("back at 9 pt");
    settle();
    w().resize(100, 600);
    settle();
    EXPECT_EQ(w().width(), least[9]);
    EXPECT_EQ(expectPanelsWholeOrBeginningAndEllipsis(), 5);
}

}  // namespace
}  // namespace main_window_fonts_test
