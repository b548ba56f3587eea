#pragma once
// Fixture of the validation engine's tests: a SQLite file with the engine's own form tables (the
// schema files of the source tree), a small form catalogue and whatever tables a test adds; the
// engine loaded from the program folder as the program loads it; the error rows read back.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engines/interface/database.h"
#include "engines/interface/engine_interface.h"
#include "engines/interface/params.h"
#include "engines/interface/recordset.h"
#include "support/neighbours.h"
#include "support/temp_dir.h"

namespace corvanta::testing {

// Catalogue rows of the fixture: (Form_No, Form_Name).
inline constexpr const char* kValidateCatalogue =
    "CREATE TABLE KVR_TOLV_FORMS (FORM_NO INTEGER NOT NULL, FORM_NAME TEXT(50) COLLATE NOCASE, PRIMARY KEY (FORM_NO));"
    "INSERT INTO KVR_TOLV_FORMS VALUES (21, 'ATT_SD'), (50, 'CS_BA'), (58, 'CountyRevenueLimitFormO'),"
    " (89, 'SpedTaxAlloc'), (90, 'SelpaAdaAlloc'), (95, 'RocpSchool'), (102, 'InfantFunding'),"
    " (103, 'SeCostPool'), (104, 'SeNpsLci'), (105, 'SeSnf'), (110, 'BRL_SD_NSCHS_ADA'),"
    " (111, 'BRL_SD_NSES_ADA'), (112, 'BRL_SD_NSHS_ADA');";

// One error row as the caller reads it.
struct ErrorRow {
    std::string tableName, fieldName, whereClause, errorCheck, lineName, message, type, whereDescription,
        lineName2, caption, columnNo;
    Value fiscalYear, periodId, countyId, districtId, schoolId, formNo, resCounty, resDistrict, caption2;
    // "A-10 W TotalNonPubSinglePlace: Must be greater than Zero"
    std::string brief() const;
    // The five keys as text: "2003/2/1/61119/0", "-" for each Null.
    std::string keys() const;
};

std::vector<ErrorRow> readErrorRows(Recordset& errors);
std::vector<std::string> briefs(Recordset& errors);

class ValidateFixture {
public:
    // `sql` runs after the engine's form tables and the catalogue are made.
    explicit ValidateFixture(const std::string& sql = "");

    Database& db() { return *db_; }
    const std::string& path() const { return path_; }
    std::string connectString() const;

    // The rows a screen would hand over.
    std::unique_ptr<Recordset> rows(const std::string& sql) { return db_->query(sql); }

    // The engine as the program creates it, its connection string set to this fixture.
    std::unique_ptr<clsValidate> engine() const;
    // A new engine object whose connection string is left as the thread has it.
    static std::unique_ptr<clsValidate> engineWithoutConnection();
    // One edit check through a new engine object. With `neighbourKeys`, the rows put in place since
    // the last check get their neighbours first (see neighbours.h): a rule that reads another table
    // by the row's keys and leaves one out reads them.
    std::unique_ptr<Recordset> validate(const std::string& table, Recordset& rows, Params* params = nullptr);
    // The same for a table's rows selected by `where` (with its ORDER BY, if any), the neighbours
    // left out.
    std::unique_ptr<Recordset> validateTable(const std::string& table, const std::string& where = "",
                                             Params* params = nullptr);

    // None by default: many tests check rows of several years, periods and LEAs side by side.
    unsigned neighbourKeys = 0;
    static constexpr unsigned kRuleNeighbours =
        kOtherCounty | kOtherDistrict | kLaterPeriods | kEarlierPeriods | kPriorYear;

private:
    void addNeighboursOfNewRows(int32_t period);

    TempDir dir_;
    std::string path_;
    std::shared_ptr<Database> db_;
    std::map<std::string, int64_t> seen_;                     // per table: rows up to it have neighbours
    std::map<std::string, std::vector<int64_t>> neighbours_;  // per table: the rowids of the neighbours
};

}  // namespace corvanta::testing
