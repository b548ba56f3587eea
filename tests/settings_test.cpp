// The stored period and data folder, the period text, the fiscal-year texts of captions, the
// wait window, and the two dialogs the screens open through the settings module.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QSysInfo>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/global_param.h"
#include "core/settings.h"
#include "core/settings_file.h"
#include "dialogs/wait_window.h"
#include "support/core_fixture.h"
#include "support/full_disk.h"
#include "support/other_user.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

// A file system with no hard links (vfat, exFAT): while a NoHardLinks of `on` stands, every hard
// link this process makes is refused as they refuse it (EPERM); else the system's link.
namespace {
bool hardLinksRefused = false;
}

extern "C" int link(const char* from, const char* to) noexcept {
    if (hardLinksRefused) {
        errno = EPERM;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}

namespace settings_test {

using namespace corvanta;

namespace {

class NoHardLinks {
public:
    explicit NoHardLinks(bool on) : was_(hardLinksRefused) { hardLinksRefused = on; }
    ~NoHardLinks() { hardLinksRefused = was_; }
    NoHardLinks(const NoHardLinks&) = delete;
    NoHardLinks& operator=(const NoHardLinks&) = delete;

private:
    bool was_;
};

class SettingsTest : public corvanta::testing::CoreFixture {
protected:
    std::string settingsFile() const { return openSettings()->fileName().toStdString(); }
    void writeSettingsFile(const QByteArray& content) const {
        const QString name = QString::fromStdString(settingsFile());
        QDir().mkpath(QFileInfo(name).path());
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    bool stored(const std::string& key) const { return openSettings()->contains(QString::fromStdString(key)); }
};

TEST_F(SettingsTest, NothingStoredGivesP1AndTheDefaultDataFolderWhichIsSaved) {
    ReadSettings();
    EXPECT_EQ(app().gGlobalParam.ReportPeriod, 1);
    EXPECT_EQ(app().gPeriodSetting, "");
    EXPECT_EQ(app().gGlobalParam.BasePath, "/KVR-QEL/FY2003");
    EXPECT_EQ(readSetting("BasePath"), "/KVR-QEL/FY2003");
    EXPECT_EQ(readSetting("Period"), "1");
    EXPECT_TRUE(messages->log().empty());
}

TEST_F(SettingsTest, StoredPeriodsAreReadAndWrittenBackAsStored) {
    struct Case { const char* stored; int32_t period; const char* setting; };
    for (const Case& c : std::vector<Case>{{"1", 1, "1"},
                                           {"2", 2, "2"},
                                           {"3", 3, "3"},
                                           {"PY_P2", 2, "PY_P2"},
                                           {"PY_ANNUAL", 3, "PY_ANNUAL"}}) {
        SCOPED_TRACE(c.stored);
        writeSetting("BasePath", "/data/Corvanta");
        writeSetting("Period", c.stored);
        app().gGlobalParam.ReportPeriod = 0;
        ReadSettings();
        EXPECT_EQ(app().gGlobalParam.ReportPeriod, c.period);
        EXPECT_EQ(app().gPeriodSetting, c.setting);
        EXPECT_EQ(app().gGlobalParam.BasePath, "/data/Corvanta");
        writeSetting("Period", "");
        SaveSettings();
        EXPECT_EQ(readSetting("Period"), c.stored);  // "PY_ANNUAL" stays, it does not become "3"
    }
}

TEST_F(SettingsTest, AStoredDataFolderIsKeptAndNothingIsWritten) {
    writeSetting("BasePath", "/srv/corvanta");
    ReadSettings();
    EXPECT_EQ(app().gGlobalParam.BasePath, "/srv/corvanta");
    EXPECT_FALSE(stored("Period"));
}

TEST_F(SettingsTest, GarbageInTheSettingsFileFallsBackToTheDefaults) {
    struct Case { const char* name; QByteArray content; };
    const std::vector<Case> cases{
        {"period not a number", "[Setting]\nPeriod=abc\nBasePath=/srv/corvanta\n"},
        {"period out of range", "[Setting]\nPeriod=7\nBasePath=/srv/corvanta\n"},
        {"period zero", "[Setting]\nPeriod=0\nBasePath=/srv/corvanta\n"},
        {"period negative", "[Setting]\nPeriod=-2\nBasePath=/srv/corvanta\n"},
        {"period in other letter case", "[Setting]\nPeriod=py_p2\nBasePath=/srv/corvanta\n"},
        {"period a list", "[Setting]\nPeriod=1, 2\nBasePath=/srv/corvanta\n"},
        {"period a serialised value", "[Setting]\nPeriod=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\xff)\nBasePath=/srv/corvanta\n"},
        {"binary junk", QByteArray("\x00\xff\xfe[Setting\n=\n\x01\x02Period", 22)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettingsFile(c.content);
        app() = AppState{};
        ReadSettings();
        EXPECT_EQ(app().gGlobalParam.ReportPeriod, 1);
        EXPECT_EQ(app().gPeriodSetting, "");
        EXPECT_FALSE(app().gGlobalParam.BasePath.empty());
        EXPECT_TRUE(messages->log().empty());
    }
}

// The settings file the program writes is its owner's alone: its group and others lose their
// rights, and its owner gains none (a file the user made read-only stays so, whoever writes it).
TEST_F(SettingsTest, TheSettingsFileIsReadableByItsOwnerOnly) {
    const struct {
        const char* name;
        mode_t before;  // none: no file yet
        mode_t after;
    } cases[] = {
        {"a new file", 0, 0600},
        {"a file its group and others may read and write", 0666, 0600},
        {"a file only its owner may read", 0400, 0400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = settingsFile();
        QDir(QFileInfo(QString::fromStdString(file)).path()).removeRecursively();
        if (c.before != 0) {
            writeSetting("Period", "1");
            ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
        }
        app().gGlobalParam.BasePath = "/srv/corvanta";
        app().gGlobalParam.ReportPeriod = 2;
        SaveSettings();
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.after);
        ::chmod(file.c_str(), 0600);
        messages->clear();
    }
}

// A settings file larger than a file-size limit that Qt's lock file (its process id, program name,
// host name and machine id: under 300 bytes) stays within: the settings file is cut short there.
constexpr long long kLimitBetweenLockAndFile = 1024;

// The settings the tests keep before a save that fails: the data folder, a plain password of an
// older program, and a key of the user's own that makes the file larger than the limit above.
std::string settingsBefore(const std::string& file) {
    writeSetting("BasePath", "/srv/corvanta");
    writeSetting("FTPPassword", "older-plain-pw");
    {
        QSettings own(QString::fromStdString(file), QSettings::IniFormat);
        own.setValue("Mine/Note", QString(1500, QLatin1Char('n')));
    }
    return corvanta::testing::readText(file);
}

// The names in the settings folder: nothing of the save stays beside the file.
QStringList namesBeside(const std::string& file) {
    return QDir(QFileInfo(QString::fromStdString(file)).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// A setting that cannot be kept (the settings folder's name taken by a file, a file-size limit
// that stops Qt's lock file, one that cuts the settings file short, which Qt does not notice) is
// told with the file and the system's reason, the file stays byte for byte as it was, and the
// program goes on; a removal too. Once the fault is gone, what was told as not kept is not there.
TEST_F(SettingsTest, ASettingThatCannotBeKeptIsToldWithTheFileAndTheReason) {
    const std::string tooLarge = std::make_error_code(std::errc::file_too_large).message();
    const struct {
        const char* name;
        long long limit;  // none where the folder's name is taken
        std::string reason;
    } cases[] = {
        {"the settings folder's name taken by a file", 0, std::make_error_code(std::errc::not_a_directory).message()},
        {"a file-size limit below Qt's lock file", 8, tooLarge},
        {"a file-size limit between the lock file's size and the settings file's", kLimitBetweenLockAndFile, tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = settingsFile();
        const QString folder = QFileInfo(QString::fromStdString(file)).path();
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        messages->clear();
        std::string before;
        if (c.limit == 0) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
            QFile taken(folder);
            ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        } else {
            before = settingsBefore(file);
            ASSERT_GT(static_cast<long long>(before.size()), c.limit);
            ASSERT_TRUE(messages->log().empty());
        }
        {
            std::unique_ptr<corvanta::testing::FileSizeLimit> limit;
            if (c.limit > 0) limit = std::make_unique<corvanta::testing::FileSizeLimit>(c.limit);
            writeSetting("Period", "PY_ANNUAL");
            if (c.limit > 0) removeSetting("BasePath");
        }
        std::vector<std::string> told{"The setting Period could not be saved in " + file + ": " + c.reason + "."};
        if (c.limit > 0) told.push_back("The setting BasePath could not be removed from " + file + ": " + c.reason + ".");
        EXPECT_EQ(messages->texts(), told);
        if (c.limit > 0) {
            EXPECT_EQ(corvanta::testing::readText(file), before) << "the file as it was";
            EXPECT_EQ(namesBeside(file), QStringList{"KVR-QEL.ini"});
            EXPECT_EQ(readSetting("Period"), "");
            EXPECT_EQ(readSetting("BasePath"), "/srv/corvanta");
            messages->clear();
            writeSetting("Period", "2");
            EXPECT_TRUE(messages->log().empty());
            QSettings onDisk(QString::fromStdString(file), QSettings::IniFormat);
            EXPECT_EQ(onDisk.value("Setting/Period").toString(), "2");
            EXPECT_EQ(onDisk.value("Mine/Note").toString(), QString(1500, QLatin1Char('n')));
        }
        QFile::remove(folder);
    }
}

// Settings saved together (the base path and the period, the upload's parameters with the removal
// of a plain password the keyring took) that cannot be kept are told in one box, naming each of
// them, not in a box a setting or a box for the removal.
TEST_F(SettingsTest, SettingsSavedTogetherThatCannotBeKeptAreToldOnce) {
    const std::string tooLarge = std::make_error_code(std::errc::file_too_large).message();
    for (const long long bytes : {8LL, kLimitBetweenLockAndFile}) {
        SCOPED_TRACE(bytes);
        const std::string file = settingsFile();
        QDir(QFileInfo(QString::fromStdString(file)).path()).removeRecursively();
        const std::string before = settingsBefore(file);
        messages->clear();
        app().gGlobalParam.BasePath = "/srv/elsewhere";
        app().gPeriodSetting.clear();
        app().gGlobalParam.ReportPeriod = 2;
        {
            const corvanta::testing::FileSizeLimit limit(bytes);
            const SettingsSavedTogether one;
            SaveSettings();
            removeSetting("FTPPassword");
        }
        EXPECT_EQ(messages->texts(),
                  std::vector<std::string>{"The settings BasePath and Period could not be saved in " + file + ": " + tooLarge +
                                           ".\r\nThe setting FTPPassword could not be removed from " + file + ": " + tooLarge +
                                           "."});
        EXPECT_EQ(corvanta::testing::readText(file), before) << "the file as it was";
    }
}

// A settings file the user made read-only, in a folder the user may write: a save is refused and
// told with the setting being saved (the period, not the data folder that stays as stored) and the
// system's reason for the file itself; the file keeps its mode, its inode and its bytes. Run as a
// user who is not root (root may write a file of mode 400).
TEST_F(SettingsTest, AReadOnlySettingsFileStaysAsTheUserMadeIt) {
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    const corvanta::testing::TempDir home(corvanta::testing::TempDir::OtherUsers);
    const std::string folder = home.file("KVR-QEL"), file = folder + "/KVR-QEL.ini";
    const std::string stored = "[Setting]\nBasePath=/srv/corvanta\nPeriod=1\n";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_TRUE(corvanta::testing::writeText(file, stored));
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.c_str(), user.uid, user.gid), 0);
        ASSERT_EQ(::chown(file.c_str(), user.uid, user.gid), 0);
    }
    ASSERT_EQ(::chmod(file.c_str(), 0400), 0);
    struct stat was {};
    ASSERT_EQ(::stat(file.c_str(), &was), 0);

    const std::optional<std::string> told = corvanta::testing::textOfStepAs(user, [&] {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(home.path()));
        messages->clear();
        writeSetting("BasePath", "/srv/corvanta");  // as every start does: the file holds it already
        app().gGlobalParam.BasePath = "/srv/corvanta";
        app().gPeriodSetting.clear();
        app().gGlobalParam.ReportPeriod = 2;  // Period > P-2
        SaveSettings();
        std::string texts;
        for (const std::string& text : messages->texts()) texts += text + "|";
        return texts;
    });
    ASSERT_TRUE(told) << "the step as " << user.name << " did not end";
    EXPECT_EQ(*told, "The setting Period could not be saved in " + file + ": " +
                         std::make_error_code(std::errc::permission_denied).message() + ".|");
    struct stat is {};
    ASSERT_EQ(::stat(file.c_str(), &is), 0);
    EXPECT_EQ(is.st_ino, was.st_ino) << "the same file, not one put in its place";
    EXPECT_EQ(is.st_mode & 07777, 0400u);
    EXPECT_EQ(corvanta::testing::readText(file), stored);
    EXPECT_EQ(namesBeside(file), QStringList{"KVR-QEL.ini"});
}

// The settings file kept as a link into a folder of the user's dotfiles (`dotfiles`), holding
// `text`: the data folder, the period, the upload's folder and a key of the user's own.
std::string linkSettingsInto(const std::string& link, const std::string& dotfiles, const std::string& text) {
    const std::string target = dotfiles + "/KVR-QEL.ini";
    QDir(QFileInfo(QString::fromStdString(link)).path()).removeRecursively();
    QDir().mkpath(QFileInfo(QString::fromStdString(link)).path());
    if (!corvanta::testing::writeText(target, text) || ::symlink(target.c_str(), link.c_str()) != 0) return {};
    return target;
}

std::string linkedSettingsText(size_t note) {
    return "[Setting]\nBasePath=/srv/corvanta\nPeriod=1\nFTPDirectory=/upload/here\n\n[Mine]\nNote=" + std::string(note, 'n') + "\n";
}

// A save through the link that the disk refuses is told with the setting, the file and the reason;
// the file the link names stays byte for byte as it was, the link stays the link, and nothing of
// the save is left beside either. Once the disk takes it, the save keeps every other setting.
void expectLinkedSaveToldAndFileAsItWas(corvanta::testing::MessageScript& messages, const std::string& link,
                                        const std::string& target, const std::string& before, const std::string& reason) {
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"The setting Period could not be saved in " + link + ": " + reason + "."});
    EXPECT_EQ(corvanta::testing::readText(target), before) << "the file the link names, as it was";
    EXPECT_EQ(QFileInfo(QString::fromStdString(link)).symLinkTarget().toStdString(), target) << "the link stays the link";
    EXPECT_EQ(namesBeside(link), QStringList{"KVR-QEL.ini"});
}

void expectLinkedSaveKept(corvanta::testing::MessageScript& messages, const std::string& link, const std::string& target,
                          size_t note) {
    messages.clear();
    writeSetting("Period", "2");
    EXPECT_TRUE(messages.log().empty());
    EXPECT_EQ(QFileInfo(QString::fromStdString(link)).symLinkTarget().toStdString(), target);
    QSettings onDisk(QString::fromStdString(target), QSettings::IniFormat);
    EXPECT_EQ(onDisk.value("Setting/Period").toString(), "2");
    EXPECT_EQ(onDisk.value("Setting/BasePath").toString(), "/srv/corvanta");
    EXPECT_EQ(onDisk.value("Setting/FTPDirectory").toString(), "/upload/here");
    EXPECT_EQ(onDisk.value("Mine/Note").toString(), QString(static_cast<int>(note), QLatin1Char('n')));
}

// A settings file kept as a link the system follows elsewhere than to a file that stands: a link
// to itself is told with the system's reason; one to a file not there yet through `..` makes the
// file where the system makes it; one into a folder that is not there is told, the folder not made.
TEST_F(SettingsTest, ASaveThroughALinkGoesWhereTheSystemTakesIt) {
    const struct {
        const char* name;
        const char* target;
        const char* madeAt;  // beside the settings folder; none where the save is told
        std::errc reason;
    } cases[] = {
        {"a link to itself", "KVR-QEL.ini", nullptr, std::errc::too_many_symbolic_link_levels},
        {"a link to a file not there yet", "../dotfiles/KVR-QEL.ini", "dotfiles/KVR-QEL.ini", {}},
        {"a link into a folder not there", "../missing/KVR-QEL.ini", nullptr, std::errc::no_such_file_or_directory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        const std::string link = settingsFile();
        const QString folder = QFileInfo(QString::fromStdString(link)).path();
        const std::string above = QFileInfo(folder).path().toStdString();
        QDir(folder).removeRecursively();
        QDir(QString::fromStdString(above + "/dotfiles")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(above + "/dotfiles")));
        ASSERT_EQ(::symlink(c.target, link.c_str()), 0);
        writeSetting("Period", "2");
        if (c.madeAt) {
            EXPECT_TRUE(messages->log().empty());
            QSettings onDisk(QString::fromStdString(above + "/" + c.madeAt), QSettings::IniFormat);
            EXPECT_EQ(onDisk.value("Setting/Period").toString(), "2");
            EXPECT_EQ(readSetting("Period"), "2");
        } else {
            EXPECT_EQ(messages->texts(), std::vector<std::string>{"The setting Period could not be saved in " + link + ": " +
                                                                  std::make_error_code(c.reason).message() + "."});
        }
        EXPECT_TRUE(QFileInfo(QString::fromStdString(link)).isSymLink()) << "the link stays the link";
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(above + "/missing")));
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                  QStringList{"KVR-QEL.ini"});  // a link to no file is listed as the system's
    }
}

