// The recordset on real SQLite files: reading typed fields, Filter, Sort, positions, editing in
// batch and immediate modes, and the all-or-nothing write-back.
#include <gtest/gtest.h>

#include <fstream>

#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "engines/interface/vb_error.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace recordset_test {

using namespace corvanta;

namespace {

// Most recordset cases run on a new database file filled by this script: they edit rows through a
// recordset in memory, then compare what it answers with what a second connection reads from the
// file. Edits stay pending until submit sends them, or until the row is left in immediate mode, so
// a case can show both that nothing was written early and that the right rows landed. The four
// ATT_T rows, told apart by districts 10 to 40, carry the nulls, mixed case and ties that the
// filter, sort and write expectations count on. The last cases use databases of their own for
// opening, SQL functions and transactions.
const char* kSchema = R"(
CREATE TABLE ATT_T (
  FISCAL_YEAR INTEGER NOT NULL,
  COUNTY_ID INTEGER NOT NULL,
  SCHOOL_DISTRICT_ID INTEGER NOT NULL,
  NAME TEXT(10) COLLATE NOCASE,
  ADA DOUBLE,
  NUM_REC SMALLINT,
  HOURS INTEGER,
  AMOUNT DECIMAL(19,4),
  FEE CURRENCY,
  CHECKED DATETIME,
  ACTIVE YESNO,
  CERT_KEY INTEGER,
  PRIMARY KEY (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID));
INSERT INTO ATT_T VALUES (2003, 1, 10, 'alpha', 12.5, 1, 100, '10.1000', 1.25, '2004-01-05 14:03:09', -1, NULL);
INSERT INTO ATT_T VALUES (2003, 1, 20, 'Beta', 7.25, 2, 200, '20.2', 2.5, '2004-02-01 00:00:00', 0, NULL);
INSERT INTO ATT_T VALUES (2003, 2, 30, 'gamma', 30.0, 2, 300, NULL, NULL, NULL, -1, NULL);
INSERT INTO ATT_T VALUES (2003, 2, 40, NULL, NULL, 3, 400, '0.0001', 0, NULL, 0, NULL);
CREATE TABLE CONTACT_T (ID INTEGER PRIMARY KEY, CONTACT TEXT(50) COLLATE NOCASE);
CREATE TABLE NOKEY_T (A INTEGER, B TEXT(5));
INSERT INTO NOKEY_T VALUES (1, 'x');
INSERT INTO NOKEY_T VALUES (1, 'y');
)";

class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override { db = corvanta::testing::makeDatabase(dir.file("t.db"), kSchema); }
    // The ORDER BY fixes which row is current after the query. Cases that write without moving
    // first rely on that row being district 10.
    std::unique_ptr<Recordset> all(const std::string& order = "SCHOOL_DISTRICT_ID") {
        return db->query("SELECT * FROM ATT_T ORDER BY " + order);
    }
    // What the file holds now, read on a fresh connection.
    Value stored(const std::string& sql) { return Database::open(dir.file("t.db"))->scalar(sql); }

    // Members are destroyed in reverse order, so this fixture lets go of db before the directory
    // object whose file it has open.
    corvanta::testing::TempDir dir;
    std::shared_ptr<Database> db;
};

// Collects only the rows the filter lets through, in the present sort order, and leaves the
// recordset at its end. Move to a row before reading a value afterwards. An empty view gives an
// empty list, so moveFirst must accept having no rows.
std::vector<int32_t> districts(Recordset& rs) {
    std::vector<int32_t> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out.push_back(CLng(rs.value("SCHOOL_DISTRICT_ID")));
    return out;
}

