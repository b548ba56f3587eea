// The validation engine's frame, through the loaded library: dispatch by table name, the form
// number and record label every error row carries, the caller's cursor, the error rows' shape,
// the rule sets' trap, and the connection strings.
#include <gtest/gtest.h>

#include <thread>

#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"
#include "support/validate_fixture.h"

namespace validate_engine_test {

namespace {

using corvanta::Params;
using corvanta::Recordset;
using corvanta::Value;
using corvanta::testing::briefs;
using corvanta::testing::readErrorRows;
using corvanta::testing::ValidateFixture;

// Tests what surrounds the rules in the loaded validation engine, using a few simple rule sets as
// probes. A table name chooses the rule set, the first row's keys become the record label, and the
// error rows come back in a recordset of fixed shape. A null answer means that the name has no
// rules, while an empty recordset means that nothing was found. The form number outlives a call
// and the connection strings outlive the engine object, so the order of calls matters in the tests
// of both.
constexpr const char* kLabel =
    "Fiscal_Year = 2003 AND Period_ID = 2 AND County_ID = 1 AND School_District_ID = 61119 AND School_ID = 0";

// Four students of one SELPA: the second and fourth without costs.
constexpr const char* kFourStudents =
    "INSERT INTO SeCostPool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, SelpaLocation,"
    " LicenseNumber, Name, StudentPlacementDate, TotalNonPubSinglePlace) VALUES"
    " (2003, 2, 1, 61119, 0, 1, 'L1', 'Alder School', '2002-09-01', 100),"
    " (2003, 2, 1, 61119, 0, 1, 'L2', 'Birch School', '2002-09-01', 0),"
    " (2003, 2, 1, 61119, 0, 1, 'L3', 'Cedar School', '2002-09-01', 300),"
    " (2003, 2, 1, 61119, 0, 1, 'L4', 'Dogwood School', '2002-09-01', 0);";

// Sorting by license fixes the row positions: L1 is row 1 and L4 is row 4. The cursor and trap
// tests count on this.
constexpr const char* kByLicense = "WHERE FISCAL_YEAR = 2003 ORDER BY LicenseNumber";

// Matching ignores case, but the error rows repeat the name exactly as the caller spelled it. Two
// rows are expected each time, for L2 and L4, whose costs are 0.
TEST(ValidateDispatch, TableNameInAnyCaseRunsTheRuleSetAndIsCarriedAsPassed) {
    ValidateFixture fx(kFourStudents);
    for (const char* name : {"secostpool", "SeCostPool", "SECOSTPOOL"}) {
        auto rows = fx.rows(std::string("SELECT * FROM SeCostPool ") + kByLicense);
        auto errors = fx.validate(name, *rows);
        ASSERT_NE(errors, nullptr) << name;
        const auto found = readErrorRows(*errors);
        ASSERT_EQ(found.size(), 2u) << name;
        for (const auto& row : found) {
            EXPECT_EQ(row.tableName, name);
            EXPECT_EQ(textOf(row.formNo), "103");
            EXPECT_EQ(row.errorCheck, ".");
            EXPECT_TRUE(row.caption2.isNull());
            EXPECT_EQ(row.whereDescription, kLabel);
        }
    }
}

// The same empty SeCostPool recordset serves every code, because with no rows a rule set does not
// reach the columns of its own table. A trailing space is not trimmed, so such a name finds no
// rule set and gets null rather than an empty recordset. A caller can therefore tell an unchecked
// form from one without errors.
TEST(ValidateDispatch, EveryCodeAnswersAnErrorRecordsetAndOtherNamesNone) {
    ValidateFixture fx;
    const char* codes[] = {"ATT_SD", "ATT_SD_BS", "ATT_SD_SUPP", "ATT_CS_RL", "ATT_CS_BG_U", "ATTCSBGCOE",
                           "ATTCOE", "AECOE", "SCICS", "ATTCOECHCCSE", "HIGHRISKYOUTH", "SE_SDCOE_ROCPH",
                           "BRL_SD_NSCHS_ADA", "BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA", "CS_BA",
                           "CHARTERREVENUELIMITK12", "DISTSCHLLIMITK12", "ROCPSCHOOL", "SECOSTPOOL", "INFANTFUNDING",
                           "SPEDTAXALLOC", "SENPSLCI", "SESNF", "SELPAADAALLOC", "COUNTYREVENUELIMITFORMO"};
    // The track forms need to know the calendar; the other rule sets ignore the parameter.
    Params params;
    params.Add("SingleTrack", Value(false));
    for (const char* code : codes) {
        auto rows = fx.rows("SELECT * FROM SeCostPool");  // no rows: every rule set answers an empty recordset
        auto errors = fx.validate(code, *rows, &params);
        ASSERT_NE(errors, nullptr) << code;
        EXPECT_EQ(errors->recordCount(), 0) << code;
        ASSERT_EQ(errors->fieldCount(), 20) << code;
    }
    // A name without a rule set is never passed unchecked.
    for (const char* other : {"Tax", "ATT_SD ", "ATT_CS_BG_U ", "SeCostPools", ""}) {
        auto rows = fx.rows("SELECT * FROM SeCostPool");
        EXPECT_EQ(fx.validate(other, *rows), nullptr) << other;
    }
}

TEST(ValidateDispatch, ErrorRecordsetHasTheTwentyFieldsInOrder) {
    ValidateFixture fx;
    auto rows = fx.rows("SELECT * FROM SeCostPool");
    auto errors = fx.validate("SeCostPool", *rows);
    const char* names[] = {"FiscalYear", "PeriodID", "CountyID", "SchoolDistrictID", "School_ID", "Table_Name",
                           "FieldName", "Where_Clause", "Error_Check", "Form_No", "Line_Name", "Error_Msg",
                           "Error_Type", "Where_Clause_Description", "Res_County_ID", "Res_School_District_ID",
                           "Line_Name2", "Caption", "Column_No", "Caption2"};
    // A size of 0 marks a number field and is also what the type check goes by: Table_Name with 30
    // must be Text, Form_No with 0 must be Long.
    const int sizes[] = {0, 0, 0, 0, 0, 30, 255, 255, 70, 0, 50, 255, 10, 255, 0, 0, 50, 512, 10, 255};
    ASSERT_EQ(errors->fieldCount(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(errors->field(i).name, names[i]);
        EXPECT_EQ(errors->field(i).size, sizes[i]) << names[i];
        EXPECT_EQ(errors->field(i).type, sizes[i] ? corvanta::FieldType::Text : corvanta::FieldType::Long) << names[i];
    }
}

// CharterRevenueLimitK12 has no catalogue entry here, so its rows show whatever number the last
// catalogued name left behind. The calls must run in this order: taxmisc leaves 30 for the first
// charter check, then SeCostPool sets 103 and the next charter check shows 103.
TEST(ValidateDispatch, FormNumberComesFromTheCatalogueOrStaysFromThePreviousCall) {
    ValidateFixture fx(std::string(kFourStudents) +
                       "INSERT INTO KVR_TOLV_FORMS VALUES (30, 'TaxMisc');"
                       "INSERT INTO CharterRevenueLimitK12 VALUES (2003, 2, 1, 61119, 0, 5, 6, NULL);");
    auto students = fx.rows(std::string("SELECT * FROM SeCostPool ") + kByLicense);
    auto charter = fx.rows("SELECT * FROM CharterRevenueLimitK12");

    // A catalogue name without rules answers nothing but still sets the form number.
    EXPECT_EQ(fx.validate("taxmisc", *students), nullptr);
    // The charter row with 5 and 6 gives one error row, which is needed to make the form number
    // visible.
    auto errors = fx.validate("CharterRevenueLimitK12", *charter);
    auto found = readErrorRows(*errors);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(textOf(found[0].formNo), "30");

    errors = fx.validate("SeCostPool", *students);
    EXPECT_EQ(textOf(readErrorRows(*errors).at(0).formNo), "103");
    errors = fx.validate("CharterRevenueLimitK12", *charter);
    EXPECT_EQ(textOf(readErrorRows(*errors).at(0).formNo), "103");
}

// The label holds the five keys as plain numbers without quotes. It is made once per call from the
// first row, so it can name another school than the row's own key fields do.
TEST(ValidateDispatch, RecordLabelIsBuiltFromTheFirstRowUnquoted) {
    ValidateFixture fx(
        "INSERT INTO CharterRevenueLimitK12 VALUES (2003, 2, 1, 61119, 0, 5, 6, NULL), (2003, 2, 1, 61119, 7, 9, 1, NULL);"
        "INSERT INTO RocpSchool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, ROP_DISTRICT,"
        " TotalGrades9to12ADASmallHighSchool, ConcurrentlyEnrolledAnnualROCPADASmallHighSchool,"
        " NumberROCPCertifiedEmployeesSmallHighSchool) VALUES (2004, 1, 19, 64733, 12345, 9, 64733, 100, 0, 1),"
        " (2004, 1, 19, 64733, 23456, 9, 64733, 0, 1, 1);"
        "CREATE TABLE ATT_SD (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER,"
        " SCHOOL_ID INTEGER, HIGH_REG_OCCU_ADA DOUBLE);"
        "INSERT INTO ATT_SD VALUES (2004, 1, 19, 64733, 0, 10);");
    auto charter = fx.rows("SELECT * FROM CharterRevenueLimitK12 ORDER BY SCHOOL_ID");
    auto errors = fx.validate("CharterRevenueLimitK12", *charter);
    // One row is found for two schools, the one for school 0. Its label fills both the where
    // clause and its description.
    auto found = readErrorRows(*errors);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].whereClause, kLabel);
    EXPECT_EQ(found[0].whereDescription, kLabel);

