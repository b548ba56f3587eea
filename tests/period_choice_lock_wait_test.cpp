// The main window's Period choice saves BasePath and Period together while another program holds
// the settings file's lock the whole time: the save waits once, in one wait window, and one box
// then tells both settings with the reason; the file stays as it was. (A file of its own: the one
// wait is the window's 20 seconds.)
#include <string>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "core/app_state.h"
#include "core/settings_file.h"
#include "core/settings_lock_wait.h"
#include "support/lock_holder.h"
#include "support/main_window_fixture.h"
#include "support/message_script.h"

namespace period_choice_lock_wait_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// Counts the wait window's showings.
class WaitWindowShows : public QObject {
public:
    WaitWindowShows() { qApp->installEventFilter(this); }
    ~WaitWindowShows() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmSettingsLockWait")) ++times;
        return false;
    }
    int times = 0;
};

class PeriodChoiceLockWait : public MainWindowFixture {};

}  // namespace

TEST_F(PeriodChoiceLockWait, SettingsSavedTogetherWaitOnceForALockAnotherProgramHolds) {
    logOnAs(1);
    open();
    const QString file = openSettings()->fileName();
    const std::string lock = file.toStdString() + ".lock";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile before(file);
    const QByteArray held = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
    before.close();

    LockHolder holder(lock);
    ASSERT_TRUE(holder.holds()) << "the other program did not take the lock";
    WaitWindowShows shows;
    std::vector<int> showsAtTheBox;
    std::vector<bool> waitShownAtTheBox;
    messages->whileShown([&](const Message&) {
        showsAtTheBox.push_back(shows.times);
        waitShownAtTheBox.push_back(settingsLockWaitWindow() != nullptr);
    });
    choose("mnuPeriod_P2");

    EXPECT_EQ(shows.times, 1) << "the wait window showed once for each setting: the save waited for each";
    ASSERT_EQ(messages->texts(), std::vector<std::string>{"The settings BasePath and Period could not be saved in " +
                                                          file.toStdString() + ": another program keeps it locked (" +
                                                          lock + ")."});
    EXPECT_EQ(showsAtTheBox, std::vector<int>{1}) << "the box came after the one wait";
    EXPECT_EQ(waitShownAtTheBox, std::vector<bool>{false}) << "the wait window still showed with the box";
    EXPECT_EQ(settingsLockWaitWindow(), nullptr);
    QFile after(file);
    EXPECT_EQ(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), held) << "the file changed";
    EXPECT_TRUE(checked("mnuPeriod_P2"));
    EXPECT_TRUE(w().isEnabled());

    // Once the lock is free, the next choice saves both.
    holder.release();
    messages->clear();
    shows.times = 0;
    choose("mnuPeriod_Annual");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{});
    EXPECT_EQ(readSetting("Period"), "3");
}

}  // namespace period_choice_lock_wait_test
