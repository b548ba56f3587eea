// The special schools and classes of a county office, through the loaded engine on SQLite files of
// the program's schema: the seven sections, the charter worksheet lines, the homeless rate of the
// county's largest district and the county jail of the three named counties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/temp_dir.h"

namespace calc_county_special_classes_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

// seed() writes the inputs and an empty result row, and run() calculates that row. The default
// county 7 gets the county jail section and county 19 does not.
class CountySpecialClasses : public corvanta::testing::CalcEngineTest {
protected:
    CountySpecialClasses() { neighbourKeys = kCountyNeighbours; }
    void SetUp() override { fresh(); }
    // Replaces the database with an empty one, so that each case of a loop starts without the
    // changes of the one before.
    void fresh() {
        openSchemaDatabase("ctyspclass", {"030_param.sql", "040_preload.sql", "355_attcoe.sql",
                                          "460_countyrevenuelimitformo.sql", "482_distrevlt.sql",
                                          "656_homelessrevenuestep1_view.sql", "710_adascics.sql",
                                          "653_ctyspclass.sql"});
    }
    void seed(int county = 7) {
        const Cells keys = {{"COUNTY_ID", county}, {"SCHOOL_DISTRICT_ID", 10074}};
        // Puts the county and district keys in front of the given cells. The cells are taken by
        // value, so the shared keys stay as they are.
        auto with = [&](Cells cells) {
            cells.insert(cells.begin(), keys.begin(), keys.end());
            return cells;
        };
        // The three fund rates price the opportunity schools: 2 classes x 5000 = 10000 beats 30
        // elementary ADA x 200 = 6000, and 20 high school ADA x 300 adds 6000, which makes 16000.
        insertRow(*db, "Param", {{"PYRate", 100.0}, {"CtySpClassCola", 1.02}, {"JuvStateAvg", 3000.0},
                                 {"FundRatePerElem", 5000.0}, {"FundRateperElemADA", 200.0}, {"FundRateHigh", 300.0}});
        // The 50 ADA of 1991-92 splits the probation pupils: 50 of the 60 go at 2000 x 1.02 =
        // 2040, and the 10 above that level at the state average of 3000, together 132000.
        insertRow(*db, "Preload", with({{"LEA_TYPE", 2}, {"JuvPYBaseRevLtADA", 4000.0}, {"PYBaseRevLtADA12", 2000.0},
                                        {"ActualAnnual199192ADA", 50.0}, {"PYBaseRevLimitADA", 1500.0},
                                        {"PYBaseRevLtADA3", 1000.0}}));
        // The first four figures make the juvenile court ADA of 18. The Null technical ADA counts
        // 0 beside its 5, while a Null among the juvenile hall figures has a much wider effect,
        // shown in the case table further down.
        insertRow(*db, "AttCoe",
                  with({{"JuvenileHallsHomesCampsElementary", 10.0}, {"JuvenileHallsHomesCampsHigh", 5.0},
                        {"CountyGroupHomeInstitutionPupilsElementary", 2.0}, {"CountyGroupHomeInstitutionPupilsHigh", 1.0},
                        {"CommunitySchoolsPupilsElementary1", 40.0}, {"CommunitySchoolsPupilsHigh1", 20.0},
                        {"CommunitySchoolsPupilsElementary2", 10.0}, {"CommunitySchoolsPupilsElementary3", 4.0},
                        {"OpportunitySchoolsElementary", 30.0}, {"OpportunitySchoolsHigh", 20.0},
                        {"TechAGNationalResourceElementary", 5.0}, {"TechAGNationalResourceHigh", Value::null()},
                        {"AdultsCorrectionalFacilitiesElementary", 8.0}, {"AdultsCorrectionalFacilitiesHigh", 2.0}}));
        // The 5000 is the actual jail expense. The jail section takes the lower of it and the
        // computed limit, 10 ADA x 102 = 1020.
        insertRow(*db, "CountyRevenueLimitFormO", with({{"NumberOfElementaryClass", 2.0},
                                                        {"ActualCurrentExpenseEducatingAdultsCountyJail", 5000.0}}));
        // The homeless pupils go at the base revenue limit of the district with the most ADA.
        insertRow(*db, "DistRevLt", {{"COUNTY_ID", county}, {"SCHOOL_DISTRICT_ID", 61001}, {"RevLtADA", 500.0},
                                     {"BaseRevLt", 4500.0}});
        // With 800 ADA against 500 this district is the largest, so the 4 homeless pupils go at
        // its 4700, which gives 18800.
        insertRow(*db, "DistRevLt", {{"COUNTY_ID", county}, {"SCHOOL_DISTRICT_ID", 61004}, {"RevLtADA", 800.0},
                                     {"BaseRevLt", 4700.0}});
        // With std::nullopt the other columns start as Null instead of 0. A column that the
        // calculation never reached can then be told from one where it wrote 0.
        insertRow(*db, "CtySpClass", keys, std::nullopt);
    }
    // The county has to be the one given to seed(), or the lines belong to another county's
    // office. A skip of 0 leaves out no line.
    void worksheetLines(double each, int skip = 0, int county = 7) {
        for (int n = 1; n <= 44; ++n)
            if (n != skip)
                insertRow(*db, "ADAScics", {{"COUNTY_ID", county}, {"SCHOOL_DISTRICT_ID", 10074}, {"SCHOOL_ID", 730001},
                                            {"AdaAdjustmentKey", Value("A-" + std::to_string(n))}, {"TotalAdjustADA", each}});
    }
    int16_t run() {
        return calculateTable("CTYSPCLASS", "CtySpClass");
    }
};

