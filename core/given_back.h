#pragma once
// A file the user who runs the program cannot read or write (root saved it for the user, and it
// became root's; its owner took their own rights away): told as that, with whose it is and the
// commands that give it back, Retry and Cancel, wherever a step meets one (the settings file and
// the database at start, a database Make permanent or a forecast works in). Never told as a lock:
// a lock is told only where a connection holds one.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>

namespace corvanta {

// What the system refused of a file: "read" or "written", and its reason.
struct FileRefused {
    std::string verb;
    std::string why;
};

// What the system refuses this user (the effective user) of the file at `path`, read and, with
// `write`, written; none where it allows both or where no file stands. Asked without opening the
// file: closing a descriptor of a database this process has open would drop its connections' locks.
std::optional<FileRefused> refusedOf(const std::string& path, bool write);

// The box's text: `kind` ("The settings file", "QELLEA Database at"), the file, what was refused
// and why, whose the file is where it is another user's, `note` (what the file is for, ending in a
// blank; may be empty), then the commands that give it back (givingBack) and to choose Retry.
std::string givingBackText(const std::string& kind, const QString& file, const FileRefused& refused,
                           const std::string& note = {});

// Shows the box, Retry and Cancel, while `refused` answers something; Retry asks again. Answers
// whether the file can now be used: false where the user chose Cancel.
bool untilGivenBack(const std::string& kind, const QString& file, const std::string& note,
                    const std::function<std::optional<FileRefused>()>& refused);

// The same for a database file a step reads (and, with `write`, writes).
bool databaseGivenBack(const std::string& path, bool write);

// The database at `path` as the start meets it: its folder, the file and what SQLite keeps beside
// it (the rollback journal, the write-ahead log and the log's index), each with what its box calls
// it and, for a journal or log, that it is never to be removed (ending in a blank).
struct BesideDatabase {
    std::string kind, name, note;
};
std::vector<BesideDatabase> databaseAndBeside(const std::string& path);

// Each of them that this user may not read, or may not write where it is another user's (root
// saved it for the user; a folder also where the user may not search it), is told in turn as
// databaseGivenBack tells a file, Retry asking again. One whose own owner may read but not write
// it, or one on a file system mounted read-only that can be read, is read-only: no box, the
// caller tells that. False where the user chose Cancel. The folder alone is asked first: a folder
// the user may not search keeps the system from telling whether the database stands.
bool databaseFolderGivenBack(const std::string& path);
bool databaseAndBesideGivenBack(const std::string& path);

}  // namespace corvanta