TEST_F(RecordsetTest, FieldsCarryTheirDeclaredTypes) {
    auto rs = all();
    struct Case {
        const char* field;
        VType type;
        const char* text;
    };
    // All of these are read from district 10. The type follows the column's declaration and not
    // the stored form: AMOUNT is stored as the text '10.1000' yet reads as the Decimal 10.1, and
    // ACTIVE is stored as -1 yet reads as True. A Null cell reports Null whatever its column
    // declares.
    const Case cases[] = {
        {"FISCAL_YEAR", VType::Long, "2003"},    {"NAME", VType::String, "alpha"},
        {"ADA", VType::Double, "12.5"},          {"NUM_REC", VType::Integer, "1"},
        {"AMOUNT", VType::Decimal, "10.1"},      {"FEE", VType::Currency, "1.25"},
        {"CHECKED", VType::Date, "1/5/2004 2:03:09 PM"},
        {"ACTIVE", VType::Boolean, "True"},      {"CERT_KEY", VType::Null, ""},
    };
    for (const auto& c : cases) {
        const Value v = rs->value(c.field);
        EXPECT_EQ(v.type(), c.type) << c.field;
        EXPECT_EQ(textOf(v), c.text) << c.field;
    }
    // The table's key has three columns, and each one of them counts as a key field, not only a
    // single-column key.
    EXPECT_TRUE(rs->field(rs->fieldIndex("FISCAL_YEAR")).key);
    EXPECT_FALSE(rs->field(rs->fieldIndex("ADA")).key);
    EXPECT_EQ(rs->field(rs->fieldIndex("NAME")).size, 10);
    EXPECT_EQ(rs->source(), "SELECT * FROM ATT_T ORDER BY SCHOOL_DISTRICT_ID");
}

TEST_F(RecordsetTest, FieldLookupIgnoresCase) {
    auto rs = all();
    EXPECT_EQ(textOf(rs->value("name")), "alpha");
    EXPECT_EQ(textOf((*rs)["Name"].value()), "alpha");
    // Indexes count from 0, so the third column is 2.
    EXPECT_EQ(rs->fieldIndex("school_district_id"), 2);
    try {
        rs->value("NO_SUCH_FIELD");
        FAIL();
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), vberr::ItemNotFound);
    }
}

TEST_F(RecordsetTest, FilterForms) {
    struct Case {
        const char* filter;
        std::vector<int32_t> rows;
    };
    // Null is compared as a value here, unlike in SQL: NAME = Null finds district 40. An ordering
    // test never matches Null: (COUNTY_ID = 2 OR NUM_REC = 1) picks 10, 30 and 40, then ADA > 10
    // drops 40, whose ADA is Null. District 20 was checked at exactly midnight on 2/1/2004, so the
    // strict date test leaves it out.
    const Case cases[] = {
        {"NAME = 'BETA'", {20}},                         // texts compare without regard to case
        {"COUNTY_ID = 2", {30, 40}},
        {"COUNTY_ID = 1 AND NUM_REC = 2", {20}},
        {"COUNTY_ID = 1 OR NUM_REC = 3", {10, 20, 40}},
        {"(COUNTY_ID = 2 OR NUM_REC = 1) AND ADA > 10", {10, 30}},
        {"NAME = Null", {40}},
        {"NAME <> Null", {10, 20, 30}},
        {"ADA >= 12.5", {10, 30}},
        {"NAME LIKE 'g*'", {30}},
        {"AMOUNT = 20.2", {20}},
        {"CHECKED < #2/1/2004#", {10}},
        {"NAME = 'it''s'", {}},
        {"", {10, 20, 30, 40}},
    };
    auto rs = all();
    for (const auto& c : cases) {
        // Each filter replaces the one before it and does not narrow it further, which is why one
        // recordset can serve every case.
        rs->setFilter(c.filter);
        EXPECT_EQ(districts(*rs), c.rows) << c.filter;
        EXPECT_EQ(rs->recordCount(), static_cast<int>(c.rows.size())) << c.filter;
    }
}

