#pragma once
// The old Format function for the patterns the program uses: number patterns with "0", "#", ",",
// ".", literal characters and up to three ";" sections (positive;negative;zero); date patterns
// with d, dd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n/nn (and mm after h), s, ss, AM/PM.
// Numbers round half away from zero on their 15-significant-digit decimal text. Null gives "".
#include <string>
#include <string_view>

#include "engines/interface/value.h"

namespace corvanta {

std::string Format(const Value& v, std::string_view pattern = {});

}  // namespace corvanta
