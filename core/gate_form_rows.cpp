/*
 * Builds the where clause together with its values, listed in the order of its question marks.
 */
#include "core/gate_form_rows.h"

namespace corvanta {

BoundSql gateFormCondition(int32_t county, int32_t district, int32_t year, int32_t period, bool countyOffice) {
    // The district is bound last here, and the outer parentheses keep the or within this county,
    // year and period.
    if (countyOffice)
        return {" where County_id = ? and Fiscal_Year = ? and period_id = ? and "
                "((School_District_id = ? and SCHOOL_ID = 0) or SCHOOL_ID <> 0)",
                {Value(county), Value(year), Value(period), Value(district)}};
    return {" where County_id = ? and School_District_id = ? and Fiscal_Year = ? and period_id = ?",
            {Value(county), Value(district), Value(year), Value(period)}};
}

}  // namespace corvanta