// The settings file a link into a full dotfiles folder names (Period > P-2 after a logon).
TEST_F(SettingsTest, ASaveThroughALinkIntoAFullFolderIsToldAndTheFileStaysAsItWas) {
    const corvanta::testing::SmallDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "a small disk needs root (a link under a file-size limit stands in: ASaveUnderAFileSizeLimitIsToldAndTheFileStaysAsItWas)";
    const std::string link = settingsFile();
    const std::string target = linkSettingsInto(link, disk.path(), linkedSettingsText(20));
    ASSERT_FALSE(target.empty());
    const std::string before = corvanta::testing::readText(target);
    {
        const int filler = ::open(disk.file("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(filler, 0);
        const std::string page(4096, 'f');
        while (::write(filler, page.data(), page.size()) > 0) {
        }
        const std::string byte(1, 'f');
        while (::write(filler, byte.data(), 1) > 0) {
        }
        ::close(filler);
    }
    writeSetting("Period", "2");
    expectLinkedSaveToldAndFileAsItWas(*messages, link, target, before, std::make_error_code(std::errc::no_space_on_device).message());
    EXPECT_EQ(disk.entries(), "KVR-QEL.ini filler");
    ASSERT_EQ(::unlink(disk.file("filler").c_str()), 0);
    expectLinkedSaveKept(*messages, link, target, 20);
}

// A save under a file-size limit that the settings file is larger than: through a link into a
// dotfiles folder, and on a file system with no hard links (as vfat and exFAT refuse them), the
// file itself or through a link. Each is told with the reason, the file stays byte for byte as it
// was, and nothing is left beside it; once the limit is gone, the save keeps every other setting.
TEST_F(SettingsTest, ASaveUnderAFileSizeLimitIsToldAndTheFileStaysAsItWas) {
    const struct {
        const char* name;
        bool link, hardLinks;
    } cases[] = {
        {"through a link", true, true},
        {"on a file system with no hard links", false, false},
        {"through a link, on a file system with no hard links", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        const corvanta::testing::TempDir dotfiles;
        const std::string file = settingsFile();
        std::string target = file;
        if (c.link) {
            target = linkSettingsInto(file, dotfiles.path(), linkedSettingsText(1500));
            ASSERT_FALSE(target.empty());
        } else {
            QDir(QFileInfo(QString::fromStdString(file)).path()).removeRecursively();
            writeSettingsFile(QByteArray::fromStdString(linkedSettingsText(1500)));
        }
        const std::string before = corvanta::testing::readText(target);
        ASSERT_GT(static_cast<long long>(before.size()), kLimitBetweenLockAndFile);
        {
            const NoHardLinks noHardLinks(!c.hardLinks);
            const corvanta::testing::FileSizeLimit limit(kLimitBetweenLockAndFile);
            writeSetting("Period", "2");
        }
        const std::string tooLarge = std::make_error_code(std::errc::file_too_large).message();
        if (c.link) {
            expectLinkedSaveToldAndFileAsItWas(*messages, file, target, before, tooLarge);
            EXPECT_EQ(QDir(QString::fromStdString(dotfiles.path())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{"KVR-QEL.ini"});
            expectLinkedSaveKept(*messages, file, target, 1500);
        } else {
            EXPECT_EQ(messages->texts(), std::vector<std::string>{"The setting Period could not be saved in " + file + ": " + tooLarge + "."});
            EXPECT_EQ(corvanta::testing::readText(file), before) << "the file as it was";
            EXPECT_EQ(namesBeside(file), QStringList{"KVR-QEL.ini"});
            messages->clear();
            writeSetting("Period", "2");
            EXPECT_TRUE(messages->log().empty());
            QSettings onDisk(QString::fromStdString(file), QSettings::IniFormat);
            EXPECT_EQ(onDisk.value("Setting/Period").toString(), "2");
            EXPECT_EQ(onDisk.value("Setting/FTPDirectory").toString(), "/upload/here");
            EXPECT_EQ(onDisk.value("Mine/Note").toString(), QString(1500, QLatin1Char('n')));
        }
    }
}

// What one of two programs saving at once came to: the last of its saves of its own setting and
// of the setting both save that were told as kept, and the boxes it showed.
struct SavesOfOneProgram {
    int lastOwn = 0, lastShared = 0, boxes = -1;
};

// Two programs of one user save their settings at the same time, each save read back after a pause
// (a slow or network home): each saves a setting of its own and one both save, in turn. No save is
// told as not kept, every save told as kept is in the file or overwritten by a later save of the
// same setting, and what the file held before stays.
TEST_F(SettingsTest, TwoProgramsSavingAtOnceKeepEverySaveToldAsKept) {
    constexpr int kSaves = 60;
    writeSetting("BasePath", "/srv/corvanta");
    settingsReadBackPause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); };
    struct Program {
        std::string who;
        pid_t pid = -1;
        int told = -1;
    };
    std::vector<Program> programs{{"A"}, {"B"}};
    for (Program& p : programs) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        p.pid = ::fork();
        if (p.pid == 0) {
            ::close(pipe[0]);
            SavesOfOneProgram saves;
            saves.boxes = 0;
            for (int i = 1; i <= kSaves; ++i) {
                messages->clear();
                writeSetting("Saved" + p.who, std::to_string(i));
                if (messages->log().empty()) saves.lastOwn = i;
                saves.boxes += static_cast<int>(messages->log().size());
                messages->clear();
                writeSetting("Period", p.who + std::to_string(i));
                if (messages->log().empty()) saves.lastShared = i;
                saves.boxes += static_cast<int>(messages->log().size());
            }
            ::_exit(::write(pipe[1], &saves, sizeof saves) == sizeof saves ? 0 : 3);
        }
        ::close(pipe[1]);
        p.told = pipe[0];
    }
    settingsReadBackPause = nullptr;
    std::map<std::string, SavesOfOneProgram> came;
    {
        corvanta::testing::WaitingFor waiting("the two saving programs to end");
        for (Program& p : programs) {
            SavesOfOneProgram saves;
            const bool read = ::read(p.told, &saves, sizeof saves) == sizeof saves;
            ::close(p.told);
            int status = 0;
            ASSERT_EQ(::waitpid(p.pid, &status, 0), p.pid);
            ASSERT_TRUE(read && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "program " << p.who << " did not end well";
            came[p.who] = saves;
        }
    }
    QSettings onDisk(QString::fromStdString(settingsFile()), QSettings::IniFormat);
    for (const auto& [who, saves] : came) {
        SCOPED_TRACE("program " + who);
        EXPECT_EQ(saves.boxes, 0);
        EXPECT_EQ(saves.lastOwn, kSaves);
        EXPECT_EQ(onDisk.value(QString::fromStdString("Setting/Saved" + who)).toString().toStdString(), std::to_string(saves.lastOwn));
    }
    const std::string period = onDisk.value("Setting/Period").toString().toStdString();
    EXPECT_TRUE(period == "A" + std::to_string(came["A"].lastShared) || period == "B" + std::to_string(came["B"].lastShared))
        << "the period is " << period << ", the last saved by neither";
    EXPECT_EQ(onDisk.value("Setting/BasePath").toString(), "/srv/corvanta");
    EXPECT_EQ(namesBeside(settingsFile()), QStringList{"KVR-QEL.ini"});
}

// What a save's take-over of a left lock meets between its look at the lock and the removal: with
// `madeAnew`, the first time, another program removes the lock and makes one of its own under its
// name that has the left one's inode number, and does not yet hold it (as Qt makes a lock before it
// takes its flock); the next time, that lock stands or not, and the other program, its save done,
// lets it go. Kept outside the case: the pause is a plain function.
struct TakeOverMeeting {
    std::string lock;
    struct stat left {};
    bool madeAnew = false;
    int looks = 0;
    std::optional<struct stat> made;  // the other program's lock
    bool stoodAtTheNextLook = false;
};
TakeOverMeeting* meeting = nullptr;

// The file made under `lock` in place of the left one `left` once it is removed: files are made
// under the name until one has its inode number (those before it kept aside meanwhile, so that the
// system gives another number it frees); none where the file system gives no freed number again.
std::optional<struct stat> madeUnderTheNumberOf(const std::string& lock, const struct stat& left) {
    if (::unlink(lock.c_str()) != 0) return std::nullopt;
    std::vector<std::string> aside;
    std::optional<struct stat> made;
    for (int n = 0; n < 64 && !made; ++n) {
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) break;
        struct stat st {};
        const bool known = ::fstat(fd, &st) == 0;
        ::close(fd);
        if (known && st.st_ino == left.st_ino && st.st_dev == left.st_dev) {
            made = st;
            break;
        }
        aside.push_back(lock + ".aside-" + std::to_string(n));
        if (::rename(lock.c_str(), aside.back().c_str()) != 0) break;
    }
    for (const std::string& name : aside) ::unlink(name.c_str());
    return made;
}

void meetTheTakeOver() {
    TakeOverMeeting& m = *meeting;
    if (++m.looks == 1 && m.madeAnew) {
        m.made = madeUnderTheNumberOf(m.lock, m.left);
        return;
    }
    if (m.looks != 2 || !m.made) return;
    struct stat now {};
    m.stoodAtTheNextLook = ::lstat(m.lock.c_str(), &now) == 0 && now.st_ino == m.made->st_ino &&
                           now.st_ctim.tv_sec == m.made->st_ctim.tv_sec && now.st_ctim.tv_nsec == m.made->st_ctim.tv_nsec;
    ::unlink(m.lock.c_str());
}

// A lock beside the settings file left by a program that has ended is taken over by a save, and the
// save kept. Where, between the save's look at it and its removal, another program removed it and
// made a lock of its own in its place, which the file system gave the left one's inode number (ext4
// mostly does, at once), that lock is another file: it is not removed, and the save waits for it to
// go. The left lock was changed last before it was looked at, as a program that has ended left it:
// the case waits until a file made now is seen as made later.
TEST_F(SettingsTest, ALeftLockIsTakenOverButALockMadeAnewUnderItsInodeNumberIsNot) {
    writeSetting("Period", "1");
    const std::string lock = settingsFile() + ".lock", probe = settingsFile() + ".probe";
    const struct {
        const char* name;
        bool madeAnew;
        int looks;  // at the lock, within the guard of its removal
    } cases[] = {
        {"the left lock as it was", false, 1},
        {"removed, and another program's lock made under its inode number", true, 2},
    };
    int period = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const pid_t ended = ::fork();
        if (ended == 0) ::_exit(0);
        ::waitpid(ended, nullptr, 0);
        ASSERT_TRUE(corvanta::testing::writeText(lock, std::to_string(ended) + "\nCorvanta\n" +
                                                           QSysInfo::machineHostName().toStdString() + "\n"));
        TakeOverMeeting m;
        m.lock = lock;
        m.madeAnew = c.madeAnew;
        ASSERT_EQ(::lstat(lock.c_str(), &m.left), 0);
        ASSERT_TRUE(corvanta::testing::waitFor("a file made now to be seen as changed after the left lock", [&] {
            struct stat st {};
            const bool later = corvanta::testing::writeText(probe, "") && ::stat(probe.c_str(), &st) == 0 &&
                               (st.st_ctim.tv_sec != m.left.st_ctim.tv_sec || st.st_ctim.tv_nsec != m.left.st_ctim.tv_nsec);
            ::unlink(probe.c_str());
            return later;
        }, 5000));
        meeting = &m;
        settingsTakeOverPause = meetTheTakeOver;
        messages->clear();
        writeSetting("Period", std::to_string(++period));
        settingsTakeOverPause = nullptr;
        meeting = nullptr;
        if (c.madeAnew && !m.made)
            GTEST_SKIP() << "the file system of " << lock << " gave the removed lock's inode number to none of 64 files made after it";
        EXPECT_EQ(messages->texts(), std::vector<std::string>{});
        EXPECT_EQ(readSetting("Period"), std::to_string(period));
        EXPECT_EQ(m.looks, c.looks);
        if (c.madeAnew) EXPECT_TRUE(m.stoodAtTheNextLook) << "the other program's lock was removed as the left one";
        EXPECT_EQ(namesBeside(settingsFile()), QStringList{"KVR-QEL.ini"});
    }
}

