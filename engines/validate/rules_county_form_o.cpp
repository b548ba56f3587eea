// County revenue limit form O: the October prior-year community school enrollment must cover the
// community school ADA the county office reports on its own attendance form and on that of its
// county-program charter schools.
#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "engines/validate/error_rows.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"

namespace corvanta::validate {

namespace {

// This rule set's trap row stands on line C-6.
const TrapLabel kFormOTrap{"COUNTYREVENUELIMITFORMO", "C", "6"};

constexpr ErrorLine kEnrollment{"A", "2", "A", "E", "ORBENCOE", "ORBEN COE Community School Enrollment, October Prior Year"};

// Used unchanged on both tables, so AttCoe and scics must both have these six columns. An
// aggregate without GROUP BY gives one row even when nothing matches, and its value is then Null.
constexpr const char* kCommunitySchoolPupils =
    "sum(CommunitySchoolsPupilsElementary1+CommunitySchoolsPupilsHigh1+CommunitySchoolsPupilsElementary2+"
    "CommunitySchoolsPupilsHigh2+CommunitySchoolsPupilsElementary3+CommunitySchoolsPupilsHigh3)";
constexpr const char* kFormOCountyOffice =
    " WHERE county_id = ? and school_district_id = ? and period_id = ? and Fiscal_Year = ?";

}  // namespace

std::unique_ptr<Recordset> ValidateCountyRevenueLimitFormO(Recordset& currentValues, Params*) {
    return Trapped(kFormOTrap, [&](Recordset& errors) {
        if (currentValues.bof() && currentValues.eof()) return;
        auto db = OpenConnection();
        // The order follows the question marks in kFormOCountyOffice, and the same key serves both
        // queries.
        const std::vector<Value> key = {
            KeyValue(currentValues, "county_id"), KeyValue(currentValues, "school_district_id"),
            KeyValue(currentValues, "period_id"), KeyValue(currentValues, "Fiscal_Year")};
        const Value coe = db->scalar(std::string("SELECT ") + kCommunitySchoolPupils + " AS CoeData FROM AttCoe" +
                                         kFormOCountyOffice,
                                     key);
        const Value charter = db->scalar(std::string("SELECT ") + kCommunitySchoolPupils +
                                             " AS CharterData FROM scics" + kFormOCountyOffice,
                                         key);
        // Null or empty means that nothing was reported and counts as zero, so either form may be
        // missing. With 120.5 from the county office and Null from the charters the limit is
        // 120.5: an enrollment of 121 passes and 120 is an error.
        double pupils = coe.isNull() || coe.isEmpty() ? 0.0 : CDbl(coe);
        if (!charter.isNull() && !charter.isEmpty()) pupils += CDbl(charter);

        // Only the first row is compared, and the error is raised on it.
        if (currentValues.recordCount() > 0) {
            currentValues.moveFirst();
            if (isTrue(lt(currentValues.value("ORBENCOE"), Value(pupils))))
                RaiseError(errors, kEnrollment,
                           "Line A-2 must be greater than or equal to the sum of ADA reported on lines A-4, A-5 and "
                           "A-6 of Attendance COE and A-7, A-9 and A-11 of Attendance COE Charter School - Revenue "
                           "Limit",
                           currentValues);
        }
    });
}

}  // namespace corvanta::validate
