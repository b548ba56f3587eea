#pragma once
// The pieces of the ASCII import's load (the second pass, declared in ascii_import_passes.h): the
// file's lines and the staging of a group, the row write-back with its overwrite question, and the
// form status rows with their certificate numbers. Everything here writes through the shared
// connection inside the one transaction that loadAsciiFile holds.
#include <QDateTime>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engines/interface/value.h"

namespace corvanta {
class Database;
class Recordset;
}  // namespace corvanta

namespace corvanta::interchange {

// The clock of the ASCII import (its report time and the status rows' modification time); tests
// fix it. Answers the one replaced.
using AsciiImportClock = std::function<QDateTime()>;
AsciiImportClock setAsciiImportClock(AsciiImportClock clock);
QDateTime asciiImportNow();

// The lines of an ASCII table file, read once; CR LF, LF and a lone CR end a line.
class AsciiFileLines {
public:
    // VbError 53 when the file cannot be read.
    explicit AsciiFileLines(const std::string& path);
    bool atEnd() const { return next_ >= lines_.size(); }
    // VbError 62 "Input past end of file" at the end.
    std::string next();

private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
};

// The table a header line names (the text before its first comma); VbError when it has no comma.
std::string asciiHeaderTable(const std::string& headerLine);
// A record line without its table-name field: the text after its first comma, or the whole line.
std::string asciiRowText(const std::string& line);

// One group of the file staged in an empty selection of its table: `table` is the schema's
// spelling of the header's name. Values are converted by their columns' types; empty values stay Null.
struct AsciiStagedGroup {
    std::string table;
    std::unique_ptr<Recordset> rows;
};
// The first group: from the header line up to "End" or the end of the file; blank lines are passed
// over and CERT_KEY is taken from the file. DbError for a table the database lacks.
AsciiStagedGroup stageAsciiFirstGroup(Database& db, AsciiFileLines& file);
// A child group: its header line, then its lines up to "End", a blank line or the end of the file;
// CERT_KEY is never taken from the file.
AsciiStagedGroup stageAsciiChildGroup(Database& db, AsciiFileLines& file);

// The catalogue's form of a first group's table: the KVR_TOLV_FORMS row whose FORM_NAME is the
// table (without regard to case). Nothing for a table of no form, which the check refuses.
struct AsciiForm {
    int16_t number = 0;
    Value displayName;  // FORM_DISPLAY_NAME, Null when the catalogue gives none
};
std::optional<AsciiForm> asciiFormOf(Database& db, const std::string& table);

// --- form status rows ---

// The LEA key of a staged row, as the status rows take it.
struct AsciiLeaKey {
    int32_t county = 0, district = 0, school = 0, year = 0;
    int16_t period = 0;
};

// Forms whose status rows are found and created with the LEA's school.
bool isAsciiSchoolLevelForm(int16_t form);
// Forms whose LEA is the school when the import reads an LEA's rows back and writes the group
// status of a form with child tables.
bool asciiLeaTakesSchool(int16_t form);
// The import's status row of one LEA's form: certificate number and record count, the edit-check
// results cleared, the modification time now; a missing row is created with reason 0 and "No".
void writeAsciiImportStatus(Database& db, int16_t form, const AsciiLeaKey& lea, int32_t certificate, int32_t count);
// The edit-check results of the forms that depend on an imported row's form. `groupStep`: only the
// resets the group status of a form with child tables applies.
void resetAsciiDependentForms(Database& db, int16_t form, const AsciiLeaKey& lea, bool groupStep);
// The combined certificate number of a form with child tables (26, 49, 102) over the LEA's stored
// child rows; adds the child rows to `count`. Other forms: the checksum of the form key's text.
int32_t asciiGroupCertKey(Database& db, int16_t form, const AsciiLeaKey& lea, int32_t formKey, int32_t& count);

}  // namespace corvanta::interchange
