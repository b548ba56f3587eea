// The recordset's packed cells: every value comes back whole (each type, the edges of the inline
// forms, a text or Decimal on the heap) when loaded, changed, undone, written, snapshotted and
// restored; a query reads each declared type into its cell as before; the keys of a base table
// are read from the schema once per connection and again when another connection changes it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "engines/interface/vb_error.h"
#include "support/temp_dir.h"

namespace recordset_packed_cells_test {

using namespace corvanta;

namespace {

Decimal packedDecimalOf(const char* text) { return *Decimal::parse(text); }

// Values at the edges of what a packed cell keeps inline, and beyond.
std::vector<Value> packedEdgeValues() {
    return {Value(),
            Value::null(),
            Value(false),
            Value(true),
            Value(int16_t{-1}),
            Value(int16_t{32767}),
            Value(int32_t{-2147483647 - 1}),
            Value(-0.1),
            Value(4.9e-324),
            Value(Currency{-922337203685477580 - 8}),
            Value(Currency{922337203685477580 + 7}),
            Value(Date::fromParts(100, 1, 1)),
            Value(Date::fromParts(2004, 6, 30, 23, 59, 59)),
            Value(packedDecimalOf("72057594037927935")),                // 2^56 - 1: the widest inline mantissa
            Value(packedDecimalOf("-72057594037927936")),               // 2^56: on the heap
            Value(packedDecimalOf("-0.0000000000000000000000000001")),  // scale 28, negative, inline
            Value(packedDecimalOf("7922816251426433759354395033.5")),   // 96 bits at scale 1
            Value(packedDecimalOf("1.50")),                             // its scale kept
            Value(""),
            Value("seven77"),   // the longest inline text
            Value("eight888"),  // the shortest on the heap
            Value(std::string("nul\0inside", 10)),
            Value("caf\xC3\xA9 and a text well past any inline length")};
}

// Same type, same payload, and for a Decimal the same scale (1.50 is not 1.5 to a report).
void expectSameValue(const Value& got, const Value& want) {
    ASSERT_EQ(got.type(), want.type()) << ::testing::PrintToString(want);
    EXPECT_TRUE(got.identical(want)) << ::testing::PrintToString(got) << " for " << ::testing::PrintToString(want);
    if (want.type() == VType::Decimal) {
        EXPECT_EQ(got.decimal().scale(), want.decimal().scale());
        EXPECT_EQ(got.decimal().toString(), want.decimal().toString());
    }
    if (want.isString()) EXPECT_EQ(got.str(), want.str());
}

// What a write into a field keeps of a value: Empty is stored as Null.
Value packedAsWritten(const Value& v) { return v.isEmpty() ? Value::null() : v; }

std::unique_ptr<Recordset> packedVariantRows(const std::vector<Value>& values) {
    FieldInfo key, v;
    key.name = "N";
    v.name = "V";  // a Variant field keeps what it is given
    auto rs = std::make_unique<Recordset>(std::vector<FieldInfo>{key, v}, "cells");
    for (size_t i = 0; i < values.size(); ++i) rs->appendLoadedRow({Value(static_cast<int32_t>(i)), values[i]});
    return rs;
}

TEST(PackedCells, EveryValueComesBackWholeThroughChangeAndUndo) {
    const auto values = packedEdgeValues();
    auto rs = packedVariantRows(values);
    size_t i = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++i) {
        SCOPED_TRACE(i);
        expectSameValue(rs->value("V"), values[i]);
        // Changed twice: the value from before is the first one, and undoing brings it back.
        rs->setValue("V", values[(i + 1) % values.size()]);
        rs->setValue("V", values[(i + 2) % values.size()]);
        expectSameValue(rs->value("V"), packedAsWritten(values[(i + 2) % values.size()]));
        expectSameValue(rs->originalValue("V"), values[i]);
        rs->cancelUpdate();
        expectSameValue(rs->value("V"), values[i]);
    }
    EXPECT_EQ(i, values.size());
}

TEST(PackedCells, SnapshotRestoresCellsAndValuesFromBefore) {
    const auto values = packedEdgeValues();
    auto rs = packedVariantRows(values);
    // Every row changed to the value of the next, then a snapshot.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) rs->setValue("V", values[(CLng(rs->value("N")) + 1) % values.size()]);
    const Recordset::Snapshot shot = rs->snapshot();
    // Later work: rows changed again, one deleted, one added, all undone.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) rs->setValue("V", Value("overwritten and long enough for the heap"));
    rs->moveFirst();
    rs->deleteRow();
    rs->addNew();
    rs->setValue("V", Value(packedDecimalOf("-72057594037927936")));
    rs->restore(shot);
    size_t i = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++i) {
        SCOPED_TRACE(i);
        expectSameValue(rs->value("V"), packedAsWritten(values[(i + 1) % values.size()]));
        expectSameValue(rs->originalValue("V"), values[i]);
    }
    EXPECT_EQ(i, values.size());
    rs->cancelBatch();
    i = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++i) expectSameValue(rs->value("V"), values[i]);
}

