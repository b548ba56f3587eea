#pragma once
// TableInfoUtil: reads the column catalogue (TABLE_INFO) by the place of a figure on a state form,
// a code "page:line:column" (upper-cased; parts after the third ignored): the table and column
// that store the figure, the place's CT formula, or the place's catalogue rows. It reads through
// a connection of its own to the database file in use when it was made. Failures are reported
// through the central error handler; after Ignore an output that could not be read is left as
// the caller passed it, and the CT formula is "".
#include <memory>
#include <string>

#include "core/ado_utils.h"
#include "engines/interface/recordset.h"

namespace corvanta {

class TableInfoUtil {
public:
    TableInfoUtil();

    // The catalogue table the lookups read; a name of the schema ("" means TABLE_INFO again).
    std::string ColumnInfo = "TABLE_INFO";
    // The connection owner of the lookups; a caller may replace it.
    std::shared_ptr<AdoUtils> AdoUtil;

    void getTableFieldName(const std::string& plc, std::string& TableName, std::string& FieldName);
    std::string getCTFormula(const std::string& plc);
    // The catalogue rows of the place, on the first row, attached to the connection of AdoUtil;
    // nullptr when they could not be read.
    std::unique_ptr<Recordset> getTableInfo(const std::string& plc);
};

}  // namespace corvanta
