// The charter calculations kept per district of residence (block-grant non-resident and
// county-office allocation worksheets, in-lieu tax, county-operated programs, basic-aid
// supplement) and the categorical block grants, through the loaded engine on SQLite files of the
// program's schema.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_charter_residence_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

// Handed to the base fixture, so the rows seeded through charterRow belong to this charter. The
// in-lieu tax test also uses the next higher id as another charter whose rows must not count.
constexpr int32_t kCharter = 730010;
constexpr int32_t kResidenceA = 61001;
constexpr int32_t kResidenceB = 61002;
// A district of another county with the same id as residence A: its rows sort before A's.
constexpr int32_t kOtherResidenceCounty = 3;

// Each test seeds source rows, lets run add the result rows and calculate them, then moves the
// inherited recordset with residence before reading cells with at. at reads whatever row is
// current, so expectations placed before the matching residence call would check another
// district's figures.
class CharterByResidence : public corvanta::testing::CharterCalcTest {
protected:
    CharterByResidence() : CharterCalcTest(kCharter) {}
    void SetUp() override {
        // Scripts for both the source tables and the result tables. A test that touches a further
        // table needs its script added here first.
        openSchemaDatabase("state", {"010_qel_leas.sql", "030_param.sql", "040_preload.sql", "320_att_cs_bg_u.sql",
                                     "325_attcsbgcoe.sql", "326_attcsbgcoeada.sql", "335_attcoechccse.sql",
                                     "350_scics.sql", "450_cs_ba.sql", "452_eds_cs.sql", "502_adabgunr.sql",
                                     "503_adabgcoeallocation.sql", "510_inlieuproptax.sql", "511_adaattcoechcsse.sql",
                                     "512_adacsba.sql", "520_catblkfundehs.sql", "521_catblkfundcoe.sql",
                                     "522_catblkfundehstrack.sql", "523_catblkfundbgcoetrack.sql",
                                     "524_adapenaltyfactorehs.sql", "525_adapenaltyfactorbgcoe.sql"});
    }
    // The batch's seeded rows of the result table, one per residence (none: the charter's own row).
    int16_t run(const std::string& code, const std::string& table, int period, const std::vector<int32_t>& residences) {
        // Result rows are seeded before the engine runs because it fills existing rows. Passing
        // nullopt leaves the columns not named here Null, which lets a test tell a written 0 from
        // a column the engine never touched.
        if (residences.empty()) charterRow(table, {{"PERIOD_ID", period}}, std::nullopt);
        for (int32_t r : residences)
            charterRow(table, {{"PERIOD_ID", period}, {"RES_SCHOOL_DISTRICT_ID", r}}, std::nullopt);
        // The answer -1 means the calculation was done and 0 means it failed, as the assertions
        // below use them.
        return calculateTable(code, table);
    }
    // The seeded row of another county's residence with the id of residence A.
    void otherCountyResidence(const std::string& table) {
        // Shares its district id with residence A and differs only in the county. A lookup by
        // district id alone would give both rows the same figures, so the tests seed different ADA
        // for the two.
        charterRow(table, {{"RES_COUNTY_ID", kOtherResidenceCounty}, {"RES_SCHOOL_DISTRICT_ID", kResidenceA}},
                   std::nullopt);
    }
    // Leaves the recordset on the row found, and the at calls that follow depend on that. District
    // and county are both compared because district 61001 can occur in two counties within one
    // test.
    void residence(int32_t district, int32_t county = 7) {
        for (rows->moveFirst(); !rows->eof(); rows->moveNext())
            if (rows->value("RES_SCHOOL_DISTRICT_ID") == Value(district) && rows->value("RES_COUNTY_ID") == Value(county))
                return;
        // FAIL returns from this helper only. The calling test goes on with the recordset past its
        // last row, so the failures reported after this one are consequences of it.
        FAIL() << "no row of residence " << county << "/" << district;
    }
};

// ---------------------------------------------------------------------------------------------
// County-office block-grant allocation

