#pragma once
// frmReconciliation: takes a reconciled copy of the program database (QELLEA_Recon.db) into use,
// attached for a while (reconciliation mode) or made permanent over the registered database after
// a backup copy (QELLEAOLD.db).
#include <string>

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace corvanta::interchange {

// True when the file opens as a database and has every table of the registered database with the
// same columns in the same order (a file of another layout would be read wrongly everywhere).
bool hasProgramSchema(const std::string& file, const std::string& registered);

class ReconciliationWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReconciliationWindow(QWidget* parent = nullptr);
    // False once a file was attached or made permanent; True after Cancel.
    bool GetCancel() const { return cancel_; }
    void cmdfile_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void attach(const std::string& path);
    void makePermanent(const std::string& path);
    void refuse(const std::string& text);
    // Ends the run with nothing changed, the window enabled again (the user cancelled a box).
    void stopped();
    void reopenRegistered();

    bool cancel_ = false;
    QLineEdit* txtFileName_;
    QCheckBox* chkPerm_;
};

// The main window's Reconciliation opener: shows the window modally and answers GetCancel.
bool runReconciliationWindow();

}  // namespace corvanta::interchange
