// The calculation engine's frame: its class and connection strings, the dispatch by table code,
// the calculation frame (empty input, own connection, position restored, trap) and the shared
// routines of the database-reading calculations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engines/calc/calc_frame.h"
#include "engines/calc/connection_strings.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"
#include "support/calc_fixture.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_engine_test {

using namespace corvanta;

namespace {

// The scripts CalcFrame::SetUp hands to makeSchemaDatabase. The thirteen form codes in
// EmptyRecordsetAnswersDoneForEveryFormCode each open a table of that database, so a form added
// there needs its script in this list too.
const std::vector<std::string> kFormSchemas = {"200_att_sd.sql", "300_att_sd_bs.sql", "305_att_sd_supp.sql",
    "310_att_cs_rl.sql", "320_att_cs_bg_u.sql", "325_attcsbgcoe.sql", "330_attcoeccse.sql", "335_attcoechccse.sql",
    "340_se_sdcoe_rocph.sql", "345_gate_all.sql", "350_scics.sql", "360_tax.sql", "365_taxmisc.sql"};

// Gives Null a text of its own, so an expectation can tell an unwritten field ("Null") from a
// calculated zero ("0"). Null is tested first and does not reach textOf.
std::string shown(const Value& v) { return v.isNull() ? "Null" : textOf(v); }

// Every value of every row, in order, as text.
std::vector<std::string> snapshot(Recordset& rs) {
    // Taken before the loop, because the walk through the rows ends after the last one and the
    // callers go on to compare positions.
    const int position = rs.absolutePosition();
    std::vector<std::string> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        for (int i = 0; i < rs.fieldCount(); ++i) out.push_back(rs.field(i).name + "=" + shown(rs.value(i)));
    rs.moveFirst();
    // The move is relative to the first row: position 2 becomes move(1) and lands on row 2,
    // position 1 becomes move(0). Any position below 1 stands for no row and becomes move(-1),
    // which leaves the recordset before its first row.
    rs.move(position >= 1 ? position - 1 : -1);
    return out;
}

// Turns a thrown VbError into its number, so that a test can compare it with a vberr constant; 0
// means that nothing was thrown. Another type of exception is not caught here and fails the
// calling test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The class and its connection strings

TEST(CalculationEngine, ConnectionStringsBelongToTheCallingThread) {
    auto engine = corvanta::testing::loadCalculationEngine();
    ASSERT_NE(engine, nullptr);
    engine->setConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/tmp/main.db;Persist Security Info=False");
    // Has to come before the prior-year string is set below, as it shows that setting one string
    // does not fill the other.
    EXPECT_EQ(engine->PYConnectionString(), "") << "the main string leaves the prior-year one alone";
    engine->setPYConnectionString("prior year");
    EXPECT_EQ(engine->ConnectionString(),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/tmp/main.db;Persist Security Info=False");

    // The other thread just collects what it sees. The comparisons wait until after join, which
    // also makes it certain that its writes to these two strings are finished before they are read
    // here.
    std::string seenThere, pySeenThere;
    std::thread other([&] {
        auto there = corvanta::testing::loadCalculationEngine();
        seenThere = there->ConnectionString();
        pySeenThere = there->PYConnectionString();
        // A write after the reads, to test the opposite direction: the main thread's string is
        // compared again after join and must still be the first one.
        there->setConnectionString("other thread");
    });
    other.join();
    EXPECT_EQ(seenThere, "");
    EXPECT_EQ(pySeenThere, "");
    EXPECT_EQ(engine->ConnectionString(),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/tmp/main.db;Persist Security Info=False");
    EXPECT_EQ(engine->PYConnectionString(), "prior year");
}

// ---------------------------------------------------------------------------------------------
// Dispatch and frame through the loaded engine

class CalcFrame : public ::testing::Test {
protected:
    // The test's own handle and the engine's connection string name the same file. The tests
    // insert rows through db and pass the engine a recordset; the string is there for calculations
    // that open a connection themselves.
    void SetUp() override {
        db = corvanta::testing::makeSchemaDatabase(dir.file("forms.db"), kFormSchemas);
        engine = corvanta::testing::loadCalculationEngine();
        ASSERT_NE(engine, nullptr);
        engine->setConnectionString(connectStringFor(dir.file("forms.db")));
    }
    // Runs one calculation by its table code. The code goes in as a named copy, so that it can be
    // compared after the call; a dispatch that normalised the caller's string in place would be
    // caught in each test that uses this helper. Without params the engine gets a null pointer.
    int16_t calculate(const std::string& code, Recordset& rs, Params* params = nullptr) {
        std::string name = code;
        const int16_t result = engine->Calculate(name, rs, params);
        EXPECT_EQ(name, code) << "the caller's table name is not changed";
        return result;
    }

    // Declared first and so destroyed last: members go in reverse order, so the engine and the
    // database handle are released before the directory object that holds their file.
    corvanta::testing::TempDir dir;
    std::shared_ptr<Database> db;
    std::unique_ptr<clsCalculate> engine;
};

TEST_F(CalcFrame, CodeWithoutCalculationLeavesRowsAndPositionAlone) {
    for (int district : {10001, 10002, 10003})
        corvanta::testing::insertRow(*db, "ATT_SD", {{"SCHOOL_DISTRICT_ID", district}, {"Elem_RegSchl_Kinder", 4.5}});
    auto rs = corvanta::testing::openTable(*db, "ATT_SD");
    // The middle one of three rows, so that a frame which left the recordset on its first or last
    // row could not pass the position check by accident.
    rs->setAbsolutePosition(2);
    const auto before = snapshot(*rs);
    Params params;
    params.Add("UserGroup", Value("SchoolDistrict"));
    // Two of the codes are near misses of ATT_SD, one with a trailing blank and one with a hyphen.
    // The rows really are ATT_SD rows with a value to add up, so a dispatch that trimmed or
    // loosened the comparison would write totals and show up in the checks below.
    for (const char* code : {"UNKNOWN", "", "ATT_SD ", "ATT-SD", "HighRiskYouth"}) {
        EXPECT_EQ(calculate(code, *rs, &params), kCalculateDone) << code;
        // The position is read before snapshot is called, because snapshot moves the recordset
        // itself and puts it back by its own means.
        EXPECT_EQ(rs->absolutePosition(), 2) << code;
        EXPECT_FALSE(rs->hasPendingChanges()) << code;
        EXPECT_EQ(snapshot(*rs), before) << code;
    }
}

TEST_F(CalcFrame, EmptyRecordsetAnswersDoneForEveryFormCode) {
    // Each pair is the code given to Calculate and the table opened for it. The two differ in
    // letter case for several forms, for example code "TAX" with table "Tax", so the code cannot
    // simply be reused as the table name. The calls pass no params.
    const std::pair<const char*, const char*> forms[] = {
        {"ATT_SD", "ATT_SD"}, {"ATT_SD_BS", "ATT_SD_BS"}, {"ATT_SD_SUPP", "ATT_SD_SUPP"}, {"ATT_CS_RL", "ATT_CS_RL"},
        {"ATT_CS_BG_U", "ATT_CS_BG_U"}, {"AttCsBgCoe", "ATTCSBGCOE"}, {"AttCoeCcSe", "ATTCOECCSE"},
        {"SE_SDCOE_ROCPH", "SE_SDCOE_ROCPH"}, {"GATE_ALL", "GATE_ALL"}, {"AttCoeCHCcSe", "ATTCOECHCCSE"},
        {"SciCs", "SCICS"}, {"TAX", "Tax"}, {"TAXMISC", "TaxMisc"}};
    for (const auto& [code, table] : forms) {
        auto rs = corvanta::testing::openTable(*db, table);
        // A guard for the test itself: with a row present, the answer "done" would say nothing
        // about empty input. ASSERT ends the test here instead of going on with a false premise.
        ASSERT_EQ(rs->recordCount(), 0);
        EXPECT_EQ(calculate(code, *rs), kCalculateDone) << code;
        EXPECT_TRUE(rs->bof() && rs->eof()) << code;
        EXPECT_FALSE(rs->hasPendingChanges()) << code;
    }
}

// A recordset that stood on no row (after the last) comes back before its first row.
TEST_F(CalcFrame, PositionThatWasNoRowComesBackBeforeTheFirstRow) {
    corvanta::testing::insertRow(*db, "GATE_ALL", {{"NO_PUPILS_ONE_SEMESTER", 3}});
    corvanta::testing::insertRow(*db, "GATE_ALL", {{"SCHOOL_ID", 12}, {"NO_PUPILS_TWO_SEMESTER", 4}});
    auto rs = corvanta::testing::openTable(*db, "GATE_ALL");
    // moveLast followed by moveNext steps past the end, which gives a recordset that has rows but
    // stands on none of them. That is a different case from an empty recordset, where bof and eof
    // hold together.
    rs->moveLast();
    rs->moveNext();
    ASSERT_TRUE(rs->eof());
    EXPECT_EQ(calculate("GATE_ALL", *rs), kCalculateDone);
    EXPECT_TRUE(rs->bof());
    EXPECT_FALSE(rs->eof());
    // The rows are calculated even though the recordset stood on none of them at the start. The
    // first row has 3 in the one-semester column and the second has 4 in the two-semester column,
    // so both columns are seen to enter the total.
    rs->moveFirst();
    EXPECT_EQ(shown(rs->value("TotalADAElementary")), "3");
    rs->moveNext();
    EXPECT_EQ(shown(rs->value("TotalADAElementary")), "4");
}

// A value that cannot be added stops the work on its row: the rows before it keep their totals,
// the rows after it are not reached, the answer is "failed" and the position is the caller's.
TEST_F(CalcFrame, FailureOnTheFifthRowKeepsTheFirstFour) {
    // A table made for this test, as RoyaltiesBonuses is declared without a type and can therefore
    // hold the text 'five' beside numbers. Each Total starts at 999, a value the sums cannot give,
    // so an untouched row is told apart from a calculated one.
    auto own = corvanta::testing::makeDatabase(dir.file("misc.db"),
        "CREATE TABLE TaxMisc (ROW_NO INTEGER PRIMARY KEY, RoyaltiesBonuses, FederalStateCountyLieuofTaxe DOUBLE,"
        " Total DOUBLE);"
        "INSERT INTO TaxMisc VALUES (1, 1.5, 10, 999), (2, 2.5, 20, 999), (3, 3.5, 30, 999), (4, 4.5, 40, 999),"
        " (5, 'five', 50, 999), (6, 6.5, 60, 999);");
    auto rs = own->query("SELECT * FROM TaxMisc ORDER BY ROW_NO");
    // Neither the first row nor the failing fifth, so the position check after the call shows a
    // real return to the caller's row on the failure path.
    rs->setAbsolutePosition(3);
    EXPECT_EQ(calculate("TaxMisc", *rs), kCalculateFailed);
    EXPECT_EQ(rs->absolutePosition(), 3);
    std::vector<std::string> totals;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) totals.push_back(shown(rs->value("Total")));
    // Row 1 gives 1.5 + 10 = 11.5 and row 4 gives 4.5 + 40 = 44.5. Row 5 fails before its Total is
    // written and row 6 is not reached, so both still show 999. The earlier totals are not rolled
    // back.
    EXPECT_EQ(totals, (std::vector<std::string>{"11.5", "22.5", "33.5", "44.5", "999", "999"}));
}

// A column missing from the recordset fails the call after the totals before it were written.
TEST_F(CalcFrame, MissingColumnFailsAfterTheTotalsBeforeIt) {
    // The 999 values mark totals that must stay as they are. ELEM_ADA_TOT is left unmarked in this
    // row because it is the one total expected to be written, with 2.0 as the only input given.
    corvanta::testing::insertRow(*db, "ATT_SD_BS", {{"Elem_RegSchl_Kinder", 2.0}, {"HIGH_ADA_TOT", 999}});
    corvanta::testing::insertRow(*db, "ATT_SD_BS",
                                 {{"RES_SCHOOL_DISTRICT_ID", 10002}, {"ELEM_ADA_TOT", 999}, {"HIGH_ADA_TOT", 999}});
    // Builds the select list from the table's real columns and leaves out HIGH_SP_EDU_COMM. The
    // separator is added before each name but the first, so columns A and B would give "A, B".
    std::string columns;
    for (const auto& c : db->columns("ATT_SD_BS"))
        if (c != "HIGH_SP_EDU_COMM") columns += (columns.empty() ? "" : ", ") + c;
    auto rs = db->query("SELECT " + columns + " FROM ATT_SD_BS ORDER BY RES_SCHOOL_DISTRICT_ID");
    // Starts on the second row, while the failure happens on the first. The position check then
    // shows that the frame goes back to where the caller stood and does not stay on the row that
    // failed.
    rs->moveLast();
    EXPECT_EQ(calculate("ATT_SD_BS", *rs), kCalculateFailed);
    EXPECT_EQ(rs->absolutePosition(), 2);
    rs->moveFirst();
    // The elementary total of the first row is written before the high school total asks for the
    // missing column. That one keeps its 999, and the second row is not reached, so its elementary
    // total keeps 999 as well.
    EXPECT_EQ(shown(rs->value("ELEM_ADA_TOT")), "2");
    EXPECT_EQ(shown(rs->value("HIGH_ADA_TOT")), "999");
    rs->moveNext();
    EXPECT_EQ(shown(rs->value("ELEM_ADA_TOT")), "999");
}

// ---------------------------------------------------------------------------------------------
// The frame of the database-reading calculations: own read-only connection, state parameters

class ReadingFrame : public ::testing::Test {
protected:
    // The three worksheet rows share year, period, county and district and differ in School_ID, so
    // one district clause covers them all. Param also holds the year 2002 with rate 1.5: reading
    // the wrong year would give other results than the rate 2.0 of the rows' year. The recordset
    // starts on the middle row.
    void SetUp() override {
        path = dir.file("state.db");
        corvanta::testing::makeDatabase(path,
            "CREATE TABLE Param (Fiscal_Year INTEGER PRIMARY KEY, Rate DOUBLE);"
            "INSERT INTO Param VALUES (2002, 1.5), (2003, 2.0);"
            "CREATE TABLE Worksheet (Fiscal_Year INTEGER, Period_ID INTEGER, County_ID INTEGER,"
            " School_District_ID INTEGER, School_ID INTEGER, Amount DOUBLE, Result DOUBLE,"
            " PRIMARY KEY (Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID));"
            "INSERT INTO Worksheet VALUES (2003, 2, 7, 10001, 0, 10.0025, NULL), (2003, 2, 7, 10001, 5, 1.25, NULL),"
            " (2003, 2, 7, 10001, 9, 3, NULL);");
        db = Database::open(path);
        rows = db->query("SELECT * FROM Worksheet ORDER BY School_ID");
        rows->setAbsolutePosition(2);
    }
    corvanta::testing::TempDir dir;
    std::string path;
    std::shared_ptr<Database> db;
    std::unique_ptr<Recordset> rows;
};

TEST_F(ReadingFrame, ReadsTheStateParametersOfTheRowsYearOnItsOwnConnection) {
    // Must precede the run, because the frame takes its connection from this string and not from
    // the db handle of the fixture.
    calc::SetConnectionString(connectStringFor(path));
    Value rate;
    std::string clause;
    // The two steps share rate through a captured local: before fills it from the state
    // parameters, and eachRow multiplies with it on each row. The order matters, since a row step
    // that ran first would find rate without a value. The results go into the caller's recordset,
    // which is why they can be read from rows afterwards.
    const int16_t result = calc::RunCalculation(
        *rows, {.before = [&](calc::CalcScope& s) {
                    rate = s.stateParameters().value("Rate");
                    clause = calc::GetWhereClauseDistrict(s.rows());
                },
                .eachRow = [&](calc::CalcScope& s) {
                    s.rows()["Result"] = RoundHalfUp(s.rows().value("Amount") * rate, 2);
                }});
    EXPECT_EQ(result, kCalculateDone);
    EXPECT_EQ(rows->absolutePosition(), 2);
    // The clause begins with a carriage return and separates its conditions with one, so it can be
    // appended directly to a SELECT. The year 2003 in it comes from the worksheet rows, and there
    // is no School_ID condition.
    EXPECT_EQ(clause, "\rWHERE Fiscal_Year = 2003\rAND Period_ID = 2\rAND County_ID = 7\rAND School_District_ID = 10001");
    std::vector<std::string> results;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) results.push_back(shown(rows->value("Result")));
    // With rate 2.0 the amounts 10.0025, 1.25 and 3 become 20.005, 2.5 and 6 before rounding to
    // two places.
    EXPECT_EQ(results, (std::vector<std::string>{"20.01", "2.5", "6"}));  // 20.005 rounds up
}

TEST_F(ReadingFrame, WritingTheDatabaseOrAMissingConnectionEndsInTheTrap) {
    // One way to make the before step fail, with the connection string it needs. eachRow stays
    // empty in the run below, so the failed answer can come from the connection or the before step
    // and not from work on a row.
    struct Case {
        const char* why;
        std::string connection;
        calc::CalcStep step;
    };
    const Case cases[] = {
        {"the connection is read-only", connectStringFor(path),
         [](calc::CalcScope& s) { s.connection().execute("DELETE FROM Param"); }},
        {"no connection string", "", [](calc::CalcScope& s) { s.stateParameters(); }},
        {"no such database", connectStringFor(dir.file("missing.db")), [](calc::CalcScope& s) { s.stateParameters(); }},
    };
    for (const auto& c : cases) {
        // Set anew in each pass, because the string outlasts a run: without this, the case with an
        // empty string would still work on the previous case's database.
        calc::SetConnectionString(c.connection);
        EXPECT_EQ(calc::RunCalculation(*rows, {.before = c.step, .eachRow = {}}), kCalculateFailed) << c.why;
        EXPECT_EQ(rows->absolutePosition(), 2) << c.why;
        EXPECT_FALSE(rows->hasPendingChanges()) << c.why;
    }
    // Counted through the fixture's own connection: both parameter rows are still there, so the
    // DELETE had no effect on the file as well as being answered with "failed".
    EXPECT_EQ(shown(db->scalar("SELECT COUNT(*) FROM Param")), "2");
}

// The departure that works on the row on which the recordset stands: no empty test, so an empty
// recordset fails; no row loop and no repositioning.
TEST_F(ReadingFrame, CurrentRowWorkHasNoEmptyTestAndNoLoop) {
    calc::SetConnectionString(connectStringFor(path));
    // Reads Amount, the rate and writes Result on whatever row is current. The same step serves
    // both calls below, so the difference in their answers comes from the recordset alone.
    const auto onCurrentRow = [](calc::CalcScope& s) {
        s.rows()["Result"] = s.rows().value("Amount") * s.stateParameters().value("Rate");
    };
    EXPECT_EQ(calc::RunOnCurrentRow(*rows, onCurrentRow), kCalculateDone);
    EXPECT_EQ(rows->absolutePosition(), 2);
    std::vector<std::string> results;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) results.push_back(shown(rows->value("Result")));
    // Row 2 gives 1.25 * 2.0 = 2.5. The Null in the first and third rows shows that the step was
    // not repeated for its neighbours.
    EXPECT_EQ(results, (std::vector<std::string>{"Null", "2.5", "Null"}));

