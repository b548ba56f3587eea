// The basic-aid transfers of a district, through the loaded engine on SQLite files of the
// program's schema: the basic aid choice and court-ordered transfer revenue per district of
// residence, and the basic aid supplemental charter school revenue with a denied charter's ADA.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_basic_aid_transfers_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

class BasicAidTransfers : public corvanta::testing::CalcEngineTest {
protected:
    void SetUp() override {
        openSchemaDatabase("transfers", {"010_qel_leas.sql", "030_param.sql", "040_preload.sql", "300_att_sd_bs.sql",
                                         "512_adacsba.sql", "640_basicaidchoicecalculation.sql",
                                         "641_basicaidsupplementcalculation.sql"});
    }
    void param(const Value& factor1, const Value& factor2) {
        insertRow(*db, "Param",
                  {{"UnifInflation", 100.0}, {"ElemInflation", 84.0}, {"HighInflation", 90.0},
                   {"CourtOrderDefictFactor1", factor1}, {"CourtOrderDefictFactor2", factor2}},
                  std::nullopt);
    }
    // The residence district's directory and Preload rows, of the fiscal year given.
    void residence(int district, const char* type, const Value& base, int year = 2003) {
        if (type)
            insertRow(*db, "QEL_LEAS", {{"FISCAL_YEAR", year}, {"SCHOOL_DISTRICT_ID", district}, {"LEA_TYPE", 3},
                                        {"STAT_TYPE", "OPEN"}, {"DISTRICT_TYPE", type}}, std::nullopt);
        insertRow(*db, "Preload", {{"FISCAL_YEAR", year}, {"SCHOOL_DISTRICT_ID", district}, {"LEA_TYPE", 3}, {"ROP", 0},
                                   {"PYBaseRevLtADA", base}}, std::nullopt);
    }
    void choiceForm(int residence, const Value& elem, const Value& high) {
        insertRow(*db, "ATT_SD_BS", {{"RES_SCHOOL_DISTRICT_ID", residence}, {"elem_ada_tot", elem}, {"high_ada_tot", high}},
                  std::nullopt);
    }
    void result(const std::string& table, int residence) {
        insertRow(*db, table, {{"RES_SCHOOL_DISTRICT_ID", residence}}, std::nullopt);
    }
    int16_t run(const std::string& code, const std::string& table) {
        return calculateTable(code, table);
    }
};

// ---------------------------------------------------------------------------------------------
// Basic aid choice and court-ordered voluntary transfers

TEST_F(BasicAidTransfers, ChoiceElementaryResidenceWithInflationAndDeficitFactors) {
    param(0.98, 0.99);
    residence(20002, "ELEMENTARY", 4200.0);
    choiceForm(20002, 12.25, 0.0);
    result("BasicAidChoiceCalculation", 20002);
    ASSERT_EQ(run("BasicAidChoiceCalculation", "BasicAidChoiceCalculation"), -1);
    EXPECT_EQ(at("InfIncrease"), "84");
    EXPECT_EQ(at("PYBaseRevenueLimitADA"), "4284");
    EXPECT_EQ(at("ConstantFactor"), "0.7");
    EXPECT_EQ(at("AdaTotal"), "12.25");
    EXPECT_EQ(at("BasRevLtInfltimesPercent"), "2909.44");
    EXPECT_EQ(at("BasicAidChoiceRevenue"), "35641");
}

