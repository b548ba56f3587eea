// Fields read by name: a name is resolved once per recordset shape and place of its text, so the
// tests read through the places that could go wrong: one name against recordsets of other shapes,
// a query whose table changed under it, names in other cases, and a text whose buffer is written
// again with another name.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "engines/interface/vb_error.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"
#include "support/vb_error_of.h"

namespace recordset_field_names_test {

using namespace corvanta;

namespace {

const char* kSchema = R"(
CREATE TABLE A_T (ID INTEGER PRIMARY KEY, ELEM_COMM_MAND_5TH_HR_ADA DOUBLE, ELEM_COMM_MAND_6TH_HR_ADA DOUBLE, NAME TEXT(20));
INSERT INTO A_T VALUES (1, 5.5, 6.5, 'first');
CREATE TABLE B_T (NAME TEXT(20), ID INTEGER PRIMARY KEY, ELEM_COMM_MAND_6TH_HR_ADA DOUBLE);
INSERT INTO B_T VALUES ('second', 2, 66.5);
)";

class FieldNamesTest : public ::testing::Test {
protected:
    void SetUp() override { db = corvanta::testing::makeDatabase(dir.file("t.db"), kSchema); }
    corvanta::testing::TempDir dir;
    std::shared_ptr<Database> db;
};

using corvanta::testing::vbErrorOf;

// The same name texts (one place each) read from two shapes in turn: each recordset answers its
// own field, wherever the field stands in it, and a name one shape lacks fails there only.
TEST_F(FieldNamesTest, OneNameReadsItsOwnFieldInEveryShape) {
    auto a = db->query("SELECT * FROM A_T");
    auto b = db->query("SELECT * FROM B_T");
    static const char* const kSixth = "ELEM_COMM_MAND_6TH_HR_ADA";
    static const char* const kFifth = "ELEM_COMM_MAND_5TH_HR_ADA";
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(CDbl(a->value(kSixth)), 6.5);
        EXPECT_EQ(CDbl(b->value(kSixth)), 66.5);
        EXPECT_EQ(textOf(a->value("NAME")), "first");
        EXPECT_EQ(textOf(b->value("NAME")), "second");
        EXPECT_EQ(CDbl(a->value(kFifth)), 5.5);
        EXPECT_EQ(vbErrorOf([&] { b->value(kFifth); }), vberr::ItemNotFound);
        EXPECT_EQ(a->fieldIndex("ID"), 0);
        EXPECT_EQ(b->fieldIndex("ID"), 1);
    }
}

// The query text stays, its table is made again with its columns elsewhere and one more: the
// next read of the text has the new shape, and the names read before find the new places.
TEST_F(FieldNamesTest, ANameFollowsATableWhoseColumnsMoved) {
    const std::string sql = "SELECT * FROM A_T";
    auto before = db->query(sql);
    EXPECT_EQ(CDbl(before->value("ELEM_COMM_MAND_6TH_HR_ADA")), 6.5);
    EXPECT_EQ(vbErrorOf([&] { before->value("EXTRA"); }), vberr::ItemNotFound);
    db->executeScript(
        "DROP TABLE A_T;"
        "CREATE TABLE A_T (EXTRA TEXT(5), ELEM_COMM_MAND_6TH_HR_ADA DOUBLE, ID INTEGER PRIMARY KEY, NAME TEXT(20));"
        "INSERT INTO A_T VALUES ('new', 7.25, 1, 'again');");
    auto after = db->query(sql);
    EXPECT_NE(after->shape(), before->shape());
    EXPECT_EQ(CDbl(after->value("ELEM_COMM_MAND_6TH_HR_ADA")), 7.25);
    EXPECT_EQ(textOf(after->value("EXTRA")), "new");
    EXPECT_EQ(after->fieldIndex("NAME"), 3);
    EXPECT_EQ(vbErrorOf([&] { after->value("ELEM_COMM_MAND_5TH_HR_ADA"); }), vberr::ItemNotFound);
    // The recordset read before keeps the shape it was read with.
    EXPECT_EQ(CDbl(before->value("ELEM_COMM_MAND_6TH_HR_ADA")), 6.5);
}

