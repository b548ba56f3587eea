/*
 * Copies a recordset's rows into memory, so painting and cell lookups never move the recordset or
 * read from it. The names, captions and formats are parallel lists with one entry per column,
 * filled by load and emptied by clear, and the column count is the length of the names. What the
 * view paints goes through data to cellText, which applies the column's number format. The current
 * row is only a mark in the vertical header and has no influence on the rows.
 */
#include "mainwin/recordset_model.h"

#include <algorithm>
#include <cctype>

#include "engines/interface/convert.h"
#include "engines/interface/format.h"

namespace corvanta {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // toupper is undefined for negative values, which a plain char can hold for bytes
               // above 127, hence the casts.
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// The recordset has to stand on a record. The values come in field order, so their position in the
// row is the column number.
std::vector<Value> currentValues(const Recordset& rs) {
    std::vector<Value> values;
    values.reserve(static_cast<size_t>(rs.fieldCount()));
    for (int i = 0; i < rs.fieldCount(); ++i) values.push_back(rs.value(i));
    return values;
}

}  // namespace

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

void RecordsetModel::load(Recordset& rs) {
    // The view must not use its old indexes while the lists and rows change, so everything up to
    // endResetModel belongs inside the reset.
    beginResetModel();
    names_.clear();
    captions_.clear();
    formats_.clear();
    current_ = -1;
    for (const auto& f : rs.fields()) {
        names_.push_back(f.name);
        captions_.push_back(QString::fromStdString(f.name));
    }
    formats_.resize(names_.size());
    readRows(rs);
    endResetModel();
}

void RecordsetModel::reloadRows(Recordset& rs) {
    // Only the number of fields is compared, so with an equal number the caller must bring the
    // same fields in the same order. A different number means a full load, which drops the
    // formats, the captions and the current-row mark.
    if (rs.fieldCount() != columnCount()) {
        load(rs);
        return;
    }
    // Same rows in the same columns: the values change, the view keeps its column layout.
    const size_t before = rows_.size();
    if (static_cast<size_t>(rs.recordCount()) == before) {
        readRows(rs);
        // An empty list has no last row: the range would end at row -1, so nothing is emitted.
        if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        return;
    }
    beginResetModel();
    readRows(rs);
    endResetModel();
}

void RecordsetModel::readRows(Recordset& rs) {
    rows_.clear();
    // Walk the rows and put the recordset back where it stood, so its current row is unchanged.
    const int position = rs.absolutePosition();
    if (rs.recordCount() > 0) {
        rs.moveFirst();
        while (!rs.eof()) {
            rows_.push_back(currentValues(rs));
            rs.moveNext();
        }
        // The walk ends after the last row, so a recordset that stood there needs no step back.
        // With five rows and position 3, it is set to 3 again.
        if (position >= 1) {
            rs.setAbsolutePosition(position);
        } else if (position == adPosBOF) {
            // The place before the first row cannot be reached by number; it takes a step back
            // from the first row.
            rs.moveFirst();
            rs.movePrevious();
        }
    }
}

void RecordsetModel::clear() {
    beginResetModel();
    names_.clear();
    captions_.clear();
    formats_.clear();
    rows_.clear();
    current_ = -1;
    endResetModel();
}

void RecordsetModel::reloadRow(int row, const Recordset& rs) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    rows_[static_cast<size_t>(row)] = currentValues(rs);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int RecordsetModel::columnOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (sameName(names_[i], name)) return static_cast<int>(i);
    return -1;
}

const Value& RecordsetModel::cell(int row, int column) const {
    // Both at calls throw std::out_of_range for a bad row or column, so callers check first or
    // pass an index of this model.
    return rows_.at(static_cast<size_t>(row)).at(static_cast<size_t>(column));
}

QString RecordsetModel::cellText(int row, int column) const {
    const Value& v = cell(row, column);
    if (v.isNull() || v.isEmpty()) return {};
    const std::string& format = formats_.at(static_cast<size_t>(column));
    // Text in a column with a number format is shown as it is; only numeric values are formatted.
    if (!format.empty() && IsNumeric(v)) return QString::fromStdString(Format(v, format));
    return QString::fromStdString(textOf(v));
}

void RecordsetModel::setNumberFormat(int column, std::string format) {
    // An unknown column is ignored here without an error. RecordGrid looks names up with
    // requireColumn first, which does raise one.
    if (column < 0 || column >= columnCount()) return;
    formats_[static_cast<size_t>(column)] = std::move(format);
    if (!rows_.empty()) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void RecordsetModel::setCaption(int column, const QString& caption) {
    if (column < 0 || column >= columnCount()) return;
    captions_[static_cast<size_t>(column)] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void RecordsetModel::setCurrentRow(int row) {
    if (row == current_) return;
    const int old = current_;
    current_ = row;
    // Two headers have to be painted again: the one that loses the mark and the one that gets it.
    // The old row may lie beyond the end after a reload with fewer rows, hence the range test.
    if (old >= 0 && old < rowCount()) emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < rowCount()) emit headerDataChanged(Qt::Vertical, row, row);
}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
    // A table has no rows below a cell, so a valid parent has none; the same holds for the
    // columns.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return cellText(index.row(), index.column());
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount()) return {};
        return captions_[static_cast<size_t>(section)];
    }
    // The record selector: a mark on the current row, nothing on the others.
    return section == current_ ? QStringLiteral("\u25B6") : QString();
}

}  // namespace corvanta
