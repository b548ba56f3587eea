// One access key per command in every window: the main window of each logon group, every dialog
// of the program and the import, export and update windows, as a user sees them (the entry screens
// are walked page by page with their help topics). Alt with a letter used twice only moves the focus
// between the two instead of doing either. Each of these windows, made as small as it lets the
// user make it, still shows all its buttons.
#include <functional>
#include <memory>

#include <QDialog>

#include "support/access_keys.h"
#include "support/least_size.h"
#include "support/every_dialog.h"
#include "support/main_window_fixture.h"

namespace access_keys_screen_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

class AccessKeysTest : public MainWindowFixture {};

TEST_F(AccessKeysTest, TheMainWindowOfEveryGroupUsesEachKeyOnce) {
    for (int contact : {1, 2, 5, 7, 9}) {
        SCOPED_TRACE("contact " + std::to_string(contact));
        logOnAs(contact);
        open();
        EXPECT_EQ(repeatedAccessKeys(w()), std::vector<std::string>{});
        delete window.data();
        settle();
    }
}

TEST_F(AccessKeysTest, EveryDialogUsesEachKeyOnce) {
    logOnAs(2);
    open();
    const auto windows = everyDialog();
    for (const auto& [what, make] : windows) {
        SCOPED_TRACE(what);
        std::unique_ptr<QWidget> shown = make();
        shown->show();
        EXPECT_EQ(repeatedAccessKeys(*shown), std::vector<std::string>{});
        EXPECT_EQ(buttonsCutAtLeastSize(*shown), std::vector<std::string>{});
        shown->hide();
    }
}

}  // namespace

}  // namespace access_keys_screen_test
