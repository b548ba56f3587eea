#pragma once
// The set-up of a logon: the chosen contact becomes the logged-on user of the global context,
// with the names of its LEA, the SELPA administrative-unit facts and the settled period.
#include <cstdint>
#include <string>

#include "engines/interface/recordset.h"

namespace corvanta {

// The logon dialog's contact list: contacts of school districts (3) and charter schools (4) with
// the name of their county, one row per contact and county name, ordered by name. Columns
// COUNTY, COUNTY_ID, id, CONTACT, SCHOOL_DISTRICT_ID, PHONE, FAX, EMAIL, SCHOOL_ID, USER_GROUP.
std::string logonContactListSql();

// Copies the contact row on which `contact` stands (the columns of the list above) into the
// global context and settles the period. The program's state first starts afresh
// (startLogonAfresh), so a Null column leaves its field empty; every lookup that fails or finds
// nothing leaves its field at its default and the next step runs.
void LogonSetup(Recordset& contact);

// The name of a district in the open rows of the LEA directory (of any year), or "" when none.
std::string getDistrictName(const Value& districtId);

// The district name of a county-level logon (district id 0).
inline constexpr char kCountySuperintendent[] = "County Superintendent";

}  // namespace corvanta
