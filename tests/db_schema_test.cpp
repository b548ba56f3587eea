// The program database as the builder makes it: tables, key columns, column order and declared
// types, the builder's checks of its input, and what the demo state of Vardenne offers to log on as.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "db/builder/schema_builder.h"
#include "support/copy_calls.h"
#include "support/database_dump.h"
#include "support/demo_db.h"
#include "support/temp_dir.h"

namespace db_schema_test {

namespace {

using corvanta::testing::SqliteFile;
using corvanta::testing::TempDir;
namespace fs = std::filesystem;

// Plain aggregate, so the expected layouts below can be written as brace lists such as {"FORM_NO",
// "INTEGER", 1}. It has no equality operator; two layouts are compared through the text that
// describe makes of them.
struct ColumnShape {
    std::string name;
    std::string type;
    // SQLite numbers key columns from 1 in the order of the PRIMARY KEY clause, which need not be
    // the order of the columns. That is why the number is kept rather than a yes or no.
    int pk;  // position in the primary key, 0 when not a key column
};

// name, declared type and key position of every column, in the table's order
std::vector<ColumnShape> layout(const SqliteFile& db, const std::string& table) {
    // The table name is pasted into the SQL text, so it must not hold a single quote. A table that
    // does not exist yields no rows and therefore an empty vector, not an error; callers see it as
    // a layout that differs from the expected one.
    std::vector<ColumnShape> out;
    // cid is the zero-based place of the column in the table, so after this ordering the index in
    // the returned vector is the column's position. DistrictAttendanceFormLayout indexes the
    // result on that footing.
    for (const auto& r : db.rows("SELECT name, type, pk FROM pragma_table_info('" + table + "') ORDER BY cid"))
        out.push_back({r[0], r[1], std::stoi(r[2])});
    return out;
}

// Turns a layout into one line of text so that a single EXPECT_EQ covers names, types, order and
// key positions, and a failure prints both layouts whole. A key column {"FORM_NO", "INTEGER", 1}
// becomes "FORM_NO INTEGER pk1; ", and a column outside the key has no pk part. The comparison is
// sensitive to case in names and types.
std::string describe(const std::vector<ColumnShape>& cols) {
    std::string s;
    for (const auto& c : cols) s += c.name + " " + c.type + (c.pk ? " pk" + std::to_string(c.pk) : "") + "; ";
    return s;
}

// One demo database for the read-only checks of this file.
class DemoDb : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of the suite, so the tests share one
    // database instead of building it each time. The directory has to exist first, because the
    // database is made at its path.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        db_ = new SqliteFile(corvanta::testing::makeDemoDatabase(dir_->path()));
    }
    static void TearDownTestSuite() {
        // Taken down in the reverse order of setting up: the object that works on the file goes
        // first, then the directory that holds the file.
        delete db_;
        delete dir_;
    }
    // Dereferences a pointer that is null outside the span between SetUpTestSuite and
    // TearDownTestSuite, so it may be called only from test bodies. The const reference does not
    // stop SQL from writing through get(); a test that changes rows must make a database of its
    // own, as LongTextAndStatusDefaults does, or it would alter what later tests see.
    static const SqliteFile& db() { return *db_; }

private:
    static inline TempDir* dir_ = nullptr;
    static inline SqliteFile* db_ = nullptr;
};

// Checks presence only: an extra table does not fail it. The name in sqlite_master is compared
// with regard to case, so a table created as PARAM would not count as Param, although ordinary SQL
// statements would find it.
TEST_F(DemoDb, HoldsEveryReferenceAndBookkeepingTable) {
    const std::vector<std::string> tables = {
        "QEL_LEAS", "KVR_TOLV_FORMS", "Param", "Preload", "TABLE_INFO", "ComponentType", "ComponentConfiguration",
        "LEA_FORMS_STATUS", "Error_Log", "CONTACTS", "TOLV_FORM_NOTES", "PY_CORRECTION_REASON", "TolvLeaNotes",
        "EXPORT_FILE_INFO", "TOLV_FORM_GROUP_CERT", "ImportContactInfo", "COUNTYMODEL", "ATT_SD"};
    for (const auto& t : tables)
        EXPECT_EQ(db().count("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = '" + t + "'"), 1) << t;
}

