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

// The district-wide group of the certified export and import: forms whose rows are selected by
// county and district, whatever the school id (kept in the file for a status row of the district,
// taken from the file for a group of the district). Matched without regard to case. The GATE form
// is not of it: the export keeps its rows by its own rule, and the import takes a union for it.
bool inDistrictWideGroup(const std::string& formName);

// Upper-cases ASCII letters.
std::string upper(std::string text);

}  // namespace corvanta::interchange
