#pragma once
// Puts the logon and user dialogs into the places the rest of core keeps for them: start-up's
// logon dialog, the form note of ShowFormNote and the correction reason dialog of prior-year
// corrections, and the program's own answer box and status window behind the message service.
// The program calls it once before start-up.
namespace corvanta {

void installUserDialogs();

}  // namespace corvanta
