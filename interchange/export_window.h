#pragma once
// frmExport, "Export Certified": the LEA tree and the program tree whose three-state check
// pictures are the selection of a certified export, and the Export command that checks the
// selection, asks the certification questionnaire and starts the run.
#include <string>
#include <vector>

#include <QDialog>

#include "core/global_param.h"
#include "interchange/export_run.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace corvanta::interchange {

class ExportWindow : public QDialog {
    Q_OBJECT
public:
    explicit ExportWindow(QWidget* parent = nullptr);

    // The main window's own context object, kept by reference (GlobeParam); before the window shows.
    void setGlobeParam(GlobalParam& context);

    // The check picture of a node: "None", "Some" or "All".
    static QString image(const QTreeWidgetItem* node);
    static QString key(const QTreeWidgetItem* node);
    // The node of a tree by its key, or null.
    static QTreeWidgetItem* nodeByKey(QTreeWidget* tree, const QString& key);

    void cmdStart_Click();
    // The outcome of the last run of the Export command (tests, the window itself).
    const ExportOutcome& lastOutcome() const { return lastOutcome_; }
    // The LEA table as the window holds it (column 9: the selected flag of the last export).
    const std::vector<LeaRow>& leaTable() const { return LeaTable; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    void PopulateLEAs();
    void PopulatePrograms();
    // The tree at least as wide as its longest caption needs.
    void fitCaptions(QTreeWidget* tree);
    void ChangeStatus(QTreeWidgetItem* node);
    void treeClick(QTreeWidget* tree, const QPoint& pos);
    QTreeWidgetItem* addNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key, const QString& text);

    bool TreesAreBalanced() const;
    int GetExportType() const;
    int GetProgramExportType() const;
    void ArrangeSelectedLEAs();
    std::string GetSelectedFormNos() const;
    bool InvalidLeaSharedProgram(int32_t formNo, int32_t leaType) const;

    std::vector<QTreeWidgetItem*>& nodesOf(const QTreeWidget* tree);
    const std::vector<QTreeWidgetItem*>& nodesOf(const QTreeWidget* tree) const;

    GlobalParam* GParam = nullptr;
    std::vector<QTreeWidgetItem*> leaNodes_, programNodes_;  // in the order added (node index - 1)
    GlobalParam ownContext_;
    std::vector<LeaRow> LeaTable;
    bool HasCharterSchools = false;
    QString CollapsedLeaKey, CollapsedProgramKey;
    bool loaded_ = false;
    ExportOutcome lastOutcome_;

    QTreeWidget* tvwLEA;
    QTreeWidget* tvwProgram;
    QPushButton* cmdStart;
    QPushButton* Cancel;
};

// Opens a new export window over the main window's context, modally.
void showExportWindow(GlobalParam& context);

}  // namespace corvanta::interchange
