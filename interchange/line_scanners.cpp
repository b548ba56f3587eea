/*
 * Splits record lines by plain character search, with no quoting or escaping, and shows the fixed
 * refusal message. Callers count a line's values first, then fetch each by position from 1 up to
 * that count.
 */
#include "interchange/line_scanners.h"

#include "core/message_service.h"

namespace corvanta::interchange {

namespace {
// True for an empty text too; a tab is not a blank, so a line holding just a tab counts as one
// value.
bool blankText(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }
}  // namespace

const char* const kImportFailureText =
    "The file selected for import failed due to one or more of the following import criteria: \r\n"
    "1. Invalid LEA / Charter / Period has been selected\r\n"
    "2. Insufficient information in the import file\r\n"
    "3. Corrupted Data in the import file\r\n";

int CountColumns(std::string_view text, std::string_view delimiter) {
    if (delimiter.empty() || blankText(text)) return 0;
    int count = 0;
    // After each hit the search goes on one character after the hit's first character.
    for (size_t at = text.find(delimiter); at != std::string_view::npos; at = text.find(delimiter, at + 1)) ++count;
    // "A,,B" has two hits and gives 3; a trailing comma likewise adds an empty last value.
    return count + 1;
}

// Each call rescans from the line's start. For "A,,B", position 2 gives an empty value, 3 gives
// "B" and 4 an empty string, so only CountColumns tells an empty value from a missing one.
std::string GetColValue(std::string_view text, std::string_view delimiter, int position) {
    if (blankText(text)) return {};
    if (delimiter != "," && delimiter != " ") return {};
    if (position < 1) return {};
    const char d = delimiter.front();
    size_t start = 0;
    for (int k = 1;; ++k) {
        const size_t end = text.find(d, start);
        if (end == std::string_view::npos) return k == position ? std::string(text.substr(start)) : std::string();
        if (k == position) return std::string(text.substr(start, end - start));
        // After a trailing delimiter start equals the text's length, which substr still accepts,
        // giving an empty value.
        start = end + 1;
    }
}

void ShowImportFailure() { MessageService::information(kImportFailureText); }

// An empty line sets the rule apart from the criteria.
void ShowImportFailure(const std::string& rule) {
    MessageService::information(kImportFailureText + std::string("\r\n") + rule);
}

}  // namespace corvanta::interchange
