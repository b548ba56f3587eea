// The PERS adjustment of a county office: the change between two state PERS rates applied to the
// office's salaries subject to PERS less the excluded salaries, and the part the state restores.
// Two counties have rates of their own.
#include <memory>
#include <string>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// The counties whose PERS rates stand in columns of their own in the state parameters.
constexpr int32_t kCountyLosAngeles = 19;
constexpr int32_t kCountySanDiego = 37;

struct FormLine {
    const char* column;  // of CtyPersSfty
    const char* source;  // of CountyRevenueLimitFormO
};
const FormLine kFormLines[] = {
    {"PersTotSal", "TotalSalary"},
    {"PersFedFund", "PositionsSupportedFederalFund"},
    {"PersChildNut", "PositionsSupportedFundReceived"},
    {"PersTotSalExcl", "PositionsSupportedExtentOfEmployer"},
};

}  // namespace

int16_t CalcCountyPersAdjustment(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> form;
    bool formRow = false;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 scope.stateParameters();
                 form = scope.query("SELECT * FROM CountyRevenueLimitFormO", BoundWhereClause(scope.rows()));
                 formRow = !(form->bof() && form->eof());
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 auto set = [&row](std::string_view column, const Value& v) { row.setValue(column, v); };
                 auto at = [&row](std::string_view column) { return row.value(column); };
                 for (const auto& line : kFormLines) set(line.column, formRow ? form->value(line.source) : Value(int16_t(0)));
                 set("PersExclusion", at("PersFedFund") + at("PersChildNut") + at("PersTotSalExcl"));
                 set("PersTotAdj", at("PersTotSal") - at("PersExclusion"));
                 const int32_t county = CLng(at("County_ID"));
                 const char* suffix = county == kCountyLosAngeles ? "LA" : county == kCountySanDiego ? "SanDiego" : "";
                 set("PersRate", param.value(std::string("PersRate") + suffix));
                 set("PersCurrentRate", param.value(std::string("PersCurrentRate") + suffix));
                 set("PersChange", at("PersRate") - at("PersCurrentRate"));
                 set("PersAdj", at("PersChange") * at("PersTotAdj"));
                 set("RestorationFactor", param.value("RestorationFactor"));
                 set("EstimatedRestoration", RoundHalfUp(at("PersAdj") * at("RestorationFactor"), 0));
                 set("PersTotPersAdj", RoundHalfUp(at("PersAdj") * at("RestorationFactor"), 0));
             }});
}

}  // namespace corvanta::calc
