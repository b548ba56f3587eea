// Cached single-value lookups and the column catalogue by form place, on the demo database.
#include <sqlite3.h>

#include <cstring>

#include <gtest/gtest.h>

#include "core/ado_utils.h"
#include "core/dlookup.h"
#include "core/table_info_util.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"
#include "support/program_db_fixture.h"

namespace dlookup_test {

namespace {

using corvanta::DlookupCache;
using corvanta::TableInfoUtil;
using corvanta::Value;
using corvanta::VType;

// Counts the row reads of the test table that reach the program's connection (the schema look-ups
// beside them are not counted), and apart from them the reads of a table's columns from the schema.
int gSelects = 0;
int gColumnReads = 0;
int countSelects(unsigned, void*, void* stmt, void*) {
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
    if (sql && strncasecmp(sql, "select", 6) == 0 && strstr(sql, "LOOKUP_T")) ++gSelects;
    if (sql && strstr(sql, "pragma_table_info")) ++gColumnReads;
    return 0;
}

class DlookupCacheTest : public corvanta::testing::ProgramDbFixture {
protected:
    void SetUp() override {
        ProgramDbFixture::SetUp();
        exec("CREATE TABLE LOOKUP_T (ID INTEGER PRIMARY KEY, NAME TEXT(20) COLLATE NOCASE, AMOUNT DOUBLE, "
             "WHEN_DT DATETIME, FLAG YESNO, CNT INTEGER)");
        exec("INSERT INTO LOOKUP_T VALUES (1, 'it''s', 2.5, '2003-07-01 00:00:00', -1, 7)");
        exec("INSERT INTO LOOKUP_T VALUES (2, NULL, NULL, NULL, NULL, NULL)");
        exec("INSERT INTO LOOKUP_T VALUES (3, 'c', 3, '2004-02-29 13:05:00', 0, 1)");
        gSelects = 0;
        sqlite3_trace_v2(db().handle(), SQLITE_TRACE_STMT, &countSelects, nullptr);
    }
    void TearDown() override {
        sqlite3_trace_v2(db().handle(), 0, nullptr, nullptr);
        ProgramDbFixture::TearDown();
    }
    static std::string text(const Value& v) { return std::string(v.typeName()) + " " + corvanta::textOf(v); }
};

TEST_F(DlookupCacheTest, SqlLiteralsByColumnType) {
    const struct {
        const char* column;
        int id;
        const char* expected;
    } cases[] = {
        {"NAME", 1, "String 'it''s'"},  {"NAME", 2, "String ''"},
        {"AMOUNT", 1, "Double 2.5"},     {"AMOUNT", 2, "Integer 0"},
        {"CNT", 1, "Long 7"},            {"CNT", 2, "Integer 0"},
        {"WHEN_DT", 1, "String #7/1/2003#"}, {"WHEN_DT", 3, "String #2/29/2004 1:05:00 PM#"},
        {"WHEN_DT", 2, "String ##"},     {"FLAG", 1, "String True"},
    };
    DlookupCache lookup;
    for (const auto& c : cases)
        EXPECT_EQ(text(lookup.DlookupNz(c.column, "LOOKUP_T", "ID = ?", {Value(c.id)})), c.expected)
            << c.column << " " << c.id;
    EXPECT_EQ(text(lookup.Dlookup("NAME", "LOOKUP_T", "ID = ?", {Value(2)})), "Null ");
    EXPECT_TRUE(messages->log().empty());
}

// A Null in a column of no number, date or text class cannot become text: reported, Null after Ignore.
TEST_F(DlookupCacheTest, NullOfOtherClassIsReported) {
    DlookupCache lookup;
    messages->answer(corvanta::answer::Ignore);
    const Value v = lookup.DlookupNz("FLAG", "LOOKUP_T", "ID = ?", {Value(2)});
    EXPECT_TRUE(v.isNull());
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_NE(messages->last().text.find("Procedure: nzType"), std::string::npos);
}

TEST_F(DlookupCacheTest, OneReadServesEveryColumnOfTheRows) {
    DlookupCache lookup;
    EXPECT_EQ(text(lookup.DlookupNz("NAME", "LOOKUP_T", "ID = ?", {Value(1)})), "String 'it''s'");
    EXPECT_EQ(gSelects, 1);
    EXPECT_EQ(text(lookup.Dlookup("AMOUNT", "lookup_t", "id = ?", {Value(1)})), "Double 2.5");
    EXPECT_EQ(gSelects, 1);  // same rows, another column, other letter case: no read
    // Cached rows are not refreshed.
    exec("UPDATE LOOKUP_T SET AMOUNT = 9 WHERE ID = 1");
    gSelects = 0;
    EXPECT_EQ(text(lookup.Dlookup("AMOUNT", "LOOKUP_T", "ID = ?", {Value(1)})), "Double 2.5");
    EXPECT_EQ(gSelects, 0);
    // Another bound value is another key.
    EXPECT_EQ(text(lookup.Dlookup("AMOUNT", "LOOKUP_T", "ID = ?", {Value(3)})), "Double 3");
    EXPECT_EQ(gSelects, 1);
    // No row: Empty, cached too.
    EXPECT_TRUE(lookup.DlookupNz("NAME", "LOOKUP_T", "ID = 99").isEmpty());
    EXPECT_TRUE(lookup.DlookupNz("NAME", "LOOKUP_T", "ID = 99").isEmpty());
    EXPECT_EQ(gSelects, 2);
    // A column the cached rows lack: Empty, no failure.
    EXPECT_TRUE(lookup.Dlookup("NO_SUCH", "LOOKUP_T", "ID = ?", {Value(1)}).isEmpty());
    EXPECT_EQ(lookup.cacheSize(), 3u);
    // Setting the current table empties the cache: the key reads again and sees the change.
    lookup.setCurrentTable("OTHER");
    EXPECT_EQ(lookup.cacheSize(), 0u);
    EXPECT_EQ(text(lookup.Dlookup("AMOUNT", "LOOKUP_T", "ID = ?", {Value(1)})), "Double 9");
    EXPECT_EQ(gSelects, 3);
}

// A lookup of one value reads no columns from the schema: the keys of the table are known after
// the first read, and the current table's column is checked against the schema the connection holds.
TEST_F(DlookupCacheTest, OneValueTakesNoColumnReadsOnceTheTableIsKnown) {
    DlookupCache lookup;
    EXPECT_EQ(text(lookup.Dlookup("NAME", "LOOKUP_T", "ID = 1")), "String it's");
    gColumnReads = 0;
    EXPECT_EQ(text(lookup.Dlookup("CNT", "LOOKUP_T", "ID = ?", {Value(3)})), "Long 1");
    lookup.setCurrentTable("LOOKUP_T");
    EXPECT_EQ(text(lookup.DlookupNz("AMOUNT", "LOOKUP_T", "ID = 3")), "Double 3");
    EXPECT_EQ(text(lookup.DlookupNz("amount", "LOOKUP_T", "ID = 2")), "Integer 0");
    EXPECT_EQ(gColumnReads, 0);
    // A column the table lacks still fails, after a look in the catalogue.
    EXPECT_THROW(lookup.DlookupNz("NO_SUCH", "LOOKUP_T", ""), corvanta::VbError);
    EXPECT_THROW(lookup.DlookupNz("ROWID", "LOOKUP_T", ""), corvanta::VbError);
}

// Failures of a fresh read pass to the caller and leave nothing in the cache.
TEST_F(DlookupCacheTest, FailuresPassToTheCaller) {
    DlookupCache lookup;
    EXPECT_THROW(lookup.Dlookup("NAME", "LOOKUP_T", ""), corvanta::VbError);
    EXPECT_THROW(lookup.Dlookup("NAME", "LOOKUP_T", "   "), corvanta::VbError);
    EXPECT_THROW(lookup.Dlookup("NO_SUCH", "LOOKUP_T", "ID = 1"), corvanta::VbError);
    EXPECT_THROW(lookup.Dlookup("NAME", "NO_SUCH_TABLE", "ID = 1"), corvanta::VbError);
    EXPECT_THROW(lookup.Dlookup("NAME", "LOOKUP_T; DROP TABLE LOOKUP_T", "ID = 1"), corvanta::VbError);
    EXPECT_EQ(lookup.cacheSize(), 0u);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM LOOKUP_T").longValue(), 3);
    EXPECT_EQ(text(lookup.Dlookup("NAME", "LOOKUP_T", "ID = 3")), "String c");
    EXPECT_TRUE(messages->log().empty());
}

TEST_F(DlookupCacheTest, CurrentTableReadsTheCallersRowsOrTheDatabase) {
    DlookupCache lookup;
    lookup.setCurrentTable("LOOKUP_T");
    EXPECT_THROW(lookup.Dlookup("NAME", "LOOKUP_T", "ID = 1"), corvanta::VbError);  // no recordset yet

    std::shared_ptr<corvanta::Recordset> rs = db().query("SELECT * FROM LOOKUP_T ORDER BY ID");
    rs->moveNext();
    rs->moveNext();  // the caller's row 3
    lookup.setCurrentRecordset(rs);
    gSelects = 0;
    EXPECT_EQ(text(lookup.Dlookup("NAME", "LOOKUP_T", "ID = 1")), "String c");  // the condition is not used
    EXPECT_EQ(gSelects, 0);

    rs->setValue("NAME", Value("unsaved"));
    EXPECT_EQ(text(lookup.DlookupNz("NAME", "LOOKUP_T", "ID = 3")), "String 'c'");  // stored rows
    EXPECT_EQ(text(lookup.DlookupNz("NAME", "LOOKUP_T", "ID = 3")), "String 'c'");
    EXPECT_EQ(gSelects, 2);  // never cached
    EXPECT_EQ(lookup.cacheSize(), 0u);
    EXPECT_EQ(text(lookup.DlookupNz("NAME", "LOOKUP_T", "  ")), "String 'it''s'");  // no condition: first row
    EXPECT_THROW(lookup.DlookupNz("NO_SUCH", "LOOKUP_T", ""), corvanta::VbError);

    // The name compares with letter case: another spelling takes the cached way.
    EXPECT_EQ(text(lookup.Dlookup("NAME", "lookup_t", "ID = 1")), "String it's");
    EXPECT_EQ(lookup.cacheSize(), 1u);

    // An empty current table name: the current-table way has no table to read.
    DlookupCache fresh;
    EXPECT_THROW(fresh.DlookupNz("NAME", "", ""), corvanta::VbError);
}

class TableInfoUtilTest : public corvanta::testing::ProgramDbFixture {};

TEST_F(TableInfoUtilTest, TableAndColumnOfAPlace) {
    TableInfoUtil util;
    const struct {
        const char* plc;
        const char* table;
        const char* field;
    } cases[] = {
        {"21:23:b:x", "ATT_SD", "HIGH_ADA_TOT"},
        {"21:23:A", "ATT_SD", "ELEM_ADA_TOT"},
        {"21:1:a", "ATT_SD", "ELEM_REGSCHL_KINDER"},
    };
    for (const auto& c : cases) {
        std::string table, field;
        util.getTableFieldName(c.plc, table, field);
        EXPECT_EQ(table, c.table) << c.plc;
        EXPECT_EQ(field, c.field) << c.plc;
    }
    EXPECT_EQ(util.getCTFormula("21:31:b"), "C-1+C-2+C-3");
    EXPECT_TRUE(messages->log().empty());

    const auto rs = util.getTableInfo("21:23:B");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(corvanta::textOf(rs->value("LINE_NAME")), "B-6");
    // The util reads through a connection of its own.
    EXPECT_NE(util.AdoUtil->connection().get(), corvanta::gAdoUtils().connection().get());
    EXPECT_EQ(rs->activeConnection().get(), util.AdoUtil->connection().get());
}

// Each failure is reported under its procedure; after Ignore the outputs stay as passed and the
// CT formula is "".
TEST_F(TableInfoUtilTest, FailuresAreReportedAndIgnored) {
    const struct {
        const char* plc;
        std::vector<const char*> procedures;  // the boxes shown, in order
    } cases[] = {
        {"21:1:A", {"getCTFormula"}},                         // no CT formula: Null
        {"21:99:A", {"getCTFormula"}},                        // no catalogue row
        {"21:1", {"getTableInfo", "getCTFormula"}},           // a part missing
        {"X:1:A", {"getTableInfo", "getCTFormula"}},          // a page that is no number
        {"21 OR 1=1:1:A", {"getTableInfo", "getCTFormula"}},  // text never becomes SQL
    };
    for (const auto& c : cases) {
        TableInfoUtil util;
        messages->clear();
        for (size_t i = 0; i < c.procedures.size(); ++i) messages->answer(corvanta::answer::Ignore);
        EXPECT_EQ(util.getCTFormula(c.plc), "") << c.plc;
        ASSERT_EQ(messages->log().size(), c.procedures.size()) << c.plc;
        for (size_t i = 0; i < c.procedures.size(); ++i)
            EXPECT_NE(messages->log()[i].text.find(std::string("Procedure: ") + c.procedures[i]), std::string::npos)
                << c.plc << ": " << messages->log()[i].text;
    }

    TableInfoUtil util;
    messages->clear();
    messages->answer(corvanta::answer::Ignore).answer(corvanta::answer::Ignore);
    std::string table = "kept", field = "kept too";
    util.getTableFieldName("21:99:A", table, field);
    EXPECT_EQ(table, "kept");
    EXPECT_EQ(field, "kept too");
    EXPECT_EQ(messages->log().size(), 2u);
}

TEST_F(TableInfoUtilTest, CatalogueTableCanBeChanged) {
    exec("CREATE TABLE TABLE_INFO_COPY AS SELECT * FROM TABLE_INFO");
    exec("UPDATE TABLE_INFO_COPY SET FIELD_NAME = 'COPIED' WHERE PAGE_NO = 21 AND LINE_NO = 23 AND COLUMN_NO = 'A'");
    TableInfoUtil util;
    EXPECT_EQ(util.ColumnInfo, "TABLE_INFO");
    util.ColumnInfo = "";
    std::string table, field;
    util.getTableFieldName("21:23:A", table, field);
    EXPECT_EQ(field, "ELEM_ADA_TOT");
    EXPECT_EQ(util.ColumnInfo, "TABLE_INFO");
    util.ColumnInfo = "table_info_copy";
    util.getTableFieldName("21:23:A", table, field);
    EXPECT_EQ(field, "COPIED");

    util.ColumnInfo = "NO_SUCH_TABLE";
    messages->answer(corvanta::answer::Ignore).answer(corvanta::answer::Ignore);
    EXPECT_EQ(util.getCTFormula("21:23:A"), "");
    ASSERT_EQ(messages->log().size(), 2u);
    EXPECT_NE(messages->log()[0].text.find("Procedure: getTableInfo"), std::string::npos);
}

}  // namespace

}  // namespace dlookup_test
