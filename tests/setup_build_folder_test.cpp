// The set-up's check of the build folder, run alone (tools/setup.sh --check-build-folder) over a
// scratch build folder, as a user who is not root ("nobody" where the tests run as root): anything
// another user owns, however deep, stops it with that thing's path, its owner and the command that
// gives the folder back; the user's own files pass, read-only ones and links however they point;
// and a folder find could not read is told, never passed over. The check is run from a copy of the
// script in the scratch folder, which that user can read wherever the clone lies (a folder of
// mktemp -d, as root's home, is shut to every other user); the scratch folder lies under /tmp, where
// that user can enter it whatever TMPDIR is.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "support/other_user.h"
#include "support/temp_dir.h"

namespace setup_build_folder_test {

using corvanta::testing::TempDir;
namespace fs = std::filesystem;

// The user the check runs as: "nobody" where the tests run as root (whose check is skipped: root
// may write anything), else the user who runs them.
using User = corvanta::testing::StepUser;
User checkUser() { return corvanta::testing::stepUser(); }

std::string rootName() {
    const passwd* pw = ::getpwuid(0);
    return pw ? pw->pw_name : "root";
}

// setpriv's arguments that run `command` as the check's user.
QStringList asCheckUser(const QStringList& command) {
    const User user = checkUser();
    return QStringList{QString("--reuid=%1").arg(user.uid), QString("--regid=%1").arg(user.gid), "--clear-groups"} +
           command;
}

enum class Kind { Folder, File, Link };

// One entry of the scratch build folder: its path inside it, what it is (a link's target in
// `target`), its mode (a file's or folder's), and whether root owns it in place of the check's user.
struct Entry {
    const char* path;
    Kind kind;
    mode_t mode = 0755;
    bool roots = false;
    const char* target = "";
};

// The scratch folder: "build" in it holds `entries` (every folder on an entry's way is the check
// user's own, mode 755, unless an entry of its own says otherwise), "tmp" is the check's TMPDIR,
// "tools/setup.sh" the copy of the script that is run. `cannotRun` says why the check cannot be run
// as its user (setpriv cannot run or cannot become that user, or that user cannot read the copy),
// empty where it can.
// Modes are set last, in the entries' reverse order (list a folder before what it holds), so that a
// shut folder is filled first.
struct Scratch {
    TempDir dir{TempDir::OtherUsers};
    std::string build = dir.file("build");
    std::string tmp = dir.file("tmp");
    std::string script = dir.file("tools/setup.sh");
    std::vector<std::string> folders;
    std::string cannotRun;

