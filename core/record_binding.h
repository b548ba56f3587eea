#pragma once
// Binding an entry page's fields to the current row of the screen's recordset by name: a field
// named "txt" + column is bound to that column (never "txtDUMMY..."), and its "Tag" property says
// what it holds: "chk" check box, "cbo" combo box, "Z" plain text (a date box for a column whose
// name holds DATE), "I" not bound, anything else a numeric box.
#include <memory>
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
void SetValuesInRs(Recordset& rs, const std::vector<BoundField>& fields);
void SetValuesInRs(Recordset& rs, QWidget& page);
// Fills every bound field from the current row, or clears them all (the recordset is not read).
// Loading is the program's own change: it emits no change signal, so it never marks a screen changed.
void SetValuesFromRs(Recordset& rs, const std::vector<BoundField>& fields, bool clear);
void SetValuesFromRs(Recordset& rs, QWidget& page, bool clear);
// The schools that have rows of a form table for the current LEA, year and period.
std::unique_ptr<Recordset> getSchoolList(const std::string& table);

// The text of an empty date box.
inline constexpr const char* kEmptyDateText = "__/__/____";

}  // namespace corvanta