// Root saving the upload panel for a user with that user's home (sudo -E, su without -): the
// user's file stays the user's, with its group, and the user's next start reads it, the database
// it names included.
TEST_F(SettingsTest, ASettingsFileRootSavesForAUserStaysThatUsers) {
    if (::geteuid() != 0) GTEST_SKIP() << "saving another user's settings file needs root; these tests run as uid " << ::geteuid();
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    const corvanta::testing::TempDir home(corvanta::testing::TempDir::OtherUsers);
    const std::string folder = home.file("KVR-QEL"), file = folder + "/KVR-QEL.ini";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_TRUE(corvanta::testing::writeText(file, "[Setting]\nBasePath=/srv/corvanta\nDatabase=/home/user/mydb/QELLEA.db\n"));
    ASSERT_EQ(::chown(folder.c_str(), user.uid, user.gid), 0);
    ASSERT_EQ(::chown(file.c_str(), user.uid, user.gid), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(home.path()));
    writeSetting("FTPServer", "upload.example.org");
    EXPECT_TRUE(messages->log().empty());
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, user.uid);
    EXPECT_EQ(st.st_gid, user.gid);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    const std::optional<std::string> read = corvanta::testing::textOfStepAs(user, [] {
        return readSetting("Database") + "|" + readSetting("FTPServer");
    });
    ASSERT_TRUE(read) << "the step as " << user.name << " did not end";
    EXPECT_EQ(*read, "/home/user/mydb/QELLEA.db|upload.example.org");
    EXPECT_EQ(namesBeside(file), QStringList{"KVR-QEL.ini"});
}

