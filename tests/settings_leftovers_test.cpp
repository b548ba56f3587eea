// The start's tidy beside the settings file: what a save stopped part way left (its temporary,
// Qt's lock and save file of it, an older version's second name of the file, the room check's
// file) goes, told by what it holds or whose name it is; a file of the user's whose name fits one
// of those shapes (a date, a word) stays byte for byte. The room check of a failed save leaves no
// name that a kill could leave behind.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QDir>
#include <QLockFile>
#include <QSaveFile>

#include <gtest/gtest.h>

#include "core/settings_file.h"
#include "core/settings_leftovers.h"
#include "support/full_disk.h"
#include "support/killed_child.h"
#include "support/temp_dir.h"

namespace settings_leftovers_test {

using namespace corvanta;
using corvanta::testing::readText;
using corvanta::testing::writeText;

namespace {

using corvanta::testing::killedWhereItStops;
using corvanta::testing::stopHere;

std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const QString& n : QDir(QString::fromStdString(folder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        names.push_back(n.toStdString());
    return names;
}

class SettingsLeftovers : public ::testing::Test {
protected:
    std::string folder() const { return dir_.path(); }
    std::string file() const { return dir_.file("KVR-QEL.ini"); }
    QString qFile() const { return QString::fromStdString(file()); }
    corvanta::testing::TempDir dir_;
    const std::string text_ = "[Setting]\nBasePath=/srv/corvanta\nPeriod=1\n";
};

// The user's own files under names that fit a leftover's shape stay, whatever they hold (a copy of
// the settings file among them, an empty file, a hard link of the file under an older version's
// second name of it); what saves of this version and of earlier ones left when they were killed
// goes: a save killed as it reads its temporary back, one killed while Qt wrote its temporary
// (Qt's lock and save file of it standing), an earlier version's save killed at the same point,
// and the room check's file of a folder that makes no unnamed file.
TEST_F(SettingsLeftovers, WhatAStoppedSaveLeftGoesTheUsersLookAlikesStay) {
    ASSERT_TRUE(writeText(file(), text_));
    const std::string at = folder() + "/";
    const std::vector<std::pair<std::string, std::string>> users = {
        {"KVR-QEL.ini.before-2026-12", text_},
        {"KVR-QEL.ini.before-4242-7", text_},
        {"KVR-QEL.ini.saving-backup", text_},
        {"KVR-QEL.ini.saving-2026Q4", "Period 4 notes\n"},
        {"KVR-QEL.ini.saving-backup.lock", "4242\nmine\n"},
        {"KVR-QEL.ini.saving-backup.2026Q4", text_},
        {"KVR-QEL.ini.saving-corvanta-4242-notes123", "the user's own"},
        {"KVR-QEL.ini.saving-corvanta-4242-notes123.lock", "4242\n"},
        {"KVR-QEL.ini.saving-corvanta-4242-notes123.Ab12Cd", "the user's own"},
        // This version's shape with a date or a word where the process number stands.
        {"KVR-QEL.ini.saving-corvanta-20261231-december", text_},
        {"KVR-QEL.ini.saving-corvanta-old-december", text_},
        {".KVR-QEL-write-check-mynote", "the user's own"},
        {"KVR-QEL.ini.saving-Pq3Rs7", ""},
        {"KVR-QEL.ini.saving-a1B2c3", ""},
    };
    for (const auto& [name, bytes] : users) ASSERT_TRUE(writeText(at + name, bytes)) << name;
    // Hard links of the user's to the file, under an older version's second name of it: after the
    // next save each alone holds the file as it was.
    const std::vector<std::string> links{"KVR-QEL.ini.before-12-31", "KVR-QEL.ini.before-1-1", "KVR-QEL.ini.before-4242-0"};
    for (const std::string& link : links) ASSERT_EQ(::link(file().c_str(), (at + link).c_str()), 0) << link;

    // This version's save, killed as it reads back the temporary it wrote.
    ASSERT_TRUE(killedWhereItStops([&] {
        settingsReadBackPause = stopHere;
        saveSettingsFile(qFile(), [](SettingsHeld& held) { held["Setting/Period"] = QStringLiteral("2"); });
    }));
    // This version's save killed while Qt writes its temporary: Qt's lock and save file of it stand.
    ASSERT_TRUE(killedWhereItStops([&] {
        QByteArray name;
        const int fd = makeSavingTemporary(qFile(), name);
        static QLockFile* lock = new QLockFile(QString::fromUtf8(name) + ".lock");
        if (fd < 0 || !lock->lock() || !writeText(name.toStdString() + ".Qw12Er", "[Setting]\nBasePath=/sr")) ::_exit(1);
    }));
    // An earlier version's save killed at the same point, and one killed before Qt wrote anything.
    ASSERT_TRUE(killedWhereItStops([&] {
        QByteArray name = QFile::encodeName(qFile()) + ".saving-XXXXXX";
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        static QLockFile* lock = new QLockFile(QString::fromUtf8(name) + ".lock");
        if (fd < 0 || !lock->lock() || !writeText(name.toStdString() + ".Zx98Yw", "[Setting]\nBasePath=/srv/corvanta\n")) ::_exit(1);
    }));
    // The room check's file.
    ASSERT_TRUE(writeText(at + ".KVR-QEL-write-check-Ab12Cd", std::string(4096, ' ')));
    std::vector<std::string> left;
    for (const std::string& n : entries(folder()))
        if (n != "KVR-QEL.ini" && std::find_if(users.begin(), users.end(), [&](const auto& u) { return u.first == n; }) == users.end() &&
            std::find(links.begin(), links.end(), n) == links.end())
            left.push_back(n);
    // The save killed at its read-back left its temporary and the writers' lock; the one killed in
    // Qt's write its temporary, Qt's lock and save file; so did the earlier version's.
    ASSERT_EQ(left.size(), 2u + 3u + 3u + 1u) << ::testing::PrintToString(left);

    EXPECT_EQ(tidySettingsFile(qFile()), std::nullopt);

    std::vector<std::string> expected{"KVR-QEL.ini"};
    for (const auto& [name, bytes] : users) {
        expected.push_back(name);
        EXPECT_EQ(readText(at + name), bytes) << name;
    }
    for (const std::string& link : links) {
        expected.push_back(link);
        EXPECT_EQ(readText(at + link), text_) << link;
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> now = entries(folder());
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, expected);
    EXPECT_EQ(readText(file()), text_);
}

// An earlier version's temporary that holds a whole text, with no lock of the program's beside it,
// cannot be told from a copy of the settings file the user made under that name: it stays.
TEST_F(SettingsLeftovers, AnEarlierVersionsWholeTemporaryWithoutItsLockStays) {
    ASSERT_TRUE(writeText(file(), text_));
    const std::string temporary = file() + ".saving-Ab12Cd";
    ASSERT_TRUE(writeText(temporary, text_));
    EXPECT_EQ(tidySettingsFile(qFile()), std::nullopt);
    EXPECT_EQ(readText(temporary), text_);
}

// A kill while Qt makes its lock of a save's temporary (before it writes its record) leaves that
// lock empty beside the temporary: the start removes both. An empty lock of such a name stays
// where a process holds it, or where the process its name carries still runs.
TEST_F(SettingsLeftovers, AnEmptyLockOfATemporaryAKillLeftGoes) {
    ASSERT_TRUE(writeText(file(), text_));
    const std::string at = folder() + "/KVR-QEL.ini.saving-corvanta-";
    // Killed between Qt's making the lock and writing it, after the temporary was made.
    std::string killed;
    {
        int told[2];
        ASSERT_EQ(::pipe(told), 0);
        ASSERT_TRUE(killedWhereItStops([&] {
            QByteArray name;
            if (makeSavingTemporary(qFile(), name) < 0 || ::open((name + ".lock").constData(), O_RDWR | O_CREAT | O_EXCL, 0644) < 0)
                ::_exit(1);
            if (::write(told[1], name.constData(), static_cast<size_t>(name.size())) != name.size()) ::_exit(1);
            stopHere();
        }));
        ::close(told[1]);
        char bytes[4096];
        const ssize_t n = ::read(told[0], bytes, sizeof bytes);
        ::close(told[0]);
        ASSERT_GT(n, 0);
        killed.assign(bytes, static_cast<size_t>(n));
    }
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    // Held by a live process (the name's process ended); not held, but its process runs.
    const std::string held = at + std::to_string(ended) + "-held0000.lock", running = at + std::to_string(::getpid()) + "-runs0000.lock";
    for (const std::string& lock : {held, running}) ASSERT_TRUE(writeText(lock, "")) << lock;
    int release[2], ready[2];
    ASSERT_EQ(::pipe(release), 0);
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open(held.c_str(), O_RDONLY);
        char word = 'y';
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(ready[1], &word, 1) != 1) ::_exit(1);
        ::read(release[0], &word, 1);
        ::_exit(0);
    }
    char word = 0;
    ASSERT_EQ(::read(ready[0], &word, 1), 1);