    // The condition 0 is false for each row, so this has the right columns but no current row.
    // Reading Amount then fails, where the row-looping frame would have answered "done" for empty
    // input.
    auto empty = db->query("SELECT * FROM Worksheet WHERE 0");
    EXPECT_EQ(calc::RunOnCurrentRow(*empty, onCurrentRow), kCalculateFailed);
}

// ---------------------------------------------------------------------------------------------
// Selection clauses, Null as zero, closers

class SharedRoutines : public ::testing::Test {
protected:
    // Keys has a complete set of key values, chosen so that mix-ups show: its period is 3 while
    // the P2 builders use a fixed 2, and its Selpa pair 10002 and 5 differs from district 10001
    // and school 0. The other three tables each spoil one key: a Null county, a county that is
    // text, and no period column. The text would change the meaning of a condition if it were
    // pasted into one.
    void SetUp() override {
        db = corvanta::testing::makeDatabase(dir.file("keys.db"),
            "CREATE TABLE Keys (Fiscal_Year INTEGER, Period_ID INTEGER, County_ID INTEGER, School_District_ID INTEGER,"
            " School_ID INTEGER, SelpaAuDist INTEGER, SelpaAuDistSchoolId INTEGER);"
            "INSERT INTO Keys VALUES (2003, 3, 7, 10001, 0, 10002, 5);"
            "CREATE TABLE NullKey (Fiscal_Year INTEGER, Period_ID INTEGER, County_ID INTEGER,"
            " School_District_ID INTEGER, School_ID INTEGER);"
            "INSERT INTO NullKey VALUES (2003, 2, NULL, 10001, 0);"
            "CREATE TABLE TextKey (Fiscal_Year INTEGER, Period_ID INTEGER, County_ID TEXT(20),"
            " School_District_ID INTEGER, School_ID INTEGER);"
            "INSERT INTO TextKey VALUES (2003, 2, '7 OR 1 = 1', 10001, 0);"
            "CREATE TABLE NoPeriod (Fiscal_Year INTEGER, County_ID INTEGER, School_District_ID INTEGER,"
            " School_ID INTEGER);"
            "INSERT INTO NoPeriod VALUES (2003, 7, 10001, 0);");
    }
    corvanta::testing::TempDir dir;
    std::shared_ptr<Database> db;
};

