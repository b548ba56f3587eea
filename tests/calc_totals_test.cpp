// The in-form totals of the attendance, tax, charter and county forms, computed by the loaded
// calculation engine on rows of the program's form tables, with figures worked by hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "support/calc_fixture.h"
#include "support/temp_dir.h"

namespace calc_totals_test {

using namespace corvanta;
using corvanta::testing::Cells;

namespace {

// Each test in this file builds its database from the whole list, so a case can name any of these
// forms without saying which script it needs. A case for a further form needs its script here
// first, because the row is inserted into a table that the script has to create.
const std::vector<std::string> kFormSchemas = {
    "200_att_sd.sql",       "300_att_sd_bs.sql",      "305_att_sd_supp.sql",    "310_att_cs_rl.sql",
    "320_att_cs_bg_u.sql",  "325_attcsbgcoe.sql",     "330_attcoeccse.sql",     "335_attcoechccse.sql",
    "340_se_sdcoe_rocph.sql", "345_gate_all.sql",     "350_scics.sql",          "360_tax.sql",
    "365_taxmisc.sql"};

// Named among the cells of a row to put one Null between terms that the fill sets to 0. The cases
// expect a total with such a term to be Null, not the sum of the remaining terms.
const Value kNull = Value::null();

// What a total must hold after the call: its text, or Null.
struct Expect {
    const char* column;
    // Compared as text, so the written form of the number counts: 30.75 with its decimals, 107
    // without a point. A total of 0 and a Null total are different results, and a case has to say
    // which one it expects.
    const char* text;  // nullptr: Null
};

// The order of the rows in a case matters: the first RowCase is checked against the first record,
// the second against the second, while the recordset is stepped along beside the list.
struct RowCase {
    Cells cells;                  // entered cells; the others as the case fills them
    // The first row of a case needs at least one entry here, and its first entry must not also
    // stand among the cells. The test reads that column from the database after the call and
    // expects the old 999 still in it.
    std::vector<Expect> totals;   // every total of the form, as the call leaves it
};

// One form calculation with all its rows, which are inserted into a database of their own and
// computed by a single call. The name becomes part of the test's name, so it must be unique in the
// table and hold no blanks or punctuation.
struct TotalsCase {
    const char* name;
    // Spelled in differing case on purpose: ATT_SD, att_sd and Att_Sd all have to reach the same
    // calculation, and the string has to come back exactly as it was passed.
    const char* code;   // as the screen passes it
    const char* table;
    std::vector<RowCase> rows;
    // The default of 0 is what makes numeric totals possible, since one Null term turns a sum into
    // Null. With nullopt the cells not given stay empty. The hours-only row uses that: its six
    // elementary hour cells 1 to 6 still give 21, while the ADA totals, whose terms are all empty,
    // become Null.
    std::optional<int> fill = 0;  // the cells not given
};

// Totals that hold 999 before the call, so that a total the engine did not write shows.
Cells withOldTotals(const std::vector<Expect>& totals, Cells cells) {
    // Works on its own copy of the cells, so the shared case table is not changed. A total that
    // the case gives itself keeps the given value; the others are appended with the old value.
    for (const auto& t : totals) {
        bool given = false;
        for (const auto& c : cells) given = given || c.first == t.column;
        // No case expects 999, so a leftover value cannot pass for a computed one. With 0 as the
        // old value, the many totals expected to be 0 would match even if the engine never wrote
        // them.
        if (!given) cells.emplace_back(t.column, Value(int32_t(999)));
    }
    return cells;
}

// Gives Null a text of its own, so that it differs from "0" and from an empty text in the
// comparisons, and a failure message shows which of them was found.
std::string shown(const Value& v) { return v.isNull() ? "Null" : textOf(v); }

// Most cases mix cells that belong to a total with cells that must not reach it. In
// DistrictHighTakesAdultsAndRocp the high-school total is 100.25 + 4.5 + 2.25 = 107, while the
// kindergarten cell of 9 under the high-school name and the elementary cells of 7 and 5 leave no
// trace in any total. The odd amounts help to tell from a wrong sum which cell slipped in.
const std::vector<TotalsCase>& totalsCases() {
    // In the county block grant cases the expected totals follow the engine's pairing and not the
    // column names. The elementary hour cells 10, 20, 30, 40, 50 and 60 are expected in the total
    // named High (210), and the high cells 5, 6 and 7 in the one named Elementary (18). The cells
    // of 100 and 200 count in neither. Swapping the two expectations to suit the names would break
    // the test.
    static const std::vector<TotalsCase> cases = {
        // District attendance: line A and B ADA, hours of line C.
        {"DistrictAdaUnrounded", "ATT_SD", "ATT_SD",
         {{{{"Elem_RegSchl_Kinder", 10.5}, {"Elem_RegSchl_Grade1to3", 20.25}},
           {{"Elem_ADA_Tot", "30.75"}, {"High_ADA_Tot", "0"}, {"Elem_SummerSchl_Hr_Tot", "0"},
            {"High_SummerSchl_Hr_Tot", "0"}}}}},
        {"DistrictNullHighOperand", "att_sd", "ATT_SD",
         {{{{"High_RegSchl_Opp", kNull}, {"High_RegSchl_Grade9to12", 40.0}, {"Elem_RegSchl_Home", 3.5},
            {"Elem_SummerSchl_Int_K4", int32_t(120)}, {"Elem_SummerSchl_Grade7to8_Int", int32_t(30)},
            {"High_SummerSchl_Risk_7to9", int32_t(40)}},
           {{"Elem_ADA_Tot", "3.5"}, {"High_ADA_Tot", nullptr}, {"Elem_SummerSchl_Hr_Tot", "150"},
            {"High_SummerSchl_Hr_Tot", "40"}}}}},
        // The high-school total takes the adults and ROC/P; cells of other spans count nowhere.
        {"DistrictHighTakesAdultsAndRocp", "Att_Sd", "ATT_SD",
         {{{{"High_RegSchl_Grade9to12", 100.25}, {"High_Adult_Edu_Correctional", 4.5}, {"High_Reg_Occu_Ada", 2.25},
            {"HIGH_REGSCHL_KINDER", 9.0}, {"ELEM_REGSCHL_GRADE9TO12", 7.0}, {"ELEM_REG_OCCU_ADA", 5.0},
            {"HIGH_SUMMERSCHL_INT_K4", int32_t(60)}},
           {{"Elem_ADA_Tot", "0"}, {"High_ADA_Tot", "107"}, {"Elem_SummerSchl_Hr_Tot", "0"},
            {"High_SummerSchl_Hr_Tot", "0"}}}}},
        {"DistrictTwoRowsEachItsOwn", "ATT_SD", "ATT_SD",
         {{{{"Elem_Comm_DaySchl", 1.5}}, {{"Elem_ADA_Tot", "1.5"}, {"High_ADA_Tot", "0"},
                                          {"Elem_SummerSchl_Hr_Tot", "0"}, {"High_SummerSchl_Hr_Tot", "0"}}},
          {{{"PERIOD_ID", int32_t(3)}, {"ExtSpEdSNF56836Elem", 2.0}, {"ExtSpEdSNF56836High", 0.5}},
           {{"Elem_ADA_Tot", "2"}, {"High_ADA_Tot", "0.5"}, {"Elem_SummerSchl_Hr_Tot", "0"},
            {"High_SummerSchl_Hr_Tot", "0"}}}}},

        // Basic aid choice and transfer, attendance supplement: one layout, one row per residence.
        {"BasicAidChoice", "ATT_SD_BS", "ATT_SD_BS",
         {{{{"ELEM_SP_EDU_COMM", 2.5}, {"Elem_RegSchl_Kinder", 1.25}, {"ELEM_REGSCHL_GRADE9TO12", 8.0},
            {"ELEM_ADULT_EDU_CONCURR", 6.0}, {"HIGH_REGSCHL_KINDER", 4.0}, {"HIGH_SP_EDU_COMM", 1.5},
            {"High_Adult_Stu_18th_Full_Study", 0.5}, {"High_Reg_Occu_Ada", 3.0}, {"ELEM_GRADE1TO12_CUM_ADA", 50.0}},
           {{"Elem_ADA_Tot", "3.75"}, {"High_ADA_Tot", "5"}}},
          {{{"RES_SCHOOL_DISTRICT_ID", int32_t(10002)}, {"SpEdSNF56836Elem", kNull}, {"High_RegSchl_Cont", 12.5}},
           {{"Elem_ADA_Tot", nullptr}, {"High_ADA_Tot", "12.5"}}}}},
        {"AttendanceSupplement", "Att_Sd_Supp", "ATT_SD_SUPP",
         {{{{"ELEM_SP_EDU_COMM", 2.5}, {"Elem_RegSchl_Kinder", 1.25}, {"ELEM_REGSCHL_GRADE9TO12", 8.0},
            {"ELEM_ADULT_EDU_CONCURR", 6.0}, {"HIGH_REGSCHL_KINDER", 4.0}, {"HIGH_SP_EDU_COMM", 1.5},
            {"High_Adult_Stu_18th_Full_Study", 0.5}, {"High_Reg_Occu_Ada", 3.0}, {"ELEM_GRADE1TO12_CUM_ADA", 50.0}},
           {{"Elem_ADA_Tot", "3.75"}, {"High_ADA_Tot", "5"}}},
          {{{"RES_SCHOOL_DISTRICT_ID", int32_t(10002)}, {"SpEdSNF56836Elem", kNull}, {"High_RegSchl_Cont", 12.5}},
           {{"Elem_ADA_Tot", nullptr}, {"High_ADA_Tot", "12.5"}}}}},

        // Charter revenue limit: special education counts in both columns, other spans nowhere.
        {"CharterRevenueLimitResident", "ATT_CS_RL", "ATT_CS_RL",
         {{{{"HIGH_REGSCHL_KINDER", 5.0}, {"ELEM_REGSCHL_GRADE9TO12", 6.0}, {"ELEM_SUMMERSCHL_INT_K4", int32_t(25)},
            {"ELEM_SUMMERSCHL_GRADEK12_CORE", int32_t(100)}, {"HIGH_SUMMERSCHL_INT_K4", int32_t(10)},
            {"HIGH_SUMMERSCHL_RET_7TO9", int32_t(7)}, {"HIGH_SP_ED_SP_DAY_CLASS", 1.5},
            {"ELEM_SP_ED_SP_DAY_CLASS", 2.5}, {"ExtYrNpNS1Elem", 0.25}, {"AdaClassEK", 4.0},
            {"ClassExtYrNpNS1High", 0.75}, {"AdaClassHK", 9.0}},
           {{"Elem_ADA_Tot", "2.75"}, {"High_ADA_Tot", "1.5"}, {"ClassTotElem", "4"}, {"ClassTotHigh", "0.75"},
            {"NRES_ELEM_ADA_TOT", "0"}, {"NRES_HIGH_ADA_TOT", "0"}, {"ClassTotNRElem", "0"},
            {"ClassTotNRHigh", "0"}, {"ELEM_SUPPL_INS_HR_TOT", "125"}, {"HIGH_SUPPL_INS_HR_TOT", "7"}}}}},
        {"CharterRevenueLimitNonResidentAndNull", "att_cs_rl", "ATT_CS_RL",
         {{{{"AdaClassEK", kNull}, {"NRES_ELEM_KINDER", 3.0}, {"TotSpEdNPNS56836Elem", 0.75},
            {"NRES_HIGH_GRADE9TO12", 10.0}, {"TotSpEdSDCHigh", 2.0}, {"AdaNonResClassEK", 2.0},
            {"ClassTotSpEdSDCElem", 0.5}, {"ClassExtYrNpNS1NRHigh", 1.25}, {"NRES_HIGH_KINDER", 7.0},
            {"NRES_ELEM_GRADE1TO12_ENROLL", int32_t(400)}, {"Elem_RegSchl_Grade7to8", 11.0}},
           {{"Elem_ADA_Tot", "11"}, {"High_ADA_Tot", "0"}, {"ClassTotElem", nullptr}, {"ClassTotHigh", "0"},
            {"NRES_ELEM_ADA_TOT", "3.75"}, {"NRES_HIGH_ADA_TOT", "12"}, {"ClassTotNRElem", "2.5"},
            {"ClassTotNRHigh", "1.25"}, {"ELEM_SUPPL_INS_HR_TOT", "0"}, {"HIGH_SUPPL_INS_HR_TOT", "0"}}}}},

        // The charter's block grant form.
        {"CharterBlockGrant", "ATT_CS_BG_U", "ATT_CS_BG_U",
         {{{{"ELEM_SUMMERSCHL_RET_2TO6", int32_t(30)}, {"HIGH_SUMMERSCHL_GRADEK12_CORE", int32_t(12)},
            {"HIGH_SUMMERSCHL_RET_7TO9", int32_t(8)}, {"Kinder3", kNull}, {"G9to121", 40.0}, {"G9to124", 2.5},
            {"ClassKinder1", 3.0}, {"ClassG7to84", 1.5}, {"ClassG9to122", 0.25},
            {"RES_ELEM_GRADE1TO12_ENROLL", int32_t(300)}},
           {{"RES_ELEM_ADA_TOT", nullptr}, {"RES_HIGH_ADA_TOT", "42.5"}, {"ClassTotElem", "4.5"},
            {"ClassTotHigh", "0.25"}, {"ELEM_SUPPL_INS_HR_TOT", "30"}, {"HIGH_SUPPL_INS_HR_TOT", "20"}}},
          {{{"TYPE", int32_t(11)}, {"RES_SCHOOL_DISTRICT_ID", int32_t(10002)}, {"Kinder2", 1.25}, {"G1to34", 2.0},
            {"G4to63", 0.5}},
           {{"RES_ELEM_ADA_TOT", "3.75"}, {"RES_HIGH_ADA_TOT", "0"}, {"ClassTotElem", "0"}, {"ClassTotHigh", "0"},
            {"ELEM_SUPPL_INS_HR_TOT", "0"}, {"HIGH_SUPPL_INS_HR_TOT", "0"}}}}},
        // A row that holds hours only: its ADA totals are the sums of its empty ADA cells.
        {"CharterBlockGrantHoursOnlyRow", "ATT_CS_BG_U", "ATT_CS_BG_U",
         {{{{"TYPE", int32_t(2)}, {"ELEM_SUMMERSCHL_GRADEK12_CORE", int32_t(1)},
            {"ELEM_SUMMERSCHL_GRADE7TO12", int32_t(2)}, {"ELEM_SUMMERSCHL_RET_7TO9", int32_t(3)},
            {"ELEM_SUMMERSCHL_RET_2TO6", int32_t(4)}, {"ELEM_SUMMERSCHL_STAR_2TO6", int32_t(5)},
            {"ELEM_SUMMERSCHL_7TO8_INT_PGM", int32_t(6)}, {"HIGH_SUMMERSCHL_GRADEK12_CORE", int32_t(10)},
            {"HIGH_SUMMERSCHL_GRADE7TO12", int32_t(20)}, {"HIGH_SUMMERSCHL_RET_7TO9", int32_t(30)}},
           {{"RES_ELEM_ADA_TOT", nullptr}, {"RES_HIGH_ADA_TOT", nullptr}, {"ClassTotElem", nullptr},
            {"ClassTotHigh", nullptr}, {"ELEM_SUPPL_INS_HR_TOT", "21"}, {"HIGH_SUPPL_INS_HR_TOT", "60"}}}},
         std::nullopt},

        // The county office's block grant form and its crosswise names.
        {"CountyCharterBlockGrantCrosswiseNames", "AttCsBgCoe", "ATTCSBGCOE",
         {{{{"Grades1to3High", 4.5}, {"Grades1to3Elementary", 7.0}, {"Grades9to12Elementary", 11.0},
            {"Grades9to12High", 3.0}, {"KindergartenHigh", 6.0}, {"G9to12ClassRoomADAElem", 2.0},
            {"G1to3ClassRoomADAElem", 1.5}, {"G9to12ClassRoomADAHigh", 0.5}},
           {{"ADATotalsElementary", "4.5"}, {"ADATotalshigh", "11"}, {"ClassTotElem", "1.5"},
            {"ClassTotHigh", "0.5"}, {"TotalSupplementalInstructionalHoursHigh", "0"},
            {"TotalSupplementalInstructionalHoursElementary", "0"}}}}},
        {"CountyCharterBlockGrantHours", "ATTCSBGCOE", "ATTCSBGCOE",
         {{{{"GradesK12CoreInstructionElementary", int32_t(10)}, {"Grades7to12RemedialInstructionElementary", int32_t(20)},
            {"Grades7to9PupilsRetainedElementary", int32_t(30)}, {"ELEM_SUMMERSCHL_RET_2TO6", int32_t(40)},
            {"ELEM_SUMMERSCHL_STAR_2TO6", int32_t(50)},
            {"Grades7to8IntensiveAlgebraInstructionAcademiesProgramElementary", int32_t(60)},
            {"GradesK12CoreInstructionHigh", int32_t(5)}, {"Grades7to12RemedialInstructionHigh", int32_t(6)},
            {"Grades7to9PupilsRetainedHigh", int32_t(7)}, {"HIGH_SUMMERSCHL_RET_2TO6", int32_t(100)},
            {"Grades7to8IntensiveAlgebraInstructionAcademiesProgramHigh", int32_t(200)}},
           {{"ADATotalsElementary", "0"}, {"ADATotalshigh", "0"}, {"ClassTotElem", "0"}, {"ClassTotHigh", "0"},
            {"TotalSupplementalInstructionalHoursHigh", "210"},
            {"TotalSupplementalInstructionalHoursElementary", "18"}}}}},

        // County office community school: one row per residence.
        {"CountyCommunitySchool", "AttCoeCcSe", "ATTCOECCSE",
         {{{{"CountyCommunitySchoolsElemantary", 2.5}, {"SpEdExtYr56366Elem", 1.25},
            {"NonPublicSchoolsLicensedChildrenInstitutionHighExtended", 0.5}, {"SpEdNpNs56366High", 1.0}},
           {{"TotalADAElementary", "3.75"}, {"TotalADAHigh", "1.5"}}},
          {{{"RES_SCHOOL_DISTRICT_ID", int32_t(10002)}, {"SpecialDayClassExtendedYearElementary", 6.0},
            {"CountyCommunitySchoolsHigh", kNull}},
           {{"TotalADAElementary", "6"}, {"TotalADAHigh", nullptr}}}}},
        // The charter's community school: ADA lines and their classroom-based lines apart.
        {"CharterCommunitySchool", "AttCoeCHCcSe", "ATTCOECHCCSE",
         {{{{"ClassSpecialDayClassElementary", 3.0}, {"ClassNPSLCIHighExtended", 0.75}},
           {{"TotalADAElementary", "0"}, {"TotalADAHigh", "0"}, {"ClassTotalADAElementary", "3"},
            {"ClassTotalADAHigh", "0.75"}}},
          {{{"RES_SCHOOL_DISTRICT_ID", int32_t(10002)}, {"SpecialDayClassElementary", 5.0},
            {"NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended", 0.5}, {"SpEdExtYr56366High", 2.0},
            {"ClassSpEdNpNs56366High", 1.0}},
           {{"TotalADAElementary", "5.5"}, {"TotalADAHigh", "2"}, {"ClassTotalADAElementary", "0"},
            {"ClassTotalADAHigh", "1"}}}}},
        {"RocpHandicapped", "SE_SDCOE_ROCPH", "SE_SDCOE_ROCPH",
         {{{{"ADA_HADICAPPED_PERSONS", 1.5}, {"ADA_DEAF_PERSONS", 2.25}, {"ADA_ORTHO_HANDICAP", 0.25},
            {"EXP_HADICAPPED_PERSONS", 1000.0}, {"EXP_DEAF_PERSONS", kNull}},
           {{"ADA_Tot", "4"}, {"Exp_Tot", nullptr}}}}},
        {"GatePupils", "GATE_ALL", "GATE_ALL",
         {{{{"NO_PUPILS_ONE_SEMESTER", int32_t(12)}, {"NO_PUPILS_TWO_SEMESTER", int32_t(5)}},
           {{"TotalADAElementary", "17"}}}}},
        // County-program charter: hours only; apprentice hours and the high K-4 reading cell count nowhere.
        {"CountyProgramCharterHours", "SciCs", "SCICS",
         {{{{"GradesK4IntensiveReadingElementary", int32_t(15)}, {"ELEM_SUMMERSCHL_RET_7TO9", int32_t(5)},
            {"ApprenticeHoursPursuantElementary", int32_t(99)}, {"GradesK4IntensiveReadingHigh", int32_t(88)},
            {"HIGH_SUMMERSCHL_RET_7TO9", int32_t(3)}, {"GradesKto12CoreInstructionHigh", int32_t(4)},
            {"Grades712RemedialInstructionHigh", int32_t(5)}, {"ApprenticeHoursPursuantHigh", int32_t(77)}},
           {{"ELEM_SUPPL_INS_HR_TOT", "20"}, {"HIGH_SUPPL_INS_HR_TOT", "12"}}}}},
        // Line C-8 with every term: the seven elementary and three high-school cells.
        {"CountyProgramCharterAllHours", "SciCs", "SCICS",
         {{{{"GradesKto12CoreInstructionElementary", int32_t(100)}, {"GradesK4IntensiveReadingElementary", int32_t(20)},
            {"ELEM_SUMMERSCHL_7TO8_INT_PGM", int32_t(5)}, {"ELEM_SUMMERSCHL_RET_7TO9", int32_t(15)},
            {"ELEM_SUMMERSCHL_RET_2TO6", int32_t(40)}, {"ELEM_SUMMERSCHL_STAR_2TO6", int32_t(30)},
            {"Grades712RemedialInstructionElementary", int32_t(10)}, {"ApprenticeHoursPursuantElementary", int32_t(99)},
            {"GradesKto12CoreInstructionHigh", int32_t(12)}, {"HIGH_SUMMERSCHL_RET_7TO9", int32_t(300)},
            {"Grades712RemedialInstructionHigh", int32_t(48)}, {"ApprenticeHoursPursuantHigh", int32_t(77)}},
           {{"ELEM_SUPPL_INS_HR_TOT", "220"}, {"HIGH_SUPPL_INS_HR_TOT", "360"}}}}},

        // Tax forms: every term added, a negative one included.
        {"PropertyTaxRows", "Tax", "Tax",
         {{{{"TaxType", int32_t(0)}, {"HOX", 12.5}, {"PriorYearRestrictedMonie", 7.5}}, {{"Total", "20"}}},
          {{{"Secured", 1000.0}, {"Unsecured", 200.0}, {"EducationalRevenueAugmentationFund", -300.0}},
           {{"Total", "900"}}},
          {{{"RES_SCHOOL_DISTRICT_ID", int32_t(10002)}, {"SupplementalTax", 55.0}, {"DistributionTimberYieldTax", kNull}},
           {{"Total", nullptr}}}}},
        {"MiscellaneousTaxRows", "TaxMisc", "TaxMisc",
         {{{{"RoyaltiesBonuses", kNull}, {"FederalStateCountyLieuofTaxe", 10.0}}, {{"Total", nullptr}}},
          {{{"RES_SCHOOL_DISTRICT_ID", int32_t(10002)}, {"RoyaltiesBonuses", 150.5},
            {"FederalStateCountyLieuofTaxe", 49.5}},
           {{"Total", "200"}}}}},
    };
    // The table is a local static, built on the first call and alive until the program ends, so
    // returning a reference to it is valid.
    return cases;
}

// Holds no state. Each case makes its own directory, database and engine inside the test body, so
// cases can run alone or in any order.
class FormTotals : public ::testing::TestWithParam<TotalsCase> {};

// Every total of the form on every row, the recordset back on the row it stood on, the totals
// in the caller's rows only, and each total of a type its column takes.
TEST_P(FormTotals, FillsEveryTotalOfEveryRow) {
    // The steps build on each other: plant the old totals, compute on an open recordset, compare
    // in memory, look at the untouched database, then submit and compare what was stored.
    const TotalsCase& c = GetParam();
    // Declared before the database and the recordsets, so it is destroyed after them, when nothing
    // uses the file any more.
    corvanta::testing::TempDir dir;
    auto db = corvanta::testing::makeSchemaDatabase(dir.file("forms.db"), kFormSchemas);
    // Rows go in through withOldTotals, so every total starts at 999 unless the case gives it
    // another value.
    for (const auto& row : c.rows) corvanta::testing::insertRow(*db, c.table, withOldTotals(row.totals, row.cells), c.fill);
    auto rs = corvanta::testing::openTable(*db, c.table);
    // Stops here if the table does not hold exactly the rows of the case. The loops below step
    // through records and cases together and would otherwise compare the wrong pairs.
    ASSERT_EQ(rs->recordCount(), static_cast<int>(c.rows.size()));
    // Puts the cursor on the last row before the call. In a case with two rows the engine has to
    // begin with the first row although the cursor stands on the second, and has to bring it back
    // afterwards.
    rs->moveLast();

    auto engine = corvanta::testing::loadCalculationEngine();
    // An assertion and not an expectation, because the engine pointer is used right after it.
    ASSERT_NE(engine, nullptr);
    engine->setConnectionString(connectStringFor(dir.file("forms.db")));
    // A named copy, so that a change the engine makes to its argument, such as putting it in
    // capitals, can be seen below.
    std::string code = c.code;
    EXPECT_EQ(engine->Calculate(code, *rs, nullptr), kCalculateDone);
    EXPECT_EQ(code, c.code) << "the table code is the caller's";
    // The cursor was left on the last row, whose position equals the record count as positions
    // start at 1. For two rows the value must be 2; a cursor left on the first row gives 1.
    EXPECT_EQ(rs->absolutePosition(), rs->recordCount());

    // Needed because the cursor stands on the last row after the call, while the cases are listed
    // from the first.
    rs->moveFirst();
    for (const auto& row : c.rows) {
        // Expectations let the loop run on, so one run reports all wrong totals of the form, with
        // column and row.
        for (const auto& t : row.totals)
            EXPECT_EQ(shown(rs->value(t.column)), t.text ? t.text : "Null") << t.column << " of row " << rs->absolutePosition();
        // Keeps the recordset in step with the list of cases; without it each RowCase would be
        // held against the same record.
        rs->moveNext();
    }

    // Nothing reached the database; the caller's write-back stores the totals as computed.
    auto stored = corvanta::testing::openTable(*db, c.table);
    // Read through a second recordset while the first still holds the computed totals. The old
    // value must still be found here, which shows that the engine changed the caller's recordset
    // and not the table.
    EXPECT_EQ(shown(stored->value(c.rows[0].totals[0].column)), "999");
    // The write-back is the caller's step. It has to come after the check for 999, which would
    // fail once the totals are stored.
    rs->submit(*db);
    // Opened again to read what the table holds now, since the recordset opened before the submit
    // was filled with the old values.
    stored = corvanta::testing::openTable(*db, c.table);
    // The same expectations as before the submit. A column that rounded, cut or refused a computed
    // total would give another text here although the comparison in memory had passed.
    for (const auto& row : c.rows) {
        for (const auto& t : row.totals) EXPECT_EQ(shown(stored->value(t.column)), t.text ? t.text : "Null") << t.column;
        stored->moveNext();
    }
}

// Names each instance after its case, so that a failure shows the name and a single case can be
// picked with a test filter. GoogleTest refuses duplicate names within a suite.
INSTANTIATE_TEST_SUITE_P(Forms, FormTotals, ::testing::ValuesIn(totalsCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// With every cell of a row at 1, each total is the number of lines it adds, as the forms count
// them: a line left out, added twice or taken from another span shows.
struct LineCount {
    // Has no separate name field: the table names the test instance, so a table can stand in the
    // list once only.
    const char* code;
    const char* table;
    // The column of a total and the number of cells it must add. The total columns start at 1 like
    // the rest of the row, and the smallest count in the list is 2, so a total that was never
    // written is noticed as well.
    std::vector<std::pair<const char*, int>> totals;
};

class TotalLineCounts : public ::testing::TestWithParam<LineCount> {};

// With all terms at 1, a total of 15 lines reads 14 if a line is missing and 16 if one is added
// twice. The count does not tell which lines were added; the worked cases above do that with
// distinct amounts.
TEST_P(TotalLineCounts, EachTotalAddsItsLinesOnce) {
    const LineCount& c = GetParam();
    corvanta::testing::TempDir dir;
    auto db = corvanta::testing::makeSchemaDatabase(dir.file("forms.db"), kFormSchemas);
    // No cells are given, so the fill of 1 reaches terms, totals and the cells that belong to no
    // total alike. A cell wrongly taken into a total therefore raises it by 1.
    corvanta::testing::insertRow(*db, c.table, {}, 1);
    auto rs = corvanta::testing::openTable(*db, c.table);
    // No connection string is set in this test. The totals are expected to come from the cells of
    // the recordset alone.
    auto engine = corvanta::testing::loadCalculationEngine();
    ASSERT_NE(engine, nullptr);
    std::string code = c.code;
    ASSERT_EQ(engine->Calculate(code, *rs, nullptr), kCalculateDone);
    // The comparison is on text, so a total must read "15" and not "15.0".
    for (const auto& [total, lines] : c.totals) EXPECT_EQ(shown(rs->value(total)), std::to_string(lines)) << total;
}

// The counts agree with the worked cases. For SCICS seven elementary cells give 100 + 20 + 5 + 15
// + 40 + 30 + 10 = 220 there and 7 here. For ATTCSBGCOE the total named High has six lines and the
// one named Elementary three, the same crossing as in the county cases. When a form gains or loses
// a line, both places have to change.
INSTANTIATE_TEST_SUITE_P(
    Forms, TotalLineCounts,
    ::testing::Values(
        LineCount{"ATT_SD", "ATT_SD",
                  {{"Elem_ADA_Tot", 15}, {"High_ADA_Tot", 18}, {"Elem_SummerSchl_Hr_Tot", 7}, {"High_SummerSchl_Hr_Tot", 3}}},
        LineCount{"ATT_SD_BS", "ATT_SD_BS", {{"Elem_ADA_Tot", 15}, {"High_ADA_Tot", 18}}},
        LineCount{"ATT_SD_SUPP", "ATT_SD_SUPP", {{"Elem_ADA_Tot", 15}, {"High_ADA_Tot", 18}}},
        LineCount{"ATT_CS_RL", "ATT_CS_RL",
                  {{"Elem_ADA_Tot", 10}, {"High_ADA_Tot", 7}, {"ClassTotElem", 10}, {"ClassTotHigh", 7},
                   {"NRES_ELEM_ADA_TOT", 10}, {"NRES_HIGH_ADA_TOT", 7}, {"ClassTotNRElem", 10}, {"ClassTotNRHigh", 7},
                   {"ELEM_SUPPL_INS_HR_TOT", 7}, {"HIGH_SUPPL_INS_HR_TOT", 3}}},
        LineCount{"ATT_CS_BG_U", "ATT_CS_BG_U",
                  {{"RES_ELEM_ADA_TOT", 16}, {"RES_HIGH_ADA_TOT", 4}, {"ClassTotElem", 16}, {"ClassTotHigh", 4},
                   {"ELEM_SUPPL_INS_HR_TOT", 6}, {"HIGH_SUPPL_INS_HR_TOT", 3}}},
        LineCount{"ATTCSBGCOE", "ATTCSBGCOE",
                  {{"ADATotalsElementary", 16}, {"ADATotalshigh", 4}, {"ClassTotElem", 16}, {"ClassTotHigh", 4},
                   {"TotalSupplementalInstructionalHoursHigh", 6}, {"TotalSupplementalInstructionalHoursElementary", 3}}},
        LineCount{"ATTCOECCSE", "ATTCOECCSE", {{"TotalADAElementary", 7}, {"TotalADAHigh", 7}}},
        LineCount{"ATTCOECHCCSE", "ATTCOECHCCSE",
                  {{"TotalADAElementary", 7}, {"TotalADAHigh", 7}, {"ClassTotalADAElementary", 7}, {"ClassTotalADAHigh", 7}}},
        LineCount{"SE_SDCOE_ROCPH", "SE_SDCOE_ROCPH", {{"ADA_Tot", 3}, {"Exp_Tot", 3}}},
        LineCount{"GATE_ALL", "GATE_ALL", {{"TotalADAElementary", 2}}},
        LineCount{"SCICS", "SCICS", {{"ELEM_SUPPL_INS_HR_TOT", 7}, {"HIGH_SUPPL_INS_HR_TOT", 3}}},
        LineCount{"TAX", "Tax", {{"Total", 10}}}, LineCount{"TAXMISC", "TaxMisc", {{"Total", 2}}}),
    [](const auto& info) { return std::string(info.param.table); });

// The two residence forms are one calculation: identical rows give identical totals.
TEST(FormTotalsShared, BasicAidChoiceAndSupplementAgree) {
    corvanta::testing::TempDir dir;
    auto db = corvanta::testing::makeSchemaDatabase(dir.file("forms.db"), kFormSchemas);
    // Two terms for each total: 12.125 + 0.375 = 12.5 for elementary and 3.5 + 1 = 4.5 for high
    // school. These fractions are exact in binary, so no rounding can blur the comparison.
    const Cells cells = {{"Elem_RegSchl_Grade4to6", 12.125}, {"Elem_Ext_Year_NonPub_56836", 0.375},
                         {"High_Ext_Year_NonPub_56366", 3.5}, {"High_Adult_Edu_Not_Concurr", 1.0}};
    corvanta::testing::insertRow(*db, "ATT_SD_BS", cells);
    corvanta::testing::insertRow(*db, "ATT_SD_SUPP", cells);
    auto engine = corvanta::testing::loadCalculationEngine();
    ASSERT_NE(engine, nullptr);
    auto bs = corvanta::testing::openTable(*db, "ATT_SD_BS");
    auto supp = corvanta::testing::openTable(*db, "ATT_SD_SUPP");
    // One engine computes both forms, one after the other, so the second result also shows that
    // nothing of the first call is carried over into it.
    std::string code = "ATT_SD_BS";
    ASSERT_EQ(engine->Calculate(code, *bs, nullptr), kCalculateDone);
    code = "ATT_SD_SUPP";
    ASSERT_EQ(engine->Calculate(code, *supp, nullptr), kCalculateDone);
    // The totals are asked for in capitals here and in mixed case in the tables above, so the
    // recordset has to find a column whatever the case of its name.
    for (const char* total : {"ELEM_ADA_TOT", "HIGH_ADA_TOT"}) {
        EXPECT_EQ(shown(bs->value(total)), shown(supp->value(total))) << total;
    }
    // The fixed figures are needed beside the comparison: two totals that were both Null, or both
    // 0, would agree with each other and pass the loop.
    EXPECT_EQ(shown(bs->value("ELEM_ADA_TOT")), "12.5");
    EXPECT_EQ(shown(bs->value("HIGH_ADA_TOT")), "4.5");
}

}  // namespace

}  // namespace calc_totals_test