TEST_F(RecordsetTest, BadFilterIsAClearErrorAndKeepsTheOldOne) {
    auto rs = all();
    rs->setFilter("COUNTY_ID = 1");
    // In turn: no value, an unknown field, an unclosed quote, an unclosed parenthesis and no
    // operator. A new filter must be checked in full before it takes the place of the old one.
    for (const char* bad : {"COUNTY_ID =", "NOPE = 1", "COUNTY_ID = 'x", "(COUNTY_ID = 1", "COUNTY_ID 1"})
        EXPECT_THROW(rs->setFilter(bad), VbError) << bad;
    // Districts 10 and 20 still show, so COUNTY_ID = 1 is still in force after five refusals.
    EXPECT_EQ(rs->recordCount(), 2);
}

TEST_F(RecordsetTest, SortKeepsCurrentRowAndPutsNullFirst) {
    auto rs = all();
    rs->moveNext();  // district 20
    rs->setSort("ADA DESC, SCHOOL_DISTRICT_ID");
    // The current row follows its record, not its position: district 20 was second and is now
    // third.
    EXPECT_EQ(CLng(rs->value("SCHOOL_DISTRICT_ID")), 20);
    EXPECT_EQ(districts(*rs), (std::vector<int32_t>{30, 10, 20, 40}));
    rs->setSort("ADA");
    // Null sorts below every number, so district 40 leads when ascending and comes last under
    // DESC.
    EXPECT_EQ(districts(*rs), (std::vector<int32_t>{40, 20, 10, 30}));
    rs->setSort("name desc");
    // Ignoring case gives gamma, Beta, alpha. Comparing bytes would put Beta after alpha, because
    // capitals come before small letters.
    EXPECT_EQ(districts(*rs), (std::vector<int32_t>{30, 20, 10, 40}));
    rs->setSort("");
    // An empty sort brings back the order in which the query delivered the rows.
    EXPECT_EQ(districts(*rs), (std::vector<int32_t>{10, 20, 30, 40}));
    EXPECT_THROW(rs->setSort("NOPE"), VbError);
}

TEST_F(RecordsetTest, Positions) {
    auto rs = all();
    EXPECT_EQ(rs->recordCount(), 4);
    EXPECT_EQ(rs->absolutePosition(), 1);
    EXPECT_FALSE(rs->bof());
    rs->moveLast();
    EXPECT_EQ(rs->absolutePosition(), 4);
    // Stepping off the last row is allowed once and lands on the end position. There, reading a
    // field or stepping further is an error, while an absolute position still leads back to a row.
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->absolutePosition(), adPosEOF);
    EXPECT_THROW(rs->value("ADA"), VbError);
    EXPECT_THROW(rs->moveNext(), VbError);
    rs->setAbsolutePosition(3);
    EXPECT_EQ(CLng(rs->value("SCHOOL_DISTRICT_ID")), 30);
    rs->moveFirst();
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    EXPECT_EQ(rs->absolutePosition(), adPosBOF);
    EXPECT_THROW(rs->setAbsolutePosition(5), VbError);
    // A bookmark names a row, not a place in the view. It is taken at position 4 and still finds
    // district 40 once the filter has made that row the second of two.
    const int mark = [&] { rs->moveLast(); return rs->bookmark(); }();
    rs->setFilter("COUNTY_ID = 2");
    rs->setBookmark(mark);
    EXPECT_EQ(CLng(rs->value("SCHOOL_DISTRICT_ID")), 40);

    auto none = db->query("SELECT * FROM ATT_T WHERE COUNTY_ID = 99");
    // With no rows both ends are true at once, and the position is neither the start nor the end
    // marker.
    EXPECT_TRUE(none->bof());
    EXPECT_TRUE(none->eof());
    EXPECT_EQ(none->recordCount(), 0);
    EXPECT_EQ(none->absolutePosition(), adPosUnknown);
}