TEST(PackedCells, SortAndFilterReadThePackedCells) {
    auto rs = packedVariantRows({Value("pear"), Value(2.5), Value::null(), Value("Apple and a long tail"), Value(int32_t{-3}),
                                 Value(packedDecimalOf("100000000000000000000.5"))});
    rs->setSort("V DESC");
    std::vector<int32_t> order;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) order.push_back(CLng(rs->value("N")));
    // Texts (without regard to case) above numbers, numbers by value, Null last.
    EXPECT_EQ(order, (std::vector<int32_t>{0, 3, 5, 1, 4, 2}));
    rs->setSort("");
    const std::pair<const char*, std::vector<int32_t>> filters[] = {
        {"V = 2.5", {1}}, {"V = 'PEAR'", {0}}, {"V = Null", {2}}, {"V < 0", {4}}};
    for (const auto& [filter, want] : filters) {
        rs->setFilter(filter);
        order.clear();
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) order.push_back(CLng(rs->value("N")));
        EXPECT_EQ(order, want) << filter;
    }
}

class PackedCellsOnFile : public ::testing::Test {
protected:
    corvanta::testing::TempDir dir;
    std::shared_ptr<Database> db = Database::create(dir.file("cells.db"));
};

TEST_F(PackedCellsOnFile, QueryReadsEachDeclaredTypeIntoItsCell) {
    db->executeScript(
        "CREATE TABLE C (K INTEGER NOT NULL, D DOUBLE, L INTEGER, T TEXT(40), M MEMO, PRIMARY KEY (K));"
        "INSERT INTO C VALUES (1, 3, 7, 12, 'memo'), (2, '2.5', -2147483648, 1.5, x'41'),"
        "                     (3, NULL, NULL, NULL, NULL), (4, 123456789.125, 2147483647, 'a text past seven bytes', '');");
    struct Expected {
        const char* field;
        int row;
        Value value;
    };
    const Expected cases[] = {
        {"D", 1, Value(3.0)},                          // a whole number in a Double field
        {"D", 2, Value(2.5)},
        {"D", 3, Value::null()},
        {"D", 4, Value(123456789.125)},
        {"L", 1, Value(int32_t{7})},
        {"L", 2, Value(int32_t{-2147483647 - 1})},
        {"L", 4, Value(int32_t{2147483647})},
        {"L", 3, Value::null()},
        {"T", 1, Value("12")},                         // a number in a text field reads as its text
        {"T", 2, Value("1.5")},
        {"T", 3, Value::null()},
        {"T", 4, Value("a text past seven bytes")},
        {"M", 2, Value("A")},
        {"M", 4, Value("")},
    };
    auto rs = db->query("SELECT * FROM C ORDER BY K");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " of row " + std::to_string(c.row));
        rs->setAbsolutePosition(c.row);
        expectSameValue(rs->value(c.field), c.value);
    }
    // A whole number too wide for a Long field cannot be read as its declared type.
    db->execute("UPDATE C SET L = 2147483648 WHERE K = 3");
    EXPECT_THROW(db->query("SELECT L FROM C"), DbError);
}