// Tables whose every column, its order, declared type and key position the program relies on.
TEST_F(DemoDb, FullLayoutsOfTablesWrittenByPositionOrKey) {
    // The columns listed here are the whole table. Adding, dropping, moving or retyping a column
    // in the schema has to be matched in this list.
    struct Case {
        std::string table;
        std::vector<ColumnShape> columns;
    };
    // SQLite keeps the declared type as text and does not enforce a length such as TEXT(30), so
    // the lengths compared here are those of the schema's wording. Key order differs between
    // tables that share the same columns: LEA_FORMS_STATUS starts its key with FISCAL_YEAR, while
    // TolvLeaNotes starts with COUNTY_ID and has FISCAL_YEAR fourth.
    const std::vector<Case> cases = {
        {"Error_Log",
         {{"FiscalYear", "INTEGER", 0}, {"PeriodID", "INTEGER", 0}, {"CountyID", "INTEGER", 0},
          {"SchoolDistrictID", "INTEGER", 0}, {"SchoolID", "INTEGER", 0}, {"TableName", "TEXT(30)", 0},
          {"FieldName", "TEXT(64)", 0}, {"WhereClause", "TEXT(255)", 0}, {"ErrorCheck", "TEXT(70)", 0},
          {"FormNum", "INTEGER", 0}, {"Type", "INTEGER", 0}, {"EntityID", "INTEGER", 0}, {"LineName", "TEXT(10)", 0},
          {"ErrorMsg", "LONGTEXT", 0}, {"ErrorType", "TEXT(20)", 0}, {"WhereClauseDescription", "TEXT(255)", 0},
          {"ResCountyID", "INTEGER", 0}, {"ResSchoolID", "INTEGER", 0}}},
        {"EXPORT_FILE_INFO",
         {{"FORM_GROUP_NAME", "TEXT(50)", 1}, {"FISCAL_YEAR", "INTEGER", 2}, {"PERIOD_ID", "INTEGER", 3},
          {"COUNTY_ID", "INTEGER", 4}, {"SCHOOL_DISTRICT_ID", "INTEGER", 5}, {"SCHOOL_ID", "INTEGER", 6},
          {"SCHOOL_NAME", "TEXT(100)", 0}, {"SCHOOL_DISTRICT_NAME", "TEXT(100)", 0}, {"CERTIFICATE", "INTEGER", 0},
          {"CERTIFIED_DATE", "DATETIME", 0}, {"CONTACT", "TEXT(50)", 0}, {"PHONE", "TEXT(30)", 0},
          {"FAX", "TEXT(30)", 0}, {"EMAIL", "TEXT(100)", 0}, {"IMPORTED", "TEXT(1)", 0}}},
        {"LEA_FORMS_STATUS",
         {{"FISCAL_YEAR", "INTEGER", 1}, {"PERIOD_ID", "INTEGER", 2}, {"COUNTY_ID", "INTEGER", 3},
          {"SCHOOL_DISTRICT_ID", "INTEGER", 4}, {"SCHOOL_ID", "INTEGER", 5}, {"FORM_NO", "INTEGER", 6},
          {"NUM_RECORD", "SMALLINT", 0}, {"NUM_ERROR", "SMALLINT", 0}, {"NUM_WARNING", "SMALLINT", 0},
          {"CERTIFICATE_NUMBER", "INTEGER", 0}, {"LAST_EDIT_CHECK_DATE", "DATETIME", 0},
          {"LAST_MODIFIED_DATE", "DATETIME", 0}, {"LAST_EXPORT_DATE", "DATETIME", 0},
          {"LAST_IMPORT_DATE", "DATETIME", 0}, {"PY_REASON_CODE", "SMALLINT", 0},
          {"PY_CORRECTION_NOTE", "LONGTEXT", 0}, {"PY_FORMS_CORRECTED", "TEXT(3)", 0}}},
        {"TOLV_FORM_NOTES",
         {{"FISCAL_YEAR", "INTEGER", 1}, {"PERIOD_ID", "INTEGER", 2}, {"COUNTY_ID", "INTEGER", 3},
          {"SCHOOL_DISTRICT_ID", "INTEGER", 4}, {"SCHOOL_ID", "INTEGER", 5}, {"FORM_NAME", "TEXT(50)", 6},
          {"FORM_NOTE", "LONGTEXT", 0}}},
        {"TolvLeaNotes",
         {{"COUNTY_ID", "INTEGER", 1}, {"SCHOOL_DISTRICT_ID", "INTEGER", 2}, {"SCHOOL_ID", "INTEGER", 3},
          {"FISCAL_YEAR", "INTEGER", 4}, {"PERIOD_ID", "INTEGER", 5}, {"TYPE", "TEXT(10)", 6},
          {"SCHOOL_DISTRICT_NAME", "TEXT(100)", 0}, {"SCHOOL_NAME", "TEXT(100)", 0}, {"Qn1", "INTEGER", 0},
          {"Qn1Comments", "LONGTEXT", 0}, {"Qn2", "INTEGER", 0}, {"Qn2Comments", "LONGTEXT", 0},
          {"Qn3", "INTEGER", 0}, {"Qn3Comments", "LONGTEXT", 0}, {"Qn4", "INTEGER", 0},
          {"Qn4Comments", "LONGTEXT", 0}}},
        {"ImportContactInfo",
         {{"COUNTY_ID", "INTEGER", 1}, {"SCHOOL_DISTRICT_ID", "INTEGER", 2}, {"SCHOOL_ID", "INTEGER", 3},
          {"FISCAL_YEAR", "INTEGER", 4}, {"PERIOD_ID", "INTEGER", 5}, {"SCHOOL_DISTRICT_NAME", "TEXT(100)", 0},
          {"SCHOOL_NAME", "TEXT(100)", 0}, {"CERTIFIED_DATE", "DATETIME", 0}, {"CONTACT", "TEXT(50)", 0},
          {"PHONE", "TEXT(30)", 0}, {"FAX", "TEXT(30)", 0}, {"EMAIL", "TEXT(100)", 0}}},
        {"COUNTYMODEL",
         {{"COUNTY_ID", "INTEGER", 1}, {"SCHOOL_DISTRICT_ID", "INTEGER", 2}, {"SCHOOL_ID", "INTEGER", 3},
          {"FISCAL_YEAR", "INTEGER", 4}, {"PERIOD_ID", "INTEGER", 5}, {"FundingModel", "INTEGER", 0}}},
        {"CONTACTS",
         {{"id", "INTEGER", 1}, {"CONTACT", "TEXT(50)", 0}, {"USER_GROUP", "INTEGER", 0}, {"COUNTY_ID", "INTEGER", 0},
          {"SCHOOL_DISTRICT_ID", "INTEGER", 0}, {"SCHOOL_ID", "INTEGER", 0}, {"PHONE", "TEXT(30)", 0},
          {"FAX", "TEXT(30)", 0}, {"EMAIL", "TEXT(100)", 0}, {"FISCAL_YEAR", "INTEGER", 0}}},
        {"PY_CORRECTION_REASON", {{"PY_REASON_CODE", "SMALLINT", 1}, {"PY_REASON_DESC", "TEXT(100)", 0}}},
        {"ComponentType", {{"ComponentTypeID", "INTEGER", 1}, {"ComponentTypeName", "TEXT(20)", 0}}},
        {"ComponentConfiguration",
         {{"ComponentTypeID", "INTEGER", 0}, {"ComponentName", "TEXT(50)", 0}, {"Fiscal_Year", "INTEGER", 0},
          {"Period_ID", "INTEGER", 0}}},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
    // table that differs. A missing table shows up as an empty description against the expected
    // one.
    for (const auto& c : cases) {
        const auto got = layout(db(), c.table);
        EXPECT_EQ(describe(got), describe(c.columns)) << c.table;
    }
}

// Reference tables: their key columns lead, in key order, followed by the columns the program reads.
TEST_F(DemoDb, KeysOfTheReferenceTables) {
    // Unlike the full layouts above, this fixes only the first columns exactly. The names in
    // alsoHas may stand anywhere after or among them, with their type left unchecked, so such a
    // table can gain further columns without a change here.
    struct Case {
        std::string table;
        std::vector<ColumnShape> leading;
        std::vector<std::string> alsoHas;
    };
    // Preload has ROP in its key but CHARTER_ID outside it, so one LEA of one type and year cannot
    // have two rows that differ in the charter flag alone. StateFiguresExistForEveryLea selects
    // Preload rows by these same columns.
    const std::vector<Case> cases = {
        {"QEL_LEAS",
         {{"FISCAL_YEAR", "INTEGER", 1}, {"COUNTY_ID", "INTEGER", 2}, {"SCHOOL_DISTRICT_ID", "INTEGER", 3},
          {"SCHOOL_ID", "INTEGER", 4}, {"LEA_TYPE", "INTEGER", 0}, {"CHARTER_ID", "TEXT(1)", 0},
          {"STAT_TYPE", "TEXT(10)", 0}, {"AU_COUNTY", "INTEGER", 0}},
         {"SELPA_AU_REGION", "SELPA_DISTRICTREGION", "LOWEST_GRADE", "HIGHEST_GRADE", "SELECTED", "PY_LEA_CORRECTED",
          "CHARTER_TYPE", "CharterFundingType", "CS_BA_CHARTER_FILL_BY_DIST", "ROCP", "ROCP_TYPE", "ROCP_SMALL",
          "IS_BASIC_AID_CHOICE", "EXCEPTION_ATT_SUPP", "DeniedLEA", "SBEApproved", "NSSELPA", "charter_no"}},
        {"KVR_TOLV_FORMS",
         {{"FORM_NO", "INTEGER", 1}, {"FORM_NAME", "TEXT(50)", 0}, {"FORM_DISPLAY_NAME", "TEXT(100)", 0},
          {"FORM_TITLE1", "TEXT(255)", 0}, {"CATEGORY", "TEXT(2)", 0}, {"COE", "TEXT(2)", 0}, {"SCHD", "TEXT(2)", 0},
          {"CHARTER", "TEXT(2)", 0}, {"SELPA", "TEXT(2)", 0}, {"REPORTING_PERIOD", "TEXT(50)", 0},
          {"FY_2003", "TEXT(1)", 0}, {"PROGRAM_TYPE", "INTEGER", 0}, {"SELECTED", "TEXT(3)", 0}},
         {}},
        {"Param", {{"FISCAL_YEAR", "INTEGER", 1}}, {"RevLtCalcCOLA", "SuppInsFactor8a", "BGPADAKTO3", "CourtOrderDefictFactor2"}},
        {"Preload",
         {{"FISCAL_YEAR", "INTEGER", 1}, {"COUNTY_ID", "INTEGER", 2}, {"SCHOOL_DISTRICT_ID", "INTEGER", 3},
          {"SCHOOL_ID", "INTEGER", 4}, {"LEA_TYPE", "INTEGER", 5}, {"ROP", "INTEGER", 6}, {"CHARTER_ID", "TEXT(1)", 0}},
         {"PYP2ADAStudent", "PYSsAnnADAh", "TaxPerADA", "SBEFact", "GrantAwardCapTY", "CSPStateDistRatio"}},
        {"TABLE_INFO",
         {{"PAGE_NO", "INTEGER", 1}, {"LINE_ORDER", "INTEGER", 2}, {"COLUMN_NO", "TEXT(2)", 3},
          {"LINE_NO", "INTEGER", 0}, {"LINE_NAME", "TEXT(10)", 0}, {"TABLE_NAME", "TEXT(64)", 0},
          {"FIELD_NAME", "TEXT(64)", 0}, {"CT_FIELDS", "TEXT(255)", 0}},
         {}},
    };
    for (const auto& c : cases) {
        auto got = layout(db(), c.table);
        // Guards the range taken on the next line, which would run past the end of a shorter
        // table. An ASSERT leaves the whole test, so the tables after this one stay unchecked in
        // that run.
        ASSERT_GE(got.size(), c.leading.size()) << c.table;
        const std::vector<ColumnShape> lead(got.begin(), got.begin() + static_cast<long>(c.leading.size()));
        EXPECT_EQ(describe(lead), describe(c.leading)) << c.table;
        // Comparing the leading columns does not notice a key column further back. Counting closes
        // that gap: if QEL_LEAS had a fifth key column after its leading eight, keys would be 5
        // and expectedKeys 4.
        int keys = 0;
        for (const auto& col : got) keys += col.pk ? 1 : 0;
        int expectedKeys = 0;
        for (const auto& col : c.leading) expectedKeys += col.pk ? 1 : 0;
        EXPECT_EQ(keys, expectedKeys) << c.table << ": no key column beyond the leading ones";
        std::set<std::string> names;
        for (const auto& col : got) {
            // Both sides are folded to upper case, since SQLite finds columns without regard to
            // case: charter_no and CHARTER_NO are the same column to it. The cast to unsigned char
            // is needed because toupper is undefined for negative values, which a plain char may
            // hold.
            std::string u = col.name;
            for (auto& ch : u) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            names.insert(u);
        }
        // Taken by value because the name is folded in place; the cases themselves are const.
        for (std::string n : c.alsoHas) {
            for (auto& ch : n) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            EXPECT_TRUE(names.count(n)) << c.table << " lacks " << n;
        }
    }
    // The state parameters are fractional figures; the catalogue needs a fiscal-year column per year.
    for (const auto& col : layout(db(), "Param")) {
        // The exact spelling FISCAL_YEAR is enough for the exception, as the leading check above
        // has already compared that name with its case. Every other column must be DOUBLE, so a
        // new parameter declared as INTEGER or DECIMAL fails here.
        if (col.name != "FISCAL_YEAR") {
            EXPECT_EQ(col.type, "DOUBLE") << col.name;
        }
    }
}

// The district attendance form: keys, then line by line the elementary before the high-school
// column, the totals on their lines, CERT_KEY last; ADA fractional, hours and enrolment whole.
TEST_F(DemoDb, DistrictAttendanceFormLayout) {
    const auto cols = layout(db(), "ATT_SD");
    // Five key columns, 42 form lines with two columns each, and CERT_KEY make 90. This must be an
    // ASSERT, because the checks below index the vector directly, up to position 88 for the
    // high-school column of the last line, and call back(), which needs a non-empty vector.
    ASSERT_EQ(cols.size(), 5u + 84u + 1u) << describe(cols);
    const std::vector<std::string> keys = {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"};
    // The vector counts from 0 and SQLite's key positions from 1, hence the added 1: SCHOOL_ID at
    // index 4 must be key column 5.
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(cols[i].name, keys[i]);
        EXPECT_EQ(cols[i].pk, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(cols.back().name, "CERT_KEY");
    EXPECT_EQ(cols.back().type, "INTEGER");

    // The two column names of one form line and the type they share. The number paired with it
    // below is the position of the elementary column; the high-school one must be the very next.
    struct Line {
        std::string elem, high, type;
    };
    // One line of each section and each kind of value.
    const std::vector<std::pair<size_t, Line>> lines = {
        {5, {"ELEM_REGSCHL_KINDER", "HIGH_REGSCHL_KINDER", "DOUBLE"}},            // A-1
        {23, {"SpEdSNF56836Elem", "SpEdSNF56836High", "DOUBLE"}},                 // A-10
        {37, {"ELEM_EXT_YEAR_NONPUB_56836", "HIGH_EXT_YEAR_NONPUB_56836", "DOUBLE"}},  // A-17
        {39, {"ELEM_REG_OCCU_ADA", "HIGH_REG_OCCU_ADA", "DOUBLE"}},               // B-1
        {49, {"ELEM_ADA_TOT", "HIGH_ADA_TOT", "DOUBLE"}},                         // B-6
        {51, {"ELEM_SUMMERSCHL_GRADEK12_CORE", "HIGH_SUMMERSCHL_GRADEK12_CORE", "DOUBLE"}},  // C-1
        {65, {"ELEM_SUMMERSCHL_HR_TOT", "HIGH_SUMMERSCHL_HR_TOT", "DOUBLE"}},    // C-8
        {67, {"ELEM_ADA_IND_STUDY", "HIGH_ADA_IND_STUDY", "DOUBLE"}},             // D-1
        {73, {"ELEM_APPRENTICE_HR", "HIGH_APPRENTICE_HR", "DOUBLE"}},            // D-4
        {75, {"ELEM_CUM_ADA_TOT", "HIGH_CUM_ADA_TOT", "DOUBLE"}},                // D-5
        {87, {"ELEM_COMM_AFTER_8TH_HR", "HIGH_COMM_AFTER_8TH_HR", "DOUBLE"}},    // D-11
    };
    // The positions follow from the line order: a line with n lines before it starts at 5 + 2n.
    // A-10 has nine before it and starts at 23; B-1 follows the 17 lines of section A and starts
    // at 39. Sections A to D have 17, 6, 8 and 11 lines, 42 in all. A line inserted in the form
    // therefore shifts every later position in this list.
    for (const auto& [pos, line] : lines) {
        EXPECT_EQ(cols[pos].name, line.elem);
        EXPECT_EQ(cols[pos + 1].name, line.high);
        EXPECT_EQ(cols[pos].type, line.type) << line.elem;
        EXPECT_EQ(cols[pos + 1].type, line.type) << line.high;
    }
    // Every column that a total adds up is a column of the form.
    const std::vector<std::string> summed = {
        "Elem_RegSchl_Opp", "Elem_Comm_DaySchl", "ExtSpEdSNF56836Elem", "High_RegSchl_Cont", "High_Adult_Edu_Concurr",
        "High_Adult_Stu_18th_Full_Study", "High_Reg_Occu_Ada", "Elem_SummerSchl_Risk_2to6", "Elem_SummerSchl_Int_K4",
        "Elem_SummerSchl_Grade7to8_Int", "High_SummerSchl_Risk_7to9"};
    // The names are written here in mixed case while the layout above spells many of them in
    // capitals, so the comparison needs NOCASE. Requiring exactly 1 shows that the name exists and
    // is not merely similar to a column of the form.
    for (const auto& s : summed)
        EXPECT_EQ(db().count("SELECT COUNT(*) FROM pragma_table_info('ATT_SD') WHERE name = '" + s + "' COLLATE NOCASE"), 1)
            << s;
}

// Every text column compares without regard to case, as the old database did; numbers and dates
// keep their own comparison.
TEST_F(DemoDb, TextColumnsCompareWithoutCase) {
    // Counts the text columns seen, so that the loop cannot pass simply because it met few or
    // none; the total is checked after the loop.
    int textColumns = 0;
    for (const auto& t : db().rows("SELECT name FROM sqlite_master WHERE type = 'table'")) {
        for (const auto& col : layout(db(), t[0])) {
            const char* type = nullptr;
            const char* coll = nullptr;
            ASSERT_EQ(sqlite3_table_column_metadata(db().get(), nullptr, t[0].c_str(), col.name.c_str(), &type, &coll,
                                                    nullptr, nullptr, nullptr),
                      SQLITE_OK);
            const std::string ty = type ? type : "";
            // rfind with start 0 is a test for a prefix, so TEXT(30) and TEXT(255) count as text.
            // LONGTEXT does not begin with TEXT and needs its own comparison; DATETIME matches
            // neither and is expected to be BINARY.
            const bool text = ty.rfind("TEXT", 0) == 0 || ty == "LONGTEXT";
            if (text) ++textColumns;
            EXPECT_EQ(std::string(coll ? coll : ""), text ? "NOCASE" : "BINARY") << t[0] << "." << col.name;
        }
    }
    EXPECT_GT(textColumns, 50);
    // The lower-case 'open' matches the stored OPEN only through the column's collation. The two
    // counts can be equal because the directory of the demo state holds nothing but OPEN rows,
    // which CoversEveryKindOfLea checks; a row with another status would break this test as well.
    EXPECT_EQ(db().count("SELECT COUNT(*) FROM QEL_LEAS WHERE stat_type = 'open'"),
              db().count("SELECT COUNT(*) FROM QEL_LEAS"));
}

// Long texts keep what was typed, also when it looks like a number; a new status row carries the
// reason code that the entry-screen list joins on.
TEST(DatabaseStorage, LongTextAndStatusDefaults) {
    // A plain TEST with its own database, because it deletes and inserts rows that the shared one
    // must keep.
    TempDir dir;
    SqliteFile db(corvanta::testing::makeDemoDatabase(dir.path()));
    // sqlite3_exec runs the statements in turn and stops at the first error, so SQLITE_OK means
    // that all four took effect. The status row leaves out SCHOOL_ID, PY_REASON_CODE and
    // PY_FORMS_CORRECTED on purpose: their defaults are what the test looks at.
    ASSERT_EQ(sqlite3_exec(db.get(),
                           "DELETE FROM LEA_FORMS_STATUS;"  // the demo's status rows make way for the new one
                           "DELETE FROM TolvLeaNotes;"      // and its answers for the new answer
                           "INSERT INTO TolvLeaNotes (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID,"
                           " TYPE, Qn1, Qn1Comments) VALUES (7, 61004, 0, 2003, 1, 'DISTRICT', 1, '0012.50');"
                           "INSERT INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID,"
                           " FORM_NO) VALUES (2003, 1, 7, 61004, 21);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // SQLite gives a column text affinity when its declared type contains TEXT, as LONGTEXT does.
    // With a numeric affinity '0012.50' would be stored as 12.5, losing the leading zeros and the
    // last digit; typeof shows that the value is still text.
    EXPECT_EQ(db.value("SELECT Qn1Comments || '|' || typeof(Qn1Comments) FROM TolvLeaNotes"), "0012.50|text");
    // Row 0 is the new row, since the older ones were deleted. SCHOOL_ID, the reason code and the
    // corrected flag have defaults, while NUM_RECORD has none; rows() writes a database Null as
    // the text NULL.
    EXPECT_EQ(db.rows("SELECT SCHOOL_ID, PY_REASON_CODE, PY_FORMS_CORRECTED, NUM_RECORD FROM LEA_FORMS_STATUS")[0],
              (std::vector<std::string>{"0", "0", "No", "NULL"}));
    // An inner join drops a row whose reason code is Null, as Null equals nothing. The default of
    // 0 keeps the new status row in the result, provided that PY_CORRECTION_REASON has a row for
    // code 0.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM LEA_FORMS_STATUS s JOIN PY_CORRECTION_REASON t"
                       " ON s.PY_REASON_CODE = t.PY_REASON_CODE"),
              1);
    // A new contact is numbered by the database.
    ASSERT_EQ(sqlite3_exec(db.get(), "INSERT INTO CONTACTS (CONTACT, USER_GROUP) VALUES ('Test Person', 3)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // id is the INTEGER primary key and thus SQLite's row id, which is filled in when an insert
    // leaves it out, normally with one more than the highest in use. Finding 'Test Person' as
    // 'test person' also relies on the NOCASE column.
    EXPECT_EQ(db.count("SELECT id FROM CONTACTS WHERE CONTACT = 'test person'"),
              db.count("SELECT MAX(id) FROM CONTACTS"));
}

// ------------------------------------------------------------------ the builder's input checks

void writeFile(const fs::path& p, const std::string& text) {
    // Makes all missing folders on the way and accepts those already there, so callers can write
    // several files to the same folder. The path must have a parent part.
    fs::create_directories(p.parent_path());
    // Binary mode keeps line ends as given, which the test of mixed \r\n and \n input depends on.
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before the builder opens it.
    std::ofstream(p, std::ios::binary) << text;
}

// Returns the file's bytes unchanged. A file that cannot be opened gives an empty string, so
// comparing with the expected content also fails when the file is gone.
std::string readWhole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One column for each kind of value the builder checks, so each bad-input case can aim at a single
// column: B for length, S for the range of a small integer, D for dates, Y for yes/no, R for
// numbers and M for decimals.
const char* kSchema =
    "CREATE TABLE T (A INTEGER NOT NULL, B TEXT(5) COLLATE NOCASE, S SMALLINT, D DATETIME, Y YESNO, R DOUBLE,"
    " M DECIMAL(5,2), PRIMARY KEY (A));";

// The install of the template where no database stands: made and confirmed; a name that stands
// left alone; a copy that took its name but whose folder the system could not sync told as made
// but not confirmed on disk, the copy standing.
TEST(DatabaseInstall, TellsTheCopyAsMadeConfirmedOrNot) {
    // answer is the expected return value and installed the expected out-parameter. They differ
    // when a database already stands: the call succeeds but installs nothing. An empty error means
    // that no message at all is expected.
    struct Case {
        const char* name;
        bool standing;
        bool folderSyncRefused;
        bool answer, installed;
        std::string error;  // after the database's name
    };
    const Case cases[] = {
        {"none standing", false, false, true, true, ""},
        {"a database standing", true, false, true, false, ""},
        {"the folder not synced after the name was taken", false, true, false, false,
         " from the template, but the system could not confirm that it is on disk: Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The template lies beside this folder and not in it, so that after the install the folder
        // should hold exactly one entry, the database.
        const std::string data = dir.file("Data");
        fs::create_directories(data);
        const std::string templ = dir.file("QELLEA_Template.db"), database = data + "/QELLEA.db";
        corvanta::testing::runSql(templ, "CREATE TABLE T (A); INSERT INTO T VALUES ('the template')");
        // Plain text, not a valid SQLite file: the install must leave it alone because the name is
        // taken, whatever the content, and any rewriting would show in the byte comparison.
        if (c.standing) std::ofstream(database) << "the user's";
        bool installed = false;
        std::string error;
        bool answer;
        {
            // The block limits the substituted calls to the install itself; calls is destroyed
            // before the checks below read the folder and the files. Only the third case has the
            // sync of the Data folder refused, the others work with the system's own calls.
            corvanta::testing::TestCopyCalls calls(c.folderSyncRefused ? corvanta::testing::folderSyncRefused(data)
                                                                       : corvanta::systemCopyCalls());
            answer = corvanta::db::installDatabase(templ, database, &installed, &error);
        }
        EXPECT_EQ(answer, c.answer);
        // The flag is compared only after success. In the refused-sync case the value of installed
        // is left open, and a caller learns from the message that the copy was made.
        if (answer) EXPECT_EQ(installed, c.installed);
        EXPECT_EQ(error, c.error.empty() ? "" : "made " + database + c.error);
        // Holds for the refused sync too: the answer is false, yet the database stands with the
        // template's full content. A false answer therefore does not mean that there is no
        // database.
        EXPECT_EQ(corvanta::testing::fileBytes(database), c.standing ? "the user's" : corvanta::testing::fileBytes(templ));
        EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1) << "a temporary was left";
    }
}

TEST(DatabaseBuilder, RefusesBadInputNamingFileLineAndColumn) {
    // One bad build: a schema file, a data file named after its table, and pieces that must occur
    // in the message. Matching pieces instead of the whole text leaves the wording around them
    // free.
    struct Case {
        std::string name, schemaFile, schema, dataFile, data;
        std::vector<std::string> expected;  // parts of the message
    };
    const std::vector<Case> cases = {
        {"unknown column", "010_t.sql", kSchema, "T.csv", "A,C\n1,x\n", {"T.csv", "unknown column C"}},
        {"unknown table", "010_t.sql", kSchema, "Missing.csv", "A\n1\n", {"Missing.csv", "no table named Missing"}},
        {"column twice", "010_t.sql", kSchema, "T.csv", "A,a\n1,2\n", {"T.csv", "named twice"}},
        {"not a whole number", "010_t.sql", kSchema, "T.csv", "A,B\n1,x\nz,y\n", {"T.csv, line 3, column A", "'z'"}},
        {"integer out of range", "010_t.sql", kSchema, "T.csv", "A,S\n1,40000\n", {"line 2, column S", "out of range"}},
        {"text too long", "010_t.sql", kSchema, "T.csv", "A,B\n1,abcdef\n", {"column B", "longer than 5"}},
        {"impossible date", "010_t.sql", kSchema, "T.csv", "A,D\n1,2003-02-29\n", {"column D", "not a date"}},
        {"yes/no other than -1 and 0", "010_t.sql", kSchema, "T.csv", "A,Y\n1,1\n", {"column Y", "yes/no"}},
        {"not a number", "010_t.sql", kSchema, "T.csv", "A,R\n1,1.2.3\n", {"column R", "not a number"}},
        {"too many decimals", "010_t.sql", kSchema, "T.csv", "A,M\n1,1.234\n", {"column M", "2 decimals"}},
        {"missing field", "010_t.sql", kSchema, "T.csv", "A,B\n1\n", {"T.csv, line 2", "1 fields", "2 columns"}},
        {"duplicate key", "010_t.sql", kSchema, "T.csv", "A,B\n1,x\n1,y\n", {"T.csv, line 3", "UNIQUE"}},
        {"missing key", "010_t.sql", "CREATE TABLE T (K SMALLINT NOT NULL, B TEXT(5), PRIMARY KEY (K));", "T.csv",
         "B\nx\n", {"T.csv, line 2", "NOT NULL"}},
        {"unclosed quote", "010_t.sql", kSchema, "T.csv", "A,B\n1,\"abc\n", {"T.csv, line 2", "not closed"}},
        {"stray quote", "010_t.sql", kSchema, "T.csv", "A,B\n1,ab\"c\n", {"T.csv, line 2", "stray quote"}},
        {"schema error", "010_bad.sql", "CREATE TABLE T (A INTEGER,", "T.csv", "A\n1\n", {"010_bad.sql"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeFile(fs::path(dir.path()) / "schema" / c.schemaFile, c.schema);
        writeFile(fs::path(dir.path()) / "data" / c.dataFile, c.data);
        const fs::path out = fs::path(dir.path()) / "Data" / "QELLEA.db";
        // Puts a file at the output path beforehand, and creates the Data folder with it, so that
        // the checks below can tell whether a failed build touched what was there.
        writeFile(out, "the database of yesterday");
        std::string error;
        EXPECT_FALSE(corvanta::db::buildDatabase(dir.file("schema"), dir.file("data"), out.string(), &error)) << c.name;
        for (const auto& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << c.name << ": " << error;
        // Written as EXPECT_TRUE on a comparison, so a failure prints the case and not the bytes
        // of a whole database file. Together with the next check it fixes the rule that a refused
        // build leaves the folder as it was, with no .tmp file beside the database.
        EXPECT_TRUE(readWhole(out) == "the database of yesterday") << c.name << ": a failed build keeps the old file";
        EXPECT_FALSE(fs::exists(out.string() + ".tmp")) << c.name;
    }
}

TEST(DatabaseBuilder, MissingFoldersAndEmptySchemaAreRefused) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(corvanta::db::buildDatabase(dir.file("nothing"), dir.file("nothing"), dir.file("x.db"), &error));
    EXPECT_NE(error.find("folder not found"), std::string::npos) << error;
    fs::create_directories(dir.file("schema"));
    fs::create_directories(dir.file("data"));
    // Now both folders exist but are empty, so the refusal comes from the missing schema files.
    // Without this rule the builder could produce a database without tables and report success.
    EXPECT_FALSE(corvanta::db::buildDatabase(dir.file("schema"), dir.file("data"), dir.file("x.db"), &error));
    EXPECT_NE(error.find("no schema files"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir.file("x.db")));
}

// Quoting, Null against the empty text, line ends, dates and numbers as stored; schema files run
// in name order; a rebuild replaces the old file.
TEST(DatabaseBuilder, LoadsValuesAsTheirColumnsDeclare) {
    TempDir dir;
    // Written before 010_t.sql although it must run after it: the ALTER TABLE fails unless table T
    // already exists. The build therefore succeeds only if the files are taken by name and not by
    // the time they were made.
    writeFile(fs::path(dir.path()) / "schema" / "020_later.sql", "ALTER TABLE T ADD COLUMN Z TEXT(10);");
    writeFile(fs::path(dir.path()) / "schema" / "010_t.sql", kSchema);
    // The file is named t.csv for table T, so the match ignores case. It starts with the UTF-8
    // byte order mark, which must not become part of the first heading. The mark stands in a
    // literal of its own because A is a hexadecimal digit and would otherwise be read as part of
    // the last escape. The lines end partly in \r\n and partly in \n, and one between the rows is
    // blank.
    writeFile(fs::path(dir.path()) / "data" / "t.csv",
              "\xEF\xBB\xBF"
              "A,B,S,D,Y,R,M,Z\r\n"
              "1,\"a,\"\"b\",-32768,2003-07-01,-1,1.5e1,-123.45,\r\n"
              "\r\n"
              "2,\"\",32767,2004-02-29 23:59:59,0,.25,7,\"two\r\nlines\"\n"
              "3,,,,,,,\n");
    const std::string out = dir.file("out/QELLEA.db");
    // Creates the out folder and leaves an old file there, so success also shows that the builder
    // replaces an existing output.
    writeFile(out, "old");
    std::string error;
    ASSERT_TRUE(corvanta::db::buildDatabase(dir.file("schema"), dir.file("data"), out, &error)) << error;
    SqliteFile db(out);
    // quote() makes Null and the empty text distinguishable, giving NULL for one and '' for the
    // other. The typeof columns show how a value is stored, which its printed form alone does not
    // tell.
    const auto rows = db.rows(
        "SELECT A, quote(B), S, D, Y, R, M, quote(Z), typeof(S), typeof(R), typeof(D) FROM T ORDER BY A");
    // Three rows from five records and blanks: neither the blank line nor the line break inside
    // the quoted field of row 2 starts a row of its own.
    ASSERT_EQ(rows.size(), 3u);
    // The doubled quote inside the quoted field becomes one, and the comma there does not split
    // it. -32768 is the lowest value SMALLINT accepts. A date without a time gets midnight added,
    // 1.5e1 is stored as the real number 15.0, and the unquoted empty last field becomes Null.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "'a,\"b'", "-32768", "2003-07-01 00:00:00", "-1", "15.0",
                                                 "-123.45", "NULL", "integer", "real", "text"}));
    // A quoted empty field is the empty text and not Null, in contrast to the last field of row 1.
    // 32767 is the upper limit of SMALLINT, 29 February is accepted in the leap year 2004, .25
    // needs no leading zero, and the \r\n inside the quotes is stored as a single \n.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "''", "32767", "2004-02-29 23:59:59", "0", "0.25", "7",
                                                 "'two\nlines'", "integer", "real", "text"}));
    // Only the key is given; the seven commas still make the eight fields that the heading calls
    // for. Every empty field becomes Null whatever the column's type, with no zero or empty text
    // put in its place.
    EXPECT_EQ(rows[2], (std::vector<std::string>{"3", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "null",
                                                 "null", "null"}));
    EXPECT_FALSE(fs::exists(out + ".tmp"));
}

// ------------------------------------------------------------------ the demo state of Vardenne

// Every user group has a contact whose LEA is an open directory row of the kind that group works on.
TEST_F(DemoDb, EveryUserGroupHasAContactToLogOnAs) {
    // Each group is paired with a condition on the directory row. Groups 6, 7 and 8 work on the
    // same kind of row as group 2, and group 4 needs a charter school, so a contact at a school
    // without a charter does not count.
    const std::vector<std::pair<int, std::string>> groups = {
        {2, "l.LEA_TYPE = 2"}, {3, "l.LEA_TYPE = 3"}, {4, "l.LEA_TYPE = 4 AND l.CHARTER_ID = 'Y'"},
        {5, "l.LEA_TYPE = 5"}, {6, "l.LEA_TYPE = 2"}, {7, "l.LEA_TYPE = 2"}, {8, "l.LEA_TYPE = 2"}};
    for (const auto& [group, kind] : groups) {
        // The contact is tied to the directory by county, district and school, but not by the
        // contact's own FISCAL_YEAR; the year is asked of the directory row only. A contact whose
        // three numbers match no LEA drops out of the join.
        EXPECT_GE(db().count("SELECT COUNT(*) FROM CONTACTS c JOIN QEL_LEAS l ON l.COUNTY_ID = c.COUNTY_ID"
                             " AND l.SCHOOL_DISTRICT_ID = c.SCHOOL_DISTRICT_ID AND l.SCHOOL_ID = c.SCHOOL_ID"
                             " WHERE l.FISCAL_YEAR = 2003 AND l.STAT_TYPE = 'OPEN' AND c.USER_GROUP = " +
                             std::to_string(group) + " AND " + kind),
                  1)
            << "user group " << group;
    }
    // Surrounding blanks are ignored as well as case, so ' Ann' and 'ANN' would count as one name
    // and fail the test. COUNT(DISTINCT) passes over Null, so a contact without a name fails it
    // too.
    EXPECT_EQ(db().count("SELECT COUNT(*) FROM CONTACTS"),
              db().count("SELECT COUNT(DISTINCT upper(trim(CONTACT))) FROM CONTACTS"))
        << "contact names are unique without regard to case";
}

// The kinds of LEA that the program tells apart each have at least one open row of 2003.
TEST_F(DemoDb, CoversEveryKindOfLea) {
    // Each condition is tested on its own, so one LEA may serve several of them, for instance a
    // charter that covers a type and a funding kind at once. The district numbers are integers;
    // substr turns them into text, and those beginning with 10 mark a county office as the host.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"county office", "LEA_TYPE = 2 AND SCHOOL_ID = 0 AND substr(SCHOOL_DISTRICT_ID, 1, 2) = '10'"},
        {"elementary district", "LEA_TYPE = 3 AND DISTRICT_TYPE = 'ELEMENTARY'"},
        {"high-school district", "LEA_TYPE = 3 AND DISTRICT_TYPE = 'HIGH'"},
        {"unified district", "LEA_TYPE = 3 AND DISTRICT_TYPE = 'UNIFIED'"},
        {"grades K-8", "LEA_TYPE = 3 AND LOWEST_GRADE = 0 AND HIGHEST_GRADE = 8"},
        {"grades K-6", "LEA_TYPE = 3 AND LOWEST_GRADE = 0 AND HIGHEST_GRADE = 6"},
        {"grades 9-12", "LEA_TYPE = 3 AND LOWEST_GRADE = 9 AND HIGHEST_GRADE = 12"},
        {"grades K-12", "LEA_TYPE = 3 AND LOWEST_GRADE = 0 AND HIGHEST_GRADE = 12"},
        {"grades 7-12", "LEA_TYPE = 3 AND LOWEST_GRADE = 7 AND HIGHEST_GRADE = 12"},
        {"non-charter school", "LEA_TYPE = 4 AND CHARTER_ID = 'N'"},
        {"SELPA", "LEA_TYPE = 5 AND SELPA_AU_REGION = SELPA_DISTRICTREGION AND length(SELPA_DISTRICTREGION) = 4"},
        {"SELPA hosted by a district", "LEA_TYPE = 5 AND substr(SCHOOL_DISTRICT_ID, 1, 2) <> '10'"},
        {"SELPA of another county", "LEA_TYPE IN (2, 3) AND AU_COUNTY <> COUNTY_ID"},
        {"ROC/P", "LEA_TYPE = 6"},
        {"charter type 1", "CHARTER_ID = 'Y' AND CHARTER_TYPE = 1"},
        {"charter type 2", "CHARTER_ID = 'Y' AND CHARTER_TYPE = 2"},
        {"charter type 3", "CHARTER_ID = 'Y' AND CHARTER_TYPE = 3"},
        {"charter type 4", "CHARTER_ID = 'Y' AND CHARTER_TYPE = 4"},
        {"charter type 5", "CHARTER_ID = 'Y' AND CHARTER_TYPE = 5"},
        {"charter type 6", "CHARTER_ID = 'Y' AND CHARTER_TYPE = 6"},
        {"charter type 7", "CHARTER_ID = 'Y' AND CHARTER_TYPE = 7"},
        {"funding N", "CHARTER_ID = 'Y' AND CharterFundingType = 'N'"},
        {"funding X", "CHARTER_ID = 'Y' AND CharterFundingType = 'X'"},
        {"funding L", "CHARTER_ID = 'Y' AND CharterFundingType = 'L'"},
        {"funding D", "CHARTER_ID = 'Y' AND CharterFundingType = 'D'"},
        {"basic aid supplement filled by the district", "CHARTER_ID = 'Y' AND CS_BA_CHARTER_FILL_BY_DIST = -1"},
        {"charter of a county office", "CHARTER_ID = 'Y' AND substr(SCHOOL_DISTRICT_ID, 1, 2) = '10'"},
        {"charter denied by another district", "CHARTER_ID = 'Y' AND CHARTER_TYPE = 2 AND DeniedLEA > 0"},
        {"state-board approved charter", "CHARTER_ID = 'Y' AND SBEApproved = -1"},
    };
    // The condition is appended to an AND chain without brackets. One that contained OR at its top
    // level would escape the limits on year and status and would have to bring its own brackets.
    for (const auto& [what, where] : cases)
        EXPECT_GE(db().count("SELECT COUNT(*) FROM QEL_LEAS WHERE FISCAL_YEAR = 2003 AND STAT_TYPE = 'OPEN' AND " +
                             where),
                  1)
            << what;
    // TextColumnsCompareWithoutCase counts on this too, when it expects the rows matching 'open'
    // to be all rows.
    EXPECT_EQ(db().count("SELECT COUNT(*) FROM QEL_LEAS WHERE STAT_TYPE <> 'OPEN'"), 0);
    EXPECT_EQ(db().count("SELECT COUNT(*) FROM QEL_LEAS WHERE CHARTER_ID = 'Y' AND CS_BA_CHARTER_FILL_BY_DIST IS NULL"),
              0)
        << "a Null fill flag would hide the charter from the county office's list";
}

