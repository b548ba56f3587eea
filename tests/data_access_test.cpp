// The shared connection, the recordset access class and the column catalogue on real SQLite files.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "core/ado_utils.h"
#include "core/data_access.h"
#include "core/table_cols.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace data_access_test {

using namespace corvanta;

namespace {

// Runs the shared connection, the recordset access class and the column catalogue against two
// small SQLite files, checking each result through a fresh query or a second connection. The
// fixture's `file` string decides which database is in use, and a test switches databases by
// assigning it. Creating an `AdoUtils` also writes the global connect string, so tests that pass
// `gConnectString()` create one first. The three KEYED_T rows have (PERIOD_ID, COUNTY_ID) of
// (1,1), (2,1) and (2,2), and the expected counts below follow from them.
const char* kSchema = R"(
CREATE TABLE ORDERED_T (B TEXT(10) COLLATE NOCASE, A INTEGER, C DOUBLE);
CREATE TABLE KEYED_T (
  SCHOOL_ID INTEGER NOT NULL, FISCAL_YEAR INTEGER NOT NULL, PERIOD_ID INTEGER NOT NULL, COUNTY_ID INTEGER NOT NULL,
  AMOUNT DECIMAL(19,4), NOTE MEMO, OK YESNO, FEE CURRENCY, WHEN_DONE DATETIME, NAME TEXT(10) COLLATE NOCASE,
  PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID));
INSERT INTO KEYED_T (SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, NAME) VALUES (0, 2003, 1, 1, 'one');
INSERT INTO KEYED_T (SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, NAME) VALUES (0, 2003, 2, 1, 'two');
INSERT INTO KEYED_T (SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, NAME) VALUES (0, 2003, 2, 2, 'two');
)";

class DataLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        main = dir.file("QELLEA.db");
        recon = dir.file("QELLEA_Recon.db");
        corvanta::testing::makeDatabase(main, kSchema);
        corvanta::testing::makeDatabase(recon, "CREATE TABLE RECON_ONLY (Z INTEGER, PRIMARY KEY (Z));");
        file = main;
        // The lambda reads `file` at each call rather than capturing its value, so an assignment
        // in mid-test takes effect at the next lookup.
        setMdbFileSource([this] { return file; });
    }
    // The source holds `this`, so it is cleared before the fixture goes away; otherwise a later
    // lookup would read a destroyed object.
    void TearDown() override { setMdbFileSource(nullptr); }

    corvanta::testing::TempDir dir;
    std::string main, recon, file;
};

std::string joined(const MyCollection& c) { return c.Join("|"); }

TEST_F(DataLayerTest, CreationSetsTheConnectStringOfTheFileInUse) {
    AdoUtils shared;
    EXPECT_EQ(shared.ConnectString, connectStringFor(main));
    EXPECT_EQ(gConnectString(), connectStringFor(main));
    file = recon;  // reconciliation mode switched on
    shared.ResetMDBFile();
    EXPECT_EQ(shared.ConnectString, connectStringFor(recon));
    EXPECT_EQ(gConnectString(), connectStringFor(main));  // only a creation rewrites it
    AdoUtils second;
    EXPECT_EQ(gConnectString(), connectStringFor(recon));

    std::string path;
    shared.ResetMDBFile(path);
    EXPECT_EQ(path, recon);  // the empty argument receives the file in use
}

TEST_F(DataLayerTest, ConnectionReopensAfterClose) {
    AdoUtils shared;
    // Construction opens nothing; `Conn()` opens on demand, which is also why it works again after
    // `CloseConn()`.
    EXPECT_FALSE(shared.isOpen());
    EXPECT_EQ(textOf(shared.Conn().scalar("SELECT count(*) FROM KEYED_T")), "3");
    shared.CloseConn();
    shared.CloseConn();  // closing a closed connection does nothing
    EXPECT_FALSE(shared.isOpen());
    EXPECT_EQ(textOf(shared.Conn().scalar("SELECT count(*) FROM KEYED_T")), "3");
    EXPECT_TRUE(shared.isOpen());
}