TEST_F(RecordsetTest, WritesConvertToTheFieldType) {
    auto rs = all();
    struct Case {
        const char* field;
        Value written;
        VType type;
        const char* text;
    };
    // Nothing is submitted here, so the conversion must already happen in setValue. AMOUNT keeps
    // four decimals, hence 1.23456 becomes 1.2346.
    const Case cases[] = {
        {"HOURS", Value(2.5), VType::Long, "2"},           // half to even, as the old database did
        {"HOURS", Value(3.5), VType::Long, "4"},
        {"HOURS", Value(-2.5), VType::Long, "-2"},
        {"NUM_REC", Value(250.5), VType::Integer, "250"},
        {"HOURS", Value("17"), VType::Long, "17"},
        {"ADA", Value(int32_t{3}), VType::Double, "3"},
        {"AMOUNT", Value(1.23456), VType::Decimal, "1.2346"},  // DECIMAL(19,4)
        {"NAME", Value(12.5), VType::String, "12.5"},
        {"ACTIVE", Value(int32_t{0}), VType::Boolean, "False"},
        {"CHECKED", Value("2004-03-01 08:00:00"), VType::Date, "3/1/2004 8:00:00 AM"},
        {"ADA", Value(), VType::Null, ""},                   // Empty is stored as Null
    };
    for (const auto& c : cases) {
        rs->setValue(c.field, c.written);
        EXPECT_EQ(rs->value(c.field).type(), c.type) << c.field << " <- " << textOf(c.written);
        EXPECT_EQ(textOf(rs->value(c.field)), c.text) << c.field << " <- " << textOf(c.written);
    }
    // Three ways to fail: text that is no number, 3e10 which is beyond a Long's 2147483647, and 11
    // characters for a column of 10. The length error is a DbError, the other two are caught as
    // VbError.
    EXPECT_THROW(rs->setValue("HOURS", Value("abc")), VbError);
    EXPECT_THROW(rs->setValue("HOURS", Value(3e10)), VbError);
    EXPECT_THROW(rs->setValue("NAME", Value("eleven char")), DbError);  // TEXT(10)
}

TEST_F(RecordsetTest, ADoubleWrittenIntoALongColumnReadsBackRoundedHalfToEven) {
    auto rs = all();
    // The pair of values tells the rounding rules apart: half to even gives 100 and 102, always
    // rounding up would give 101 and 102, cutting off 100 and 101.
    rs->setValue("HOURS", Value(100.5));
    rs->moveNext();
    rs->setValue("HOURS", Value(101.5));
    rs->submit(*db);
    EXPECT_EQ(textOf(stored("SELECT HOURS FROM ATT_T WHERE SCHOOL_DISTRICT_ID = 10")), "100");
    EXPECT_EQ(textOf(stored("SELECT HOURS FROM ATT_T WHERE SCHOOL_DISTRICT_ID = 20")), "102");
    auto again = all();
    EXPECT_EQ(again->value("HOURS").type(), VType::Long);
}

