#pragma once
// The rows of a recordset as a read-only table model for the main window's lists: a snapshot of
// every visible row taken when the list is bound, field names as column headers, optional
// number formats per column, and a mark on the record selector of the current row.
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractTableModel>

#include "engines/interface/recordset.h"

namespace corvanta {

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject* parent = nullptr);

    // Takes the rows of the recordset; the recordset stays on the row it was on.
    void load(Recordset& rs);
    void clear();
    // Takes the rows again, keeping the columns and their formats and captions.
    void reloadRows(Recordset& rs);
    // Reads the recordset's current row again into row `row` (after a field was written).
    void reloadRow(int row, const Recordset& rs);

    // Column of a field name, without regard to case; -1 when the list has no such column.
    int columnOf(std::string_view name) const;
    const std::string& fieldName(int column) const { return names_.at(static_cast<size_t>(column)); }
    const Value& cell(int row, int column) const;
    // The text the list shows in a cell (its number format applied).
    QString cellText(int row, int column) const;

    void setNumberFormat(int column, std::string format);
    void setCaption(int column, const QString& caption);
    // The row whose record selector carries the current-row mark; -1 for none.
    void setCurrentRow(int row);
    int currentRow() const { return current_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void readRows(Recordset& rs);

    std::vector<std::string> names_;
    std::vector<QString> captions_;
    std::vector<std::string> formats_;
    std::vector<std::vector<Value>> rows_;
    int current_ = -1;
};

}  // namespace corvanta
