#pragma once
// The routines with which every rule set builds its error rows, and the rule sets' error trap.
#include <functional>
#include <memory>
#include <string_view>

#include "engines/interface/recordset.h"

namespace corvanta::validate {

// Where a rule's row stands on the form and what it names. `column` is "A" (first or elementary
// column) or "B" (second or high column), `type` "E" for an error or "W" for a warning.
struct ErrorLine {
    const char* letter;
    const char* number;
    const char* column;
    const char* type;
    const char* fieldName;
    const char* caption;
};

// Appends a row and leaves it current: the line in both its forms, column, type,
// field name, caption, "." as the check, the call's record label, form number and table name.
// Message, keys, residence ids and Caption2 stay Null.
void AddError(Recordset& errors, std::string_view letter, std::string_view number, std::string_view column,
              std::string_view type, std::string_view fieldName, std::string_view caption);
void AddError(Recordset& errors, const ErrorLine& line);

// The five keys of the data row's current row into the error row's current row, Null kept.
void CopyKeys(Recordset& currentValues, Recordset& errors);

// A rule's whole row: AddError, then what the rule set adds to it (a record description in place
// of the label, residence ids), the message, and the keys of `keysFrom`'s current row.
using Decorate = std::function<void(Recordset& errors)>;
void RaiseError(Recordset& errors, const ErrorLine& line, std::string_view message, Recordset& keysFrom,
                const Decorate& decorate = {});

inline constexpr std::string_view kUnexpectedError = "Unexpected Error generated in Rule Validation Engine";

// The trap row's field name (the rule set's label) and line.
struct TrapLabel {
    const char* label;
    const char* letter = "A";
    const char* number = "1";
};

// Runs a rule set inside its error trap. When the body fails, the rows it added stay, the trap
// row follows them (the label as field name, the error's description cut to 50 characters in
// place of the record label, no keys) and the rule set ends there. The body makes the error
// recordset itself; a failure before it has made one answers no object.
std::unique_ptr<Recordset> Trapped(const TrapLabel& trap,
                                   const std::function<void(std::unique_ptr<Recordset>& errors)>& body);
// The usual shape: the error recordset made first, then the rules.
std::unique_ptr<Recordset> Trapped(const TrapLabel& trap, const std::function<void(Recordset& errors)>& body);

}  // namespace corvanta::validate