    explicit Scratch(const std::vector<Entry>& entries) {
        const User user = checkUser();
        ::chmod(dir.path().c_str(), 0755);
        fs::create_directories(tmp);
        fs::create_directories(build);
        fs::create_directories(fs::path(script).parent_path());
        fs::copy_file(CORVANTA_SOURCE_DIR "/tools/setup.sh", script);
        ::chmod(fs::path(script).parent_path().c_str(), 0755);
        ::chmod(script.c_str(), 0755);
        folders = {tmp, build};
        for (const Entry& e : entries) {
            const fs::path path = fs::path(build) / e.path;
            std::vector<fs::path> way;
            for (fs::path up = path.parent_path(); up.string().size() > build.size(); up = up.parent_path())
                way.insert(way.begin(), up);
            for (const fs::path& up : way)
                if (fs::create_directory(up)) folders.push_back(up.string());
            if (e.kind == Kind::Folder) {
                fs::create_directory(path);
                folders.push_back(path.string());
            } else if (e.kind == Kind::File) {
                std::ofstream(path.string()) << "x";
            } else {
                fs::create_symlink(e.target, path);
            }
        }
        if (::geteuid() == 0)
            for (const auto& f : folders) (void)::lchown(f.c_str(), user.uid, user.gid);
        for (const Entry& e : entries) {
            const std::string path = build + "/" + e.path;
            if (::geteuid() == 0) (void)::lchown(path.c_str(), e.roots ? 0 : user.uid, e.roots ? 0 : user.gid);
        }
        for (auto e = entries.rbegin(); e != entries.rend(); ++e)
            if (e->kind != Kind::Link) ::chmod((build + "/" + e->path).c_str(), e->mode);
        if (::geteuid() == 0) cannotRun = whyTheCheckCannotRun(user);
    }
    // Why the check cannot be run as its user, empty where it can: setpriv itself (not there, or
    // refused the change of user), or the scratch folder (a folder on its way shut to that user).
    std::string whyTheCheckCannotRun(const User& user) const {
        // Empty where `command` ran as the user and answered 0, else what stopped it.
        const auto failure = [&](const QStringList& command) -> std::string {
            QProcess p;
            p.setWorkingDirectory("/");
            p.start("setpriv", asCheckUser(command));
            if (!p.waitForStarted(30000)) return "setpriv did not start (util-linux has it): " + p.errorString().toStdString();
            if (!p.waitForFinished(30000)) {
                p.kill();
                p.waitForFinished();
                return "setpriv did not end in 30 s";
            }
            if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
            const std::string told = p.readAllStandardError().trimmed().toStdString();
            return p.exitStatus() != QProcess::NormalExit ? "setpriv crashed"
                                                          : "exit code " + std::to_string(p.exitCode()) +
                                                                (told.empty() ? "" : ": " + told);
        };
        const std::string who = user.name + " (uid " + std::to_string(user.uid) + "), who runs the check";
        if (const std::string f = failure({"true"}); !f.empty()) return "setpriv cannot run a command as " + who + ": " + f;
        if (!failure({"test", "-r", QString::fromStdString(script)}).empty())
            return "the scratch folder " + dir.path() + " cannot be read by " + who +
                   ": a folder on its way is shut to other users";
        return {};
    }
    // A folder shut to its owner would stop the scratch folder's removal where the tests are not root.
    ~Scratch() {
        for (const auto& f : folders) ::chmod(f.c_str(), 0755);
    }
};

struct Check {
    int exitCode = -1;
    std::string told;  // what it wrote to its error output
};

// Runs the check over the scratch build folder as the check's user.
Check runCheck(const Scratch& s) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CORVANTA_BUILD_DIR", QString::fromStdString(s.build));
    env.insert("TMPDIR", QString::fromStdString(s.tmp));
    // Run where the check's user may be: the test's own folder may be shut to that user.
    env.insert("PWD", s.dir.path().c_str());
    QStringList command = {"bash", QString::fromStdString(s.script), "--check-build-folder"};
    if (::geteuid() == 0) command = QStringList{"setpriv"} + asCheckUser(command);
    QProcess check;
    check.setProcessEnvironment(env);
    check.setWorkingDirectory(QString::fromStdString(s.dir.path()));
    check.start(command.takeFirst(), command);
    Check result;
    if (!check.waitForFinished(30000)) {
        result.told = "the check did not end in 30 s: " + check.errorString().toStdString();
        check.kill();
        check.waitForFinished();
        return result;
    }
    result.told = check.readAllStandardError().toStdString();
    if (check.exitStatus() == QProcess::NormalExit) result.exitCode = check.exitCode();
    return result;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct ToldCase {
    const char* what;
    std::vector<Entry> entries;
    const char* found;  // the path told, inside the build folder ("" for the folder itself)
    const char* held;   // what the folder is told to hold: "a file", "a folder", "a link"
};

// Another user's file or folder anywhere inside (root's, as an old set-up run as root left them),
// or the build folder itself: the check stops with exit 1, naming what it found and its owner, and
// the chown that gives the folder to the user. A shut folder of root's is told as root's, though
// the user cannot look inside it. Only of a build folder another user owns is it said that another
// user made it; the user's own folder is told to hold what another user owns.
TEST(SetupBuildFolder, AnythingAnotherUserOwnsAnywhereInsideIsTold) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a file another user owns needs root; these tests run as "
                                       << checkUser().name;
    const ToldCase cases[] = {
        {"a file deep inside", {{"db/CMakeFiles/deep.o", Kind::File, 0644, true}}, "db/CMakeFiles/deep.o", "a file"},
        {"a folder shut to the user, with a file of its own",
         {{"db/private", Kind::Folder, 0700, true}, {"db/private/inside.o", Kind::File, 0644, true}},
         "db/private", "a folder"},
        {"a link to /usr/bin/env", {{"bin/env", Kind::Link, 0, true, "/usr/bin/env"}}, "bin/env", "a link"},
        {"a file the user may write, beside the user's own",
         {{"db/mine.o", Kind::File}, {"db/shared.o", Kind::File, 0666, true}}, "db/shared.o", "a file"},
    };
    for (const ToldCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch s(c.entries);
        if (!s.cannotRun.empty()) GTEST_SKIP() << s.cannotRun;
        const Check check = runCheck(s);
        const std::string found = s.build + "/" + c.found;
        EXPECT_EQ(check.exitCode, 1) << check.told;
        EXPECT_EQ(check.told.substr(0, check.told.find('\n')),
                  "The build folder " + s.build + " holds " + c.held + " of another user's (" + rootName() + "):");
        EXPECT_TRUE(contains(check.told, found + " belongs to " + rootName() + ", not to " + checkUser().name))
            << check.told;
        EXPECT_TRUE(contains(check.told, "sudo chown -R \"$(id -un)\": " + s.build)) << check.told;
    }
    // The build folder itself.
    Scratch s({{"db/mine.o", Kind::File}});
    ::chown(s.build.c_str(), 0, 0);
    const Check check = runCheck(s);
    EXPECT_EQ(check.exitCode, 1) << check.told;
    EXPECT_EQ(check.told.substr(0, check.told.find('\n')),
              "The build folder " + s.build + " was made by another user (" + rootName() + "):");
    EXPECT_TRUE(contains(check.told, s.build + " belongs to " + rootName())) << check.told;
    EXPECT_TRUE(contains(check.told, "sudo chown -R \"$(id -un)\": " + s.build)) << check.told;
}

