#pragma once
// frmImportAscii, "Importing ASCII Data": picks an ASCII table file in the Import folder, has it
// checked as a whole, loads it under the overwrite question and shows the import's report in the
// status log window. The window may run any number of imports until it is closed.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvanta::interchange {

class AsciiImportWindow : public QDialog {
public:
    explicit AsciiImportWindow(QWidget* parent = nullptr);

    // The import command ("&Select File"); the index of the old control array is ignored.
    void cmdAction_Click(int index = 0);
    void cmdClose_Click(int index = 0);

protected:
    // While a run is under way the window is disabled, and its close box does nothing either.
    void closeEvent(QCloseEvent* event) override;

private:
    std::string mstrDelimiter;  // the value delimiter of record lines, "," from Form_Load on
    QLabel* Label1;
    QLineEdit* txtFile;
    QPushButton* cmdAction;
    QPushButton* cmdClose;
};

// The main window's opener (File > Import > "&ASCII File"): the window, modal.
void showAsciiImportWindow();

}  // namespace corvanta::interchange
