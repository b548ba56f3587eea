// The settings lock's wait window on a real X server (Xvfb, the laptop's 1366 by 768) under
// Openbox, at 18 pt with a home of some 300 characters: shown before the window manager has framed
// it, it stands, frame included, inside the screen once it has, and its label still shows the whole
// text. Each case runs in a process of its own, with an X server of its own.
#include <string>

#include <QFontMetrics>
#include <QLabel>

#include "core/settings_lock_wait.h"
#include "support/core_fixture.h"
#include "support/desktop_font.h"
#include "support/window_system.h"
#include "support/x11_other_client.h"

namespace x11_settings_lock_wait_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

const QRect kScreen(0, 0, 1366, 768);

class X11SettingsLockWait : public CoreFixture, protected X11OtherClient {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startX11(WindowManager::Openbox));
        CoreFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(expectProgramOnX11());
    }
};

TEST_F(X11SettingsLockWait, TheWindowStandsInsideTheScreenOnceFramedWithItsWholeText) {
    const DesktopFontSize desktop(18);
    std::string home = "/home";
    for (int i = 1; i <= 12; ++i) home += "/apportionment_office_" + std::to_string(10 + i);
    const std::string file = home + "/KVR-QEL.ini";
    const std::string shown = "Another program is saving the settings file\r\n" + file + "\r\nand holds its lock\r\n" + file +
                             ".lock\r\n(process 4242 (corvanta)).\r\nThe save waits for it to end, 20 seconds at most.";
    showSettingsLockWait(shown);
    QWidget* w = settingsLockWaitWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(framedInside(*w, kScreen));
    const auto* label = w->findChild<QLabel*>("lblMsg");
    const QSize needed = QFontMetrics(label->font())
                             .boundingRect(QRect(0, 0, label->width(), 100000), Qt::AlignLeft | Qt::TextWordWrap, label->text())
                             .size();
    EXPECT_LE(needed.width(), label->width());
    EXPECT_LE(needed.height(), label->height());
    EXPECT_EQ(QString(label->text()).remove(QChar(0x200B)).toStdString(), QString::fromStdString(shown).replace("\r\n", "\n").toStdString());
    showSettingsLockWait({});
}

}  // namespace
}  // namespace x11_settings_lock_wait_test