// Every form name that the entry-screen list dispatches is in the catalogue, offered to some kind
// of LEA in 2003, and applies to at least one LEA of the demo state.
TEST_F(DemoDb, EveryDispatchedFormIsListedAndAppliesSomewhere) {
    // The prefixes end in AND, so every entry must add a condition; forms that apply to any
    // district use 1 = 1 for that. charter and district are built from open and so carry the year
    // and the status with them.
    const std::string open = "FISCAL_YEAR = 2003 AND STAT_TYPE = 'OPEN' AND ";
    const std::string charter = open + "LEA_TYPE = 4 AND CHARTER_ID = 'Y' AND ";
    const std::string district = open + "LEA_TYPE = 3 AND ";
    // Pairs a form name with a condition on QEL_LEAS columns. The conditions are written out here
    // and not read from the program, so a change in which LEAs a form applies to has to be
    // repeated in this list.
    const std::vector<std::pair<std::string, std::string>> forms = {
        {"BRL_SD_CSP_NEW", district + "LOWEST_GRADE <= 8"},
        {"BRL_SD_NSES_ADA", open + "LEA_TYPE = 4 AND CHARTER_ID = 'N' AND EXCEPTION_SD_SCH_2501 = -1 AND"
                                   " DISTRICT_TYPE IN ('ELEMENTARY', 'UNIFIED') AND SCHL_TYPE IN ('ELEMENTARY', 'MIDDLE')"},
        {"BRL_SD_NSHS_ADA", open + "LEA_TYPE = 4 AND CHARTER_ID = 'N' AND EXCEPTION_SD_SCH_2501 = -1 AND"
                                   " DISTRICT_TYPE IN ('HIGH', 'UNIFIED') AND SCHL_TYPE = 'HIGH SCHOOL'"},
        {"BRL_SD_NSCHS_ADA", open + "LEA_TYPE = 4 AND CHARTER_ID = 'N' AND DISTRICT_TYPE IN ('HIGH', 'UNIFIED') AND"
                                    " SCHL_TYPE = 'CONTINUATION'"},
        {"SMALL SCHOOL FUNDING MODEL", district + "AllCharterDistrict = 0"},
        {"ATT_SD", district + "AllCharterDistrict = 0"},
        {"ATT_SD_BS", district + "IS_BASIC_AID_CHOICE = -1"},
        {"ATT_SD_SUPP", district + "EXCEPTION_ATT_SUPP = -1"},
        {"SE_SDCOE_ROCPH", open + "LEA_TYPE IN (2, 3) AND DISTRICT_TYPE <> 'ELEMENTARY'"},
        {"GATE", district + "1 = 1"},
        {"HIGHRISKYOUTH", open + "LEA_TYPE IN (2, 3) AND HighRiskYouth = -1"},
        {"ROCPSCHOOL", district + "ROCP_SMALL = 1 AND ROCP_TYPE IN (2, 3)"},
        {"EDS_CS", charter + "CS_BA_CHARTER_FILL_BY_DIST = 0 AND CHARTER_TYPE IN (1, 5, 7)"},
        {"ATT_CS_BG_U", charter + "CS_BA_CHARTER_FILL_BY_DIST = 0 AND CHARTER_TYPE IN (2, 3, 4, 6) AND"
                                  " CharterFundingType IN ('L', 'D') AND DISTRICT_TYPE IN ('UNIFIED', 'HIGH', 'ELEMENTARY')"},
        {"ATT_CS_RL", charter + "CS_BA_CHARTER_FILL_BY_DIST = 0 AND CHARTER_TYPE = 6 AND CharterFundingType = 'N'"},
        {"CS_BA", charter + "CS_BA_CHARTER_FILL_BY_DIST IN (0, -1) AND CHARTER_TYPE IN (2, 3, 4, 6) AND"
                            " CharterFundingType IN ('L', 'D')"},
        {"ATTCSBGCOE", charter + "CS_BA_CHARTER_FILL_BY_DIST = 0 AND CHARTER_TYPE IN (1, 5, 7)"},
        {"SCICS", charter + "CS_BA_CHARTER_FILL_BY_DIST = 0 AND CHARTER_TYPE IN (1, 5)"},
        {"ATTCOECHCCSE", charter + "CS_BA_CHARTER_FILL_BY_DIST = 0 AND CHARTER_TYPE IN (1, 5)"},
        {"ATTCOE", open + "LEA_TYPE = 2"},
        {"ATTCOECCSE", open + "LEA_TYPE = 2"},
        {"ROCPLOCAL", open + "LEA_TYPE = 6"},
        {"COUNTYREVENUELIMITFORMO", open + "LEA_TYPE = 2"},
        {"ROCPSCHOOLREVLOCAL", open + "LEA_TYPE = 6 AND ROCP_SMALL = 1"},
        {"CROSSCTYREVLT", open + "LEA_TYPE = 2"},
        {"DISTRICTLIMITK12", district + "1 = 1"},
        {"TAX", open + "LEA_TYPE = 2"},
        {"TAXMISC", open + "LEA_TYPE = 2"},
        {"SPEDTAXALLOC", open + "LEA_TYPE = 2 AND selpaTax = -1"},
        {"SELPAADAALLOC", open + "LEA_TYPE = 2 AND selpaada = -1"},
        {"SECOSTPOOL", open + "LEA_TYPE = 5"},
        {"SENPSLCI", open + "LEA_TYPE = 5"},
        {"SESNF", open + "LEA_TYPE = 5 AND substr(SCHOOL_DISTRICT_ID, 1, 2) <> '10'"},
        {"INFANTFUNDING", open + "LEA_TYPE = 5 AND SELPA_AU_REGION = SELPA_DISTRICTREGION AND InfantProgram = -1"},
    };
    for (const auto& [name, applies] : forms) {
        // A comparison in SQLite gives 1 or 0, so the sum is the number of LEA kinds that are
        // offered the form. A Null in one of the four flags would make the whole sum Null, and
        // std::stoi below would throw on the text NULL. FORM_NAME is a NOCASE column, so the
        // catalogue may spell the name in another case.
        const auto row = db().rows("SELECT FORM_NO, FY_2003, REPORTING_PERIOD,"
                                   " (COE = 'Y') + (SCHD = 'Y') + (CHARTER = 'Y') + (SELPA = 'Y')"
                                   " FROM KVR_TOLV_FORMS WHERE FORM_NAME = '" + name + "'");
        // Must stop the test on a mismatch, since the next lines read row[0]. Two rows with the
        // same name fail here as well; the table's key is FORM_NO, so the name alone is not kept
        // unique by it.
        ASSERT_EQ(row.size(), 1u) << name;
        EXPECT_EQ(row[0][1], "Y") << name;
        EXPECT_NE(row[0][2].find("P-"), std::string::npos) << name;
        EXPECT_GE(std::stoi(row[0][3]), 1) << name << " is an entry screen of no kind of LEA";
        EXPECT_GE(db().count("SELECT COUNT(*) FROM QEL_LEAS WHERE " + applies), 1) << name << " applies to no LEA";
    }
    // The form numbers that the program tests carry the forms it means.
    const std::vector<std::pair<int, std::string>> numbers = {
        {21, "ATT_SD"}, {26, "ATTCOE"}, {41, "ATT_CS_RL"}, {45, "ATT_CS_BG_U"}, {49, "ATTCSBGCOE"}, {50, "CS_BA"},
        {88, "ATTCOECCSE"}, {102, "INFANTFUNDING"}, {110, "BRL_SD_NSCHS_ADA"}, {111, "BRL_SD_NSES_ADA"},
        {112, "BRL_SD_NSHS_ADA"}};
    // value() returns the name as stored and EXPECT_EQ respects case, so upper() brings it to the
    // spelling of this list. These numbers are fixed in the program, and renumbering the catalogue
    // would make it act on the wrong form.
    for (const auto& [no, name] : numbers)
        EXPECT_EQ(db().value("SELECT upper(FORM_NAME) FROM KVR_TOLV_FORMS WHERE FORM_NO = " + std::to_string(no)), name);
}

