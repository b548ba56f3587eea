// The revenue limit of a county office, through the loaded engine on SQLite files of the program's
// schema: the base revenue limits and other-purpose ADA, other income, deficit factors and state
// aid, the transfers to districts of residence, the small-school amount and the grand total.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/temp_dir.h"

namespace calc_county_revenue_limit_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

// The county office under calculation. kResident below is the district of residence to which its
// pupils' revenue is transferred.
constexpr int kOffice = 10074;
constexpr int kResident = 61001;

// A test goes in three steps: seed() fills the input tables and the row to calculate, SQL
// statements then change single inputs, and run() calculates. at() reads a column of the current
// row as text, in which a Null value is the word Null.
class CountyRevenueLimit : public corvanta::testing::CalcEngineTest {
protected:
    // Set in the constructor because SetUp() runs after it and already opens the database.
    CountyRevenueLimit() { neighbourKeys = kCountyNeighbours; }
    void SetUp() override { fresh(); }
    // Opens a new database with empty tables. Tests that loop over cases call it again before
    // seed(), so no row or change of one case reaches the next.
    void fresh() {
        openSchemaDatabase("ctyrevlmt", {"030_param.sql", "040_preload.sql", "653_ctyspclass.sql",
                                         "645_ctyperssfty.sql", "644_ctylocrev.sql", "650_ctycds.sql", "647_ctybts.sql",
                                         "355_attcoe.sql", "460_countyrevenuelimitformo.sql", "200_att_sd.sql",
                                         "305_att_sd_supp.sql", "330_attcoeccse.sql", "511_adaattcoechcsse.sql",
                                         "500_adarlr.sql", "501_adarlnr.sql", "505_adabgur.sql", "502_adabgunr.sql",
                                         "560_fundstr.sql", "654_crossctyrevlt.sql", "482_distrevlt.sql",
                                         "710_adascics.sql", "709_adacoe.sql", "646_ctyrevlmt.sql"});
    }
    // A row of the county office of `county` at `period`, every other numeric column 0.
    void office(const std::string& table, int period, Cells cells, int county = 7) {
        // The keys go in front of the caller's cells. The parameter is a copy, so the caller's
        // list does not change.
        cells.insert(cells.begin(), {{"COUNTY_ID", county}, {"SCHOOL_DISTRICT_ID", kOffice}, {"PERIOD_ID", period}});
        insertRow(*db, table, cells);
    }
    // Everything a county office's revenue limit reads, with the figures the cases work from.
    void seed(int period, int county = 7) {
        // 1.02 raises the prior-year rates, then 0.98 and 0.99 are applied one after the other,
        // with rounding to whole dollars after both: 11931526 becomes 11692895, then 11575966.
        insertRow(*db, "Param", {{"CtyRevLtCola", 1.02}, {"CtyRevLtCOLADeficitFactor", 0.98},
                                 {"CtyRevLtCOLADeficitFactor1", 0.99}, {"StWideAvgBaseRevLt", 5000.0}});
        // Several fractions here decide a rounding: 2500.5 ADA becomes 2501, 812.5 becomes 813,
        // 777.4 becomes 777, and 2000.75 x 1.02 = 2040.765 becomes 2040.77. A change to one of
        // them moves the totals that the tests expect.
        insertRow(*db, "Preload", {{"COUNTY_ID", county}, {"SCHOOL_DISTRICT_ID", kOffice}, {"LEA_TYPE", 2},
                                   {"PYBaseRevLtADA11", 4000.0}, {"PYAnnADA", 2500.5}, {"PYBaseRevLtADAOt", 2000.75},
                                   {"OtherPurposeP1P2", 812.5}, {"PYAmt", 100.0}, {"PYAmt1", 10000.0},
                                   {"PYrevLt", 777.4}, {"UnEmploymentIn197576", 10000.0},
                                   {"SpEdAdjFactorCtyRevLt", 0.5}, {"SmallSchoolPursuant", 300.0}});
        // TotSpSchlClass enters the revenue limit before the deficit factors. JuvResult matters at
        // Annual, as the rate from which a small district's own base revenue limit is taken.
        office("CtySpClass", period, {{"TotSpSchlClass", 50000.0}, {"JuvResult", 1000.0}}, county);
        office("CtyCDS", period, {{"TotCDSRevLtFund", 4000.0}}, county);
        office("CtyBTS", period, {{"TotBTS", 600.0}}, county);
        office("CtyPersSfty", period, {{"PersTotPersAdj", 1000.0}}, county);
        office("CtyLocRev", period, {{"TotPropOtherSpEd", 500000.0}}, county);
        // The first three figures make 35, the ADA of the minimum amount, and the two specialized
        // school figures alone make the 15 of EstAnnADA. The 100 CalSAFE pupils count in the
        // other-purpose ADA at Annual, which takes 135 from this row.
        office("AttCoe", period,
               {{"SpecializedSchoolsElementary", 10.0}, {"SpecializedSchoolsHigh", 5.0},
                {"CountySchoolTuitionFundElementary", 20.0}, {"ADAStudentsCalSafeElementary", 100.0}},
               county);
        // Unemployment insurance less the 10000 of 1975-76 in Preload leaves 2345.40, rounded to
        // 2345. The receipts and federal aid, 12500 together, reduce the state aid, while the last
        // three amounts, 1500 together, add to the other county income.
        office("CountyRevenueLimitFormO", period,
               {{"UnemploymentInsurance", 12345.40}, {"ReceiptsCountyBoardSupervisors", 10000.0},
                {"FederalCategoricalAidOtherThanSpecialEducation", 2500.0}, {"Expenditure", 1000.0},
                {"PaymentsRequired", 200.0}, {"EndingBalance", 300.0}},
               county);
        // The office's pupils by district of residence. TotalADAElementary is the figure that
        // decides whether the district is small, and its 5 lies below the limit of 20.
        office("ATTCOECCSE", period,
               {{"RES_COUNTY_ID", county}, {"RES_SCHOOL_DISTRICT_ID", kResident}, {"SpecialDayClassElementary", 1.5},
                {"NonPublicSchoolsLicensedChildrenInstitutionElementary", 2.0}, {"SpEdNpNs56366Elem", 1.0},
                {"CountyCommunitySchoolsElemantary", 3.0}, {"TotalADAElementary", 5.0}},
               county);
        // One charter pupil beside the office's one 56366 pupil. NPSLCIRevLt1 is then 1 x 3 + 1 x
        // 200 at the district's rates and 2 x 20 at the cross-county rate, 243 in all.
        insertRow(*db, "ADAAttCoeCHCsSe", {{"COUNTY_ID", county}, {"SCHOOL_DISTRICT_ID", kOffice}, {"SCHOOL_ID", 730007},
                                           {"PERIOD_ID", period}, {"RES_COUNTY_ID", county},
                                           {"RES_SCHOOL_DISTRICT_ID", kResident}, {"GG7to8ADAE1", 1.0}});
        insertRow(*db, "FundsTr", {{"COUNTY_ID", county}, {"SCHOOL_DISTRICT_ID", kResident}, {"PERIOD_ID", period},
                                   {"RevLtPerADA", 3.0}, {"BaseRevLt", 1200.0}, {"RevLtPerADA1", 200.0}});
        // Cross-county rates, paid on top of the district's own: 2 NPS/LCI pupils give 2 x 3 + 2 x
        // 10 = 26, and 3 community school pupils give 3 x 1200 + 3 x 30 = 3690.
        insertRow(*db, "CrossCtyRevLt", {{"PERIOD_ID", period}, {"RES_COUNTY_ID", county},
                                         {"RES_SCHOOL_DISTRICT_ID", kResident}, {"ADA", 10.0}, {"ADA1", 20.0},
                                         {"CommSchl", 30.0}});
        // The rate deducted in the small-district amount. Without this row that amount is 0,
        // although FundsTr carries a 1200 as well.
        insertRow(*db, "DistRevLt", {{"COUNTY_ID", county}, {"SCHOOL_DISTRICT_ID", kResident}, {"PERIOD_ID", period},
                                     {"BaseRevLt", 1200.0}});
        // The row to calculate, added with its keys and zeros. Its county and period have to match
        // the inputs above, since the calculation selects them by the keys of this row.
        office("CtyRevLmt", period, {}, county);
    }
    // Answers -1 when the calculation succeeds and 0 when it fails. An empty table counts as
    // success.
    int16_t run() {
        return calculateTable("CtyRevLmt", "CtyRevLmt");
    }
    // Writes lines A-1 to A-44 of one charter's worksheet with the same ADA on each. Numbering
    // starts at 1, so a skip of 0 leaves no line out.
    void scicsLines(int period, double each, int skip = 0) {
        for (int n = 1; n <= 44; ++n)
            if (n != skip)
                insertRow(*db, "ADAScics", {{"SCHOOL_DISTRICT_ID", kOffice}, {"SCHOOL_ID", 730001}, {"PERIOD_ID", period},
                                            {"AdaAdjustmentKey", Value("A-" + std::to_string(n))},
                                            {"TotalAdjustADA", each}});
    }
};

