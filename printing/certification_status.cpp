/*
 * Decides from the current status row alone: five columns must hold a value, then the counts and
 * the order of the date serials must all pass.
 */
#include "printing/certification_status.h"

#include "engines/interface/convert.h"

namespace corvanta::printing {

bool certifiable(const Recordset& status) {
    const Value records = status.value("NUM_RECORD"), errors = status.value("NUM_ERROR");
    const Value checked = status.value("LAST_EDIT_CHECK_DATE"), modified = status.value("LAST_MODIFIED_DATE");
    const Value exported = status.value("LAST_EXPORT_DATE"), imported = status.value("LAST_IMPORT_DATE");
    // The import date is left out of this test because a missing one passes at the end.
    for (const Value* v : {&records, &errors, &checked, &modified, &exported})
        if (v->isNull() || v->isEmpty()) return false;
    const double check = CDate(checked).serial, export_ = CDate(exported).serial;
    const bool clean = CLng(records) > 0 && CLng(errors) == 0 && check >= CDate(modified).serial && export_ >= check;
    if (!clean) return false;
    return imported.isNull() || imported.isEmpty() || export_ >= CDate(imported).serial;
}

}  // namespace corvanta::printing
