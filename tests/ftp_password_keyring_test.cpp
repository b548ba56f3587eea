// The FTP password through the upload window's settings panel: kept in the user's keyring (a
// private D-Bus session with GNOME Keyring, unlocked by a test password), never in the settings
// file or any other file of the test's home; a plain value of an older program moved there. A
// program of its own: each case runs in a process of its own, as the keyring library connects to
// one session bus per process. Without a keyring: upload_window_screen_test.cpp.
#include <unistd.h>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <functional>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/keyring.h"
#include "core/secret_setting.h"
#include "interchange/upload_window.h"
#include "support/ftp_server.h"
#include "support/full_disk.h"
#include "support/upload_panel.h"
#include "support/keyring_session.h"
#include "support/other_user.h"
#include "support/program_folder.h"
#include "support/user_dialogs_fixture.h"

namespace ftp_password_keyring_test {

using namespace corvanta;
using namespace corvanta::interchange;
using corvanta::testing::FtpTestServer;
using corvanta::testing::KeyringSession;

namespace {

const char* const kTyped = "Kr-9x!Upload-77";
const char* const kNoAnswerLine = "The keyring did not answer: type the password for this upload.";
const char* const kLockedLine =
    "The keyring is locked: type the password for this upload, or unlock the keyring and open this window again.";

class FtpPasswordKeyring : public corvanta::testing::ProgramFolderFixture {
protected:
    // With a keyring: its session starts first, and the settings file lives in its test home.
    void startKeyring(KeyringSession::Service service = KeyringSession::Service::GnomeKeyring) {
        keyring_ = std::make_unique<KeyringSession>(service);
        ASSERT_TRUE(keyring_->startError().empty()) << keyring_->startError();
        // The keyring library's own settings (its plain-file fallback) are native ones: in the test
        // home too, never the user's.
        for (QSettings::Format format : {QSettings::IniFormat, QSettings::NativeFormat})
            QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(keyring_->home() + "/.config"));
    }
    void TearDown() override {
        window_.reset();
        ProgramFolderFixture::TearDown();
        keyring_.reset();
    }
    UploadWindow& open() {
        window_ = std::make_unique<UploadWindow>();
        window_->show();
        return *window_;
    }
    template <class T> T* child(const char* name) {
        T* w = window_->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Opens the settings panel; its line on where the password is.
    QLabel* keyringLine() {
        child<QPushButton>("cmdConfigure")->click();
        return child<QLabel>("lblKeyring");
    }
    void savePassword(const std::string& password) { corvanta::testing::savePanelPassword(*window_, password); }
    QString panelPassword() { return corvanta::testing::panelPassword(*window_); }
    // The user's password stored in the keyring by a window of an earlier run.
    void storeInEarlierRun(const std::string& password) {
        open();
        savePassword(password);
        ASSERT_EQ(keyring_->lookup("FTPPassword"), std::optional<std::string>(password));
        window_.reset();
        app() = AppState{};
    }
    // The panel of a load that did not learn what the keyring holds: its line (the keyring did not
    // answer, or is locked), and no password in the box.
    void expectUnknownShown(const char* text = kNoAnswerLine) {
        QLabel* line = keyringLine();
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->text().toStdString(), text);
        EXPECT_EQ(child<QLineEdit>("txtPassword")->text(), "");
    }
    // The panel of a first start that took the built-in default: no line.
    void expectDefaultShown() {
        QLabel* line = keyringLine();
        EXPECT_FALSE(line->isVisible()) << line->text().toStdString();
        EXPECT_EQ(child<QLineEdit>("txtPassword")->text().toStdString(), kDefaultFtpPassword);
    }
    // A collection with an empty password is one the keyring itself keeps in the clear: the test
    // home is not looked through then.
    void expectInNoFile(const std::string& password, bool keyringEncrypts = true) {
        EXPECT_FALSE(openSettings()->contains("FTPPassword"));
        EXPECT_EQ(corvanta::testing::filesHolding(folder(), password), QStringList());
        if (keyringEncrypts) EXPECT_EQ(corvanta::testing::filesHolding(keyring_->home(), password), QStringList());
    }