TEST_F(CharterByResidence, AllocationTakesEachResidenceRowAndTheSchoolFactor) {
    // 85.5 percent becomes the factor 0.86, rounded to two decimals. It applies because the
    // school's own form row reports 750 classroom-based of 1000, a share of 0.75 and so below the
    // 0.8 threshold.
    approvedAt(85.5);
    charterRow("ATTCSBGCOE", {{"KindergartenElementary", 1000.0}, {"KClassRoomADAElem", 750.0}});
    charterRow("ATTCSBGCOEADA", {{"RES_SCHOOL_DISTRICT_ID", kResidenceA}, {"KindergartenElementary", 100.0},
                                 {"KClassRoomADAElem", 70.0}});
    charterRow("ATTCSBGCOEADA", {{"RES_COUNTY_ID", kOtherResidenceCounty}, {"RES_SCHOOL_DISTRICT_ID", kResidenceA},
                                 {"KindergartenElementary", 40.0}, {"KClassRoomADAElem", 10.0}});
    otherCountyResidence("ADABGCoeAllocation");
    ASSERT_EQ(run("ADABGCoeAllocation", "ADABGCoeAllocation", 2, {kResidenceA, kResidenceB}), -1);
    residence(kResidenceA, kOtherResidenceCounty);
    EXPECT_EQ(at("AKinderADA"), "40");
    EXPECT_EQ(at("DKinderADA"), "0.25");
    EXPECT_EQ(at("GKinderADA"), "35.8") << "10 + 30 × 0.86";
    residence(kResidenceA);
    EXPECT_EQ(at("AKinderADA"), "100");
    EXPECT_EQ(at("BKinderADA"), "70");
    // Line C is the non-classroom part, 100 - 70 = 30. Line F funds it at the factor, 30 × 0.86 =
    // 25.8, and line G adds the classroom part back, 70 + 25.8 = 95.8.
    EXPECT_EQ(at("CKinderADA"), "30");
    EXPECT_EQ(at("DKinderADA"), "0.7");
    EXPECT_EQ(at("EKinderADA"), "0.86");
    EXPECT_EQ(at("FKinderADA"), "25.8");
    EXPECT_EQ(at("GKinderADA"), "95.8");
    EXPECT_EQ(at("DG1to3ADA"), "0");
    // Residence B has a result row but no ATTCSBGCOEADA row. All its lines are expected as 0, the
    // factor in line E included, although the school itself has a factor of 0.86.
    residence(kResidenceB);
    for (const char* f : {"AKinderADA", "EKinderADA", "GG9to12ADA"}) EXPECT_EQ(at(f), "0") << f;
}

TEST_F(CharterByResidence, AllocationAtAnnualTakesTheSecondPeriodRow) {
    charterRow("ATTCSBGCOE", {{"PERIOD_ID", 3}, {"KindergartenElementary", 10.0}, {"KClassRoomADAElem", 2.0}});
    // Annual rows with 99 ADA for both residences act as decoys in the grade span under test. If
    // the engine read the Annual row for it, line A would show 99 instead of 8 for A and 0 for B.
    for (int32_t r : {kResidenceA, kResidenceB})
        charterRow("ATTCSBGCOEADA", {{"PERIOD_ID", 3}, {"RES_SCHOOL_DISTRICT_ID", r}, {"Grades4to6Elementary", 99.0},
                                     {"G4to6ClassRoomADAElem", 99.0}});
    charterRow("ATTCSBGCOEADA", {{"RES_SCHOOL_DISTRICT_ID", kResidenceA}, {"Grades4to6Elementary", 8.0},
                                 {"G4to6ClassRoomADAElem", 6.0}});
    // The code is written in capitals here and in mixed case in the previous test, and both are
    // accepted: letter case in the code does not matter.
    ASSERT_EQ(run("ADABGCOEALLOCATION", "ADABGCoeAllocation", 3, {kResidenceA, kResidenceB}), -1);
    residence(kResidenceA);
    EXPECT_EQ(at("AG4to6ADA"), "8");
    EXPECT_EQ(at("GG4to6ADA"), "6") << "share 0.2, not approved, Annual: nothing funded";
    // B has an Annual row only, so the second-period lookup finds nothing and the lines are 0.
    residence(kResidenceB);
    EXPECT_EQ(at("AG4to6ADA"), "0");
    EXPECT_EQ(at("EG4to6ADA"), "0");
}

// ---------------------------------------------------------------------------------------------
// Unified block-grant charter, non-resident pupils