// P-2, figures worked by hand line by line.
TEST_F(CountyRevenueLimit, SecondPeriodWorkedThrough) {
    // The two large products: 4000 x 1.02 = 4080 times 2501 ADA is 10204080, and 2040.77 times 813
    // ADA is 1659146.01, rounded to 1659146.
    seed(2);
    ASSERT_EQ(run(), -1);
    // Before the deficit factors the parts are 50000 + 10204080 + 1659146 + 3500 + 10200 + 4000 +
    // 600 = 11931526. After them, 11575966 + 2345 - 1000 = 11577311, less 512500 from other
    // sources, leaves 11064811 of state aid. The other income is 75000 + 1500 + 26 + 10 + 3990 =
    // 80526, and the grand total is the sum of both.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"TotSpSchlClass", "50000"}, {"PYBaseRevLtADA11", "4000"}, {"BaseRevLtAADA", "4080"}, {"PYAnnAda", "2501"},
        {"DistSerrevLt", "10204080"}, {"PYBaseRevLtADAOt", "2000.75"}, {"OtBaseRevLTADA", "2040.77"},
        {"OtPurpADA", "813"}, {"MinTeachSal", "35"}, {"EstAnnADA", "15"}, {"OtMultresult", "1659146"},
        {"PYAmt", "100"}, {"UnEmpIns", "12345.4"}, {"RecptCtyBrd", "10000"}, {"FedCatAid", "2500"},
        {"Bills", "1000"}, {"Payreq", "200"}, {"CommSchlAccc", "300"}, {"MinAmtEst", "3500"}, {"PYAmt1", "10000"},
        {"ColaFact", "1.02"}, {"AmtRep", "10200"}, {"RevLtFund", "4000"}, {"IncFundTot", "600"},
        {"AdjrevLtBeforeDeficitFactor", "11931526"}, {"CtyRevLtCOLADeficitFactor", "0.98"},
        {"AdjrevLtafterDeficitFactor", "11692895"}, {"CtyRevLtCOLADeficitFactor1", "0.99"},
        {"AdjrevLt", "11575966"}, {"PYrevLt", "0"}, {"UnEmpIns7576", "10000"}, {"AddlnCost", "2345"},
        {"AmtsRep", "1000"}, {"TotRevLt", "11577311"}, {"StateAidPort", "500000"}, {"TotSourrev", "512500"},
        {"TotStateAid", "11064811"}, {"StWideAvgBaseRevLt", "5000"}, {"StateWideBaserevLt", "75000"},
        // 1.5 × 3 = 4.5 rounds up to 5, then 1.5 × 10 at the cross-county rate.
        {"TransEdCalssRevLt", "20"}, {"NPSLCIRevLt", "26"},
        // The office's own 56366 pupil at the ordinary rate 3, the charter's at the 56366 rate 200.
        {"NPSLCIRevLt1", "243"}, {"TransCtyCommRevLt", "3690"}, {"AdjFactorCtyRevLt", "0.5"},
        {"AdjFactortimesSpedClass", "10"}, {"SmallSchoolPursuant", "300"}, {"AdjAmtCty", "3990"},
        {"TotOtheCtyInc", "80526"}, {"GrandTotal", "11145337"}};
    for (const auto& [column, value] : expected) EXPECT_EQ(at(column), value) << column;
}

