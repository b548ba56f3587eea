#pragma once
// The school totals of a charter whose ADA the county office reports: everything on its
// county-program form (Scics), its community school and special education form (AttCoeCHCcSe)
// and its county-office block-grant form (AttCsBgCoe), reported and classroom-based, as
// Decimals. They decide the funding factor of the charter's worksheets by district of residence.
#include "engines/calc/calc_frame.h"
#include "engines/interface/value.h"

namespace corvanta::calc {

struct CharterTotals {
    Value reported, classroom;
};

// Whether the community school and special education form counts only the rows of the current
// row's period or, like the two other forms, every period of the fiscal year.
enum class CommunitySchoolPeriods { CurrentOnly, WholeYear };

// For the year, county and school of the current row of `rows`. A form row with a Null among the
// columns of a total adds nothing to it; a form without rows adds 0.
CharterTotals CountyCharterTotals(CalcScope& scope, const Recordset& rows, CommunitySchoolPeriods periods);

}  // namespace corvanta::calc
