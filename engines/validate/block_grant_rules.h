#pragma once
// What the edit checks of the charter's and the county office's block grant forms share: the
// texts of their school-days rules, the classroom-based lines of section A's groups 2 to 4 (and 1
// of the charter's form), and the track lines added over the five tracks against the second
// period's section A.
#include <vector>

#include "engines/interface/recordset.h"
#include "engines/validate/row_rules.h"

namespace corvanta::validate {

inline constexpr const char* kSchoolDaysCaption = "Number of school days from July 1 through June 30";
inline constexpr const char* kSchoolDaysMessage =
    "Number of school days cannot equal zero nor exceed the number of days in a year";
inline constexpr const char* kTrackDaysLongMessage =
    "Number of school days cannot equal zero nor exceed the number of days in a year (For each individual Track if "
    "any ADA Reported at P-2 > 0), Can be Zero if no P-2 ADA Reported";
inline constexpr const char* kSecondPeriodSuffix = " reported for the second period";

// The classroom-based lines of section A group `group` (1 to 4, lines 10 * (group - 1) + 2 to
// + 10), named by span and group digit (`ClassKinder2` within `Kinder2`); the field name is the
// classroom-based column followed by `fieldSuffix`.
void AddSectionAGroupRules(MadeRules& made, int group, const char* fieldSuffix);

// One track line: its five track columns added, against the second period's section A lines of
// the same place in their groups, added as the form's table names them.
struct TrackSum {
    ErrorLine line;
    const char* trackEnding;                 // the column without its track letter
    std::vector<const char*> secondPeriod;  // columns of the second period's row, added in order
    const char* message;
};

// Each sum that differs from the second period's (neither Null) adds its row, with " reported for
// the second period" after the message at Annual.
void CheckTrackSums(Recordset& row, Recordset& errors, const Recordset& secondPeriod,
                    const std::vector<TrackSum>& sums, bool annual, const Decorate& decorate = {});

}  // namespace corvanta::validate
