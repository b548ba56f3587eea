#pragma once
// A disk with room for a database file but none for the rollback journal beside it, which no file
// size limit can make (a journal is far smaller than its file): while one of these lasts, every
// write into a rollback journal whose database file's name begins with `head` fails as on a full
// disk (SQLITE_FULL), through a VFS of SQLite's own put in as the default. Connections opened
// meanwhile keep working as usual once it has ended.

#include <string>

namespace corvanta::testing {

class NoRoomForJournal {
public:
    explicit NoRoomForJournal(std::string head);
    ~NoRoomForJournal();
    NoRoomForJournal(const NoRoomForJournal&) = delete;
    NoRoomForJournal& operator=(const NoRoomForJournal&) = delete;

    // Writes refused so far.
    int refused() const;
};

}  // namespace corvanta::testing
