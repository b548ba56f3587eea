// The revenue-limit ADA adjustment worksheets of a revenue-limit charter (resident and
// non-resident pupils) through the loaded engine, on SQLite files of the program's schema.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_rl_worksheet_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

constexpr int32_t kCharter = 730005;

class RlWorksheet : public corvanta::testing::CalcEngineTest {
protected:
    void SetUp() override {
        // A fresh file for each set-up, so that a case table starts from nothing.
        openSchemaDatabase("state", {"010_qel_leas.sql", "040_preload.sql", "310_att_cs_rl.sql", "500_adarlr.sql",
                                     "501_adarlnr.sql"});
    }

    // The charter's form row of a period: every ADA 0 but the cells given.
    void form(int period, const Cells& cells) {
        Cells all = {{"PERIOD_ID", period}, {"SCHOOL_ID", kCharter}};
        all.insert(all.end(), cells.begin(), cells.end());
        insertRow(*db, "ATT_CS_RL", all);
    }
    void approve(int approved = -1) {
        insertRow(*db, "QEL_LEAS", {{"SCHOOL_ID", kCharter}, {"LEA_TYPE", 4}, {"CHARTER_ID", "Y"}, {"STAT_TYPE", "OPEN"},
                                    {"SBEApproved", approved}});
    }
    void sbeFactor(const Value& percent) {
        insertRow(*db, "Preload", {{"SCHOOL_ID", kCharter}, {"LEA_TYPE", 4}, {"ROP", 0}, {"SBEFact", percent}});
    }
    // The batch's seeded worksheet rows: keys only; runs the code and answers its result.
    int16_t run(const std::string& code, const std::string& table, int period, int count = 1) {
        for (int i = 0; i < count; ++i)
            insertRow(*db, table, {{"PERIOD_ID", period}, {"SCHOOL_ID", kCharter + i}}, std::nullopt);
        return calculateTable(code, table);
    }
};

// The worked case: 40 kindergarten ADA of which 10 classroom-based, approved at 77.5.
TEST_F(RlWorksheet, ApprovedCharterBelowTheThresholdGetsItsRoundedFactor) {
    form(2, {{"ELEM_REGSCHL_KINDER", 40.0}, {"AdaClassEK", 10.0}});
    approve();
    sbeFactor(77.5);
    ASSERT_EQ(run("ADARlR", "ADARlR", 2), -1);
    EXPECT_EQ(at("AKinderADA"), "40");
    EXPECT_EQ(at("BKinderADA"), "10");
    EXPECT_EQ(at("CKinderADA"), "30");
    EXPECT_EQ(at("DKinderADA"), "0.25");
    EXPECT_EQ(at("EKinderADA"), "0.78");
    EXPECT_EQ(at("EExtSpEdNpNs56836H"), "0.78");
    EXPECT_EQ(at("FKinderADA"), "23.4");
    EXPECT_EQ(at("GKinderADA"), "33.4");
    EXPECT_EQ(at("DG1to3ADA"), "0") << "no ADA: share 0";
    EXPECT_EQ(at("GG1to3ADA"), "0");

    // The non-resident worksheet of the same charter: the same school factor, nothing to fund.
    ASSERT_EQ(run("ADARLNR", "ADARlNR", 2), -1);
    EXPECT_EQ(at("EKinderADA"), "0.78");
    EXPECT_EQ(at("AKinderADA"), "0");
    EXPECT_EQ(at("GKinderADA"), "0");
}

