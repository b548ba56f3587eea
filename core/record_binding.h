#pragma once
// Binding an entry page's fields to the current row of the screen's recordset by name: a field
// named "txt" + column is bound to that column (never "txtDUMMY..."), and its "Tag" property says
// what it holds: "chk" check box, "cbo" combo box, "Z" plain text (a date box for a column whose
// name holds DATE), "I" not bound, anything else a numeric box.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engines/interface/recordset.h"

class QWidget;

namespace corvanta {

// A bound field: its widget, its column and its tag.
struct BoundField {
    QWidget* widget;
    std::string column;
    std::string tag;
    bool date;  // the column's name holds DATE
};
// The bound fields of a page, in the order they were made. Finding them walks every widget of the
// page and reads a property of each: a page finds them once and keeps them.
std::vector<BoundField> findBoundFields(QWidget& page);

// Writes every bound field of the page into the current row; adds, moves and submits nothing.
// True when every field was written (none failed and was ignored in the Exception box).
bool SetValuesInRs(Recordset& rs, const std::vector<BoundField>& fields);
bool SetValuesInRs(Recordset& rs, QWidget& page);
// The first bound field whose value its column cannot take (a figure too large for a whole-number
// column), with why, as SetValuesInRs would write it; nothing when every field fits. Writes nothing.
struct UnwritableField {
    BoundField field;
    std::string text;    // the field's text
    bool tooLarge;       // the figure is out of the column's range (rather than of another kind)
};
std::optional<UnwritableField> unwritableField(const Recordset& rs, const std::vector<BoundField>& fields);
// Fills every bound field from the current row, or clears them all (the recordset is not read).
// Loading is the program's own change: it emits no change signal, so it never marks a screen changed.
void SetValuesFromRs(Recordset& rs, const std::vector<BoundField>& fields, bool clear);
void SetValuesFromRs(Recordset& rs, QWidget& page, bool clear);
// The schools that have rows of a form table for the current LEA, year and period.
std::unique_ptr<Recordset> getSchoolList(const std::string& table);

// The text of an empty date box.
inline constexpr const char* kEmptyDateText = "__/__/____";

}  // namespace corvanta
