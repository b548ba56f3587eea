// Whether an entry screen applies to the current LEA: the decision tables of the charter forms,
// of the district forms of an all-charter district and of the necessary small school forms, on
// the demo state of Vardenne with the facts each case needs written into its directory rows.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "engines/interface/vb_error.h"
#include "engines/interface/recordset.h"
#include "mainwin/applicability.h"
#include "support/program_db_fixture.h"

namespace applicability_test {
using namespace corvanta;
using namespace corvanta::testing;
namespace {

// The candidates that charterFormsThatApply tries. A charter form missing from this list can never
// appear in a result, so a new form has to be added here as well as to the expected sets.
const std::vector<std::string> kCharterForms = {"EDS_CS", "CS_BA", "ATT_CS_RL", "ATT_CS_BG_U",
                                                "ATTCOECHCCSE", "SCICS", "ATTCSBGCOE"};
using Names = std::set<std::string>;

// The demo charter school Dunmere Academy (Brannoch county, Dunmere Unified).
constexpr int32_t kCounty = 7, kDistrict = 61004, kSchool = 730003;

class ApplicabilityTest : public ProgramDbFixture {
protected:
    // Writes into the application's shared GlobalParam and returns a reference to that same
    // object, so a later call also changes what an earlier reference shows. Year and period go
    // back to 2003 and 1 on every call, so a test that needs others sets them afterwards.
    // AllCharterDistrict is left as it was.
    GlobalParam& context(int32_t county, int32_t district, int32_t school, const std::string& districtType = "UNIFIED") {
        GlobalParam& g = app().gGlobalParam;
        g.ReportYear = 2003;
        g.ReportPeriod = 1;
        g.CountyID = county;
        g.DistrictID = district;
        g.SchoolId = school;
        g.DistrictType = districtType;
        return g;
    }

    // The charter school's three facts; a missing one is Null.
    void charterFacts(const Value& type, const Value& fill, const Value& funding) {
        // The placeholders bind in order: three facts, then the three key parts. All three facts
        // are overwritten each time, so no case inherits one from the case before it. Being an
        // update, it needs the school's 2003 row to exist already.
        exec("update QEL_LEAS set CHARTER_TYPE = ?, CS_BA_CHARTER_FILL_BY_DIST = ?, CharterFundingType = ? "
             "where FISCAL_YEAR = 2003 and COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ?",
             {type, fill, funding, Value(kCounty), Value(kDistrict), Value(kSchool)});
    }

