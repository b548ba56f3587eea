#include "engines/validate/error_rows.h"

#include <exception>
#include <string>

#include "engines/validate/call_state.h"
#include "engines/validate/error_recordset.h"

namespace corvanta::validate {

namespace {

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The first `count` characters of a UTF-8 text.
std::string leftChars(const std::string& s, size_t count) {
    size_t i = 0;
    for (size_t n = 0; i < s.size() && n < count; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return s.substr(0, i);
}

constexpr size_t kTrapDescriptionLength = 50;

}  // namespace

void AddError(Recordset& errors, std::string_view letter, std::string_view number, std::string_view column,
              std::string_view type, std::string_view fieldName, std::string_view caption) {
    const CallState& call = callState();
    const std::string_view trimmedLetter = trimBlanks(letter);
    const std::string padded = "00" + std::string(number);
    errors.addNew();
    errors["Line_Name"] = std::string(trimmedLetter) + "-" + std::string(trimBlanks(number));
    errors["Line_Name2"] = std::string(trimmedLetter) + "-" + padded.substr(padded.size() - 3);
    errors["Column_No"] = Value(column);
    errors["Caption"] = Value(caption);
    errors["Error_Type"] = Value(type);
    errors["FieldName"] = Value(fieldName);
    errors["Error_Check"] = Value(".");
    errors["Where_Clause"] = Value(call.whereClause);
    errors["Where_Clause_Description"] = Value(call.whereClause);
    errors["Form_No"] = Value(call.formNo);
    errors["Table_Name"] = Value(call.tableName);
}

void AddError(Recordset& errors, const ErrorLine& line) {
    AddError(errors, line.letter, line.number, line.column, line.type, line.fieldName, line.caption);
}

void CopyKeys(Recordset& currentValues, Recordset& errors) {
    errors["FiscalYear"] = currentValues.value("Fiscal_Year");
    errors["PeriodID"] = currentValues.value("Period_ID");
    errors["CountyID"] = currentValues.value("County_ID");
    errors["SchoolDistrictID"] = currentValues.value("School_District_ID");
    errors["School_ID"] = currentValues.value("School_ID");
}

void RaiseError(Recordset& errors, const ErrorLine& line, std::string_view message, Recordset& keysFrom,
                const Decorate& decorate) {
    AddError(errors, line);
    if (decorate) decorate(errors);
    errors["Error_Msg"] = Value(message);
    CopyKeys(keysFrom, errors);
}

std::unique_ptr<Recordset> Trapped(const TrapLabel& trap,
                                   const std::function<void(std::unique_ptr<Recordset>& errors)>& body) {
    std::unique_ptr<Recordset> errors;
    std::string description;
    try {
        body(errors);
        return errors;
    } catch (const std::exception& e) {
        description = e.what();
    }
    if (!errors) return errors;
    AddError(*errors, trap.letter, trap.number, "A", "E", trap.label, "");
    (*errors)["Where_Clause"] = leftChars(description, kTrapDescriptionLength);
    (*errors)["Error_Msg"] = Value(kUnexpectedError);
    return errors;
}

std::unique_ptr<Recordset> Trapped(const TrapLabel& trap, const std::function<void(Recordset& errors)>& body) {
    return Trapped(trap, [&](std::unique_ptr<Recordset>& errors) {
        errors = OpenErrorRecordset();
        body(*errors);
    });
}

}  // namespace corvanta::validate