TEST_F(RecordsetTest, AddDeleteAndChangeThenSubmit) {
    auto rs = all();
    rs->setValue("ADA", Value(99.75));          // change district 10
    rs->moveNext();
    rs->deleteRow();                             // delete district 20
    EXPECT_THROW(rs->value("ADA"), VbError);     // a deleted row has no fields
    rs->moveNext();
    EXPECT_EQ(CLng(rs->value("SCHOOL_DISTRICT_ID")), 30);  // the row after the deleted one
    // addNew makes the new row current, so the values set next go into it.
    rs->addNew();
    rs->setValue("FISCAL_YEAR", Value(int32_t{2003}));
    rs->setValue("COUNTY_ID", Value(int32_t{3}));
    rs->setValue("SCHOOL_DISTRICT_ID", Value(int32_t{50}));
    rs->setValue("NAME", Value("delta"));
    // Four rows read, less the deleted one, plus the new one.
    EXPECT_EQ(rs->recordCount(), 4);
    // Pending changes are counted by row, not by field: one changed, one deleted and one added,
    // although the new row had four fields set.
    EXPECT_EQ(rs->pendingCount(), 3);
    EXPECT_EQ(textOf(stored("SELECT count(*) FROM ATT_T")), "4");  // nothing written yet

    rs->submit(*db);
    EXPECT_FALSE(rs->hasPendingChanges());
    // ORDER BY 3 sorts by the third column, the district, so the joined list has a fixed order.
    EXPECT_EQ(textOf(stored("SELECT group_concat(SCHOOL_DISTRICT_ID) FROM (SELECT * FROM ATT_T ORDER BY 3)")),
              "10,30,40,50");
    EXPECT_EQ(textOf(stored("SELECT ADA FROM ATT_T WHERE SCHOOL_DISTRICT_ID = 10")), "99.75");
    EXPECT_EQ(textOf(stored("SELECT NAME FROM ATT_T WHERE SCHOOL_DISTRICT_ID = 50")), "delta");
    EXPECT_EQ(textOf(rs->value("NAME")), "delta");  // still on the new row
    // A successful submit makes the written values the row's new starting point. The next edit is
    // then an update of this row and not a second insert.
    EXPECT_EQ(rs->status(), RowStatus::Unchanged);

    // A second submit after more edits sends only the new change.
    rs->setValue("NAME", Value("epsilon"));
    rs->submit(*db);
    EXPECT_EQ(textOf(stored("SELECT NAME FROM ATT_T WHERE SCHOOL_DISTRICT_ID = 50")), "epsilon");
}

TEST_F(RecordsetTest, AFailureInTheMiddleOfABatchRollsEverythingBack) {
    auto rs = all();
    rs->setValue("ADA", Value(1.0));  // district 10: would land first
    rs->moveLast();
    rs->deleteRow();                  // district 40
    rs->addNew();                     // a duplicate key: the insert fails after the others ran
    rs->setValue("FISCAL_YEAR", Value(int32_t{2003}));
    rs->setValue("COUNTY_ID", Value(int32_t{1}));
    rs->setValue("SCHOOL_DISTRICT_ID", Value(int32_t{20}));
    try {
        rs->submit(*db);
        FAIL() << "the duplicate key must be reported";
    } catch (const DbError& e) {
        EXPECT_NE(std::string(e.what()).find("UNIQUE"), std::string::npos) << e.what();
    }
    // District 10's update was undone along with the failed insert.
    EXPECT_EQ(textOf(stored("SELECT ADA FROM ATT_T WHERE SCHOOL_DISTRICT_ID = 10")), "12.5");
    EXPECT_EQ(textOf(stored("SELECT count(*) FROM ATT_T")), "4");
    EXPECT_FALSE(db->inTransaction());
    // The changes are still pending: mend the key and send them again.
    EXPECT_EQ(rs->pendingCount(), 3);
    // The failed submit left the new row current, so this mends the key of that row and of no
    // other.
    rs->setValue("SCHOOL_DISTRICT_ID", Value(int32_t{60}));
    rs->submit(*db);
    EXPECT_EQ(textOf(stored("SELECT group_concat(SCHOOL_DISTRICT_ID) FROM (SELECT * FROM ATT_T ORDER BY 3)")),
              "10,20,30,60");
    EXPECT_EQ(textOf(stored("SELECT ADA FROM ATT_T WHERE SCHOOL_DISTRICT_ID = 10")), "1");
}

