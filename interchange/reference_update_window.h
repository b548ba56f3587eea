#pragma once
// frmUpdateCDS, "Importing data for Get Latest": reached from the logon dialog's "&Get Latest"
// while nobody is logged on; loads a reference update file into the database in use.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace corvanta::interchange {

class ReferenceUpdateWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReferenceUpdateWindow(QWidget* parent = nullptr);
    // 0 Select File (choose, check and load), 1 Save (nothing), 2 Close.
    void cmdAction_Click(int index);

private:
    void selectFile();
    QLineEdit* txtFile_;
};

// Installed as the logon dialog's Get Latest opener.
void showReferenceUpdateWindow();

}  // namespace corvanta::interchange