// Whether this process has the file at `path` open.
bool openHere(const std::string& path) {
    // With the error code, a descriptor whose link can't be read gives an empty path, which
    // matches nothing, instead of throwing. The comparison is by exact path text, so `path` must
    // be spelled as the system reports it.
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec))
        if (std::filesystem::read_symlink(fd.path(), ec) == std::filesystem::path(path)) return true;
    return false;
}

// A close answers whether the file was closed: a statement of the connection left unfinished keeps
// it open, told with SQLite's reason, and it closes once the statement ends.
TEST_F(DataLayerTest, ACloseThatLeavesTheFileOpenAnswersFalse) {
    auto db = Database::open(main);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db->handle(), "SELECT * FROM KEYED_T", -1, &st, nullptr), SQLITE_OK);
    // One step of a three-row result leaves the statement in mid-read, which is what holds the
    // file open below.
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    ASSERT_TRUE(openHere(main));
    EXPECT_FALSE(db->close());
    EXPECT_EQ(db->closeFailure(), "unable to close due to unfinalized statements or unfinished backups");
    // The object counts as closed although the process still holds the file, so `isOpen()` alone
    // can't tell whether the file was released; the answer of `close()` can.
    EXPECT_FALSE(db->isOpen());
    EXPECT_TRUE(openHere(main)) << "answered false, yet the file was closed";
    sqlite3_finalize(st);
    EXPECT_FALSE(openHere(main));

    auto again = Database::open(main);
    EXPECT_EQ(textOf(again->scalar("SELECT count(*) FROM KEYED_T")), "3");
    EXPECT_TRUE(again->close());
    EXPECT_FALSE(openHere(main));
}

TEST_F(DataLayerTest, MissingDatabaseIsReportedAtOpen) {
    // Only the path is made here. The open must fail rather than create an empty database under
    // that name.
    file = dir.file("missing.db");
    AdoUtils shared;
    EXPECT_THROW(shared.OpenConn(), DbError);
    EXPECT_THROW(shared.Conn(), DbError);  // every later use tries again
    EXPECT_THROW(TableCols().getCols("KEYED_T"), DbError);
}

TEST_F(DataLayerTest, CatalogueListsAndFieldTypeClasses) {
    AdoUtils shared;
    EXPECT_EQ(joined(shared.getTables()), "ORDERED_T|KEYED_T");
    EXPECT_EQ(joined(shared.getFields("ordered_t")), "B|A|C");
    // SCHOOL_ID is the table's first column but not part of its key, so a list built from leading
    // columns would fail here.
    EXPECT_EQ(joined(shared.getPKFields("KEYED_T")), "FISCAL_YEAR|PERIOD_ID|COUNTY_ID");
    struct Case {
        const char* table;
        const char* field;
        const char* type;
    };
    // An empty table or field name answers NA, YESNO falls under OTHER, and the lower-case "a"
    // still finds column A. A name that is given but unknown throws instead, as checked after the
    // loop.
    const Case cases[] = {
        {"", "A", "NA"},           {"KEYED_T", "", "NA"},          {"KEYED_T", "AMOUNT", "NUMBER"},
        {"KEYED_T", "FEE", "NUMBER"}, {"KEYED_T", "OK", "OTHER"},  {"KEYED_T", "NOTE", "STRING"},
        {"KEYED_T", "NAME", "STRING"}, {"KEYED_T", "WHEN_DONE", "DATE"}, {"ORDERED_T", "a", "NUMBER"},
    };
    for (const auto& c : cases) EXPECT_EQ(shared.getFieldDataType(c.table, c.field), c.type) << c.table << "." << c.field;
    EXPECT_THROW(shared.getFieldDataType("KEYED_T", "NOPE"), VbError);

    // No insert in the schema gives AMOUNT a value, so the first row has a text NAME and a Null
    // AMOUNT.
    auto rs = shared.Conn().query("SELECT NAME, AMOUNT FROM KEYED_T");
    EXPECT_EQ(AdoUtils::getFieldDataTypeNew(rs->field(0), rs->value(0)), "STRING");
    EXPECT_EQ(AdoUtils::getFieldDataTypeNew(rs->field(1), rs->value(1)), "NA");  // Null, whatever the type
}

