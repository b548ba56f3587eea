#include "core/startup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <QApplication>
#include <QFileInfo>
#include <QSettings>
#include <QWidget>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/copy_names.h"
#include "core/engine_binding.h"
#include "core/error_handler.h"
#include "core/given_back.h"
#include "core/message_service.h"
#include "core/program_tables.h"
#include "core/settings.h"
#include "core/settings_file.h"
#include "core/single_instance.h"
#include "core/utilities.h"
#include "engines/interface/sqlite_open.h"

namespace corvanta {

namespace {

LogonDialog& logonDialog() {
    static LogonDialog dialog;
    return dialog;
}

bool folderExists(const std::string& name) { return QFileInfo(QString::fromStdString(programFolder() + name)).isDir(); }

bool anyWindowOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) return true;
    return false;
}

// Why the program may not write the database, or nothing when it may. SQLite opens a file it may
// not write read-only, and a folder it may not write keeps it from making the journal or the
// write-ahead log beside the file. A write that is rolled back tries both. Another program writing
// at the same time (busy) is no such case. The folder is also asked itself: where the write-ahead
// log stands already the write goes through, but no copy of the database can be made beside it.
// A name that the journal's or the log's suffix makes longer than the system takes is told so.
std::optional<std::string> whyNotWritable(const std::string& path) {
    const std::string readOnly = "the file or its folder is read-only";
    const std::string folder = QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0) return readOnly;
    sqlite3* db = nullptr;
    int rc = openSqlite(path, &db, SQLITE_OPEN_READWRITE);
    if (rc == SQLITE_OK && sqlite3_db_readonly(db, "main") == 1) rc = SQLITE_READONLY;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        rc = sqlite3_exec(db, "BEGIN IMMEDIATE; CREATE TABLE main.corvanta_write_check (x)", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    if (rc == SQLITE_CANTOPEN)
        for (const char* side : {"-journal", "-wal", "-shm"})
            if (::access((path + side).c_str(), F_OK) != 0 && errno == ENAMETOOLONG) return std::strerror(ENAMETOOLONG);
    if (rc == SQLITE_READONLY || rc == SQLITE_CANTOPEN || rc == SQLITE_PERM || rc == SQLITE_AUTH) return readOnly;
    return std::nullopt;
}

}  // namespace

LogonDialog setLogonDialog(LogonDialog dialog) {
    LogonDialog old = std::move(logonDialog());
    logonDialog() = std::move(dialog);
    return old;
}