// Every table that a batch sequence writes is a result table of that batch in the catalogue.
TEST_F(DemoDb, EveryBatchResultTableIsCatalogued) {
    // The first part of each entry is the name of a catalogue column and is pasted into the query
    // as such. Some tables belong to several batches: AppSummary is listed in all three and must
    // carry an S under SCHD, COE and CHARTER alike.
    const std::vector<std::pair<std::string, std::vector<std::string>>> batches = {
        {"SCHD",
         {"RevCalc", "HandicappedRocpProcess", "DistMeals", "BrlSdNshs", "BrlSdNschs", "BrlSdRlAda", "DistLoRev",
          "PersSfty", "DistBTS", "SuppIns", "HighRiskYouthBP", "GateProcess", "BasicAidChoiceCalculation",
          "BasicAidSupplementCalculation", "AeSd", "ApprenticePgm", "RevLtAdj", "G48ClsPenalty", "GKClsPenaltyO31",
          "GKPenalty", "G13Penalty", "CharterRevenueAdj", "CdsSd", "FundsTr", "DistRevLt", "BasicAidSupplementFunding",
          "BAidGAdj", "RocpAllSmallSchl", "RocpAll", "RocpAllSmall", "SchA", "AppSummary"}},
        {"COE",
         {"HandicappedRocpProcess", "CtyBTS", "CtyCDS", "CtySuppIns", "CtyPersSfty", "CtyLocRev", "HighRiskYouthBP",
          "GateProcess", "CountyAdultEd", "CtySpClass", "CtyRevLmt", "ApprenticePgm", "RocpAllSmallSchl", "RocpAll",
          "RocpAllSmall", "SchA", "AppSummary"}},
        {"CHARTER",
         {"ADAPenaltyFactorBGU", "ADAPenaltyFactorEHS", "ADAPenaltyFactorRL", "ADAPenaltyFactorBGCOE", "ADATrackBGU",
          "ADATrackEHS", "ADATrackRL", "ADATrackBGCOE", "BlockGrantBGUTrack", "BlockGrantEHSTrack", "CatBlkFundBGUTrack",
          "CatBlkFundEhsTrack", "InLieuPropTax", "BlockGrantBGCOETrack", "CatBlkFundBGCOETrack", "ADACoe", "ADAScics",
          "ADABGCoeAllocation", "ADAAttCoeCHCsSe", "ADAEhs", "ADABguR", "ADABguNR", "ADARlR", "ADARlNR", "AdaCsBa",
          "BlkFundEHS", "WsCsBg", "CatBlkFundEhs", "CatBlkFund", "CatBlkFundCoe", "BlkFund", "SuppIns", "AppSummary"}},
    };
    for (const auto& [flag, tables] : batches) {
        for (const auto& t : tables)
            EXPECT_EQ(db().count("SELECT COUNT(*) FROM KVR_TOLV_FORMS WHERE FORM_NAME = '" + t + "' AND " + flag +
                                 " = 'S' AND FY_2003 = 'Y'"),
                      1)
                << flag << " " << t;
    }
    // A result table is never offered as an entry screen.
    EXPECT_EQ(db().count("SELECT COUNT(*) FROM KVR_TOLV_FORMS WHERE 'S' IN (COE, SCHD, CHARTER, SELPA) AND"
                         " 'Y' IN (COE, SCHD, CHARTER, SELPA)"),
              0);
}

