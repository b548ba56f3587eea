#pragma once
// The banner panel that the logon dialog and the about box share: the program's name, the
// issuing division, the fiscal year this edition is built for and the version.
#include <cstdint>
#include <string>

class QFrame;
class QWidget;

namespace corvanta {

// The fiscal year this edition of the program is built for (its first calendar year). New
// contacts carry it; the banner shows it whatever year the user works in.
inline constexpr int32_t kEditionFiscalYear = 2003;

// "2003 - 04".
std::string editionFiscalYearText();
// "Version 2003-" followed by gVersionText.
std::string editionVersionText();
// The state agency's division that issues the program.
const char* issuingDivisionText();

// The panel `Picture3` with the labels `Label7` (the program title, 24 points), `Label6` (the
// division), `lblFiscalYear` and `lblVersion`.
QFrame* makeProgramBanner(QWidget* parent);

}  // namespace corvanta
