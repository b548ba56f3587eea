#pragma once
// The district's total elementary and high-school ADA of its district attendance form (ATT_SD) for
// the year, period, county and district of the global context: what the necessary small school
// edit checks hold against the 2501 limit, and what their summaries print.
namespace corvanta {

// 0 without a row, or when a line of the sum is Null (the database's sum is then Null).
double GetDistrictElemADASQL();
double GetDistrictHighADASQL();

}  // namespace corvanta
