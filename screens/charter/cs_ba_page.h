#pragma once
// The page of the charter basic aid supplement (form 50): under the residence header, the six ADA
// lines of one district of residence. The regular ADA total and its classroom-based part are
// closed at the Annual report; the other four lines are always entered.
#include "screens/district/residence_screen.h"
#include "screens/framework/field_table.h"

namespace corvanta::screens {

// Lines with their captions, boxes and the Annual rule.
PageSpec csBaPage();
// Where the page's residence header stands.
ResidenceHeader csBaHeader();

}  // namespace corvanta::screens
