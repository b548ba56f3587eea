#pragma once
// The days-of-operation rules that the charter attendance forms share: each attendance track's
// classroom-based ADA within its grade span's total, and the school days of a single track or of
// each track in use.
#include <vector>

#include "engines/interface/recordset.h"
#include "engines/validate/row_rules.h"

namespace corvanta::validate {

inline constexpr char kTracks[] = {'A', 'B', 'C', 'D', 'E'};
inline constexpr int32_t kMostDaysInYear = 365;  // also in a leap year

// The five classroom-based lines of one track, on the form's track lines `letter`-4 to -12:
// field name the track's column ("BKClassADA"), caption "Classroom-based ADA included in line
// D-3", message "Line D-4 must be less than or equal to line D-3 (Track B)"; grades 9 to 12 in
// column "B". Made once per line letter and track, kept for the life of the engine.
const std::vector<RowRule>& TrackClassroomRules(char letter, char track);

// A single track's school days fail below 1 or above 365; Null passes.
bool BadSingleTrackDays(const Value& days);

// A track in use (ADA above 0 in one of its five grade-span totals) whose school days are 0 or
// above 365. A negative or Null number of days passes, as does a track without ADA.
bool TrackDaysFault(const Recordset& row, char track);

// Whether the charter ceased operation during the year: OptionDay above 0 on the current row. A
// form without the column, no current row or a value that cannot be compared says no.
bool CeasedOperation(const Recordset& row);

}  // namespace corvanta::validate
