#pragma once
// Fixtures of the calculation engine's tests: the engine loaded from the program folder as the
// program loads it, and SQLite files with the form tables of the program's schema.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engines/interface/database.h"
#include "engines/interface/engine_interface.h"
#include "engines/interface/recordset.h"
#include "support/neighbours.h"
#include "support/temp_dir.h"

namespace corvanta::testing {

// Brastel.clsCalculate from CORVANTA_APP_DIR; fails the test when it cannot be created.
std::unique_ptr<clsCalculate> loadCalculationEngine();

// A database file with the tables of the given schema files (names in db/schema of the source tree).
std::shared_ptr<Database> makeSchemaDatabase(const std::string& path, const std::vector<std::string>& schemaFiles);

using Cells = std::vector<std::pair<std::string, Value>>;

// Inserts one row: key columns of one LEA (2003, period 2, county 7, district 10001, school 0,
// residence 7 / 10001, TYPE 1, FORM_NO 45, TaxType 1), every other numeric column `fill` (Null when
// there is none), CERT_KEY and texts Null; then `cells` by column name, without regard to case. A
// cell that names no column of the table is an error, so a misspelt fixture cannot pass unnoticed.
void insertRow(Database& db, const std::string& table, const Cells& cells, std::optional<int> fill = 0);

// Every row of the table in key order, as the screens open it: a detached batch recordset.
std::unique_ptr<Recordset> openTable(Database& db, const std::string& table);

// The cells of `base`, then those of `more`.
Cells with(Cells base, const Cells& more);

// A value as the calculation tests compare it: its text, "Null" for Null.
std::string calcText(const Value& v);

// A calculation test: the engine connected to a database file of the test's own, the rows a
// calculation ran on, and their values as the tests compare them.
class CalcEngineTest : public ::testing::Test {
protected:
    // A new file `<stem><n>.db` with the tables of the schema files, and the engine loaded afresh
    // and connected to it.
    void openSchemaDatabase(const std::string& stem, const std::vector<std::string>& schemaFiles);
    // A copy of the demo database, and the engine connected to it.
    void openDemoDatabase();
    // Runs `code` on the rows of `source`, kept in `rows`, with the batch's parameters; the
    // engine's answer. In a file of the test's own, the rows put in place since the last run get
    // their neighbours first (see neighbours.h; `neighbourKeys` says which); the run must leave
    // the neighbours as they were.
    int16_t calculate(const std::string& code, std::unique_ptr<Recordset> source, Params* params = nullptr);
    // ... on every row of `table` in key order.
    int16_t calculateTable(const std::string& code, const std::string& table, Params* params = nullptr);
    std::string at(const std::string& field) const { return calcText(rows->value(field)); }

    // The test afresh: a new file and engine, as at its start.
    void restart() {
        TearDown();
        SetUp();
    }
    // A row of `table` as insertRow makes it, its other numeric columns Null; with `filled`, 0.
    void row(const std::string& table, const Cells& cells) { insertRow(*db, table, cells, std::nullopt); }
    void filled(const std::string& table, const Cells& cells) { insertRow(*db, table, cells, 0); }
    // The Preload row of an LEA of the type, outside ROC/P.
    void preload(int leaType, const Cells& cells) { row("Preload", with({{"LEA_TYPE", leaType}, {"ROP", 0}}, cells)); }
    // Seeds the result row with its keys and runs the code on the table's rows.
    int16_t run(const std::string& code, const std::string& table, const Cells& keys = {}, Params* params = nullptr) {
        row(table, keys);
        return calculateTable(code, table, params);
    }

    unsigned neighbourKeys = kOtherCounty | kOtherDistrict | kLaterPeriods | kEarlierPeriods | kPriorYear;
    // A county office's calculations gather the rows of its county's districts (and ROC/P those of
    // its member districts): another district is no neighbour of theirs.
    static constexpr unsigned kCountyNeighbours = kOtherCounty | kLaterPeriods | kEarlierPeriods | kPriorYear;
    // Lines on the year's share take every period of the year.
    static constexpr unsigned kYearShareNeighbours = kOtherCounty | kOtherDistrict | kPriorYear;
    TempDir dir;
    int files = 0;
    std::string path;
    std::shared_ptr<Database> db;
    std::unique_ptr<clsCalculate> engine;
    std::unique_ptr<Recordset> rows;

private:
    void connectEngine();
    void addNeighboursOfNewRows(int32_t period);
    std::string neighboursText();

    bool ownFile_ = false;
    std::map<std::string, int64_t> seen_;                     // per table: rows up to it have neighbours
    std::map<std::string, std::vector<int64_t>> neighbours_;  // per table: the rowids of the neighbours
};

// A calculation test on one charter's rows.
class CharterCalcTest : public CalcEngineTest {
protected:
    explicit CharterCalcTest(int32_t charter) : charter_(charter) {}

    // A row of the charter (the key defaults of insertRow otherwise); `cells` override.
    void charterRow(const std::string& table, const Cells& cells, std::optional<int> fill = 0);
    // The directory's open charter row approved by the state board, and its funding factor when
    // there is one.
    void approvedAt(std::optional<double> percent);

    const int32_t charter_;
};

}  // namespace corvanta::testing