TEST_F(PackedCellsOnFile, ChangedTextsAndDecimalsAreWrittenAndFoundByTheirValuesFromBefore) {
    // No key: the row is found by every value it had, so each must bind as it was read or written.
    db->executeScript("CREATE TABLE W (T TEXT(60), S TEXT(10), M DECIMAL(28,4), Q DOUBLE);"
                      "INSERT INTO W VALUES ('a text that lives on the heap', 'short', '12.5', 0.1);"
                      "INSERT INTO W VALUES ('another row', 'short', '12.5', 0.1);");
    auto rs = db->query("SELECT * FROM W");
    rs->setValue("T", Value("another text that lives on the heap"));
    rs->setValue("M", Value(packedDecimalOf("-7922816251426433759354395.0335")));  // wider than a cell
    rs->setValue("S", Value("tiny"));
    rs->submit(*db);
    // Written again: found by the heap text and the wide Decimal the last write left in the cells.
    rs->setValue("Q", Value(0.25));
    rs->submit(*db);
    rs->setValue("S", Value("tinier"));
    rs->setValue("T", Value("a third text, on the heap as well"));
    rs->submit(*db);
    const auto back = db->query("SELECT T, S, Q FROM W ORDER BY T");
    std::vector<std::string> got;
    for (back->moveFirst(); !back->eof(); back->moveNext())
        got.push_back(textOf(back->value(0)) + " | " + textOf(back->value(1)) + " | " + textOf(back->value(2)));
    EXPECT_EQ(got, (std::vector<std::string>{"a third text, on the heap as well | tinier | 0.25",
                                             "another row | short | 0.1"}));
    EXPECT_LT(CDbl(db->scalar("SELECT M FROM W WHERE S = 'tinier'")), -7.9e24);
}

// Statements a connection runs that read a table's columns from the schema.
int packedKeyLookupsDuring(Database& db, const std::function<void()>& work) {
    int count = 0;
    sqlite3_trace_v2(
        db.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void*, void* sql) {
            if (std::string(static_cast<const char*>(sql)).find("pragma_table_info") != std::string::npos)
                ++*static_cast<int*>(ctx);
            return 0;
        },
        &count);
    work();
    sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
    return count;
}

TEST_F(PackedCellsOnFile, TableKeysAreReadOnceUntilAnotherConnectionChangesTheSchema) {
    db->executeScript("CREATE TABLE P (A INTEGER NOT NULL, B INTEGER NOT NULL, X DOUBLE, PRIMARY KEY (A));"
                      "INSERT INTO P VALUES (1, 10, 0.5), (2, 10, 1.5);");
    EXPECT_EQ(packedKeyLookupsDuring(*db, [&] { db->query("SELECT X FROM P WHERE A = 1"); }), 1);
    // A lookup of one value again, and a whole read: the keys are known.
    EXPECT_EQ(packedKeyLookupsDuring(*db, [&] {
                  EXPECT_EQ(CDbl(db->query("SELECT X FROM P WHERE A = 2")->value(0)), 1.5);
                  EXPECT_TRUE(db->query("SELECT * FROM P")->field(0).key);
              }), 0);

    // Another connection rebuilds the table with another key: this one reads the new key.
    Database::open(db->path())->executeScript(
        "DROP TABLE P; CREATE TABLE P (A INTEGER NOT NULL, B INTEGER NOT NULL, X DOUBLE, PRIMARY KEY (B, A));"
        "INSERT INTO P VALUES (1, 10, 0.5), (1, 20, 2.5);");
    auto rs = db->query("SELECT * FROM P ORDER BY B");
    EXPECT_TRUE(rs->field(rs->fieldIndex("A")).key);
    EXPECT_TRUE(rs->field(rs->fieldIndex("B")).key);
    EXPECT_FALSE(rs->field(rs->fieldIndex("A")).autoNumber);
    // The update finds its one row by the whole new key, not by A alone.
    rs->setValue("X", Value(9.0));
    rs->submit(*db);
    EXPECT_EQ(CDbl(db->scalar("SELECT X FROM P WHERE B = 10")), 9.0);
    EXPECT_EQ(CDbl(db->scalar("SELECT X FROM P WHERE B = 20")), 2.5);
}

}  // namespace

}  // namespace recordset_packed_cells_test
