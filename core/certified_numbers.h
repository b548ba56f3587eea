#pragma once
// A contact's phone and fax as the certified file writes them, from what the contact row stores
// (the digits of the area code, the exchange and the line, then the phone's extension), and the
// stored digits back from such a text: one layout both ways, so that what an import brings back is
// the number that was sent.
#include <optional>
#include <string>

namespace corvanta {

// "(" + characters 1 to 3 + ")" + 4 to 6 + "-" + 7 to 10 + " * " + 11 to 14 ("(707)555-0445 * 12");
// characters past the stored text's end give nothing.
std::string certifiedPhoneText(const std::string& stored);
// The same without the extension part ("(707)555-0445"); the empty text for a blank stored text.
std::string certifiedFaxText(const std::string& stored);

// The stored digits whose certified text `text` is; none for a text in no layout the file writes.
std::optional<std::string> storedPhoneOf(const std::string& text);
std::optional<std::string> storedFaxOf(const std::string& text);

}  // namespace corvanta
