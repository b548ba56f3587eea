#include "support/test_environment.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace corvanta::testing {

namespace {

namespace fs = std::filesystem;

const char kHomeVariable[] = "CORVANTA_TEST_HOME";
pid_t maker = 0;

// A test program's home: the head, then six letters or digits. A home being made has another name,
// which no start removes, until its program holds it.
const char kHomeHead[] = "corvanta-test-run-";
constexpr size_t kHomeMarkLength = 6;
const char kHomeBeingMade[] = ".corvanta-test-making-XXXXXX";
// A held folder (HeldFolder) in /tmp, whatever TMPDIR is: a shorter head, which leaves room for a
// short socket path under it, and six letters or digits; its lock is the file beside it under the
// same name with the tail, made before the folder and removed after it. The folder itself takes no
// lock of the tests': the program locks the folders it writes copies in.
const char kOutside[] = "/tmp";
const char kHeldHead[] = "corvanta-t-";
const char kHeldLockTail[] = ".held";
const char kHeldBeingMade[] = "/tmp/.corvanta-test-making-XXXXXX";
const char kMarks[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Detaches the file systems a test mounted under `folder` (a small disk), so that the removal of an
// ended program's folder takes the folder and never goes into them; where this user may not, the
// removal leaves what it cannot remove, as before.
void unmountUnder(const fs::path& folder) {
    std::error_code ignored;
    const std::string top = fs::weakly_canonical(folder, ignored).string();
    std::vector<std::string> points;
    std::ifstream mounts("/proc/self/mountinfo");
    for (std::string line; std::getline(mounts, line);) {
        std::istringstream fields(line);
        std::string field, point;
        for (int i = 0; i < 5 && fields >> field; ++i) point = field;
        // The system writes a space, tab, newline or backslash in a mount point as a backslash and
        // three octal digits.
        std::string decoded;
        for (size_t i = 0; i < point.size(); ++i) {
            if (point[i] == '\\' && i + 3 < point.size()) {
                decoded += static_cast<char>(std::strtol(point.substr(i + 1, 3).c_str(), nullptr, 8));
                i += 3;
            } else decoded += point[i];
        }
        if (decoded == top || decoded.rfind(top + "/", 0) == 0) points.push_back(decoded);
    }
    // The deepest first: a disk mounted inside another goes before it.
    std::sort(points.begin(), points.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& point : points) ::umount2(point.c_str(), MNT_DETACH | UMOUNT_NOFOLLOW);
}

// Removes the homes of test programs of this user's in `temp` that have ended without removing
// theirs (the watchdog's abort, a kill): a program holds a flock on its home from before the home
// has its name to its end, on a descriptor that the forks it makes and the programs it starts
// share, so that one no process holds has no program, nor any process it started. A link under such
// a name is not followed; what the system cannot lock stays.
void removeEndedHomes(const fs::path& temp) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(temp, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != sizeof kHomeHead - 1 + kHomeMarkLength || name.rfind(kHomeHead, 0) != 0) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            std::error_code ignored;
            unmountUnder(entry.path());
            fs::remove_all(entry.path(), ignored);
        }
        ::close(fd);
    }
}

// The held folders of ended test programs of this user's in /tmp, as removeEndedHomes: a folder
// whose lock no process holds goes, then its lock.
void removeEndedHeldFolders() {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(kOutside, error)) {
        const std::string name = entry.path().filename().string();
        const size_t tail = sizeof kHeldLockTail - 1;
        if (name.size() != sizeof kHeldHead - 1 + kHomeMarkLength + tail || name.rfind(kHeldHead, 0) != 0 ||
            name.compare(name.size() - tail, tail, kHeldLockTail) != 0)
            continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Under its name only a folder of this user's, which no one else can replace in /tmp
            // (the sticky bit); another's stays, the lock with it.
            std::error_code ignored;
            const fs::path folder = fs::path(kOutside) / name.substr(0, name.size() - tail);
            struct stat named {};
            if (::lstat(folder.c_str(), &named) != 0 || (S_ISDIR(named.st_mode) && named.st_uid == ::geteuid())) {
                unmountUnder(folder);
                fs::remove_all(folder, ignored);
                if (!ignored) fs::remove(entry.path(), ignored);
            }
        }
        ::close(fd);
    }
}

// Makes this program's home in `temp`, held (see removeEndedHomes) before it has its name, on a
// descriptor without close-on-exec, which every program this process starts inherits.
fs::path madeHome(const fs::path& temp) {
    std::string making = (temp / kHomeBeingMade).string();
    if (!::mkdtemp(making.data())) {
        std::perror(("The tests cannot make a home of their own under " + temp.string()).c_str());
        std::exit(1);
    }
    // Held for the program's life: a file system that takes no flock leaves it unheld, and the
    // starts that find it cannot hold it either.
    const int held = ::open(making.c_str(), O_RDONLY | O_DIRECTORY);
    if (held >= 0) ::flock(held, LOCK_EX | LOCK_NB);
    std::random_device device;
    std::string mark = making.substr(making.size() - kHomeMarkLength);
    for (int tries = 0; tries < 100; ++tries) {
        const fs::path home = temp / (kHomeHead + mark);
        int named = ::renameat2(AT_FDCWD, making.c_str(), AT_FDCWD, home.c_str(), RENAME_NOREPLACE);
        // A file system that cannot refuse to replace (EINVAL): a plain rename replaces no home,
        // which is never empty.
        if (named != 0 && errno == EINVAL) named = ::rename(making.c_str(), home.c_str());
        if (named == 0) return home;
        if (errno != EEXIST && errno != ENOTEMPTY) break;
        for (char& c : mark) c = kMarks[device() % (sizeof kMarks - 1)];
    }
    std::perror(("The tests cannot name their home " + making + " under " + temp.string()).c_str());
    std::exit(1);
}