    // Rows of a later school carry that school's keys, and the label of the first row.
    Params params;
    params.Add("UserGroup", Value("School District"));
    auto schools = fx.rows("SELECT * FROM RocpSchool ORDER BY SCHOOL_ID");
    errors = fx.validate("RocpSchool", *schools, &params);
    found = readErrorRows(*errors);
    ASSERT_EQ(found.size(), 2u);
    const std::string label =
        "Fiscal_Year = 2004 AND Period_ID = 1 AND County_ID = 19 AND School_District_ID = 64733 AND School_ID = 12345";
    // The second row keeps its own school 23456 in the keys, while the loop below expects 12345 in
    // the label of both.
    EXPECT_EQ(found[0].keys(), "2004/1/19/64733/12345");
    EXPECT_EQ(found[1].keys(), "2004/1/19/64733/23456");
    for (const auto& row : found) EXPECT_EQ(row.whereClause, label);
}

// With no first row there are no keys to build a label from, and this must not end the call. The
// caller's recordset stays at both its beginning and its end.
TEST(ValidateDispatch, AnEmptyRecordsetGetsAnEmptyAnswer) {
    ValidateFixture fx(kFourStudents);
    auto none = fx.rows("SELECT * FROM SeCostPool WHERE FISCAL_YEAR = 1999");
    auto errors = fx.validate("SeCostPool", *none);
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(errors->recordCount(), 0);
    EXPECT_TRUE(none->bof() && none->eof());
}

// The caller goes on using its recordset after the check, so the engine must put the cursor back
// whatever happened in between. The positions cover the first, a middle and the last row, and Tax
// covers a name without rules.
TEST(ValidateDispatch, TheCallersCursorStaysWhereItWas) {
    ValidateFixture fx(kFourStudents);
    struct Case {
        const char* table;
        int position;
    };
    for (const Case c : {Case{"SeCostPool", 3}, Case{"SeCostPool", 1}, Case{"SeCostPool", 4}, Case{"Tax", 2}}) {
        auto rows = fx.rows(std::string("SELECT * FROM SeCostPool ") + kByLicense);
        rows->setAbsolutePosition(c.position);
        fx.validate(c.table, *rows);
        EXPECT_EQ(rows->absolutePosition(), c.position) << c.table;
    }
    // Also when the rule set's trap ended it midway.
    fx.db().execute("UPDATE SeCostPool SET StudentPlacementDate = NULL WHERE LicenseNumber = 'L2'");
    auto rows = fx.rows(std::string("SELECT * FROM SeCostPool ") + kByLicense);
    rows->setAbsolutePosition(3);
    auto errors = fx.validate("SeCostPool", *rows);
    EXPECT_EQ(rows->absolutePosition(), 3);
    EXPECT_EQ(briefs(*errors).back(), "A-1 E SeCostPool: Unexpected Error generated in Rule Validation Engine");
}

// The Null date on L3 ends the walk there. L2 has already given its warning and keeps it; L4 would
// give the same warning but is never reached, so the total is two rows and not three.
TEST(ValidateTrap, RowsFoundBeforeTheFailureStayAndTheTrapRowFollows) {
    ValidateFixture fx(kFourStudents);
    fx.db().execute("UPDATE SeCostPool SET StudentPlacementDate = NULL WHERE LicenseNumber = 'L3'");
    auto rows = fx.rows(std::string("SELECT * FROM SeCostPool ") + kByLicense);
    auto found = readErrorRows(*fx.validate("SeCostPool", *rows));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].brief(), "A-10 W TotalNonPubSinglePlace: Must be greater than Zero");
    const auto& trap = found[1];
    EXPECT_EQ(trap.brief(), "A-1 E SeCostPool: Unexpected Error generated in Rule Validation Engine");
    EXPECT_EQ(trap.lineName2, "A-001");
    EXPECT_EQ(trap.columnNo, "A");
    EXPECT_EQ(trap.caption, "");
    EXPECT_EQ(trap.keys(), "-/-/-/-/-");
    // For a trap row the where clause is a text of at most 50 characters, while the record label,
    // which is longer than that, still goes into the description. The keys stay Null, so only the
    // description tells which record was being checked.
    EXPECT_FALSE(trap.whereClause.empty());
    EXPECT_LE(trap.whereClause.size(), 50u);
    EXPECT_EQ(trap.whereDescription, kLabel);
    EXPECT_EQ(trap.tableName, "SeCostPool");
    EXPECT_TRUE(trap.resCounty.isNull());
}

