#include "engines/calc/shared_routines.h"
#include "engines/calc/calc_frame.h"

#include <initializer_list>
#include <string_view>

#include "engines/interface/vb_error.h"

namespace corvanta::calc {

namespace {

// One term of a clause: fixed text, then the value of a key field of the current row (none
// when `field` is empty).
struct Term {
    std::string_view text;
    std::string_view field;
};

std::string keyText(const Recordset& rs, std::string_view field) { return textOf(KeyValue(rs.value(field))); }

// The key values go into the text, or, given `params`, are bound there.
std::string clause(const Recordset& rs, std::initializer_list<Term> terms, std::vector<Value>* params = nullptr) {
    std::string out;
    for (const Term& p : terms) {
        out += p.text;
        if (p.field.empty()) continue;
        if (!params) {
            out += keyText(rs, p.field);
        } else {
            out += '?';
            params->push_back(KeyValue(rs.value(p.field)));
        }
    }
    return out;
}

BoundSql boundClause(const Recordset& rs, std::initializer_list<Term> terms) {
    BoundSql b;
    if (HasRow(rs)) b.text = clause(rs, terms, &b.params);
    return b;
}

std::string leaTypeClause(const Recordset& rs, int32_t leaType, std::vector<Value>* params);


constexpr Term kYear{"\rWHERE Fiscal_Year = ", "Fiscal_Year"};
constexpr Term kPeriod{"\rAND Period_ID = ", "Period_ID"};
constexpr Term kPeriod2{"\rAND Period_ID = 2 ", ""};
constexpr Term kCounty{"\rAND County_ID = ", "County_ID"};
constexpr Term kDistrict{"\rAND School_District_ID = ", "School_District_ID"};
constexpr Term kSchool{"\rAND School_ID = ", "School_ID"};

}  // namespace

Value KeyValue(const Value& v) {
    switch (v.type()) {
    case VType::Integer:
    case VType::Long:
    case VType::Double:
    case VType::Currency:
    case VType::Decimal: return v;
    case VType::Null: throwInvalidUseOfNull();
    default: throwTypeMismatch();
    }
}

std::string GetWhereClause(const Recordset& rs) {
    if (!HasRow(rs)) return {};
    return clause(rs, {kYear, kPeriod, kCounty, kDistrict, kSchool});
}

std::string GetWhereClauseAllPeriods(const Recordset& rs) {
    if (!HasRow(rs)) return {};
    return clause(rs, {kYear, kCounty, kDistrict, kSchool});
}

std::string GetWhereClauseP2(const Recordset& rs) {
    if (!HasRow(rs)) return {};
    return clause(rs, {kYear, kPeriod2, kCounty, kDistrict, kSchool});
}

std::string GetWhereClauseDistrictP2(const Recordset& rs) {
    if (!HasRow(rs)) return {};
    return clause(rs, {kYear, kPeriod2, kCounty, kDistrict});
}

std::string GetWhereClauseDistrict(const Recordset& rs) {
    if (!HasRow(rs)) return {};
    return clause(rs, {kYear, kPeriod, kCounty, kDistrict});
}

std::string GetWhereClauseStatewide(const Recordset& rs) {
    if (!HasRow(rs)) return {};
    return clause(rs, {kYear, kPeriod});
}

std::string GetWhereClauseCounty(const Recordset& rs) {
    if (!HasRow(rs)) return {};
    return clause(rs, {kYear, kCounty, kPeriod});
}

std::string GetWhereClauseYear(const Recordset& rs) {
    if (!HasRow(rs)) return {};
    return clause(rs, {kYear});
}

std::string GetWhereClauseSelpa(const Recordset& rs) {
    if (!HasRow(rs)) return {};
    return clause(rs, {kYear, kPeriod, kCounty, kDistrict, kSchool, {"\rAND SelpaAuDist = ", "SelpaAuDist"},
                       {"\rAND SelpaAuDistSchoolId = ", "SelpaAuDistSchoolId"}});
}

std::string GetWhereClauseSelpaAu(const Recordset& rs) {
    if (!HasRow(rs)) return {};
    return clause(rs, {kYear, {"\rAND Au_County = ", "County_ID"}, {"\rAND School_District_ID = ", "SelpaAuDist"},
                       {"\rAND School_ID = ", "SelpaAuDistSchoolId"}});
}

std::string GetWhereClauseByLeaType(const Recordset& rs, int32_t leaType) {
    if (!HasRow(rs)) return {};
    return leaTypeClause(rs, leaType, nullptr);
}

BoundSql BoundWhereClause(const Recordset& rs) { return boundClause(rs, {kYear, kPeriod, kCounty, kDistrict, kSchool}); }
BoundSql BoundWhereClauseP2(const Recordset& rs) { return boundClause(rs, {kYear, kPeriod2, kCounty, kDistrict, kSchool}); }
BoundSql BoundWhereClauseStatewide(const Recordset& rs) { return boundClause(rs, {kYear, kPeriod}); }
BoundSql BoundWhereClauseDistrict(const Recordset& rs) { return boundClause(rs, {kYear, kPeriod, kCounty, kDistrict}); }
BoundSql BoundWhereClauseCounty(const Recordset& rs) { return boundClause(rs, {kYear, kCounty, kPeriod}); }
BoundSql BoundWhereClauseByLeaType(const Recordset& rs, int32_t leaType) {
    BoundSql b;
    if (HasRow(rs)) b.text = leaTypeClause(rs, leaType, &b.params);
    return b;
}

namespace {

std::string leaTypeClause(const Recordset& rs, int32_t leaType, std::vector<Value>* params) {
    // This builder alone puts a blank after the carriage return of its conditions.
    std::string out = clause(rs, {kYear, {"\r AND County_ID = ", "County_ID"}}, params);
    switch (leaType) {
    case 2:
        return out + clause(rs, {{"\r and rop = 0 and school_id = 0 and lea_type = 2 AND School_District_ID = ",
                                  "School_District_ID"}}, params);
    case 3: return out + clause(rs, {{"\r and lea_type = 3 AND School_District_ID = ", "School_District_ID"}}, params);
    case 4:
        return out + clause(rs, {{"\r and lea_type = 4 AND School_District_ID = ", "School_District_ID"}, kSchool}, params);
    default: return out;
    }
}

}  // namespace

Value NullToZero(const FieldRef& field) {
    Value v = field.value();
    if (!v.isNull()) return v;
    switch (field.info().type) {
    case FieldType::Long: return Value(int16_t(0));
    case FieldType::Double: return Value(0.0);
    case FieldType::Decimal: return Value(Decimal());
    default: return v;
    }
}

void CloseRecordset(std::unique_ptr<Recordset>& rs) noexcept { rs.reset(); }

void CloseConnection(std::shared_ptr<Database>& conn) noexcept {
    if (!conn) return;
    try {
        if (conn->isOpen()) conn->close();
    } catch (...) {
        // Closing never fails for the caller.
    }
    conn.reset();
}

}  // namespace corvanta::calc
