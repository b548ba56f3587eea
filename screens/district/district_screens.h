#pragma once
// Registers the entry screens of school districts with the screen registry; the program calls it
// once at start, before the main window opens.
namespace corvanta::screens {

void registerDistrictScreens();

}  // namespace corvanta::screens
