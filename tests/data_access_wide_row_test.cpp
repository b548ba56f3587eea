// The wide-row writer on real SQLite files: runs of 30 columns behind the key, a missing row
// created, a stored row updated column by column, unsaved values and Nulls written, one
// transaction for the whole row.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>

#include "core/wide_row_writer.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "engines/interface/vb_error.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace data_access_wide_row_test {

using namespace corvanta;

namespace {

// A form table of five key columns and `n` data columns D1..Dn (and CERT_KEY when asked).
std::string wideTable(const std::string& name, int n) {
    std::string sql = "CREATE TABLE " + name +
                      " (FISCAL_YEAR INTEGER NOT NULL, PERIOD_ID INTEGER NOT NULL, COUNTY_ID INTEGER NOT NULL,"
                      " SCHOOL_DISTRICT_ID INTEGER NOT NULL, SCHOOL_ID INTEGER NOT NULL";
    for (int i = 1; i <= n; ++i) sql += ", D" + std::to_string(i) + " DOUBLE";
    return sql + ", PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID));";
}

class WideRowWriterTest : public ::testing::Test {
protected:
    void open(int columns) {
        path = dir.file("wide.db");
        corvanta::testing::makeDatabase(path, wideTable("ATT_CS_RL", columns) +
                                                  "CREATE TABLE ATT_CS_BG_U (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER,"
                                                  " COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER,"
                                                  " RES_COUNTY_ID INTEGER, RES_SCHOOL_DISTRICT_ID INTEGER, TYPE INTEGER,"
                                                  " FORM_NO INTEGER, A DOUBLE, CERT_KEY INTEGER);");
        db = Database::open(path);
    }
    // Statements the writer sends, counted by the kind of their first word.
    int statements(const char* kind) {
        int n = 0;
        for (const std::string& s : trace) n += s.rfind(kind, 0) == 0;
        return n;
    }
    void traceStatements() {
        sqlite3_trace_v2(db->handle(), SQLITE_TRACE_STMT, [](unsigned, void* ctx, void* stmt, void*) -> int {
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
            if (sql) static_cast<WideRowWriterTest*>(ctx)->trace.emplace_back(sql);
            return 0;
        }, this);
    }