TEST_F(CharterByResidence, UnifiedNonResidentRowsEachTakeTheirOwnResidence) {
    // 72.5 percent rounds half up to 0.73. The share that decides whether it applies is the whole
    // school's, 35 / 65 or about 0.54, summed over the TYPE 1 row and the three non-resident rows.
    approvedAt(72.5);
    charterRow("ATT_CS_BG_U", {{"TYPE", 11}, {"RES_SCHOOL_DISTRICT_ID", kResidenceA}, {"Kinder1", 10.0},
                               {"ClassKinder1", 4.0}});
    charterRow("ATT_CS_BG_U", {{"TYPE", 11}, {"RES_SCHOOL_DISTRICT_ID", kResidenceB}, {"G9to121", 20.0},
                               {"ClassG9to121", 20.0}});
    charterRow("ATT_CS_BG_U", {{"TYPE", 1}, {"Kinder1", 30.0}, {"ClassKinder1", 10.0}});
    charterRow("ATT_CS_BG_U", {{"TYPE", 1}, {"FORM_NO", 43}, {"Kinder1", 500.0}});  // another layout
    charterRow("ATT_CS_BG_U", {{"TYPE", 11}, {"RES_COUNTY_ID", kOtherResidenceCounty},
                               {"RES_SCHOOL_DISTRICT_ID", kResidenceA}, {"Kinder1", 5.0}, {"ClassKinder1", 1.0}});
    otherCountyResidence("ADABguNR");
    ASSERT_EQ(run("ADABGUNR", "ADABguNR", 2, {kResidenceA, kResidenceB}), -1);
    // School: 65 reported, 35 classroom-based: below the threshold, approved at 72.5.
    residence(kResidenceA, kOtherResidenceCounty);
    EXPECT_EQ(at("AKinderADA"), "5");
    EXPECT_EQ(at("DKinderADA"), "0.2");
    EXPECT_EQ(at("GKinderADA"), "3.92") << "1 + 4 × 0.73";
    residence(kResidenceA);
    EXPECT_EQ(at("AKinderADA"), "10");
    EXPECT_EQ(at("CKinderADA"), "6");
    EXPECT_EQ(at("EKinderADA"), "0.73");
    // Traced for residence A: 10 - 4 = 6 outside the classroom, 6 × 0.73 = 4.38, and 4 + 4.38 =
    // 8.38 in line G.
    EXPECT_EQ(at("FKinderADA"), "4.38");
    EXPECT_EQ(at("GKinderADA"), "8.38");
    EXPECT_EQ(at("AG9to12ADA"), "0");
    residence(kResidenceB);
    EXPECT_EQ(at("AG9to12ADA"), "20");
    EXPECT_EQ(at("DG9to12ADA"), "1");
    EXPECT_EQ(at("GG9to12ADA"), "20");
    // B is wholly classroom-based, share 1, yet line E still shows the school's 0.73. With nothing
    // outside the classroom the factor has no effect on line G, which stays 20.
    EXPECT_EQ(at("EG9to12ADA"), "0.73");
}

TEST_F(CharterByResidence, UnifiedNonResidentAtAnnualAndWithoutFormRow) {
    // The Annual row carries 99 in block 1 as a decoy and 1 in block 2 as a real figure. Line A is
    // therefore 9 from the P-2 row plus 1 from this row, and line B is the P-2 row's 9.
    charterRow("ATT_CS_BG_U", {{"PERIOD_ID", 3}, {"TYPE", 11}, {"RES_SCHOOL_DISTRICT_ID", kResidenceA},
                               {"Kinder1", 99.0}, {"Kinder2", 1.0}, {"ClassKinder1", 99.0}});
    charterRow("ATT_CS_BG_U", {{"TYPE", 11}, {"RES_SCHOOL_DISTRICT_ID", kResidenceA}, {"Kinder1", 9.0},
                               {"ClassKinder1", 9.0}});
    ASSERT_EQ(run("ADABGUNR", "ADABguNR", 3, {kResidenceA, kResidenceB}), -1);
    residence(kResidenceA);
    EXPECT_EQ(at("AKinderADA"), "10") << "block 1 of the residence's P-2 row, blocks 2 to 4 of the Annual row";
    EXPECT_EQ(at("BKinderADA"), "9");
    EXPECT_EQ(at("EKinderADA"), "1") << "share 0.9";
    // No approval is set, but 9 / 10 passes the threshold, so the factor is 1 and line G is 9 + 1
    // × 1 = 10.
    EXPECT_EQ(at("GKinderADA"), "10");
    residence(kResidenceB);
    // Unlike the county-office allocation, which writes 0 in the other lines too, this worksheet
    // leaves line A as seeded when the residence has no form row.
    EXPECT_EQ(at("GKinderADA"), "0");
    EXPECT_EQ(at("AKinderADA"), "Null") << "only row G of a row without its form row";
}

