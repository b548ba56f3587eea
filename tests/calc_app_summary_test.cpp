// The principal apportionment summary, through the loaded engine on SQLite files of the program's
// schema: a district with its charters' block grants, a county office with the county's totals, a
// charter school, the basic-aid supplement rule and the rounding of the infant funding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/temp_dir.h"

namespace calc_app_summary_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

using corvanta::testing::calcText;

// Result tables that other calculations write, with the columns the summary reads.
const char* const kStandIns = R"(
CREATE TABLE IF NOT EXISTS WsCsBg (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER,
    SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, STTotStAid DOUBLE);
CREATE TABLE IF NOT EXISTS ApprenticePgm (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER,
    SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, Funding DOUBLE);
CREATE TABLE IF NOT EXISTS CountyAdultEd (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER,
    SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, AdultEdRev DOUBLE);
)";

// The district and the county office are told apart by this number alone; both have their own
// results under school 0.
constexpr int kDistrict = 61001;
constexpr int kOffice = 10074;

// Each test fills the source tables, has the engine calculate a single AppSummary row, and
// compares the fields as text.
class ApportionmentSummary : public corvanta::testing::CalcEngineTest {
protected:
    void SetUp() override { fresh(); }
    // Opens a new database with the schema the summary reads. It stands apart from SetUp so that a
    // test with several cases can start each from empty tables.
    void fresh() {
        openSchemaDatabase("appsummary", {"010_qel_leas.sql", "640_basicaidchoicecalculation.sql",
                                          "641_basicaidsupplementcalculation.sql", "540_basicaidsupplementfunding.sql",
                                          "537_scha.sql", "482_distrevlt.sql", "486_suppins.sql", "565_cdssd.sql",
                                          "560_fundstr.sql", "539_gateprocess.sql", "642_handicappedrocpprocess.sql",
                                          "538_aesd.sql", "643_infantfundingbp.sql", "570_ab602.sql",
                                          "532_blkfundehs.sql", "531_blkfund.sql", "520_catblkfundehs.sql",
                                          "521_catblkfundcoe.sql", "530_catblkfund.sql", "651_ctysuppins.sql",
                                          "650_ctycds.sql", "536_rocpallsmall.sql", "534_rocpall.sql",
                                          "646_ctyrevlmt.sql", "652_appsummary.sql"});
        // Run after the schema scripts. IF NOT EXISTS leaves a table alone that a script has
        // already made.
        db->executeScript(kStandIns);
    }
    // The cells are taken by value, so the two key columns can be put in front without touching
    // the caller's list.
    void at(const std::string& table, int district, int school, Cells cells) {
        cells.insert(cells.begin(), {{"SCHOOL_DISTRICT_ID", district}, {"SCHOOL_ID", school}});
        insertRow(*db, table, cells);
    }
    // The district's and the county office's results, and three charters of the district.
    void seed() {
        // The funding type decides what a district's summary counts: 730020 and 730022 are
        // direct-funded (D), 730021 is not (L).
        at("QEL_LEAS", kDistrict, 730020, {{"LEA_TYPE", 4}, {"CharterFundingType", Value("D")}});
        at("QEL_LEAS", kDistrict, 730021, {{"LEA_TYPE", 4}, {"CharterFundingType", Value("L")}});
        at("QEL_LEAS", kDistrict, 730022, {{"LEA_TYPE", 4}, {"CharterFundingType", Value("D")}});
        at("BlkFundEhs", kDistrict, 730020, {{"STTotStAid", 100.0}});
        at("WsCsBg", kDistrict, 730021, {{"STTotStAid", 200.0}});
        at("WsCsBg", kDistrict, 730022, {{"STTotStAid", 50.0}});
        at("CatBlkFundEhs", kDistrict, 730021, {{"STTotCatBlkFund", 30.0}});
        at("CatBlkFundCoe", kDistrict, 730022, {{"STTotCatBlkFund", 40.0}});
        // A charter without a directory row for the year.
        at("CatBlkFund", kDistrict, 730023, {{"STTotCatBlkFund", 60.0}});
        // School 0 marks the district's own results. The amounts are mostly distinct, so a field
        // filled from the wrong table shows up in the comparison.
        at("DistRevLt", kDistrict, 0, {{"StPortRevLt", 1000000.0}});
        at("SuppIns", kDistrict, 0, {{"TotCoreFundAdj", 1000.0}, {"TotCoreFundAdjD", 10.0}, {"TotCoreFundAdjc3", 20.0},
                                     {"TotalRemedialFund", 30.0}, {"TotE", 40.0}});
        // A second row under another school number: CoreAcc must come to 1000 + 1 = 1001, which
        // shows that the district's total takes in its schools' rows.
        at("SuppIns", kDistrict, 5, {{"TotCoreFundAdj", 1.0}});
        at("ApprenticePgm", kDistrict, 0, {{"Funding", 500.0}});
        at("CdsSd", kDistrict, 0, {{"TotCommDayAdlFund", 600.0}});
        at("FundsTr", kDistrict, 0, {{"TotCoeTrans", 250.0}});
        at("GateProcess", kDistrict, 0, {{"AdjustDistFunding", 700.0}});
        at("HandicappedRocpProcess", kDistrict, 0, {{"HRocpTot", 800.0}});
        at("AeSD", kDistrict, 0, {{"TotalAdEdBlkEntit", 900.0}});
        // Exactly on the half, so the expected 235 depends on rounding up.
        at("InfantFundingBP", kDistrict, 0, {{"C17", 234.5}});
        at("AB602", kDistrict, 0, {{"A84", 1100.0}});
        at("SchA", kDistrict, 0, {{"ROP_DISTRICT", kDistrict}, {"RevLt", 1200.0}});
        // Two rows for different districts of residence, which the summary adds: 1000 + 300 =
        // 1300.
        at("BasicAidChoiceCalculation", kDistrict, 0, {{"RES_SCHOOL_DISTRICT_ID", 61004}, {"BasicAidChoiceRevenue", 1000.0}});
        at("BasicAidChoiceCalculation", kDistrict, 0, {{"RES_SCHOOL_DISTRICT_ID", 61005}, {"BasicAidChoiceRevenue", 300.0}});
        at("BasicAidSupplementCalculation", kDistrict, 0, {{"BasicAidChoiceRevenue", 300.0}});
        // An adjustment of 0 is not positive, so the supplement falls back to the 300 of the
        // calculation row.
        at("BasicAidSupplementFunding", kDistrict, 0, {{"AdjCalc", 0.0}});
        // The county office's own results.
        at("CtyRevLmt", kOffice, 0, {{"GrandTotal", 5000000.0}});
        at("CtySuppIns", kOffice, 0, {{"TotCoreFundAdj", 100.0}, {"TotCoreFundAdjLaCourt", 50.0},
                                      {"TotCoreFundAdjC", 7.0}, {"TotRetnFund", 3.0}});
        at("CtyCDS", kOffice, 0, {{"CDSAddlnFund", 400.0}});
        at("CountyAdultEd", kOffice, 0, {{"AdultEdRev", 150.0}});
        at("RocpAllSmall", kOffice, 0, {{"ROCPRevenueLimit", 70.0}});
        at("RocpAll", kOffice, 0, {{"ROCPRevenueLimit", 80.0}});
        // The office's own participation row. Its 999 must not enter the county's ROC/P figure,
        // which is 1200 + 70 + 80 = 1350.
        at("SchA", kOffice, 0, {{"ROP_DISTRICT", kOffice}, {"RevLt", 999.0}});
    }
    // Returns the engine's answer: -1 when the calculation succeeded, 0 when it failed. The source
    // tables must be filled before the call.
    int16_t run(int district, int school) {
        // Leaves exactly one row to calculate, so value() reads the row of this call.
        db->execute("DELETE FROM AppSummary");
        at("AppSummary", district, school, {});
        // With the total set to null first, a figure found afterwards can only have been written
        // by the calculation.
        db->execute("UPDATE AppSummary SET TotalApp = NULL");
        return calculateTable("AppSummary", "AppSummary");
    }
    std::string value(const std::string& field) { return calcText(rows->value(field)); }
    // The column name is added to the failure text, since the loop would otherwise not tell which
    // field differs.
    void expectLines(const std::vector<std::pair<const char*, const char*>>& expected) {
        for (const auto& [column, v] : expected) EXPECT_EQ(value(column), v) << column;
    }
};