TEST_F(DataLayerTest, DlookupReadsTheFirstRow) {
    AdoUtils shared;
    // The field and the criteria are SQL text, so DISTINCT and a trailing ORDER BY both work.
    // Period 2 holds counties 1 and 2, and the descending order makes the first row's county 2.
    EXPECT_EQ(textOf(shared.Dlookup("DISTINCT NAME", "KEYED_T", "PERIOD_ID = ?", {Value(int32_t{2})})), "two");
    EXPECT_EQ(textOf(shared.Dlookup("COUNTY_ID", "KEYED_T", "PERIOD_ID = 2 ORDER BY COUNTY_ID DESC")), "2");
    // No matching row is an error here, not an empty value, and it is told apart from a statement
    // that SQLite refuses.
    EXPECT_THROW(shared.Dlookup("NAME", "KEYED_T", "PERIOD_ID = 9"), VbError);
    EXPECT_THROW(shared.Dlookup("NAME", "NO_TABLE", "1 = 1"), DbError);
}

TEST_F(DataLayerTest, ImmediateRecordsetOnTheSharedConnection) {
    AdoUtils shared;
    auto rs = shared.openRecordset("SELECT * FROM KEYED_T WHERE PERIOD_ID = ?", {Value(int32_t{1})});
    rs->setValue("NAME", Value("uno"));
    rs->update();
    // A second connection sees the new name, so `update()` has committed it without any further
    // call.
    EXPECT_EQ(textOf(Database::open(main)->scalar("SELECT NAME FROM KEYED_T WHERE PERIOD_ID = 1")), "uno");
}

TEST_F(DataLayerTest, ColumnCatalogueOrderAndKeys) {
    TableCols cols;
    EXPECT_EQ(joined(cols.getCols("ORDERED_T")), "B|A|C");  // the table's order, not alphabetical
    EXPECT_EQ(joined(cols.getPKeys("KEYED_T")), "FISCAL_YEAR|PERIOD_ID|COUNTY_ID");
    EXPECT_EQ(cols.getCols("NO_SUCH").Count(), 0);
    EXPECT_EQ(cols.getPKeys("NO_SUCH").Count(), 0);
    EXPECT_EQ(cols.getPKeys("ORDERED_T").Count(), 0);
    file = recon;  // reconciliation mode: the other file at the next call
    EXPECT_EQ(joined(cols.getCols("RECON_ONLY")), "Z");
    // KEYED_T exists only in the main file, so zero columns shows that nothing read from that file
    // is carried over.
    EXPECT_EQ(cols.getCols("KEYED_T").Count(), 0);
}

TEST_F(DataLayerTest, GetRecordsetIsDetachedFromThePassedConnection) {
    AdoUtils shared;
    DataAccess da;
    auto rs = da.GetRecordset("SELECT * FROM KEYED_T ORDER BY PERIOD_ID, COUNTY_ID", gConnectString(), shared.connection());
    // Closing before the first read proves that the rows were already loaded and need no
    // connection.
    shared.CloseConn();
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_EQ(textOf(rs->value("NAME")), "one");
    EXPECT_EQ(rs->activeConnection(), nullptr);

    // With no connection, one of its own; kept when asked to stay connected.
    auto own = da.GetRecordset("SELECT * FROM KEYED_T", gConnectString(), nullptr, true);
    ASSERT_NE(own->activeConnection(), nullptr);
    EXPECT_EQ(own->activeConnection()->path(), main);
    EXPECT_THROW(da.GetRecordset("SELECT * FROM NOPE", gConnectString()), DbError);
}

