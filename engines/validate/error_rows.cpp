#include "engines/validate/error_rows.h"

#include <algorithm>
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

// The line in both its forms: the letter and number trimmed ("A-13"), and the number padded to
// three digits ("A-013": the last three characters of "00" and the number as given).
class LineNames {
public:
    LineNames(std::string_view letter, std::string_view number) {
        const std::string_view trimmedLetter = trimBlanks(letter);
        name_.append(trimmedLetter).append(1, '-').append(trimBlanks(number));
        name2_.append(trimmedLetter).append(1, '-');
        // The padded number's last three characters: "00" only where the number is shorter.
        if (number.size() < 3) name2_.append(std::string_view("00").substr(0, 3 - number.size()));
        name2_.append(number.substr(number.size() < 3 ? 0 : number.size() - 3));
    }
    const std::string& name() const { return name_; }
    const std::string& name2() const { return name2_; }

private:
    std::string name_, name2_;
};

}  // namespace

void AddError(Recordset& errors, std::string_view letter, std::string_view number, std::string_view column,
              std::string_view type, std::string_view fieldName, std::string_view caption) {
    const CallState& call = callState();
    const LineNames line(letter, number);
    const ErrorFieldNames& n = errorFieldNames();
    errors.addNew();
    // Each text written straight into its cell, in the fields' order (a new row's changes are
    // kept in that order, so each write appends).
    putErrorText(errors, n.tableName, call.tableName);
    putErrorText(errors, n.fieldName, fieldName);
    putErrorText(errors, n.whereClause, call.whereClause);
    putErrorText(errors, n.errorCheck, ".");
    errors.setLong(n.formNo.indexIn(errors), call.formNo);
    putErrorText(errors, n.lineName, line.name());
    putErrorText(errors, n.errorType, type);
    putErrorText(errors, n.whereClauseDescription, call.whereClause);
    putErrorText(errors, n.lineName2, line.name2());
    putErrorText(errors, n.caption, caption);
    putErrorText(errors, n.columnNo, column);
}

namespace {

// Where a whole row's fields lie in the error recordsets of one shape, and how long a text each
// may take as it is (-1: not a text field, 0: any).
struct WholeRowPlan {
    uint64_t shape = 0;
    int keys[5] = {};
    int formNo = 0;
    int texts[11] = {};
    int limits[11] = {};
};

// Out of line: the thread's plan is found once per row written.
[[gnu::noinline]] const WholeRowPlan& wholeRowPlan(const Recordset& errors) {
    thread_local WholeRowPlan plan;
    if (plan.shape == errors.shape()->serial) return plan;
    const ErrorFieldNames& n = errorFieldNames();
    const FieldKey* texts[] = {&n.tableName, &n.fieldName, &n.whereClause, &n.errorCheck,
                               &n.lineName,  &n.errorMsg,  &n.errorType,   &n.whereClauseDescription,
                               &n.lineName2, &n.caption,   &n.columnNo};
    WholeRowPlan made;
    for (size_t i = 0; i < 5; ++i) made.keys[i] = n.keys[i].second.indexIn(errors);
    made.formNo = n.formNo.indexIn(errors);
    for (size_t i = 0; i < std::size(texts); ++i) {
        made.texts[i] = texts[i]->indexIn(errors);
        const FieldInfo& info = errors.field(made.texts[i]);
        made.limits[i] = info.type != FieldType::Text ? -1 : std::max(info.size, 0);
    }
    made.shape = errors.shape()->serial;
    return plan = made;
}

// Whether every text of a rule's row fits its field as it is (so that no write can fail), and
// every key of the data row is a whole number or Null: then the row is written whole, in the
// fields' order. Otherwise it is written as AddError, the message and CopyKeys write it, which
// leave what they wrote before a failure.
bool WriteWholeRow(Recordset& errors, const ErrorLine& line, std::string_view message, Recordset& keysFrom) {
    const ErrorFieldNames& n = errorFieldNames();
    if (!keysFrom.hasCurrentRow()) return false;
    Recordset::StoredCell keys[5];
    try {
        const Recordset::StoredRow row = keysFrom.storedRow();
        for (size_t i = 0; i < 5; ++i) {
            keys[i] = row.at(n.keys[i].first.indexIn(keysFrom));
            if (keys[i].tag != CellTag::Long && keys[i].tag != CellTag::Null) return false;
        }
    } catch (...) {
        return false;  // the usual way fails at the same key, after the rest of the row
    }
    const WholeRowPlan* plan = nullptr;
    try {
        plan = &wholeRowPlan(errors);
    } catch (...) {
        return false;  // a field missing: the usual way fails at it
    }
    const CallState& call = callState();
    const LineNames names(line.letter, line.number);
    // In the fields' order, Form_No after the fourth.
    const std::string_view texts[] = {call.tableName, line.fieldName, call.whereClause, ".",
                                      names.name(),   message,        line.type,       call.whereClause,
                                      names.name2(),  line.caption,   line.column};
    for (size_t i = 0; i < std::size(texts); ++i)
        if (plan->limits[i] < 0 || (plan->limits[i] > 0 && texts[i].size() > static_cast<size_t>(plan->limits[i])))
            return false;
    Recordset::NewRow row = errors.addNewRow();
    for (size_t i = 0; i < 5; ++i) {
        if (keys[i].tag == CellTag::Long) row.setLong(plan->keys[i], packed::longOf(keys[i].bits));
        else row.setNull(plan->keys[i]);
    }
    for (size_t i = 0; i < 4; ++i) row.setText(plan->texts[i], texts[i]);
    row.setLong(plan->formNo, call.formNo);
    for (size_t i = 4; i < std::size(texts); ++i) row.setText(plan->texts[i], texts[i]);
    return true;
}

}  // namespace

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
    if (!decorate && WriteWholeRow(errors, line, message, keysFrom)) return;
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
