#pragma once
// The two scanners every text-file reader of the interchange shares (the reference update file,
// the ASCII table file): a record line split at its delimiter, quotation marks being ordinary
// characters. And the one fixed message with which an ASCII import refuses a file.
#include <string>
#include <string_view>

namespace corvanta::interchange {

// The number of values of the line split at the delimiter: 0 for an empty delimiter or a line of
// blanks, else the delimiter count plus one (an empty value between two delimiters counts).
int CountColumns(std::string_view text, std::string_view delimiter);
// The value at a 1-based position of the line split at the delimiter, blanks kept; empty when there
// is none, and for any delimiter other than "," or a single blank. Positions are not 16-bit here:
// a long line is split whole rather than overflowing.
std::string GetColValue(std::string_view text, std::string_view delimiter, int position);

// "The file selected for import failed due to one or more of the following import criteria: " and
// its three criteria lines, each ending in CR LF.
extern const char* const kImportFailureText;
void ShowImportFailure();
// The same message, an empty line, and one line that names the rule that refused the file and where.
void ShowImportFailure(const std::string& rule);

}  // namespace corvanta::interchange
