#pragma once
// The SELECT text whose rows feed the report layout of one form for one LEA, fiscal year and
// period: the form's rows joined to the LEA's directory row, with the few per-form variants
// (computed columns, a record type, another table, the class size penalty key).
#include <cstdint>
#include <string>

#include "engines/interface/database.h"

namespace corvanta::printing {

// The print choice of the county-office charter block grant form.
inline constexpr int16_t kChoiceForm = 1;
inline constexpr int16_t kChoiceAdaAllocation = 2;
inline constexpr int16_t kNoChoice = 999;

// Builds the text. For ATTCSBGCOE with the ADA allocation choice both names come back as
// "ATTCSBGCOEADA". A table name that is not a plain identifier is refused (VbError 3078), so no
// text from outside can change what the query does; whether the table exists the caller checks.
// The directory row joined is the one of the data row's fiscal year, so a form prints once even
// when the directory holds the LEA under several years. The key values are bound; every text ends
// with its last key condition, so a caller may append a condition beginning with AND.
BoundSql GetPrintFormSQL(std::string& formName, std::string& tableName, int32_t fiscalYear, int32_t countyId,
                         int32_t periodId, int32_t districtId, int32_t schoolId, int16_t blockGrantPrintChoice);

// The charter block grant form's rows of one record type (11 non-resident, 2 hours), joined to
// the directory like the form's own print query; the hours rows carry CEASE ('No' when OptionDay is 0).
BoundSql blockGrantRowsSQL(const std::string& tableName, int32_t recordType, bool withCease, int32_t fiscalYear,
                           int32_t countyId, int32_t periodId, int32_t districtId, int32_t schoolId);

// The directory's key columns under their qualified names ("qel_leas.county_id"), which the page
// header and the layouts read beside the form table's columns of the same names.
std::string qualifiedDirectoryKeys();

}  // namespace corvanta::printing
