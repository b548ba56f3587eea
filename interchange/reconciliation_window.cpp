#include "interchange/reconciliation_window.h"

#include <cstring>
#include <filesystem>
#include <initializer_list>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <sqlite3.h>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/copy_names.h"
#include "core/error_handler.h"
#include "core/given_back.h"
#include "core/message_service.h"
#include "core/program_tables.h"
#include "core/utilities.h"
#include "core/window_placement.h"
#include "engines/interface/database.h"
#include "engines/interface/vb_error.h"
#include "engines/interface/whole_copy.h"

namespace corvanta::interchange {

namespace {

constexpr char kReconciliationModule[] = "frmReconciliation";
constexpr char kReconciliationInvalidFile[] = "Reconciliation operation Cannot be Processed. Invalid File Selected.";
constexpr char kFileTitle[] = "QELLEA_RECON.DB";

bool sameNoCase(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// Copies the whole of `source` into the open database at `targetPath` through SQLite's backup:
// the target's write-ahead log and its other connections stay consistent, and a failure leaves the
// target as it was (the copy is one write transaction of the target). Gives up after a few
// seconds when another connection keeps the target locked. A failure names both files and the
// reason, with the system's own where SQLite had one (a full disk, a file too large).
void copyOver(const std::string& sourcePath, const std::string& targetPath) {
    auto source = Database::open(sourcePath, OpenMode::ReadOnly);
    auto target = Database::open(targetPath);
    auto fail = [&](int rc, std::string why) {
        throw DbError("Cannot copy the database '" + sourcePath + "' over '" + targetPath + "': " +
                      withSystemReason(target->handle(), rc, std::move(why)) + ".");
    };
    sqlite3_backup* backup = sqlite3_backup_init(target->handle(), "main", source->handle(), "main");
    if (!backup) fail(sqlite3_extended_errcode(target->handle()), sqlite3_errmsg(target->handle()));
    int rc = SQLITE_OK;
    for (int waited = 0; (rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED; waited += 50) {
        if (waited >= 3000) break;
        sqlite3_sleep(50);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) fail(rc, sqlite3_errstr(rc));
}

// What a failed copy of make-permanent tells: the lock, in its own words, where another process
// holds one of the files; else the reason the system gave, or, for a backup that took its name but
// that the system could not confirm on disk, that (nothing is then copied over the database). Either
// way the registered database stands as it was: its backup is written before it is touched, and the
// copy over it is one transaction.
std::string copyFailure(const std::exception& e, std::initializer_list<std::string> files, const std::string& locked) {
    for (const std::string& file : files)
        if (Utilities::IsLockHeld(file)) return file + locked;
    std::string reason = e.what();
    if (!reason.empty() && reason.back() != '.') reason += '.';
    return reason + " The database was left as it was.";
}

}  // namespace

bool hasProgramSchema(const std::string& file, const std::string& registered) {
    try {
        auto recon = Database::open(file, OpenMode::ReadOnly);
        auto reg = Database::open(registered, OpenMode::ReadOnly);
        const auto tables = reg->tables();
        if (tables.empty()) return false;
        for (const std::string& t : tables) {
            const auto want = reg->columns(t);
            const auto have = recon->columns(t);
            if (want.size() != have.size()) return false;
            for (size_t i = 0; i < want.size(); ++i)
                if (!sameNoCase(want[i], have[i])) return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

ReconciliationWindow::ReconciliationWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmReconciliation");
    setWindowTitle("Reconciliation");
    // No close box: the window ends by Cancel or by a completed swap.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    centreOnScreen(*this);
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel("Reconciled File", this);
    label->setObjectName("Label1");
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    txtFileName_ = new QLineEdit(this);
    txtFileName_->setObjectName("txtFileName");
    txtFileName_->setMinimumWidth(360);
    auto* cmdfile = new QPushButton("&Select File", this);
    cmdfile->setObjectName("cmdfile");
    chkPerm_ = new QCheckBox("Make permanent", this);
    chkPerm_->setObjectName("chkPerm");
    auto* cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    for (QPushButton* b : {cmdfile, cmdCancel}) b->setAutoDefault(false);
    grid->addWidget(label, 0, 0);
    grid->addWidget(txtFileName_, 0, 1);
    grid->addWidget(cmdfile, 0, 2);
    grid->addWidget(chkPerm_, 1, 0, 1, 2);
    grid->addWidget(cmdCancel, 1, 2);
    connect(cmdfile, &QPushButton::clicked, this, &ReconciliationWindow::cmdfile_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ReconciliationWindow::cmdCancel_Click);
}

void ReconciliationWindow::keyPressEvent(QKeyEvent* e) {
    // Escape is not a way out: only Cancel says that nothing was swapped.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

void ReconciliationWindow::cmdCancel_Click() {
    cancel_ = true;
    close();
}

void ReconciliationWindow::refuse(const std::string& text) {
    Utilities::ScreenMouseEnabled(true);
    MessageService::information(text);
    setEnabled(true);
}

void ReconciliationWindow::stopped() {
    Utilities::ScreenMouseEnabled(true);
    setEnabled(true);
}

void ReconciliationWindow::reopenRegistered() {
    app().gGlobalParam.ReconciliationMode = false;
    gAdoUtils().ResetMDBFile(std::string());
    gAdoUtils().OpenConn();
}

void ReconciliationWindow::cmdfile_Click() {
    setEnabled(false);
    txtFileName_->clear();
    const std::string dataFolder = app().gGlobalParam.BasePath + "/Data";
    const auto chosen = MessageService::openFileName("Database (QEL*.db)|QEL*.db", {}, dataFolder);
    if (!chosen || chosen->empty()) {
        Utilities::ScreenMouseEnabled(true);
        setEnabled(true);
        return;
    }
    const std::string path = *chosen;
    txtFileName_->setText(QString::fromStdString(path));
    const std::string title = std::filesystem::path(path).filename().string();
    const QString trimmedPath = QString::fromStdString(path).trimmed();
    if (!trimmedPath.endsWith(".db", Qt::CaseInsensitive)) return refuse(kReconciliationInvalidFile);
    if (!std::filesystem::is_regular_file(path)) return refuse("Reconciliation File is Not Available!");
    if (!sameNoCase(title, kFileTitle)) return refuse(kReconciliationInvalidFile);
    // A file this user cannot read (nor, to attach it, write) is told as that, with the command
    // that gives it back; Cancel leaves everything as it was.
    if (!databaseGivenBack(path, !chkPerm_->isChecked())) return stopped();
    // So is the registered database, whose tables the file's are checked against, and which Make
    // permanent copies and writes over.
    if (!databaseGivenBack(app().gGlobalParam.RegMDBFile(), chkPerm_->isChecked())) return stopped();
    // A reconciled file an older version made is brought up to this version's tables first (the
    // user is told either way); one that cannot be is left as it was, and one that is not the
    // program's database is told as any invalid file is.
    switch (bringUpToProgramTables(path, {}, false)) {
    case ProgramTables::Ready:
        break;
    case ProgramTables::NotTaken:
        Utilities::ScreenMouseEnabled(true);
        setEnabled(true);
        return;
    case ProgramTables::NotTheProgramsDatabase:
        return refuse(kReconciliationInvalidFile);
    }
    if (!hasProgramSchema(path, app().gGlobalParam.RegMDBFile())) return refuse(kReconciliationInvalidFile);
    if (chkPerm_->isChecked())
        makePermanent(path);
    else
        attach(path);
}

void ReconciliationWindow::attach(const std::string& path) {
    Trap t(kReconciliationModule, "cmdfile_Click");
    if (Utilities::IsLockHeld(path))
        return refuse(path + " is currently open and locked by another process. Cannot continue.");
    Utilities::ScreenMouseEnabled(false);
    t.step([] { gAdoUtils().CloseConn(); });
    QApplication::processEvents();
    t.step([&] { gAdoUtils().ResetMDBFile(path); });
    t.step([] { gAdoUtils().OpenConn(); });
    t.step([] { app().gGlobalParam.ReconciliationMode = true; });
    cancel_ = false;
    Utilities::ScreenMouseEnabled(true);
    setEnabled(true);
    close();
}

void ReconciliationWindow::makePermanent(const std::string& path) {
    Trap t(kReconciliationModule, "cmdfile_Click");
    const int sure = MessageService::show(
        "You have selected the Reconciled file to be made permanent.\r\nAre you sure you want to continue?",
        MsgButtons::OKCancel, MsgIcon::Information);
    if (sure != answer::OK) {
        setEnabled(true);
        return;
    }
    if (Utilities::IsLockHeld(path))
        return refuse(path + " is currently open and locked by another process. Cannot continue.");
    const std::string registered = app().gGlobalParam.RegMDBFile();
    const std::string backup = previousDatabaseFile(registered);
    // The backup it replaces, where this user cannot read or write it, is told so before anything is touched.
    if (std::filesystem::exists(backup) && !databaseGivenBack(backup, true)) return stopped();
    if (Utilities::IsLockHeld(backup))
        return refuse(std::filesystem::path(backup).filename().string() +
                      " is already available and currently open and locked by another process. Cannot continue.");
    Utilities::ScreenMouseEnabled(false);
    t.step([] { gAdoUtils().CloseConn(); });
    QApplication::processEvents();
    // A failed copy reopens the registered database and leaves the window open.
    auto copyFailed = [&](const std::string& text) {
        Utilities::ScreenMouseEnabled(true);
        MessageService::information(text);
        t.step([&] { reopenRegistered(); });
        setEnabled(true);
    };
    const std::string locked = " is currently open and locked by another process. Please log out now";
    if (Utilities::IsLockHeld(registered)) return copyFailed(registered + locked + "!");
    try {
        Database::open(registered, OpenMode::ReadOnly)->copyTo(backup);
    } catch (const std::exception& e) {
        return copyFailed(copyFailure(e, {registered}, locked + "!"));
    }
    QApplication::processEvents();
    try {
        copyOver(path, registered);
    } catch (const std::exception& e) {
        // The lock's words name the chosen file, or the registered one where that is what is held.
        return copyFailed(copyFailure(e, {path, registered}, locked));
    }
    t.step([] { gAdoUtils().OpenConn(); });
    t.step([] { app().gGlobalParam.ReconciliationMode = false; });
    cancel_ = false;
    Utilities::ScreenMouseEnabled(true);
    setEnabled(true);
    close();
}

bool runReconciliationWindow() {
    ReconciliationWindow window(QApplication::activeWindow());
    window.exec();
    return window.GetCancel();
}

}  // namespace corvanta::interchange