// ---------------------------------------------------------------------------------------------
// In-lieu property tax

TEST_F(CharterByResidence, InLieuTaxKeepsTheLesserOfTaxAndRates) {
    insertRow(*db, "Param", {{"BGPADAKto3", 4100.0}, {"BGPADAG4to6", 4200.0}, {"BGPADA7to8", 4300.0},
                             {"BGPADA9to12", 5000.0}});
    // The tax per ADA belongs to the residence district, so this Preload row is keyed by residence
    // A and not by the charter's own district.
    insertRow(*db, "Preload",
              {{"SCHOOL_DISTRICT_ID", kResidenceA}, {"LEA_TYPE", 3}, {"ROP", 0}, {"TaxPerADA", 1500.0}}, std::nullopt);
    charterRow("ATTCSBGCOEADA", {{"RES_SCHOOL_DISTRICT_ID", kResidenceA}, {"KindergartenElementary", 10.0},
                                 {"KClassRoomADAElem", 10.0}, {"Grades4to6Elementary", 20.0},
                                 {"G4to6ClassRoomADAElem", 20.0}});
    // Another charter's allocation to the same residence plays no part.
    insertRow(*db, "ATTCSBGCOEADA", {{"SCHOOL_ID", kCharter + 1}, {"RES_SCHOOL_DISTRICT_ID", kResidenceA},
                                     {"KindergartenElementary", 500.0}});
    ASSERT_EQ(run("INLIEUPROPTAX", "InLieuPropTax", 2, {kResidenceA, kResidenceB}), -1);
    residence(kResidenceA);
    EXPECT_EQ(at("KinderADA"), "10");
    EXPECT_EQ(at("G4to6ADA"), "20");
    EXPECT_EQ(at("TaxPerADA"), "1500");
    // 30 ADA × 1500 = 45000 on the tax side. The rate side is 10 × 4100 + 20 × 4200 = 125000, so
    // the tax is the lesser and becomes DistTotal. All ADA is classroom-based, hence counted in
    // full.
    EXPECT_EQ(at("TaxRate"), "45000");
    EXPECT_EQ(at("SuppTaxRate"), "125000");
    EXPECT_EQ(at("DistTotal"), "45000");
    residence(kResidenceB);
    EXPECT_EQ(at("DistTotal"), "0");
    EXPECT_EQ(at("KinderADA"), "0");
}

TEST_F(CharterByResidence, InLieuTaxFactorOfTheResidenceRow) {
    // 62.5 percent rounds to 0.63. No school-wide form row is seeded, so the share of 5 / 10 that
    // calls for the factor comes from the residence's own allocation row.
    approvedAt(62.5);
    insertRow(*db, "Param", {{"BGPADAKto3", 100.0}});
    charterRow("ATTCSBGCOEADA", {{"RES_SCHOOL_DISTRICT_ID", kResidenceA}, {"KindergartenElementary", 10.0},
                                 {"KClassRoomADAElem", 5.0}});
    ASSERT_EQ(run("INLIEUPROPTAX", "InLieuPropTax", 2, {kResidenceA}), -1);
    EXPECT_EQ(at("KinderADA"), "8.15") << "5 + 0.63 × 5";
    EXPECT_EQ(at("TaxPerADA"), "0") << "no Preload row of the residence";
    EXPECT_EQ(at("SuppTaxRate"), "815");
    // A tax of 0 is still the lesser of the two amounts, so the missing Preload row brings the
    // total to 0 and does not fall back on the 815 from the rates.
    EXPECT_EQ(at("DistTotal"), "0");
}

// ---------------------------------------------------------------------------------------------
// County-operated programs and basic-aid supplement

