#include "dialogs/status_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/no_printer_message.h"
#include "core/whole_file.h"

namespace corvanta {

namespace {
PlainTextPrinter& plainTextPrinter() {
    static PlainTextPrinter printer;
    return printer;
}
}  // namespace

PlainTextPrinter setPlainTextPrinter(PlainTextPrinter printer) {
    PlainTextPrinter old = std::move(plainTextPrinter());
    plainTextPrinter() = std::move(printer);
    return old;
}

StatusWindow::StatusWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmStatus");
    setWindowTitle("Transfer Status");
    resize(640, 420);

    Label2_ = new QLabel("Status for", this);
    Label2_->setObjectName("Label2");
    txtStatus_ = new QPlainTextEdit(this);
    txtStatus_->setObjectName("txtStatus");
    txtStatus_->setReadOnly(true);
    // Long lines (a file's whole path has no blank to break at) wrap inside the box.
    txtStatus_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtStatus_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    cmdPrint_ = new QPushButton("&Print", this);
    cmdPrint_->setObjectName("cmdPrint");
    cmdSave_ = new QPushButton("&Save", this);
    cmdSave_->setObjectName("cmdSave");
    cmdClose_ = new QPushButton("Clos&e", this);
    cmdClose_->setObjectName("cmdClose");
    for (auto* b : {cmdPrint_, cmdSave_, cmdClose_}) b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint_);
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2_);
    layout->addWidget(txtStatus_, 1);
    layout->addLayout(buttons);

    connect(cmdPrint_, &QPushButton::clicked, this, &StatusWindow::cmdPrint_Click);
    connect(cmdSave_, &QPushButton::clicked, this, &StatusWindow::cmdSave_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);
    Form_Load();
}

void StatusWindow::Form_Load() {
    trap("frmStatus", "Form_Load", [&] {
        const GlobalParam& g = app().gGlobalParam;
        std::string caption = "Status  \\ " + g.FiscalYearText + " \\ " + g.PeriodText + " \\ " + g.LogonCountyName;
        if (g.LogonUserGroup == 3) caption += " \\ " + g.LogonDistrictName;
        if (g.LogonUserGroup == 4) caption += " \\ " + g.LogonDistrictName + " \\ " + g.SchoolName;
        setWindowTitle(QString::fromStdString(caption));
    });
}

void StatusWindow::setStatusText(const QString& text) {
    QString shown = text;
    shown.replace("\r\n", "\n");
    txtStatus_->setPlainText(shown);
}

QString StatusWindow::statusText() const {
    QString text = txtStatus_->toPlainText();
    text.replace("\n", "\r\n");
    return text;
}

void StatusWindow::cmdPrint_Click() {
    trap("frmStatus", "cmdPrint_Click", [&] {
        const PlainTextPrinter& printer = plainTextPrinter();
        // The job is named as the window is titled, as every other job is named for what it prints.
        if (!printer || !printer(statusText(), windowTitle())) MessageService::information(kNoPrinterMessage);
    });
}

void StatusWindow::cmdSave_Click() {
    trap("frmStatus", "cmdSave_Click", [&] {
        std::optional<std::string> path;
        try {
            path = MessageService::saveFileName("Text (*.txt)|*.txt");
        } catch (...) {
            // The dialog itself failed (not Cancel): nothing is written.
            MessageService::critical("Unable to show file creation dialog");
            MessageService::exclamation("Cannot proceed with copying. Check file and try again ");
            return;
        }
        if (!path || path->empty()) return;  // Cancel ends the command silently
        while (!writeFile(QString::fromStdString(*path))) {
            if (MessageService::show("Unable to write to file. It may be in use or write protected. Try again",
                                     MsgButtons::OKCancel, MsgIcon::Question) != answer::OK)
                return;
        }
    });
}

bool StatusWindow::writeFile(const QString& path) {
    // Whole or not at all: a failed save leaves no part of the log under the name.
    return writeWholeFile(path, (statusText() + "\r\n").toUtf8());
}

}  // namespace corvanta
