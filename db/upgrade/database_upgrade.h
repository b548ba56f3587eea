#pragma once
// Brings a database made by an older version of the program (one whose PRAGMA user_version is
// below the program's, or 0: made before versions were kept) up to the program's tables, taking
// them from the program's template (the database the build makes, of the program's version):
//
// 1. a whole copy of the database as it is (through SQLite's backup) beside it, named with its
//    version and the date: QELLEA_v0_2026-12-29.db for QELLEA.db (QELLEA_v0_2026-12-29_2.db where
//    that name is taken). It is written under a partial name (QELLEA.db-upgrade-copy), synced, and
//    only then given its name, never replacing one that stands (engines/interface/whole_copy.h,
//    also where the file system refuses a hard link), so that a file under a copy's name is always
//    a whole copy; a partial copy a killed upgrade left is removed at the next look at the
//    database, whatever its version, under the database's write lock;
// 2. in one transaction: every table and view whose definition (or whose indexes) differ from the
//    template's is made again as the template makes it, its rows carried column by column by name
//    (a renamed column by the list of table changes, a new column taking its declared default, a
//    value carried into a column whose declared type changed checked against it); a table the
//    template has and the database lacks is made; a table the program no longer has is left as it
//    is. The reference tables, and the tables whose rows come only with the program, get the
//    template's rows that they lack, by primary key (by every column where a table has none); a
//    row a newer version corrects is replaced by the template's. The database then carries the
//    program's version. The version is read again under the transaction's write lock: where
//    another upgrade (a second start of the program at once) brought it up meanwhile, nothing is
//    done, no copy made, and it is current.
//
// The template is read only: another program writing it does not stop the upgrade, one that holds
// it so that it cannot be read has it in use, as one holding the database has. A database
// that cannot be brought up (one of a newer version, a row that does not fit its new column, a
// full disk, a name too long for its copy, a template that is not there or not of the program's
// version) is left as it was, and the copy is removed; so is one another program holds. A copy
// that took its name but that the system could not confirm on disk (its folder not synced) stands
// and is told so, with what the user can do; the database is then left as it was. The next start
// takes a dated copy that holds the same bytes as its copy (any date's) in place of a new one.
#include <string>
#include <vector>

#include "db/upgrade/table_changes.h"

namespace corvanta::db {

struct UpgradeOutcome {
    enum Kind {
        Current,    // of the program's version: nothing was done
        BroughtUp,  // brought up; copyPath is the copy of it as it was
        Refused,    // left as it was; reason says why
        // Another program holds it (busy or locked while its version was read, while the copy was
        // made or in the transaction), or holds the template so that it cannot be read: left as it
        // was, and it may be tried again; heldPath says which file is held.
        InUse,
        NotADatabase,            // the file is no database: nothing was done
        // The system refused the file's first read (a file-size limit, a full disk, no right to
        // it): nothing was done; reason is SQLite's, with the system's ("disk I/O error (File too large)").
        NotOpened,
        // Without a version, it has none of the LEA directory, the form catalogue and the form
        // status that every version's database has: nothing was done; reason names what it lacks.
        NotTheProgramsDatabase,
    };
    Kind kind = Current;
    int fromVersion = 0;
    int toVersion = 0;
    std::string copyPath;
    std::string reason;
    // Refused: what the user can do about it, where something can be done (a sentence of its own).
    std::string advice;
    // InUse: the file another program holds, the database's path or the template's.
    std::string heldPath;
};

// Brings the database at `path` up to the template's tables when it is of an older version than
// `programVersion`. `date` (YYYY-MM-DD) names the copy.
UpgradeOutcome upgradeDatabase(const std::string& path, const std::string& templatePath, int programVersion,
                               const std::vector<TableChange>& changes, const std::string& date);

}  // namespace corvanta::db
