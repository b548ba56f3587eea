#pragma once
// The grouped (hierarchical) report queries, stated as data: a saved query of the schema (a view)
// or a table, its filter of column = value pairs, and the group levels with their sums. One
// ordered query answers all levels: rows ordered by the keys of every level, outermost first,
// then by the query's own order; a break in a level's keys starts a group. A nested query whose
// child relates to its parent becomes the child's rows joined (in the view) to their parent's
// columns, one level per parent.
//
// A crosstab is a GROUP BY query pivoted here: one column per value of the pivot field.
#include <QStringList>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engines/interface/recordset.h"
#include "engines/interface/value.h"
#include "printing/report_source.h"

namespace corvanta::printing {

struct GroupedQuery {
    std::string from;                                  // view or table of the schema
    std::vector<std::pair<std::string, Value>> where;  // column (as the view names it, "qel_leas.county_id") = value
    bool never = false;                                // the blank form's " AND ( 1 <> 1 )": columns, no row
    std::vector<GroupLevel> levels;                    // outermost first
    QStringList order;                                 // the query's own order inside the innermost group
    std::vector<std::pair<std::string, Value>> whereNot{};  // column <> value, after `where` (bound in that order)
};

// The SELECT text of the query, every value a bound parameter (in `where`, then `whereNot` order). Names are
// quoted as identifiers; a name that is not one raises VbError 3001.
std::string groupedSql(const GroupedQuery& query);
// Runs the query on the shared connection and answers the grouped source.
ReportSource openGrouped(const GroupedQuery& query);
// The rows of the query alone, on the shared connection, first row current.
std::unique_ptr<Recordset> openRows(const GroupedQuery& query);
// The number of rows the query answers, counted by the database.
int countRows(const GroupedQuery& query);
// The number of distinct key tuples of the outermost level (the old parent rows).
int parentCount(Recordset& rows, const GroupLevel& level);

// TRANSFORM agg SELECT rowKeys ... PIVOT columnField: from the rows of a GROUP BY query, one row per
// distinct rowKeys tuple (in first-seen order) holding the row keys and one column per distinct
// value of `columnField` (sorted ascending, numbers as numbers), named by the value's text and
// holding `valueField` of the matching row, Null where none. `columns` adds columns that appear
// even when no row has their value (the old PIVOT ... IN (...)); they come first, in their order.
std::unique_ptr<Recordset> pivotRows(Recordset& rows, const QStringList& rowKeys, const QString& columnField,
                                     const QString& valueField, const std::vector<Value>& columns = {});

}  // namespace corvanta::printing