TEST_F(ApportionmentSummary, SchoolDistrict) {
    seed();
    ASSERT_EQ(run(kDistrict, 0), -1);
    // The general grant is 100 + 200 = 300, without the 50 of direct-funded 730022. The
    // categorical grant is 30, without the 40 of the same charter and the 60 of the one with no
    // directory row. The transfer of 250 is subtracted in the total: the other lines add up to
    // 1009066, less 250 gives 1008816.
    expectLines({{"CtyRevLt", "0"}, {"DistRevLt", "1000000"},
                 // The direct-funded charter counts in the elementary and high-school grant only.
                 {"CharterBlkGrntGenPurp", "300"}, {"CharterBlkGrntCat", "30"},
                 {"CoreAcc", "1001"}, {"RemedialPgm", "30"}, {"PupilPromtion", "40"}, {"IntensiveReading", "20"},
                 {"IntensiveAlgebra", "10"}, {"ApprenticeAllowance", "500"}, {"CommDaySchlAddlnFund", "600"},
                 {"Gate", "700"}, {"Rocp", "1200"}, {"AdltEd", "900"}, {"SpEdAB602", "1100"}, {"SpEdInfants02", "235"},
                 {"SpEdNpsLci", "0"}, {"SpEdRocpHandicapped", "800"}, {"CountyOfficeFundsTransfer", "250"},
                 {"BasicAidChoiceRevenue", "1300"}, {"BasicAidSupplementAdj", "300"}, {"TotalApp", "1008816"}});
}

