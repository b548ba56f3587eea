/*
 * Supplies report tests with rows, a log database and the text of finished PDFs. The fixture
 * replaces the printer probe for the length of a test, while the free functions keep no state
 * between calls. Both PDF readers go through run(), which turns a failed tool into an empty
 * string, so a test sees missing text rather than an error.
 */
#include "support/report_fixture.h"

#include <QProcess>
#include <QStringList>
#include <filesystem>

#include "printing/printer_access.h"
#include "support/watchdog.h"

namespace corvanta::testing {

void ReportFixture::SetUp() {
    CoreFixture::SetUp();
    printing::setPrinterProbe([] { return false; });
}

void ReportFixture::TearDown() {
    // An empty function takes the test's probe out again, so that it doesn't reach into the next
    // test.
    printing::setPrinterProbe({});
    CoreFixture::TearDown();
}

QDateTime ReportFixture::printTime() { return QDateTime(QDate(2004, 3, 14), QTime(14, 5, 9)); }

// Each row gives its values in the order of `fields`, as they are matched by position and not by
// name.
std::unique_ptr<Recordset> memoryRows(const std::vector<std::pair<std::string, FieldType>>& fields,
                                      const std::vector<std::vector<Value>>& rows) {
    std::vector<FieldInfo> infos;
    for (const auto& [name, type] : fields) {
        FieldInfo f;
        f.name = name;
        f.type = type;
        infos.push_back(f);
    }
    auto rs = std::make_unique<Recordset>(std::move(infos), "memory");
    for (const auto& row : rows) rs->appendLoadedRow(row);
    return rs;
}

const char* const kErrorLogTable =
    "CREATE TABLE Error_Log (FiscalYear INTEGER, PeriodID INTEGER, CountyID INTEGER, SchoolDistrictID INTEGER, "
    "SchoolID INTEGER, TableName TEXT(30) COLLATE NOCASE, FieldName TEXT(64) COLLATE NOCASE, "
    "WhereClause TEXT(255) COLLATE NOCASE, ErrorCheck TEXT(70) COLLATE NOCASE, FormNum INTEGER, Type INTEGER, "
    "EntityID INTEGER, LineName TEXT(10) COLLATE NOCASE, ErrorMsg MEMO COLLATE NOCASE, "
    "ErrorType TEXT(20) COLLATE NOCASE, WhereClauseDescription TEXT(255) COLLATE NOCASE, ResCountyID INTEGER, "
    "ResSchoolID INTEGER);";

std::shared_ptr<Database> makeErrorLogDb(const std::string& path, const std::vector<ErrorLogRow>& rows) {
    // Rows of an earlier run must not remain, and the table is created without a check for an
    // existing one. A missing file is no error here.
    std::filesystem::remove(path);
    auto db = Database::create(path);
    db->executeScript(kErrorLogTable);
    // The insert names no columns, so the 18 values must keep the table's order; `whereClause`
    // fills both the clause and its description.
    for (const auto& r : rows)
        db->execute("INSERT INTO Error_Log VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                    {Value(int32_t{2003}), Value(int32_t{2}), Value(int32_t{1}), Value(int32_t{1234}),
                     Value(int32_t{r.schoolId}), Value("ATT_SD"), Value(r.fieldName), Value(r.whereClause), Value("."),
                     Value(int32_t{r.formNo}), Value(int32_t{0}), Value(int32_t{0}), Value(r.lineName),
                     Value(r.message), Value(r.type), Value(r.whereClause), r.resCounty, r.resDistrict});
    return db;
}

namespace {
std::string run(const QString& program, const QStringList& args) {
    WaitingFor waiting(program.toStdString() + " to end");
    QProcess p;
    p.start(program, args);
    // A program that can't start, runs past 30 seconds or ends with a nonzero code gives an empty
    // string, the same as one that prints nothing.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return p.readAllStandardOutput().toStdString();
}
}  // namespace

std::string pdfText(const std::string& path, int firstPage, int lastPage) {
    QStringList args{"-layout"};
    if (firstPage > 0) args << "-f" << QString::number(firstPage);
    if (lastPage > 0) args << "-l" << QString::number(lastPage);
    // The closing dash sends the text to standard output, where run() reads it. Pages 2 to 2 give
    // "-layout -f 2 -l 2 path -"; a page of 0 leaves its limit out.
    args << QString::fromStdString(path) << "-";
    return run("pdftotext", args);
}

std::string pdfInfo(const std::string& path, const std::string& prefix) {
    const std::string out = run("pdfinfo", {QString::fromStdString(path)});
    const auto at = out.find(prefix);
    if (at == std::string::npos) return {};
    // For the prefix "Pages:" the line "Pages:     3" gives "3". The search isn't tied to the
    // start of a line, so "size:" would also match within "Page size:".
    const auto start = out.find_first_not_of(' ', at + prefix.size());
    return out.substr(start, out.find('\n', at) - start);
}

}  // namespace corvanta::testing
