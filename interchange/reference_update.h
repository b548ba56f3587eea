#pragma once
// "Get Latest": the state's reference rows (LEA directory, form catalogue, parameters, reasons,
// lookups) arrive as a text file of groups, one table each, ended by "End,". The file is checked
// as a whole, then every group is staged and checked, and only then is everything written, by
// primary key, in one transaction: a file loads whole or not at all.
#include <string>
#include <vector>

namespace corvanta {
class Database;
}

namespace corvanta::interchange {

// The outcome of the whole-file check.
struct UpdateFileCheck {
    enum Kind { Passed, InvalidFile, InvalidFormat, UnknownTable } kind = Passed;
    std::string tableName;  // UnknownTable: the name as the file writes it
};
UpdateFileCheck checkReferenceUpdateFile(const std::string& path, Database& db);

// The schema's spelling of a table a reference update may write, or "" (unknown tables, and the
// program's own tables: forms, results, status rows, contacts, notes, export records).
std::string referenceTableName(Database& db, const std::string& name);

// Loads a file that passed the check. `lines` are the status lines, one per group: "<table>
// Imported Successfully", or, for the group that stopped the load, its failure line (then nothing
// at all is written and `loaded` is false).
struct UpdateLoad {
    bool loaded = false;
    std::vector<std::string> lines;
};
UpdateLoad loadReferenceUpdateFile(const std::string& path, Database& db);

// The status log texts.
inline constexpr char kInvalidFormat[] = "Cannot process due to an Invalid File Format.";
inline constexpr char kTableNotAvailable[] = "  : TableName Not Available in the Database";
inline constexpr char kColumnCountMismatch[] = "Ascii File Do not match with the Columns in the table ";
std::string improperDataLine(const std::string& table);

}  // namespace corvanta::interchange