// A batch written inside an outer transaction: its own failure undoes only its part, the outer
// rollback undoes it all, and a snapshot taken before puts the rows back so they can be sent again.
TEST_F(RecordsetTest, ABatchInsideAnOuterTransactionLandsOnlyWithIt) {
    auto rs = all();
    // Taken before any edit, so restoring it brings back rows with nothing pending.
    const Recordset::Snapshot before = rs->snapshot();
    db->begin();
    db->execute("UPDATE ATT_T SET ADA = 99 WHERE SCHOOL_DISTRICT_ID = 40");
    rs->setValue("ADA", Value(1.0));  // district 10
    rs->addNew();                     // a duplicate key: this batch fails
    rs->setValue("FISCAL_YEAR", Value(int32_t{2003}));
    rs->setValue("COUNTY_ID", Value(int32_t{1}));
    rs->setValue("SCHOOL_DISTRICT_ID", Value(int32_t{20}));
    EXPECT_THROW(rs->submit(*db), DbError);
    EXPECT_TRUE(db->inTransaction());  // the outer transaction and its own write stay
    // Read through db itself, because another connection cannot see what this transaction has not
    // committed.
    EXPECT_EQ(textOf(db->scalar("SELECT ADA FROM ATT_T WHERE SCHOOL_DISTRICT_ID = 40")), "99");
    EXPECT_EQ(textOf(db->scalar("SELECT ADA FROM ATT_T WHERE SCHOOL_DISTRICT_ID = 10")), "12.5");

    rs->setValue("SCHOOL_DISTRICT_ID", Value(int32_t{60}));
    rs->submit(*db);                   // lands inside the outer transaction ...
    // The recordset counts its changes as sent once submit succeeds, even though the outer
    // transaction is still open. After the rollback it no longer matches the file, which is why
    // the snapshot is needed.
    EXPECT_EQ(rs->pendingCount(), 0);
    db->rollback();                    // ... which goes back: nothing of it stays
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(textOf(stored("SELECT count(*) FROM ATT_T")), "4");

    // Put back as before the batch, the rows send the same changes again.
    rs->restore(before);
    EXPECT_EQ(rs->pendingCount(), 0);
    EXPECT_EQ(districts(*rs), (std::vector<int32_t>{10, 20, 30, 40}));
    rs->moveFirst();
    EXPECT_EQ(textOf(rs->value("ADA")), "12.5") << "the cells' values come back, not only the rows";
    rs->setValue("ADA", Value(1.0));
    db->begin();
    rs->submit(*db);
    db->commit();
    EXPECT_EQ(textOf(stored("SELECT ADA FROM ATT_T WHERE SCHOOL_DISTRICT_ID = 10")), "1");
    EXPECT_NE(textOf(stored("SELECT ADA FROM ATT_T WHERE SCHOOL_DISTRICT_ID = 40")), "99");
}

TEST_F(RecordsetTest, ARowChangedByAnotherWriterIsAConflictNotASilentLoss) {
    auto rs = all();
    db->execute("DELETE FROM ATT_T WHERE SCHOOL_DISTRICT_ID = 10");
    // The row was read before the delete, so the update finds nothing to change. That must be an
    // error, or the edit would vanish unnoticed.
    rs->setValue("ADA", Value(5.0));
    EXPECT_THROW(rs->submit(*db), DbError);
}

TEST_F(RecordsetTest, ChangingAKeyUpdatesTheRowItWasReadFrom) {
    auto rs = all();
    // The update has to look for the old key, 10. Looking for 11 would find no row.
    rs->setValue("SCHOOL_DISTRICT_ID", Value(int32_t{11}));
    rs->submit(*db);
    EXPECT_EQ(textOf(stored("SELECT group_concat(SCHOOL_DISTRICT_ID) FROM (SELECT * FROM ATT_T ORDER BY 3)")),
              "11,20,30,40");
}

TEST_F(RecordsetTest, AddedThenDeletedRowSendsNothingAndCancelBatchRestores) {
    auto rs = all();
    rs->addNew();
    rs->setValue("FISCAL_YEAR", Value(int32_t{2003}));
    rs->deleteRow();
    rs->moveFirst();
    rs->setValue("NAME", Value("changed"));
    // The row that was added and deleted again counts for nothing; only the changed name is
    // pending.
    EXPECT_EQ(rs->pendingCount(), 1);
    rs->cancelBatch();
    EXPECT_FALSE(rs->hasPendingChanges());
    EXPECT_EQ(textOf(rs->value("NAME")), "alpha");
    EXPECT_EQ(rs->recordCount(), 4);
}

