#pragma once
// AdoNav: a record navigator bar over one recordset: first, previous, the position "n of m",
// next, last, "Add New" and "Delete"; it stores (Update) or discards (Cancel) the pending changes
// of the current row and tells its host what happened through six signals.
//
// The data layer's recordset raises no events, so whoever moves the recordset or changes one of
// its fields reports it: the bar reports its own operations itself; a host that moves the rows
// calls rs_MoveComplete() afterwards and writes fields through setField() (or calls
// rs_WillChangeField() before writing them).
#include <memory>
#include <string>

#include <QVariantMap>
#include <QWidget>

#include "engines/interface/value.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace corvanta {

class Recordset;

class AdoNav : public QWidget {
    Q_OBJECT

public:
    explicit AdoNav(QWidget* parent = nullptr);
    ~AdoNav() override;

    // A binding collection the host may keep here; the bar never reads it.
    QObject* BindingColl = nullptr;

    std::shared_ptr<Recordset> rs() const { return rs_; }
    // Binds the recordset; the position box and buttons follow its next move.
    void setRs(std::shared_ptr<Recordset> rs) { rs_ = std::move(rs); }

    void Update();
    void Cancel();
    // A new, unopened recordset (no fields, no rows) that the host may fill and bind.
    std::shared_ptr<Recordset> newRecordSet() const;

    bool CanAdd() const { return canAdd_; }
    void setCanAdd(bool value);
    bool CanDelete() const { return canDelete_; }
    void setCanDelete(bool value);
    bool Dirty() const { return dirty_; }
    void setDirty(bool value);

    // The host's saved property store of this instance: "CanAdd" (default true) and "CanDelete"
    // (default false); values equal to their defaults are not written.
    void initProperties();
    void readProperties(const QVariantMap& saved);
    void writeProperties(QVariantMap& saved) const;

    // Notifications of the recordset: a move happened; a field of the current row will change.
    void rs_MoveComplete();
    void rs_WillChangeField();
    // Writes a field of the current row, reporting the change first.
    void setField(const std::string& name, const Value& value);

    QString positionText() const;

signals:
    void OnAddNew(std::shared_ptr<corvanta::Recordset> rs);
    void NextRecord();
    void PreviousRecord();
    void LastRecord();
    void FirstRecord();
    void OnDeleteRecord();
    // The container is told that a persisted property changed.
    void propertyChanged(const QString& name);

private:
    void EnableNavigation(bool enable);
    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    void cmdAddNew_Click();
    void cmdDelete_Click();
    void cmdRefresh_Click();
    void requery();
    Recordset& bound() const;

    std::shared_ptr<Recordset> rs_;
    bool canAdd_ = true;
    bool canDelete_ = false;
    bool dirty_ = false;
    bool isNewRecord_ = false;
    int32_t addNewPosition_ = 0;

    QToolButton* cmdMoveFirst_;
    QToolButton* cmdMovePrevious_;
    QToolButton* cmdMoveNext_;
    QToolButton* cmdMoveLast_;
    QPushButton* cmdAddNew_;
    QPushButton* cmdDelete_;
    QLineEdit* text2_;
    QPushButton* cmdUpdate_;
    QPushButton* cmdCancel_;
    QPushButton* cmdRefresh_;
};

}  // namespace corvanta
