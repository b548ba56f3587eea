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
#include "interchange/import_check.h"
#include "interchange/import_run.h"
#include "interchange/sealed_file.h"

namespace corvanta::interchange {

const char* const kImportRefused =
    "The file selected for import failed due to one or more of the following import criteria: \r\n"
    "1. Invalid LEA / Charter / Period has been selected\r\n"
    "2. Insufficient information in the import file\r\n"
    "3. Corrupted Data in the import file\r\n";

namespace {

const char* const kImportWindowCrLf = "\r\n";

ImportClock& clock() {
    static ImportClock c;
    return c;
}

// A folder only its owner can enter, holding the unsealed working copy for one import; removed
// with everything in it when the import ends.
class WorkingFolder {
public:
    WorkingFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "corvanta-import-XXXXXX").string();
        if (ec) return;
        if (char* made = mkdtemp(pattern.data())) path_ = made;  // mode 0700
    }
    ~WorkingFolder() {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    bool ok() const { return !path_.empty(); }
    std::string file() const { return path_ + "/certified.db"; }

private:
    std::string path_;
};

}  // namespace

ImportMainWindowHooks& importMainWindowHooks() {
    static ImportMainWindowHooks hooks;
    return hooks;
}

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
    resize(6900 / 15, 1500 / 15);

    connect(cmdfile, &QPushButton::clicked, this, &ImportWindow::cmdfile_Click);
    connect(cmdClose, &QPushButton::clicked, this, &ImportWindow::cmdClose_Click);
}

void ImportWindow::cmdfile_Click() {
    Trap t("frmImport", "cmdfile_Click");
    t.step([&] {
        setEnabled(false);
        const QDateTime started = clock() ? clock()() : QDateTime::currentDateTime();
        txtFileName->clear();
        Message m;
        m.kind = MsgKind::OpenFile;
        m.text = "Certified Data Files (BelmarisV*.*;CorvantaV*.*;TollhavenV*.*)|BelmarisV*;CorvantaV*;TollhavenV*|"
                 "All Files (*.*)|*.*";
        m.startPath = programFolder() + "/Import";
        const std::optional<std::string> chosen = MessageService::backend().fileName(m);
        if (!chosen || chosen->empty()) {
            setEnabled(true);
            QApplication::processEvents();
            return;
        }
        txtFileName->setText(QString::fromStdString(*chosen));
        std::error_code ec;
        if (!std::filesystem::is_regular_file(*chosen, ec)) {
            MessageService::information("Import file is not available");
            setEnabled(true);
            QApplication::processEvents();
            return;
        }
        importFile(*chosen, started);
    });
    Utilities::ScreenMouseEnabled(true);
    setEnabled(true);
}

void ImportWindow::importFile(const std::string& path, const QDateTime& started) {
    WorkingFolder folder;
    const std::string work = folder.file();
    auto invalidFile = [&] {
        setEnabled(true);
        QApplication::processEvents();
        MessageService::information("Import process cannot be completed. Invalid file selected.");
    };
    if (!folder.ok()) return invalidFile();

    QApplication::processEvents();
    Utilities::ScreenMouseEnabled(false);
    bFileRekeyed = false;
    bool valid = false;
    std::shared_ptr<Database> file;
    try {
        unsealFile(path, work, certifiedDataPassword());
        ::chmod(work.c_str(), S_IRUSR | S_IWUSR);
        file = Database::open(work);
        file->executeScript("PRAGMA journal_mode = DELETE; PRAGMA synchronous = OFF; PRAGMA trusted_schema = OFF");
        GlobalParam& context = GParam ? *GParam : app().gGlobalParam;
        const bool correction = importMainWindowHooks().correctionPeriod && importMainWindowHooks().correctionPeriod();
        valid = bDatabaseValid(*file, gAdoUtils().Conn(), {context, app().gGlobalParam, correction}, bFileRekeyed);
    } catch (const SealError& e) {
        // No working copy could be written: the folder, not the file, is at fault.
        if (std::string(e.what()).rfind("Cannot write", 0) == 0) {
            Utilities::ScreenMouseEnabled(true);
            return invalidFile();
        }
    } catch (...) {
        valid = false;  // not a database: refused below
    }
    if (!valid) {
        file.reset();
        Utilities::ScreenMouseEnabled(true);
        MessageService::information(kImportRefused);
        setEnabled(true);
        QApplication::processEvents();
        return;
    }

    std::string report;
    try {
        GlobalParam& context = GParam ? *GParam : app().gGlobalParam;
        ImportCertified(*file, gAdoUtils().Conn(), context, app().gGlobalParam, report,
                        started.toString("yyyy-MM-dd hh:mm:ss").toStdString());
    } catch (...) {
        // The run rolled back: nothing of it landed. Whatever the answer, it ends here.
        int32_t number = 0;
        std::string description;
        describeCurrentException(number, description);
        file.reset();
        Utilities::ScreenMouseEnabled(true);
        if (ErrorHandler(number, description, programTitle(), "frmImport", "ImportCertified") == answer::Abort)
            abortProgram();
        return;
    }
    file.reset();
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
        if (auto& reload = importMainWindowHooks().reloadLeaCategory) reload();
    });
}

void showImportWindow(GlobalParam& context) {
    ImportWindow window(QApplication::activeWindow());
    window.setGlobeParam(context);
    window.exec();
}

}  // namespace corvanta::interchange
