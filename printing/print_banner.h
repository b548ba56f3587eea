#pragma once
// The program banner of the printed pages, one text for every print: the entry-screen prints,
// the main window's reports, blank forms, summaries, certification, status and exception prints.
#include <QString>

namespace corvanta::printing {

// "Corvanta", then " - " and the mode caption while reconciliation or forecasting mode is on.
QString programModeLine();
// The mode line, then " - Corrections" while a Corrected period item of the main window is checked.
QString printBanner();

}  // namespace corvanta::printing
