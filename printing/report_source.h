#pragma once
// The data of a report: one recordset in print order, flat or grouped. A grouped source (the
// old hierarchical query) is the same ordered recordset plus its group levels, outermost first:
// the fields whose change starts a new group, and the level's computed sum columns.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "engines/interface/recordset.h"
#include "engines/interface/value.h"

namespace corvanta::printing {

// A computed column of a group level: `name` reads as the sum of `field` over the group's rows.
struct GroupSum {
    QString name;
    QString field;
};

struct GroupLevel {
    QString member;              // the level's child command name, as the layouts' DataMember gives it
    QStringList keys;            // a change of any of these fields (or of an outer level) starts a group
    std::vector<GroupSum> sums;
};

class ReportSource {
public:
    ReportSource() = default;  // no data: headers and footers print, no detail
    explicit ReportSource(std::shared_ptr<Recordset> rows, std::vector<GroupLevel> levels = {});
    explicit ReportSource(std::unique_ptr<Recordset> rows, std::vector<GroupLevel> levels = {});
    // A recordset that the caller owns and keeps open while the report uses it.
    static ReportSource borrowed(Recordset& rows, std::vector<GroupLevel> levels = {});

    Recordset* recordset() const { return rows_.get(); }
    const std::vector<GroupLevel>& levels() const { return levels_; }
    bool empty() const { return !rows_; }

private:
    std::shared_ptr<Recordset> rows_;
    std::vector<GroupLevel> levels_;
};

// The rows of a source as one job reads them: only the columns the layout binds, in print order,
// with the group ranges of every level worked out once.
class SourceSnapshot {
public:
    // Reads the named columns (names without regard to case). A column the recordset lacks raises
    // ReportError DataFieldNotFound. The recordset is left on its first row.
    static SourceSnapshot read(const ReportSource& source, const QStringList& fields);

    int rowCount() const { return rowCount_; }
    int levelCount() const { return static_cast<int>(groupEnd_.size()); }
    const std::vector<GroupLevel>& levels() const { return levels_; }
    int column(const QString& name) const;  // -1 when not read
    const Value& at(int row, int column) const { return cells_[static_cast<size_t>(row) * names_.size() + column]; }
    // The group of `level` that holds `row`: first row and one past its last row.
    int groupBegin(int level, int row) const { return groupBegin_[level][row]; }
    int groupEnd(int level, int row) const { return groupEnd_[level][row]; }

private:
    QStringList names_;  // upper case
    std::vector<Value> cells_;
    int rowCount_ = 0;
    std::vector<GroupLevel> levels_;
    std::vector<std::vector<int>> groupBegin_, groupEnd_;
};

}  // namespace corvanta::printing