    std::unique_ptr<KeyringSession> keyring_;
    std::unique_ptr<UploadWindow> window_;
};

TEST_F(FtpPasswordKeyring, SavedPasswordIsInTheKeyringAndInNoFile) {
    ASSERT_NO_FATAL_FAILURE(startKeyring());
    open();
    // The first start stores the built-in default, in the keyring too.
    EXPECT_EQ(keyring_->lookup("FTPPassword"), std::optional<std::string>("vemk583746"));
    expectInNoFile("vemk583746");

    savePassword(kTyped);
    EXPECT_EQ(keyring_->lookup("FTPPassword"), std::optional<std::string>(kTyped));
    expectInNoFile(kTyped);
    child<QPushButton>("cmdConfigure")->click();
    EXPECT_FALSE(child<QLabel>("lblKeyring")->isVisible());
    corvanta::testing::snapshot(*window_, "ftp-password-keyring");
    child<QPushButton>("cmdCancelFTP")->click();

    // The next start takes it from the keyring.
    window_.reset();
    app() = AppState{};
    open();
    EXPECT_EQ(panelPassword(), kTyped);
    expectInNoFile(kTyped);
}

// A password that an older program kept in the settings file is read as it stands, moved to the
// keyring by the save that opening the window makes, and logs on.
TEST_F(FtpPasswordKeyring, PlainValueIsMovedToTheKeyringAndLogsOn) {
    ASSERT_NO_FATAL_FAILURE(startKeyring());
    FtpTestServer server;
    ASSERT_TRUE(server.startError().empty()) << server.startError();
    writeSetting("FTPServer", "127.0.0.1");
    writeSetting("FTPPort", std::to_string(server.port()));
    writeSetting("FTPUsername", FtpTestServer::kUser);
    writeSetting("FTPDirectory", "/");
    writeSetting("FTPEncryption", "off");
    writeSetting("FTPPassword", FtpTestServer::kPassword);
    ASSERT_EQ(keyring_->lookup("FTPPassword"), std::nullopt);

    open();
    EXPECT_EQ(keyring_->lookup("FTPPassword"), std::optional<std::string>(FtpTestServer::kPassword));
    expectInNoFile(FtpTestServer::kPassword);
    EXPECT_EQ(readSetting("FTPServer"), "127.0.0.1");  // the other settings stay in the file

    const std::string path = folder() + "/Export/CorvantaV3_17_moved";
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("certified");
    f.close();
    messages->file(path).answer(answer::Yes);
    child<QPushButton>("cmdSelectFile")->click();
    EXPECT_EQ(child<QLabel>("lblStatus")->text(), "Upload Complete");
    QFile stored(QString::fromStdString(server.home() + "/CorvantaV3_17_moved"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), "certified");
}

// A plain password moved to the keyring from a settings file that a file-size limit cuts short
// (larger than the limit, which Qt's lock file stays within): the window's save, a setting it
// takes the default of and the removal of the plain value, is told in one box, the file stays as
// it was, and the keyring holds the password.
TEST_F(FtpPasswordKeyring, AMoveOfThePlainValueThatTheSettingsFileCannotKeepIsToldWithTheSave) {
    ASSERT_NO_FATAL_FAILURE(startKeyring());
    writeSetting("FTPServer", "127.0.0.1");
    writeSetting("FTPPort", "21");
    writeSetting("FTPUsername", FtpTestServer::kUser);
    writeSetting("FTPEncryption", "off");  // no FTPDirectory: the window's save takes its default
    writeSetting("FTPPassword", FtpTestServer::kPassword);
    writeSetting("Note", std::string(1500, 'n'));  // a key of the user's own
    const std::string file = openSettings()->fileName().toStdString();
    const std::string before = corvanta::testing::readText(file);
    {
        const corvanta::testing::FileSizeLimit limit(1024);
        open();
    }
    const std::string tooLarge = std::make_error_code(std::errc::file_too_large).message();
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"The setting FTPDirectory could not be saved in " + file + ": " + tooLarge +
                                       ".\r\nThe setting FTPPassword could not be removed from " + file + ": " +
                                       tooLarge + "."});
    EXPECT_EQ(corvanta::testing::readText(file), before) << "the file as it was";
    EXPECT_EQ(keyring_->lookup("FTPPassword"), std::optional<std::string>(FtpTestServer::kPassword));
}

