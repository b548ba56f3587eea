// The supplemental instructional hours of a county office, through the loaded engine on SQLite files
// of the program's schema: the hours with the charters that are not direct-funded, the fundable
// hours, the pay scale of each line and the chosen amounts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/temp_dir.h"

namespace calc_county_supp_ins_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

// The tests vary the LaCourt line through the arguments of seed(), since its count and hours are
// inputs separate from those of the core line.
class CountySupplementalHours : public corvanta::testing::CalcEngineTest {
protected:
    CountySupplementalHours() { neighbourKeys = kCountyNeighbours; }
    void SetUp() override { fresh(); }
    void fresh() {
        openSchemaDatabase("ctysuppins", {"010_qel_leas.sql", "030_param.sql", "040_preload.sql", "355_attcoe.sql",
                                          "460_countyrevenuelimitformo.sql", "350_scics.sql", "325_attcsbgcoe.sql",
                                          "651_ctysuppins.sql"});
    }
    // The threshold is compared with a line's count to choose between the regular rate and the
    // adjustments. By default the core count of 150 lies above 100 and the LaCourt count of 0
    // below it.
    void seed(double threshold = 100, double laCourtCount = 0, double laCourtHours = 1800) {
        // Factor 5 is the regular hourly rate and factor 6 the higher rate of adjustment 1. That
        // adjustment holds up to the 2000 hours of factor 8a, adjustment 2 pays the flat 25000 of
        // factor 8 up to the 3000 hours of factor 7, and adjustment 3 returns to 10 an hour.
        insertRow(*db, "Param", {{"SuppInsFactor1", 1.0}, {"SuppInsFactor1a", 0.5}, {"SuppInsFactor2", 2.0},
                                 {"SuppInsFactor3", 1000.0}, {"SuppInsFactor4", threshold}, {"SuppInsFactor5", 10.0},
                                 {"SuppInsFactor6", 12.0}, {"SuppInsFactor7", 3000.0}, {"SuppInsFactor8", 25000.0},
                                 {"SuppInsFactor8a", 2000.0}, {"CoreSuppInsStateProrationFactor", 0.95},
                                 {"ElemIntensiveSuppInsStateProrationFactor", 0.9},
                                 {"RemedialSuppInsStateProrationFactor", 0.8}});
        insertRow(*db, "Preload", {{"LEA_TYPE", 2}, {"PYORBENK122", 50.0}, {"PYORBENK4", 1600.4}});
        insertRow(*db, "CountyRevenueLimitFormO", {{"ORBENCOE", 150.0}, {"LAORBENCOE", laCourtCount}});
        // The core hours are 1000 + 500, and 100 from the county-program charter bring them to
        // 1600. The remedial hours are 40 + 10 + 5 = 55.
        insertRow(*db, "AttCoe", {{"GradesKto12CoreInstructionElementary", 1000.0}, {"GradesKto12CoreInstructionHigh", 500.0},
                                  {"Grades7to12CoreInstructionElementaryLaCourt", laCourtHours},
                                  {"GradesK4ElemIntensiveElementary", 300.0},
                                  {"Grades712RemedialInstructionElementary", 40.0},
                                  {"Grades712RemedialInstructionHigh", 10.0}});
        // A county-program charter counts; a direct-funded one does not.
        insertRow(*db, "QEL_LEAS", {{"SCHOOL_ID", 730001}, {"LEA_TYPE", 4}, {"CharterFundingType", Value("L")}});
        insertRow(*db, "QEL_LEAS", {{"SCHOOL_ID", 730002}, {"LEA_TYPE", 4}, {"CharterFundingType", Value("D")}});
        insertRow(*db, "SCICS", {{"SCHOOL_ID", 730001}, {"GradesKto12CoreInstructionElementary", 100},
                                 {"Grades712RemedialInstructionElementary", 5}});
        // Hours this large would show at once in the core and remedial sums if the direct-funded
        // charter were counted.
        insertRow(*db, "SCICS", {{"SCHOOL_ID", 730002}, {"GradesKto12CoreInstructionElementary", 999},
                                 {"Grades712RemedialInstructionElementary", 999}});
        // The result columns start as Null, which lets the failure tests see which of them were
        // written.
        insertRow(*db, "CtySuppIns", {}, std::nullopt);
    }
    int16_t run() {
        return calculateTable("CTYSUPPINS", "CtySuppIns");
    }
};

TEST_F(CountySupplementalHours, LinesWorkedThrough) {
    seed();
    ASSERT_EQ(run(), -1);
    // Each chosen amount is multiplied by its line's proration factor: 16000 x 0.95 = 15200, 3600
    // x 0.9 = 3240 and 550 x 0.8 = 440, which add up to 18880. The LaCourt line has 1800 hours but
    // 1500 fundable ones, so it gets 1500 x 12 = 18000.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"SuppInsFactor1", "1"}, {"SuppInsFactor8a", "2000"}, {"PYORBENK1", "150"}, {"PYORBENKLaCourt", "0"},
        {"PYORBENK2", "50"}, {"PYORBENK4", "1600.4"}, {"NumPupHrs", "1600"}, {"NumPupHrsLaCourt", "1800"},
        {"NumPupHrsC", "300"}, {"NumPupHrsE1", "55"},
        // 1600.4 hours rounded; the LaCourt count of 0 gives the fewest fundable hours.
        {"MaxFundHrs", "1600"}, {"MaxFundHrsLaCourt", "1500"}, {"FundHrs", "1600"}, {"FundHrsLaCourt", "1500"},
        // Core at the regular rate; LaCourt below the threshold, adjustment 1.
        {"TotCoreFund", "16000"}, {"TotCoreFundLaCourt", "0"}, {"ActualHourIntensiveReading", "1000"},
        {"TotCoreFundAdj1", "0"}, {"TotCoreFundAdj1LaCourt", "18000"}, {"ActualHourCORE", "1600"},
        {"ActualHourCORELaCourt", "1500"}, {"TotCoreFundAdj2", "0"}, {"TotCoreFundAdj2LaCourt", "0"},
        {"TotCoreFundAdj3", "0"}, {"TotCoreFundAdj3LaCourt", "0"}, {"BAdj", "16000"},
        {"StateProrationFactor", "0.95"}, {"TotCoreFundAdj", "15200"}, {"BAdjLaCourt", "18000"},
        {"TotCoreFundAdjLaCourt", "17100"}, {"MaxFundHrsC", "1000"}, {"FundHrsC", "300"}, {"TotCoreFundC", "0"},
        {"TotCoreFundAdjc1", "3600"}, {"TotCoreFundAdjc2", "0"}, {"TotCoreFundAdjc3", "0"}, {"BAdjC", "3600"},
        {"StateProrationFactorC", "0.9"}, {"TotCoreFundAdjC", "3240"}, {"BAdjTotRetn", "550"},
        {"StateProrationFactorTotRetn", "0.8"}, {"TotRetnFund", "440"},
        // The LaCourt line is not part of the total.
        {"TotSupp", "18880"}};
    for (const auto& [column, value] : expected) EXPECT_EQ(at(column), value) << column;
}

