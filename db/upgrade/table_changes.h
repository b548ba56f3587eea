#pragma once
// What a version of the tables changed that carrying an older database's rows by column name does
// not bring to it: a column that took another name, and a reference row that the version corrects
// (the older database's row is then replaced by the program's). Kept with the schema: a version
// that renames a column or corrects a reference row adds its lines here.
#include <string>
#include <utility>
#include <vector>

namespace corvanta::db {

struct TableChange {
    enum Kind { RenamedColumn, CorrectedRow };
    int version = 0;  // the version of the tables that made the change
    Kind kind = RenamedColumn;
    std::string table;
    std::string from, to;  // RenamedColumn: the column's name before the version, and since
    // CorrectedRow: the row's primary key, each column with its value as text.
    std::vector<std::pair<std::string, std::string>> key;
};

// The program's list, oldest version first.
const std::vector<TableChange>& tableChanges();

}  // namespace corvanta::db