TEST_F(CountySpecialClasses, JailCountyWorkedThrough) {
    seed();
    ASSERT_EQ(run(), -1);
    // The sections add up in steps: 73440 + 132000 + 15300 = 220740, then 18800 for the homeless
    // pupils and 16000 for the opportunity schools make 255540. The technical pupils' 5100 and the
    // jail's 1020 bring it to 261660.
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"PYRate", "100"}, {"JuvPYBaseRevLtADA", "4000"}, {"JuvCola", "1.02"}, {"JuvBaseRevLtADA", "4080"},
        {"JuvCourtSchlADA", "18"}, {"EstAnnADA", "60"}, {"CommAnnADA", "10"}, {"RevHomeless", "4"},
        {"ElemADA", "30"}, {"HighSchlADA", "20"}, {"VocADA", "5"}, {"AdainProg", "10"}, {"JuvResult", "73440"},
        {"PYBaseRevLtADA12", "2000"}, {"Cola", "1.02"}, {"BaseRevLt", "2040"}, {"EstStateAvg", "3000"},
        {"ActAnnADA", "50"}, {"ADADiff", "10"}, {"Result1", "0"}, {"Result2", "102000"}, {"Result3", "30000"},
        {"SumPrev", "132000"}, {"PYBaseRevLimitADA", "1500"}, {"Cola2", "1.02"}, {"BaseRevLtADA2", "1530"},
        {"MultiplyBaserevLt", "15300"}, {"SumValue", "220740"}, {"BaseRevLimit", "4700"},
        {"HomeLessBaseRevLimit", "18800"}, {"ElemClass", "2"}, {"CurrExp", "5000"}, {"FundRateperElem", "5000"},
        {"MultiplyFundRate", "10000"}, {"FundRatePerElemADA", "200"}, {"MultFundRatePerElemADA", "6000"},
        {"DiffValue", "10000"}, {"FundRateHigh", "300"}, {"MUltiplyPrevTwo", "6000"}, {"OppSchlFund", "16000"},
        {"TotPrevSect", "255540"}, {"PYBaseRevLtADA3", "1000"}, {"VocBaseRevLtADA", "1020"},
        {"VocMultiplyres", "5100"}, {"MultADaProgFac", "102"}, {"RevLtJail", "1020"}, {"DiffPrevTwo", "1020"},
        {"AdCtyJail", "1020"}, {"TotSpSchlClass", "261660"}};
    for (const auto& [column, value] : expected) EXPECT_EQ(at(column), value) << column;
}