TEST_F(DataLayerTest, SubmitRecordsetWritesAndLeavesTheRecordsetDetached) {
    AdoUtils shared;
    DataAccess da;
    auto rs = da.GetRecordset("SELECT * FROM KEYED_T ORDER BY PERIOD_ID, COUNTY_ID", gConnectString(), shared.connection());
    // The change falls on period 1 and the delete on (2,1), the second row in this order, which
    // leaves two of the three rows.
    rs->setValue("AMOUNT", Value(Decimal::parse("33.3").value()));
    rs->moveNext();
    rs->deleteRow();
    da.SubmitRecordset(*rs, gConnectString(), shared.connection());
    EXPECT_EQ(rs->activeConnection(), nullptr);
    EXPECT_EQ(textOf(shared.Conn().scalar("SELECT AMOUNT FROM KEYED_T WHERE PERIOD_ID = 1")), "33.3");
    EXPECT_EQ(textOf(shared.Conn().scalar("SELECT count(*) FROM KEYED_T")), "2");

    // A failed write is told, and nothing of it lands.
    rs->moveFirst();
    // This change would succeed alone. It is submitted together with the faulty new row to show
    // that both are undone, the name staying "one".
    rs->setValue("NAME", Value("changed"));
    rs->addNew();
    rs->setValue("FISCAL_YEAR", Value(int32_t{2003}));  // PERIOD_ID and COUNTY_ID missing: NOT NULL fails
    EXPECT_THROW(da.SubmitRecordset(*rs, gConnectString()), DbError);
    EXPECT_EQ(textOf(shared.Conn().scalar("SELECT NAME FROM KEYED_T WHERE PERIOD_ID = 1")), "one");
}

TEST_F(DataLayerTest, ExecuteQueryAndZapTable) {
    DataAccess da;
    AdoUtils shared;
    da.ExecuteQuery("UPDATE KEYED_T SET NAME = ? WHERE COUNTY_ID = ?", gConnectString(), nullptr,
                    {Value("z"), Value(int32_t{2})});
    EXPECT_EQ(textOf(shared.Conn().scalar("SELECT NAME FROM KEYED_T WHERE COUNTY_ID = 2")), "z");
    EXPECT_THROW(da.ExecuteQuery("UPDATE NOPE SET X = 1", gConnectString()), DbError);

    // The filter removes (2,1) and (2,2), leaving one row; the call without a filter then empties
    // the table.
    EXPECT_TRUE(da.ZapTable("KEYED_T", gConnectString(), "PERIOD_ID = 2"));
    EXPECT_EQ(textOf(shared.Conn().scalar("SELECT count(*) FROM KEYED_T")), "1");
    EXPECT_TRUE(da.ZapTable("keyed_t", gConnectString()));
    EXPECT_EQ(textOf(shared.Conn().scalar("SELECT count(*) FROM KEYED_T")), "0");
    // A table name can't be bound as a parameter, so this text must be refused as a name.
    // ORDERED_T still existing shows that the second statement never ran.
    EXPECT_THROW(da.ZapTable("KEYED_T; DROP TABLE ORDERED_T", gConnectString()), DbError);
    EXPECT_TRUE(shared.Conn().tableExists("ORDERED_T"));
}

TEST_F(DataLayerTest, AddTableCopiesTheDefinitionOnly) {
    auto target = corvanta::testing::makeDatabase(dir.file("target.db"), "");
    DataAccess da;
    da.AddTable(*target, "KEYED_T");
    // In SQLite's table info, `pk` is the column's place in the primary key counted from 1, or 0
    // outside it, so the key's order is checked along with its columns.
    auto rs = target->query("SELECT name, type, pk FROM pragma_table_info('KEYED_T') ORDER BY cid");
    std::string got;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        got += textOf(rs->value(0)) + ":" + textOf(rs->value(1)) + ":" + textOf(rs->value(2)) + " ";
    // AMOUNT is declared DECIMAL(19,4) in the source and arrives as DOUBLE; the other columns keep
    // their declared types.
    EXPECT_EQ(got,
              "SCHOOL_ID:INTEGER:0 FISCAL_YEAR:INTEGER:1 PERIOD_ID:INTEGER:2 COUNTY_ID:INTEGER:3 AMOUNT:DOUBLE:0 "
              "NOTE:MEMO:0 OK:YESNO:0 FEE:CURRENCY:0 WHEN_DONE:DATETIME:0 NAME:TEXT(10):0 ");
    // The source table holds three rows, so a count of 0 shows that only the definition was
    // copied.
    EXPECT_EQ(textOf(target->scalar("SELECT count(*) FROM KEYED_T")), "0");
    EXPECT_THROW(da.AddTable(*target, "KEYED_T"), DbError);  // already there
    EXPECT_THROW(da.AddTable(*target, "NOPE"), DbError);
}

}  // namespace

}  // namespace data_access_test