void removeTheHome() {
    if (::getpid() != maker) return;  // a forked child that ends through exit() leaves it to its parent
    const char* home = std::getenv(kHomeVariable);
    std::error_code ignored;
    if (home) fs::remove_all(home, ignored);
}

// The fontconfig file the process would read without ours: the one named to it, or the system's.
std::string systemFontConfig() {
    if (const char* named = std::getenv("FONTCONFIG_FILE"); named && *named) return named;
    if (const char* path = std::getenv("FONTCONFIG_PATH"); path && *path) return std::string(path) + "/fonts.conf";
    return "/etc/fonts/fonts.conf";
}

// A request whose first family is one of the generic sans-serif names (Qt's default "Sans Serif"
// among them) is answered with the tests' family before the system's rules run; any other request
// (Liberation Sans of the reports, a family a test names) goes as the system's rules take it.
std::string fontConfigText(const std::string& system) {
    std::string text =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n";
    for (const char* generic : {"Sans Serif", "sans-serif", "sans"})
        text += std::string("  <match target=\"pattern\">\n    <test qual=\"first\" name=\"family\"><string>") + generic +
                "</string></test>\n    <edit name=\"family\" mode=\"prepend_first\" binding=\"strong\"><string>" +
                kTestFontFamily + "</string></edit>\n  </match>\n";
    text += "  <include ignore_missing=\"yes\">" + system + "</include>\n</fontconfig>\n";
    return text;
}

}  // namespace

void useTheTestsOwnEnvironment() {
    if (std::getenv(kHomeVariable)) return;  // started again by the test program: its folder stands
    const char* tmpdir = std::getenv("TMPDIR");
    const fs::path temp = tmpdir && *tmpdir ? tmpdir : "/tmp";
    removeEndedHomes(temp);
    removeEndedHeldFolders();
    const fs::path home = madeHome(temp);
    ::setenv(kHomeVariable, home.c_str(), 1);
    maker = ::getpid();
    std::atexit(removeTheHome);

    // The temporary and runtime folders in the home too, so that what the tests, Qt and the
    // programs they start make there goes with it; shut to others, as a runtime folder must be.
    const struct {
        const char* variable;
        fs::path folder;
        bool shut;
    } folders[] = {
        {"HOME", home, false},
        {"XDG_CONFIG_HOME", home / ".config", false},
        {"XDG_CACHE_HOME", home / ".cache", false},
        {"XDG_DATA_HOME", home / ".local/share", false},
        {"XDG_RUNTIME_DIR", home / "run", true},
        {"TMPDIR", home / "tmp", true},
    };
    for (const auto& f : folders) {
        fs::create_directories(f.folder);
        if (f.shut) fs::permissions(f.folder, fs::perms::owner_all);
        ::setenv(f.variable, f.folder.c_str(), 1);
    }
    // No test reaches the session bus of whoever runs it, nor that user's keyring: an unset address
    // would let D-Bus start a bus of its own. The keyring's tests start a bus of their own
    // (keyring_session.h).
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (home / "run/no-bus").string()).c_str(), 1);

    const fs::path fonts = home / "fonts.conf";
    std::ofstream(fonts) << fontConfigText(systemFontConfig());
    ::setenv("FONTCONFIG_FILE", fonts.c_str(), 1);
}

// The lock is held before it has its name, and the folder made once the lock has its own (see
// removeEndedHeldFolders), on a descriptor that every program this process starts inherits.
HeldFolder::HeldFolder() : maker_(::getpid()) {
    std::string making = kHeldBeingMade;
    held_ = ::mkstemp(making.data());
    if (held_ < 0) return;
    ::flock(held_, LOCK_EX | LOCK_NB);
    std::random_device device;
    std::string mark = making.substr(making.size() - kHomeMarkLength);
    for (int tries = 0; tries < 100; ++tries, mark.clear()) {
        while (mark.size() < kHomeMarkLength) mark += kMarks[device() % (sizeof kMarks - 1)];
        const std::string folder = std::string(kOutside) + "/" + kHeldHead + mark;
        const std::string lock = folder + kHeldLockTail;
        if (::renameat2(AT_FDCWD, making.c_str(), AT_FDCWD, lock.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST) continue;
            break;
        }
        making = lock;
        if (::mkdir(folder.c_str(), 0700) == 0) {
            path_ = folder;
            return;
        }
        if (errno != EEXIST) break;
    }
    ::unlink(making.c_str());
    ::close(held_);
    held_ = -1;
}

HeldFolder::~HeldFolder() {
    if (::getpid() != maker_ || held_ < 0) return;  // a forked child that ends through exit() leaves it
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
    if (!ignored) ::unlink((path_ + kHeldLockTail).c_str());
    ::close(held_);
}

}  // namespace corvanta::testing
