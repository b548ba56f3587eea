#pragma once
// The state's pairing of districts for the in-lieu property tax of their charters: a charter of
// one of these districts takes the tax per ADA of the other district's Preload row.
#include <array>
#include <cstdint>

#include "engines/interface/value.h"

namespace corvanta::calc {

struct TaxDistrict {
    int32_t charterDistrict, taxDistrict;
};

inline constexpr std::array<TaxDistrict, 4> kTaxDistricts = {{
    {75622, 61259},
    {75630, 73742},
    {75671, 64634},
    {75648, 68478},
}};

// The district whose Preload row holds the tax per ADA of a charter of `district`.
inline Value TaxDistrictOf(const Value& district) {
    for (const TaxDistrict& t : kTaxDistricts)
        if (district == Value(t.charterDistrict)) return Value(t.taxDistrict);
    return district;
}

}  // namespace corvanta::calc
