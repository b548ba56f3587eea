#pragma once
// The ASCII export: the rows of one program's table for the LEAs selected in the main window,
// with the rows of the table's child tables, written as an ASCII table file (comma-separated, one
// header line of labels per group, "End" before each child group), and the report that names the
// file and counts each LEA's records. The main window's File > Export > ASCII File command runs it
// (mainwin/ascii_export_command.cpp); the ASCII import reads such a file back.
#include <cstdint>
#include <string>
#include <vector>

#include "engines/interface/value.h"

namespace corvanta {
class Database;
}

namespace corvanta::interchange {

// One selected LEA as the main window's selection holds it.
struct AsciiExportLea {
    std::string districtId;  // District_ID
    std::string schoolId;    // seven digits, "0000000" (or "0") for an LEA that is not a school
    std::string countyId;
};

struct AsciiExportRequest {
    std::string displayName;  // FORM_DISPLAY_NAME of the selected program
    std::string tableName;    // its FORM_NAME, spelled as the catalogue stores it
    int32_t formNo = 0;       // its FORM_NO: the page of its labels in TABLE_INFO
    std::vector<AsciiExportLea> leas;  // in the order of the LEA list; at least one
    int32_t year = 0;
    int32_t period = 0;
    int32_t logonUserGroup = 0;
};

struct AsciiExportOutcome {
    enum class End {
        Written,          // the file holds the rows; the report names it
        NothingToExport,  // no selected LEA had rows: no file stays, the report has no file line
        Cancelled,        // the save dialog was cancelled: nothing written, no report
        Refused,          // a text value cannot be carried by the file: told, nothing written, no report
        NotWritten,       // the file could not be written (a full disk): told, no file left, no report
    };
    End end = End::Cancelled;
    std::string displayName;  // with every "/" and quotation mark made a blank
    std::string filePath;
    std::string body;         // the LEA lines of the report
    std::string footnote;     // the SELPA administrative-unit note of the SELPA-wide tables, else empty
};

// Asks for the file in the save dialog (starting in the program folder's Export/, the display
// name as the file name) and writes it. The file is written whole or not at all; a refused value
// leaves a file already at the chosen path as it was. A failed read escapes as an exception.
AsciiExportOutcome exportAsciiTable(const AsciiExportRequest& request);

// The report of an export that ended Written or NothingToExport: date "Mmm-dd-yyyy" and the
// start time "hh:mm:ss" as the command noted them.
std::string asciiExportReport(const AsciiExportOutcome& outcome, const std::string& date, const std::string& startTime);

// The header labels of a table's columns for the program with form number formNo: the line
// label of the column's screen line in TABLE_INFO ("-E"/"-H" on a two-column page), or the column
// name for a column without one and for the key and code columns.
std::vector<std::string> asciiExportLabels(Database& db, const std::vector<std::string>& columns, int32_t formNo);

// The child tables whose groups follow a table's own rows in the file, in their order and with the
// file's spelling; none for a table without child tables.
std::vector<std::string> asciiExportChildTables(const std::string& tableName);

// The message that refuses an export whose text value would split or end a record line.
std::string asciiExportRefusalText(const std::string& leaText, const std::string& column);

}  // namespace corvanta::interchange
