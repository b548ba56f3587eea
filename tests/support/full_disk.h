#pragma once
// Places where writing a file fails part way, for the files the program writes whole or not at
// all: a small file system that runs out of room (a tmpfs the test mounts, where this machine lets
// it), and a node of the "full" device, on which every write fails for want of space.
#include <atomic>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace corvanta::testing {

class SmallDisk {
public:
    // A tmpfs of `kib` KiB on a fresh folder (one another user can reach, with OtherUsers: the disk
    // itself is shut, mode 700, until the test opens it); mounted() tells whether the machine
    // allowed it.
    explicit SmallDisk(int kib, TempDir::Reach reach = TempDir::OwnerOnly);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    std::string path() const { return dir_.path(); }
    std::string file(const std::string& name) const { return dir_.file(name); }
    // The names of the entries in the disk's folder, sorted.
    std::string entries() const;

private:
    TempDir dir_;
    bool mounted_ = false;
};

// A file that holds `old` on a small disk with no room left beyond the file's own pages, reached
// under the name path() in a folder on a read-only file system (the file is mounted over a name
// there): it can be written, but no temporary file can stand beside it, so even root writes it in
// place. mounted() tells whether the machine allowed it; onDisk() is the file's name on the disk.
class FileInReadOnlyFolder {
public:
    explicit FileInReadOnlyFolder(const std::string& old);
    ~FileInReadOnlyFolder();
    FileInReadOnlyFolder(const FileInReadOnlyFolder&) = delete;
    FileInReadOnlyFolder& operator=(const FileInReadOnlyFolder&) = delete;

    bool mounted() const { return mounted_; }
    std::string path() const { return folder_.file("out.pdf"); }
    std::string onDisk() const { return disk_.file("out.pdf"); }

private:
    SmallDisk disk_;
    TempDir folder_;
    bool folderMounted_ = false;
    bool mounted_ = false;
};

// A node of the full device named `name` in `dir` where the test may make one (it runs as root);
// else a link of that name to /dev/full, so that the name keeps its ending (a save's dialog adds
// one to a name without). Writing to either fails with "no space left".
std::string fullDevice(const TempDir& dir, const std::string& name);
// A named pipe (FIFO) that no program reads, in `dir`. Opening it to write would wait for a reader
// for ever: should a writer still wait after a few seconds, a watchdog opens it and reads what
// comes (so that the test ends, and fails on waitedOn()) until the pipe is destroyed.
class UnreadPipe {
public:
    UnreadPipe(const TempDir& dir, const std::string& name);
    ~UnreadPipe();
    UnreadPipe(const UnreadPipe&) = delete;
    UnreadPipe& operator=(const UnreadPipe&) = delete;

    const std::string& path() const { return path_; }
    bool waitedOn() const { return waitedOn_; }

private:
    std::string path_;
    std::atomic<bool> stop_{false}, waitedOn_{false};
    std::thread watchdog_;
};

// A named pipe (FIFO) in `dir` whose reader takes the first `bytes` written into it and then leaves
// (after 10 s at the latest), its pipe shrunk to one page: a writer of more than that meets a pipe
// whose reader has gone, which without more would end the writing process (SIGPIPE).
class LeavingReader {
public:
    LeavingReader(const TempDir& dir, const std::string& name, size_t bytes);
    ~LeavingReader();
    LeavingReader(const LeavingReader&) = delete;
    LeavingReader& operator=(const LeavingReader&) = delete;

    const std::string& path() const { return path_; }
    // What the reader took, once it has left (waits for that).
    std::string received();

private:
    std::string path_;
    std::string received_;
    std::thread reader_;
};

// A limit on the size of the files this process writes, a stand-in for a full disk where no
// small disk can be mounted: while it lasts, a write past `bytes` into any file fails with "File
// too large" (the signal that would end the process is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long old_ = 0;
    void (*oldSignal_)(int) = nullptr;
};

// A small text file, and the whole of a file as text (empty when it cannot be read).
bool writeText(const std::string& path, const std::string& text);
std::string readText(const std::string& path);
// True when `path` is still a character device (nothing was renamed over it or put in its place).
bool isCharacterDevice(const std::string& path);

}  // namespace corvanta::testing
