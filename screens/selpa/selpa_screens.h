#pragma once
// Registers the entry screens of the SELPA and program forms (GATE, high-risk youth, infant funding) with the
// screen registry; the program calls it once at start, before the main window opens.
namespace corvanta::screens {

void registerSelpaScreens();

}  // namespace corvanta::screens
