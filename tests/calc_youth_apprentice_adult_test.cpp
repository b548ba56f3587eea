// The three program fundings of districts and county offices computed beside the district revenue
// limit: high-risk youth, apprenticeship and county adult education, through the loaded engine on
// SQLite files of the program's schema, with figures worked out by hand.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engines/interface/convert.h"
#include "engines/interface/params.h"
#include "support/calc_fixture.h"
#include "support/sql_fixture.h"
#include "support/temp_dir.h"

namespace calc_youth_apprentice_adult_test {

using namespace corvanta;
using corvanta::testing::Cells;
using corvanta::testing::insertRow;

namespace {

// The tests follow one pattern: store the input forms and rates, call run with a table code and an
// output table, then read the computed columns with at. A result of -1 means the calculation was
// done and 0 that it failed. Tests that loop over cases call restart first in each pass, so that
// rows of the pass before cannot serve as input.
class LeaProgramFunding : public corvanta::testing::CalcEngineTest {
protected:
    // HighRiskYouthBP, ApprenticePgm and CountyAdultEd receive results; the other tables are
    // inputs. An input left out here would be a missing table, which is not the same as the
    // missing rows some tests are about.
    void SetUp() override {
        openSchemaDatabase("programs", {"030_param.sql", "040_preload.sql", "200_att_sd.sql", "355_attcoe.sql",
                                        "441_districtlimitk12.sql", "460_countyrevenuelimitformo.sql", "470_aecoe.sql",
                                        "471_highriskyouth.sql", "595_highriskyouthbp.sql", "596_apprenticepgm.sql",
                                        "597_countyadulted.sql"});
    }

