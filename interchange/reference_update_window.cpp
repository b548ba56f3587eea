/*
 * Lets the user pick a Get Latest text file, checks it against the database in use, loads it and
 * reports the outcome in a box and a status report. selectFile carries one path and one connection
 * through the steps in a fixed order: check first, then load, because the loader expects a file
 * that passed. Once the mouse has been switched off with ScreenMouseEnabled(false), each return
 * path switches it on again, either directly or through abortWith.
 */
#include "interchange/reference_update_window.h"

#include <filesystem>

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "interchange/reference_update.h"

namespace corvanta::interchange {

namespace {

constexpr char kUpdateCdsModule[] = "frmUpdateCDS";
constexpr char kUpdateInvalidFile[] = "Import process cannot be completed. Invalid file selected.";
constexpr char kFailed[] = "Import process failed. Click OK to see the status report.";
constexpr char kCompleted[] = "Import process completed. Click OK to see the Status Report.";

// "Get Latest Process....", then the date and time in the program's one text form of values.
std::string logHeader() {
    // The clock is read once, so the date and the time parts belong to the same moment even at
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const Date d = Date::fromParts(now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
                                   now.time().minute(), now.time().second());
    return "Get Latest Process....\r\nDate & Time: " + textOf(Value(d)) + "\r\n\r\n";
}

// With Qt::CaseInsensitive, "lea.txt" and "LEA.Txt" both match ".TXT".
bool endsWithNoCase(const std::string& text, const std::string& end) {
    return QString::fromStdString(text).endsWith(QString::fromStdString(end), Qt::CaseInsensitive);
}

// Ends a run that wrote nothing. The mouse comes back before the box opens; the box gives only the
// general failure, and the reason goes into the status report.
void abortWith(const std::string& reason) {
    Utilities::ScreenMouseEnabled(true);
    MessageService::information(kFailed);
    Utilities::TransferStatus(logHeader() + reason + "\r\n\r\nImport Aborted!");
}

}  // namespace

ReferenceUpdateWindow::ReferenceUpdateWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmUpdateCDS");
    setWindowTitle("Importing data for Get Latest");
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel("Import File", this);
    txtFile_ = new QLineEdit(this);
    txtFile_->setObjectName("txtFile");
    txtFile_->setMinimumWidth(420);
    grid->addWidget(label, 0, 0);
    grid->addWidget(txtFile_, 0, 1, 1, 3);
    // The form's "&Save" would share Alt+S with "&Select File": Save takes Alt+V, so that each
    // access key of the window does one thing.
    const char* captions[] = {"&Select File", "Sa&ve", "&Close"};
    // The index is the button's number in three places: its object name, its grid column (0 to 2
    // become columns 1 to 3, under the file box) and the argument of cmdAction_Click. It is
    // captured by value, so each button keeps its own.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QString("cmdAction_%1").arg(i));
        // A QDialog makes its push buttons auto-default, and Enter in the file box would then
        // click one of them.
        b->setAutoDefault(false);
        grid->addWidget(b, 2, i + 1);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }
    // The old window had a preview grid that nothing ever filled; it stays empty.
    auto* data = new QTableWidget(this);
    data->setObjectName("dbgdFileData");
    data->setMinimumHeight(120);
    grid->addWidget(data, 1, 0, 1, 4);
}

void ReferenceUpdateWindow::cmdAction_Click(int index) {
    // Index 1 matches neither test, so Save falls through without effect.
    if (index == 0) selectFile();
    if (index == 2) trap(kUpdateCdsModule, "cmdAction_Click", [&] { close(); });
}

void ReferenceUpdateWindow::selectFile() {
    const auto chosen = MessageService::openFileName("Text (*.txt)|*.txt|*.csv");
    if (!chosen) return;
    // The box only shows the choice: the check and the load use the chosen path, not text typed
    // here.
    txtFile_->setText(QString::fromStdString(*chosen));
    const std::string path = *chosen;
    // A folder, or a file that has gone since it was chosen, stops here before a database is
    // opened.
    if (!std::filesystem::is_regular_file(path)) {
        MessageService::information("Import file is not available");
        return;
    }
    if (!endsWithNoCase(path, ".TXT")) {
        MessageService::information(kUpdateInvalidFile);
        return;
    }
    Utilities::ScreenMouseEnabled(false);
    // The database in use at this moment (the reconciliation database in that mode), on a
    // connection of the window's own: the shared connection takes no part.
    std::shared_ptr<Database> db;
    std::string openError;
    try {
        db = Database::open(app().gGlobalParam.MDBFile());
    } catch (const std::exception& e) {
        // The text is kept for the box below, and db stays null, which is what marks the failure.
        openError = e.what();
    }
    if (!db) {
        Utilities::ScreenMouseEnabled(true);
        MessageService::critical(openError);
        return;
    }
    const UpdateFileCheck check = checkReferenceUpdateFile(path, *db);
    // InvalidFile gets a box and no status report; the other two failures go through abortWith and
    // leave one. For a table written as "ABC" the reason reads "ABC  : TableName Not Available in
    // the Database".
    switch (check.kind) {
        case UpdateFileCheck::InvalidFile:
            Utilities::ScreenMouseEnabled(true);
            MessageService::information(kUpdateInvalidFile);
            return;
        case UpdateFileCheck::InvalidFormat: return abortWith(kInvalidFormat);
        case UpdateFileCheck::UnknownTable: return abortWith(check.tableName + kTableNotAvailable);
        case UpdateFileCheck::Passed: break;
    }
    const UpdateLoad load = loadReferenceUpdateFile(path, *db);
    // The failure line is the last one, as the load stops at that group. Success lines before it
    // are left out of the report, since their groups were not written either.
    if (!load.loaded) return abortWith(load.lines.empty() ? std::string(kInvalidFormat) : load.lines.back());
    std::string log = logHeader();
    for (const std::string& line : load.lines) log += line + "\r\n";
    MessageService::information(kCompleted);
    Utilities::ScreenMouseEnabled(true);
    Utilities::TransferStatus(log + "\r\nOperation Completed.");
}

void showReferenceUpdateWindow() {
    // The window lives on the stack: exec blocks until it is closed, and it is destroyed on
    // return.
    ReferenceUpdateWindow window(QApplication::activeWindow());
    window.exec();
}

}  // namespace corvanta::interchange