// Not every rule set turns a failure into a trap row. For this one the error reaches the caller as
// a VbError and no recordset is returned, so callers must be ready for both outcomes.
TEST(ValidateTrap, ARuleSetWithoutTrapEndsTheCallWithItsError) {
    // No LCIName column: the record description cannot be read.
    ValidateFixture fx;
    auto rows = fx.rows("SELECT 2003 AS Fiscal_Year, 2 AS Period_ID, 1 AS County_ID, 61119 AS School_District_ID,"
                        " 0 AS School_ID, 0 AS NpsNpaTypeID, 'Hill Academy' AS Name, 0 AS ADA, 0 AS TuitionCosts,"
                        " 0 AS PupilCount, 0 AS RelatedCosts");
    EXPECT_THROW(fx.validate("SeNpsLci", *rows), corvanta::VbError);
}

// SeCostPool has a trap, but it covers only the rules themselves. Building the label and opening
// the database are outside it, so their failures are thrown: VbError for a key that cannot become
// text, DbError for the connection.
TEST(ValidateDispatch, FailuresOfTheDispatchEndTheCall) {
    ValidateFixture fx(kFourStudents);
    auto rows = fx.rows(std::string("SELECT * FROM SeCostPool ") + kByLicense);
    // The first row's keys make the record label: a Null key cannot become text.
    auto nullKey = fx.rows("SELECT 2003 AS Fiscal_Year, NULL AS Period_ID, 1 AS County_ID,"
                           " 61119 AS School_District_ID, 0 AS School_ID, 0 AS TotalNonPubSinglePlace");
    EXPECT_THROW(fx.validate("SeCostPool", *nullKey), corvanta::VbError);

    // A database that is not there, or no connection string at all.
    for (const std::string& connect : {std::string("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + fx.path() + ".gone",
                                      std::string()}) {
        auto engine = fx.engine();
        engine->setConnectionString(connect);
        std::string table = "SeCostPool";
        EXPECT_THROW(engine->Validate(table, *rows, nullptr), corvanta::DbError) << connect;
    }
}

// The strings belong to the thread, not to the object: setting one affects later engine objects on
// the same thread. A new thread must therefore set its own connection string before it validates.
TEST(ValidateEngine, ConnectionStringsAreKeptPerThreadAndThePriorYearOneChangesNothing) {
    ValidateFixture fx(kFourStudents);
    auto engine = fx.engine();
    EXPECT_EQ(engine->ConnectionString(), fx.connectString());
    // The path leads to no database, and the check below still finds its two rows, so this rule
    // set does not open the prior-year connection.
    engine->setPYConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nowhere/prior.db");
    EXPECT_EQ(engine->PYConnectionString(), "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/nowhere/prior.db");
    auto rows = fx.rows(std::string("SELECT * FROM SeCostPool ") + kByLicense);
    std::string table = "SeCostPool";
    EXPECT_EQ(engine->Validate(table, *rows, nullptr)->recordCount(), 2);

    // A released object's strings are what the thread's next object reads; another thread has its own.
    engine.reset();
    auto next = ValidateFixture::engineWithoutConnection();
    EXPECT_EQ(next->ConnectionString(), fx.connectString());
    std::string other = "unset";
    // The join in the same statement makes the thread finish before its result is read, and a
    // thread destroyed without a join would end the program. Starting from a different text proves
    // that the assignment took place.
    std::thread([&] { other = ValidateFixture::engineWithoutConnection()->ConnectionString(); }).join();
    EXPECT_EQ(other, "");
}

}  // namespace

}  // namespace validate_engine_test
