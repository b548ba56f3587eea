/*
 * Gives the rule sets one common signature, so that a plain RuleSet pointer can hold any of them;
 * a new one has to match it exactly. The caller owns the recordset returned and learns the outcome
 * from its rows, while a failure arrives as an exception and leaves no recordset. The rows come by
 * non-const reference because a rule set may move their cursor while it works.
 */
#pragma once
// The rule sets, one per form, each called by the dispatch with the caller's rows on their first
// row. Each answers a new error recordset (empty when every rule passes), or fails.
#include <memory>

#include "engines/interface/params.h"
#include "engines/interface/recordset.h"

namespace corvanta::validate {

using RuleSet = std::unique_ptr<Recordset> (*)(Recordset& currentValues, Params* params);

std::unique_ptr<Recordset> ValidateAttSd(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateAttSdBs(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateAttSdSupp(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateAttCsRl(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateAttCsBgU(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateAttCsBgCoe(Recordset& currentValues, Params* params);
// Checks the current row alone, and compares its adults line with the allocations saved in the
// database. Takes no parameters from `params`; a Null in one of the five key columns fails the
// call.
std::unique_ptr<Recordset> ValidateAttCoe(Recordset& currentValues, Params* params);
// The other direction of ValidateAttCoe: adds up all the caller's rows and compares them with the
// saved attendance form, then leaves the cursor on the row it found current.
std::unique_ptr<Recordset> ValidateAeCoe(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateSciCs(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateAttCoeChCcSe(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateHighRiskYouth(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateSeSdCoeRocpH(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateSeCostPool(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateSeNpsLci(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateSeSnf(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateSpEdTaxAlloc(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateSelpaAdaAlloc(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateInfantFunding(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateBrlSdNschsAda(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateBrlSdNsesAda(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateBrlSdNshsAda(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateCsBa(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateCharterRevenueLimitK12(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateDistSchlLimitK12(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateRocpSchool(Recordset& currentValues, Params* params);
std::unique_ptr<Recordset> ValidateCountyRevenueLimitFormO(Recordset& currentValues, Params* params);

}  // namespace corvanta::validate