    corvanta::testing::TempDir dir;
    std::string path;
    std::shared_ptr<Database> db;
    std::vector<std::string> trace;
};

TEST_F(WideRowWriterTest, RunsOfThirtyColumnsNoEmptyRunAfterAFullOne) {
    // Data columns -> (INSERT, UPDATE) statements for a row not yet stored.
    const struct { int columns; int inserts; int updates; } cases[] = {{1, 1, 0}, {30, 1, 0}, {31, 1, 1}, {60, 1, 1}, {61, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        trace.clear();
        open(c.columns);
        auto rs = db->query("SELECT * FROM ATT_CS_RL");
        rs->addNew();
        const int values[] = {2003, 2, 7, 61004, 730003};
        for (int i = 0; i < 5; ++i) rs->setValue(i, Value(values[i]));
        for (int i = 1; i <= c.columns; ++i) rs->setValue("D" + std::to_string(i), Value(i * 1.5));
        traceStatements();
        SplitAndUpdateTable(*db, "ATT_CS_RL", *rs);
        EXPECT_EQ(statements("INSERT"), c.inserts);
        EXPECT_EQ(statements("UPDATE"), c.updates);
        EXPECT_EQ(CDbl(db->scalar("SELECT COUNT(*) FROM ATT_CS_RL")), 1);
        EXPECT_EQ(CDbl(db->scalar("SELECT D" + std::to_string(c.columns) + " FROM ATT_CS_RL")), c.columns * 1.5);
        // The source is left as it was: its change still pending, still on its row.
        EXPECT_TRUE(rs->hasPendingChanges());
        EXPECT_EQ(rs->absolutePosition(), 1);
        db.reset();
        std::remove(path.c_str());
    }
}

TEST_F(WideRowWriterTest, StoredRowUpdatedOnlyInTheSourcesColumnsNullsWritten) {
    open(40);
    db->execute("INSERT INTO ATT_CS_RL (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, D1, D2, D35)"
                " VALUES (2003, 2, 7, 61004, 730003, 1, 2, 35)");
    db->execute("INSERT INTO ATT_CS_RL (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, D1)"
                " VALUES (2003, 1, 7, 61004, 730003, 9)");
    // A narrower source: D35 is not among its fields and must stay; D2 set to Null.
    auto rs = db->query("SELECT FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, D1, D2, D40, "
                        "D1 * 2 AS NOT_A_COLUMN FROM ATT_CS_RL WHERE PERIOD_ID = 2");
    rs->setValue("D1", Value(11.25));
    rs->setValue("D2", Value());
    rs->setValue("D40", Value(40));
    SplitAndUpdateTable(*db, "ATT_CS_RL", *rs);
    auto after = db->query("SELECT D1, D2, D35, D40 FROM ATT_CS_RL WHERE PERIOD_ID = 2");
    EXPECT_EQ(CDbl(after->value("D1")), 11.25);
    EXPECT_TRUE(after->value("D2").isNull());
    EXPECT_EQ(CDbl(after->value("D35")), 35);
    EXPECT_EQ(CDbl(after->value("D40")), 40);
    EXPECT_EQ(CDbl(db->scalar("SELECT D1 FROM ATT_CS_RL WHERE PERIOD_ID = 1")), 9);  // other key untouched
}

TEST_F(WideRowWriterTest, NineKeyTableRowsDifferingInResidenceTypeOrFormAreDistinct) {
    open(1);
    auto rs = db->query("SELECT * FROM ATT_CS_BG_U");
    const int base[] = {2003, 2, 7, 61004, 730003, 7, 61001, 1, 42};
    for (int variant = 5; variant < 9; ++variant) {
        rs->addNew();
        for (int i = 0; i < 9; ++i) rs->setValue(i, Value(i == variant ? base[i] + 1 : base[i]));
        rs->setValue("A", Value(variant));
        SplitAndUpdateTable(*db, "ATT_CS_BG_U", *rs);
    }
    EXPECT_EQ(CDbl(db->scalar("SELECT COUNT(*) FROM ATT_CS_BG_U")), 4);
    EXPECT_EQ(CDbl(db->scalar("SELECT SUM(A) FROM ATT_CS_BG_U")), 5 + 6 + 7 + 8);
}

TEST_F(WideRowWriterTest, KeysGivenByTheCallerAndARefusedRunLeavesNothing) {
    open(31);
    auto rs = db->query("SELECT * FROM ATT_CS_RL");
    rs->addNew();
    for (int i = 1; i <= 31; ++i) rs->setValue("D" + std::to_string(i), Value(i));
    // Batch step: the key comes from the step's LEA, not from the row (whose keys are Null).
    SplitAndUpdateTable(*db, "ATT_CS_RL", *rs, wideRowKeyColumns("ATT_CS_RL"),
                        {Value(2003), Value(2), Value(7), Value(61004), Value(0)});
    EXPECT_EQ(CDbl(db->scalar("SELECT D31 FROM ATT_CS_RL WHERE SCHOOL_DISTRICT_ID = 61004 AND SCHOOL_ID = 0")), 31);

    // The second run fails (a trigger refuses it): the first run does not stay behind.
    db->executeScript("CREATE TRIGGER refuse BEFORE UPDATE OF D31 ON ATT_CS_RL BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    rs->setValue("D1", Value(100));
    EXPECT_THROW(SplitAndUpdateTable(*db, "ATT_CS_RL", *rs, wideRowKeyColumns("ATT_CS_RL"),
                                     {Value(2003), Value(2), Value(7), Value(61004), Value(0)}),
                 VbError);
    EXPECT_EQ(CDbl(db->scalar("SELECT D1 FROM ATT_CS_RL")), 1);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(WideRowWriterTest, UnknownTablesAreRefused) {
    open(1);
    auto rs = db->query("SELECT * FROM ATT_CS_RL");
    rs->addNew();
    EXPECT_THROW(SplitAndUpdateTable(*db, "ATT_SD", *rs), VbError);
    EXPECT_THROW(SplitAndUpdateTable(*db, "NO_SUCH_TABLE", *rs, {"FISCAL_YEAR"}), VbError);
    EXPECT_EQ(CDbl(db->scalar("SELECT COUNT(*) FROM ATT_CS_RL")), 0);
}

}  // namespace

}  // namespace data_access_wide_row_test
