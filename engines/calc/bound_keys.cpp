/*
 * Builds WHERE clauses whose text holds column names and question marks while the values travel in
 * a parallel list. BindKey chooses the columns for a key, callers may chain further conditions
 * with also, and QueryWhere hands text and list to the scope's query. The nth question mark takes
 * the nth parameter, so both must grow together and in the same order.
 */
#include "engines/calc/bound_keys.h"

#include "engines/calc/shared_routines.h"

namespace corvanta::calc {

BoundWhere& BoundWhere::also(std::string_view column, const Value& value) {
    sql += (sql.empty() ? " WHERE " : " AND ") + std::string(column) + " = ?";
    params.push_back(value);
    return *this;
}

BoundWhere BindKey(const Recordset& rs, KeyOf key) {
    BoundWhere w;
    auto key_ = [&](std::string_view column) { w.also(column, KeyValue(rs.value(column))); };
    switch (key) {
    case KeyOf::Full:
    case KeyOf::FullP2:
        key_("Fiscal_Year");
        // FullP2 puts the constant 2 where Full puts the row's own period, so both keys give the
        // same text and differ only in the second parameter.
        if (key == KeyOf::Full)
            key_("Period_ID");
        else
            w.also("Period_ID", Value(int16_t(2)));
        key_("County_ID");
        key_("School_District_ID");
        key_("School_ID");
        break;
    case KeyOf::District:
        key_("Fiscal_Year");
        key_("Period_ID");
        key_("County_ID");
        key_("School_District_ID");
        break;
    case KeyOf::County:
        key_("Fiscal_Year");
        key_("County_ID");
        key_("Period_ID");
        break;
    case KeyOf::AllPeriods:
        key_("Fiscal_Year");
        key_("County_ID");
        key_("School_District_ID");
        key_("School_ID");
        break;
    case KeyOf::District3:
    case KeyOf::School4:
        key_("Fiscal_Year");
        key_("County_ID");
        w.also("lea_type", Value(int16_t(key == KeyOf::District3 ? 3 : 4)));
        key_("School_District_ID");
        if (key == KeyOf::School4) key_("School_ID");
        break;
    }
    return w;
}

std::unique_ptr<Recordset> QueryWhere(CalcScope& scope, std::string_view select, const BoundWhere& where,
                                      std::string_view tail) {
    // Only the selection's values are bound, so the tail must hold no question mark of its own.
    return scope.query(std::string(select) + where.sql + std::string(tail), where.params);
}


Value SumOrZero(const Recordset& rs, int field) {
    Value v = rs.value(field);
    return v.isNull() ? Value(0.0) : v;
}

}  // namespace corvanta::calc