// Annual: the other-purpose ADA gathered from the county's attendance, the charter lines and
// charter ADA; the minimum amount's ADA; the small districts of residence.
TEST_F(CountyRevenueLimit, AnnualGathersTheCountysAda) {
    // Period 3 is Annual. The 812.5 other-purpose ADA of Preload, used at P-2, gives way to a sum
    // over the attendance tables.
    seed(3);
    // 100 + 200 and the four lines of 1 make the 304 district ADA in the sum below.
    insertRow(*db, "ATT_SD", {{"PERIOD_ID", 3}, {"SCHOOL_DISTRICT_ID", kResident}, {"ELEM_REGSCHL_KINDER", 100.0},
                              {"HIGH_REGSCHL_GRADE9TO12", 200.0}, {"SpEdSNF56836Elem", 1.0}, {"SpEdSNF56836High", 1.0},
                              {"ExtSpEdSNF56836Elem", 1.0}, {"ExtSpEdSNF56836High", 1.0}});
    // A district whose Null line keeps its other three out of the NPS/LCI sum.
    insertRow(*db, "ATT_SD", {{"PERIOD_ID", 3}, {"SCHOOL_DISTRICT_ID", 61004}, {"SpEdSNF56836Elem", 50.0},
                              {"ExtSpEdSNF56836High", Value::null()}});
    insertRow(*db, "ATT_SD_SUPP", {{"PERIOD_ID", 3}, {"ELEM_SP_EDU_COMM", 7.0}});
    // A Null here counts 0 and the kindergarten 10 still counts, unlike the Null in the district
    // row above. With 5 and 2 from the next two tables the charters give 17.
    insertRow(*db, "ADARlR", {{"PERIOD_ID", 3}, {"GKinderADA", 10.0}, {"GSpEdSDClassE", Value::null()}});
    insertRow(*db, "ADABguR", {{"PERIOD_ID", 3}, {"GG1to3ADA", 5.0}});
    insertRow(*db, "ADACoe", {{"PERIOD_ID", 3}, {"GG9to12ADA", 2.0}});
    // With 1.0 on each line, the worksheet's share of a sum equals the number of lines that enter
    // it.
    scicsLines(3, 1.0);
    ASSERT_EQ(run(), -1);
    // 304 district + 7 supplement + 3 office NPS/LCI + 135 program (CalSAFE in) + 32 lines + 17 charters.
    EXPECT_EQ(at("OtPurpADA"), "498");
    // 35 program (CalSAFE out) + 30 lines (19 and 20 out).
    EXPECT_EQ(at("MinTeachSal"), "65");
    // The district of residence has 5 pupils: small, at the juvenile rate 1000 less its 1200.
    EXPECT_EQ(at("SmallSchoolPursuant"), "-1000");
    // 3690 for the community school transfers less 1000. At P-2 the 300 of Preload is added
    // instead, which gives 3990.
    EXPECT_EQ(at("AdjAmtCty"), "2690");
}