TEST_F(ApportionmentSummary, CountyOffice) {
    neighbourKeys = kCountyNeighbours;
    seed();
    // The same seed now gives the county's view, in which the district's rows are added to the
    // office's own.
    ASSERT_EQ(run(kOffice, 0), -1);
    // The grants take in all the charters: 100 + 200 + 50 = 350 and 30 + 40 + 60 = 130. CoreAcc is
    // the districts' 1001 plus the office's 100 and 50, so 1151. The transfer is again subtracted:
    // 6010076 less 250 gives 6009826.
    expectLines({{"CtyRevLt", "5000000"}, {"DistRevLt", "1000000"},
                 // Every charter of the county, direct-funded or not.
                 {"CharterBlkGrntGenPurp", "350"}, {"CharterBlkGrntCat", "130"},
                 {"CoreAcc", "1151"}, {"RemedialPgm", "33"}, {"PupilPromtion", "40"}, {"IntensiveReading", "27"},
                 {"IntensiveAlgebra", "10"}, {"ApprenticeAllowance", "500"}, {"CommDaySchlAddlnFund", "1000"},
                 {"Gate", "700"},
                 // The districts' participation, then the office's own ROC/P revenue limits.
                 {"Rocp", "1350"}, {"AdltEd", "1050"}, {"SpEdAB602", "1100"}, {"SpEdInfants02", "235"},
                 {"SpEdRocpHandicapped", "800"}, {"CountyOfficeFundsTransfer", "250"},
                 {"BasicAidChoiceRevenue", "1300"}, {"BasicAidSupplementAdj", "300"}, {"TotalApp", "6009826"}});
}

TEST_F(ApportionmentSummary, CharterSchool) {
    seed();
    // The school number picks out the charter's own rows, 200 and 30, for a total of 230. The
    // results of its district must stay out, hence the zeros.
    ASSERT_EQ(run(kDistrict, 730021), -1);
    expectLines({{"CharterBlkGrntGenPurp", "200"}, {"CharterBlkGrntCat", "30"}, {"CtyRevLt", "0"}, {"DistRevLt", "0"},
                 {"CoreAcc", "0"}, {"Gate", "0"}, {"Rocp", "0"}, {"CountyOfficeFundsTransfer", "0"},
                 {"BasicAidChoiceRevenue", "0"}, {"TotalApp", "230"}});
}

// The supplement funding's adjustment when positive, else the charters' basic-aid revenue; the
// infant funding rounded half up; an empty district gives a total of 0, never Null.
TEST_F(ApportionmentSummary, SupplementRuleAndRounding) {
    struct Case {
        Value calc;    // Null: no supplement funding row
        Value amount;  // Null: no supplement calculation row
        double infants;
        const char* supplement;
        const char* infantsRounded;
        const char* total;
    } cases[] = {
        {Value(500.0), Value(999.0), 0, "500", "0", "500"},
        {Value(0.0), Value(300.0), 234.49, "300", "234", "534"},
        {Value(-20.0), Value::null(), 234.5, "0", "235", "235"},
        {Value::null(), Value(-40.0), 0, "-40", "0", "-40"},
    };
    // Case one has 500 win over 999. In case two 0 gives way to 300, and 234.49 rounds to 234, so
    // the total is 534. In case three -20 is passed over and no row is left, which gives 0. In
    // case four the -40 is taken over with its sign and makes the total negative.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.supplement);
        // Without a new database the rows of the earlier case would still be there and be read
        // along with the new ones.
        fresh();
        // A null in the case means that the row is left out altogether, which is a different input
        // from a row holding 0.
        if (!c.calc.isNull()) at("BasicAidSupplementFunding", kDistrict, 0, {{"AdjCalc", c.calc}});
        if (!c.amount.isNull()) at("BasicAidSupplementCalculation", kDistrict, 0, {{"BasicAidChoiceRevenue", c.amount}});
        // For 0 no row is written, so those cases also show that a missing row gives "0" and not
        // an empty field.
        if (c.infants != 0) at("InfantFundingBP", kDistrict, 0, {{"C17", c.infants}});
        ASSERT_EQ(run(kDistrict, 0), -1);
        EXPECT_EQ(value("BasicAidSupplementAdj"), c.supplement);
        EXPECT_EQ(value("SpEdInfants02"), c.infantsRounded);
        EXPECT_EQ(value("TotalApp"), c.total);
    }
}

TEST_F(ApportionmentSummary, FailuresAndEmpty) {
    // The table is opened before any row goes in, so the engine gets a recordset with nothing to
    // calculate and must still report success.
    rows = corvanta::testing::openTable(*db, "AppSummary");
    // The name is in capitals here, unlike in run(), and has to be accepted in that form too.
    std::string name = "APPSUMMARY";
    EXPECT_EQ(engine->Calculate(name, *rows, nullptr), -1) << "an empty recordset";
    // The failure must come back as the return value 0; the other source tables are present but
    // empty, so the dropped one is the cause.
    db->execute("DROP TABLE GateProcess");
    EXPECT_EQ(run(kDistrict, 0), 0) << "a result table missing";
}

}  // namespace

}  // namespace calc_app_summary_test
