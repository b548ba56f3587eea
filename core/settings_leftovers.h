#pragma once
// The names a save of the settings file writes beside it, and the start's tidy of what a save
// stopped part way (a crash, a kill, a power cut) left under them. A name a user may give proves
// nothing: only names no user types are looked at, and each leftover is told by what it holds as
// well.
#include <optional>
#include <string>

#include <QByteArray>
#include <QString>

namespace corvanta {

// What Qt's lock file (QLockFile) records, a line each: the process that holds it, the program's
// name and the host's; none where `path` is no regular file (a link among them) or holds no such
// record.
struct LockRecord {
    std::string pid, program, host;
};
std::optional<LockRecord> lockRecord(const std::string& path);

// Makes the temporary a save writes beside the settings file `real`, empty and its owner's alone
// (run as root, its folder's owner's from the start):
// the file's name, ".saving-corvanta-", the process id, "-" and eight letters and digits. Answers
// its descriptor and sets `name`, or -1 with the system's errno.
int makeSavingTemporary(const QString& real, QByteArray& name);

// The head of the name of the room check's file, in a folder whose file system makes no unnamed
// file: six letters and digits follow. The check writes only spaces into it.
inline constexpr char kWriteCheckHead[] = ".KVR-QEL-write-check-";

// Removes, beside the settings file `real` (that the name `file` leads to), what a save stopped
// part way left, and nothing else:
// - its temporary (makeSavingTemporary's name) where it holds what a save writes: nothing yet, or a
//   text that begins with a section ("["); Qt's save file of it (its name, "." and six letters and
//   digits) likewise; Qt's lock of it (its name and ".lock") where it is the lock of the process
//   the name carries, of this program (the program's name as Qt's lock of the settings file,
//   which the caller holds, records it), or where it is empty (a kill while Qt made it), the
//   process the name carries has ended and no process holds it;
// - an earlier version's temporary (".saving-" and six letters and digits), with its Qt save file,
//   only where Qt's lock beside it is this program's: without one, neither an empty file nor a
//   text under such a name can be told from a file the user made, and it stays, as does an
//   earlier version's ".before-<process>-<n>" (a hard link the user may keep as the file was);
// - the room check's file (kWriteCheckHead) in the folders of `file` and `real`, where it holds
//   only spaces.
// Only regular files, never a link or a folder. The caller holds the writers' lock (`file`
// followed by ".lock").
void removeSaveLeftovers(const QString& file, const QString& real);

}  // namespace corvanta