// The engines are bound for every period of 2003 as the start-up reads the configuration.
TEST_F(DemoDb, EnginesAreConfiguredForEveryPeriod) {
    for (int period = 1; period <= 3; ++period) {
        const auto rows = db().rows(
            "SELECT ComponentTypeName, trim(ComponentName) FROM ComponentType A INNER JOIN ComponentConfiguration B"
            " ON A.ComponentTypeID = B.ComponentTypeID WHERE Fiscal_Year = 2003 AND Period_ID = " +
            std::to_string(period) + " ORDER BY ComponentTypeName");
        // The whole result is compared, so a second engine of either kind for a period fails as
        // surely as a missing one. Sorting by type name puts Calculate before Validate and keeps
        // the comparison independent of the order of insertion.
        EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"Calculate", "Brastel"}, {"Validate", "Quillon"}}))
            << "period " << period;
    }
}

// State parameters and state-supplied figures can be found for every LEA the calculations serve.
TEST_F(DemoDb, StateFiguresExistForEveryLea) {
    EXPECT_EQ(db().count("SELECT COUNT(*) FROM Param WHERE FISCAL_YEAR = 2003"), 1);
    // Starting with 0 lets every column, the first included, be added in the same form. The text
    // grows to (0 OR FISCAL_YEAR IS NULL OR ...) and gets its closing bracket in the query below.
    // Because the columns come from layout, a new parameter is covered without a change here.
    std::string anyNull = "SELECT COUNT(*) FROM Param WHERE FISCAL_YEAR = 2003 AND (0";
    for (const auto& col : layout(db(), "Param")) anyNull += " OR " + col.name + " IS NULL";
    EXPECT_EQ(db().count(anyNull + ")"), 0) << "every state parameter of 2003 has a value";

    // Each text holds the condition on the directory row first and those on the Preload row after
    // it. That order matters, because the loop below cuts the text where the first p. condition
    // starts.
    const std::vector<std::pair<std::string, std::string>> selections = {
        {"county office", "l.LEA_TYPE = 2 AND p.LEA_TYPE = 2 AND p.ROP = 0 AND p.SCHOOL_ID = 0"},
        {"district", "l.LEA_TYPE = 3 AND p.LEA_TYPE = 3 AND p.ROP = 0"},
        {"school", "l.LEA_TYPE = 4 AND p.LEA_TYPE = 4 AND p.SCHOOL_ID = l.SCHOOL_ID AND p.ROP = 0 AND"
                   " p.CHARTER_ID = l.CHARTER_ID"},
    };
    for (const auto& [what, match] : selections) {
        // The part before the cut picks the LEAs, the part after it goes into the subquery. For
        // the district entry these are l.LEA_TYPE = 3 and p.LEA_TYPE = 3 AND p.ROP = 0. The second
        // part may still refer to l, as the school entry does, since the subquery is evaluated for
        // each directory row. The count is of LEAs without a Preload row, so 0 is wanted.
        EXPECT_EQ(db().count("SELECT COUNT(*) FROM QEL_LEAS l WHERE l.FISCAL_YEAR = 2003 AND " +
                             match.substr(0, match.find(" AND p.")) +
                             " AND NOT EXISTS (SELECT 1 FROM Preload p WHERE p.FISCAL_YEAR = l.FISCAL_YEAR AND"
                             " p.COUNTY_ID = l.COUNTY_ID AND p.SCHOOL_DISTRICT_ID = l.SCHOOL_DISTRICT_ID AND " +
                             match.substr(match.find("p.")) + ")"),
                  0)
            << "every " << what << " has its Preload row";
    }
    // Kept apart from the selections above, which match the district numbers of both tables. For
    // an ROC/P the number in its SCHOOL_DISTRICT_ID is looked up in Preload's ROP column instead,
    // under the same county and with school 0.
    EXPECT_EQ(db().count("SELECT COUNT(*) FROM QEL_LEAS l WHERE l.LEA_TYPE = 6 AND NOT EXISTS (SELECT 1 FROM Preload p"
                         " WHERE p.FISCAL_YEAR = l.FISCAL_YEAR AND p.COUNTY_ID = l.COUNTY_ID AND p.SCHOOL_ID = 0 AND"
                         " p.ROP = l.SCHOOL_DISTRICT_ID)"),
              0)
        << "every ROC/P has its Preload row";
    EXPECT_EQ(db().count("SELECT COUNT(*) FROM Preload WHERE LEA_TYPE = 3 AND PYP2ADAStudent IS NULL"), 0);
}

