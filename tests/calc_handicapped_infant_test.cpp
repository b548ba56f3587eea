// Handicapped ROC/P funding and infant funding, through the loaded engine on SQLite files of the
// program's schema: the capped and prorated ROC/P categories, the operated-unit totals of the
// infant funding form, and a SELPA member's infant funding lines.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_handicapped_infant_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

// Both infant funding groups and the ROC/P tests share this set of tables, so a test that needs
// another table has to add its SQL file to the list here.
class HandicappedAndInfant : public corvanta::testing::CalcEngineTest {
protected:
    void SetUp() override {
        openSchemaDatabase("special", {"030_param.sql", "340_se_sdcoe_rocph.sql", "425_infantfunding.sql",
                                       "426_infantfundingallocation.sql", "428_leaselpaparams.sql",
                                       "642_handicappedrocpprocess.sql", "643_infantfundingbp.sql"});
    }
    int16_t run(const std::string& code, const std::string& table) {
        return calculateTable(code, table);
    }
};

// ---------------------------------------------------------------------------------------------
// Handicapped ROC/P funding

TEST_F(HandicappedAndInfant, RocpCategoriesCappedAtAnnualByExpenditure) {
    // At Annual (period 3) the funded amount is the lesser of rate times ADA and the expenditure;
    // at P-2 the expenditure is left aside. The total adds 100 for each of the other two
    // categories and is then prorated. Annual capped: 99.1 × 10.5 = 1040.55 gives 1041, held to
    // 800, and (800 + 100 + 100) × 0.9 = 900.
    struct Case {
        const char* what;
        int period;
        bool form;
        Value ada;
        Value expenditure;
        const char* earned;
        const char* funded;
        const char* total;  // HRocpTot with the deaf and orthopedic categories at 1 ADA, rate 100, spent 100
    } cases[] = {
        {"P-2 ignores expenditure", 2, true, Value(10.5), Value(800.0), "1041", "1041", "1241"},
        {"half a dollar earned goes up", 2, true, Value(15.0), Value(800.0), "1487", "1487", "1687"},  // 1486.5
        {"Annual capped", 3, true, Value(10.5), Value(800.0), "1041", "800", "900"},
        {"Annual below expenditure", 3, true, Value(10.5), Value(5000.0), "1041", "1041", "1116.9"},
        {"Annual expenditure equal", 3, true, Value(10.5), Value(1041.0), "1041", "1041", "1116.9"},
        {"Annual Null ADA takes the expenditure", 3, true, Value::null(), Value(700.0), "Null", "700", "810"},
        {"no form row", 2, false, Value(0.0), Value(0.0), "0", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty database; otherwise the Param and form rows of the case before
        // would still be there when its own rows go in.
        TearDown();
        SetUp();
        // The proration factor is 0.9 at Annual and 1 otherwise. 1241 × 0.9 stays 1116.9, which
        // shows that the total, unlike the earned amount, is not rounded to a dollar.
        insertRow(*db, "Param", {{"RocphandiVisually", 99.10}, {"RocphandiDeaf", 100.0}, {"RocphandiOrtho", 100.0},
                                 {"HandicappedROCPSftyStateProrationFactor", c.period == 3 ? 0.9 : 1.0}},
                  std::nullopt);
        if (c.form)
            insertRow(*db, "SE_SDCOE_ROCPH", {{"PERIOD_ID", c.period}, {"ADA_HADICAPPED_PERSONS", c.ada},
                                              {"EXP_HADICAPPED_PERSONS", c.expenditure}, {"ADA_DEAF_PERSONS", 1.0},
                                              {"EXP_DEAF_PERSONS", 100.0}, {"ADA_ORTHO_HANDICAP", 1.0},
                                              {"EXP_ORTHO_HANDICAP", 100.0}},
                      std::nullopt);
        insertRow(*db, "HandicappedRocpProcess", {{"PERIOD_ID", c.period}}, std::nullopt);
        ASSERT_EQ(run("HandicappedRocpProcess", "HandicappedRocpProcess"), -1);
        EXPECT_EQ(at("VRate"), "99.1");
        EXPECT_EQ(at("VAmt"), c.earned);
        EXPECT_EQ(at("VTot"), c.funded);
        EXPECT_EQ(at("HRocpTot"), c.total);
        if (!c.form) EXPECT_EQ(at("DExp"), "0");
    }
}

// The answer 0 does not undo what was written: the ADA comes from the form row before Param is
// read, so it is 4 while the rate stays Null.
TEST_F(HandicappedAndInfant, RocpWithoutParamAnswersZeroAfterTheAda) {
    insertRow(*db, "SE_SDCOE_ROCPH", {{"ADA_HADICAPPED_PERSONS", 4.0}}, std::nullopt);
    insertRow(*db, "HandicappedRocpProcess", {}, std::nullopt);
    EXPECT_EQ(run("HANDICAPPEDROCPPROCESS", "HandicappedRocpProcess"), 0);
    EXPECT_EQ(at("VADA"), "4");
    EXPECT_EQ(at("VRate"), "Null");
}

// ---------------------------------------------------------------------------------------------
// Infant funding form totals

TEST_F(HandicappedAndInfant, InfantFormTotalsPerRowAndPositionKept) {
    EXPECT_EQ(run("INFANTFUNDING", "InfantFunding"), -1) << "an empty recordset is done";
    insertRow(*db, "InfantFunding", {{"PERIOD_ID", 1}, {"InSeSDC1", 2.0}, {"InNSeSDC1", 1.5}, {"InSeSDC2", 0.0},
                                     {"InNSeSDC2", 3.0}, {"InOpRs", 4.0}, {"InOpDIS", 0.25}}, std::nullopt);
    // A Null operand makes its sum Null, and the total with it, while 2 + 1.5 = 3.5 in the same
    // row is still written.
    insertRow(*db, "InfantFunding", {{"PERIOD_ID", 2}, {"InSeSDC1", 2.0}, {"InNSeSDC1", 1.5}, {"InSeSDC2", 0.0},
                                     {"InNSeSDC2", Value::null()}, {"InOpRs", 4.0}, {"InOpDIS", 0.25}}, std::nullopt);
    // The recordset is opened here instead of through run so that it can stand on the last row
    // before the calculation. Both rows must be calculated from there, and the position must come
    // back to PERIOD_ID 2.
    rows = corvanta::testing::openTable(*db, "InfantFunding");
    rows->moveLast();
    std::string name = "InfantFunding";
    ASSERT_EQ(engine->Calculate(name, *rows, nullptr), -1);
    EXPECT_EQ(at("PERIOD_ID"), "2");
    EXPECT_EQ(at("InOpSDC1"), "3.5");
    EXPECT_EQ(at("InOpSDC2"), "Null");
    EXPECT_EQ(at("InOpTotal"), "Null");
    rows->moveFirst();
    EXPECT_EQ(at("InOpSDC1"), "3.5");
    EXPECT_EQ(at("InOpSDC2"), "3");
    EXPECT_EQ(at("InOpTotal"), "10.75");
}

// ---------------------------------------------------------------------------------------------
// SELPA infant funding of one member

class SelpaInfantFunding : public HandicappedAndInfant {
protected:
    // Seeds the inputs and leaves rows open on the two InfantFundingBP rows, which runOnFirst
    // needs. A current rate is the stored rate plus its COLA figure, for example 19000 + 1000 =
    // 20000, so disRate lets a test steer the divisor of the staff conversion.
    void inputs(const Value& disRate) {
        insertRow(*db, "Param", {{"COLASDC", 1000.0}, {"COLARSP", 500.0}, {"COLADIS", 1000.0}, {"COLAAides", 500.0}},
                  std::nullopt);
        insertRow(*db, "LeaSelpaParams",
                  {{"AU_COUNTY", 7}, {"SCHOOL_DISTRICT_ID", 20002}, {"COUNTY_ID", 8}, {"SchoolDistrictName", Value::null()},
                   {"SDCrate", 19000.0}, {"RSPrate", 14500.0}, {"DISrate", disRate}, {"Aiderate", 9500.0},
                   {"SSR", 0.5}, {"NSSSR", 0.1}, {"SSSR", 0.2}},
                  std::nullopt);
        // P-1 and P-2 the same except severe one-aide classes (3 and 4 allocated, 3 operated both).
        insertRow(*db, "InfantFundingAllocation",
                  {{"SelpaAUDist", 20002}, {"P1AllocSDC1Se", 3.0}, {"P2AllocSDC1Se", 4.0}, {"P1AllocSDC1SeOp", 3.0},
                   {"P2AllocSDC1SeOp", 3.0}, {"P1AllocResSplt", 2.0}, {"P2AllocResSplt", 2.0},
                   {"P1AllocResSpltOp", 1.0}, {"P2AllocResSpltOp", 1.0}, {"P1AllocDIS", 5.0}, {"P2AllocDIS", 5.0},
                   {"P1AllocDISOp", 9.0}, {"P2AllocDISOp", 9.0}, {"InDTSCert", 1.0}, {"InDTSClass", 2.0}},
                  0);
        // The P-1 row, which sorts first: the P-2 calculation reads its own period's row only.
        insertRow(*db, "InfantFundingAllocation",
                  {{"PERIOD_ID", 1}, {"SelpaAUDist", 20002}, {"P1AllocSDC1Se", 30.0}, {"P1AllocSDC1SeOp", 30.0},
                   {"P1AllocDIS", 50.0}, {"InDTSCert", 10.0}},
                  0);
        insertRow(*db, "InfantFundingBP", {{"SelpaAuDist", 20002}, {"SelpaAuDistSchoolId", 0}}, std::nullopt);
        insertRow(*db, "InfantFundingBP", {{"SelpaAuDist", 30003}, {"SelpaAuDistSchoolId", 0}}, std::nullopt);
        rows = corvanta::testing::openTable(*db, "InfantFundingBP");
    }
    // Hands the open recordset over, so rows must have been opened anew before each call. The
    // tests go on reading through at and rows afterwards, which relies on calculate putting the
    // recordset back.
    int16_t runOnFirst() { return calculate("InfantFundingBP", std::move(rows)); }
};

TEST_F(SelpaInfantFunding, MemberLinesFromAveragedUnitsAtCurrentRates) {
    inputs(39000.0);
    ASSERT_EQ(runOnFirst(), -1);
    EXPECT_EQ(at("SelpaAuDist"), "20002") << "the current row stays current";
    EXPECT_EQ(at("CY1AideRate"), "10000");
    EXPECT_EQ(at("CY2AideRate"), "20000");
    EXPECT_EQ(at("CYSDCrate"), "20000");
    EXPECT_EQ(at("CYDISrate"), "40000");
    EXPECT_EQ(at("P1P2AllocSDC1Se"), "3.5");
    // InDTSCert counts in full and InDTSClass by the aide rate over the designated instruction
    // rate: 1 + 2 × 10000 / 40000 = 1.5, where the mean of the operated units would be 9.
    EXPECT_EQ(at("P1P2AllocDISOp"), "1.5") << "staff converted, not the mean of the operated units";
    EXPECT_EQ(at("P1P2TotalAlloc"), "10.5");
    EXPECT_EQ(at("P1P2TotalOp"), "5.5");
    // The county is COUNTY_ID 8, not AU_COUNTY 7, and a Null district name is stored as empty
    // text.
    EXPECT_EQ(at("Actual_county"), "8");
    EXPECT_EQ(at("SchoolDistrictName"), "");
    // Operated units times current rates, plus a support share: 3 × (20000 + 10000) = 90000 and
    // 0.2 of it make 108000; 1 × (15000 + 10000) = 25000 and 0.1 make 27500; 1.5 × 40000 = 60000
    // and 0.1 make 66000. Together they are 201500.
    EXPECT_EQ(at("C1"), "90000");
    EXPECT_EQ(at("C4"), "18000");
    EXPECT_EQ(at("C5"), "108000");
    EXPECT_EQ(at("C11"), "25000");
    EXPECT_EQ(at("C13"), "27500");
    EXPECT_EQ(at("C14"), "60000");
    EXPECT_EQ(at("C16"), "66000");
    EXPECT_EQ(at("C17"), "201500");
    EXPECT_EQ(at("COLAAides"), "500");
    rows->moveNext();
    EXPECT_EQ(at("C17"), "Null") << "only the current row is calculated";
}

TEST_F(SelpaInfantFunding, FailuresAnswerZero) {
    inputs(-1000.0);  // a current designated instruction rate of 0
    // The staff conversion divides by that rate, so it ends the calculation with 0 before
    // P1P2AllocDISOp is written.
    EXPECT_EQ(runOnFirst(), 0);
    EXPECT_EQ(at("P1P2AllocSDC1Se"), "3.5") << "the averages before the division stay";
    EXPECT_EQ(at("P1P2AllocDISOp"), "Null");

    db->execute("DELETE FROM InfantFundingBP");
    // The earlier recordset was opened before the DELETE, so a new one is needed to see no rows.
    // Unlike the InfantFunding form, an empty recordset is answered with 0 here, not -1.
    rows = corvanta::testing::openTable(*db, "InfantFundingBP");
    EXPECT_EQ(runOnFirst(), 0) << "an empty recordset";
}

}  // namespace

}  // namespace calc_handicapped_infant_test
