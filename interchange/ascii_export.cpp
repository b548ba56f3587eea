#include "interchange/ascii_export.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>

#include <QString>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/message_service.h"
#include "core/table_cols.h"
#include "core/whole_file.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/format.h"
#include "engines/interface/made_as_folder_owner.h"
#include "engines/interface/vb_error.h"

namespace corvanta::interchange {

namespace {

const char* const kExportCrLf = "\r\n";
const char* const kExportSelpaFootnote = "LEA(s) represented with () Indicates Selpa AU.";

std::string exportUpper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool exportSameNoCase(const std::string& a, const std::string& b) { return exportUpper(a) == exportUpper(b); }

template <size_t N> bool exportNamedNoCase(const std::string& name, const char* const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return exportSameNoCase(name, n); });
}

template <size_t N> bool exportNamedExactly(const std::string& name, const char* const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

// Tables read for the whole state: their LEA lines show a SELPA administrative unit's school id
// in parentheses.
bool exportIsSelpaWide(const std::string& table) {
    static const char* const names[] = {"INFANTFUNDING", "SENPSLCI", "SECOSTPOOL"};
    return exportNamedNoCase(table, names);
}

// Tables whose rows belong to a district as a whole: matched to an LEA by county and district only.
// The GATE form is of them here, beside the certified export's district-wide group, and so is the
// small high schools' ROC/P revenue, a district form whose rows stand under the small schools' ids:
// matched by school it would never give the district its own rows.
bool exportIsDistrictLevel(const std::string& table) {
    static const char* const anyCase[] = {"GATE", "SPEDTAXALLOC", "SELPAADAALLOC", "ROCPSCHOOL", "ROCPSCHOOLREVLOCAL"};
    static const char* const exact[] = {"BRL_SD_CSP_NEW", "GATE_ALL", "BRL_SD_NSCHS_ADA", "BRL_SD_NSHS_ADA", "BRL_SD_NSES_ADA"};
    return exportNamedNoCase(table, anyCase) || exportNamedExactly(table, exact);
}

bool exportIsInfantChild(const std::string& table) {
    static const char* const names[] = {"InfantFundingAllocation", "InfantFundingTransfer"};
    return exportNamedNoCase(table, names);
}

// Key and code columns keep their column name as label even where a screen line shows them.
bool exportKeepsColumnName(const std::string& field) {
    static const char* const exact[] = {"TYPE",      "FORM_NO",            "RES_SCHOOL_DISTRICT_ID",
                                        "RES_COUNTY_ID", "COUNTY_ID",      "SCHOOL_DISTRICT_ID",
                                        "SCHOOL_ID", "FISCAL_YEAR",        "PERIOD_ID"};
    static const char* const anyCase[] = {"SELPALOCATION", "CODE", "LCILICENSENUMBER", "NPSNPATYPEID",
                                          "LICENSENUMBER", "ROP",  "ROP_DISTRICT"};
    return exportNamedExactly(field, exact) || exportNamedNoCase(field, anyCase);
}

std::string exportCellText(const Value& v) { return v.isNull() || v.isEmpty() ? std::string() : textOf(v); }

// A selected LEA with its ids as numbers and the text that names it in the report.
struct ExportLeaIds {
    int32_t county = 0;
    int32_t district = 0;
    int32_t school = 0;
    std::string districtText;
};

// The selection's ids as whole numbers; an id beyond 32 bits is an overflow (error 6), as the old
// CLng has it, never a number made up by the cast.
ExportLeaIds exportLeaIds(const AsciiExportLea& lea) {
    auto id = [](const std::string& text) { return CLng(Value(Val(text))); };
    return {id(lea.countyId), id(lea.districtId), id(lea.schoolId), lea.districtId};
}

// The LEA as the refusal names it: the district, and the school after a dash when there is one.
std::string exportLeaName(const ExportLeaIds& lea) {
    return lea.school == 0 ? lea.districtText : lea.districtText + "-" + Format(Value(lea.school), "0000000");
}

// A value of a text column that would split the record line or end it early.
class ExportRefusal {
public:
    ExportRefusal(std::string lea, std::string column) : lea_(std::move(lea)), column_(std::move(column)) {}
    std::string text() const { return asciiExportRefusalText(lea_, column_); }

private:
    std::string lea_;
    std::string column_;
};

// The rows of one group as the data query gave them, with the places of the LEA key columns.
struct ExportGroupRows {
    std::string name;  // as the file spells it
    std::vector<std::string> columns;
    std::vector<std::vector<Value>> rows;
    int county = -1, district = -1, school = -1, year = -1, period = -1;

    bool belongsTo(const std::vector<Value>& row, const ExportLeaIds& lea, bool withSchool, int32_t y, int32_t p) const {
        auto is = [&](int at, int32_t want) {
            if (at < 0) return false;
            const Value& v = row[static_cast<size_t>(at)];
            return !v.isNull() && !v.isEmpty() && CLng(v) == want;
        };
        return is(county, lea.county) && is(district, lea.district) && is(year, y) && is(period, p) &&
               (!withSchool || is(school, lea.school));
    }
};

// The scope of the logged-on user's group: which rows of the county a user may export, and their order.
struct ExportScope {
    std::string condition;
    std::vector<Value> params;
    std::vector<std::string> order;
};

ExportScope exportScopeOf(int32_t logonGroup, const ExportLeaIds& first) {
    switch (logonGroup) {
        case 2:
        case 5:
        case 7: return {"", {}, {"COUNTY_ID", "PERIOD_ID"}};
        case 3: return {" AND F.SCHOOL_DISTRICT_ID = ?", {Value(first.district)}, {"COUNTY_ID", "PERIOD_ID", "SCHOOL_DISTRICT_ID"}};
        case 4:
            return {" AND F.SCHOOL_DISTRICT_ID = ? AND F.SCHOOL_ID = ?",
                    {Value(first.district), Value(first.school)},
                    {"COUNTY_ID", "PERIOD_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"}};
        default: return {};
    }
}

// Reads a group's rows: the table's columns in their order, for the fiscal year and period, in the
// first selected LEA's county unless the table is read for the whole state, within the user's scope.
ExportGroupRows readExportGroup(Database& db, const std::string& fileName, bool wholeState, const AsciiExportRequest& request,
                                const ExportLeaIds& first) {
    ExportGroupRows group;
    group.name = fileName;
    TableCols catalogue;
    group.columns = catalogue.getCols(fileName).texts();
    if (group.columns.empty()) throw DbError("no such table: " + fileName);

    std::string select;
    for (const std::string& c : group.columns) select += (select.empty() ? "" : ", ") + std::string("F.") + quoteIdentifier(c);
    std::string sql = "SELECT " + select + " FROM " + quoteIdentifier(fileName) + " F WHERE ";
    std::vector<Value> params;
    if (!wholeState) {
        sql += "F.COUNTY_ID = ? AND ";
        params.push_back(Value(first.county));
    }
    sql += "F.FISCAL_YEAR = ? AND F.PERIOD_ID = ?";
    params.push_back(Value(request.year));
    params.push_back(Value(request.period));
    ExportScope scope = exportScopeOf(request.logonUserGroup, first);
    sql += scope.condition;
    params.insert(params.end(), scope.params.begin(), scope.params.end());
    // Rows that tie on the user's order keep the order of their key.
    std::vector<std::string> order = scope.order;
    for (const std::string& key : catalogue.getPKeys(fileName).texts())
        if (std::none_of(order.begin(), order.end(), [&](const std::string& o) { return exportSameNoCase(o, key); })) order.push_back(key);
    for (size_t i = 0; i < order.size(); ++i) sql += (i ? ", F." : " ORDER BY F.") + quoteIdentifier(order[i]);

    auto rs = db.query(sql, params);
    const int n = rs->fieldCount();
    for (; !rs->eof(); rs->moveNext()) {
        std::vector<Value> row;
        row.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row.push_back(rs->value(i));
        group.rows.push_back(std::move(row));
    }
    for (int i = 0; i < static_cast<int>(group.columns.size()); ++i) {
        const std::string up = exportUpper(group.columns[static_cast<size_t>(i)]);
        if (up == "COUNTY_ID") group.county = i;
        else if (up == "SCHOOL_DISTRICT_ID") group.district = i;
        else if (up == "SCHOOL_ID") group.school = i;
        else if (up == "FISCAL_YEAR") group.year = i;
        else if (up == "PERIOD_ID") group.period = i;
    }
    return group;
}

std::string exportHeaderLine(Database& db, const ExportGroupRows& group, int32_t formNo) {
    std::string line = group.name + ",";
    const std::vector<std::string> labels = asciiExportLabels(db, group.columns, formNo);
    for (size_t i = 0; i < labels.size(); ++i) line += (i ? "," : "") + labels[i];
    return line + kExportCrLf;
}

// A record line: the table name, then each value's one text form. A text that holds the separator
// or a line break would shift or split the columns that the import counts, so it refuses the export.
std::string exportRecordLine(const ExportGroupRows& group, const std::vector<Value>& row, const ExportLeaIds& lea) {
    std::string line = group.name;
    for (size_t i = 0; i < row.size(); ++i) {
        const std::string text = exportCellText(row[i]);
        if (row[i].isString() && text.find_first_of(",\r\n") != std::string::npos) throw ExportRefusal(exportLeaName(lea), group.columns[i]);
        line += "," + text;
    }
    return line + kExportCrLf;
}

// The LEA's line of the report body.
std::string exportLeaLine(const ExportLeaIds& lea, bool selpaWide, std::optional<int> records) {
    std::string middle;
    std::string blanks = selpaWide ? "      " : " ";
    if (lea.school != 0) {
        middle = selpaWide ? "(" + std::to_string(lea.school) + ")" : "-" + Format(Value(lea.school), "0000000");
        blanks = " ";
    }
    const std::string tail = records ? "-- Number of Records Exported = " + std::to_string(*records) : "-- No Record(s) to Export.";
    return "\tLEA: " + lea.districtText + middle + blanks + tail + kExportCrLf;
}

std::string exportDisplayName(std::string name) {
    std::replace(name.begin(), name.end(), '/', ' ');
    std::replace(name.begin(), name.end(), '"', ' ');
    return name;
}

// An export with nothing to write leaves no file of that name; a device or pipe the user named is
// no file, and stays.
void exportRemoveQuietly(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::status(path, ec))) std::filesystem::remove(path, ec);
}

}  // namespace

