#pragma once
// The status rows of the current LEA (Initialize_Forms_status): every catalogue form that the
// logon group may report for the period gets its LEA_FORMS_STATUS row for the context's LEA,
// fiscal year and period when it has none. Existing rows are never changed. The entry-screen
// list's reload calls it first, so that every listed form has its row.
#include <string>
#include <vector>

#include "core/global_param.h"

namespace corvanta {

// One selection of the catalogue: forms of a category flagged 'Y' for one kind of LEA.
struct CatalogueSelection {
    std::string category;    // CATEGORY: 'A', 'CA', 'R', 'T', 'S'
    std::string flagColumn;  // COE, SCHD, CHARTER or SELPA
    bool operator==(const CatalogueSelection&) const = default;
};

// The selections of the context's logon group. A charter school's logon (4) has one only while the
// charter-attendance category is checked: the county-office forms for a charter school of a county
// office (district code beginning with 10), else the charter-school forms. Other groups: none.
std::vector<CatalogueSelection> statusRowSelections(const GlobalParam& g, bool charterAttendanceChecked);

// Adds the missing status rows (reported as "Initialize_Forms_status" to the error handler); all
// rows land in one statement, or none. Answers the number of rows added.
int InitializeFormsStatus(const GlobalParam& g, bool charterAttendanceChecked);

}  // namespace corvanta
