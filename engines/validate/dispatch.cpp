#include <cctype>

#include "engines/interface/convert.h"
#include "engines/validate/call_state.h"
#include "engines/validate/error_recordset.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"
#include "engines/validate/validate_engine.h"

namespace corvanta::validate {

namespace {

struct ValidationForm {
    const char* code;  // ValidationFormName, upper case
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

std::string upperAscii(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string recordLabel(const Recordset& row) {
    return "Fiscal_Year = " + CStr(row.value("Fiscal_Year")) + " AND Period_ID = " + CStr(row.value("Period_ID")) +
           " AND County_ID = " + CStr(row.value("County_ID")) +
           " AND School_District_ID = " + CStr(row.value("School_District_ID")) +
           " AND School_ID = " + CStr(row.value("School_ID"));
}

}  // namespace

std::unique_ptr<Recordset> DispatchValidation(std::string& tableName, Recordset& currentValues, Params* params) {
    CallState& call = callState();
    {
        auto db = OpenConnection();  // the connection the rule sets read through, kept open between calls
        const Value formNo = db->scalar("SELECT DISTINCT Form_No FROM KVR_TOLV_FORMS WHERE Form_Name = ?", {Value(tableName)});
        if (!formNo.isEmpty()) call.formNo = CLng(formNo);
    }
    call.tableName = tableName;

    int remembered = 0;
    if (currentValues.recordCount() != 0) {
        remembered = currentValues.absolutePosition();
        currentValues.moveFirst();
    }
    if (!(currentValues.bof() && currentValues.eof())) call.whereClause = recordLabel(currentValues);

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