    EXPECT_EQ(tidySettingsFile(qFile()), std::nullopt);
    ASSERT_EQ(::write(release[1], "y", 1), 1);
    ::waitpid(holder, nullptr, 0);
    for (const int fd : {release[0], release[1], ready[0], ready[1]}) ::close(fd);

    std::vector<std::string> now = entries(folder());
    std::sort(now.begin(), now.end());
    const std::string name = [](const std::string& path) { return path.substr(path.rfind('/') + 1); }(held);
    std::vector<std::string> expected{"KVR-QEL.ini", name, running.substr(running.rfind('/') + 1)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(now, expected) << "the killed save's temporary: " << killed;
}

// A save that fails for want of room (here a file-size limit) measures the room in a file of its
// own with no name, where the file system makes one: nothing is ever named there, so a kill leaves
// nothing behind. Where the file system makes no unnamed file, the named one is gone once the
// check ends (and a start removes what a kill left, above).
TEST_F(SettingsLeftovers, TheRoomCheckOfAFailedSaveNamesNoFile) {
    ASSERT_TRUE(writeText(file(), text_));
    const int unnamed = ::open(folder().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    const bool unnamedFiles = unnamed >= 0;
    if (unnamed >= 0) ::close(unnamed);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folder().c_str(), IN_CREATE), 0);
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::signal(SIGXFSZ, SIG_IGN);
        // Room for the writers' lock, not for the new text.
        const rlimit limit{300, 300};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::optional<std::string> why = saveSettingsFile(qFile(), [](SettingsHeld& held) {
            held["Setting/Notes"] = QString(2000, QLatin1Char('n'));
        });
        const std::string told = why.value_or("saved");
        if (::write(fds[1], told.data(), told.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(fds[1]);
    ASSERT_GT(child, 0);
    std::string told;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) told.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(told, "File too large") << "the save did not fail for want of room";

    std::vector<std::string> named;
    alignas(inotify_event) char events[64 * 1024];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;)
        for (char* p = events; p < events + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            if (e->len > 0 && std::string(e->name).rfind(kWriteCheckHead, 0) == 0) named.push_back(e->name);
            p += sizeof(inotify_event) + e->len;
        }
    ::close(watch);
    if (unnamedFiles)
        EXPECT_EQ(named, std::vector<std::string>{}) << "the room check named a file that a kill would leave";
    for (const std::string& n : entries(folder())) EXPECT_NE(n.rfind(kWriteCheckHead, 0), 0u) << "left: " << n;
}

}  // namespace

}  // namespace settings_leftovers_test
