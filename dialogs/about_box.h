#pragma once
// frmAbout: the program's name, the fiscal year this edition is built for, its version, and on
// request the facts of the system it runs on.
#include <string>

#include <QDialog>

namespace corvanta {

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    void cmdSysInfo_Click();
};

// The facts "&System Info..." shows: the operating system, its kernel, the processor, the Qt
// version and the program folder, one per line; empty when none can be read.
std::string systemInformationText();

// Shows a new about box modally.
void showAboutBox();

}  // namespace corvanta
