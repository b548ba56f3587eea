// User Information and Contact Information on a real X server (Xvfb, the laptop's 1366 by 768)
// under Openbox and under IceWM (with its task bar), at 18 pt with an e-mail longer than the screen
// has room for: the window widens for its texts before the window manager has framed it, and
// stands, frame included, inside the room the window manager leaves on the screen once it has; the
// e-mail box that then cuts its text holds it whole in its tool tip. Each case runs in a process of
// its own, with an X server of its own.
#include <memory>
#include <string>

#include <QLineEdit>
#include <QScreen>
#include <QWindow>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "dialogs/contact_dialog.h"
#include "engines/interface/convert.h"
#include "support/desktop_font.h"
#include "support/tool_tip.h"
#include "support/user_dialogs_fixture.h"
#include "support/window_system.h"
#include "support/x11_other_client.h"

namespace x11_contact_frame_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

const QRect kScreen(0, 0, 1366, 768);
const QString kLongEmail = QString(70, 'c') + "@dunmere-unified-school-district-of-brannoch.example";

class X11ContactFrame : public ProgramOnX11<UserDialogsFixture> {
protected:

    // The window of the mode at 18 pt for Casey Morrow, whose e-mail is the long one, shown alone.
    std::unique_ptr<ContactWindow> open(const char* mode) {
        exec("UPDATE CONTACTS SET EMAIL = ? WHERE CONTACT = 'Casey Morrow'", {Value(kLongEmail.toStdString())});
        logOnAs("Casey Morrow");
        app().gContactEditMode = mode;
        auto w = std::make_unique<ContactWindow>();
        if (std::string(mode) == "ImportContact") presetCaseyMorrow(*w, kLongEmail.toStdString());
        w->show();
        return w;
    }
};

TEST_P(X11ContactFrame, AWindowWidenedForItsTextsStandsInsideTheScreenOnceFramed) {
    for (const char* mode : {"Edit", "ImportContact"}) {
        SCOPED_TRACE(std::string(mode) == "Edit" ? "User Information" : "Contact Information");
        DesktopFontSize desktop(18);
        auto w = open(mode);
        auto* email = control<QLineEdit>(w.get(), "txtEmail");
        ASSERT_EQ(email->text(), kLongEmail);
        const xcb_window_t window = id(*w);
        // Framed (its frame's extents told) and inside the screen, frame and all; above IceWM's
        // task bar, the screen's room as the window manager tells it.
        const QRect room = w->screen()->availableGeometry();
        ASSERT_TRUE(!room.isEmpty() && kScreen.contains(room));
        EXPECT_TRUE(framedInside(*w, room)) << "the screen's room " << text(room);
        // As wide as the screen lets it be: the e-mail cut, and whole in the tool tip the user reads.
        EXPECT_GE(frameOf(window).width(), room.width() - 2) << "the window keeps none of the room there is";
        ASSERT_GT(email->fontMetrics().horizontalAdvance(kLongEmail), email->width()) << "the e-mail fits: nothing is tried";
        EXPECT_EQ(toolTipOnPointer(email, kLongEmail).toStdString(), kLongEmail.toStdString());
        w.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Under, X11ContactFrame,
                         ::testing::Values(X11OtherClient::WindowManager::Openbox, X11OtherClient::WindowManager::IceWM),
                         [](const ::testing::TestParamInfo<X11OtherClient::WindowManager>& info) {
                             return std::string(nameOf(info.param));
                         });

}  // namespace
}  // namespace x11_contact_frame_test
