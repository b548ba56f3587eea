#pragma once
// The data of a blank entry-screen report for one LEA and one program: the form table's row of
// the LEA's district, year and period joined with the LEA's directory row. The generic query puts
// Null in every data column and the LEA's keys in the key columns, so the form prints its header
// and empty boxes; the charter revenue-limit, county-office block grant and county-program forms
// print their stored rows (their body fields are hidden), and the charter block grant form its
// first row with the ceased-operation and record-type texts. Where the form table holds no row for
// the LEA, a blank row with the LEA's keys is made in memory for the query: nothing is written.
#include <memory>
#include <string>

#include "core/global_param.h"
#include "engines/interface/recordset.h"
#include "engines/interface/value.h"

namespace corvanta::printing {

// What the blank reports read of one row of the main window's LEA list.
struct BlankLeaRow {
    Value selected, countyId, countyName, districtId, districtName, schoolId, schoolName, selpaId, selpaCounty,
        districtType;
};

struct BlankReportSource {
    std::unique_ptr<Recordset> rows;  // the report's rows, first row current; null: no selectable columns
    bool seeded = false;              // the rows stand on a blank row made in memory
};

// Opens the data of `formName` (the catalogue's FORM_NAME, a table of the schema) for the LEA.
// `mainContext` is the main window's own context (county, year and period of the selection, the
// blank row's keys and residence); `global` the global context (the keys the generic query puts
// in the key columns, and the district type that numbers a blank charter block grant row).
// A table the schema does not hold answers no rows (`rows` null). Every value is bound.
BlankReportSource OpenBlankReportSource(const std::string& formName, const BlankLeaRow& lea,
                                        const GlobalParam& mainContext, const GlobalParam& global);

// Ends the blank row's life: clears the flag. The row was never written, so nothing is deleted.
void RemoveBlankSeedRow(BlankReportSource& source);

}  // namespace corvanta::printing
