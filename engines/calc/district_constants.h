#pragma once
// The ids and amounts of the state's rules that the district revenue-limit add-ons write into
// their code: the district whose meals add-on is capped, the three districts with adjustments of
// their own, the fixed apprenticeship rate and the prefix of county office district codes.
#include <cstdint>

namespace corvanta::calc {

// Meals for needy pupils: one district's add-on is held to a fixed amount.
inline constexpr int32_t kMealsCappedDistrict = 6448;
inline constexpr int32_t kMealsCap = 160000;

// Revenue limit adjustments: two districts of county 44 get an adjustment per ADA of grades 7 - 8
// against a neighbour's base revenue limit; one district of county 30 a gain or loss.
inline constexpr int32_t kAdjustmentCounty44 = 44;
inline constexpr int32_t kSoquelDistrict = 69849;
inline constexpr int32_t kLiveOakDistrict = 69765;
inline constexpr int32_t kAdjustmentCounty30 = 30;
inline constexpr int32_t kGainLossDistrict = 66464;

// Apprenticeship funding: the rate per allowed hour, and the first two digits of a county office's
// district code.
inline constexpr double kApprenticeRatePerHour = 4.86;
inline constexpr int kCountyOfficeCodePrefix = 10;

// High-risk youth: the days of a student year.
inline constexpr int kDaysPerStudentYear = 365;

}  // namespace corvanta::calc