TEST_F(CharterByResidence, CountyOperatedProgramsUseTheCharterWideFactor) {
    approvedAt(85.5);
    // Two programs in one source row land in separate groups of result columns. The second has 2
    // ADA and no classroom part, so its line G is only the funded share, 2 × 0.86 = 1.72.
    charterRow("ATTCOECHCCSE", {{"RES_SCHOOL_DISTRICT_ID", kResidenceA}, {"CountyCommunitySchoolsElemantary", 10.0},
                                {"ClassCountyCommunitySchoolsElemantary", 5.0}, {"SpEdExtYr56366High", 2.0}});
    ASSERT_EQ(run("ADAATTCOECHCSSE", "ADAAttCoeCHCsSe", 2, {kResidenceA, kResidenceB}), -1);
    residence(kResidenceA);
    EXPECT_EQ(at("AKinderADAE"), "10");
    EXPECT_EQ(at("DKinderADAE"), "0.5");
    EXPECT_EQ(at("EKinderADAE"), "0.86");
    EXPECT_EQ(at("FKinderADAE"), "4.3");
    EXPECT_EQ(at("GKinderADAE"), "9.3");
    EXPECT_EQ(at("AG9to12ADAH1"), "2");
    EXPECT_EQ(at("GG9to12ADAH1"), "1.72");
    residence(kResidenceB);
    EXPECT_EQ(at("AKinderADAE"), "0");
    // The factor is worked out for the charter as a whole, so a residence without a source row
    // still shows 0.86 while its ADA lines are 0.
    EXPECT_EQ(at("EKinderADAE"), "0.86");
    EXPECT_EQ(at("GKinderADAE"), "0");
}

TEST_F(CharterByResidence, BasicAidSupplementAlwaysTakesTheStateBoardFactor) {
    // SBEFact is written straight into Preload, without approvedAt. The percentage alone yields
    // the factor 0.63.
    insertRow(*db, "Preload", {{"SCHOOL_ID", kCharter}, {"LEA_TYPE", 4}, {"ROP", 0}, {"SBEFact", 62.5}}, std::nullopt);
    charterRow("CS_BA", {{"PERIOD_ID", 3}, {"RES_SCHOOL_DISTRICT_ID", kResidenceA}, {"ADA_TOT", 99.0},
                         {"SpEdRegADA", 4.0}, {"ClassADASpEd", 2.0}});
    // The second-period row is wholly classroom-based, a share that gives a factor of 1 in other
    // worksheets. Here line D must stay 0.63, which shows that this worksheet does not test the
    // share.
    charterRow("CS_BA", {{"RES_SCHOOL_DISTRICT_ID", kResidenceA}, {"ADA_TOT", 100.0}, {"ClassADA", 100.0}});
    charterRow("CS_BA", {{"PERIOD_ID", 3}, {"RES_SCHOOL_DISTRICT_ID", kResidenceB}, {"ADA_TOT", 7.0}});
    ASSERT_EQ(run("ADACSBA", "ADACsBa", 3, {kResidenceA, kResidenceB}), -1);
    residence(kResidenceA);
    EXPECT_EQ(at("AADA"), "100") << "regular ADA of the second period at Annual";
    EXPECT_EQ(at("DADA"), "0.63") << "whatever the classroom-based share";
    EXPECT_EQ(at("FADA"), "100");
    // Special education comes from the Annual row, unlike regular ADA: 4 reported, 2 in the
    // classroom, 2 × 0.63 = 1.26, and 3.26 in total.
    EXPECT_EQ(at("ASpEdADA"), "4");
    EXPECT_EQ(at("ESpEdADA"), "1.26");
    EXPECT_EQ(at("FSpEdADA"), "3.26");
    residence(kResidenceB);
    EXPECT_EQ(at("AADA"), "0") << "no second-period row";
    EXPECT_EQ(at("FADA"), "0");
}

// ---------------------------------------------------------------------------------------------
// Categorical block grants

