// The edit check run: the log Error_Log with repeats left out, the counts, the report, the passed
// message, and the engine failures that must never count as a passed check. The engine is a small
// test library that answers the rows a test puts into TEST_ERROR_ROWS.
#include <gtest/gtest.h>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/edit_check.h"
#include "core/engine_binding.h"
#include "core/form_status.h"
#include "engines/interface/convert.h"
#include "support/program_db_fixture.h"

namespace edit_check_test {

using namespace corvanta;

namespace {

class EditCheckTest : public corvanta::testing::ProgramDbFixture {
protected:
    void SetUp() override {
        ProgramDbFixture::SetUp();
        exec(R"(CREATE TABLE TEST_ERROR_ROWS (FiscalYear INTEGER, PeriodID INTEGER, CountyID INTEGER,
            SchoolDistrictID INTEGER, School_ID INTEGER, Table_Name TEXT(30), FieldName TEXT(255),
            Where_Clause TEXT(255), Error_Check TEXT(70), Form_No INTEGER, Line_Name TEXT(50), Error_Msg TEXT(255),
            Error_Type TEXT(10), Where_Clause_Description TEXT(255), Res_County_ID INTEGER,
            Res_School_District_ID INTEGER, Line_Name2 TEXT(50), Caption TEXT(512), Column_No TEXT(10),
            Caption2 TEXT(255)))");
        setEngineFolder(CORVANTA_TEST_ENGINE_DIR);
        gValidateProgID() = "ScriptedValidate.clsValidate";
        setErrorReportViewer([this](const GlobalParam&, Recordset& rows) {
            shownRows.push_back(rows.recordCount());
        });
        gp.FormNo = 21;
        gp.formname = "ATT_SD";
        formRows = db().query("SELECT * FROM ATT_SD");
    }
    void TearDown() override {
        setErrorReportViewer(nullptr);
        ProgramDbFixture::TearDown();
    }

public:
    // One error row of the engine: key, field, where, type and message; Form_No 21, residence Null.
    void row(int period, int district, const char* field, const char* where, const char* type, const char* msg = "m") {
        exec("INSERT INTO TEST_ERROR_ROWS (FiscalYear, PeriodID, CountyID, SchoolDistrictID, School_ID, Table_Name, "
             "FieldName, Where_Clause, Error_Check, Form_No, Line_Name, Error_Msg, Error_Type) "
             "VALUES (2003, ?, 7, ?, 0, 'ATT_SD', ?, ?, '.', 21, 'A-1', ?, ?)",
             {Value(int32_t(period)), Value(int32_t(district)), Value(field), Value(where), Value(msg), Value(type)});
    }
protected:
    int logRows() { return CLng(scalar("SELECT count(*) FROM Error_Log")); }

