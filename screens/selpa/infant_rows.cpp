/*
 * Reads the stored rows of one form by binding the unit's five key values to a shared where
 * clause. The values bind to the question marks by position, so infantKey and the clause must keep
 * the same order. For the certificate number each table is read afresh and reduced to a group key,
 * and the three keys are then joined in the order funding, allocation, transfer.
 */
#include "screens/selpa/infant_rows.h"

#include "core/ado_utils.h"
#include "core/cert_keys.h"
#include "core/crc32.h"
#include "core/data_access.h"
#include "core/form_keys.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/vb_error.h"

namespace corvanta::screens {

namespace {
const char* const kKeyClause =
    " where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and PERIOD_ID = ? and SCHOOL_ID = ?";
}

std::vector<Value> infantKey(const GlobalParam& g) {
    return {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear), Value(g.ReportPeriod), Value(g.SchoolId)};
}

std::unique_ptr<Recordset> readInfantRows(const GlobalParam& g, const std::string& table) {
    // Only the three tables of the form are read: the name is never the user's.
    const std::string name = gAdoUtils().Conn().tableName(table);
    if (name.empty()) throw DbError("The table '" + table + "' does not exist.");
    return DataAccess().GetRecordset("select * from " + quoteIdentifier(name) + kKeyClause + GetSortOrder(g, name),
                                     gConnectString(), gAdoUtils().connection(), false, infantKey(g));
}

int32_t combineInfantGroupKeys(int32_t entitlement, int32_t allocation, int32_t transfer) {
    std::string text;
    // A changed order of keys would change the text and so the number. Keys 12, 0 and 34 give the
    // text "1234" for the checksum.
    for (int32_t key : {entitlement, allocation, transfer})
        if (key != 0) text += std::to_string(key);
    return text.empty() ? 0 : MyCRC32().GetCRC32(text);
}

int32_t infantFundingGroupCertKey(const GlobalParam& g) {
    int32_t keys[3] = {0, 0, 0};
    int i = 0;
    for (const char* table : {kInfantFunding, kInfantAllocation, kInfantTransfer}) {
        std::unique_ptr<Recordset> rows = readInfantRows(g, table);
        // A table without rows leaves its key at 0, which the combination then skips.
        if (rows->recordCount() > 0) keys[i] = GetGroupCertKey(*rows, GetSortOrder(g, table));
        ++i;
    }
    return combineInfantGroupKeys(keys[0], keys[1], keys[2]);
}

int32_t infantChildRowCount(const GlobalParam& g) {
    Database& db = gAdoUtils().Conn();
    int32_t count = 0;
    // The two names are constants of the header, so they can go straight into the SQL text.
    for (const char* table : {kInfantAllocation, kInfantTransfer})
        count += CLng(db.scalar(std::string("select count(*) from ") + table + kKeyClause, infantKey(g)));
    return count;
}

}  // namespace corvanta::screens