// The pay scale on the LaCourt line, below a threshold of 5000 with as many fundable hours as the count.
TEST_F(CountySupplementalHours, PayScaleBounds) {
    struct Case {
        const char* what;
        double count, hours;
        const char* regular;
        const char* adj1;
        const char* adj2;
        const char* adj3;
        // Null in the cases that leave it out, and then the prorated amount is not checked. The
        // one case that sets it has 30030 x 0.95 = 28528.5, which rounds up.
        const char* prorated = nullptr;  // the chosen amount at the state proration factor 0.95
    } cases[] = {
        {"hours at the adjustment 1 bound", 4000, 2000, "0", "24000", "0", "0"},
        {"one hour above the adjustment 1 bound", 4000, 2001, "0", "0", "25000", "0"},
        {"hours at the adjustment 2 bound", 4000, 3000, "0", "0", "25000", "0"},
        {"one hour above", 4000, 3001, "0", "0", "0", "30010"},
        {"three hours above: 28528.5 prorated goes up", 4000, 3003, "0", "0", "0", "30030", "28529"},
        {"count just under the threshold", 4999, 2000, "0", "24000", "0", "0"},
        {"count at the threshold", 5000, 2000, "20000", "0", "0", "0"},
        {"count above the threshold", 5001, 2000, "20000", "0", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        // A database of its own for each case, because the threshold and both LaCourt inputs are
        // fixed when the rows are inserted.
        seed(5000, c.count, c.hours);
        ASSERT_EQ(run(), -1);
        // Confirms that the cap on fundable hours did not apply. Otherwise the amounts below would
        // come from fewer hours than the case names.
        EXPECT_EQ(at("FundHrsLaCourt"), textOf(Value(c.hours)));
        EXPECT_EQ(at("TotCoreFundLaCourt"), c.regular);
        EXPECT_EQ(at("TotCoreFundAdj1LaCourt"), c.adj1);
        EXPECT_EQ(at("TotCoreFundAdj2LaCourt"), c.adj2);
        EXPECT_EQ(at("TotCoreFundAdj3LaCourt"), c.adj3);
        // In each case one of the four amounts is not 0, and that one is chosen. The first
        // character is enough to tell, as no other amount in the table begins with 0.
        const char* chosen = *c.regular != '0' ? c.regular : *c.adj1 != '0' ? c.adj1 : *c.adj2 != '0' ? c.adj2 : c.adj3;
        EXPECT_EQ(at("BAdjLaCourt"), chosen);
        if (c.prorated) EXPECT_EQ(at("TotCoreFundAdjLaCourt"), c.prorated);
    }
}

TEST_F(CountySupplementalHours, MissingFormsAndFailures) {
    EXPECT_EQ(run(), -1) << "an empty recordset";
    // The empty recordset was checked before this call, while the table had no row.
    seed();
    // With both forms gone their hours and counts are 0, and the charter's 100 core and 5 remedial
    // hours remain.
    db->execute("DELETE FROM AttCoe");
    db->execute("DELETE FROM CountyRevenueLimitFormO");
    ASSERT_EQ(run(), -1);
    EXPECT_EQ(at("NumPupHrs"), "100") << "the charters' hours alone";
    EXPECT_EQ(at("NumPupHrsE1"), "5");
    EXPECT_EQ(at("NumPupHrsLaCourt"), "0");
    EXPECT_EQ(at("PYORBENK1"), "0");
    // Below the threshold the core line takes adjustment 1 of its 100 hours.
    EXPECT_EQ(at("BAdj"), "1200");

    fresh();
    seed();
    db->execute("DELETE FROM Preload");
    EXPECT_EQ(run(), 0) << "no Preload row";
    // The 0 comes from form O and replaces the Null of the seeded row. PYORBENK2 below depends on
    // Preload and was never reached.
    EXPECT_EQ(at("PYORBENKLaCourt"), "0") << "written before the failure";
    EXPECT_EQ(at("PYORBENK2"), "Null");

    fresh();
    seed();
    // A school number other than the office's own makes the calculation refuse the row before it
    // copies the first factor.
    db->execute("UPDATE CtySuppIns SET SCHOOL_ID = 1");
    EXPECT_EQ(run(), 0) << "not the county office's own row";
    EXPECT_EQ(at("SuppInsFactor1"), "Null") << "nothing written";
}

}  // namespace

}  // namespace calc_county_supp_ins_test
