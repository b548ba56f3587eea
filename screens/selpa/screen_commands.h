#pragma once
// Puts a screen's own handler in place of the host's for one command of its bar and menus, where
// what the screen does differs from the common host as a whole rather than in one step of it.
#include <functional>

#include "screens/framework/entry_form.h"

namespace corvanta::screens {

// The button and the menu item (either may be null) run `handler` instead of the host's command.
void replaceCommand(EntryScreenForm& form, const char* buttonName, const char* actionName,
                    std::function<void()> handler);

}  // namespace corvanta::screens
