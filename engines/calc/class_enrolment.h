#pragma once
// The class enrolment routines of the class-size penalties: a district's kindergarten (limit 33
// pupils a class) or grades one to three (limit 30) class lines reduced to the overall average
// class enrolment (mode 1, one decimal) or the total excess enrolment (mode 2, whole pupils).
// Each reads on a connection of its own and traps nothing: a failure is its caller's.
#include <cstdint>

#include "engines/interface/value.h"

namespace corvanta::calc {

inline constexpr int32_t kKindergartenClassLimit = 33;
inline constexpr int32_t kGrades1to3ClassLimit = 30;

// Any mode but 1 and 2 answers Empty.
Value GetKindergartenClassEnrollment(int32_t districtId, int32_t countyId, int32_t fiscalYear, int32_t periodId,
                                     int16_t mode);
Value GetGrades1to3ClassEnrollment(int32_t districtId, int32_t countyId, int32_t fiscalYear, int32_t periodId,
                                   int16_t mode);

}  // namespace corvanta::calc