// The amount is the pupils times 1000 - 1200 = -200, so 19.99 pupils give -3998. It applies below
// 20 pupils, and 20 itself is outside.
TEST_F(CountyRevenueLimit, AnnualSmallDistricts) {
    struct Case {
        const char* what;
        double residentAda;
        // Added to the resident ADA before the comparison with 20: 10 + 10 reaches the limit and
        // the amount is 0.
        double communityPupils;
        // False deletes the DistRevLt or the CtySpClass rows. With one of the two rates missing
        // the amount is 0, not the pupils times the rate that remains.
        bool districtRow, specialRow;
        const char* amount;
    } cases[] = {
        {"19.99 pupils: small", 19.99, 0, true, true, "-3998"},
        {"exactly 20: not small", 20, 0, true, true, "0"},
        {"20.01 pupils: not small", 20.01, 0, true, true, "0"},
        {"the office's community pupils count", 10, 10, true, true, "0"},
        {"no district revenue limit", 10, 0, false, true, "0"},
        {"no juvenile court amount", 10, 0, true, false, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        seed(3);
        // The changes have to come after seed(), which inserts the rows they update, and before
        // run().
        db->execute("UPDATE ATTCOECCSE SET TotalADAElementary = ?", {Value(c.residentAda)});
        db->execute("UPDATE AttCoe SET CommunitySchoolsPupilsHigh2 = ?", {Value(c.communityPupils)});
        if (!c.districtRow) db->execute("DELETE FROM DistRevLt");
        if (!c.specialRow) db->execute("DELETE FROM CtySpClass");
        ASSERT_EQ(run(), -1);
        EXPECT_EQ(at("SmallSchoolPursuant"), c.amount);
    }
}

// The grand total's rules; where neither amount may stand the row holds no total, whatever an
// earlier run left in it.
TEST_F(CountyRevenueLimit, GrandTotalRules) {
    struct Case {
        const char* what;
        // State aid is 11577311 - 12500 less this tax, so 11564811 gives exactly 0 and 11564814
        // gives -3.
        Value propertyTax;  // moves the state aid
        // The other income is 79526 plus this amount: -79526 gives 0, -79531 gives -5, and Null
        // makes the whole sum Null.
        Value bills;        // moves the other county income
        const char* aid;
        const char* other;
        const char* total;
    } cases[] = {
        {"aid 0, other negative: the aid", Value(11564811.0), Value(-79531.0), "0", "-5", "0"},
        {"aid negative, other 0: the other income", Value(11564814.0), Value(-79526.0), "-3", "0", "0"},
        {"both positive: their sum", Value(500000.0), Value(1000.0), "11064811", "80526", "11145337"},
        {"both negative: no total", Value(11564814.0), Value(-79531.0), "-3", "-5", "Null"},
        {"other income unknown: no total", Value(500000.0), Value::null(), "11064811", "Null", "Null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        seed(2);
        db->execute("UPDATE CtyLocRev SET TotPropOtherSpEd = ?", {c.propertyTax});
        db->execute("UPDATE CountyRevenueLimitFormO SET Expenditure = ?", {c.bills});
        // seed() leaves 0 in this column. Starting from 999 shows that the calculation itself
        // writes Null when there is no total.
        db->execute("UPDATE CtyRevLmt SET GrandTotal = 999");
        ASSERT_EQ(run(), -1);
        EXPECT_EQ(at("TotStateAid"), c.aid);
        EXPECT_EQ(at("TotOtheCtyInc"), c.other);
        EXPECT_EQ(at("GrandTotal"), c.total);
    }
}

// Missing inputs that count 0, and the prior-year revenue limit of the three named counties.
TEST_F(CountyRevenueLimit, MissingInputsAndNamedCounties) {
    // County 44 is one of the named counties. County 7, used elsewhere, gets a PYrevLt of 0 from
    // the same Preload figure.
    seed(2, 44);
    // Preload and Param stay, because the calculation fails without them, and so do the rate
    // tables of the district of residence.
    for (const char* t : {"CtySpClass", "CtyCDS", "CtyBTS", "CtyPersSfty", "CtyLocRev", "AttCoe",
                          "CountyRevenueLimitFormO", "ATTCOECCSE", "ADAAttCoeCHCsSe"})
        db->execute(std::string("DELETE FROM ") + t);
    ASSERT_EQ(run(), -1);
    for (const char* c : {"TotSpSchlClass", "MinTeachSal", "EstAnnADA", "UnEmpIns", "Bills", "RevLtFund", "IncFundTot",
                          "AddlnCost", "AmtsRep", "StateAidPort", "StateWideBaserevLt", "TransEdCalssRevLt",
                          "NPSLCIRevLt", "NPSLCIRevLt1", "TransCtyCommRevLt", "AdjFactortimesSpedClass"})
        EXPECT_EQ(at(c), "0") << c;
    // 777.4 rounded to whole dollars.
    EXPECT_EQ(at("PYrevLt"), "777");
    // 10204080 + 1659146 + 10200, after both factors.
    EXPECT_EQ(at("AdjrevLt"), "11519597");
}

TEST_F(CountyRevenueLimit, FailuresAndPosition) {
    // SetUp() has created the tables but nothing is seeded yet, so there is no row to calculate.
    EXPECT_EQ(run(), -1) << "an empty recordset";
    struct Case {
        const char* what;
        const char* change;
    } cases[] = {
        {"no Preload row", "DELETE FROM Preload"},
        {"no Param row", "DELETE FROM Param"},
        {"a charter worksheet without line 7", "DELETE FROM ADAScics WHERE AdaAdjustmentKey = 'A-7'"},
        {"a Null charter line", "UPDATE ADAScics SET TotalAdjustADA = NULL WHERE AdaAdjustmentKey = 'A-3'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        seed(2);
        // A full worksheet, from which the last two cases take a line or a figure. A charter with
        // no lines at all is no failure, as the P-2 test shows, but an incomplete worksheet is.
        scicsLines(2, 1.0);
        db->execute(c.change);
        EXPECT_EQ(run(), 0);
    }
    // A Null key of the row: no selection can be built.
    fresh();
    seed(2);
    // The Null is set in the opened recordset, so the engine is called directly here: run() would
    // open the table anew.
    rows = corvanta::testing::openTable(*db, "CtyRevLmt");
    rows->setValue("County_ID", Value::null());
    std::string name = "CTYREVLMT";
    EXPECT_EQ(engine->Calculate(name, *rows, nullptr), 0);
    // Two rows: both worked from the inputs of the row current on entry, which stays current.
    insertRow(*db, "CtyRevLmt", {{"SCHOOL_DISTRICT_ID", kOffice + 1}});
    rows = corvanta::testing::openTable(*db, "CtyRevLmt");
    ASSERT_EQ(engine->Calculate(name, *rows, nullptr), -1);
    // Positions count from 1. at() reads the current row, so the first total belongs to the first
    // row and the one after moveNext() to the second.
    EXPECT_EQ(rows->absolutePosition(), 1);
    EXPECT_EQ(at("GrandTotal"), "11145337");
    rows->moveNext();
    EXPECT_EQ(at("GrandTotal"), "11145337");
}

}  // namespace

}  // namespace calc_county_revenue_limit_test
