/*
 * Builds the modal about box and, on request, gathers facts about the running system as text. The
 * window is made afresh for each showing and holds no state of its own. Its second button collects
 * the facts at the moment of the click and shows them in a separate message, so the box stays open
 * behind it.
 */
#include "dialogs/about_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "dialogs/program_banner.h"

namespace corvanta {

std::string systemInformationText() {
    std::string text;
    auto line = [&text](const char* name, const QString& value) {
        // A blank value drops its whole line, label included. The break goes before a line and
        // only once text exists, so the result neither starts nor ends with one.
        if (value.trimmed().isEmpty()) return;
        if (!text.empty()) text += "\r\n";
        text += std::string(name) + ": " + value.toStdString();
    };
    line("Operating system", QSysInfo::prettyProductName());
    line("Kernel", QSysInfo::kernelType() + " " + QSysInfo::kernelVersion());
    line("Processor", QSysInfo::currentCpuArchitecture());
    line("Qt", QString::fromLatin1(qVersion()));
    // The folder is added only after some system fact was found; alone it would make the text
    // non-empty and hide the "unavailable" message from the caller.
    if (!text.empty()) line("Program folder", QString::fromStdString(programFolder()));
    return text;
}

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle(QString::fromStdString(programTitle()));

    QFrame* banner = makeProgramBanner(this);
    auto* disclaimer = new QLabel(this);
    disclaimer->setObjectName("lblDisclaimer");
    auto* cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    auto* cmdSysInfo = new QPushButton("&System Info...", this);
    cmdSysInfo->setObjectName("cmdSysInfo");
    // Buttons in a QDialog are auto-default, so without this the focused button would take over
    // Enter from OK.
    cmdSysInfo->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(banner, 1);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(disclaimer);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &AboutWindow::cmdSysInfo_Click);
}

void AboutWindow::cmdSysInfo_Click() {
    // The facts come from Qt: no registry and no outside program.
    std::string facts;
    const bool read = ignoreErrors([&] { facts = systemInformationText(); });
    if (!read || facts.empty()) {
        MessageService::show("System information is unavailable at this time");
        return;
    }
    MessageService::show(facts, MsgButtons::OK, MsgIcon::Information, "System Information");
}

void showAboutBox() {
    AboutWindow w;
    w.exec();
}

}  // namespace corvanta