    // First time offenders: 100 academic hours at 10, 20 + 30 non-academic hours at 5 (1250 on
    // hours); 730 days of enrollment (2 student years) at 800 (program cap 1600).
    void youthInputs(const Cells& extra = {}) {
        // First-time and transitioning youth get the same rates, so a difference between the two
        // results comes from the form and the grant caps.
        row("Param", {{"HRiskAcaPerHrFT", 10.0}, {"HRiskNonAcaPerHrFT", 5.0}, {"HRiskEnrCapFT", 800.0},
                      {"HRiskAcaPerHrTY", 10.0}, {"HRiskNonAcaPerHrTY", 5.0}, {"HRiskEnrCapTY", 800.0}});
        Cells form = {{"NumberOfSchDaysFT", 180.0}, {"SuppAcademicHoursFT", 100.0}, {"NonAcademicHoursInsDaysFT", 20.0},
                      {"NonAcademicHoursNonInsDaysFT", 30.0}, {"DaysOfEnrollmentFT", 730.0}};
        // Extra cells go behind the standard ones, so a column given twice must end with the later
        // value. A case that passes 40 academic hours relies on this: it expects 400 and not the
        // 1000 of the standard 100 hours.
        form.insert(form.end(), extra.begin(), extra.end());
        filled("HighRiskYouth", form);
    }
};

// ---------------------------------------------------------------------------------------------
// High-risk youth

TEST_F(LeaProgramFunding, YouthWorkedFirstTimeOffenders) {
    youthInputs();
    // The grant cap for first-time offenders lies above both other limits, so the hours decide:
    // the least of 1250, 1600 and 5000 is 1250.
    preload(3, {{"GrantAwardCapFT", 5000.0}, {"GrantAwardCapTY", 250.5}});
    ASSERT_EQ(run("HighRiskYouthBP", "HighRiskYouthBP"), -1);
    EXPECT_EQ(at("NumberOfSchDaysFT"), "180");
    EXPECT_EQ(at("FundingSuppAcademicHoursFT"), "1000");
    EXPECT_EQ(at("TotNonAcademicSuppHoursFT"), "50");
    EXPECT_EQ(at("FundingNonAcademicSuppHoursFT"), "250");
    EXPECT_EQ(at("TotalFundingonHoursFT"), "1250");
    EXPECT_EQ(at("GrantAwardCapFT"), "5000");
    EXPECT_EQ(at("StudentYearsFT"), "2");
    EXPECT_EQ(at("ProgramCapFT"), "1600");
    EXPECT_EQ(at("TotalFundingFT"), "1250");
    EXPECT_EQ(at("GrantAwardCapTY"), "250") << "a half goes to the even whole number";
    EXPECT_EQ(at("TotalFundingTY"), "0") << "no transitioning youth";
}

// The two Preload rows differ only in period and cap, so the cap that comes out tells which row
// was read. Period 3 is taken for the text SchoolDistrict in any case, and also when there is no
// item or no collection. An item that is present with another text, or with Null, leads to period
// 2.
TEST_F(LeaProgramFunding, YouthUserGroupChoosesThePreloadRow) {
    struct Case {
        const char* what;
        // Keeps a missing item apart from an item holding Null, because the two give different
        // caps: 3000 without the item, 2000 with Null.
        std::optional<Value> group;  // nullopt: no item
        bool params;
        const char* cap;
    } cases[] = {
        {"SchoolDistrict", Value("SchoolDistrict"), true, "3000"},
        {"upper case", Value("SCHOOLDISTRICT"), true, "3000"},
        {"lower case", Value("schooldistrict"), true, "3000"},
        {"County", Value("County"), true, "2000"},
        {"any other text", Value("Charter"), true, "2000"},
        {"Null", Value::null(), true, "2000"},
        {"no item", std::nullopt, true, "3000"},
        {"no collection", std::nullopt, false, "3000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        youthInputs();
        preload(3, {{"GrantAwardCapFT", 3000.0}});
        preload(2, {{"GrantAwardCapFT", 2000.0}});
        Params params;
        if (c.group) params.Add("UserGroup", *c.group);
        ASSERT_EQ(run("HIGHRISKYOUTHBP", "HighRiskYouthBP", {}, c.params ? &params : nullptr), -1);
        EXPECT_EQ(at("GrantAwardCapFT"), c.cap);
    }
}

// Funding is the least of hours × 10, student years × 800 and the grant cap. Student years are
// days / 365 rounded to two places before they are multiplied: 100 days give 0.27 and 216, where
// the unrounded quotient would give about 219. A Null grant cap counts as 0 and so takes the whole
// funding away.
TEST_F(LeaProgramFunding, YouthLeastOfThreeWithTies) {
    struct Case {
        const char* what;
        double academicHours;  // at 10 an hour, no non-academic hours
        double days;           // at 800 a student year
        Value grantCap;
        const char* studentYears;
        const char* total;
    } cases[] = {
        {"hours tie the program cap", 40, 182.5, Value(800.0), "0.5", "400"},
        {"program cap ties the grant cap", 90, 273.75, Value(600.0), "0.75", "600"},
        {"grant cap the least", 90, 365, Value(600.0), "1", "600"},
        {"100 days round to 0.27 student years", 90, 100, Value(5000.0), "0.27", "216"},
        {"Null grant cap", 90, 365, Value::null(), "1", "0"},
        {"grant cap of 251.5", 90, 365, Value(251.5), "1", "252"},
        {"grant cap of 250.5: a whole-number column takes the even neighbour", 90, 365, Value(250.5), "1", "250"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // The standard form has 20 and 30 non-academic hours; both are set to 0 so that the
        // academic hours alone make up the hours funding.
        youthInputs({{"SuppAcademicHoursFT", c.academicHours}, {"NonAcademicHoursInsDaysFT", 0.0},
                     {"NonAcademicHoursNonInsDaysFT", 0.0}, {"DaysOfEnrollmentFT", c.days}});
        preload(3, {{"GrantAwardCapFT", c.grantCap}});
        ASSERT_EQ(run("HIGHRISKYOUTHBP", "HighRiskYouthBP"), -1);
        EXPECT_EQ(at("StudentYearsFT"), c.studentYears);
        EXPECT_EQ(at("TotalFundingFT"), c.total);
    }
}

TEST_F(LeaProgramFunding, YouthMissingRows) {
    youthInputs();
    // A missing Preload row is not a failure: the grant cap becomes 0, and as the least of the
    // three amounts it sets the funding to 0.
    ASSERT_EQ(run("HIGHRISKYOUTHBP", "HighRiskYouthBP"), -1) << "no Preload row";
    EXPECT_EQ(at("GrantAwardCapFT"), "0");
    EXPECT_EQ(at("TotalFundingFT"), "0");

    restart();
    preload(3, {{"GrantAwardCapFT", 3000.0}});
    row("Param", {{"HRiskAcaPerHrFT", 10.0}});
    EXPECT_EQ(run("HIGHRISKYOUTHBP", "HighRiskYouthBP"), 0) << "no high-risk youth form";
    EXPECT_EQ(at("NumberOfSchDaysFT"), "Null");

    // Lines are written as they are computed, and a failure does not take them back. Without the
    // Param row the hours copied from the form stay in the row, while the first amount that needs
    // a rate is still Null.
    restart();
    filled("HighRiskYouth", {{"NumberOfSchDaysFT", 180.0}, {"SuppAcademicHoursFT", 100.0}});
    EXPECT_EQ(run("HIGHRISKYOUTHBP", "HighRiskYouthBP"), 0) << "no Param row";
    EXPECT_EQ(at("SuppAcademicHoursFT"), "100") << "lines 1 and 2 written before the rate";
    EXPECT_EQ(at("FundingSuppAcademicHoursFT"), "Null");
}

TEST_F(LeaProgramFunding, YouthEveryRowReadsItsOwnForm) {
    youthInputs();
    filled("HighRiskYouth", {{"SCHOOL_DISTRICT_ID", 10002}, {"SuppAcademicHoursFT", 7.0}});
    preload(3, {{"GrantAwardCapFT", 5000.0}});
    // The row of the second district is stored beforehand and run brings the first, so one call
    // has to compute two rows, each from the form with its own key.
    row("HighRiskYouthBP", {{"SCHOOL_DISTRICT_ID", 10002}});
    ASSERT_EQ(run("HIGHRISKYOUTHBP", "HighRiskYouthBP"), -1);
    rows->moveFirst();
    EXPECT_EQ(at("SuppAcademicHoursFT"), "100");
    EXPECT_EQ(at("TotalFundingFT"), "1250");
    rows->moveNext();
    EXPECT_EQ(at("SuppAcademicHoursFT"), "7");
    EXPECT_EQ(at("TotalFundingFT"), "0") << "no Preload row of its own";
}

// ---------------------------------------------------------------------------------------------
// Apprenticeship

TEST_F(LeaProgramFunding, ApprenticeshipDistrict) {
    // Cap and hours are rounded to whole hours first, and the rest is built on the rounded
    // figures: 100.4 becomes 100, 120.5 becomes 121, the lesser 100 is allowed, 100 × 4.86 = 486
    // is paid and 121 - 100 = 21 is excess. Halves go up here, 364.5 to 365, unlike the grant cap
    // of the youth program, where 250.5 becomes 250.
    struct Case {
        const char* what;
        Value cap;
        Value hours;
        // False stores neither form. The result is then done with zeros, while the rate of 4.86 is
        // still written.
        bool formRows;
        const char* capHours, *actual, *allowed, *funding, *excess;
    } cases[] = {
        {"hours above the cap", Value(100.4), Value(120.5), true, "100", "121", "100", "486", "21"},
        {"hours below the cap", Value(100.0), Value(30.0), true, "100", "30", "30", "146", "0"},
        // A cap of 100.5 hours and 75 hours at 4.86 (364.5): halves go up.
        {"cap and funding at a half", Value(100.5), Value(75.0), true, "101", "75", "75", "365", "0"},
        {"hours equal to the cap", Value(100.0), Value(100.0), true, "100", "100", "100", "486", "0"},
        {"Null cap", Value::null(), Value(30.0), true, "0", "30", "0", "0", "30"},
        {"no rows", Value(), Value(), false, "0", "0", "0", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // A district code that does not begin with 10, which would make it a county office's.
        const Cells district = {{"SCHOOL_DISTRICT_ID", 61001}};
        if (c.formRows) {
            row("DistrictLimitK12", {{"SCHOOL_DISTRICT_ID", 61001}, {"AppPgmCapHrs", c.cap}});
            // The 1000 elementary hours must not count. Adding them would turn the 121 actual
            // hours of the first case into 1121.
            row("ATT_SD", {{"SCHOOL_DISTRICT_ID", 61001}, {"HIGH_APPRENTICE_HR", c.hours}, {"ELEM_APPRENTICE_HR", 1000.0}});
        }
        ASSERT_EQ(run("ApprenticePgm", "ApprenticePgm", district), -1);
        EXPECT_EQ(at("PgmCapHr"), c.capHours);
        EXPECT_EQ(at("PgmActHr"), c.actual);
        EXPECT_EQ(at("AllowedHr"), c.allowed);
        EXPECT_EQ(at("FundRatePerHr"), "4.86");
        EXPECT_EQ(at("Funding"), c.funding);
        EXPECT_EQ(at("ExcessHr"), c.excess);
    }
}

TEST_F(LeaProgramFunding, ApprenticeshipCountyOffice) {
    const Cells office = {{"SCHOOL_DISTRICT_ID", 10074}};
    // Puts the office's key in front of the given cells. The argument is taken by value, so the
    // lists at the calls stay as they are.
    auto with = [&](Cells cells) {
        cells.insert(cells.begin(), office.begin(), office.end());
        return cells;
    };
    row("CountyRevenueLimitFormO", with({{"AppPgmCapHrs", 50.0}}));
    // A county office counts elementary and high hours together: 20 + 40 = 60 against a cap of 50,
    // so 50 hours are paid at 4.86, which is 243, and 10 are excess.
    row("AttCoe", with({{"ApprenticeHoursPursuantElementary", 20.0}, {"ApprenticeHoursPursuantHigh", 40.0}}));
    // The district forms of the same key are not read for a county office.
    row("DistrictLimitK12", with({{"AppPgmCapHrs", 1000.0}}));
    row("ATT_SD", with({{"HIGH_APPRENTICE_HR", 1000.0}}));
    Params params;
    // Says SchoolDistrict although the key is a county office's. The county forms must still be
    // used, so the choice follows the district code and not the user group.
    params.Add("UserGroup", Value("SchoolDistrict"));
    ASSERT_EQ(run("APPRENTICEPGM", "ApprenticePgm", office, &params), -1);
    EXPECT_EQ(at("PgmCapHr"), "50");
    EXPECT_EQ(at("PgmActHr"), "60");
    EXPECT_EQ(at("AllowedHr"), "50");
    EXPECT_EQ(at("Funding"), "243");
    EXPECT_EQ(at("ExcessHr"), "10");

    // With one of the two hour cells Null their sum is Null, and so is everything derived from it.
    // The call still answers done, and the cap, which does not depend on the hours, is written.
    db->execute("UPDATE AttCoe SET ApprenticeHoursPursuantHigh = NULL");
    // Removes the output row of the first run, so that the values read next belong to the new one.
    db->execute("DELETE FROM ApprenticePgm");
    ASSERT_EQ(run("APPRENTICEPGM", "ApprenticePgm", office), -1);
    EXPECT_EQ(at("PgmCapHr"), "50");
    EXPECT_EQ(at("PgmActHr"), "Null");
    EXPECT_EQ(at("AllowedHr"), "Null");
    EXPECT_EQ(at("Funding"), "Null");
    EXPECT_EQ(at("ExcessHr"), "Null");
}

// ---------------------------------------------------------------------------------------------
// County adult education

TEST_F(LeaProgramFunding, CountyAdultEducation) {
    // The funded ADA is the lesser of the actual ADA and a cap worked back from the prior year's
    // entitlement; the revenue is that figure × 3. For 150 the cap of 122.4 holds and gives 367.2.
    // Two allocation rows of 40 and 35 are added to 75 before the comparison and give 225.
    struct Case {
        const char* what;
        std::vector<double> ada;
        const char* adultAda, *funded, *revenue;
    } cases[] = {
        {"ADA above the cap", {150.0}, "150", "122.4", "367.2"},
        {"ADA below the cap", {100.0}, "100", "100", "300"},
        {"ADA equal to the cap", {122.4}, "122.4", "122.4", "367.2"},
        {"two allocation rows", {40.0, 35.0}, "75", "75", "225"},
        {"no allocation rows", {}, "0", "0", "0"},
    };
    const Cells office = {{"SCHOOL_DISTRICT_ID", 10074}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        row("Param", {{"AdultEdRate", 3.0}, {"EstAdjFActor", 1.02}, {"PYAdultEdRate", 2.5}});
        preload(2, {{"SCHOOL_DISTRICT_ID", 10074}, {"PYAdultEntitlement", 300.0}});
        // Counted up before use, so the allocation rows of one office get the residences 61001 and
        // 61002 and differ in more than their ADA.
        int residence = 61000;
        for (double ada : c.ada)
            row("AeCoe", {{"SCHOOL_DISTRICT_ID", 10074}, {"RES_SCHOOL_DISTRICT_ID", ++residence}, {"ADA", ada}});
        ASSERT_EQ(run("CountyAdultEd", "CountyAdultEd", office), -1);
        EXPECT_EQ(at("PyAdltEdEntit"), "300");
        EXPECT_EQ(at("FundAdltCapAda"), "122.4") << "300 × 1.02 / 2.5";
        EXPECT_EQ(at("AdultEdADA"), c.adultAda);
        EXPECT_EQ(at("FundedAdltAda"), c.funded);
        EXPECT_EQ(at("AdultEdRev"), c.revenue);
    }
}

TEST_F(LeaProgramFunding, CountyAdultEducationFailures) {
    const Cells office = {{"SCHOOL_DISTRICT_ID", 10074}};
    // The prior-year rate divides the entitlement, so 0 must end in a result of 0. The ADA was
    // written before that step and stays, while the cap remains Null.
    row("Param", {{"AdultEdRate", 3.0}, {"EstAdjFActor", 1.02}, {"PYAdultEdRate", 0.0}});
    preload(2, {{"SCHOOL_DISTRICT_ID", 10074}, {"PYAdultEntitlement", 300.0}});
    EXPECT_EQ(run("COUNTYADULTED", "CountyAdultEd", office), 0) << "a prior-year rate of 0";
    EXPECT_EQ(at("AdultEdADA"), "0") << "written before the division";
    EXPECT_EQ(at("FundAdltCapAda"), "Null");

    restart();
    // All rates are valid now, so the failure can come only from the missing Preload row. The
    // youth program treats the same gap as a cap of 0 and goes on; this one fails.
    row("Param", {{"AdultEdRate", 3.0}, {"EstAdjFActor", 1.02}, {"PYAdultEdRate", 2.5}});
    EXPECT_EQ(run("COUNTYADULTED", "CountyAdultEd", office), 0) << "no Preload row";
}

TEST_F(LeaProgramFunding, EmptyRecordsetsAnswerDone) {
    for (const char* code : {"HIGHRISKYOUTHBP", "APPRENTICEPGM", "COUNTYADULTED"}) {
        SCOPED_TRACE(code);
        // The engine is called directly, as run would supply an output row. With no rows to
        // compute there is no use for rates or forms, so their absence is no failure, and one
        // empty table can serve for all three codes.
        rows = corvanta::testing::openTable(*db, "CountyAdultEd");
        std::string name = code;
        EXPECT_EQ(engine->Calculate(name, *rows, nullptr), -1);
    }
}

}  // namespace

}  // namespace calc_youth_apprentice_adult_test