TEST_F(BasicAidTransfers, ChoiceCasesByResidenceDistrict) {
    struct Case {
        const char* what;
        const char* type;  // nullptr: no directory row
        bool preload;
        Value base;
        Value elem;
        const char* inflation;
        const char* baseAda;
        const char* perAda;
        const char* revenue;
    } cases[] = {
        {"unified", "UNIFIED", true, Value(5000.0), Value(10.5), "100", "5100", "3570", "37485"},
        {"high", "HIGH", true, Value(5000.0), Value(1.0), "90", "5090", "3563", "3563"},
        {"half a cent rounds up", "OTHER", true, Value(1000.75), Value(1.0), "0", "1000.75", "700.53", "701"},
        {"another letter case matches no type", "Unified", true, Value(5000.0), Value(1.0), "0", "5000", "3500", "3500"},
        {"no directory row", nullptr, true, Value(5000.0), Value(1.0), "0", "5000", "3500", "3500"},
        {"no Preload row", "UNIFIED", false, Value(5000.0), Value(2.0), "100", "Null", "0", "0"},
        {"Null elementary ADA", "UNIFIED", true, Value(5000.0), Value::null(), "100", "5100", "3570", "Null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        param(1.0, 1.0);
        if (c.type)
            insertRow(*db, "QEL_LEAS", {{"SCHOOL_DISTRICT_ID", 20002}, {"LEA_TYPE", 3}, {"STAT_TYPE", "OPEN"},
                                        {"DISTRICT_TYPE", c.type}}, std::nullopt);
        if (c.preload)
            insertRow(*db, "Preload", {{"SCHOOL_DISTRICT_ID", 20002}, {"LEA_TYPE", 3}, {"ROP", 0}, {"PYBaseRevLtADA", c.base}},
                      std::nullopt);
        choiceForm(20002, c.elem, 0.0);
        // The row's InfIncrease starts at 0: a type that matches none leaves it so.
        insertRow(*db, "BasicAidChoiceCalculation", {{"RES_SCHOOL_DISTRICT_ID", 20002}, {"InfIncrease", 0.0}}, std::nullopt);
        ASSERT_EQ(run("BASICAIDCHOICECALCULATION", "BasicAidChoiceCalculation"), -1);
        EXPECT_EQ(at("InfIncrease"), c.inflation);
        EXPECT_EQ(at("PYBaseRevenueLimitADA"), c.baseAda);
        EXPECT_EQ(at("BasRevLtInfltimesPercent"), c.perAda);
        EXPECT_EQ(at("BasicAidChoiceRevenue"), c.revenue);
    }
}

TEST_F(BasicAidTransfers, ChoiceTakesTheResidenceRowsOfTheRowsOwnYear) {
    param(1.0, 1.0);
    // Another year's rows come first in the file; they must not serve 2003.
    residence(20002, "HIGH", 9000.0, 2002);
    residence(20002, "UNIFIED", 5000.0);
    residence(30003, "ELEMENTARY", 4000.0);
    choiceForm(20002, 1.0, 1.0);
    choiceForm(30003, 2.0, 0.0);
    result("BasicAidChoiceCalculation", 20002);
    result("BasicAidChoiceCalculation", 30003);
    rows = corvanta::testing::openTable(*db, "BasicAidChoiceCalculation");
    rows->moveLast();
    std::string name = "BASICAIDCHOICECALCULATION";
    ASSERT_EQ(engine->Calculate(name, *rows, nullptr), -1);
    EXPECT_EQ(at("RES_SCHOOL_DISTRICT_ID"), "30003") << "the position is kept";
    EXPECT_EQ(at("PYBaseRevenueLimitADA"), "4084");
    EXPECT_EQ(at("BasicAidChoiceRevenue"), "5718");
    rows->moveFirst();
    EXPECT_EQ(at("PYBaseRevenueLimitADA"), "5100");
    EXPECT_EQ(at("BasicAidChoiceRevenue"), "7140");
}

TEST_F(BasicAidTransfers, ChoiceFailuresAnswerZero) {
    struct Case {
        const char* what;
        bool param;
        bool form;
        Value base;
    } cases[] = {
        {"no Param row", false, true, Value(5000.0)},
        {"no form row", true, false, Value(5000.0)},
        {"Null base revenue limit", true, true, Value::null()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.param) param(1.0, 1.0);
        residence(20002, "UNIFIED", c.base);
        if (c.form) choiceForm(20002, 1.0, 0.0);
        result("BasicAidChoiceCalculation", 20002);
        EXPECT_EQ(run("BASICAIDCHOICECALCULATION", "BasicAidChoiceCalculation"), 0);
    }
}

TEST_F(BasicAidTransfers, EmptyRecordsetsAreDone) {
    EXPECT_EQ(run("BASICAIDCHOICECALCULATION", "BasicAidChoiceCalculation"), -1);
    EXPECT_EQ(run("BASICAIDSUPPLEMENTCALCULATION", "BasicAidSupplementCalculation"), -1);
}

// ---------------------------------------------------------------------------------------------
// Basic aid supplemental charter schools

TEST_F(BasicAidTransfers, SupplementCasesWithAndWithoutADeniedCharter) {
    struct Case {
        const char* what;
        bool denied;          // the district denied a charter of district 40004
        bool ownAda;          // ADACsBa rows of the district itself
        bool deniedAda;       // ADACsBa rows of district 40004
        const char* regular;
        const char* total;
        const char* revenue;
    } cases[] = {
        {"own ADA only", false, true, true, "4", "4.75", "16625"},
        {"denied charter's ADA added", true, true, true, "5", "6.75", "23625"},
        {"denied charter without ADA", true, true, false, "4", "4.75", "16625"},
        {"only the denied charter's ADA", true, false, true, "Null", "Null", "Null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        param(1.0, 1.0);
        residence(20002, "UNIFIED", 5000.0);
        if (c.denied) {
            insertRow(*db, "QEL_LEAS", {{"SCHOOL_DISTRICT_ID", 40004}, {"SCHOOL_ID", 501}, {"LEA_TYPE", 4},
                                        {"STAT_TYPE", "OPEN"}, {"CHARTER_ID", "Y"}, {"CHARTER_TYPE", 2},
                                        {"DeniedLEA", 10001}}, std::nullopt);
        }
        if (c.ownAda) {
            insertRow(*db, "ADACsBa", {{"SCHOOL_ID", 101}, {"RES_SCHOOL_DISTRICT_ID", 20002}, {"FADA", 3.0},
                                       {"FSpEdADA", 0.5}, {"FExtYrADA", 0.25}}, std::nullopt);
            insertRow(*db, "ADACsBa", {{"SCHOOL_ID", 102}, {"RES_SCHOOL_DISTRICT_ID", 20002}, {"FADA", 1.0},
                                       {"FSpEdADA", 0.0}, {"FExtYrADA", 0.0}}, std::nullopt);
        }
        if (c.deniedAda)
            insertRow(*db, "ADACsBa", {{"SCHOOL_DISTRICT_ID", 40004}, {"SCHOOL_ID", 501}, {"RES_SCHOOL_DISTRICT_ID", 20002},
                                       {"FADA", 1.0}, {"FSpEdADA", 1.0}, {"FExtYrADA", 0.0}}, std::nullopt);
        result("BasicAidSupplementCalculation", 20002);
        ASSERT_EQ(run("BASICAIDSUPPLEMENTCALCULATION", "BasicAidSupplementCalculation"), -1);
        EXPECT_EQ(at("PYBaseRevenueLimitADA"), "5000");
        EXPECT_EQ(at("ConstantFactor"), "0.7");
        EXPECT_EQ(at("RegularADA"), c.regular);
        EXPECT_EQ(at("TotalADA"), c.total);
        EXPECT_EQ(at("BasRevLtInfltimesPercent"), "3500");
        EXPECT_EQ(at("BasicAidChoiceRevenue"), c.revenue);
    }
}

TEST_F(BasicAidTransfers, SupplementNullKeyAndNullBaseAnswerZero) {
    param(1.0, 1.0);
    residence(20002, "UNIFIED", Value::null());
    result("BasicAidSupplementCalculation", 20002);
    EXPECT_EQ(run("BASICAIDSUPPLEMENTCALCULATION", "BasicAidSupplementCalculation"), 0);
    EXPECT_EQ(at("deficitfactor1"), "1") << "columns written before the failure stay";
}

}  // namespace

}  // namespace calc_basic_aid_transfers_test
