#pragma once
// frmStatus: the transfer status window in which long runs (export, import, upload, reference-data
// reload, batch calculation, report runs) show their finished log. Print, Save and Close.
#include <functional>

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace corvanta {

// Prints a plain text on the default printer as one job named `jobName`. The printing library
// installs it; without one the window behaves as on a system without a printer. Answers false
// when there is no printer.
using PlainTextPrinter = std::function<bool(const QString& text, const QString& jobName)>;
PlainTextPrinter setPlainTextPrinter(PlainTextPrinter printer);

class StatusWindow : public QDialog {
    Q_OBJECT
public:
    explicit StatusWindow(QWidget* parent = nullptr);

    // Replaces the whole log text (lines ended by CR LF as the callers build them).
    void setStatusText(const QString& text);
    // The log as it is printed and saved: the box's text with CR LF line ends.
    QString statusText() const;

    void cmdPrint_Click();
    void cmdSave_Click();

private:
    void Form_Load();
    bool writeFile(const QString& path);

    QLabel* Label2_;
    QPlainTextEdit* txtStatus_;
    QPushButton* cmdPrint_;
    QPushButton* cmdSave_;
    QPushButton* cmdClose_;
};

}  // namespace corvanta
