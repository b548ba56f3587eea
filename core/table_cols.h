#pragma once
// TableCols: a table's columns in the table's own order, and its primary-key columns in key
// order, read from the schema of the database file in use at the moment of the call (the
// reconciliation database while that mode is on). Nothing is cached; an unknown table gives
// empty lists.
#include <string>

#include "core/my_collection.h"

namespace corvanta {

class TableCols {
public:
    TableCols();                              // reads the file named by currentMdbFile() at each call
    explicit TableCols(std::string mdbFile);  // reads this file
    MyCollection getCols(const std::string& tableName) const;
    MyCollection getPKeys(const std::string& tableName) const;

private:
    std::string file() const;
    std::string fixedFile_;
};

}  // namespace corvanta
