#include "support/no_room_for_journal.h"

#include <sqlite3.h>

namespace corvanta::testing {

namespace {

// The VFS outlives every connection opened through it: it stays once the test has ended, passing
// everything on to the system's.
struct JournalShim {
    sqlite3_vfs vfs{};
    sqlite3_vfs* system = nullptr;
    sqlite3_io_methods refusing{};
    std::string head;  // empty: nothing refused
    int refused = 0;
};

JournalShim& shim() {
    static JournalShim s;
    return s;
}

int refuseWrite(sqlite3_file*, const void*, int, sqlite3_int64) {
    ++shim().refused;
    return SQLITE_FULL;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The journal of a database file whose name begins with `head` (a writer's own temporary).
bool journalOf(const std::string& name, const std::string& head) {
    return name.rfind(head, 0) == 0 && endsWith(name, "-journal");
}

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    JournalShim& s = shim();
    const int rc = s.system->xOpen(s.system, name, file, flags, outFlags);
    if (rc != SQLITE_OK || !file->pMethods || s.head.empty() || !(flags & SQLITE_OPEN_MAIN_JOURNAL) || !name ||
        !journalOf(name, s.head))
        return rc;
    // The system's own file, its writes refused; every other call goes to the system as it is.
    s.refusing = *file->pMethods;
    s.refusing.xWrite = refuseWrite;
    file->pMethods = &s.refusing;
    return rc;
}

}  // namespace

NoRoomForJournal::NoRoomForJournal(std::string head) {
    JournalShim& s = shim();
    if (!s.system) {
        s.system = sqlite3_vfs_find(nullptr);
        s.vfs = *s.system;
        s.vfs.zName = "corvanta-test-no-room-for-journal";
        s.vfs.xOpen = openFile;
    }
    s.head = std::move(head);
    s.refused = 0;
    sqlite3_vfs_register(&s.vfs, 1);
}

NoRoomForJournal::~NoRoomForJournal() {
    shim().head.clear();
    sqlite3_vfs_register(shim().system, 1);
}

int NoRoomForJournal::refused() const { return shim().refused; }

}  // namespace corvanta::testing
