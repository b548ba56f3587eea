#pragma once
// The two passes of the ASCII import: the check of the whole file, which writes nothing, and the
// load, which the window runs only after the check has passed. The check leaves one mark per
// child group that passed; the load takes only the marked child groups in.
#include <QString>

namespace corvanta::interchange {

struct AsciiChildMarks {
  bool infantFundingAllocation = false;
  bool infantFundingTransfer = false;
  bool attCsBgCoeAda = false;
  bool aeCoe = false;
};

// Reads the file named by path against the global context. False: the file is refused and the
// import's failure message has been shown, with the rule that refused it. A refusal that names its
// value, row or file escapes as ImportRefusal; an unexpected error escapes as an exception, and the
// window then shows the failure message.
bool validateAsciiFile(const QString& path, AsciiChildMarks& marks);

// Loads the checked file in one transaction and answers the import's report text (the
// "Import Group: " blocks). A failure rolls everything back and escapes as an exception.
QString loadAsciiFile(const QString& path, const AsciiChildMarks& marks);

}  // namespace corvanta::interchange
