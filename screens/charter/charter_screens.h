#pragma once

namespace corvanta::screens {

// Registers the entry screens of charter schools.
void registerCharterScreens();

}  // namespace corvanta::screens
