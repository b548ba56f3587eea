// The GATE funding allowance of a district or county office: its and its charters' prior-year P-2
// ADA at the LEA's 1999-2000 amount per ADA and at the statewide amount, the greater kept (below
// 1,500 ADA also at least the minimum guarantee and the 1998-99 allowance), times the deficit factor.
#include <memory>
#include <string>
#include <string_view>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// County offices' codes begin with these two digits; they read the county office's Preload row.
constexpr std::string_view kCountyOfficePrefix = "10";
// Below this ADA the minimum guarantee and the 1998-99 allowance are floors.
constexpr int32_t kSmallLeaAda = 1500;
constexpr int kGateCountyOffice = 2;
constexpr int kDistrict = 3;

int preloadLeaType(const Recordset& row) {
    const std::string code = textOf(KeyValue(row.value("School_District_ID")));
    return code.substr(0, 2) == kCountyOfficePrefix ? kGateCountyOffice : kDistrict;
}

// The greatest of three; Null when one of them is Null.
Value greatestOf(const Value& a, const Value& b, const Value& c) {
    if (a.isNull() || b.isNull() || c.isNull()) return Value::null();
    Value greatest = a;
    if (b > greatest) greatest = b;
    if (c > greatest) greatest = c;
    return greatest;
}

}  // namespace

int16_t CalcGateFunding(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> preload;
    return RunCalculation(
        rows,
        {.before = {},
         .atEntry =
             [&](CalcScope& scope) {
                 const Recordset& entry = scope.rows();
                 scope.stateParameters();
                 preload = Select(scope, "*", "Preload", SelectPreload(entry, preloadLeaType(entry)), "SCHOOL_ID, ROP");
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 const Value zero{int16_t(0)};
                 auto set = [&](std::string_view f, const Value& v) { row.setValue(f, v); };
                 auto get = [&](std::string_view f) { return row.value(f); };

                 set("PerADAAmt1999_00", preload->value("GATE1999_00PerADA"));
                 set("PYP2ADA_District", preload->value("GATE_PYP2ADA_District"));
                 set("PYP2ADA_Charter", preload->value("GATE_PYP2ADA_Charter"));
                 set("TotalPYP2ADA", get("PYP2ADA_District") + get("PYP2ADA_Charter"));
                 set("PerADAAmt1999_00_times_TotalPYP2ADA",
                     RoundHalfUp(get("PerADAAmt1999_00") * get("TotalPYP2ADA"), 0));
                 set("StateWidePerADAAmt", param.value("GATEStateWidePerADAAmt"));
                 set("TotalPYP2ADA_times_StateWidePerADAAmt",
                     RoundHalfUp(get("TotalPYP2ADA") * get("StateWidePerADAAmt"), 0));
                 set("MinFundGuarantee", param.value("GATEMinFundGuarantee"));
                 set("GATEDeficitFactor", param.value("GATEDeficitFactor"));
                 set("Allow1998_99", preload->value("Allow1998_99"));
                 const Value own = get("PerADAAmt1999_00_times_TotalPYP2ADA");
                 const Value statewide = get("TotalPYP2ADA_times_StateWidePerADAAmt");
                 if (get("TotalPYP2ADA") < Value(kSmallLeaAda)) {
                     set("DistFunding", greatestOf(own, statewide, get("MinFundGuarantee")));
                     if (get("DistFunding") < get("Allow1998_99")) set("DistFunding", get("Allow1998_99"));
                 } else {
                     set("DistFunding", statewide > own ? statewide : own);
                 }
                 set("AdjustDistFunding", get("TotalPYP2ADA") == zero
                                              ? zero
                                              : RoundHalfUp(get("DistFunding") * get("GATEDeficitFactor"), 0));
             }});
}

}  // namespace corvanta::calc