// The password saved to the keyring where the settings file holds none: the removal of a plain
// value that is not there changes nothing, makes nothing and tells nothing. In a home the user may
// write, no settings folder is made for it.
TEST_F(FtpPasswordKeyring, ThePasswordSavedWhereNoSettingsFileIsMakesNone) {
    ASSERT_NO_FATAL_FAILURE(startKeyring());
    EXPECT_EQ(writeSecretSetting("FTPPassword", kTyped), SecretPlace::Keyring);
    EXPECT_EQ(keyring_->lookup("FTPPassword"), std::optional<std::string>(kTyped));
    EXPECT_EQ(messages->texts(), std::vector<std::string>{});
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(keyring_->home() + "/.config/KVR-QEL")));
}

// The same save where the user's HOME is not theirs to write (HOME=/, as in a container; where the
// tests run as root, the tests' other user's), with a keyring on a session bus of their own: no
// box, and nothing made under /.
TEST_F(FtpPasswordKeyring, ThePasswordSavedWithAHomeTheUserMayNotWriteTellsNothing) {
    const corvanta::testing::StepUser user = corvanta::testing::stepUser();
    const std::string folder = "/.config/KVR-QEL";
    ASSERT_FALSE(QFileInfo::exists(QString::fromStdString(folder))) << folder << " stands already";
    const std::optional<std::string> told = corvanta::testing::textOfStepAs(user, [&]() -> std::string {
        if (::access("/", W_OK) == 0) return "the user may write in /";
        KeyringSession session;
        if (!session.startError().empty()) return "no keyring: " + session.startError();
        for (QSettings::Format format : {QSettings::IniFormat, QSettings::NativeFormat})
            QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/.config"));
        messages->clear();
        const SecretPlace place = writeSecretSetting("FTPPassword", kTyped);
        std::string text = place == SecretPlace::Keyring ? "in the keyring" : "not in the keyring";
        if (session.lookup("FTPPassword") != std::optional<std::string>(kTyped)) text += ", the keyring holds another";
        for (const std::string& box : messages->texts()) text += "|" + box;
        return text;
    });
    EXPECT_EQ(told, std::optional<std::string>("in the keyring"));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder)));
}

// A keyring that stops answering (its daemon frozen, still on the bus) is never written over: the
// window's load gives it up, leaves the password box empty and says so, and the user's password is
// in the keyring still once the daemon answers again. A password the user types and saves is the
// one for the rest of the run.
TEST_F(FtpPasswordKeyring, SilentKeyringKeepsTheStoredPassword) {
    ASSERT_NO_FATAL_FAILURE(startKeyring());
    ASSERT_NO_FATAL_FAILURE(storeInEarlierRun(kTyped));

    keyring::setLimits({300, 3000});
    keyring_->freeze();
    open();
    expectUnknownShown();
    corvanta::testing::snapshot(*window_, "ftp-password-keyring-silent");
    child<QPushButton>("cmdCancelFTP")->click();
    EXPECT_FALSE(openSettings()->contains("FTPPassword"));
    window_.reset();
    // What the frozen daemon was asked it answers now; the window's load wrote nothing to it.
    keyring_->thaw();
    QTest::qWait(500);
    EXPECT_EQ(keyring_->lookup("FTPPassword"), std::optional<std::string>(kTyped));

    keyring_->freeze();
    const std::string kForThisUpload = "Typed-for-this-upload-5";
    open();
    savePassword(kForThisUpload);
    window_.reset();
    open();
    EXPECT_EQ(panelPassword().toStdString(), kForThisUpload);
    EXPECT_EQ(corvanta::testing::filesHolding(folder(), kForThisUpload), QStringList());
    EXPECT_FALSE(openSettings()->contains("FTPPassword"));
    window_.reset();
    keyring_->thaw();
}

