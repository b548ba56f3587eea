#pragma once
// Registers the entry screens of the county offices.
namespace corvanta::screens {
void registerCountyScreens();
}
