#pragma once
// The fonts of the entry screens: Liberation Sans stands in for MS Sans Serif 8.25 point, the
// font of the pages' captions, fields and the screens' buttons; headings, column heads and line
// numbers are bold.
#include <QFont>

namespace corvanta::screens {

QFont pageFont();
QFont headingFont();

}  // namespace corvanta::screens
