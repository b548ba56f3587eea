// The ROC/P funding of small high schools: each school's service allocation by its grades 9-12
// ADA bracket, prorated by how far its certificated ROC/P staff reaches the bracket's FTE; and
// the small ROC/P revenue limit of the reporting LEA, which adds those allocations.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// Grades 9-12 ADA from `from` up to below `below`: the FTE needed for full funding and the
// allocation. ADA of exactly kTopAda still earns the top allocation but needs no FTE; ADA below 0
// or above it earns nothing.
struct Bracket {
    int32_t from, below;
    double requiredFte;
    int32_t allocation;
};
constexpr std::array<Bracket, 7> kBrackets = {{
    {0, 51, 0.5, 29315},
    {51, 101, 0.83, 48664},
    {101, 151, 1.0, 58631},
    {151, 201, 1.17, 68598},
    {201, 251, 1.33, 77979},
    {251, 301, 1.5, 87946},
    {301, 351, 1.67, 97914},
}};
constexpr int32_t kTopAda = 351;
constexpr int32_t kTopAllocation = 97914;

struct Allowance {
    Value requiredFte, allocation;
};

Allowance allowanceFor(const Value& ada) {
    for (const Bracket& b : kBrackets)
        if (ada >= Value(b.from) && ada < Value(b.below)) return {Value(b.requiredFte), Value(b.allocation)};
    if (ada == Value(kTopAda)) return {Value(int16_t(0)), Value(kTopAllocation)};
    return {Value(int16_t(0)), Value(int16_t(0))};
}

struct Copy {
    std::string_view result, source;
};
constexpr std::array<Copy, 4> kSchoolLines = {{
    {"ConcurrentlyEnrolledAnnualROPADAInTheSmallSchool", "PriorYearConcurrentlyEnrolledAnnualROCP"},
    {"ActualEstimatedADAGrades9to12InTheSchool", "TotalGrades9to12ADASmallHighSchool"},
    {"EstimatedAnnualConcurrentlyEnrolledROPADAInTheSchool", "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool"},
    {"FullTimeEquivalentCertifiedROPEmployeesAtSchool", "NumberROCPCertifiedEmployeesSmallHighSchool"},
}};

}  // namespace

int16_t CalcRocpSmallSchoolAllocation(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> school;
    return RunCalculation(
        rows,
        {// The school's lines, by the first row's LEA keys; every row takes the same source row.
         .before = [&](CalcScope& scope) {
             school = Select(scope, "*", "RocpSchoolRevLocal", SelectLea(scope.rows()), "ROP, ROP_DISTRICT");
         },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 for (const Copy& c : kSchoolLines) row.setValue(c.result, school->value(c.source));
                 // The bracket is chosen on the exact decimal ADA; a Null ADA is an error here.
                 const Value ada{CDec(row.value("ActualEstimatedADAGrades9to12InTheSchool"))};
                 const Allowance allowance = allowanceFor(ada);
                 row.setValue("FullTimeEquivalentCertifiedROPEmployeesRequiredForFullFund", allowance.requiredFte);
                 const Value staff = row.value("FullTimeEquivalentCertifiedROPEmployeesAtSchool");
                 const Value required = row.value("FullTimeEquivalentCertifiedROPEmployeesRequiredForFullFund");
                 row.setValue("EmployeeProration", staff >= required ? Value(int16_t(1)) : RoundHalfUp(staff / required, 4));
                 row.setValue("SmallSchoolROPServiceAllocation", allowance.allocation);
                 row.setValue("ProratedSmallROPServiceAllocation",
                              RoundHalfUp(row.value("SmallSchoolROPServiceAllocation") * row.value("EmployeeProration"), 0));
             }});
}