// A user saving a settings file that another user owns and lets everyone write (root's, in the
// user's own folder): the file the save would put in its place could not be given back to its
// owner, so the save is refused and told with the system's reason, and the file stays byte for
// byte as it was, its owner's.
TEST_F(SettingsTest, ASettingsFileThatCannotBeGivenBackToItsOwnerIsNotSaved) {
    if (::geteuid() != 0) GTEST_SKIP() << "a file of another user's needs root to make; these tests run as uid " << ::geteuid();
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    const corvanta::testing::TempDir home(corvanta::testing::TempDir::OtherUsers);
    const std::string folder = home.file("KVR-QEL"), file = folder + "/KVR-QEL.ini";
    const std::string stored = "[Setting]\nBasePath=/srv/corvanta\nPeriod=1\n";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_TRUE(corvanta::testing::writeText(file, stored));
    ASSERT_EQ(::chown(folder.c_str(), user.uid, user.gid), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    struct stat was {};
    ASSERT_EQ(::stat(file.c_str(), &was), 0);
    const std::optional<std::string> told = corvanta::testing::textOfStepAs(user, [&] {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(home.path()));
        messages->clear();
        writeSetting("Period", "2");
        std::string texts;
        for (const std::string& text : messages->texts()) texts += text + "|";
        return texts;
    });
    ASSERT_TRUE(told) << "the step as " << user.name << " did not end";
    EXPECT_EQ(*told, "The setting Period could not be saved in " + file + ": " +
                         std::make_error_code(std::errc::operation_not_permitted).message() + ".|");
    struct stat is {};
    ASSERT_EQ(::stat(file.c_str(), &is), 0);
    EXPECT_EQ(is.st_ino, was.st_ino) << "the same file, not one put in its place";
    EXPECT_EQ(is.st_uid, was.st_uid);
    EXPECT_EQ(is.st_mode & 07777, 0666u);
    EXPECT_EQ(corvanta::testing::readText(file), stored);
    EXPECT_EQ(namesBeside(file), QStringList{"KVR-QEL.ini"});
}