TEST_F(SharedRoutines, SelectionClausesOfTheCurrentRow) {
    auto rs = db->query("SELECT * FROM Keys");
    const std::string base = "\rWHERE Fiscal_Year = 2003";
    // The texts are compared to the character, including the blank after "Period_ID = 2" and the
    // mixed spacing of the ByLeaType clauses. build is a plain function pointer; the lambdas
    // capture nothing and so convert to it, which lets them fix the second argument. For lea type
    // 5 just the year and county conditions remain.
    const struct {
        const char* builder;
        std::string (*build)(const Recordset&);
        std::string text;
    } cases[] = {
        {"GetWhereClause", calc::GetWhereClause,
         base + "\rAND Period_ID = 3\rAND County_ID = 7\rAND School_District_ID = 10001\rAND School_ID = 0"},
        {"GetWhereClauseAllPeriods", calc::GetWhereClauseAllPeriods,
         base + "\rAND County_ID = 7\rAND School_District_ID = 10001\rAND School_ID = 0"},
        {"GetWhereClauseP2", calc::GetWhereClauseP2,
         base + "\rAND Period_ID = 2 \rAND County_ID = 7\rAND School_District_ID = 10001\rAND School_ID = 0"},
        {"GetWhereClauseDistrictP2", calc::GetWhereClauseDistrictP2,
         base + "\rAND Period_ID = 2 \rAND County_ID = 7\rAND School_District_ID = 10001"},
        {"GetWhereClauseDistrict", calc::GetWhereClauseDistrict,
         base + "\rAND Period_ID = 3\rAND County_ID = 7\rAND School_District_ID = 10001"},
        {"GetWhereClauseStatewide", calc::GetWhereClauseStatewide, base + "\rAND Period_ID = 3"},
        {"GetWhereClauseCounty", calc::GetWhereClauseCounty, base + "\rAND County_ID = 7\rAND Period_ID = 3"},
        {"GetWhereClauseYear", calc::GetWhereClauseYear, base},
        {"GetWhereClauseSelpa", calc::GetWhereClauseSelpa,
         base + "\rAND Period_ID = 3\rAND County_ID = 7\rAND School_District_ID = 10001\rAND School_ID = 0"
                "\rAND SelpaAuDist = 10002\rAND SelpaAuDistSchoolId = 5"},
        {"GetWhereClauseSelpaAu", calc::GetWhereClauseSelpaAu,
         base + "\rAND Au_County = 7\rAND School_District_ID = 10002\rAND School_ID = 5"},
        {"ByLeaType 2", [](const Recordset& r) { return calc::GetWhereClauseByLeaType(r, 2); },
         base + "\r AND County_ID = 7\r and rop = 0 and school_id = 0 and lea_type = 2 AND School_District_ID = 10001"},
        {"ByLeaType 3", [](const Recordset& r) { return calc::GetWhereClauseByLeaType(r, 3); },
         base + "\r AND County_ID = 7\r and lea_type = 3 AND School_District_ID = 10001"},
        {"ByLeaType 4", [](const Recordset& r) { return calc::GetWhereClauseByLeaType(r, 4); },
         base + "\r AND County_ID = 7\r and lea_type = 4 AND School_District_ID = 10001\rAND School_ID = 0"},
        {"ByLeaType 5", [](const Recordset& r) { return calc::GetWhereClauseByLeaType(r, 5); },
         base + "\r AND County_ID = 7"},
    };
    auto empty = db->query("SELECT * FROM Keys WHERE 0");
    for (const auto& c : cases) {
        EXPECT_EQ(c.build(*rs), c.text) << c.builder;
        // An empty recordset gives an empty clause and no error. A recordset that has rows but
        // stands past them is treated differently: KeysThatAreNotNumbersAreErrors expects
        // NoCurrentRecord for it.
        EXPECT_EQ(c.build(*empty), "") << c.builder << " on an empty recordset";
    }
    EXPECT_EQ(rs->absolutePosition(), 1) << "the builders do not move the recordset";

    // The period-2 builders do not read the row's period.
    auto noPeriod = db->query("SELECT * FROM NoPeriod");
    EXPECT_EQ(calc::GetWhereClauseP2(*noPeriod),
              base + "\rAND Period_ID = 2 \rAND County_ID = 7\rAND School_District_ID = 10001\rAND School_ID = 0");
}