TEST_F(RecordsetTest, AutoNumberedKeyIsFilledAfterTheInsert) {
    auto rs = db->query("SELECT * FROM CONTACT_T");
    rs->addNew();
    rs->setValue("CONTACT", Value("Mara Quell"));
    // ID was never set. SQLite assigns it during the insert, and submit has to carry it back into
    // the current row.
    rs->submit(*db);
    EXPECT_EQ(rs->value("ID").type(), VType::Long);
    EXPECT_EQ(textOf(rs->value("ID")), textOf(stored("SELECT ID FROM CONTACT_T")));
}

TEST_F(RecordsetTest, TableWithoutKeyIsFoundByEveryOriginalValue) {
    auto rs = db->query("SELECT * FROM NOKEY_T ORDER BY B");
    rs->moveNext();  // (1, 'y')
    // Both rows have A = 1, so only B tells them apart. Matching on A alone would change both and
    // give 2x,2y.
    rs->setValue("A", Value(int32_t{2}));
    rs->submit(*db);
    EXPECT_EQ(textOf(stored("SELECT group_concat(A || B) FROM (SELECT * FROM NOKEY_T ORDER BY B)")), "1x,2y");
}

TEST_F(RecordsetTest, ImmediateModeWritesWhenTheRowIsLeft) {
    auto rs = db->query("SELECT * FROM ATT_T ORDER BY SCHOOL_DISTRICT_ID");
    rs->setImmediate(db);
    rs->setValue("ADA", Value(1.5));
    EXPECT_EQ(textOf(stored("SELECT ADA FROM ATT_T WHERE SCHOOL_DISTRICT_ID = 10")), "12.5");
    // Leaving the row is what writes it; until then the file still holds 12.5.
    rs->moveNext();
    EXPECT_EQ(textOf(stored("SELECT ADA FROM ATT_T WHERE SCHOOL_DISTRICT_ID = 10")), "1.5");
    rs->setValue("ADA", Value(2.5));
    // update writes the current row without leaving it, and deleteRow below needs no further call
    // to reach the file.
    rs->update();
    EXPECT_EQ(textOf(stored("SELECT ADA FROM ATT_T WHERE SCHOOL_DISTRICT_ID = 20")), "2.5");
    rs->deleteRow();
    EXPECT_EQ(textOf(stored("SELECT count(*) FROM ATT_T")), "3");
    EXPECT_FALSE(rs->hasPendingChanges());
}

TEST_F(RecordsetTest, RecordsetBuiltInMemoryHasNoTableToWriteTo) {
    // These fields come from a bare declaration and not from a query. Adding and editing work in
    // memory, but submit has no table to address and must refuse.
    Recordset rs({fieldInfoFromDecl("DOUBLE")}, "");
    rs.addNew();
    rs.setValue(0, Value(1.0));
    EXPECT_THROW(rs.submit(*db), DbError);
}

TEST(Database, MissingOrForeignFilesAreClearErrors) {
    corvanta::testing::TempDir dir;
    try {
        // Opening must not create a missing file, and the message must name the file that was
        // asked for.
        Database::open(dir.file("none.db"));
        FAIL();
    } catch (const DbError& e) {
        EXPECT_NE(std::string(e.what()).find("none.db"), std::string::npos);
    }
    { std::ofstream(dir.file("text.db")) << "this is not a database, only some text that is long enough"; }
    // SQLite alone does not look at a file's content until it is first used, so open itself has to
    // read enough to reject it.
    EXPECT_THROW(Database::open(dir.file("text.db")), DbError);
    auto db = corvanta::testing::makeDatabase(dir.file("t.db"), "CREATE TABLE A (X INTEGER);");
    EXPECT_THROW(db->query("SELECT * FROM NO_SUCH_TABLE"), DbError);
    EXPECT_THROW(db->query("SELECT NO_COLUMN FROM A"), DbError);
    EXPECT_THROW(db->execute("INSERT INTO A VALUES (?)", {}), DbError);  // parameter count checked
}

