#include "core/certified_numbers.h"

namespace corvanta {

namespace {

// Characters first..first+count-1 (1-based) of the text; nothing past its end.
std::string characters(const std::string& text, size_t first, size_t count) {
    return first - 1 < text.size() ? text.substr(first - 1, count) : std::string();
}

// The stored digits whose certified text `text` is: its digits in their order, where writing them
// gives the text again (each part no longer than its places, a part left short the last with
// digits); none for a text in no layout the file writes.
std::optional<std::string> storedOf(const std::string& text, std::string (*written)(const std::string&)) {
    std::string stored;
    for (const char c : text)
        if (c >= '0' && c <= '9') stored += c;
    if (written(stored) != text) return std::nullopt;
    return stored;
}

}  // namespace

std::string certifiedPhoneText(const std::string& stored) {
    return "(" + characters(stored, 1, 3) + ")" + characters(stored, 4, 3) + "-" + characters(stored, 7, 4) + " * " + characters(stored, 11, 4);
}

std::string certifiedFaxText(const std::string& stored) {
    if (stored.find_first_not_of(" \t") == std::string::npos) return {};
    return "(" + characters(stored, 1, 3) + ")" + characters(stored, 4, 3) + "-" + characters(stored, 7, 4);
}

std::optional<std::string> storedPhoneOf(const std::string& text) { return storedOf(text, certifiedPhoneText); }

std::optional<std::string> storedFaxOf(const std::string& text) { return storedOf(text, certifiedFaxText); }

}  // namespace corvanta