// A user's own settings file of a group the user is not in (as `sudo chown <user> FILE` leaves
// root's group): every save goes through, the file stays the user's, with the user's own group in
// place of one it cannot be given, and the user's alone.
TEST_F(SettingsTest, AUsersOwnSettingsFileOfAGroupTheUserIsNotInIsSaved) {
    if (::geteuid() != 0) GTEST_SKIP() << "a file of a group its owner is not in needs root to make; these tests run as uid " << ::geteuid();
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    const corvanta::testing::TempDir home(corvanta::testing::TempDir::OtherUsers);
    const std::string folder = home.file("KVR-QEL"), file = folder + "/KVR-QEL.ini";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_TRUE(corvanta::testing::writeText(file, "[Setting]\nBasePath=/srv/corvanta\nPeriod=1\n"));
    ASSERT_EQ(::chown(folder.c_str(), user.uid, user.gid), 0);
    ASSERT_EQ(::chown(file.c_str(), user.uid, 0), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    const std::optional<std::string> told = corvanta::testing::textOfStepAs(user, [&] {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(home.path()));
        messages->clear();
        writeSetting("Period", "2");
        writeSetting("FTPServer", "upload.example.org");
        std::string texts;
        for (const std::string& text : messages->texts()) texts += text + "|";
        return texts;
    });
    ASSERT_TRUE(told) << "the step as " << user.name << " did not end";
    EXPECT_EQ(*told, "");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, user.uid);
    EXPECT_EQ(st.st_gid, user.gid);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    QSettings onDisk(QString::fromStdString(file), QSettings::IniFormat);
    EXPECT_EQ(onDisk.value("Setting/Period").toString(), "2");
    EXPECT_EQ(onDisk.value("Setting/FTPServer").toString(), "upload.example.org");
    EXPECT_EQ(onDisk.value("Setting/BasePath").toString(), "/srv/corvanta");
    EXPECT_EQ(namesBeside(file), QStringList{"KVR-QEL.ini"});
}

