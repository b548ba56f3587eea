// The main window at the desktop's font, 9 to 14 pt: every label and button shows its text whole,
// at the form's place where the text fits there, moved on only as far as a grown neighbour needs.
#include <string>
#include <vector>

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "core/twips.h"
#include "mainwin/record_grid.h"
#include "support/desktop_font.h"
#include "support/least_size.h"
#include "support/main_window_fixture.h"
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

// The least room the window keeps between a control and one it was moved away from.
constexpr int kClearance = 6;

// Each logon's list title and the buttons it shows, at every size of the desktop's font.
TEST_F(MainWindowFontsTest, EveryTextIsWholeAtEveryDesktopFontSize) {
    for (const int contact : {1, 2, 7, 8, 9}) {
        for (int points = 9; points <= 14; ++points) {
            SCOPED_TRACE("contact " + std::to_string(contact) + " at " + std::to_string(points) + " pt");
            DesktopFontSize desktop(points);
            logOnAs(contact);
            open();
            pickLea(leaKeys().front());
            EXPECT_EQ(textsNotWhole(w()), std::vector<std::string>{});
            EXPECT_EQ(buttonsCutAtLeastSize(w()), std::vector<std::string>{});
            // Fits the laptop's screen, the entry-screen list below the lower buttons.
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
        {"dgLEA", "lblEntryScreens", false},          {"lblEntryScreens", "cmdSelection_0", false},
        {"cmdSelection_0", "dgForms", false},
    };
    for (int points = 9; points <= 14; ++points) {
        SCOPED_TRACE(std::to_string(points) + " pt");
        DesktopFontSize desktop(points);
        logOnAs(1);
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
            const int formPlace = n.beside ? twips(std::string(n.after) == "lblBottomCaption" ? 1800 : 1440) : -1;
            if (n.beside) {
                EXPECT_GT(b.left(), a.right()) << "clear of each other";
                if (b.left() != formPlace) EXPECT_LE(b.left() - a.right() - 1, kClearance) << "moved further than needed";
            } else {
                EXPECT_GT(b.top(), a.bottom()) << "clear of each other";
            }
        }
        if (points == 9) {
            // Every text fits the form's places: nothing has moved.
            for (const Place& p : kPlaces) {
                SCOPED_TRACE(p.name);
                if (!control(p.name)->isVisibleTo(&w())) continue;
                // Deselect All stands clear of Select All, which the form lets overlap it by a pixel.
                const int left = std::string(p.name).starts_with("cmdSelection_") && p.left == 1440
                                     ? twips(240) + twips(1215)
                                     : twips(p.left);
                EXPECT_EQ(control(p.name)->pos(), QPoint(left, twips(p.top)));
            }
            // The LEA list likewise below its caption, which the form lets overlap its top pixel row.
            EXPECT_EQ(w().dgLEA->pos(), QPoint(twips(240), twips(840) + twips(255)));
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

}  // namespace
}  // namespace main_window_fonts_test
