#pragma once
// Whether an entry screen applies to the current LEA of a context: the charter forms by the
// charter school's type, district-fill flag and funding type; the district forms of an
// all-charter district; the necessary small school forms at the Annual period. The tests show
// nothing and change nothing; a failed read of the LEA directory throws (DbError) so that the
// caller never takes an unread fact for an answer.
#include <string>

#include "core/global_param.h"

namespace corvanta {

// One of the seven charter entry screens for the context's open charter school of the report year;
// false for every other name and for an LEA without such a row.
bool IsCharterFormApplicable(const std::string& formName, const GlobalParam& g);

// An all-charter district opens only its eleven district forms; any other district opens all.
bool IsDistrictAttendanceFormApplicable(const std::string& formName, const GlobalParam& g);

// At the Annual period only a district flagged with a migrant population opens the necessary
// small school forms; at P-1 and P-2 always true. The form name is not read.
bool IsSmallSchoolFormApplicable(const std::string& formName, const GlobalParam& g);

// The name as the catalogue's names are compared: ASCII letters in upper case.
std::string upperName(const std::string& name);

}  // namespace corvanta
