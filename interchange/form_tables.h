#pragma once
// Which tables of the program database hold a form of the catalogue, for the certified export and
// import. A form's FORM_NAME is its table name (matched without regard to case), except that a few
// forms carry child tables that travel and are pruned with them. The GATE form (28) is the table
// Gate, what its entry screen stores, and carries the GATE pupil counts GATE_ALL, which have no
// form of their own.
#include <string>
#include <vector>

namespace corvanta::interchange {

// The child tables of a form, upper-cased, in the order they are pruned; empty for most forms.
const std::vector<std::string>& childTables(const std::string& formName);

// Tables whose rows belong to a district as a whole, one list for the certified and ASCII exports,
// both imports and the import scope: their rows are selected by county and district, whatever the
// school id (a district's small schools, its charters' GATE rows, the SELPAs of a county office's
// allocations), and a row is the district's to send. Matched without regard to case.
bool isDistrictWide(const std::string& tableName);

// Upper-cases ASCII letters.
std::string upper(std::string text);

}  // namespace corvanta::interchange
