#pragma once
// Whether a form of an LEA may be certified, from its form-status row: it has records, passed its
// last edit check without errors, was not changed after that check, was exported after it, and
// no certified data were imported over it after that export. Warnings never stop a certificate.
#include "engines/interface/recordset.h"

namespace corvanta::printing {

// The decision on the current row of a LEA_FORMS_STATUS recordset (dates compared as date-times;
// equal values pass).
bool certifiable(const Recordset& status);

}  // namespace corvanta::printing
