/*
 * Lets the user pick a certified data file and takes it through unsealing, checking and import,
 * then shows a report. The click handler disables the window, notes the start time and passes the
 * path to importFile, which works on an unsealed copy in a temporary folder. The copy must pass
 * bDatabaseValid and hold at least one row before ImportCertified may touch the program database.
 * Refusals end in a message and failures of the run in the error handler; either way the window
 * becomes usable again.
 */
#include "interchange/import_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "engines/interface/database.h"
#include "interchange/form_tables.h"
#include "interchange/import_check.h"
#include "interchange/import_run.h"
#include "interchange/import_scope.h"
#include "interchange/sealed_file.h"
#include "interchange/working_copy.h"

namespace corvanta::interchange {

const char* const kImportRefused =
    "The file selected for import failed due to one or more of the following import criteria: \r\n"
    "1. Invalid LEA / Charter / Period has been selected\r\n"
    "2. Insufficient information in the import file\r\n"
    "3. Corrupted Data in the import file\r\n";

namespace {

// A sealed file whose tables are all empty: nothing to import, which is no success to report.
bool holdsNoRows(Database& file) {
    // SQLite's own tables, such as sqlite_sequence, are skipped because they can hold rows when
    // the data tables have none. The search stops at the first table with a row.
    for (const std::string& table : file.tables())
        if (upper(table).rfind("SQLITE_", 0) != 0 &&
            !file.scalar("SELECT 1 FROM " + quoteIdentifier(table) + " LIMIT 1").isEmpty())
            return false;
    return true;
}

const char* const kImportWindowCrLf = "\r\n";

// Empty until setImportClock fills it; cmdfile_Click then falls back to the system time.
ImportClock& clock() {
    static ImportClock c;
    return c;
}

}  // namespace

// One set of hooks serves the whole program. Each may be left unset, so they are tested before
// they are called.
ImportMainWindowHooks& importMainWindowHooks() {
    static ImportMainWindowHooks hooks;
    return hooks;
}

// Returns the previous clock so that the caller can put it back afterwards.
ImportClock setImportClock(ImportClock c) {
    ImportClock old = std::move(clock());
    clock() = std::move(c);
    return old;
}

ImportWindow::ImportWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmImport");
    setWindowTitle("Importing Certified Data");
    Label1 = new QLabel("Import File", this);
    Label1->setObjectName("Label1");
    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName("txtFileName");
    // Read-only, so the path shown comes from the file dialog and not from typing.
    txtFileName->setReadOnly(true);
    cmdfile = new QPushButton("&Select File", this);
    cmdfile->setObjectName("cmdfile");
    cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(Label1);
    fileRow->addWidget(txtFileName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdfile);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addLayout(buttons);
    // Comes to 460 by 100 pixels.
    resize(6900 / 15, 1500 / 15);

    connect(cmdfile, &QPushButton::clicked, this, &ImportWindow::cmdfile_Click);
    connect(cmdClose, &QPushButton::clicked, this, &ImportWindow::cmdClose_Click);
}

void ImportWindow::cmdfile_Click() {
    Trap t("frmImport", "cmdfile_Click");
    t.step([&] {
        setEnabled(false);
        // Taken before the file dialog opens: the report and the stored import date give the
        // moment of the click, not the end of the choice.
        const QDateTime started = clock() ? clock()() : QDateTime::currentDateTime();
        txtFileName->clear();
        Message m;
        m.kind = MsgKind::OpenFile;
        m.text = "Certified Data Files (BelmarisV*.*;CorvantaV*.*;TollhavenV*.*)|BelmarisV*;CorvantaV*;TollhavenV*|"
                 "All Files (*.*)|*.*";
        m.startPath = programFolder() + "/Import";
        const std::optional<std::string> chosen = MessageService::backend().fileName(m);
        // A cancelled dialog and an empty name are treated alike, and the window is released
        // without a message.
        if (!chosen || chosen->empty()) {
            setEnabled(true);
            QApplication::processEvents();
            return;
        }
        txtFileName->setText(QString::fromStdString(*chosen));
        std::error_code ec;
        // The error_code overload answers false when the path cannot be examined, where the other
        // one would throw.
        if (!std::filesystem::is_regular_file(*chosen, ec)) {
            MessageService::information("Import file is not available");
            setEnabled(true);
            QApplication::processEvents();
            return;
        }
        importFile(*chosen, started);
    });
    // A return inside the lambda leaves only the lambda, so these two lines also follow the early
    // exits and restore pointer and window after importFile.
    Utilities::ScreenMouseEnabled(true);
    setEnabled(true);
}