// The login collection locked (as after a screen lock) and its unlock prompt dismissed, which
// QtKeychain reports as no entry: the keyring still holds the user's password, so the window's
// load takes no default, writes nothing, and says the keyring is locked. Once the collection is
// unlocked, the keyring holds the user's password still, and the next window reads it and says
// nothing.
TEST_F(FtpPasswordKeyring, LockedKeyringWithItsPromptDismissedKeepsThePassword) {
    ASSERT_NO_FATAL_FAILURE(startKeyring());
    const std::string kUsers = "Real-Password-9";
    ASSERT_NO_FATAL_FAILURE(storeInEarlierRun(kUsers));

    keyring::setLimits({3000, 10000});
    ASSERT_TRUE(keyring_->lock());
    open();
    expectUnknownShown(kLockedLine);
    corvanta::testing::snapshot(*window_, "ftp-password-keyring-locked");
    child<QPushButton>("cmdCancelFTP")->click();
    EXPECT_FALSE(openSettings()->contains("FTPPassword"));
    window_.reset();

    ASSERT_TRUE(keyring_->unlock());
    EXPECT_EQ(keyring_->lookup("FTPPassword"), std::optional<std::string>(kUsers));
    open();
    EXPECT_FALSE(keyringLine()->isVisible());
    EXPECT_EQ(child<QLineEdit>("txtPassword")->text().toStdString(), kUsers);
    expectInNoFile(kUsers);
}

// A first start (nothing stored) with a second collection, "Work", beside the login one. Only the
// collection behind the "default" alias, where the password is written, tells whether there is no
// entry: open, the load takes the built-in default and stores it there, whatever other collection
// is locked; locked, it is unlocked through its prompt, and with the prompt dismissed the load
// takes no default, writes none, and says the keyring is locked. A locked "Work" with an empty
// password opens at the keyring's unlock with no prompt: only a load that asks for the unlock
// finds it open and stores the default there.
struct CollectionsCase {
    const char* name;
    bool workIsDefault;  // "Work" behind the "default" alias, in place of the login collection
    bool loginLocked;
    bool workLocked;
    bool workUnprompted;  // "Work" has an empty password
    bool defaultTaken;
};
const CollectionsCase kCollections[] = {
    {"LockedSecondCollection", false, false, true, false, true},
    {"LockedDefaultWithItsPromptDismissed", false, true, false, false, false},
    {"OpenDefaultBesideALockedLogin", true, true, false, false, true},
    {"LockedDefaultThatUnlocksWithNoPrompt", true, false, true, true, true},
};

void PrintTo(const CollectionsCase& c, std::ostream* os) { *os << c.name; }

class FirstStart : public FtpPasswordKeyring, public ::testing::WithParamInterface<CollectionsCase> {};

TEST_P(FirstStart, TakesTheDefaultWhenTheDefaultCollectionIsOpen) {
    const CollectionsCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startKeyring());
    const std::string work = c.workUnprompted ? keyring_->addCollection("Work", "") : keyring_->addCollection("Work");
    ASSERT_FALSE(work.empty());
    if (c.workIsDefault) ASSERT_TRUE(keyring_->setDefault(work));
    if (c.loginLocked) ASSERT_TRUE(keyring_->lock());
    if (c.workLocked) ASSERT_TRUE(keyring_->lock(work));

    keyring::setLimits({3000, 10000});
    open();
    if (c.defaultTaken) {
        expectDefaultShown();
        EXPECT_EQ(keyring_->lookup("FTPPassword"), std::optional<std::string>(kDefaultFtpPassword));
    } else {
        expectUnknownShown(kLockedLine);
        corvanta::testing::snapshot(*window_, "ftp-password-keyring-locked-first-start");
        child<QPushButton>("cmdCancelFTP")->click();
        window_.reset();
        ASSERT_TRUE(keyring_->unlock());
        EXPECT_EQ(keyring_->lookup("FTPPassword"), std::nullopt);
    }
    expectInNoFile(kDefaultFtpPassword, !c.workUnprompted);
}

INSTANTIATE_TEST_SUITE_P(With, FirstStart, ::testing::ValuesIn(kCollections),
                         [](const ::testing::TestParamInfo<CollectionsCase>& info) { return info.param.name; });

