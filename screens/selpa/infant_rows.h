#pragma once
// The rows of form 102 of one SELPA administrative unit, fiscal year and period: its InfantFunding
// row and its allocation and transfer rows, all under the unit's own key; the form's certificate
// number over the three tables and its record count.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/global_param.h"
#include "engines/interface/recordset.h"

namespace corvanta::screens {

inline constexpr const char* kInfantFunding = "InfantFunding";
inline constexpr const char* kInfantAllocation = "InfantFundingAllocation";
inline constexpr const char* kInfantTransfer = "InfantFundingTransfer";

// County, district, fiscal year, period and school of the context, in the order of the key clause.
std::vector<Value> infantKey(const GlobalParam& g);
// The rows of one of the three tables under the unit's key, in primary-key order (batch mode).
std::unique_ptr<Recordset> readInfantRows(const GlobalParam& g, const std::string& table);

// The certificate number of the form: the three tables' group keys written as decimal numbers, a
// key of 0 left out, joined without a separator, and the checksum of that text (0 for no text).
int32_t combineInfantGroupKeys(int32_t entitlement, int32_t allocation, int32_t transfer);
// The same over the rows stored now (the transfer rows of both types).
int32_t infantFundingGroupCertKey(const GlobalParam& g);
// The stored allocation and transfer rows of the unit (the form's record count less its own row).
int32_t infantChildRowCount(const GlobalParam& g);

}  // namespace corvanta::screens
