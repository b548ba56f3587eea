// Every dialog and window of the program at the desktop's font, 9 to 14 pt, as a user sees it
// opened: each label and button shows its text whole, clear of the controls beside it.
#include <functional>
#include <memory>

#include <QDialog>

#include "support/desktop_font.h"
#include "support/every_dialog.h"
#include "support/main_window_fixture.h"
#include "support/user_dialogs_fixture.h"
#include "support/whole_texts.h"

namespace window_texts_screen_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

class WindowTextsTest : public MainWindowFixture {};

TEST_F(WindowTextsTest, EveryDialogShowsItsTextsWholeAtEveryDesktopFontSize) {
    logOnAs(2);
    open();
    const auto windows = everyDialog();
    for (int points = 9; points <= 14; ++points) {
        DesktopFontSize desktop(points);
        for (const auto& [what, make] : windows) {
            SCOPED_TRACE(std::string(what) + " at " + std::to_string(points) + " pt");
            std::unique_ptr<QWidget> shown = make();
            shown->show();
            EXPECT_EQ(textsNotWhole(*shown), std::vector<std::string>{});
            if (points == 9 || points == 14) snapshot(*shown, "texts-" + std::string(what) + "-" + std::to_string(points) + "pt");
            shown->hide();
        }
    }
}

}  // namespace

}  // namespace window_texts_screen_test
