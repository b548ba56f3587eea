#pragma once
// frmGateCharter, "GATE - Schools List": the charter schools of the county that take part in GATE.
// Left the eligible ones (open charter schools of the county funded through the county, 'N', that
// have no GATE row), right the participating ones (open charter schools with a GATE row); the user
// moves schools between the lists and saves. The save replaces every charter row of the county for
// the year and period by one row per school on the right, in one transaction with the GATE form's
// status row, which it records as checked without errors.
#include <cstdint>

#include <QDialog>

#include "core/global_param.h"

class QListWidget;
class QPushButton;

namespace corvanta::screens {

class GateCharterDialog : public QDialog {
    Q_OBJECT
public:
    explicit GateCharterDialog(QWidget* parent = nullptr);

    // Form_Load: the dialog's copy of the global context and both lists.
    void load();

    void MoveSchoolsRightGate();     // ">" and a double-click on the left list
    void MoveAllSchoolsRightGate();  // ">>"
    void MoveSchoolsLeftGate();      // "<" and a double-click on the right list
    void MoveAllSchoolsLeftGate();   // "<<"
    // "&Add / Update Charter School(s)": saves the right list; false when nothing was written.
    bool SaveSchools();
    void cmdAddNew_Click();
    // "&Close": asks to save when schools were moved, then closes.
    void cmdCancel_Click();

    bool ListsChanged() const { return listsChanged_; }
    QListWidget* lstSchools() const { return left_; }
    QListWidget* lstSelected() const { return right_; }

    // The item data of a school: its district and school ids.
    static constexpr int kDistrictRole = Qt::UserRole;
    static constexpr int kSchoolRole = Qt::UserRole + 1;

protected:
    void reject() override;

private:
    void LoadSchoolLists();
    void fillList(QListWidget* list, bool participating);
    void moveSelected(QListWidget* from, QListWidget* to);
    void moveAll(QListWidget* from, QListWidget* to);
    void busy(bool on);

    GlobalParam gparam_;
    bool listsChanged_ = false;
    bool closing_ = false;
    QListWidget* left_;
    QListWidget* right_;
};

}  // namespace corvanta::screens
