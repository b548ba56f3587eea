#include "engines/interface/kept_connections.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "engines/interface/watch_signal.h"

namespace corvanta {

namespace {

// What tells one file at a path from another put there later: device, inode and birth time.
struct FileIdentity {
    dev_t dev = 0;
    ino_t ino = 0;
    int64_t bornSec = 0;
    uint32_t bornNsec = 0;
    bool operator==(const FileIdentity&) const = default;
};

bool identify(const std::string& path, FileIdentity& out) {
    struct statx sx {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_INO | STATX_BTIME, &sx) != 0) return false;
    out.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    out.ino = sx.stx_ino;
    if (sx.stx_mask & STATX_BTIME) {
        out.bornSec = sx.stx_btime.tv_sec;
        out.bornNsec = sx.stx_btime.tv_nsec;
    }
    return true;
}

// Says without looking at the file that no name changed on its path since the last look: a watch
// on the file's folder (a file put in its place, or removed) and on each folder above it (moved or
// removed, so that another can take its place). The watch signals the checking thread on each
// change, so a quiet watch is known without a system call; where its signal cannot be trusted, the
// watch is read on every call instead (a third of the cost of a look at the file). Where no watch
// can be had (a relative path, a link on the way, a network share, no inotify left), every call
// looks at the file.
//
// The signal is pending on the checking thread before the system call that made the change returns,
// and is taken at that thread's next return from the kernel: a change whose news reaches the thread
// through the kernel (a pipe, a lock it waited on, a child it waited for) is seen at once; news
// passed only through shared memory may come before the signal, by the microseconds it takes.
class PathWatch {
public:
    PathWatch() = default;
    PathWatch(const PathWatch&) = delete;
    PathWatch& operator=(const PathWatch&) = delete;
    ~PathWatch() { stop(); }

    bool watching(const std::string& path) const { return fd_ >= 0 && path == path_; }
    // Watches the folders of `path` from now on; set up before the file is looked at, so that a
    // change after the look cannot go unseen.
    void watch(const std::string& path) {
        stop();
        const size_t last = path.rfind('/');
        if (path.empty() || path.front() != '/' || last == std::string::npos) return;
        const std::string own = last == 0 ? "/" : path.substr(0, last);
        char* real = realpath(own.c_str(), nullptr);
        const bool direct = real && own == real;
        std::free(real);
        if (!direct || !local(own)) return;
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0) return;
        // Before the first folder is watched: every change the watch holds comes after this count.
        signalled_ = signalOnChange(fd_);
        seen_ = watchSignalCount.load(std::memory_order_acquire);
        forks_ = watchForkCount.load(std::memory_order_relaxed);
        constexpr uint32_t kGone = IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR;
        constexpr uint32_t kNames = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
        for (size_t slash = last;; slash = path.rfind('/', slash - 1)) {
            const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
            if (inotify_add_watch(fd_, folder.c_str(), slash == last ? kGone | kNames : kGone) < 0) {
                stop();
                return;
            }
            if (slash == 0) break;
        }
        path_ = path;
    }
    // True when nothing changed on the watched path since the last call. The changes seen are
    // taken off the watch; a folder moved or removed ends it.
    bool unchanged() {
        const uint64_t count = watchSignalCount.load(std::memory_order_acquire);
        if (signalled_) {
            if (count == seen_) return true;
            // In a forked child, this descriptor still signals the parent's thread: watch anew.
            if (watchForkCount.load(std::memory_order_relaxed) != forks_) {
                stop();
                return false;
            }
        }
        // The count is taken before the read: a change queued after the read empties the watch
        // sends a signal that lands after this load, so the count moves past `seen_` and the next
        // call reads again. A change read here whose signal is still on its way costs one more read.
        seen_ = count;
        alignas(inotify_event) char events[4096];
        ssize_t n = read(fd_, events, sizeof events);
        if (n < 0 && errno == EAGAIN) return true;
        bool gone = n <= 0;
        for (; n > 0; n = read(fd_, events, sizeof events)) {
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                gone = gone || (e->mask & (IN_MOVE_SELF | IN_DELETE_SELF | IN_IGNORED | IN_Q_OVERFLOW)) != 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        if (gone || errno != EAGAIN) stop();
        return false;
    }
    void stop() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
        signalled_ = false;
        path_.clear();
    }

private:
    // A file system of this machine, whose every change the watch sees; a network share's file
    // can be replaced from another machine unseen.
    static bool local(const std::string& folder) {
        struct statfs fs {};
        if (statfs(folder.c_str(), &fs) != 0) return false;
        switch (static_cast<unsigned long>(fs.f_type)) {
            case 0xEF53:      // ext2, ext3, ext4
            case 0x58465342:  // xfs
            case 0x9123683E:  // btrfs
            case 0x01021994:  // tmpfs
            case 0x794C7630:  // overlayfs
            case 0xF2F52010:  // f2fs
                return true;
            default: return false;
        }
    }

    int fd_ = -1;
    bool signalled_ = false;  // its changes are counted by signals
    uint64_t seen_ = 0;       // the signal count at the last read
    uint64_t forks_ = 0;      // the fork count when the watch was set up
    std::string path_;
};

// The last look at a database file, valid while its path's watch is quiet.
struct LastLook {
    std::string asked;  // the path of the connection asked for
    PathWatch watch;
    bool found = false;
    FileIdentity file;
};

// Out of line, as kept(): the thread's own data is found once per call, not at each use.
[[gnu::noinline]] LastLook& lastLook() {
    thread_local LastLook look;
    return look;
}

struct Kept {
    std::string connectString;
    std::string path;  // its data source
    OpenMode mode;
    FileIdentity file;
    std::shared_ptr<Database> db;
};

[[gnu::noinline]] std::vector<Kept>& kept() {
    thread_local std::vector<Kept> connections;
    return connections;
}

}  // namespace

std::shared_ptr<Database> keptConnection(std::string_view connectString, OpenMode mode) {
    auto& all = kept();
    LastLook& look = lastLook();
    // The usual call asks again for a connection it asked for before: its path is known. Kept
    // aside in the look's room, since the connections below may go.
    std::string& path = look.asked;
    path.clear();
    for (const Kept& k : all)
        if (k.mode == mode && k.connectString == connectString) path = k.path;
    if (path.empty()) path = dataSourceOf(connectString);
    const bool watched = look.watch.watching(path);
    if (!watched || !look.watch.unchanged()) {
        if (!look.watch.watching(path)) look.watch.watch(path);
        look.found = identify(path, look.file);
    }
    const FileIdentity now = look.file;
    const bool found = look.found;
    for (auto it = all.begin(); it != all.end();) {
        const bool sameDatabase = it->path == path;
        if (sameDatabase && it->connectString == connectString && it->mode == mode && found && it->file == now &&
            it->db->isOpen())
            return it->db;
        // Another database, or this one replaced: the old connection goes. Same-file connections of
        // the other mode stay.
        if (!sameDatabase || !found || !(it->file == now) || !it->db->isOpen())
            it = all.erase(it);
        else
            ++it;
    }
    // A missing or unreadable file fails here with the usual message.
    auto db = Database::openConnectString(connectString, mode);
    if (found) all.push_back({std::string(connectString), path, mode, now, db});
    return db;
}

void closeKeptConnections() {
    kept().clear();
    lastLook().watch.stop();
}

}  // namespace corvanta