// A new account's keyring, with no collection yet (nothing behind the "default" alias): a first
// start takes the built-in default and stores it at once, at which the keyring asks to make a
// collection; with that prompt dismissed the keyring holds nothing. The box keeps the default and
// the panel says the password is kept until the program ends; a plain value of an older program,
// the value still, stays in the settings file, and the panel says that. A window opened again in
// the run, or its panel confirmed unchanged, shows the same and asks nothing more: the unchanged
// value is offered once a start, one prompt. A changed password is offered again, with one
// prompt, and replaces the plain value.
const char* const kNoPlaceLine = "The keyring has no place for the password: it is kept until the program ends.";
struct NoCollectionCase {
    const char* name;
    const char* plain;  // the older program's value in the settings file; none when empty
    const char* shown;
    const char* line;
};
const NoCollectionCase kNoCollections[] = {
    {"NothingStored", "", kDefaultFtpPassword, kNoPlaceLine},
    {"PlainValueOfAnOlderProgram", "Older-Plain-4", "Older-Plain-4",
     "The keyring has no place for the password: it stays where it was stored until the keyring has one."},
};

void PrintTo(const NoCollectionCase& c, std::ostream* os) { *os << c.name; }

class NewAccount : public FtpPasswordKeyring, public ::testing::WithParamInterface<NoCollectionCase> {};

TEST_P(NewAccount, SaysTheKeyringHasNoPlaceForThePassword) {
    const NoCollectionCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startKeyring(KeyringSession::Service::NoCollection));
    ASSERT_TRUE(keyring_->dismissPrompts());
    if (*c.plain) writeSetting("FTPPassword", c.plain);
    keyring::setLimits({3000, 10000});
    for (int start = 1; start <= 2; ++start) {
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE("start " + std::to_string(start) + ", opening " + std::to_string(opening));
            open();
            QLabel* line = keyringLine();
            EXPECT_TRUE(line->isVisible());
            EXPECT_EQ(line->text().toStdString(), c.line);
            EXPECT_EQ(child<QLineEdit>("txtPassword")->text().toStdString(), c.shown);
            if (start == 1 && opening == 1)
                corvanta::testing::snapshot(*window_, std::string("ftp-password-keyring-no-collection-") + c.name);
            child<QPushButton>(opening == 1 ? "cmdCancelFTP" : "cmdOkFTP")->click();
            EXPECT_EQ(keyring_->prompts(), start);
            window_.reset();
        }
        EXPECT_EQ(keyring_->lookup("FTPPassword"), std::nullopt);
        if (*c.plain) EXPECT_EQ(readSetting("FTPPassword"), c.plain);
        else expectInNoFile(kDefaultFtpPassword);
        app() = AppState{};
    }

    open();
    EXPECT_EQ(keyring_->prompts(), 3);
    savePassword(kTyped);
    EXPECT_EQ(keyring_->prompts(), 4);
    EXPECT_EQ(keyringLine()->text().toStdString(), kNoPlaceLine);
    child<QPushButton>("cmdCancelFTP")->click();
    window_.reset();
    open();
    EXPECT_EQ(panelPassword().toStdString(), kTyped);
    EXPECT_EQ(keyring_->prompts(), 4);
    EXPECT_EQ(keyring_->lookup("FTPPassword"), std::nullopt);
    expectInNoFile(kTyped);
}

INSTANTIATE_TEST_SUITE_P(With, NewAccount, ::testing::ValuesIn(kNoCollections),
                         [](const ::testing::TestParamInfo<NoCollectionCase>& info) { return info.param.name; });

