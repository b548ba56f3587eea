#pragma once
// Puts the logon and user dialogs into the places the rest of core keeps for them: start-up's
// logon dialog, the form note of ShowFormNote and the correction reason dialog of prior-year
// corrections. The program calls it once before start-up.
namespace corvanta {

void installUserDialogs();

}  // namespace corvanta