    // Asks about each candidate in turn and collects the accepted names. Comparing whole sets
    // makes a test fail on a form that applies wrongly as well as on one that is missing, whatever
    // the order.
    Names charterFormsThatApply(const GlobalParam& g) {
        Names names;
        for (const auto& name : kCharterForms)
            if (IsCharterFormApplicable(name, g)) names.insert(name);
        return names;
    }
};

const Value kNull = Value::null();

// One row of the decision table: the facts for the directory row, the district type for the
// context and the exact set of forms expected.
struct CharterCase {
    const char* what;
    Value type, fill, funding;
    const char* districtType;
    Names expected;
};

TEST_F(ApplicabilityTest, CharterFormsFollowTypeFillFlagFundingTypeAndDistrictType) {
    const Names none;
    const Names countyOfficeForms{"EDS_CS", "ATTCOECHCCSE", "SCICS", "ATTCSBGCOE"};
    // Neighbouring rows mostly differ in one input, so a failure points at the rule concerned.
    // With type 6 and funding D, changing UNIFIED to UNIF drops only ATT_CS_BG_U. With type 2 and
    // funding L, a fill flag of -1 leaves only CS_BA, while a Null flag leaves nothing. Types 1
    // and 5 get the four county office forms even with funding X or Null. Funding is compared by
    // exact case: type 2 gets nothing with N but three forms with n.
    const CharterCase cases[] = {
        {"type 6, funding N: revenue limit only", 6, 0, "N", "UNIFIED", {"ATT_CS_RL"}},
        {"type 6, funding D", 6, 0, "D", "UNIFIED", {"EDS_CS", "CS_BA", "ATT_CS_BG_U"}},
        {"type 6, funding L", 6, 0, "L", "UNIFIED", {"EDS_CS", "CS_BA", "ATT_CS_BG_U"}},
        {"type 6, funding X", 6, 0, "X", "UNIFIED", none},
        {"type 6, funding D, district type UNIF", 6, 0, "D", "UNIF", {"EDS_CS", "CS_BA"}},
        {"type 2, funding L, elementary", 2, 0, "L", "ELEMENTARY", {"EDS_CS", "CS_BA", "ATT_CS_BG_U"}},
        {"type 3, funding L, high", 3, 0, "L", "HIGH", {"EDS_CS", "CS_BA", "ATT_CS_BG_U"}},
        {"type 4, funding L, empty district type", 4, 0, "L", "", {"EDS_CS", "CS_BA"}},
        {"type 4, funding L, district type in lower case", 4, 0, "L", "unified", {"EDS_CS", "CS_BA"}},
        {"type 2, funding N", 2, 0, "N", "UNIFIED", none},
        {"type 2, funding X", 2, 0, "X", "UNIFIED", none},
        {"type 7, funding N", 7, 0, "N", "UNIFIED", {"EDS_CS", "ATTCSBGCOE"}},
        {"type 7, funding missing", 7, 0, kNull, "UNIFIED", {"EDS_CS", "ATTCSBGCOE"}},
        {"type 1, funding X", 1, 0, "X", "UNIFIED", countyOfficeForms},
        {"type 5, funding missing", 5, 0, kNull, "HIGH", countyOfficeForms},
        {"fill flag -1, type 2, funding L", 2, -1, "L", "UNIFIED", {"CS_BA"}},
        {"fill flag -1, type 2, funding N", 2, -1, "N", "UNIFIED", none},
        {"fill flag -1, type 1", 1, -1, "L", "UNIFIED", none},
        {"fill flag missing", 2, kNull, "L", "UNIFIED", none},
        {"type missing", kNull, 0, "L", "UNIFIED", none},
        {"type 0", 0, 0, "L", "UNIFIED", none},
        {"type 8", 8, 0, "L", "UNIFIED", none},
        {"type 2, funding missing", 2, 0, kNull, "UNIFIED", none},
        {"type 6, funding missing", 6, 0, kNull, "UNIFIED", none},
        {"funding letter in lower case is another letter (n)", 2, 0, "n", "UNIFIED", {"EDS_CS", "CS_BA", "ATT_CS_BG_U"}},
        {"funding letter in lower case is another letter (x), type 6", 6, 0, "x", "UNIFIED",
         {"EDS_CS", "CS_BA", "ATT_CS_RL", "ATT_CS_BG_U"}},
    };
    // All cases reuse the same school row, so the facts must be written before the forms are asked
    // for. EXPECT_EQ lets the remaining cases run after a failure, and the trace names the one
    // that failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        charterFacts(c.type, c.fill, c.funding);
        EXPECT_EQ(charterFormsThatApply(context(kCounty, kDistrict, kSchool, c.districtType)), c.expected);
    }
}

TEST_F(ApplicabilityTest, CharterFormsNeedAnOpenCharterSchoolRowOfTheYear) {
    charterFacts(2, 0, "L");
    // The baseline has to hold first: it shows that these facts do open three forms, so the empty
    // sets below come from the changed key, year or status.
    ASSERT_EQ(charterFormsThatApply(context(kCounty, kDistrict, kSchool)), (Names{"EDS_CS", "CS_BA", "ATT_CS_BG_U"}));
    struct {
        const char* what;
        int32_t county, district, school, year;
    } const lea[] = {
        {"the district itself", 7, 61004, 0, 2003},
        {"the county office", 7, 10074, 0, 2003},
        {"a school that is no charter school", 7, 61004, 761041, 2003},
        {"another fiscal year", kCounty, kDistrict, kSchool, 2004},
    };
    for (const auto& l : lea) {
        SCOPED_TRACE(l.what);
        GlobalParam& g = context(l.county, l.district, l.school);
        // Set after context, which has just put 2003 back.
        g.ReportYear = l.year;
        EXPECT_EQ(charterFormsThatApply(g), Names{});
    }
    // Comes last because the row stays closed for the rest of the test. The next check calls
    // context again, since the loop left the year at 2004.
    exec("update QEL_LEAS set STAT_TYPE = 'CLOSED' where SCHOOL_ID = ?", {Value(kSchool)});
    EXPECT_EQ(charterFormsThatApply(context(kCounty, kDistrict, kSchool)), Names{});
}

TEST_F(ApplicabilityTest, CharterFormNamesAreUpperCasedAndOtherNamesNeverApply) {
    // These facts make EDS_CS and ATT_CS_BG_U apply, so the two refusals below are due to the
    // names alone.
    charterFacts(2, 0, "L");
    const GlobalParam& g = context(kCounty, kDistrict, kSchool);
    EXPECT_TRUE(IsCharterFormApplicable("eds_cs", g));
    EXPECT_TRUE(IsCharterFormApplicable("Att_Cs_Bg_U", g));
    EXPECT_FALSE(IsCharterFormApplicable("ATT_SD", g));
    EXPECT_FALSE(IsCharterFormApplicable("", g));
}

TEST_F(ApplicabilityTest, DistrictFormsOfAnAllCharterDistrict) {
    // Names that apply whether or not the district is all-charter; the names added further down
    // with false lose that once the flag is set.
    const std::vector<std::string> listed = {"ATT_SD", "ATT_SD_BS", "ATT_SD_SUPP", "BRL_SD_CSP_NEW",
                                             "BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA", "BRL_SD_NSCHS_ADA", "SE_SDCOE_ROCPH",
                                             "GATE", "HIGHRISKYOUTH", "ROCPSCHOOL"};
    GlobalParam& g = context(19, 62004, 0);
    struct Case {
        std::string name;
        // The expected answers with AllCharterDistrict false and true, in that order. SMALL SCHOOL
        // FUNDING MODEL, for example, goes from true to false.
        bool other, allCharter;
    };
    std::vector<Case> cases;
    for (const auto& name : listed) cases.push_back({name, true, true});
    cases.push_back({"att_sd", true, true});
    cases.push_back({"HighRiskYouth", true, true});
    cases.push_back({"SMALL SCHOOL FUNDING MODEL", true, false});
    cases.push_back({"NOT_IN_ANY_CATALOGUE", true, false});
    for (const auto& c : cases) {
        // Both values are assigned for each name because the flag lives in the shared context and
        // the previous pass left it true.
        g.AllCharterDistrict = false;
        EXPECT_EQ(IsDistrictAttendanceFormApplicable(c.name, g), c.other) << c.name;
        g.AllCharterDistrict = true;
        EXPECT_EQ(IsDistrictAttendanceFormApplicable(c.name, g), c.allCharter) << c.name << " (all-charter district)";
    }
}

TEST_F(ApplicabilityTest, NecessarySmallSchoolsAtTheAnnualPeriodNeedAMigrantPopulationDistrict) {
    // Birchfield (61002) is flagged with a migrant population, Ashgrove (61001) is not.
    struct Case {
        const char* what;
        int32_t district, period, year;
        // SQL run just before the check, or nullptr for none. Its effect lasts into later rows, so
        // the case that closes 61002 must stay behind those that need it open.
        const char* change;
        bool expected;
    } const cases[] = {
        {"P-1, a district without any directory row", 99999, 1, 2003, nullptr, true},
        {"P-2, a district without the flag", 61001, 2, 2003, nullptr, true},
        {"Annual, the flagged district", 61002, 3, 2003, nullptr, true},
        {"Annual, a district without the flag", 61001, 3, 2003, nullptr, false},
        {"Annual, another fiscal year", 61002, 3, 2004, nullptr, false},
        {"Annual, the flagged district closed", 61002, 3, 2003, "update QEL_LEAS set STAT_TYPE = 'CLOSED' where SCHOOL_DISTRICT_ID = 61002",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.change) exec(c.change);
        GlobalParam& g = context(7, c.district, 0, "ELEMENTARY");
        // Period and year are set after context, which resets them to 1 and 2003. Without this the
        // Annual cases would run as P-1 and expect the wrong answer.
        g.ReportPeriod = c.period;
        g.ReportYear = c.year;
        // The form name has no effect.
        EXPECT_EQ(IsSmallSchoolFormApplicable("BRL_SD_NSES_ADA", g), c.expected);
        EXPECT_EQ(IsSmallSchoolFormApplicable("BRL_SD_NSHS_ADA", g), c.expected);
    }
}

TEST_F(ApplicabilityTest, AnUnreadableDirectoryIsNoAnswer) {
    // With the table gone under its name, reading the directory fails. The failure must reach the
    // caller as a VbError, because a plain false would look like a form that does not apply.
    exec("alter table QEL_LEAS rename to QEL_LEAS_AWAY");
    const GlobalParam& g = context(kCounty, kDistrict, kSchool);
    EXPECT_THROW(IsCharterFormApplicable("EDS_CS", g), VbError);
    // The context is at period 1, where a district without a directory row still gets true, so the
    // expected error shows that the directory is read at that period too.
    EXPECT_THROW(IsSmallSchoolFormApplicable("BRL_SD_NSES_ADA", g), VbError);
}

}  // namespace
}  // namespace applicability_test
