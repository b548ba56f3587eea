#pragma once
// The rules of the certified import that differ by form, as tables: which forms are written whole
// or merged, which carry child rows and how those are selected, how a group's rows are selected in
// the file and in the program database, and which forms lose their edit-check date after a form
// they are computed from has been imported. The check (import_check.cpp) and the run
// (import_run.cpp) share them, so that the check tests exactly the rows the run writes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/global_param.h"
#include "engines/interface/database.h"

namespace corvanta::interchange {

// One EXPORT_FILE_INFO row of a certified data file: a form group for one LEA.
struct ImportGroup {
    std::string form;  // FORM_GROUP_NAME as the file holds it
    int32_t year = 0, period = 0, county = 0, district = 0, school = 0;
};

// A form of the program's catalogue named by a file's group.
struct CatalogForm {
    int32_t formNo = 0;
    std::string table;        // the program database's spelling of the table; empty when it has none
    std::string displayName;  // FORM_DISPLAY_NAME, empty when Null
};
// The catalogue row whose FORM_NAME equals the name, case aside; nothing when there is none.
std::optional<CatalogForm> catalogForm(Database& program, const std::string& name);

// How the form-status row is set after an import: 2 (merged with rows the LEA already had), 3 or 1
// (taken whole from the file). Case is ignored.
int32_t GetFormECtype(const std::string& formName);

// A child table of a form and the key columns of the child that its selection leaves out; with
// `parentKey` the children are selected by the parent row's whole key instead.
struct ChildRule {
    const char* table;
    std::vector<const char*> leftOut;
    bool parentKey = false;
    bool counted = true;  // the rows count in the report's copied and overwritten figures
};
const std::vector<ChildRule>& importChildren(const std::string& formUpper);

// The wide form tables, written through the wide-row writer.
bool isWideForm(const std::string& formUpper);

// A WHERE text with its bound values.
struct Selection {
    std::string where;
    std::vector<Value> params;
};
// The rows of a group: by county and district for the district-wide forms, for GATE with
// `asSaved` the rows its save keys and counts (a county office's with its county's charter rows),
// otherwise by the LEA itself; always the group's year and period.
Selection groupSelection(Database& program, const std::string& form, const ImportGroup& g, bool asSaved);
// Equality terms of the columns with the values of the current row of `rs` (Null matches Null).
Selection keySelection(const std::vector<std::string>& columns, const Recordset& rs);
// The selection of a parent's children in one child table: the child's key columns less those
// left out, with the parent row's values of the same names.
Selection childSelection(Database& program, const ChildRule& rule, const std::string& parentTable,
                         const Recordset& parent);
// " ORDER BY k1, k2 ..." of the table's primary key in the program database.
std::string keyOrder(Database& program, const std::string& table);

// Forms whose edit-check state is cleared after an imported form (see importResets()).
struct DependentReset {
    const char* form;              // imported form, upper case
    int32_t whenPeriod;            // 0: any period
    bool sameSchool;               // only the imported LEA's school
    std::vector<int32_t> periods;  // periods of the cleared rows; empty: the imported period
    std::vector<int32_t> formNos;  // one selection per form number, in this order
    int rowsTouched;               // rows of a selection looked at, from its first
};
const std::vector<DependentReset>& importResets();

// A keyed merge of a small table of the file into the program database.
struct MergeRule {
    const char* table;
    std::vector<const char*> keys;
    std::vector<const char*> copied;
};
const std::vector<MergeRule>& importMerges();
// The contact rows a logon user group takes: a WHERE text (bound values), or nothing at all.
std::optional<Selection> contactSelection(int32_t logonUserGroup, const GlobalParam& context);

}  // namespace corvanta::interchange