TEST_F(DemoDb, CorrectionReasonsAndScreenLines) {
    // Code 0 is the default of a new status row, so it needs a reason row to join to, one with an
    // empty description. It is left out of the count below: with codes 0, 1, 2, 3 the maximum and
    // the count are both 3, while 0, 1, 3 gives 3 against 2 and fails.
    EXPECT_EQ(db().value("SELECT quote(PY_REASON_DESC) FROM PY_CORRECTION_REASON WHERE PY_REASON_CODE = 0"), "''");
    // The dialog numbers the reasons by their place in the list, so the codes run 1, 2, 3 ...
    EXPECT_EQ(db().count("SELECT MAX(PY_REASON_CODE) FROM PY_CORRECTION_REASON"),
              db().count("SELECT COUNT(*) FROM PY_CORRECTION_REASON WHERE PY_REASON_CODE <> 0"));
    // Every entered line of the district attendance form has its label; the totals carry a formula.
    EXPECT_EQ(db().count("SELECT COUNT(*) FROM TABLE_INFO WHERE PAGE_NO = 21 AND CT_FIELDS IS NULL"), 80);
    // Agrees with DistrictAttendanceFormLayout, where this column is the second of the pair for
    // line C-8, at position 66.
    EXPECT_EQ(db().value("SELECT LINE_NAME FROM TABLE_INFO WHERE FIELD_NAME = 'HIGH_SUMMERSCHL_HR_TOT'"), "C-8");
    // There is no filter on PAGE_NO, so every row of TABLE_INFO has to name a column of ATT_SD.
    // Adding the lines of another form to the table would require this check to be limited to page
    // 21.
    EXPECT_EQ(db().count("SELECT COUNT(*) FROM TABLE_INFO t WHERE NOT EXISTS (SELECT 1 FROM"
                         " pragma_table_info('ATT_SD') c WHERE c.name = t.FIELD_NAME COLLATE NOCASE)"),
              0);
    // The certificate rows refer to the form by name and not by number, so the join goes through
    // the catalogue; form 21 is ATT_SD. Renaming the form in only one of the two tables would
    // leave no rows here.
    EXPECT_GE(db().count("SELECT COUNT(*) FROM TOLV_FORM_GROUP_CERT c JOIN KVR_TOLV_FORMS f"
                         " ON c.FORM_GROUP = f.FORM_NAME WHERE f.FORM_NO = 21 AND c.SNO IN (1, 2)"),
              2);
}

}  // namespace

}  // namespace db_schema_test