TEST(Database, ConnectStringCarriesThePath) {
    EXPECT_EQ(connectStringFor("/x/Data/QELLEA.db"),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/x/Data/QELLEA.db;Persist Security Info=False");
    EXPECT_EQ(dataSourceOf(connectStringFor("/x/Data/QELLEA.db")), "/x/Data/QELLEA.db");
    // The value ends at the semicolon and loses the spaces around it. Text without a Data Source
    // part is taken as the path itself.
    EXPECT_EQ(dataSourceOf("Data Source= /y/z.db ;"), "/y/z.db");
    EXPECT_EQ(dataSourceOf("/plain/path.db"), "/plain/path.db");
}

TEST(Database, OldDialectFunctions) {
    corvanta::testing::TempDir dir;
    auto db = corvanta::testing::makeDatabase(dir.file("f.db"), "CREATE TABLE A (X INTEGER);");
    struct Case {
        const char* expr;
        const char* text;
    };
    // Positions in Mid count from 1, and starting past the end gives an empty text. Str keeps a
    // place for the sign, hence the blank before 5. Int rounds down, so -2.5 gives -3, while Fix
    // drops the fraction and gives -2. Left and Right stand in quotes because SQLite also knows
    // them as join keywords. textOf shows Null as empty, so an empty result does not tell the two
    // apart.
    const Case cases[] = {
        {"Nz(NULL, 5)", "5"},          {"Nz(7, 5)", "7"},           {"Nz(NULL)", ""},
        {"UCase('abc')", "ABC"},       {"LCase('AbC')", "abc"},     {"Mid('abcdef', 2, 3)", "bcd"},
        {"Mid('abcdef', 4)", "def"},   {"Mid('abc', 9)", ""},       {"\"Left\"('abcdef', 2)", "ab"},
        {"\"Right\"('abcdef', 2)", "ef"},  {"Len('abc')", "3"},         {"Len(NULL)", ""},
        {"CStr(12.5)", "12.5"},        {"Str(5)", " 5"},            {"Str(-5)", "-5"},
        {"Hex(255)", "FF"},            {"Hex(-1)", "FFFFFFFF"},     {"Space(3)", "   "},
        {"Chr(65)", "A"},              {"CDbl('2.5')", "2.5"},      {"CLng(2.5)", "2"},
        {"Trim('  a  ')", "a"},        {"Val('12abc')", "12"},      {"Int(-2.5)", "-3"},
        {"Fix(-2.5)", "-2"},           {"iif(1 > 0, 'y', 'n')", "y"},
        {"Format(1234.5, '#,##0.00')", "1,234.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(db->scalar(std::string("SELECT ") + c.expr)), c.text) << c.expr;
    EXPECT_THROW(db->scalar("SELECT CDbl('abc')"), DbError);
}

TEST(Database, TransactionRollsBackWhenLeftWithoutCommit) {
    corvanta::testing::TempDir dir;
    auto db = corvanta::testing::makeDatabase(dir.file("t.db"), "CREATE TABLE A (X INTEGER PRIMARY KEY);");
    try {
        // The second insert repeats the key and throws, so commit is never reached. Leaving the
        // try block destroys tx, and that must undo the first insert as well.
        Transaction tx(*db);
        db->execute("INSERT INTO A VALUES (1)");
        db->execute("INSERT INTO A VALUES (1)");
        tx.commit();
    } catch (const DbError&) {
    }
    EXPECT_EQ(textOf(db->scalar("SELECT count(*) FROM A")), "0");
    EXPECT_FALSE(db->inTransaction());
}

}  // namespace

}  // namespace recordset_test
