#pragma once
// frmImport, "Importing Certified Data": picks a certified data file in the Import folder, opens
// it into a private working copy, checks it, imports it and shows the import report. The chosen
// file is only read.
#include <functional>
#include <string>

#include <QDateTime>
#include <QDialog>

#include "core/global_param.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvanta::interchange {

// What the import needs of the main window: whether it works in a prior-year corrected period,
// and the reload of its LEA category when the window closes.
struct ImportMainWindowHooks {
    std::function<bool()> correctionPeriod;
    std::function<void()> reloadLeaCategory;
};
ImportMainWindowHooks& importMainWindowHooks();

// The clock of the import (tests fix it); answers the one replaced.
using ImportClock = std::function<QDateTime()>;
ImportClock setImportClock(ImportClock clock);

// The four lines of a refused file.
extern const char* const kImportRefused;

class ImportWindow : public QDialog {
    Q_OBJECT
public:
    explicit ImportWindow(QWidget* parent = nullptr);

    // GlobeParam: the main window's own context, kept by reference.
    void setGlobeParam(GlobalParam& context) { GParam = &context; }

    void cmdfile_Click();
    void cmdClose_Click();

private:
    // Unseals the chosen file, checks it and runs the import; the report text when it ran.
    void importFile(const std::string& path, const QDateTime& started);

    GlobalParam* GParam = nullptr;
    bool bFileRekeyed = false;

    QLabel* Label1;
    QLineEdit* txtFileName;
    QPushButton* cmdfile;
    QPushButton* cmdClose;
};

// Opens the window modally over the given context (the main window's opener).
void showImportWindow(GlobalParam& context);

}  // namespace corvanta::interchange
