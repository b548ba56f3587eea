/*
 * Runs an ASCII import from a small dialog: pick a file, check all of it, load it, then hand a
 * report to the status display. The check fills a set of marks that the load needs, so the load
 * runs only after a check that returned true. The dialog stays disabled from the click until the
 * run ends, and its close handler relies on that state to refuse closing meanwhile. Each way out
 * of a run that returns to the dialog must therefore enable it again.
 */
#include "interchange/ascii_import_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "interchange/ascii_import_passes.h"
#include "interchange/ascii_load.h"
#include "interchange/import_scope.h"
#include "interchange/line_scanners.h"

namespace corvanta::interchange {

namespace {

const char* const kAsciiImportModule = "frmImportAscii";

// A regular file the user may pick: not a folder, not a hidden file.
bool isImportableAsciiFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}

}  // namespace

AsciiImportWindow::AsciiImportWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmImportAscii");
    setWindowTitle("Import ASCII");
    Label1 = new QLabel("Import File", this);
    Label1->setObjectName("Label1");
    txtFile = new QLineEdit(this);
    txtFile->setObjectName("txtFile");
    txtFile->setReadOnly(true);
    cmdAction = new QPushButton("&Select File", this);
    cmdAction->setObjectName("cmdAction");
    cmdClose = new QPushButton("Clos&e", this);
    cmdClose->setObjectName("cmdClose");

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(Label1);
    fileRow->addWidget(txtFile, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAction);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addLayout(buttons);
    // Whole-number division gives 460 by 100 pixels.
    resize(6900 / 15, 1500 / 15);

    connect(cmdAction, &QPushButton::clicked, this, [this] { cmdAction_Click(0); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(0); });

    // Form_Load
    trap(kAsciiImportModule, "Form_Load", [&] {
        setWindowTitle("Importing ASCII Data");
        mstrDelimiter = ",";
    });
}

void AsciiImportWindow::cmdAction_Click(int) {
    const QDateTime started = asciiImportNow();
    // The load processes pending events after each row it writes, so an enabled window could start
    // a second import or close in the middle of the first.
    setEnabled(false);
    const std::optional<std::string> chosen =
        MessageService::openFileName("Text (*.txt)|*.txt", std::string(), programFolder() + "/Import");
    // A cancelled dialog leaves the path of the previous run in the text field, while an empty
    // choice gets past this test and clears it.
    if (!chosen) {
        setEnabled(true);
        return;
    }
    const QString path = QString::fromStdString(*chosen);
    txtFile->setText(path);
    if (path.isEmpty()) {
        setEnabled(true);
        return;
    }
    if (!isImportableAsciiFile(path)) {
        MessageService::information("Import file is not available");
        setEnabled(true);
        return;
    }

    Utilities::ScreenMouseEnabled(false);
    // All marks start as false, so a child group the check does not mark is not loaded.
    AsciiChildMarks marks;
    bool passed = false;
    try {
        passed = validateAsciiFile(path, marks);
    } catch (const ImportRefusal& e) {
        // A refusal that names its reason: the row, the value or the file.
        Utilities::ScreenMouseEnabled(true);
        MessageService::information(e.what());
        setEnabled(true);
        return;
    } catch (...) {
        // An unexpected error of the check refuses the file like a failed check.
        Utilities::ScreenMouseEnabled(true);
        ShowImportFailure();
        setEnabled(true);
        return;
    }
    // The check has already shown its failure message when it returns false, so a message here
    // would be a second one.
    if (!passed) {
        Utilities::ScreenMouseEnabled(true);
        setEnabled(true);
        return;
    }

    QString report;
    try {
        report = loadAsciiFile(path, marks);
    } catch (...) {
        // The load rolled back: nothing of it landed, and no report is shown as if it had.
        int32_t number = 0;
        std::string description;
        // No exception is passed in, so this call has to stay inside the handler, where the
        // current exception still exists.
        describeCurrentException(number, description);
        Utilities::ScreenMouseEnabled(true);
        if (ErrorHandler(number, description, programTitle(), kAsciiImportModule, "LoadAsciiFile") == answer::Abort)
            abortProgram();
        setEnabled(true);
        return;
    }

    const char* crLf = "\r\n";
    // The C locale keeps the month abbreviation English on every system. The time is that of the
    // click, so it includes the time spent choosing the file.
    const std::string text = "Import Date & Time: " + QLocale::c().toString(started, "MMM-dd-yyyy").toStdString() +
                             "  " + started.toString("hh:mm:ss").toStdString() + crLf + crLf +
                             "ASCII Data FileName: " + path.toStdString() + crLf + crLf + crLf + crLf + crLf +
                             report.toStdString() + crLf + "Import Operation Completed.";
    Utilities::ScreenMouseEnabled(true);
    Utilities::TransferStatus(text);
    setEnabled(true);
}

void AsciiImportWindow::closeEvent(QCloseEvent* event) {
    // The disabled state doubles as the sign of a running import; the close button's close()
    // passes through here too.
    if (!isEnabled()) return event->ignore();
    QDialog::closeEvent(event);
}

void AsciiImportWindow::cmdClose_Click(int) {
    trap(kAsciiImportModule, "cmdClose_Click", [&] { close(); });
}

void showAsciiImportWindow() {
    // The window lives on the stack, which works because exec() returns only once the dialog is
    // closed.
    AsciiImportWindow window(QApplication::activeWindow());
    window.exec();
}

}  // namespace corvanta::interchange