// A settings file that holds a password in plain (an older version's) is its owner's alone also
// where a save finds every setting there already and writes nothing: its group and others lose
// their rights, its owner keeps those it had.
TEST_F(SettingsTest, ASettingsFileHoldingAPlainPasswordIsItsOwnersAloneWhenNothingIsWritten) {
    const struct {
        const char* name;
        mode_t before, after;
    } cases[] = {
        {"readable by all", 0644, 0600},
        {"written by its group", 0664, 0600},
        {"read-only", 0444, 0400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettingsFile("[Setting]\nBasePath=/srv/corvanta\nFTPPassword=older-plain-pw\n");
        const std::string file = settingsFile();
        ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
        struct stat was {};
        ASSERT_EQ(::stat(file.c_str(), &was), 0);
        writeSetting("BasePath", "/srv/corvanta");  // as every start does
        EXPECT_TRUE(messages->log().empty());
        struct stat is {};
        ASSERT_EQ(::stat(file.c_str(), &is), 0);
        EXPECT_EQ(is.st_mode & 07777, c.after);
        EXPECT_EQ(is.st_ino, was.st_ino) << "nothing written";
        ::chmod(file.c_str(), 0600);
    }
}

TEST_F(SettingsTest, PeriodText) {
    for (const auto& [period, text] : std::vector<std::pair<int32_t, std::string>>{
             {0, ""}, {1, "P-1"}, {2, "P-2"}, {3, "Annual"}, {4, ""}, {-1, ""}}) {
        app().gGlobalParam.PeriodText = "stale";
        app().gGlobalParam.ReportPeriod = period;
        EXPECT_EQ(getPeriodText(), text) << period;
        EXPECT_EQ(app().gGlobalParam.PeriodText, text) << period;
    }
}

TEST_F(SettingsTest, FiscalYearTextsReplaceTheirMarkers) {
    struct Case { std::string caption; Value year; std::string out; };
    auto all = [](const std::string& t, const Value& y) {
        return ReplaceFYTextPriorPrior(ReplaceFYTextPrevious(ReplaceFYTextCurrent(t, y), y), y);
    };
    for (const Case& c : std::vector<Case>{
             {"$pyear$ Actual and $year$ Estimate", Value(int32_t{2003}), "2002 - 2003 Actual and 2003 - 04 Estimate"},
             {"$ppyear$", Value(int32_t{2003}), "2001 - 2002"},
             {"$year$ / $year$", Value("2003"), "2003 - 04 / 2003 - 04"},
             {"$YEAR$ and $Pyear$", Value(int32_t{2003}), "$YEAR$ and $Pyear$"},
             {"no marker", Value(int32_t{2003}), "no marker"},
             {"$year$", Value(1999.0), "1999 - 00"},
             {"$year$", Value(2003.5), "2004 - 05"},  // the year converts half to even
         })
        EXPECT_EQ(all(c.caption, c.year), c.out) << c.caption;
}

TEST_F(SettingsTest, AYearThatIsNoNumberIsReportedAndTheCaptionKept) {
    messages->answer(answer::Ignore);
    EXPECT_EQ(ReplaceFYTextCurrent("FY $year$", Value("next")), "FY $year$");
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_NE(messages->last().text.find("Error No: 13\r\n"), std::string::npos);
    EXPECT_NE(messages->last().text.find("Source: modMain\r\nProcedure: ReplaceFYTextCurrent\r\n"), std::string::npos);
}

TEST_F(SettingsTest, TheWaitWindowShowsChangesAndClosesWithTheBusyPointer) {
    auto shown = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmWait" && w->isVisible()) ++n;
        return n;
    };
    ShowWaitMsg("Loading the LEA list");
    ASSERT_NE(waitWindow(), nullptr);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(waitWindow()->windowTitle(), "Please Wait ... ");
    EXPECT_FALSE(waitWindow()->windowFlags() & Qt::WindowStaysOnTopHint) << "it stands above no box";
    auto* label = waitWindow()->findChild<QLabel*>("lblMsg");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Loading the LEA list");
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    ShowWaitMsg("Calculating");
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(label->text(), "Calculating");

    ShowWaitMsg("");
    EXPECT_EQ(waitWindow(), nullptr);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    ShowWaitMsg("");  // with no window open
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messages->log().empty());
}

TEST_F(SettingsTest, TheFormNoteAndPrinterSetupDialogsAreTheInstalledOnes) {
    ShowFormNote(app().gGlobalParam);  // none installed yet: nothing happens
    ShowPrinterSetup();
    GlobalParam screen;
    screen.FormNo = 21;
    GlobalParam* given = nullptr;
    int printerSetups = 0;
    setFormNoteDialog([&](GlobalParam& c) { given = &c; });
    setPrinterSetupDialog([&] { ++printerSetups; });
    ShowFormNote(screen);
    ShowPrinterSetup();
    EXPECT_EQ(given, &screen);  // the caller's own context, by reference
    EXPECT_EQ(printerSetups, 1);

    setFormNoteDialog([](GlobalParam&) { throw std::runtime_error("no note table"); });
    messages->answer(answer::Ignore);
    ShowFormNote(screen);
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_NE(messages->last().text.find("Source: modMain\r\nProcedure: ShowFormNote\r\n"), std::string::npos);
    setFormNoteDialog(nullptr);
    setPrinterSetupDialog(nullptr);
}

}  // namespace

}  // namespace settings_test
