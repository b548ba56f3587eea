// The reading half of the ASCII import's load: the file's lines and the staging of its groups in
// empty selections of their tables. Nothing here writes to the database.
#include <QCoreApplication>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "engines/interface/vb_error.h"
#include "interchange/ascii_load.h"
#include "interchange/line_scanners.h"

namespace corvanta::interchange {

namespace {

const char* const kAsciiDelimiter = ",";

bool isBlankAsciiLine(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

AsciiImportClock& asciiImportClock() {
    static AsciiImportClock c;
    return c;
}

// An empty selection of the table the header names, in the table's own column order.
AsciiStagedGroup openAsciiStaging(Database& db, const std::string& headerLine) {
    const std::string named = asciiHeaderTable(headerLine);
    AsciiStagedGroup group;
    group.table = db.tableName(named);
    if (group.table.empty() || db.columns(group.table).empty())
        throw DbError("The table '" + named + "' of the import file does not exist in the database.");
    group.rows = db.query("SELECT * FROM " + quoteIdentifier(group.table) + " WHERE 1 <> 1");
    return group;
}

// Adds one row from a record line's values, value i to column i; `withCertKey` false leaves
// CERT_KEY Null. A value its column cannot take ends the load, naming the line and the column.
void stageAsciiRow(AsciiStagedGroup& group, const std::string& rowText, bool withCertKey, size_t lineNo) {
    Recordset& rs = *group.rows;
    rs.addNew();
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const std::string value = GetColValue(rowText, kAsciiDelimiter, i + 1);
        if (value.empty()) continue;
        if (!withCertKey && rs.field(i).name == "CERT_KEY") continue;
        try {
            rs.setValue(i, Value(value));
        } catch (const VbError& e) {
            throw VbError(e.number(), "Line " + std::to_string(lineNo) + " of the " + group.table + " group, column " +
                                          rs.field(i).name + ": the value '" + value + "' cannot be stored (" +
                                          e.what() + ").");
        }
    }
    rs.update();
}

}  // namespace

AsciiImportClock setAsciiImportClock(AsciiImportClock clock) {
    AsciiImportClock old = std::move(asciiImportClock());
    asciiImportClock() = std::move(clock);
    return old;
}

QDateTime asciiImportNow() { return asciiImportClock() ? asciiImportClock()() : QDateTime::currentDateTime(); }

AsciiFileLines::AsciiFileLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw VbError(53, "File not found: " + path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A line ends at CR, LF or CR LF; each line is copied once, whatever its length.
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines_.push_back(text.substr(start));
            break;
        }
        lines_.push_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

// The lines are read once, in order: each is handed over rather than copied.
std::string AsciiFileLines::next() {
    if (atEnd()) throw VbError(62, "Input past end of file");
    return std::move(lines_[next_++]);
}

std::string asciiHeaderTable(const std::string& headerLine) {
    const size_t comma = headerLine.find(',');
    if (comma == std::string::npos) throw VbError(vberr::InvalidProcedureCall, "The header line of a group has no comma.");
    return headerLine.substr(0, comma);
}

std::string asciiRowText(const std::string& line) {
    const size_t comma = line.find(',');
    return comma == std::string::npos ? line : line.substr(comma + 1);
}

AsciiStagedGroup stageAsciiFirstGroup(Database& db, AsciiFileLines& file) {
    AsciiStagedGroup group = openAsciiStaging(db, file.next());
    std::set<std::string> seen;  // a line repeated whole is one row (the check refused other repeats)
    for (size_t lineNo = 2; !file.atEnd(); ++lineNo) {
        const std::string row = asciiRowText(file.next());
        if (row == "End") break;
        if (isBlankAsciiLine(row)) continue;  // the check refuses such lines; the load passes over them
        if (!seen.insert(row).second) continue;
        stageAsciiRow(group, row, true, lineNo);
    }
    return group;
}

AsciiStagedGroup stageAsciiChildGroup(Database& db, AsciiFileLines& file) {
    AsciiStagedGroup group = openAsciiStaging(db, file.next());
    std::set<std::string> seen;
    for (size_t lineNo = 2; !file.atEnd(); ++lineNo) {
        const std::string row = asciiRowText(file.next());
        if (row == "End" || isBlankAsciiLine(row)) break;
        if (!seen.insert(row).second) continue;
        stageAsciiRow(group, row, false, lineNo);
        QCoreApplication::processEvents();
    }
    return group;
}

}  // namespace corvanta::interchange
