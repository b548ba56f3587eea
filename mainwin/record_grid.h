#pragma once
// The list control of the main window: a read-only table view over a recordset, with a record
// selector at the left of every row. It reports where a mouse press fell (row, or -1 off the
// rows; column, or -1 on the record selector), the click that follows it, and the rows the user
// moves to; column widths in twips (0 hides a column), number formats and captions by column.
// Tab leaves the list. The keyboard does what the mouse does: Enter or Space on a row is a click on its record
// selector, Space on the SELECTED cell a click on that cell; the current row stays marked while
// the focus is elsewhere.
#include <string>
#include <string_view>

#include <vector>

#include <QTableView>

#include "engines/interface/recordset.h"

namespace corvanta {

class RecordsetModel;

class RecordGrid : public QTableView {
    Q_OBJECT
public:
    explicit RecordGrid(const QString& objectName, QWidget* parent = nullptr);

    // Shows the rows of `rs` (DataSource = rs); the grid's current row follows the recordset's.
    void bind(Recordset& rs);
    // Shows the bound recordset's rows again, keeping the column layout and the current row.
    void refreshRows();
    // Shows nothing (DataSource = Nothing).
    void unbind();
    Recordset* dataSource() const { return source_; }
    RecordsetModel& rows() const { return *model_; }

    // Column of a field name, without regard to case; -1 when missing.
    int column(std::string_view name) const;
    // Error 9 "Subscript out of range" when the list has no such column, as the old grid raised.
    int requireColumn(std::string_view name) const;
    void setColumnWidthTwips(int column, int twips);
    void setColumnWidthTwips(std::string_view name, int twips);
    int columnWidthTwips(std::string_view name) const;
    bool columnShown(std::string_view name) const;
    void setNumberFormat(std::string_view name, const std::string& format);
    void setColumnCaption(int column, const QString& caption);

    // The current row (-1 for none) and column (-1 after a press on the record selector).
    int currentRowIndex() const;
    int currentColumnIndex() const;
    // Makes a row current without reporting it as a move of the user.
    void setCurrentRowIndex(int row);
    // Reads the recordset's current row again into the grid's current row.
    void refreshCurrentRow();
    // The text of a cell of the current row by column name (empty when there is none).
    QString currentText(std::string_view name) const;

    // Hit test of a point of the grid: the row under it (-1 off the rows) and the column
    // (-1 on the record selector, -1 as well outside the columns).
    int rowAtPoint(const QPoint& p) const;
    int columnAtPoint(const QPoint& p) const;

    // Test and automation support: a press and click on a cell, or on a row's record selector
    // (column -1), as the mouse makes them.
    void clickCell(int row, int column);

signals:
    void pressed(int row, int column);   // mouse-down, before the current row moves
    void clicked();                      // after the grid has moved its current row
    void rowChangedByUser(int row);      // the user moved to another row (mouse or keys)

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void selectorPressed(int row);
    // Widens each shown column to its text (header and rows), never below the width it was given.
    void fitColumns();
    void fitColumn(int column);

    RecordsetModel* model_;
    Recordset* source_ = nullptr;
    bool programmatic_ = false;
    bool noCurrentColumn_ = false;
    bool pressPending_ = false;
    std::vector<int> givenWidths_;  // pixels, by column; 0 for none given
};

}  // namespace corvanta
