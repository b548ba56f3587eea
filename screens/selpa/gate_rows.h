#pragma once
// The rows of the GATE participation form (table Gate) beyond the LEA's own row. A district or
// county office certifies its participation on its own row (school 0); a charter school takes part
// by a row of its own (its district and school ids, participation 0), which the county office keeps
// with the charter-school list. Those rows count in the form's key and record count.
#include <memory>

#include "core/global_param.h"
#include "engines/interface/recordset.h"

namespace corvanta::screens {

// A county office working on its own data (logon and current user group both the county office's,
// in the global context): it answers for the GATE rows of its county's charter schools.
bool countyOfficeOnOwnData();

// The rows behind the form's key: the LEA's own row and every charter row of the county, for a
// county office on its own data; every row carrying the LEA's district id, for anyone else.
std::unique_ptr<Recordset> gateFormRows(const GlobalParam& context, bool countyOffice);

// Deletes every charter row of the context's county, fiscal year and period.
void deleteCountyCharterRows(const GlobalParam& context);

}  // namespace corvanta::screens
