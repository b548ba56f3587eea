#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engines/interface/convert.h"
#include "engines/validate/call_state.h"
#include "engines/validate/error_recordset.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"
#include "engines/validate/validate_engine.h"

namespace corvanta::validate {

namespace {

struct ValidationForm {
    std::string_view code;  // ValidationFormName, upper case
    RuleSet rules;
};

// In the order the codes are compared; the first equal code decides. A code without a rule set
// answers no recordset: it is never passed unchecked.
constexpr ValidationForm kValidationForms[] = {
    {"ATT_SD", ValidateAttSd},
    {"ATT_SD_BS", ValidateAttSdBs},
    {"ATT_SD_SUPP", ValidateAttSdSupp},
    {"ATT_CS_RL", ValidateAttCsRl},
    {"ATT_CS_BG_U", ValidateAttCsBgU},
    {"ATTCSBGCOE", ValidateAttCsBgCoe},
    {"ATTCOE", ValidateAttCoe},
    {"AECOE", ValidateAeCoe},
    {"SCICS", ValidateSciCs},
    {"ATTCOECHCCSE", ValidateAttCoeChCcSe},
    {"HIGHRISKYOUTH", ValidateHighRiskYouth},
    {"SE_SDCOE_ROCPH", ValidateSeSdCoeRocpH},
    {"BRL_SD_NSCHS_ADA", ValidateBrlSdNschsAda},
    {"BRL_SD_NSES_ADA", ValidateBrlSdNsesAda},
    {"BRL_SD_NSHS_ADA", ValidateBrlSdNshsAda},
    {"CS_BA", ValidateCsBa},
    {"CHARTERREVENUELIMITK12", ValidateCharterRevenueLimitK12},
    {"DISTSCHLLIMITK12", ValidateDistSchlLimitK12},
    {"ROCPSCHOOL", ValidateRocpSchool},
    {"SECOSTPOOL", ValidateSeCostPool},
    {"INFANTFUNDING", ValidateInfantFunding},
    {"SPEDTAXALLOC", ValidateSpEdTaxAlloc},
    {"SENPSLCI", ValidateSeNpsLci},
    {"SESNF", ValidateSeSnf},
    {"SELPAADAALLOC", ValidateSelpaAdaAlloc},
    {"COUNTYREVENUELIMITFORMO", ValidateCountyRevenueLimitFormO},
};

// Upper case in ASCII only, as the codes are (a locale's letters stay as they are).
std::string upperAscii(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The record label of the row: each key's name and its text ("Fiscal_Year = 2003 AND Period_ID
// = 2 AND ..."), the keys' names resolved once per shape. A key that is no whole number takes
// the general conversion to text (a Null one fails it).
// Out of line: written into the thread's buffer through its reference, not found again at each use.
[[gnu::noipa]] void writeRecordLabel(const Recordset& row, std::string& label) {
    static const std::pair<const char*, FieldKey> kKeys[] = {
        {"Fiscal_Year = ", FieldKey("Fiscal_Year")},
        {" AND Period_ID = ", FieldKey("Period_ID")},
        {" AND County_ID = ", FieldKey("County_ID")},
        {" AND School_District_ID = ", FieldKey("School_District_ID")},
        {" AND School_ID = ", FieldKey("School_ID")}};
    label.clear();
    for (const auto& [text, key] : kKeys) {
        label += text;
        const int index = key.indexIn(row);
        const Recordset::StoredCell cell = row.storedCell(index);
        if (cell.tag == CellTag::Long) {
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, packed::longOf(cell.bits)).ptr;
            label.append(digits, end);
        } else {
            label += CStr(row.value(index));
        }
    }
}

constexpr std::string_view kFormNumberSql = "SELECT DISTINCT Form_No FROM KVR_TOLV_FORMS WHERE Form_Name = ?";

// The form's number in the catalogue (the first one found), or false when the catalogue lacks
// the name: through the connection's kept statement, the name bound where it lies. A number
// stored other than as a whole number of 32 bits, or a failed read, takes the general read with
// its conversions and errors.
bool readFormNumber(Database& db, const std::string& tableName, int32_t& formNo) {
    sqlite3_stmt* st = db.prepareCached(kFormNumberSql);
    sqlite3_bind_text(st, 1, tableName.data(), static_cast<int>(tableName.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(st);
    const bool whole = rc == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_INTEGER;
    const sqlite3_int64 number = whole ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc == SQLITE_DONE) return false;
    if (whole && number >= INT32_MIN && number <= INT32_MAX) {
        formNo = static_cast<int32_t>(number);
        return true;
    }
    const Value v = db.scalar(kFormNumberSql, {Value(tableName)});
    if (v.isEmpty()) return false;
    formNo = CLng(v);
    return true;
}

}  // namespace

std::unique_ptr<Recordset> DispatchValidation(std::string& tableName, Recordset& currentValues, Params* params) {
    CallState& call = callState();
    {
        auto db = OpenConnection();  // the connection the rule sets read through, kept open between calls
        int32_t formNo = 0;
        if (readFormNumber(*db, tableName, formNo)) call.formNo = formNo;
    }
    call.tableName = tableName;

    int remembered = 0;
    if (currentValues.recordCount() != 0) {
        remembered = currentValues.absolutePosition();
        currentValues.moveFirst();
    }
    if (!(currentValues.bof() && currentValues.eof())) {
        // Built aside and then copied into the call's label, which a failure leaves as it was.
        thread_local std::string label;
        writeRecordLabel(currentValues, label);
        call.whereClause.assign(label);
    }

    const std::string code = upperAscii(tableName);
    std::unique_ptr<Recordset> result;
    for (const auto& form : kValidationForms) {
        if (code != form.code) continue;
        result = form.rules(currentValues, params);
        break;
    }

    if (currentValues.recordCount() > 0) {
        currentValues.moveFirst();
        currentValues.move(remembered - 1);
    }
    return result;
}

}  // namespace corvanta::validate
