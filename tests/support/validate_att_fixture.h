#pragma once
// Fixture of the attendance forms' edit checks: the validation fixture with the attendance form
// tables of the program's schema and their catalogue rows, rows made by column name, and error
// rows read back as one line of text each.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engines/interface/params.h"
#include "support/calc_fixture.h"
#include "support/validate_fixture.h"

namespace corvanta::testing {

// The form tables of the district, county-office and charter attendance forms (the validation
// fixture makes the others) and the catalogue rows of their form numbers.
std::string attendanceFormTables();

class AttendanceFixture : public ValidateFixture {
public:
    // The file is thrown away after the test: rows need not wait for the disk.
    explicit AttendanceFixture(const std::string& sql = "") : ValidateFixture(attendanceFormTables() + sql) {
        db().execute("PRAGMA synchronous = OFF");
    }

    // One row of `table` for county 7, district 10001, school 0, 2003, P-2 (residence 7 / 10001),
    // every figure 0 unless `cells` (or `fill`) say otherwise; see insertRow.
    void add(const std::string& table, const Cells& cells, std::optional<int> fill = 0) {
        insertRow(db(), table, cells, fill);
    }
    // The edit check of the table's rows in key order, as the screens open them.
    std::unique_ptr<Recordset> check(const std::string& code, const std::string& table, Params* params = nullptr);
};

// "D-11 A E ELEM_COMM_AFTER_8TH_HR: Line D-11 must be less than or equal to line D-10"
std::string described(const ErrorRow& row);
std::vector<std::string> described(Recordset& errors);

// A row's caption and residence besides: "D-5 A | caption | 7/10002" ("-" for a Null residence).
std::string placed(const ErrorRow& row);

// The message of the one row a rule set's trap adds.
inline constexpr const char* kUnexpected = "Unexpected Error generated in Rule Validation Engine";

// A figure of a fixture row.
inline Value n(double v) { return Value(v); }

inline constexpr const char* kLabel =
    "Fiscal_Year = 2003 AND Period_ID = 2 AND County_ID = 7 AND School_District_ID = 10001 AND School_ID = 0";

}  // namespace corvanta::testing
