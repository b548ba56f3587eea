#pragma once
// Every value of a file from outside against the column it is written to, before anything is
// written: declared text widths, no NUL character in a text, whole numbers within their column's range in integer columns
// (keys among them), finite numbers in figure columns, nothing missing where the column takes no
// Null. The certified import tests the stored values of its file; the ASCII import tests the texts
// of its lines, where a figure is also a plain decimal with a limited number of digits before its
// point (figureDigitsOf).
#include <optional>
#include <string>
#include <vector>

#include "engines/interface/recordset.h"

namespace corvanta {
class Database;
}

namespace corvanta::interchange {

struct ColumnRule {
    FieldInfo info;  // name, type and declared text width
    bool notNull = false;
    bool key = false;
    int figureDigits = 0;  // the most digits before the decimal point of an ASCII figure (figureDigitsOf)
    int wholeDigits = 0;   // the most digits of a whole number where an entry box shows the column (0: its range alone)
};

// The program database's columns of the table, in their order.
std::vector<ColumnRule> columnRules(Database& program, const std::string& table);

// A value of a file as a message quotes it: whole when short, else its start and its length in
// characters (textLength), so that no value of any length makes a message of that length.
std::string quotedValue(const std::string& text);

// Why the text of an ASCII line's value cannot go into its column; nothing when it can. An empty
// text is a Null.
std::optional<std::string> asciiValueFault(const ColumnRule& rule, const std::string& text);

// The first stored value of the file's table that its program column cannot take, among the rows
// the WHERE text selects: "column of table ... for LEA ..." and why; nothing when all fit.
std::optional<std::string> fileValueFault(Database& file, const std::string& fileTable,
                                          const std::vector<ColumnRule>& rules, const std::string& where = {},
                                          const std::vector<Value>& params = {});

// The first key of the file's table that more than one row carries; nothing when every key is single.
std::optional<std::string> duplicatedKey(Database& file, const std::string& fileTable, const std::vector<std::string>& key);

// The digits an ASCII file's figure of the column may have before its decimal point: as many as the
// program's own entry box for the column takes (screens/box_digits.h). A column no box shows takes
// what a box takes by default, except for the county auditor's tax tables (thirteen).
int figureDigitsOf(const std::string& table, const std::string& column);

}  // namespace corvanta::interchange