    GlobalParam gp;
    std::unique_ptr<Recordset> formRows;
    std::vector<int> shownRows;
};

TEST_F(EditCheckTest, NoRowsPassesAndSaysSo) {
    exec("INSERT INTO Error_Log (FiscalYear) VALUES (1999)");  // the last run's rows go first
    gp.NumError = 5;
    EXPECT_TRUE(Validate("ATT_SD", *formRows, gp));
    EXPECT_EQ(messages->last().text, "The data has passed the edit check process");
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(gp.NumError, 0);
    EXPECT_EQ(gp.NumWarning, 0);
    EXPECT_EQ(app().gGlobalParam.NumError, 0);
    EXPECT_FALSE(isZeroDate(gp.EditCheckDate));
    EXPECT_EQ(gp.EditCheckDate.serial, gp.LastModifiedDate.serial);
    EXPECT_EQ(app().gGlobalParam.EditCheckDate.serial, gp.EditCheckDate.serial);
    EXPECT_TRUE(shownRows.empty());
}

TEST_F(EditCheckTest, RepeatsAreLoggedOnceAndCountedUnderTheWrittenType) {
    struct Case {
        const char* what;
        std::function<void(EditCheckTest&)> rows;
        int logged, errors, warnings;
        bool passed;
    };
    const Case cases[] = {
        {"same key, first E then two W",
         [](EditCheckTest& t) { t.row(2, 1, "F", "w", "E"); t.row(2, 1, "F", "w", "W"); t.row(2, 1, "F", "w", "W"); },
         1, 3, 0, false},
        {"differ only in the message",
         [](EditCheckTest& t) { t.row(2, 1, "F", "w", "W", "one"); t.row(2, 1, "F", "w", "W", "two"); }, 1, 0, 2, true},
        {"same key apart in the engine's order",
         [](EditCheckTest& t) { t.row(2, 1, "F", "w", "E"); t.row(2, 2, "F", "w", "E"); t.row(2, 1, "F", "w", "E"); },
         2, 3, 0, false},
        {"differ only in the period",
         [](EditCheckTest& t) { t.row(2, 1, "F", "w", "E"); t.row(3, 1, "F", "w", "E"); }, 2, 2, 0, false},
        {"field names differ in letter case", [](EditCheckTest& t) { t.row(2, 1, "F", "w", "E"); t.row(2, 1, "f", "w", "E"); },
         2, 2, 0, false},
        {"a type that is neither E nor W", [](EditCheckTest& t) { t.row(2, 1, "F", "w", "e"); }, 1, 0, 0, true},
    };
    for (const auto& c : cases) {
        exec("DELETE FROM TEST_ERROR_ROWS");
        shownRows.clear();
        c.rows(*this);
        EXPECT_EQ(Validate("ATT_SD", *formRows, gp), c.passed) << c.what;
        EXPECT_EQ(logRows(), c.logged) << c.what;
        EXPECT_EQ(gp.NumError, c.errors) << c.what;
        EXPECT_EQ(gp.NumWarning, c.warnings) << c.what;
        // The report shows every row the engine returned.
        EXPECT_EQ(shownRows.size(), 1u) << c.what;
    }
}

TEST_F(EditCheckTest, SmallSchoolFormsCapTheirErrorsAtOne) {
    for (const int errors : {1, 2, 5}) {
        SCOPED_TRACE(errors);
        exec("DELETE FROM TEST_ERROR_ROWS");
        for (int d = 1; d <= errors; ++d) row(2, d, "F", "w", "E");
        EXPECT_FALSE(Validate("BRL_SD_NSES_ADA", *formRows, gp));
        EXPECT_EQ(logRows(), errors);
        EXPECT_EQ(gp.NumError, 1);
        EXPECT_FALSE(Validate("BRL_SD_NSHS_ADA", *formRows, gp));
        EXPECT_EQ(gp.NumError, 1);
        EXPECT_FALSE(Validate("BRL_SD_NSCHS_ADA", *formRows, gp));
        EXPECT_EQ(gp.NumError, errors);
    }
}

TEST_F(EditCheckTest, LogRowValues) {
    exec("INSERT INTO TEST_ERROR_ROWS (FiscalYear, PeriodID, CountyID, SchoolDistrictID, School_ID, Table_Name, "
         "FieldName, Error_Type, Error_Msg, Res_County_ID) VALUES (2003, 2, 7, 61119, 0, 'ATT_SD', NULL, 'W', 'msg', 19)");
    Validate("ATT_SD", *formRows, gp);
    auto log = db().query("SELECT * FROM Error_Log");
    EXPECT_EQ(textOf(log->value("SchoolDistrictID")), "61119");
    EXPECT_EQ(log->value("FieldName").str(), "");      // a Null text is written as empty text
    EXPECT_TRUE(log->value("FormNum").isNull());        // a Null number stays Null
    EXPECT_EQ(textOf(log->value("Type")), "0");
    EXPECT_EQ(textOf(log->value("ResCountyID")), "19");
    EXPECT_TRUE(log->value("ResSchoolID").isNull());
    EXPECT_EQ(log->value("ErrorMsg").str(), "msg");
}

TEST_F(EditCheckTest, AnEngineThatDidNotRunIsNeverAPassedCheck) {
    gp.NumError = 4;
    gp.NumWarning = 2;
    exec("INSERT INTO Error_Log (FiscalYear) VALUES (1999)");
    gValidateProgID() = "Nowhere.clsValidate";
    EXPECT_FALSE(Validate("ATT_SD", *formRows, gp));
    EXPECT_EQ(messages->last().text, "Cannot create validation object");
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(gp.NumError, 4);
    EXPECT_TRUE(isZeroDate(gp.EditCheckDate));

    gValidateProgID() = "ScriptedValidate.clsValidate";
    for (const char* code : {"FAIL", "NONE"}) {
        messages->answer(answer::Ignore);
        EXPECT_FALSE(Validate(code, *formRows, gp)) << code;
        EXPECT_EQ(messages->last().title, "Exception") << code;
        EXPECT_EQ(gp.NumError, 4) << code;
        EXPECT_EQ(gp.NumWarning, 2) << code;
        EXPECT_TRUE(isZeroDate(gp.EditCheckDate)) << code;
    }
}

// The engine's trap row carries no keys: the log cannot store it. Answered with Ignore, it is
// counted as an error (whatever its type) beside every other row, and the check is recorded as
// failed, never as passed; Abort leaves nothing recorded.
TEST_F(EditCheckTest, ARowTheLogCannotStoreCountsAsAnError) {
    struct Case {
        const char* what;
        const char* trapType;
        std::vector<int> answers;
        EditCheckResult result;
        int errors, warnings, logged;
    };
    const Case cases[] = {
        {"trap row, Ignore", "E", {answer::Ignore}, EditCheckResult::Failed, 1, 1, 1},
        {"trap row typed W, Ignore", "W", {answer::Ignore}, EditCheckResult::Failed, 1, 1, 1},
        {"trap row, Retry then Ignore", "E", {answer::Retry, answer::Ignore}, EditCheckResult::Failed, 1, 1, 1},
        {"trap row, Abort", "E", {answer::Abort}, EditCheckResult::NotRun, 4, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM TEST_ERROR_ROWS");
        messages->clear();
        gp = GlobalParam{};
        gp.FormNo = 21;
        gp.NumError = 4;
        gp.NumWarning = 2;
        row(2, 61004, "ELEM_REGSCHL_KINDER", "w", "W");
        exec("INSERT INTO TEST_ERROR_ROWS (Table_Name, FieldName, Where_Clause, Error_Type, Error_Msg) "
             "VALUES ('ATT_SD', 'ValidateAttSd', 'Division by zero', ?, 'An unexpected error occurred')",
             {Value(c.trapType)});
        for (int a : c.answers) messages->answer(a);
        EXPECT_EQ(RunEditCheck("ATT_SD", *formRows, gp), c.result);
        // One "Exception" box per attempt at the row without keys.
        EXPECT_EQ(messages->log().size(), c.answers.size());
        EXPECT_EQ(messages->last().title, "Exception");
        EXPECT_NE(messages->last().text.find("Procedure: Validate"), std::string::npos);
        EXPECT_EQ(gp.NumError, c.errors);
        EXPECT_EQ(gp.NumWarning, c.warnings);
        EXPECT_EQ(logRows(), c.logged);
        EXPECT_EQ(isZeroDate(gp.EditCheckDate), c.result == EditCheckResult::NotRun);
        if (c.result != EditCheckResult::NotRun) {
            EXPECT_EQ(app().gGlobalParam.NumError, c.errors);
            EXPECT_EQ(app().gGlobalParam.EditCheckDate.serial, gp.EditCheckDate.serial);
        }
    }
    EXPECT_EQ(messages->aborts(), 1);
}

// A log that refuses its rows: each refusal is told, and the rows count as errors, so warnings
// alone do not pass a check whose rows are not in the log.
TEST_F(EditCheckTest, ALogThatRefusesItsRowsIsNoPassedCheck) {
    exec("CREATE TRIGGER refuse_log BEFORE INSERT ON Error_Log BEGIN SELECT raise(abort, 'log refused'); END");
    row(2, 1, "F", "w", "W");
    row(2, 2, "F", "w", "W");
    messages->answer(answer::Ignore).answer(answer::Ignore);
    EXPECT_EQ(RunEditCheck("ATT_SD", *formRows, gp), EditCheckResult::Failed);
    EXPECT_NE(messages->last().text.find("log refused"), std::string::npos);
    EXPECT_EQ(gp.NumError, 2);
    EXPECT_EQ(gp.NumWarning, 0);
    EXPECT_EQ(logRows(), 0);
}

// Without its own connection the check ends after the box, with nothing recorded (no crash).
TEST_F(EditCheckTest, ACheckWithoutItsConnectionEndsRecordingNothing) {
    gp.NumError = 4;
    row(2, 1, "F", "w", "E");
    const std::string kept = gAdoUtils().ConnectString;
    gAdoUtils().CloseConn();  // the shared connection opens again, on a file that is not there
    gAdoUtils().ConnectString = connectStringFor(dbPath + ".missing");
    messages->answer(answer::Ignore);
    const EditCheckResult result = RunEditCheck("ATT_SD", *formRows, gp);
    gAdoUtils().CloseConn();
    gAdoUtils().ConnectString = kept;
    EXPECT_EQ(result, EditCheckResult::NotRun);
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_EQ(messages->last().title, "Exception");
    EXPECT_EQ(gp.NumError, 4);
    EXPECT_TRUE(isZeroDate(gp.EditCheckDate));
    EXPECT_TRUE(shownRows.empty());
}

}  // namespace

}  // namespace edit_check_test