TEST_F(CharterByResidence, CategoricalBlockGrantPenaltyBeatsTrackAndMinimumGrantApplies) {
    // The cases share one grant of 38200: 100 × 220.5 + 50 × 223 = 33200 for ADA, plus 5000 for
    // disadvantaged pupils. They differ in the amount taken off before the 0.95 proration. A
    // penalty of 0.1 gives 3320, and (38200 - 3320) × 0.95 = 33136. A penalty of 0 lets the track
    // amount in, 1234.5 rounded to 1235, and 36965 × 0.95 = 35116.75 is rounded to 35117.
    struct Case {
        const char* code;
        const char* table;
        const char* trackTable;
        const char* penaltyTable;
        Value penalty;  // Null: no penalty row
        Value track;    // Null: no track row
        const char* trackGrant;
        const char* state;
    } cases[] = {
        {"CATBLKFUNDEHS", "CatBlkFundEhs", "CatBlkFundEHSTrack", "ADAPenaltyFactorEHS", Value(0.1), Value(999.0),
         "3320", "33136"},
        {"CatBlkFundCOE", "CatBlkFundCOE", "CatBlkFundBGCOETrack", "ADAPenaltyFactorBGCOE", Value(0.0), Value(1234.5),
         "1235", "35117"},
        {"CATBLKFUNDCOE", "CatBlkFundCOE", "CatBlkFundBGCOETrack", "ADAPenaltyFactorBGCOE", Value::null(),
         Value::null(), "0", "36290"},
        // (38200 - 10) × 0.95 = 36280.5: the prorated grant's half dollar goes up.
        {"CatBlkFundCOE", "CatBlkFundCOE", "CatBlkFundBGCOETrack", "ADAPenaltyFactorBGCOE", Value::null(), Value(10.0),
         "10", "36281"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.track.isNull() ? " without track" : ""));
        // GoogleTest calls these once per test, so the loop calls them itself to start each case
        // on fresh tables. Otherwise the penalty and track rows of one case would still be there
        // for the next.
        TearDown();
        SetUp();
        insertRow(*db, "Param", {{"GPADAKto3", 220.5}, {"GPADAG4to6", 223.0}, {"GPADA7to8", 0.0}, {"GPADA9to12", 0.0},
                                 {"AmtPerDisAdvStu", 200.0}, {"DisAdv1to10", 2500.0}, {"DisAdv11andmore", 5000.0},
                                 {"CatBlkFundStateProrationFactor", 0.95}});
        // 12 + 3 = 15 pupils at 200 each come to 3000. Fifteen falls in the range of 11 and more,
        // whose minimum of 5000 is higher and replaces the 3000.
        charterRow("EDS_CS", {{"Pupil_Free_Meal", 12}, {"English_Learners", 3}});
        // A Null penalty seeds no row at all, while 0.0 seeds a row holding 0. Both must lead to
        // the track amount, so the two situations are kept apart.
        if (!c.penalty.isNull()) charterRow(c.penaltyTable, {{"SinglePenalty", c.penalty}});
        if (!c.track.isNull()) charterRow(c.trackTable, {{"StTotCatBlkFund", c.track}});
        charterRow(c.table, {{"GKto3", 100.0}, {"G4to6ADA", 50.0}, {"G7to8", 0.0}, {"G9to12", 0.0}}, std::nullopt);
        rows = corvanta::testing::openTable(*db, c.table);
        std::string name = c.code;
        ASSERT_EQ(engine->Calculate(name, *rows, nullptr), -1);
        EXPECT_EQ(at("TotCatADAFund"), "33200");
        EXPECT_EQ(at("FundPerDis"), "3000");
        EXPECT_EQ(at("MinBlkGrant"), "5000");
        EXPECT_EQ(at("TotEduDisBlkGrant"), "5000");
        EXPECT_EQ(at("TrackBlockGrant"), c.trackGrant);
        EXPECT_EQ(at("STTotCatBlkFund"), c.state);
    }
}

TEST_F(CharterByResidence, EmptyRowsAnswerDoneAndNoParamRowFails) {
    for (const char* code : {"ADABGUNR", "ADABGCOEALLOCATION", "INLIEUPROPTAX", "ADAATTCOECHCSSE", "ADACSBA",
                             "CATBLKFUNDEHS", "CATBLKFUNDCOE"}) {
        // One empty recordset serves all the codes: without a row to calculate, the call answers
        // -1 whichever table the code names, and it needs no Param row for that.
        auto empty = corvanta::testing::openTable(*db, "ADACsBa");
        std::string name = code;
        EXPECT_EQ(engine->Calculate(name, *empty, nullptr), -1) << code;
    }
    // Now there is a row to calculate but still no Param row, so the answer turns to 0.
    charterRow("CatBlkFundEhs", {{"GKto3", 1.0}}, std::nullopt);
    rows = corvanta::testing::openTable(*db, "CatBlkFundEhs");
    std::string name = "CATBLKFUNDEHS";
    EXPECT_EQ(engine->Calculate(name, *rows, nullptr), 0);
    EXPECT_EQ(at("GPADAKto3"), "Null") << "nothing written before the first read of Param";
}

}  // namespace

}  // namespace calc_charter_residence_test