std::vector<std::string> asciiExportChildTables(const std::string& tableName) {
    const std::string up = exportUpper(tableName);
    if (up == "ATTCSBGCOE") return {"AttCsBgCoeAda"};
    if (up == "INFANTFUNDING") return {"InfantFundingAllocation", "InfantFundingTransfer"};
    if (up == "ATTCOE") return {"AeCoe"};
    return {};
}

std::string asciiExportRefusalText(const std::string& leaText, const std::string& column) {
    return "The ASCII file cannot be written: the value of " + column + " for LEA " + leaText +
           " contains a comma or a line break, which would move the values after it into other columns. "
           "Nothing was exported.";
}

std::vector<std::string> asciiExportLabels(Database& db, const std::vector<std::string>& columns, int32_t formNo) {
    struct ScreenLine {
        std::string column, lineName, field;
    };
    std::vector<ScreenLine> lines;
    auto rs = db.query("SELECT COLUMN_NO, LINE_NAME, FIELD_NAME FROM TABLE_INFO WHERE PAGE_NO = ? ORDER BY LINE_ORDER, COLUMN_NO",
                       {Value(formNo)});
    for (; !rs->eof(); rs->moveNext())
        lines.push_back({exportCellText(rs->value(0)), exportCellText(rs->value(1)), exportCellText(rs->value(2))});
    const bool twoColumns =
        std::any_of(lines.begin(), lines.end(), [](const ScreenLine& l) { return exportSameNoCase(l.column, "B"); });

    std::vector<std::string> labels;
    labels.reserve(columns.size());
    for (const std::string& c : columns) {
        auto hit = std::find_if(lines.begin(), lines.end(), [&](const ScreenLine& l) { return exportSameNoCase(l.field, c); });
        if (hit == lines.end() || hit->lineName.empty() || exportKeepsColumnName(hit->field)) {
            labels.push_back(c);
            continue;
        }
        std::string label = hit->lineName;
        if (twoColumns) label += hit->column == "A" ? "-E" : "-H";
        labels.push_back(label);
    }
    return labels;
}

