#pragma once
// Fixture of the report tests: the shared-services fixture plus no printer (unless a test says
// otherwise), a fixed print time, in-memory row sets, the edit-check log table and PDF text.
#include <QDateTime>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "printing/display_list.h"
#include "support/core_fixture.h"

namespace corvanta::testing {

class ReportFixture : public CoreFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // 14 March 2004, 2:05:09 PM: what %d and %T print in these tests.
    static QDateTime printTime();
    // Texts of the message boxes shown so far.
    std::vector<std::string> messageTexts() const { return messages->texts(); }
};

// A detached row set held in memory: fields (name, type), then rows of values.
std::unique_ptr<Recordset> memoryRows(const std::vector<std::pair<std::string, FieldType>>& fields,
                                      const std::vector<std::vector<Value>>& rows);

// The edit-check log table, columns in the order the log's insert fills them.
extern const char* const kErrorLogTable;

struct ErrorLogRow {
    int schoolId = 0;
    std::string fieldName;
    std::string whereClause;
    std::string lineName;
    std::string message;
    std::string type = "E";
    Value resCounty = Value::null();
    Value resDistrict = Value::null();
    int formNo = 21;
};
// Creates `path` with Error_Log holding the rows (fiscal year 2003, P-2, county 1, district 1234).
std::shared_ptr<Database> makeErrorLogDb(const std::string& path, const std::vector<ErrorLogRow>& rows);

// The text of a PDF as pdftotext reads it (layout kept); empty when the tool fails.
std::string pdfText(const std::string& path, int firstPage = 0, int lastPage = 0);
// The first match of `prefix` in `pdfinfo` output, the rest of its line; empty when none.
std::string pdfInfo(const std::string& path, const std::string& prefix);

}  // namespace corvanta::testing
