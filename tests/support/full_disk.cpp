/*
 * Sets up files whose writing fails part way and pipes whose reader is absent or leaves early.
 * Constructors change state outside the object (mounts, a process limit, a signal handler, a
 * thread) and destructors undo it in an order that matters. Refused mounts are recorded in flags
 * rather than thrown, so a test asks mounted() first. The pipe classes share fields with a
 * background thread, which is joined before those fields go away.
 */
#include "support/full_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/watchdog.h"

namespace corvanta::testing {

FileSizeLimit::FileSizeLimit(long long bytes) {
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    old_ = limit.rlim_cur;
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes; the hard limit stays, so the destructor can raise the soft one
    // again without privilege.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(old_);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Restored after the limit, so that no write meets the lowered limit with the signal active
    // again.
    std::signal(SIGXFSZ, oldSignal_);
}

SmallDisk::SmallDisk(int kib, TempDir::Reach reach) : dir_(reach) {
    const std::string options = "size=" + std::to_string(kib) + "k,mode=0700";
    mounted_ = ::mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

SmallDisk::~SmallDisk() {
    // A detaching unmount succeeds even while a file on the disk is still open. It runs before
    // dir_ is destroyed.
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
}

std::string SmallDisk::entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& n : names) joined += (joined.empty() ? "" : " ") + n;
    return joined;
}

// With 4 KiB pages the disk holds two: an `old` of 100 bytes takes one and the filler the other.
FileInReadOnlyFolder::FileInReadOnlyFolder(const std::string& old) : disk_(8) {
    if (!disk_.mounted() || !writeText(onDisk(), old)) return;
    // The rest of the disk goes to a filler, so that the file cannot grow beyond its own pages.
    const int filler = ::open(disk_.file("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string page(4096, 'f');
    while (filler >= 0 && ::write(filler, page.data(), page.size()) > 0) {
    }
    if (filler >= 0) ::close(filler);
    folderMounted_ = ::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k,mode=0755") == 0;
    // The empty file is the mount point for the bind below, so it must exist before the folder
    // turns read-only.
    if (!folderMounted_ || !writeText(path(), "")) return;
    if (::mount(onDisk().c_str(), path().c_str(), nullptr, MS_BIND, nullptr) != 0) return;
    // Without MS_BIND this makes the folder's whole file system read-only; the file mounted in it
    // belongs to the other disk and stays writable.
    mounted_ = ::mount(nullptr, folder_.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    if (!mounted_) ::umount2(path().c_str(), MNT_DETACH);
}

FileInReadOnlyFolder::~FileInReadOnlyFolder() {
    if (mounted_) ::umount2(path().c_str(), MNT_DETACH);
    if (folderMounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
}

std::string fullDevice(const TempDir& dir, const std::string& name) {
    const std::string path = dir.file(name);
    if (::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0 || ::symlink("/dev/full", path.c_str()) == 0)
        return path;
    return "/dev/full";
}

UnreadPipe::UnreadPipe(const TempDir& dir, const std::string& name) : path_(dir.file(name)) {
    ::mkfifo(path_.c_str(), 0600);
    watchdog_ = std::thread([this] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!stop_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (stop_) return;
        // Opened without waiting, so that a pipe nobody writes either does not stop the watchdog.
        const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        if (reader < 0) return;
        waitedOn_ = true;
        char bytes[4096];
        // A read gives 0 with no writer and -1 with an empty pipe; both just wait for more.
        while (!stop_)
            if (::read(reader, bytes, sizeof bytes) <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::close(reader);
    });
}

UnreadPipe::~UnreadPipe() {
    // Must come before the join, since the draining loop ends only on this flag.
    stop_ = true;
    watchdog_.join();
}

LeavingReader::LeavingReader(const TempDir& dir, const std::string& name, size_t bytes) : path_(dir.file(name)) {
    ::mkfifo(path_.c_str(), 0600);
    // Opened without waiting for a writer, so that a writer opening without waiting finds a reader.
    const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    if (reader < 0) return;
    ::fcntl(reader, F_SETPIPE_SZ, 4096);
    reader_ = std::thread([this, reader, bytes] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        char chunk[4096];
        while (received_.size() < bytes && std::chrono::steady_clock::now() < until) {
            // Never asks beyond the total: for 5000 bytes, at most 4096 and then the remaining
            // 904.
            const ssize_t got = ::read(reader, chunk, std::min(sizeof chunk, bytes - received_.size()));
            if (got > 0)
                received_.append(chunk, static_cast<size_t>(got));
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::close(reader);
    });
}

LeavingReader::~LeavingReader() {
    if (reader_.joinable()) reader_.join();
}

std::string LeavingReader::received() {
    WaitingFor waiting("the pipe's reader to leave");
    // The thread fills received_ without a lock, so it is read only after the join; a second call
    // finds nothing to join.
    if (reader_.joinable()) reader_.join();
    return received_;
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a full disk may show only here; the stream is tested
    // afterwards.
    out.close();
    return static_cast<bool>(out);
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool isCharacterDevice(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to /dev/full counts too.
    return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

}  // namespace corvanta::testing