// The bound clauses are the same texts with each key value a parameter, bound in the order of
// the text; they find the same rows, and keep the errors of the keys.
TEST_F(SharedRoutines, BoundClausesBindTheKeysOfTheTexts) {
    auto rs = db->query("SELECT * FROM Keys");
    // Pairs each bound builder with the text builder it must agree with, so the expected texts are
    // not repeated here. A change to one of the two without the other makes the comparison below
    // fail.
    const struct {
        const char* builder;
        BoundSql (*bound)(const Recordset&);
        std::string (*text)(const Recordset&);
    } cases[] = {
        {"BoundWhereClause", calc::BoundWhereClause, calc::GetWhereClause},
        {"BoundWhereClauseDistrict", calc::BoundWhereClauseDistrict, calc::GetWhereClauseDistrict},
        {"BoundWhereClauseCounty", calc::BoundWhereClauseCounty, calc::GetWhereClauseCounty},
        {"ByLeaType 2", [](const Recordset& r) { return calc::BoundWhereClauseByLeaType(r, 2); },
         [](const Recordset& r) { return calc::GetWhereClauseByLeaType(r, 2); }},
        {"ByLeaType 3", [](const Recordset& r) { return calc::BoundWhereClauseByLeaType(r, 3); },
         [](const Recordset& r) { return calc::GetWhereClauseByLeaType(r, 3); }},
        {"ByLeaType 4", [](const Recordset& r) { return calc::BoundWhereClauseByLeaType(r, 4); },
         [](const Recordset& r) { return calc::GetWhereClauseByLeaType(r, 4); }},
    };
    auto empty = db->query("SELECT * FROM Keys WHERE 0");
    for (const auto& c : cases) {
        const BoundSql b = c.bound(*rs);
        // Puts each parameter back in place of its question mark, from left to right, so
        // "Fiscal_Year = ?" with 2003 becomes "Fiscal_Year = 2003". Two values bound in the wrong
        // order would give a different text. This relies on the clauses containing no question
        // mark other than the placeholders.
        std::string filled;
        size_t next = 0;
        for (const char ch : b.text) {
            if (ch != '?') {
                filled += ch;
                continue;
            }
            // Stops before reading past the parameters when the text has more placeholders than
            // values. The comparison after the loop covers the reverse, values left over without a
            // placeholder.
            ASSERT_LT(next, b.params.size()) << c.builder;
            filled += textOf(b.params[next++]);
        }
        EXPECT_EQ(next, b.params.size()) << c.builder;
        EXPECT_EQ(filled, c.text(*rs)) << c.builder;
        EXPECT_EQ(c.bound(*empty).text, "") << c.builder << " on an empty recordset";
        EXPECT_TRUE(c.bound(*empty).params.empty()) << c.builder;
    }
    const BoundSql lea = calc::BoundWhereClause(*rs);
    EXPECT_EQ(db->query("SELECT * FROM Keys" + lea.text, lea.params)->recordCount(),
              db->query("SELECT * FROM Keys" + calc::GetWhereClause(*rs))->recordCount());
    auto nullKey = db->query("SELECT * FROM NullKey");
    auto textKey = db->query("SELECT * FROM TextKey");
    // Binding does not make the key check lighter: a Null or a text could be bound as a parameter,
    // but the builder must refuse it with the same error number as its text counterpart.
    EXPECT_EQ(errorOf([&] { calc::BoundWhereClause(*nullKey); }), vberr::InvalidUseOfNull);
    EXPECT_EQ(errorOf([&] { calc::BoundWhereClauseCounty(*textKey); }), vberr::TypeMismatch);
}