// Everything the user's own passes, silently: a read-only file, a link that points nowhere, a link
// to a program the user may not write (/usr/bin/env), a read-only folder, deep folders.
TEST(SetupBuildFolder, TheUsersOwnFilesPassHoweverTheyAreMade) {
    Scratch s({{"db/CMakeFiles/deep.o", Kind::File},
               {"db/read-only.o", Kind::File, 0444},
               {"dangling", Kind::Link, 0, false, "/nonexistent/corvanta-gone"},
               {"bin/env", Kind::Link, 0, false, "/usr/bin/env"},
               {"Corvanta/Help", Kind::Folder, 0555},
               {"Corvanta/Help/index.html", Kind::File, 0444}});
    if (!s.cannotRun.empty()) GTEST_SKIP() << s.cannotRun;
    const Check check = runCheck(s);
    EXPECT_EQ(check.exitCode, 0) << check.told;
    EXPECT_EQ(check.told, "");
    // It left no file of its own behind in the temporary folder.
    EXPECT_TRUE(fs::is_empty(s.tmp));
}

// A folder of the user's own that the user cannot open: what is in it cannot be looked at, so the
// check stops with exit 1 in find's own words and the chmod that opens it, in place of passing.
TEST(SetupBuildFolder, AFolderTheCheckCannotReadIsTold) {
    Scratch s({{"db/shut", Kind::Folder, 0000}, {"db/shut/inside.o", Kind::File}});
    if (!s.cannotRun.empty()) GTEST_SKIP() << s.cannotRun;
    const Check check = runCheck(s);
    EXPECT_EQ(check.exitCode, 1) << check.told;
    EXPECT_TRUE(contains(check.told, "can be read by " + checkUser().name)) << check.told;
    EXPECT_TRUE(contains(check.told, s.build + "/db/shut")) << check.told;
    EXPECT_TRUE(contains(check.told, "chmod -R u+rwX " + s.build)) << check.told;
}

}  // namespace setup_build_folder_test