// Row E by school share, approval, factor and period.
TEST_F(RlWorksheet, FundingFactorCases) {
    struct Case {
        const char* what;
        double reported, classroom;
        int approved;  // 0 none, -1 approved, 1 a directory row not approved
        Value factor;  // Null: no Preload row
        int period;
        const char* e;
    } cases[] = {
        {"share exactly 0.8", 100, 80, -1, Value(70.0), 2, "1"},
        {"share 0.7999", 100, 79.99, 0, Value::null(), 2, "0"},
        {"approved at 70", 100, 50, -1, Value(70.0), 3, "0.7"},
        {"approved at 86.5 rounds half up", 100, 50, -1, Value(86.5), 2, "0.87"},
        {"approved without Preload row", 100, 50, -1, Value::null(), 2, "0"},
        {"not approved at P-1", 100, 50, 1, Value(70.0), 1, "1"},
        {"not approved at P-2", 100, 50, 0, Value(70.0), 2, "0"},
        {"nothing reported", 0, 0, -1, Value(90.0), 1, "0"},
        {"classroom above reported", 10, 12, 0, Value::null(), 2, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        form(c.period, {{"NRES_ELEM_GRADE4TO6", c.reported / 2}, {"AdaNonResClassE4to6", c.classroom / 2},
                        {"ELEM_SP_ED_SP_DAY_CLASS", c.reported / 2}, {"AdaSpEdDayClassE", c.classroom / 2}});
        if (c.period == 3) form(2, {{"NRES_ELEM_GRADE4TO6", c.reported / 2}, {"AdaNonResClassE4to6", c.classroom / 2}});
        if (c.approved) approve(c.approved == -1 ? -1 : 0);
        if (!c.factor.isNull()) sbeFactor(c.factor);
        ASSERT_EQ(run("ADARLR", "ADARlR", c.period), -1);
        EXPECT_EQ(at("EKinderADA"), c.e);
        EXPECT_EQ(at("ESpEdSDClassE"), c.e);
        ASSERT_EQ(run("ADARLNR", "ADARlNR", c.period), -1);
        EXPECT_EQ(at("EG4to6ADA"), c.e) << "both worksheets get one factor";
    }
}

// At Annual the grade spans come from the P-2 row, the special education from the Annual row.
TEST_F(RlWorksheet, AnnualTakesGradeSpansFromTheSecondPeriod) {
    form(3, {{"ELEM_REGSCHL_GRADE1TO3", 99.0}, {"AdaClassE1to3", 99.0}, {"SpDayElem", 4.0}, {"ClassSpDayElem", 1.0}});
    form(2, {{"ELEM_REGSCHL_GRADE1TO3", 20.0}, {"AdaClassE1to3", 20.0}});
    ASSERT_EQ(run("ADARLR", "ADARlR", 3), -1);
    EXPECT_EQ(at("AG1to3ADA"), "20");
    EXPECT_EQ(at("AExtSpEdSDClassE"), "4");
    // Share 21 of 24 reaches the threshold.
    EXPECT_EQ(at("EG1to3ADA"), "1");
    EXPECT_EQ(at("GExtSpEdSDClassE"), "4");
}

TEST_F(RlWorksheet, AnnualWithoutSecondPeriodRowCountsNoGradeSpan) {
    form(3, {{"ELEM_REGSCHL_KINDER", 50.0}, {"AdaClassEK", 50.0}, {"SpDayElem", 10.0}, {"ClassSpDayElem", 1.0}});
    ASSERT_EQ(run("ADARLR", "ADARlR", 3), -1);
    EXPECT_EQ(at("AKinderADA"), "0");
    EXPECT_EQ(at("BKinderADA"), "0");
    EXPECT_EQ(at("DKinderADA"), "0");
    // Only the special education counts: share 0.1, not approved, Annual.
    EXPECT_EQ(at("EKinderADA"), "0");
    EXPECT_EQ(at("FExtSpEdSDClassE"), "0");
    EXPECT_EQ(at("GExtSpEdSDClassE"), "1");
}

TEST_F(RlWorksheet, NullInputSpreadsToItsColumnAndTheTotals) {
    form(1, {{"ELEM_REGSCHL_GRADE7TO8", Value::null()}, {"ELEM_REGSCHL_KINDER", 10.0}, {"AdaClassEK", 2.0}});
    ASSERT_EQ(run("ADARLR", "ADARlR", 1), -1);
    EXPECT_EQ(at("AG7to8ADA"), "Null");
    EXPECT_EQ(at("CG7to8ADA"), "Null");
    EXPECT_EQ(at("DG7to8ADA"), "0");
    EXPECT_EQ(at("FG7to8ADA"), "Null");
    EXPECT_EQ(at("EKinderADA"), "0") << "a Null total reported ADA: nothing funded";
    EXPECT_EQ(at("GKinderADA"), "2");
}

// Without a form row only row G is written; the position of the caller's rows is kept.
TEST_F(RlWorksheet, NoFormRowZeroesRowGOnEveryRowAndKeepsPosition) {
    insertRow(*db, "ADARlR", {{"SCHOOL_ID", kCharter}}, std::nullopt);
    insertRow(*db, "ADARlR", {{"SCHOOL_ID", kCharter + 1}}, std::nullopt);
    rows = corvanta::testing::openTable(*db, "ADARlR");
    rows->moveLast();
    std::string name = "adarlr";
    ASSERT_EQ(engine->Calculate(name, *rows, nullptr), -1);
    EXPECT_EQ(rows->absolutePosition(), 2);
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        EXPECT_EQ(at("GKinderADA"), "0");
        EXPECT_EQ(at("GExtSpEdNpNs56836H"), "0");
        EXPECT_EQ(at("AKinderADA"), "Null");
        EXPECT_EQ(at("EKinderADA"), "Null");
    }
}

TEST_F(RlWorksheet, EmptyRowsAnswerDoneAndAFailureAnswersFailed) {
    rows = corvanta::testing::openTable(*db, "ADARlR");
    std::string name = "ADARLR";
    EXPECT_EQ(engine->Calculate(name, *rows, nullptr), -1);

    // A worksheet table without FG4to6ADA: rows up to it are written, the answer is "failed".
    form(2, {{"ELEM_REGSCHL_KINDER", 10.0}, {"AdaClassEK", 10.0}});
    insertRow(*db, "ADARlR", {{"SCHOOL_ID", kCharter}}, std::nullopt);
    std::string columns;
    for (const auto& c : db->columns("ADARlR"))
        if (c != "FG4to6ADA") columns += (columns.empty() ? "" : ", ") + c;
    rows = db->query("SELECT " + columns + " FROM ADARlR");
    EXPECT_EQ(engine->Calculate(name, *rows, nullptr), 0);
    EXPECT_EQ(rows->absolutePosition(), 1);
    EXPECT_EQ(at("EExtSpEdNpNs56836H"), "1");
    EXPECT_EQ(at("FG1to3ADA"), "0");
    EXPECT_EQ(at("FG7to8ADA"), "Null");
    EXPECT_EQ(at("GKinderADA"), "Null");
}

}  // namespace

}  // namespace calc_rl_worksheet_test
