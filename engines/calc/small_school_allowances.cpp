// The allowance of one necessary small school (a high school or an elementary school) from the
// state's allowance table by its ADA and teachers, on the current entry figures and on the prior
// year's annual figures, each with the add-on per ADA of the district's base revenue limit.
#include <memory>
#include <string_view>

#include "engines/calc/bound_keys.h"
#include "engines/calc/calc_frame.h"
#include "engines/calc/revenue_limit_calculations.h"
#include "engines/calc/shared_routines.h"
#include "engines/calc/small_school_tables.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

constexpr int16_t kElementaryType = 2;

// Whether the directory has the district's open row flagged as having a migrant population.
bool migrantDistrict(CalcScope& scope, const Recordset& row) {
    auto rs = scope.query("SELECT * FROM qel_leas WHERE school_district_id = ? AND stat_type = 'OPEN' AND lea_type = 3"
                          " AND migrantpopulation = -1 AND fiscal_year = ?",
                          {KeyValue(row.value("School_District_ID")), KeyValue(row.value("Fiscal_Year"))});
    return HasRow(*rs);
}

// Whether the school is an open non-charter school that is calculated with the high-school table.
bool onHighSchoolList(CalcScope& scope, const Recordset& row) {
    auto rs = scope.query("SELECT CalculateAsHighSchoolList FROM qel_leas WHERE school_district_id = ?"
                          " AND stat_type = 'OPEN' AND lea_type = 4 AND charter_id = 'N'"
                          " AND CalculateAsHighSchoolList = -1 AND school_id = ? AND fiscal_year = ?",
                          {KeyValue(row.value("School_District_ID")), KeyValue(row.value("School_ID")),
                           KeyValue(row.value("Fiscal_Year"))});
    return HasRow(*rs);
}

}  // namespace

int16_t CalcNecessarySmallSchoolAllowance(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> preload, revCalc, entry;
    bool elementary = false;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 Recordset& first = scope.rows();
                 const bool annual = first.value("Period_ID") == Value(kAnnual);
                 // At Annual the school's P-2 figures count, unless the district has migrant pupils.
                 const bool ownPeriod = !annual || migrantDistrict(scope, first);
                 elementary = first.value("Type") == Value(kElementaryType);
                 scope.stateParameters();
                 preload = QueryWhere(scope, "SELECT * FROM Preload", BindKey(first, KeyOf::School4));
                 revCalc = QueryWhere(scope, "SELECT * FROM RevCalc", BindKey(first, KeyOf::District));
                 entry = QueryWhere(scope, elementary ? "SELECT * FROM BRL_SD_NSES_ADA" : "SELECT * FROM BRL_SD_NSHS_ADA",
                                    BindKey(first, ownPeriod ? KeyOf::Full : KeyOf::FullP2));
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 auto set = [&row](std::string_view column, const Value& v) { row.setValue(column, v); };
                 auto at = [&row](std::string_view column) { return row.value(column); };
                 auto from = [](const Recordset& rs, std::string_view column) {
                     return HasRow(rs) ? rs.value(column) : kIntegerZero;
                 };

                 set("PYAnnSsHADA", from(*preload, elementary ? "PYAnnSsADA" : "PYAnnSsHADA"));
                 set("PYAnnCerTechH", from(*preload, elementary ? "PYAnnCerTech" : "PYAnnCerTechh"));
                 set("SsADA", from(*entry, elementary ? "ELEM_ADA_GRADEK8" : "HIGH_ADA_GRADE9TO12"));
                 set("SsCerTeach", from(*entry, "NumberOfTeacher"));
                 // A listed elementary school keeps its elementary figures; only the table changes.
                 const bool highTable = onHighSchoolList(scope, row) || !elementary;
                 const AllowanceTable& table =
                     highTable ? HighSchoolAllowances() : ElementarySchoolAllowances(row.value("School_ID"));
                 set("SsAllow", kIntegerZero);
                 set("SsAllow1", kIntegerZero);
                 set("SsAllow", SettleAllowance(table, at("SsADA"), at("SsCerTeach")));
                 set("SsAllow1", SettleAllowance(table, at("PYAnnSsHADA"), at("PYAnnCerTechH")));
                 set("AddOnProration", from(*revCalc, "TotRedADANSS"));
                 set("AddOnProration1", at("AddOnProration"));
                 set("SsAlloAddOn", at("AddOnProration") * at("SsADA"));
                 if (at("SsAllow") == kIntegerZero) set("SsAlloAddOn", kIntegerZero);
                 set("SsAlloAddOn1", at("AddOnProration1") * at("PYAnnSsHADA"));
                 if (at("SsAllow1") == kIntegerZero) set("SsAlloAddOn1", kIntegerZero);
                 set("SsHighAllow", at("SsAllow") + at("SsAlloAddOn"));
                 set("SsHighAllow1", at("SsAllow1") + at("SsAlloAddOn1"));
             }});
}

}  // namespace corvanta::calc