int16_t CalcSmallRocpRevenueLimit(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> preload, schools, allocations, estimate;
    return RunCalculation(
        rows,
        {// Every input by the first row: Param and Preload by its year, county and ROC/P, the LEA's sums
         // over all its schools and ROC/Ps by its district keys.
         .before =
             [&](CalcScope& scope) {
                 const Recordset& first = scope.rows();
                 scope.stateParameters();
                 KeySelection rop = SelectByKeys(first, {"Fiscal_Year", "County_ID"});
                 rop.andValue("School_ID", Value(0)).and_("ROP", first);
                 preload = Select(scope, "*", "Preload", rop, "SCHOOL_DISTRICT_ID, LEA_TYPE");
                 const KeySelection lea = SelectDistrict(first);
                 schools = Select(scope,
                                  "sum(ConcurrentlyEnrolledAnnualROCPADASmallHighSchool) AS A,"
                                  " sum(PriorYearConcurrentlyEnrolledAnnualROCP) AS B",
                                  "RocpSchoolRevLocal", lea);
                 allocations = Select(scope, "sum(ProratedSmallROPServiceAllocation) AS C", "RocpAllSmallSchl", lea);
                 estimate = Select(scope, "*", "RocpSchoolRevLocalADA", lea, "SCHOOL_ID");
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 const Value zero{int16_t(0)};
                 auto set = [&](std::string_view f, const Value& v) { row.setValue(f, v); };
                 auto get = [&](std::string_view f) { return row.value(f); };
                 auto lesser = [](const Value& a, const Value& b) { return a < b ? a : b; };

                 set("ROCPRL1", preload->value("SmallROCPRevCalWORKSRevenueIyrApplicant"));      // 1
                 set("ROCPRL2", preload->value("TotalROCPRevenueReceivedCalWORKSRevenue"));      // 2
                 set("ROCPEstAdjFActor", param.value("ROCPEstAdjFActor"));                       // 3
                 set("EstAnnADA", estimate->value("EstAnnualROCPADA"));                          // 4
                 set("CYROCPADASS", schools->value("A"));                                        // 5
                 set("BaseADA", get("EstAnnADA") - get("CYROCPADASS"));                          // 6
                 set("FundedROCPADA", preload->value("ROCPSmallFundedROCPADA"));                 // 7
                 set("TotAnnROCPADA", schools->value("B"));                                      // 8
                 if (get("FundedROCPADA") == zero || get("ROCPRL1") == zero) set("CYFundableBaseADA", zero);  // 9
                 else
                     set("CYFundableBaseADA",
                         RoundHalfUp(get("ROCPRL1") * get("ROCPEstAdjFActor") / (get("ROCPRL1") / get("FundedROCPADA")), 2) -
                             get("TotAnnROCPADA"));
                 set("CYBaseADA", lesser(get("BaseADA"), get("CYFundableBaseADA")));             // 10
                 set("ExcessADA", get("EstAnnADA") - get("CYROCPADASS") - get("CYBaseADA"));     // 11
                 if (get("FundedROCPADA") == zero)                                               // 12
                     for (const char* f : {"TotAnnROCPADA", "CYBaseADA", "ExcessADA"}) set(f, zero);
                 set("PYFundedADA", preload->value("SmallROCPFundedADA"));                       // 13
                 if (get("PYFundedADA") == zero || get("ROCPRL2") == zero) set("PYFundableBaseADA", zero);  // 14
                 else
                     set("PYFundableBaseADA",
                         RoundHalfUp(get("ROCPRL2") * get("ROCPEstAdjFActor") / (get("ROCPRL2") / get("PYFundedADA")), 2));
                 set("PYBeforeExcess", lesser(get("PYFundableBaseADA"), get("BaseADA")));        // 15
                 set("BaseADAPrev", get("BaseADA") - get("PYBeforeExcess"));                     // 16
                 set("StateAvgRLADA", param.value("EstStateRocp"));                              // 17
                 set("ROCPBRL1", get("FundedROCPADA") == zero ? zero
                                                               : RoundHalfUp(get("ROCPRL1") / get("FundedROCPADA"), 2));
                 set("ROCPBRL2", get("PYFundedADA") == zero ? zero
                                                             : RoundHalfUp(get("ROCPRL2") / get("PYFundedADA"), 2));
                 set("COLA", param.value("ROCPRevLtFactor"));                                    // 20
                 if (get("FundedROCPADA") > zero) set("ROCPRLperADA", get("ROCPBRL1") + get("COLA"));  // 21
                 else if (get("PYFundedADA") > zero) set("ROCPRLperADA", get("ROCPBRL2") + get("COLA"));
                 else set("ROCPRLperADA", zero);
                 set("RLperBaseADA", get("StateAvgRLADA") > get("ROCPRLperADA") ? get("StateAvgRLADA")
                                                                                 : get("ROCPRLperADA"));  // 22
                 if (get("FundedROCPADA") > zero)                                                // 23
                     set("RLforBaseADA", RoundHalfUp(get("CYBaseADA") * get("RLperBaseADA"), 0));
                 else if (get("PYFundedADA") > zero)
                     set("RLforBaseADA", RoundHalfUp(get("PYBeforeExcess") * get("RLperBaseADA"), 0));
                 else set("RLforBaseADA", zero);
                 set("RLperExcessADA", preload->value("ROCPrevltExcessGrowthADA"));              // 24
                 set("RLforExcessADA", RoundHalfUp((get("ExcessADA") > get("BaseADAPrev") ? get("ExcessADA")
                                                                                          : get("BaseADAPrev")) *
                                                       get("RLperExcessADA"),
                                                   0));                                         // 25
                 set("ROCPRL", RoundHalfUp(get("RLforBaseADA") + get("RLforExcessADA"), 0));     // 26
                 set("TotSmallHighSchlAll", allocations->value("C"));                            // 27
                 set("SmallROCPRL", get("ROCPRL") + get("TotSmallHighSchlAll"));                 // 28
                 set("GreaterOfSmallROCPOrTotalROCPRevenueLimit", preload->value("ROCPExcessPYRocpReserve"));  // 29
                 set("ExcessLocalIncome", preload->value("ROCPExcessTaxes"));                    // 30
                 set("EstimatedAmountOfExcessLocalIncomePerADA", preload->value("ROCPExcessLocalIncomePerADA"));
                 // The entitlement in dollars: local income per ADA on the ADA above the prior year's
                 // fundable base.
                 set("EntitlementOfExcessLocalIncome",
                     get("EstimatedAmountOfExcessLocalIncomePerADA") * get("BaseADAPrev"));      // 32
                 set("ROCPRevenueLimit", get("SmallROCPRL") + get("GreaterOfSmallROCPOrTotalROCPRevenueLimit") +
                                             get("ExcessLocalIncome") + get("EntitlementOfExcessLocalIncome"));
                 set("AmountPerADA", get("EstAnnADA") == zero ? zero
                                                              : RoundHalfUp(get("ROCPRevenueLimit") / get("EstAnnADA"), 10));
             }});
}

}  // namespace corvanta::calc
