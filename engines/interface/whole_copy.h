#pragma once
// A copy of a database that a user will trust under its name: written whole under a temporary name
// beside it (through SQLite's backup, with no journal of its own), synced, and only then given its
// name, the folder synced after. Where the file system refuses a hard link (vfat and exFAT, as on a
// USB stick, many shares), the name is given by a rename that never replaces a name that stands,
// and where that too is refused by a plain rename once the name is found free: the caller holds
// the lock under which no one else gives that name.
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

struct sqlite3;
struct sqlite3_backup;

namespace corvanta {

// The system's calls through which a copy is written, synced and named. A test puts its own in
// place to make one fail as a file system does, or to see their order; the program never does.
struct CopyCalls {
    int (*fsync)(int fd);
    int (*link)(const char* from, const char* to);
    int (*renameat2)(int fromDir, const char* from, int toDir, const char* to, unsigned flags);
    int (*rename)(const char* from, const char* to);
    int (*backupStep)(sqlite3_backup* backup, int pages);
    int (*flock)(int fd, int operation);
};
// The calls in use: the system's unless a test replaced them.
CopyCalls& copyCalls();
// The system's own calls, which a test's put back (or pass on to).
const CopyCalls& systemCopyCalls();

// SQLite's reason for `rc` (a result code of a call on `db`), followed by the system's in brackets
// where SQLite met an error of the system (a write past a file-size limit: "disk I/O error (File too
// large)"). A full disk is SQLite's own reason: "database or disk is full".
std::string sqliteReason(sqlite3* db, int rc);
// `why` (SQLite's text for `rc`) with the system's reason added in the same way.
std::string withSystemReason(sqlite3* db, int rc, std::string why);

// What stopped a copy: the reason as SQLite or the system told it, and SQLite's code where it was SQLite.
struct CopyFailure {
    std::string why;
    int code = 0;
};

// The head of the names a whole copy of a database is written under beside the file it is to
// become, until it is whole (Database::copyTo): no name the program gives a file of its own begins so.
std::string copyingName(const std::string& target);

// Makes an empty file for one writer's copy, its own: `head` followed by "-corvanta-", the writer's
// process id, "-" and eight letters and digits that no file there has, so that writers of the same
// copy beside each other (two users' forecasts of one year) never meet in one file; made with the
// rights SQLite gives a new database. Taken while the caller holds CopyInProgress, so that no
// start's clean-up removes it meanwhile; removeTemporaries(head, ...) removes it and its like.
// Answers its name, or sets `error` to the system's reason.
std::string ownTemporary(const std::string& head, std::error_code& error);

// Removes what stopped copies left in the folder of `head`, and nothing else that stands there. A
// name a user may give proves nothing, so only names no user types are looked at, and each is
// told by what it holds as well: a writer's own temporary (exactly ownTemporary's: head, the mark,
// a process number as the system gives one (isProcessNumber), "-" and eight letters and digits;
// never a word or a date in the number's place, nor an earlier version's head, "-" and eight
// letters and digits, which a user may give a file of their own) or a name in `earlierNames` (the one name each earlier
// version wrote its copy under, exactly) goes
// where it is a regular file that is empty, begins with SQLite's header, or is one that SQLite's
// backup is still writing (whole blocks of 512 bytes, the header's 100 zeros: its first page is
// written last); such a name followed by
// SQLite's "-journal", "-wal" or "-shm" goes where it is a regular file beside a temporary that
// goes, or, with no file under the temporary's name, where its own first bytes are SQLite's.
// Never a link, a folder, or anything beside a file of the user's.
void removeTemporaries(const std::string& head, const std::vector<std::string>& earlierNames);

// Writes the whole of `source`'s main database, the pages still in its write-ahead log included,
// into the file at `path`, an empty one the caller made for it (ownTemporary) or none (SQLite makes
// it), with no journal. While
// `waitWhileBusy`, a lock another connection holds is waited for; otherwise it is told as SQLite's
// busy. Closed but not synced: nameWhenWhole() syncs it.
std::optional<CopyFailure> writeDatabaseCopy(sqlite3* source, const std::string& path, bool waitWhileBusy);

// Puts the database file at `path`, which no connection has open, into rollback-journal mode (a
// copy keeps its source's write-ahead-log mode), so that what is written into it stays in the file
// itself. No log or index file is made on the way (a full disk may have no room for the index).
std::optional<CopyFailure> useRollbackJournal(const std::string& path);

enum class Naming {
    NeverReplacing,  // a name that stands is left alone: std::errc::file_exists
    Replacing,       // what stands under the name is replaced, in one step
};

// What giving a whole copy its name came to, by the one rule every copy is told by: the name is
// taken where it stands for the very file written, whatever the system answered; `error` then says
// why it is not confirmed on disk (the folder could not be synced), and the copy is told as written
// but not confirmed, what stood under the name being gone. A name not taken is a failed copy,
// `error` its reason; `refusedByWhatStands` tells the one kind of it that is the name's own: the
// system refused to put the whole, synced file over what stands under the name because of what
// stands there (a folder, a file it may not replace, as another user's in a sticky folder).
struct NamingOutcome {
    bool named = false;
    std::error_code error;
    bool refusedByWhatStands = false;
    bool confirmed() const { return named && !error; }
};

// Syncs the file at `from`, gives it the name `to` and syncs the folder. `from` is gone once it
// has the name. NeverReplacing needs the caller to hold what keeps anyone else of the program from
// giving the name meanwhile (the plain rename's look first is no guard against another program).
// A folder whose file system syncs no folders (EINVAL, as exFAT on older kernels) is taken as
// synced. A file with a journal or write-ahead log of its own beside it is not whole (SQLite would
// read them as part of it): it is refused, with logBesideFile(), and nothing is touched.
NamingOutcome nameWhenWhole(const std::string& from, const std::string& to, Naming naming);

// Syncs the folder of `path`, so that the name it holds is on disk; a folder whose file system
// syncs no folders (EINVAL) is taken as synced.
std::error_code syncFolderOf(const std::string& path);

// Puts the whole file at `from` in place of the database file at `to` (nameWhenWhole, replacing).
// What a journal or write-ahead log beside `to` holds is first played into it by a connection of
// its own (a hot journal rolled back, a log checkpointed), so that a stop before the rename leaves
// the old file whole; what is left of them (another connection holds the file) is removed before
// the rename: a log left beside the new file would be taken into it. A `from` with a log of its own
// beside it is refused before anything is touched (logBesideFile()).
NamingOutcome replaceDatabaseFile(const std::string& from, const std::string& to);

// What nameWhenWhole() and replaceDatabaseFile() answer for a file with a journal or write-ahead log
// of its own beside it.
std::error_code logBesideFile();

// The file a name stands for (its device and inode): whether a name still names the file written.
struct FileNode {
    unsigned long long device = 0, inode = 0;
    bool operator==(const FileNode&) const = default;
};
// The identity of the file under `path` (links not followed), or nothing where none stands.
std::optional<FileNode> fileNode(const std::string& path);

// Held by the program while it writes a copy under a temporary name (a forecast's, Make
// permanent's) in the folder of `path`, until the copy has its name or is removed: a shared lock
// (flock) of that folder, so that copies written beside each other, by whatever user or version of
// the program, go on together, and the system lets it go with the program however it ends. A
// folder that takes no lock, or that the user may write but not read (it cannot be opened to be
// locked), is written in all the same: whileNoCopyIsWrittenBeside() leaves such a folder. A start's
// clean-up holds the folder for the moment of its removals only: that is waited for, a bounded
// time (kCopyLockWaitMs); a folder held longer (a start stopped in its clean-up) is not written in,
// and held() says who holds it.
class CopyInProgress {
public:
    explicit CopyInProgress(const std::string& path);
    ~CopyInProgress();
    CopyInProgress(const CopyInProgress&) = delete;
    CopyInProgress& operator=(const CopyInProgress&) = delete;

    // Empty where the copy may be written; else why not, naming the folder and the process and
    // user that hold it where the system tells them.
    const std::string& held() const { return held_; }

private:
    int folder_ = -1;
    std::string held_;
};

// How long CopyInProgress waits for a clean-up to let the folder go.
constexpr int kCopyLockWaitMs = 5000;

// Runs `remove` (the removal of what stopped copies left in the folder of `path`) only while it
// holds that folder alone, no CopyInProgress of any program standing there; answers whether it
// ran. Where it cannot tell, the folder is left as it is: one being written in, one that takes no
// lock, one it cannot open (no right to read it), and one whose rights (mode or ACL) let someone
// write in it who may not read it, whose copy would hold no lock.
bool whileNoCopyIsWrittenBeside(const std::string& path, const std::function<void()>& remove);

// Removes a database file with the journal, write-ahead log and its index beside it.
void removeDatabaseFile(const std::string& path);
// Removes only the journal, write-ahead log and its index beside a database file: SQLite would take
// a log left there into whatever file next stands under that name.
void removeDatabaseLogs(const std::string& path);

}  // namespace corvanta
