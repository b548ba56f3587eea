#pragma once
// The tool tip a user reads: the pointer rests on a control until the tip shows.
#include <QString>

class QWidget;

namespace corvanta::testing {

// Makes the control's window active, moves the pointer onto the middle of the control and waits
// until the tool tip shows `awaited`, at most a few seconds; answers the text the tip shows then
// (empty: none), and hides it.
QString toolTipOnPointer(QWidget* control, const QString& awaited);

}  // namespace corvanta::testing