// The login collection locked, holding the user's password: its unlock prompt is dismissed and
// the keyring unlocked by another way right after, before the program asks the keyring itself
// whether there is an entry. The entry is there, open: the load reads it once more and shows it,
// with no line, and writes nothing over it.
TEST_F(FtpPasswordKeyring, KeyringUnlockedRightAfterItsPromptWasDismissedGivesThePassword) {
    ASSERT_NO_FATAL_FAILURE(startKeyring());
    const std::string kUsers = "Real-Password-9";
    ASSERT_NO_FATAL_FAILURE(storeInEarlierRun(kUsers));

    keyring::setLimits({3000, 10000});
    ASSERT_TRUE(keyring_->lock());
    ASSERT_TRUE(keyring_->unlockAtPrompts());
    open();
    EXPECT_EQ(keyring_->prompts(), 1);
    EXPECT_FALSE(keyringLine()->isVisible()) << keyringLine()->text().toStdString();
    EXPECT_EQ(child<QLineEdit>("txtPassword")->text().toStdString(), kUsers);
    EXPECT_EQ(keyring_->lookup("FTPPassword"), std::optional<std::string>(kUsers));
    expectInNoFile(kUsers);
}

// The session bus daemon itself stopped: the window's load is given up after the short wait, the
// program goes on meanwhile, the panel says the keyring did not answer (not that there is none),
// and nothing it could not read is written once the bus goes on.
TEST_F(FtpPasswordKeyring, StoppedBusKeepsTheStoredPassword) {
    ASSERT_NO_FATAL_FAILURE(startKeyring());
    ASSERT_NO_FATAL_FAILURE(storeInEarlierRun(kTyped));

    // The long wait outlasts the bus library's own time-out, after which a stopped bus once read
    // as no keyring at all.
    keyring::setLimits({300, 30000});
    keyring_->stopBus();
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(100);
    QElapsedTimer clock;
    clock.start();
    open();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_GT(ticks, 0);
    ticker.stop();
    expectUnknownShown();
    corvanta::testing::snapshot(*window_, "ftp-password-keyring-stopped-bus");
    child<QPushButton>("cmdCancelFTP")->click();
    window_.reset();
    EXPECT_FALSE(openSettings()->contains("FTPPassword"));

    keyring_->continueBus();
    QTest::qWait(1000);
    EXPECT_EQ(keyring_->lookup("FTPPassword"), std::optional<std::string>(kTyped));
}

// A password typed while the keyring did not answer, or was locked, and a window opened once it
// answers again: the window says what this read found, not what an earlier one did. A frozen
// daemon takes the typed password once it goes on; a locked collection refused it (its prompt
// dismissed), and the reopened window's load offers it again, over the one stored before.
struct SilenceCase {
    const char* name;
    std::function<bool(KeyringSession&)> silence;
    std::function<bool(KeyringSession&)> resume;
    const char* line;  // the panel's line meanwhile
};
const SilenceCase kSilences[] = {
    {"FrozenDaemon", [](KeyringSession& k) { return k.freeze(), true; },
     [](KeyringSession& k) { return k.thaw(), true; }, kNoAnswerLine},
    {"LockedCollection", [](KeyringSession& k) { return k.lock(); }, [](KeyringSession& k) { return k.unlock(); },
     kLockedLine},
};

void PrintTo(const SilenceCase& c, std::ostream* os) { *os << c.name; }

class ReopenedWindow : public FtpPasswordKeyring, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(ReopenedWindow, SaysWhatTheKeyringAnswersNow) {
    ASSERT_NO_FATAL_FAILURE(startKeyring());
    ASSERT_NO_FATAL_FAILURE(storeInEarlierRun(kTyped));

    keyring::setLimits({300, 3000});
    ASSERT_TRUE(GetParam().silence(*keyring_));
    const std::string kForThisUpload = "Typed-for-this-upload-5";
    open();
    savePassword(kForThisUpload);
    EXPECT_EQ(keyringLine()->text().toStdString(), GetParam().line);
    child<QPushButton>("cmdCancelFTP")->click();
    window_.reset();
    ASSERT_TRUE(GetParam().resume(*keyring_));

    open();
    EXPECT_FALSE(keyringLine()->isVisible());
    corvanta::testing::snapshot(*window_, std::string("ftp-password-keyring-back-") + GetParam().name);
    EXPECT_EQ(panelPassword().toStdString(), kForThisUpload);
    EXPECT_EQ(keyring_->lookup("FTPPassword"), std::optional<std::string>(kForThisUpload));
    expectInNoFile(kForThisUpload);
}