AsciiExportOutcome exportAsciiTable(const AsciiExportRequest& request) {
    AsciiExportOutcome out;
    out.displayName = exportDisplayName(request.displayName);
    if (request.leas.empty()) return out;

    const std::string folder = programFolder() + "/Export";
    std::error_code ec;
    {
        const MadeAsFolderOwner owner(programFolder());
        std::filesystem::create_directories(folder, ec);
    }
    const std::optional<std::string> chosen =
        MessageService::saveFileName("Text (*.txt)|*.txt", {}, folder + "/" + out.displayName);
    if (!chosen || chosen->empty()) return out;
    out.filePath = *chosen;

    Database& db = gAdoUtils().Conn();
    std::vector<ExportLeaIds> leas;
    for (const AsciiExportLea& l : request.leas) leas.push_back(exportLeaIds(l));
    const ExportLeaIds& first = leas.front();
    const bool selpaWide = exportIsSelpaWide(request.tableName);
    const bool districtLevel = exportIsDistrictLevel(request.tableName);
    if (selpaWide) out.footnote = kExportSelpaFootnote;

    ExportGroupRows table = readExportGroup(db, request.tableName, selpaWide, request, first);
    if (table.rows.empty()) {
        for (const ExportLeaIds& lea : leas) out.body += exportLeaLine(lea, selpaWide, std::nullopt);
        exportRemoveQuietly(out.filePath);
        out.end = AsciiExportOutcome::End::NothingToExport;
        return out;
    }

    std::string file;
    std::vector<int> tableRecords(leas.size(), 0), childRecords(leas.size(), 0);
    try {
        file = exportHeaderLine(db, table, request.formNo);
        for (size_t i = 0; i < leas.size(); ++i)
            for (const auto& row : table.rows)
                if (table.belongsTo(row, leas[i], !districtLevel, request.year, request.period)) {
                    file += exportRecordLine(table, row, leas[i]);
                    ++tableRecords[i];
                }
        // Each child group holds the child rows of every selected LEA, and is left out when none has any.
        for (const std::string& childName : asciiExportChildTables(request.tableName)) {
            ExportGroupRows child = readExportGroup(db, childName, exportIsInfantChild(childName), request, first);
            bool headerWritten = false;
            for (size_t i = 0; i < leas.size(); ++i)
                for (const auto& row : child.rows) {
                    if (!child.belongsTo(row, leas[i], true, request.year, request.period)) continue;
                    if (!headerWritten) {
                        file += std::string("End") + kExportCrLf + exportHeaderLine(db, child, request.formNo);
                        headerWritten = true;
                    }
                    file += exportRecordLine(child, row, leas[i]);
                    ++childRecords[i];
                }
        }
    } catch (const ExportRefusal& refusal) {
        MessageService::exclamation(refusal.text());
        out.end = AsciiExportOutcome::End::Refused;
        return out;
    }

    bool anyTableRecords = false;
    for (size_t i = 0; i < leas.size(); ++i) {
        const int records = tableRecords[i] + childRecords[i];
        out.body += exportLeaLine(leas[i], selpaWide, records > 0 ? std::optional<int>(records) : std::nullopt);
        anyTableRecords = anyTableRecords || tableRecords[i] > 0;
    }
    if (!anyTableRecords) {
        exportRemoveQuietly(out.filePath);
        out.end = AsciiExportOutcome::End::NothingToExport;
        return out;
    }

    const QString path = QString::fromStdString(out.filePath);
    QString failure;
    if (!writeWholeFile(path, QByteArray(file.data(), static_cast<qsizetype>(file.size())), &failure)) {
        MessageService::exclamation(failure.toStdString());
        out.end = AsciiExportOutcome::End::NotWritten;
        return out;
    }
    out.end = AsciiExportOutcome::End::Written;
    return out;
}

std::string asciiExportReport(const AsciiExportOutcome& outcome, const std::string& date, const std::string& startTime) {
    std::string report = "Export Date & Time: " + date + "  " + startTime + kExportCrLf + kExportCrLf;
    const bool written = outcome.end == AsciiExportOutcome::End::Written;
    if (written) report += "ASCII Data FileName: " + outcome.filePath + kExportCrLf + kExportCrLf;
    report += "Export Group: " + outcome.displayName + kExportCrLf + outcome.body + kExportCrLf + kExportCrLf +
              "Export Operation Completed.";
    if (written) report += std::string(kExportCrLf) + kExportCrLf + kExportCrLf + outcome.footnote;
    return report;
}

}  // namespace corvanta::interchange