void ImportWindow::importFile(const std::string& path, const QDateTime& started) {
    // Declared before `file`, so on every way out the database handle is destroyed before the
    // folder object.
    WorkingFolder folder;
    const std::string work = folder.file();
    // Restores the pointer before the message appears, so the user can answer it. It does not end
    // importFile; callers have to return themselves.
    auto refuse = [&](const std::string& text) {
        Utilities::ScreenMouseEnabled(true);
        MessageService::information(text);
        setEnabled(true);
        QApplication::processEvents();
    };
    // No working copy can be made: the temporary folder, not the file, is at fault.
    auto noRoom = [&](const std::string& why) {
        refuse(std::string(kImportCannotComplete) + "The working copy of the file cannot be written in the temporary folder " +
               workingFolderParent() + " (" + why + "). Make room there and import again.");
    };
    if (!folder.ok()) return noRoom(folder.error());
    if (std::filesystem::file_size(path) == 0) return refuse(std::string(kImportCannotComplete) + "The file selected is empty.");

    QApplication::processEvents();
    Utilities::ScreenMouseEnabled(false);
    // A member outlives one import, so a second file chosen in the same window would otherwise
    // start with the first one's value.
    bFileRekeyed = false;
    bool valid = false;
    std::shared_ptr<Database> file;
    try {
        unsealFile(path, work, certifiedDataPassword());
        ::chmod(work.c_str(), S_IRUSR | S_IWUSR);
        file = Database::open(work);
        // The copy is disposable, so synchronous = OFF gives up only durability nobody needs.
        // trusted_schema = OFF stops views and triggers stored in the file from calling SQL
        // functions not marked innocuous.
        file->executeScript("PRAGMA journal_mode = DELETE; PRAGMA synchronous = OFF; PRAGMA trusted_schema = OFF");
        GlobalParam& context = GParam ? *GParam : app().gGlobalParam;
        // With no hook set the check runs as outside a correction period.
        const bool correction = importMainWindowHooks().correctionPeriod && importMainWindowHooks().correctionPeriod();
        valid = bDatabaseValid(*file, gAdoUtils().Conn(), {context, app().gGlobalParam, correction}, bFileRekeyed);
    } catch (const SealError& e) {
        const std::string what = e.what();
        // The error is told apart by the start of its text, so that wording must stay in step with
        // this test. Any other SealError leaves `valid` false and gets the general refusal below.
        if (what.rfind("Cannot write", 0) == 0) {
            file.reset();
            return noRoom("it may be full");
        }
    } catch (const ImportRefusal& e) {
        file.reset();
        // The exception carries the whole message, so it is shown as it stands and not replaced by
        // the general list of criteria.
        return refuse(e.what());
    } catch (...) {
        valid = false;  // not a database: refused below
    }
    if (!valid) {
        file.reset();
        return refuse(kImportRefused);
    }
    if (holdsNoRows(*file)) {
        file.reset();
        return refuse(std::string(kImportCannotComplete) + "The file selected holds no data.");
    }

    std::string report;
    try {
        GlobalParam& context = GParam ? *GParam : app().gGlobalParam;
        // In this format MM is the month, mm the minutes and hh the 24-hour clock, so seven
        // minutes past two in the afternoon is stored as 14:07.
        ImportCertified(*file, gAdoUtils().Conn(), context, app().gGlobalParam, report,
                        started.toString("yyyy-MM-dd hh:mm:ss").toStdString());
    } catch (...) {
        // The run rolled back: nothing of it landed. Whatever the answer, it ends here.
        int32_t number = 0;
        std::string description;
        // Has to run inside the catch block, since it is given no exception and can only look at
        // the one being handled.
        describeCurrentException(number, description);
        file.reset();
        Utilities::ScreenMouseEnabled(true);
        // Any answer but Abort just returns: there is no retry, and the partly filled report is
        // dropped.
        if (ErrorHandler(number, description, programTitle(), "frmImport", "ImportCertified") == answer::Abort)
            abortProgram();
        return;
    }
    file.reset();
    // The C locale keeps the month's short name in English whatever the user's settings.
    const std::string text = "Import Date & Time: " + QLocale::c().toString(started, "MMM-dd-yyyy").toStdString() +
                             "  " + started.toString("hh:mm:ss").toStdString() + kImportWindowCrLf + kImportWindowCrLf +
                             "Certified Data FileName: " + path + kImportWindowCrLf + kImportWindowCrLf + report + kImportWindowCrLf +
                             "Import Operation Completed.";
    Utilities::ScreenMouseEnabled(true);
    Utilities::TransferStatus(text);
}

void ImportWindow::cmdClose_Click() {
    trap("frmImport", "cmdClose_Click", [&] {
        close();
        // Runs after close(), once the dialog is hidden, and only if a hook was set.
        if (auto& reload = importMainWindowHooks().reloadLeaCategory) reload();
    });
}

void showImportWindow(GlobalParam& context) {
    ImportWindow window(QApplication::activeWindow());
    window.setGlobeParam(context);
    // exec() blocks until the dialog closes, so the window on the stack and the caller's `context`
    // both last for the whole import.
    window.exec();
}

}  // namespace corvanta::interchange
