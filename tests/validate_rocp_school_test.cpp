// Small high school ROC/P rules, through the loaded validation engine: the three figures of every
// school entered, grades 9-12 ADA within 350, and the schools' concurrently enrolled ROC/P ADA
// within line B-1 of the LEA's own attendance form.
#include <gtest/gtest.h>

#include "engines/interface/convert.h"
#include "support/validate_fixture.h"

namespace validate_rocp_school_test {

namespace {

using corvanta::Params;
using corvanta::Value;
using corvanta::testing::briefs;
using corvanta::testing::readErrorRows;
using corvanta::testing::ValidateFixture;

// Three messages for a figure of zero, one for each column, so one school can give all three at
// once.
constexpr const char* kNoGrades = "A-2 E TotalGrades9to12ADASmallHighSchool: Total Grades 9-12 ADA cannot equal zero";
constexpr const char* kNoConcurrent =
    "A-3 E ConcurrentlyEnrolledAnnualROCPADASmallHighSchool: Concurrently enrolled ROC/P ADA cannot equal zero";
constexpr const char* kNoEmployees =
    "A-4 E NumberROCPCertifiedEmployeesSmallHighSchool: Number of ROC/P Full-time equivalent certificated employees "
    "cannot equal zero";
constexpr const char* kOver350 = "A-2 E TotalGrades9to12ADASmallHighSchool: ADA must be less than or equal to 350";
// This differs from kOverCoe only in the form named at the end. The user group decides which of
// the two is expected.
constexpr const char* kOverDistrict =
    "A-3 E ConcurrentlyEnrolledAnnualROCPADASmallHighSchool: The sum of concurrently enrolled ROC/P ADA in all small "
    "high schools must be less than or equal to line B-1 of Attendance School District";
constexpr const char* kOverCoe =
    "A-3 E ConcurrentlyEnrolledAnnualROCPADASmallHighSchool: The sum of concurrently enrolled ROC/P ADA in all small "
    "high schools must be less than or equal to line B-1 of Attendance COE";
constexpr const char* kTrap = "A-1 E RocpSchool: Unexpected Error generated in Rule Validation Engine";

// Line B-1: 10 ROC/P ADA for the district, 4 for the county office.
constexpr const char* kAttendance =
    "CREATE TABLE ATT_SD (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER,"
    " SCHOOL_ID INTEGER, HIGH_REG_OCCU_ADA DOUBLE, PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID));"
    "INSERT INTO ATT_SD VALUES (2003, 2, 1, 61119, 0, 10);"
    "CREATE TABLE AttCoe (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, SCHOOL_DISTRICT_ID INTEGER,"
    " SCHOOL_ID INTEGER, ROCPHigh DOUBLE, PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID));"
    "INSERT INTO AttCoe VALUES (2003, 2, 1, 61119, 0, 4);";

// The figures are kept as SQL text so that a case can give "NULL" in place of a number.
struct School {
    const char *grades, *concurrent, *employees;
};

// Numbers the schools from 7001 in list order, so ordering by SCHOOL_ID returns them as written
// and the first in the list is the first row. ROP is 9 on each row, which lets a filter on another
// value select nothing.
std::string schools(const std::vector<School>& list) {
    std::string sql;
    int id = 7001;
    for (const auto& s : list)
        sql += std::string("INSERT INTO RocpSchool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP,"
                           " ROP_DISTRICT, TotalGrades9to12ADASmallHighSchool,"
                           " ConcurrentlyEnrolledAnnualROCPADASmallHighSchool,"
                           " NumberROCPCertifiedEmployeesSmallHighSchool) VALUES (2003, 2, 1, 61119, ") +
               std::to_string(id++) + ", 9, 61119, " + s.grades + ", " + s.concurrent + ", " + s.employees + ");";
    return sql;
}

// Builds the call's parameters with the user group alone, which picks the attendance form that
// line B-1 is read from.
Params group(const char* userGroup) {
    Params p;
    p.Add("UserGroup", Value(userGroup));
    return p;
}

TEST(ValidateRocpSchool, SchoolRowsAndTheirSumAgainstLineB1) {
    struct Case {
        const char* what;
        // Statements run in order, so a case that deletes or updates an attendance row must place
        // that after kAttendance, which creates the tables.
        std::string sql;
        const char* userGroup;
        std::vector<std::string> expected;
    };
    // Both limits include their end: 350 passes, and 6 + 4 = 10 equals the district's line B-1. 6
    // + 4.01 = 10.01 is over it. For a county, 4.5 exceeds its own 4, though it would be within
    // the district's 10. A Null beside 20 makes the sum Null, which passes although 20 alone would
    // not. In the mixed case the zero employees row comes before the 350 row, and the sum, 7 + 4 =
    // 11, comes last. The group is matched whatever its case.
    const Case cases[] = {
        {"within every limit", std::string(kAttendance) + schools({{"350", "6", "1"}, {"12", "4", "0.5"}}),
         "School District", {}},
        {"350.01 ADA", std::string(kAttendance) + schools({{"350.01", "6", "1"}}), "School District", {kOver350}},
        {"all three zero", std::string(kAttendance) + schools({{"0", "0", "0"}}), "School District",
         {kNoGrades, kNoConcurrent, kNoEmployees}},
        {"Null figures pass and the Null sum passes",
         std::string(kAttendance) + schools({{"NULL", "NULL", "NULL"}, {"1", "20", "1"}}), "School District", {}},
        {"sum over the district's line B-1",
         std::string(kAttendance) + schools({{"100", "6", "1"}, {"100", "4.01", "1"}}), "SCHOOL DISTRICT",
         {kOverDistrict}},
        {"county offices compare with their own line B-1",
         std::string(kAttendance) + schools({{"100", "4.5", "1"}}), "county", {kOverCoe}},
        {"no attendance row: the limit is 0",
         std::string(kAttendance) + "DELETE FROM ATT_SD;" + schools({{"100", "0.5", "1"}}), "School District",
         {kOverDistrict}},
        {"a Null line B-1 passes",
         std::string(kAttendance) + "UPDATE AttCoe SET ROCPHigh = NULL;" + schools({{"100", "50", "1"}}), "COUNTY",
         {}},
        {"row checks before the sum",
         std::string(kAttendance) + schools({{"0", "7", "1"}, {"400", "4", "0"}}), "School District",
         {kNoGrades, kNoEmployees, kOver350, kOverDistrict}},
        {"any other user group: the trap alone", std::string(kAttendance) + schools({{"0", "0", "0"}}), "SELPA",
         {kTrap}},
    };
    for (const auto& c : cases) {
        ValidateFixture fx(c.sql);
        fx.neighbourKeys = ValidateFixture::kRuleNeighbours;
        // Kept in a named variable because the call takes its address.
        auto p = group(c.userGroup);
        auto errors = fx.validateTable("RocpSchool", "ORDER BY SCHOOL_ID", &p);
        EXPECT_EQ(briefs(*errors), c.expected) << c.what;
    }
}

// School 7002 has zero grades 9-12 ADA and gets its own row. The sum 6 + 5 = 11 is over 10 and
// belongs to no single school, so its row carries the keys of 7001, the first in order. The school
// row still comes before the sum row.
TEST(ValidateRocpSchool, RowsCarryTheirSchoolsKeysAndTheSumTheFirstSchools) {
    ValidateFixture fx(std::string(kAttendance) + schools({{"100", "6", "1"}, {"0", "5", "1"}}));
    fx.neighbourKeys = ValidateFixture::kRuleNeighbours;
    auto p = group("School District");
    auto found = readErrorRows(*fx.validateTable("RocpSchool", "ORDER BY SCHOOL_ID", &p));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].keys(), "2003/2/1/61119/7002");
    EXPECT_EQ(found[0].caption, "Total Grades 9-12 ADA in the small high school");
    EXPECT_EQ(found[1].keys(), "2003/2/1/61119/7001");
    EXPECT_EQ(found[1].caption, "Concurrently enrolled ROC/P ADA in the small high school");
    EXPECT_EQ(textOf(found[1].formNo), "95");
}

// The school's three zeros would give three rows under a known group. Here they give none, so the
// trap does not follow row errors as it can in other rule sets.
TEST(ValidateRocpSchool, AMissingUserGroupGivesTheTrapAlone) {
    ValidateFixture fx(std::string(kAttendance) + schools({{"0", "0", "0"}}));
    fx.neighbourKeys = ValidateFixture::kRuleNeighbours;
    Params none;
    // The cast gives both list entries the type Params*. A plain nullptr beside &none would leave
    // the loop's list without one common type to deduce, and it would not compile.
    for (Params* p : {static_cast<Params*>(nullptr), &none})
        EXPECT_EQ(briefs(*fx.validateTable("RocpSchool", "", p)), (std::vector<std::string>{kTrap}));
    // No school matches, so nothing is reported: without rows, even a missing user group does not
    // bring the trap.
    EXPECT_EQ(fx.validateTable("RocpSchool", "WHERE ROP = 0")->recordCount(), 0);
}

}  // namespace

}  // namespace validate_rocp_school_test