INSTANTIATE_TEST_SUITE_P(After, ReopenedWindow, ::testing::ValuesIn(kSilences),
                         [](const ::testing::TestParamInfo<SilenceCase>& info) { return info.param.name; });

// A keyring daemon that is frozen on the bus does not answer even a ping: it is given up after the
// short wait, never held for the long one meant for an unlock prompt.
TEST_F(FtpPasswordKeyring, FrozenKeyringIsGivenUpAfterTheShortWait) {
    ASSERT_NO_FATAL_FAILURE(startKeyring());
    ASSERT_NO_FATAL_FAILURE(storeInEarlierRun(kTyped));

    keyring::setLimits({300, 8000});
    keyring_->freeze();
    QElapsedTimer clock;
    clock.start();
    open();
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(keyringLine()->text().toStdString(), kNoAnswerLine);
    window_.reset();
    keyring_->thaw();
}

// A keyring service that the first call to it starts, and whose start hangs before it takes its
// name on the bus: with no keyring there to ping, it is looked for again after the short wait and
// given up then, never held for the long one.
TEST_F(FtpPasswordKeyring, KeyringWhoseStartHangsIsGivenUpAfterTheShortWait) {
    ASSERT_NO_FATAL_FAILURE(startKeyring(KeyringSession::Service::StartHangs));
    keyring::setLimits({300, 8000});
    QElapsedTimer clock;
    clock.start();
    open();
    EXPECT_LT(clock.elapsed(), 4000);
    expectUnknownShown();
    child<QPushButton>("cmdCancelFTP")->click();
    expectInNoFile(kDefaultFtpPassword);
}

// QtKeychain's KWallet path with no wallet running, where the library's own plain-file fallback
// would store the password: the program never takes it. The panel says no keyring is available,
// and no file of the test home or the program folder holds the password.
TEST_F(FtpPasswordKeyring, NoWalletLeavesThePasswordInNoFile) {
    ASSERT_NO_FATAL_FAILURE(startKeyring(KeyringSession::Service::NoWallet));
    open();
    savePassword(kTyped);
    QLabel* line = keyringLine();
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), "No keyring is available: the password is kept until the program ends.");
    EXPECT_EQ(child<QLineEdit>("txtPassword")->text(), kTyped);
    child<QPushButton>("cmdCancelFTP")->click();
    expectInNoFile(kTyped);
    expectInNoFile(kDefaultFtpPassword);
}

// QtKeychain's KWallet path (a KDE 4 desktop) with a wallet that holds no entry: the wallet's own
// "no entry" gives the built-in default, stored in the wallet, also beside a Secret Service whose
// login collection is locked: that is not the keyring QtKeychain read, and it is not asked.
struct WalletCase {
    const char* name;
    KeyringSession::Service service;
};
const WalletCase kWallets[] = {
    {"Alone", KeyringSession::Service::Wallet},
    {"BesideALockedSecretService", KeyringSession::Service::WalletBesideGnomeKeyring},
};

void PrintTo(const WalletCase& c, std::ostream* os) { *os << c.name; }

class WalletFirstStart : public FtpPasswordKeyring, public ::testing::WithParamInterface<WalletCase> {};

TEST_P(WalletFirstStart, TakesTheDefaultOnTheWalletsNoEntry) {
    ASSERT_NO_FATAL_FAILURE(startKeyring(GetParam().service));
    if (GetParam().service == KeyringSession::Service::WalletBesideGnomeKeyring) ASSERT_TRUE(keyring_->lock());
    keyring::setLimits({3000, 10000});
    open();
    expectDefaultShown();
    EXPECT_EQ(keyring_->walletEntry("FTPPassword"), std::optional<std::string>(kDefaultFtpPassword));
    expectInNoFile(kDefaultFtpPassword);
}

INSTANTIATE_TEST_SUITE_P(Wallet, WalletFirstStart, ::testing::ValuesIn(kWallets),
                         [](const ::testing::TestParamInfo<WalletCase>& info) { return info.param.name; });

}  // namespace

}  // namespace ftp_password_keyring_test