// A key value that is not a number never reaches a query: a Null, a text, a missing column
// or a recordset that stands on no row is an error for the calling calculation's trap.
TEST_F(SharedRoutines, KeysThatAreNotNumbersAreErrors) {
    auto nullKey = db->query("SELECT * FROM NullKey");
    auto textKey = db->query("SELECT * FROM TextKey");
    auto noPeriod = db->query("SELECT * FROM NoPeriod");
    auto atEnd = db->query("SELECT * FROM Keys");
    // Keys holds one row, so a single moveNext leaves the recordset after its end.
    atEnd->moveNext();
    EXPECT_EQ(errorOf([&] { calc::GetWhereClause(*nullKey); }), vberr::InvalidUseOfNull);
    // The Null in this table is in County_ID, which the year clause does not use. A builder checks
    // the keys it puts in its text and no others.
    EXPECT_EQ(errorOf([&] { calc::GetWhereClauseYear(*nullKey); }), 0) << "reads the year only";
    EXPECT_EQ(errorOf([&] { calc::GetWhereClauseCounty(*textKey); }), vberr::TypeMismatch);
    EXPECT_EQ(errorOf([&] { calc::GetWhereClause(*noPeriod); }), vberr::ItemNotFound);
    EXPECT_EQ(errorOf([&] { calc::GetWhereClause(*atEnd); }), vberr::NoCurrentRecord);
}

