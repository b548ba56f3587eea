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

// The names every error row is written and every key read by, resolved once per recordset shape.
struct ErrorFieldNames {
    FieldKey lineName{"Line_Name"}, lineName2{"Line_Name2"}, columnNo{"Column_No"}, caption{"Caption"},
        errorType{"Error_Type"}, fieldName{"FieldName"}, errorCheck{"Error_Check"}, whereClause{"Where_Clause"},
        whereClauseDescription{"Where_Clause_Description"}, formNo{"Form_No"}, tableName{"Table_Name"},
        errorMsg{"Error_Msg"};
    // Each key of the data row and the error field it is copied to.
    std::pair<FieldKey, FieldKey> keys[5] = {{FieldKey("Fiscal_Year"), FieldKey("FiscalYear")},
                                             {FieldKey("Period_ID"), FieldKey("PeriodID")},
                                             {FieldKey("County_ID"), FieldKey("CountyID")},
                                             {FieldKey("School_District_ID"), FieldKey("SchoolDistrictID")},
                                             {FieldKey("School_ID"), FieldKey("School_ID")}};
};

const ErrorFieldNames& errorFieldNames() {
    static const ErrorFieldNames n;
    return n;
}

void putErrorField(Recordset& rs, const FieldKey& field, const Value& v) { rs.setValue(field.indexIn(rs), v); }
void putErrorText(Recordset& rs, const FieldKey& field, std::string_view text) { rs.setText(field.indexIn(rs), text); }

}  // namespace

void AddError(Recordset& errors, std::string_view letter, std::string_view number, std::string_view column,
              std::string_view type, std::string_view fieldName, std::string_view caption) {
    const CallState& call = callState();
    const std::string_view trimmedLetter = trimBlanks(letter);
    const std::string padded = "00" + std::string(number);
    const ErrorFieldNames& n = errorFieldNames();
    errors.addNew();
    // Each text written straight into its cell.
    putErrorText(errors, n.lineName, std::string(trimmedLetter) + "-" + std::string(trimBlanks(number)));
    putErrorText(errors, n.lineName2, std::string(trimmedLetter) + "-" + padded.substr(padded.size() - 3));
    putErrorText(errors, n.columnNo, column);
    putErrorText(errors, n.caption, caption);
    putErrorText(errors, n.errorType, type);
    putErrorText(errors, n.fieldName, fieldName);
    putErrorText(errors, n.errorCheck, ".");
    putErrorText(errors, n.whereClause, call.whereClause);
    putErrorText(errors, n.whereClauseDescription, call.whereClause);
    errors.setLong(n.formNo.indexIn(errors), call.formNo);
    putErrorText(errors, n.tableName, call.tableName);
}

void AddError(Recordset& errors, const ErrorLine& line) {
    AddError(errors, line.letter, line.number, line.column, line.type, line.fieldName, line.caption);
}

void CopyKeys(Recordset& currentValues, Recordset& errors) {
    for (const auto& [from, to] : errorFieldNames().keys) {
        const int index = from.indexIn(currentValues);
        const Recordset::StoredCell key = currentValues.storedCell(index);
        if (key.tag == CellTag::Long) errors.setLong(to.indexIn(errors), packed::longOf(key.bits));
        else putErrorField(errors, to, currentValues.value(index));
    }
}

void RaiseError(Recordset& errors, const ErrorLine& line, std::string_view message, Recordset& keysFrom,
                const Decorate& decorate) {
    AddError(errors, line);
    if (decorate) decorate(errors);
    putErrorText(errors, errorFieldNames().errorMsg, message);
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