TEST_F(CountySpecialClasses, CountyWithoutJail) {
    seed(19);
    // At 1.0 a line, the growth of an ADA over the county 7 figures is the number of worksheet
    // lines added to it: 18 becomes 20 and 60 becomes 62.
    worksheetLines(1.0, 0, 19);
    ASSERT_EQ(run(), -1);
    // Lines 3 and 4 join the juvenile court ADA, 5 and 6 do not; lines 35 and 36 count everywhere.
    EXPECT_EQ(at("JuvCourtSchlADA"), "20");
    EXPECT_EQ(at("EstAnnADA"), "62");
    EXPECT_EQ(at("ElemADA"), "31");
    EXPECT_EQ(at("VocADA"), "7");
    EXPECT_EQ(at("AdainProg"), "2");
    for (const char* c : {"CurrExp", "MultADaProgFac", "RevLtJail", "DiffPrevTwo", "AdCtyJail"}) EXPECT_EQ(at(c), "0") << c;
    // No jail amount enters the total. The expected value is built from the row's own columns, so
    // it holds whatever the worksheet lines add to them.
    EXPECT_EQ(at("TotSpSchlClass"), textOf(rows->value("TotPrevSect") + rows->value("VocMultiplyres")));
}

// The Null juvenile hall figure removes the whole 220740 of the first sections, not just its own
// pupils, and leaves 18800 + 16000 = 34800. A missing attendance row counts 0 instead.
TEST_F(CountySpecialClasses, NullsMissingRowsAndFailures) {
    struct Case {
        const char* what;
        const char* change;
        // The expected return value: -1 for success, 0 for failure. A column is checked after
        // failures too, because figures written before the failure stay in the row: without
        // Preload, PYRate already holds 100, and without Param it is still Null.
        int answer;
        const char* column;
        const char* value;
    } cases[] = {
        {"a Null juvenile hall ADA", "UPDATE AttCoe SET JuvenileHallsHomesCampsHigh = NULL", -1, "TotPrevSect", "34800"},
        {"no attendance form", "DELETE FROM AttCoe", -1, "JuvCourtSchlADA", "0"},
        {"no district revenue limits", "DELETE FROM DistRevLt", -1, "BaseRevLimit", "0"},
        {"no form O", "DELETE FROM CountyRevenueLimitFormO", -1, "DiffPrevTwo", "0"},
        {"ADA at the 1991-92 level", "UPDATE Preload SET ActualAnnual199192ADA = 60", -1, "Result1", "122400"},
        // Rates that land on half a cent after the cost-of-living factor 1.02, and half a dollar: up.
        {"juvenile rate 4080.765", "UPDATE Preload SET JuvPYBaseRevLtADA = 4000.75", -1, "JuvBaseRevLtADA", "4080.77"},
        {"probation rate 2040.765", "UPDATE Preload SET PYBaseRevLtADA12 = 2000.75", -1, "BaseRevLt", "2040.77"},
        {"community rate 1530.765", "UPDATE Preload SET PYBaseRevLimitADA = 1500.75", -1, "BaseRevLtADA2", "1530.77"},
        {"jail rate 102.765", "UPDATE Param SET PYRate = 100.75", -1, "MultADaProgFac", "102.77"},
        {"10 ADA above at 3000.25", "UPDATE Param SET JuvStateAvg = 3000.25", -1, "Result3", "30003"},
        {"ADA at the 1991-92 level, no excess", "UPDATE Preload SET ActualAnnual199192ADA = 60", -1, "Result2", "0"},
        {"ADA below the 1991-92 level", "UPDATE Preload SET ActualAnnual199192ADA = 61", -1, "Result1", "122400"},
        {"no Preload row", "DELETE FROM Preload", 0, "PYRate", "100"},
        {"no Param row", "DELETE FROM Param", 0, "PYRate", "Null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        seed();
        // One statement changes one input of the seeded set, so the other figures remain those of
        // the worked example.
        db->execute(c.change);
        EXPECT_EQ(run(), c.answer);
        EXPECT_EQ(at(c.column), c.value);
    }
    fresh();
    seed();
    // The lines exist except number 40, and an incomplete worksheet fails the calculation. The
    // other cases have no worksheet at all, which is accepted.
    worksheetLines(1.0, 40);
    EXPECT_EQ(run(), 0) << "a charter worksheet without line 40";
    fresh();
    EXPECT_EQ(run(), -1) << "an empty recordset";
}

}  // namespace

}  // namespace calc_county_special_classes_test
