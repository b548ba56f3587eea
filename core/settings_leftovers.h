#pragma once
// The names a save of the settings file writes beside it, and the start's tidy of what a save
// stopped part way (a crash, a kill, a power cut) left under them. A name a user may give proves
// nothing: each leftover is told by what it holds, or by whose second name it is, as well.
#include <QByteArray>
#include <QString>

namespace corvanta {

// Makes the temporary a save writes beside the settings file `real`, empty and its owner's alone:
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
//   which the caller holds, records it);
// - an earlier version's temporary (".saving-" and six letters and digits) where it is empty, and
//   with its Qt save file where Qt's lock beside it is this program's: a text of it with no such
//   lock cannot be told from a copy the user made, and stays;
// - an older version's ".before-<process>-<n>" where it is a second name of the settings file
//   itself (its bytes stay under the file's name);
// - the room check's file (kWriteCheckHead) in the folders of `file` and `real`, where it holds
//   only spaces.
// Only regular files, never a link or a folder. The caller holds the writers' lock (`file`
// followed by ".lock").
void removeSaveLeftovers(const QString& file, const QString& real);

}  // namespace corvanta
