// A school district's adult education entitlement: the adult base revenue limit per ADA (prior
// year plus a COLA scaled by the statewide reference), the funded ADA within the cap, the block
// entitlement prorated by the state, and at Annual the CalWORKs entitlement beyond it, not prorated.
#include <memory>
#include <string_view>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

constexpr int32_t kFirstPeriod = 1;
constexpr int32_t kSecondPeriod = 2;
constexpr int32_t kAnnualPeriod = 3;
// The band within which the ratio of the reference limit to the district's limit is held.
constexpr double kRatioFloor = 1.02;
constexpr double kRatioCap = 1.1;

}  // namespace

int16_t CalcDistrictAdultEducation(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> preload, attendance, limitForm;
    bool hasAttendance = false, hasLimitForm = false;
    return RunCalculation(
        rows,
        {.before = {},
         .atEntry =
             [&](CalcScope& scope) {
                 const Recordset& entry = scope.rows();
                 scope.stateParameters();
                 preload = Select(scope, "*", "Preload", SelectPreload(entry, 3), "SCHOOL_ID, ROP");
                 attendance = Select(scope, "*", "ATT_SD", SelectLea(entry));
                 hasAttendance = HasRow(*attendance);
                 limitForm = Select(scope, "*", "DistrictLimitK12", SelectLea(entry));
                 hasLimitForm = HasRow(*limitForm);
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 const Value zero{int16_t(0)};
                 auto set = [&](std::string_view f, const Value& v) { row.setValue(f, v); };
                 auto get = [&](std::string_view f) { return row.value(f); };
                 const Value period = get("Period_ID");
                 const bool firstOrSecond = period == Value(kFirstPeriod) || period == Value(kSecondPeriod);

                 // Adult base revenue limit
                 set("PYAdltBaseRevLt", NullToZero((*preload)["PYAdltBaseRevLt"]));                     // 1
                 set("MaxAdltRevLt", param.value("MaxAdltRevLtFactor"));                                 // 2
                 set("RatioPYRevLt", get("PYAdltBaseRevLt") == zero
                                         ? zero
                                         : RoundHalfUp(get("MaxAdltRevLt") / get("PYAdltBaseRevLt"), 4));  // 3
                 const Value ratio = get("RatioPYRevLt");
                 set("RevAdj", ratio > Value(kRatioCap) ? Value(kRatioCap)
                               : ratio < Value(kRatioFloor) ? Value(kRatioFloor)
                                                            : ratio);                                    // 4
                 set("DiffRatio", get("RatioPYRevLt") - Value(int16_t(1)));                              // 5
                 set("COLAPerADA", param.value("COLAPerADA"));                                           // 6
                 set("COLAMultiplier", get("COLAPerADA") == zero ? zero : get("DiffRatio") / get("COLAPerADA"));
                 set("AdultEdCOLAFactor", param.value("AdultEdCOLAFactor"));                             // 8
                 set("FullCOLA", RoundHalfUp(get("COLAMultiplier") * get("AdultEdCOLAFactor"), 2));      // 9
                 set("EstCOLAAdjFactor", param.value("EstCOLAAdjFactor"));                               // 10
                 set("AdltCOLA", get("FullCOLA") * get("EstCOLAAdjFactor"));                             // 11
                 set("AdultBaseRevLt", get("PYAdltBaseRevLt") + get("AdltCOLA"));                        // 12

                 // Cap ADA and actual ADA
                 set("PYAdultCapADA", NullToZero((*preload)["PYAdultCapADA"]));                         // 13
                 set("AllowGthFactor", param.value("AllowGthFactor"));                                   // 14
                 set("AllowGthADA", RoundHalfUp(get("PYAdultCapADA") * get("AllowGthFactor"), 2));       // 15
                 set("KVRApproveGthADA", param.value("KVRApproveGthADA"));                               // 16
                 set("TotalCAPADA", get("PYAdultCapADA") + get("AllowGthADA") + get("KVRApproveGthADA"));
                 if (period == Value(kFirstPeriod)) set("ActAnnAdultPgmADA", preload->value("PYAdultADA"));  // 18
                 else if (!hasAttendance) set("ActAnnAdultPgmADA", zero);
                 else
                     set("ActAnnAdultPgmADA", attendance->value("HIGH_ADULT_EDU_CONCURR") +
                                                  attendance->value("HIGH_ADULT_EDU_NOT_CONCURR") +
                                                  attendance->value("HIGH_ADULT_STU_18TH_FULL_STUDY"));

                 // Block entitlement
                 set("PYAdultEntitlement", preload->value("PYAdultEntitlement"));                        // 19
                 set("EstAdjFActor", param.value("EstAdjFActor"));                                       // 20
                 set("FundableAdultCapADA",
                     get("PYAdltBaseRevLt") > zero
                         ? RoundHalfUp(get("PYAdultEntitlement") * get("EstAdjFActor") / get("PYAdltBaseRevLt"), 2)
                         : zero);                                                                        // 21
                 set("AdultEdBlkEntit", get("FundableAdultCapADA") < get("ActAnnAdultPgmADA")
                                            ? RoundHalfUp(get("FundableAdultCapADA"), 2)
                                            : RoundHalfUp(get("ActAnnAdultPgmADA"), 2));                 // 22
                 if (get("PYAdultEntitlement") > zero) set("FundedAdltADAZero", zero);                   // 23
                 else
                     set("FundedAdltADAZero", get("TotalCAPADA") < get("ActAnnAdultPgmADA") ? get("TotalCAPADA")
                                                                                          : get("ActAnnAdultPgmADA"));
                 set("AdjAdultBlkEntit1", zero);                                                         // 24
                 if (get("FundedAdltADAZero") > zero)
                     set("AdjAdultBlkEntit1", RoundHalfUp(get("AdultBaseRevLt") * get("FundedAdltADAZero"), 0));
                 if (get("AdultEdBlkEntit") > zero)
                     set("AdjAdultBlkEntit1", RoundHalfUp(get("AdultBaseRevLt") * get("AdultEdBlkEntit"), 0));
                 set("DistAdltProrationFactor", param.value("AeSdStateProrationFactor"));                // 25
                 set("AdjAdultBlkEntit", RoundHalfUp(get("AdjAdultBlkEntit1") * get("DistAdltProrationFactor"), 0));

                 // CalWORKs entitlement, at Annual only
                 if (!hasLimitForm || !(limitForm->value("AdltPgADA") > zero) || firstOrSecond)          // 27
                     set("ApproveCalWORKS", zero);
                 else
                     set("ApproveCalWORKS", RoundHalfUp(limitForm->value("AdltPgADA"), 2));
                 // Without the attendance row at Annual this read is the error that ends the call.
                 set("ActualCalWORKSADA", firstOrSecond ? zero : attendance->value("HIGH_ADA_CALWORK2"));  // 28
                 set("MaxCalWORKSADA", zero);                                                            // 29
                 if (period == Value(kAnnualPeriod))
                     set("MaxCalWORKSADA", get("AdultEdBlkEntit") > get("FundedAdltADAZero")
                                               ? get("ActAnnAdultPgmADA") - get("AdultEdBlkEntit")
                                               : get("ActAnnAdultPgmADA") - get("FundedAdltADAZero"));
                 const Value approved = get("ApproveCalWORKS"), actual = get("ActualCalWORKSADA"),
                             most = get("MaxCalWORKSADA");                                               // 30
                 Value allowed;
                 if (firstOrSecond) allowed = approved < most ? approved : most;
                 else if (approved.isNull() || actual.isNull() || most.isNull()) allowed = Value::null();
                 else {
                     allowed = approved;
                     if (actual < allowed) allowed = actual;
                     if (most < allowed) allowed = most;
                 }
                 set("AllowedCalWORKSADA", allowed);
                 if (get("AllowedCalWORKSADA") < zero) set("AllowedCalWORKSADA", zero);
                 set("CalWORKSEntitlement", RoundHalfUp(get("AdultBaseRevLt") * get("AllowedCalWORKSADA"), 0));  // 31
                 if (get("CalWORKSEntitlement") < zero) set("CalWORKSEntitlement", zero);
                 set("TotalAdEdBlkEntit", get("AdjAdultBlkEntit") + get("CalWORKSEntitlement"));         // 32
             }});
}

}  // namespace corvanta::calc