// One buffer written with name after name, so that every read comes from the same place: each
// read answers the field its text names now, in any case, and a text naming no field fails even
// right after the same place named one.
TEST_F(FieldNamesTest, AReusedTextIsNeverTakenForTheNameItHeldBefore) {
    auto rs = db->query("SELECT * FROM A_T");
    struct Case {
        const char* name;
        int index;  // -1: no such field
    };
    const Case cases[] = {
        {"ELEM_COMM_MAND_5TH_HR_ADA", 1}, {"ELEM_COMM_MAND_6TH_HR_ADA", 2},  // differ in the 16th byte
        {"elem_comm_mand_5th_hr_ada", 1}, {"Elem_Comm_Mand_6th_Hr_Ada", 2},
        {"ELEM_COMM_MAND_7TH_HR_ADA", -1}, {"ELEM_COMM_MAND_5TH_HR_ADB", -1},  // differ in the last byte only
        {"ELEM_COMM_MAND_5TH_HR_AD", -1},  {"ELEM_COMM_MAND_5TH_HR_ADAX", -1},  // one byte shorter, longer
        {"name", 3},  {"NAMF", -1}, {"id", 0}, {"iD", 0}, {"I", -1},
        // Only the letters a-z have cases: bytes 0x20 apart that are no letters are other names.
        {"N{ME", -1}, {"N[ME", -1}, {"NAM\xC5", -1},
    };
    std::string buffer;
    buffer.reserve(64);  // the text stays where it is however long it gets
    const char* const place = buffer.data();
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            buffer.assign(c.name);
            ASSERT_EQ(buffer.data(), place);
            EXPECT_EQ(rs->fieldIndex(buffer), c.index) << c.name;
            if (c.index >= 0) {
                EXPECT_TRUE(rs->value(buffer).identical(rs->value(c.index))) << c.name;
            } else {
                EXPECT_EQ(vbErrorOf([&] { rs->value(buffer); }), vberr::ItemNotFound) << c.name;
            }
        }
    }
}

// Fields named alike in one query: the name finds the first, in every case.
TEST_F(FieldNamesTest, ANameTwiceInAQueryFindsTheFirst) {
    auto rs = db->query("SELECT a.NAME, b.NAME AS name FROM A_T a, B_T b");
    for (const char* name : {"NAME", "name", "Name"}) {
        EXPECT_EQ(rs->fieldIndex(name), 0) << name;
        EXPECT_EQ(textOf(rs->value(name)), "first") << name;
    }
}

// Recordsets of one shape read by name on several threads at once: every read answers its field.
TEST_F(FieldNamesTest, ThreadsReadingOneShapeEachFindTheirFields) {
    auto first = db->query("SELECT * FROM A_T");
    auto second = db->query("SELECT * FROM A_T");
    ASSERT_EQ(first->shape(), second->shape());
    int wrong[2] = {0, 0};
    auto reader = [&](Recordset& rs, int n) {
        for (int i = 0; i < 20000; ++i) {
            const std::string lower = i % 2 ? "elem_comm_mand_5th_hr_ada" : "name";
            if (i % 2 ? CDbl(rs.value(lower)) != 5.5 : textOf(rs.value(lower)) != "first") ++wrong[n];
            if (CDbl(rs.value("ELEM_COMM_MAND_6TH_HR_ADA")) != 6.5) ++wrong[n];
        }
    };
    std::thread one(reader, std::ref(*first), 0), two(reader, std::ref(*second), 1);
    one.join();
    two.join();
    EXPECT_EQ(wrong[0] + wrong[1], 0);
}

}  // namespace

}  // namespace recordset_field_names_test