TEST_F(SharedRoutines, NullToZeroFollowsTheFieldType) {
    // One Null column for each declared type, plus Filled, which holds 7 and shows that a value
    // already present passes through.
    db->executeScript(
        "CREATE TABLE Kinds (L INTEGER, S SMALLINT, D DOUBLE, M DECIMAL(10,2), C CURRENCY, T TEXT(5), Y YESNO,"
        " Filled DOUBLE);"
        "INSERT INTO Kinds VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, 7);");
    auto rs = db->query("SELECT * FROM Kinds");
    // Null becomes zero for INTEGER, DOUBLE and DECIMAL fields. SMALLINT, CURRENCY, TEXT and YESNO
    // fields stay Null, so a calculation on those must still reckon with Null after the call.
    const struct {
        const char* field;
        VType type;
        const char* text;
    } cases[] = {{"L", VType::Integer, "0"}, {"D", VType::Double, "0"}, {"M", VType::Decimal, "0"},
                 {"S", VType::Null, "Null"}, {"C", VType::Null, "Null"}, {"T", VType::Null, "Null"},
                 {"Y", VType::Null, "Null"}, {"Filled", VType::Double, "7"}};
    for (const auto& c : cases) {
        // The argument is the field and not its value, since a bare Null would no longer tell
        // which column type it came from.
        const Value v = calc::NullToZero((*rs)[c.field]);
        // Checked apart from the text, because the zero of an Integer, a Double and a Decimal all
        // read "0".
        EXPECT_EQ(v.type(), c.type) << c.field;
        EXPECT_EQ(shown(v), c.text) << c.field;
    }
    EXPECT_FALSE(rs->hasPendingChanges()) << "the fields themselves are not changed";
}

TEST_F(SharedRoutines, ClosersReleaseAndNeverFail) {
    // A pointer that holds nothing is accepted, so a calculation can call the closer for a
    // recordset it did not get as far as opening.
    std::unique_ptr<Recordset> none;
    calc::CloseRecordset(none);
    EXPECT_EQ(none, nullptr);
    auto rs = db->query("SELECT * FROM Keys");
    calc::CloseRecordset(rs);
    EXPECT_EQ(rs, nullptr);

    std::shared_ptr<Database> noConnection;
    calc::CloseConnection(noConnection);
    EXPECT_EQ(noConnection, nullptr);
    auto conn = Database::open(dir.file("keys.db"), OpenMode::ReadOnly);
    // A second owner of the same connection. It keeps the object alive after conn is cleared,
    // which makes it possible to see that CloseConnection really closes the connection and does
    // not merely drop one reference.
    auto held = conn;
    calc::CloseConnection(conn);
    EXPECT_EQ(conn, nullptr);
    EXPECT_FALSE(held->isOpen());
    calc::CloseConnection(held);  // already closed
    EXPECT_EQ(held, nullptr);
}

}  // namespace

}  // namespace calc_engine_test