StartOutcome Main() {
    auto& ctx = app().gGlobalParam;
    bool goesOn = false;
    bool anotherInstance = false;
    // The steps in their order; a step answering false stops start-up, which ends the program.
    const std::vector<std::function<bool()>> steps{
        // Another instance of this version: its window comes to the front, this one ends silently.
        [&anotherInstance] {
            if (!Utilities::IsAppInstance()) return true;
            Utilities::SetFocusToApplication();
            anotherInstance = true;
            return false;
        },
        [] {
            if (folderExists("/Import") && folderExists("/Export") && folderExists("/Help")) return true;
            MessageService::critical("Folder(s) for Export/Import/Help - Missing\r\nCannot continue.");
            return false;
        },
        [] {
            app().gProcessID = Utilities::GetProcessID();
            return true;
        },
        [] {
            app().gVersionText = versionText();
            return true;
        },
        [&ctx] {
            ctx = GlobalParam();
            return true;
        },
        // The settings file names the database: one that stands but cannot be read (root saved it
        // for this user, and it became root's) is told before any database is opened, with the
        // commands that give it back; Retry reads it again, Cancel ends the start. What a save
        // stopped part way left beside it goes (a lock of it that the user cannot take over, left by
        // root's save killed in the user's home, is told first, as the unreadable file is), and a
        // file that holds a password in plain becomes its owner's alone.
        [] {
            const QString file = openSettings()->fileName();
            const bool readable = untilGivenBack("The settings file", file, "It names the database to work in. ", [&file] {
                const std::optional<std::string> why = whySettingsFileUnreadable(file);
                return why ? std::optional<FileRefused>(FileRefused{"read", *why}) : std::nullopt;
            });
            if (!readable) return false;
            if (!settingsLockTakenBack()) return false;
            if (const std::optional<std::string> why = tidySettingsFile(file))
                MessageService::information("The settings file " + file.toStdString() +
                                            " holds a password, and others could still read it: " + *why + ".");
            return true;
        },
        // What a copy stopped part way left under its temporary name (Make permanent's, a
        // forecast's) goes at the next start, save where another program is writing one.
        [&ctx] {
            removeLeftCopies(ctx.RegMDBFile(), programFolder());
            return true;
        },
        // A database is not available only where the system says it is not there (or that it is
        // no file). Its folder is told first where it is withheld (Retry and Cancel, as below): one
        // the user may not search hides whether the database stands.
        [&ctx] {
            const std::string database = ctx.RegMDBFile();
            struct stat st {};
            const auto notThere = [&] {
                if (::stat(database.c_str(), &st) == 0) return !S_ISREG(st.st_mode);
                return errno == ENOENT || errno == ENOTDIR;
            };
            if (!notThere() && !databaseFolderGivenBack(database)) return false;
            if (!notThere()) return true;
            MessageService::critical("QELLEA Database is not available at\r\n" + database + "\r\nCannot continue.");
            return false;
        },
        // Every logon writes: a database the program may only read is told here, not at the first write.
        // One that another user's rights keep from this user (root saved it, or left its journal
        // or log beside it) is told with whose it is and the command that gives it back, Retry and
        // Cancel; "read-only" is said only of what is read-only to its own owner.
        [&ctx] {
            const std::string database = ctx.RegMDBFile();
            if (!databaseAndBesideGivenBack(database)) return false;
            const std::optional<std::string> why = whyNotWritable(database);
            if (!why) return true;
            // Where the database and its folder may be written, what is read-only is the journal,
            // the log or its index beside it: told by its own name.
            const std::vector<BesideDatabase> beside = databaseAndBeside(database);
            BesideDatabase told{"QELLEA Database at", database, {}};
            std::string reason = *why;
            if (::faccessat(AT_FDCWD, beside[0].name.c_str(), W_OK, AT_EACCESS) == 0 &&
                ::faccessat(AT_FDCWD, database.c_str(), W_OK, AT_EACCESS) == 0)
                for (size_t at = 2; at < beside.size(); ++at)
                    if (::faccessat(AT_FDCWD, beside[at].name.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM)) {
                        told = beside[at];
                        reason = "the file is read-only";
                        break;
                    }
            MessageService::critical(told.kind + "\r\n" + told.name + "\r\ncannot be written: " + reason + ".\r\n" +
                                     told.note + "Cannot continue.");
            return false;
        },
        // Start-up goes on only with a database of this version's tables: one an older version made
        // is brought up to them, a copy of it kept.
        [&ctx] { return bringUpToProgramTables(ctx.RegMDBFile(), "Cannot continue.") == ProgramTables::Ready; },
        // The stored data folder always follows the folder the program runs from; the settings are
        // read then. Where the settings file cannot be written, that is told once, and the data
        // folder is the program's all the same (the settings read back hold none, whose default
        // would send exports and forecasts to a folder of no program).
        [&ctx] {
            const SettingsSavedTogether one;
            ctx.BasePath = programFolder();
            writeSetting("BasePath", ctx.BasePath);
            ReadSettings();
            ctx.BasePath = programFolder();
            return true;
        },
        [] {
            setMdbFileSource([] { return app().gGlobalParam.MDBFile(); });
            createSharedConnection().OpenConn();
            return true;
        },
        // Every period's engines must be there, whatever period the settings chose; those of the
        // Annual period stay bound.
        [] {
            setEngineFolder(programFolder());
            return true;
        },
        [&ctx] { return ComponentStatus(ctx.ReportYear, 1); },
        [&ctx] { return ComponentStatus(ctx.ReportYear, 2); },
        [&ctx] { return ComponentStatus(ctx.ReportYear, 3); },
        [&goesOn] {
            if (logonDialog()) logonDialog()();
            goesOn = anyWindowOpen();
            return true;
        },
    };

    // Each step runs under the central error handler: Retry runs it again, Ignore goes on.
    Trap t("modMain", "Main");
    for (const auto& step : steps) {
        bool next = true;
        t.step([&] { next = step(); });
        if (!next || t.left()) return anotherInstance ? StartOutcome::Ended : StartOutcome::Failed;
    }
    return goesOn ? StartOutcome::Running : StartOutcome::Ended;
}

}  // namespace corvanta
