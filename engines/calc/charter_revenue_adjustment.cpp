// The sponsoring district's revenue-limit adjustment for the non-resident ADA of its charters:
// classroom-based ADA in full, the rest at the state's funding factor, less the district's
// base-year non-resident charter ADA (never below 0), at the amount by which the district's base
// revenue limit per ADA exceeds the statewide average. Nothing is rounded.
#include <array>
#include <memory>
#include <string_view>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/shared_routines.h"

namespace corvanta::calc {

namespace {

// The non-resident lines of ADARlNR: total ADA (G) and the classroom-based ADA in it (B).
constexpr std::array<std::string_view, 17> kLines = {
    "KinderADA",        "G1to3ADA",          "G4to6ADA",           "G7to8ADA",          "G9to12ADA",
    "SpEdSDClassE",     "SpEdNpNs56366E",    "SpEdNpNs56836E",     "ExtSpEdSDClassE",   "ExtSpEdNpNs56366E",
    "ExtSpEdNpNs56836E", "SpEdSDClassH",     "SpEdNpNs56366H",     "SpEdNpNs56836H",    "ExtSpEdSDClassH",
    "ExtSpEdNpNs56366H", "ExtSpEdNpNs56836H",
};

std::string column(char prefix, std::string_view line) { return prefix + std::string(line); }

}  // namespace

int16_t CalcCharterRevenueLimitAdjustment(Recordset& rows, Params*) {
    Value total{0.0}, classroom{0.0};
    std::unique_ptr<Recordset> preload, revCalc;
    bool hasRevCalc = false;
    return RunCalculation(
        rows,
        {.before = {},
         .atEntry =
             [&](CalcScope& scope) {
                 const Recordset& entry = scope.rows();
                 scope.stateParameters();
                 preload = Select(scope, "*", "Preload", SelectPreload(entry, 3));
                 // Every charter of the district, every district of residence; a Null makes the sum
                 // Null from that row on.
                 auto nonResident = Select(scope, "*", "ADARlNR", SelectDistrict(entry));
                 for (; !nonResident->eof(); nonResident->moveNext())
                     for (std::string_view line : kLines) {
                         total = total + nonResident->value(column('G', line));
                         classroom = classroom + nonResident->value(column('B', line));
                     }
                 revCalc = Select(scope, "*", "RevCalc", SelectLea(entry));
                 hasRevCalc = HasRow(*revCalc);
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 const Value zero{int16_t(0)};
                 row.setValue("FundApproveByState", param.value("FundApproState"));
                 row.setValue("EstStAvg", param.value("StatewideAverageRevenueLimitGrowth"));
                 const bool hasPreload = HasRow(*preload);
                 row.setValue("BaseYrRes", hasPreload ? NullToZero((*preload)["ADAResCHD"]) : zero);
                 row.setValue("BaseYrNRes", hasPreload ? NullToZero((*preload)["ADANResCHD"]) : zero);
                 row.setValue("TotalNonResidentADA", total);
                 row.setValue("NonResidentClassrommBasedADA", classroom);
                 row.setValue("BaseRevLt", hasRevCalc ? NullToZero((*revCalc)["TotBaseRevLt"]) : zero);
                 row.setValue("TotNResADA", row.value("TotalNonResidentADA") - row.value("NonResidentClassrommBasedADA"));
                 row.setValue("TotAdjAda", row.value("FundApproveByState") * row.value("TotNResADA"));
                 row.setValue("TotADA", row.value("NonResidentClassrommBasedADA") + row.value("TotAdjAda"));
                 row.setValue("TotAdjADA1", row.value("TotADA") - row.value("BaseYrNRes"));
                 if (row.value("TotAdjADA1") < zero) row.setValue("TotAdjADA1", zero);
                 const Value excess = row.value("BaseRevLt") - row.value("EstStAvg");
                 row.setValue("TotrevLtAdj", excess < zero ? zero : row.value("TotAdjADA1") * excess);
             }});
}

}  // namespace corvanta::calc
