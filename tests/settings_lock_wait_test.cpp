// The window a save of the settings file shows while another program holds the file's lock: at the
// desktop's font of 9 and of 18 points, with a home of some 300 characters, it stands wholly on the
// laptop screen, frame and all, and its label shows the whole text, each path whole.
#include <fstream>
#include <string>
#include <vector>

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include "core/settings_file.h"
#include "core/settings_lock_wait.h"
#include "support/core_fixture.h"
#include "support/desktop_font.h"
#include "support/lock_holder.h"
#include "support/watchdog.h"

namespace settings_lock_wait_test {

using namespace corvanta;

namespace {

class SettingsLockWait : public corvanta::testing::CoreFixture {};

// What the window showed while the save waited.
struct Seen {
    QRect frame, screen;
    QSize label, needed;
    int neededHeight = 0;
    QString text;
};

struct HomeCase {
    const char* name;
    std::vector<std::string> folders;  // under the test's folder
};

std::vector<std::string> manyFolders() {
    std::vector<std::string> folders;
    for (int i = 1; i <= 12; ++i) folders.push_back("apportionment_office_" + std::to_string(10 + i));
    return folders;
}

}  // namespace

TEST_F(SettingsLockWait, TheWindowStaysOnTheScreenAndShowsItsWholeTextWithALongHome) {
    std::string program;
    {
        std::ifstream comm("/proc/self/comm");
        std::getline(comm, program);
    }
    const std::vector<HomeCase> homes{
        {"many folders of ordinary names", manyFolders()},
        {"a folder name wider than the screen", {"users", std::string(240, 'w'), "config"}},
    };
    int saved = 0;
    for (const HomeCase& home : homes) {
        std::string folder = dir.path();
        for (const std::string& f : home.folders) folder += "/" + f;
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
        const std::string file = folder + "/KVR-QEL.ini", lock = file + ".lock";
        ASSERT_GE(file.size(), 280u);
        for (const int points : {9, 18}) {
            SCOPED_TRACE(std::string(home.name) + ", " + std::to_string(points) + " pt");
            const corvanta::testing::DesktopFontSize font(points);
            corvanta::testing::LockHolder holder(lock);
            ASSERT_TRUE(holder.holds()) << "the other program did not take the lock";
            // Looked at once it shows (the save lets timers run while it waits), then the lock goes.
            Seen seen;
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, [&] {
                QWidget* window = settingsLockWaitWindow();
                if (!window || !window->isVisible() || !seen.text.isEmpty()) return;
                const auto* label = window->findChild<QLabel*>("lblMsg");
                seen.frame = window->frameGeometry();
                seen.screen = window->screen()->availableGeometry();
                seen.label = label->contentsRect().size();
                seen.neededHeight = label->heightForWidth(label->width());
                seen.needed = QFontMetrics(label->font())
                                  .boundingRect(QRect(0, 0, seen.label.width(), 100000), Qt::AlignLeft | Qt::TextWordWrap,
                                                label->text())
                                  .size();
                seen.text = label->text();
                holder.release();
            });
            look.start(5);
            const std::string value = std::to_string(++saved);
            const std::optional<std::string> refused =
                saveSettingsFile(QString::fromStdString(file), [&](SettingsHeld& s) { s["Setting/Period"] = QString::fromStdString(value); });
            look.stop();
            EXPECT_EQ(refused, std::nullopt);
            ASSERT_FALSE(seen.text.isEmpty()) << "no window showed while the save waited";
            EXPECT_TRUE(seen.screen.contains(seen.frame)) << "frame " << seen.frame.x() << "," << seen.frame.y() << " "
                                                          << seen.frame.width() << "x" << seen.frame.height();
            EXPECT_LE(seen.needed.width(), seen.label.width());
            EXPECT_LE(seen.needed.height(), seen.label.height());
            EXPECT_LE(seen.neededHeight, seen.label.height());
            // The whole text, each path whole: the label's breaks show nothing.
            EXPECT_EQ(QString(seen.text).remove(QChar(0x200B)).toStdString(),
                      "Another program is saving the settings file\n" + file + "\nand holds its lock\n" + lock +
                          "\n(process " + std::to_string(holder.pid()) + " (" + program +
                          ")).\nThe save waits for it to end, 20 seconds at most.");
            EXPECT_EQ(settingsLockWaitWindow(), nullptr);
            const std::optional<SettingsHeld> held = settingsOnDisk(QString::fromStdString(file));
            ASSERT_TRUE(held);
            EXPECT_EQ(held->at("Setting/Period").toString().toStdString(), value);
        }
    }
}

// The text changes while the window is open (another holder's number, a lock the system cannot
// tell): a text that needs the size the window has leaves it where and as large as it is; one that
// needs more lines makes it taller, still wholly on the screen and centred on it.
TEST_F(SettingsLockWait, ANewTextChangesTheWindowOnlyAsFarAsItsNeedChanged) {
    const corvanta::testing::DesktopFontSize font(18);
    const std::string path = "/home/" + std::string(60, 'p') + "/" + std::string(60, 'q') + "/KVR-QEL.ini";
    const auto text = [&](const std::string& holder, const std::string& more) {
        return "Another program is saving the settings file\r\n" + path + "\r\nand holds its lock\r\n" + path +
               ".lock\r\n(process " + holder + ").\r\nThe save waits for it to end, 20 seconds at most." + more;
    };
    showSettingsLockWait(text("41234 (corvanta)", ""));
    QWidget* window = settingsLockWaitWindow();
    ASSERT_NE(window, nullptr);
    const QRect first = window->frameGeometry();
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(first));
    EXPECT_LE(qAbs(first.center().x() - screen.center().x()), 1);

    showSettingsLockWait(text("41235 (corvanta)", ""));
    EXPECT_EQ(window->frameGeometry(), first);

    showSettingsLockWait(text("41235 (corvanta)", "\r\n" + std::string(300, 'r')));
    EXPECT_EQ(settingsLockWaitWindow(), window);
    const QRect grown = window->frameGeometry();
    EXPECT_GT(grown.height(), first.height());
    EXPECT_TRUE(screen.contains(grown));
    EXPECT_LE(qAbs(grown.center().x() - screen.center().x()), 1);
    EXPECT_LE(qAbs(grown.center().y() - screen.center().y()), 1);
    const auto* label = window->findChild<QLabel*>("lblMsg");
    EXPECT_LE(label->heightForWidth(label->width()), label->height());

    showSettingsLockWait({});
    EXPECT_EQ(settingsLockWaitWindow(), nullptr);
}

}  // namespace settings_lock_wait_test
