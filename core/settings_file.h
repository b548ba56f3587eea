#pragma once
// The user's settings file, written as every file the program keeps for the user: under the lock
// that every writer of the file takes (Qt's own, the file's name followed by ".lock"), what the
// file holds is read from the disk, the change applied, and the whole new text written under a
// temporary of the program's own in the folder where the file really lies (a link's target; the
// link stays the link). The temporary is synced, read back against what the save meant, given the
// owner and group the file had with its owner's rights (its group and others get none), and only
// then renamed over the file. A step that fails leaves the file byte for byte as it was.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <functional>

#include <QString>
#include <QVariant>

namespace corvanta {

// Every setting of a settings file, of every section ("Setting/Period"), with its value.
using SettingsHeld = std::map<QString, QVariant>;

// What the settings file `file` holds on the disk (nothing where it is not there); none where it
// cannot be read, with the system's reason in `why`.
std::optional<SettingsHeld> settingsOnDisk(const QString& file, std::string* why = nullptr);

// Applies `change` to what the file holds and keeps the result as above; where the change changes
// nothing of what the file holds (a setting removed that it does not hold), nothing is made,
// locked or written. Answers the reason where the file was left as it was.
std::optional<std::string> saveSettingsFile(const QString& file, const std::function<void(SettingsHeld&)>& change);

// While one stands (settings saved together), the first save that waits out a lock a live program
// holds (or one the system cannot tell held or left) answers why, and every later save of that file
// answers the same at once, without another wait or another window: the group waits once. Nested,
// the outermost one ends it.
class LockWaitedOnce {
public:
    LockWaitedOnce();
    ~LockWaitedOnce();
    LockWaitedOnce(const LockWaitedOnce&) = delete;
    LockWaitedOnce& operator=(const LockWaitedOnce&) = delete;
};

// Why a settings file that stands cannot be read (none where it can, or where it is not there).
std::optional<std::string> whySettingsFileUnreadable(const QString& file);
// What gives a file (the settings file, a database) or a folder back to the user who runs the
// program, so that it can be read and every save goes through: of the file, the folders a save
// writes in (the lock beside its name, the temporary beside the file) that the user may not write
// in and search, and the folders above them that the user may not search, each as its owner can
// give it: root's with sudo (the file and a folder written in given to the user, each keeping its
// group; a folder only passed through opened to search, to its group where the user is in it,
// else to all), the user's own by themselves; another user's never handed over: its owner is
// asked, with what they would run where the user is in its group. Each step with who takes it
// ("Give it back to yourself", "Ask <owner> to run") and its commands, the user's own first. None
// on a file system mounted read-only.
struct GivingBack {
    struct Step {
        std::string lead;
        std::vector<std::string> commands;  // none: the lead says all
    };
    bool readOnlyMount = false;  // it lies on a file system mounted read-only: nothing gives it back
    std::vector<Step> steps;
};
GivingBack givingBack(const QString& file);
// Whether the system says `path` (or, where it does not show it, the nearest folder above that it
// shows) lies on a file system mounted read-only.
bool onReadOnlyMount(const std::string& path);

// The writers' lock of `file` where no process holds it (as the system tells it: see
// core/lock_holders.h), left by a program that ended part way, and the user who runs the program
// may not remove it: its folder does not let this user (no right to write in it, or the sticky bit
// where neither the folder nor the lock is this user's), whoever owns the lock. A lock no process
// holds that this user may remove is taken over at once, whoever owns it and whatever it records
// (another host, an earlier boot, a number another program now has, nothing): its name removed,
// as a user would, and a lock of the program's own made. A save meets such a lock at once, without
// the wait for a live writer, and answers why.
struct LeftLock {
    std::string path, owner;
    // The least that removes it: on a folder of the user's own, the right to and the removal; else
    // root's removal.
    std::vector<std::string> commands;
};
std::optional<LeftLock> leftLockOf(const QString& file);
// What the box that tells such a lock says: the file, the lock, its owner and the commands that
// remove it, then choose Retry.
std::string leftLockText(const QString& file, const LeftLock& left);

// Part of the program's start, under the writers' lock: what a save stopped part way left beside
// the file (its temporaries) goes, and a file that holds a
// password in plain becomes its owner's alone. Answers the reason where that could not be done.
std::optional<std::string> tidySettingsFile(const QString& file);

// A pause a test puts before a save reads back what it wrote, as a slow or network home makes it;
// the program never sets it.
extern void (*settingsReadBackPause)();

// A pause a test puts between a save's look at a lock left by a program that has ended and its
// removal of it, where another program may remove it and make a lock of its own; the program never
// sets it.
extern void (*settingsTakeOverPause)();

}  // namespace corvanta
