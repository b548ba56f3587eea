#pragma once
// Certification keys. A row's CERT_KEY is the checksum of the text of all its other columns in the
// table's own column order; a form's key is the checksum of its rows' keys in primary-key order.
// Keys travel in certified files and are printed as certificate numbers: the texts must never change.
#include <cstdint>
#include <string>

#include "core/global_param.h"
#include "core/my_collection.h"
#include "engines/interface/recordset.h"

namespace corvanta {

// The key text of the current row of a table's recordset.
std::string fcnGetStringForCertKey(const std::string& table, Recordset& rs);
// Sets CERT_KEY of the current row only, or of every row (the recordset is then left at its end).
void SetCertKeysInRs(const std::string& table, Recordset& rs, bool currentRowOnly);
// The same with the table's columns already read (TableCols().getCols), for callers that key many
// recordsets of one table.
void SetCertKeysInRs(const MyCollection& tableColumns, const std::string& table, Recordset& rs, bool currentRowOnly);
// The form key of all rows, taken in the order of `sortText` (" Order by K1, K2"); 0 without rows.
int32_t GetGroupCertKey(Recordset& rs, const std::string& sortText);
// The form keys that span two tables; both also set gp.NumRecord.
int32_t getAttCsBgCoeGroupCertKey(GlobalParam& gp, Recordset& rs, bool mainRows);
int32_t getSciCsGroupCertKey(GlobalParam& gp, Recordset& rs);
// Sets and commits CERT_KEY of every row (an empty table name means gp.formname).
void genRecCertKey(GlobalParam& gp, Recordset& rs, const std::string& table);
// The form key of the rows in the recordset's own order; 0 without rows.
int32_t genFormCertKey(Recordset& rs);

}  // namespace corvanta
