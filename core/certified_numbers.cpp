#include "core/certified_numbers.h"

#include <regex>

namespace corvanta {

namespace {

// Characters first..first+count-1 (1-based) of the text; nothing past its end.
std::string characters(const std::string& text, size_t first, size_t count) {
    return first - 1 < text.size() ? text.substr(first - 1, count) : std::string();
}

// The digits of each part the layout writes, joined, where writing them gives `text` again (a
// part left short is the last one with digits).
std::optional<std::string> storedOf(const std::string& text, const std::regex& layout,
                                     std::string (*written)(const std::string&)) {
    std::smatch parts;
    if (!std::regex_match(text, parts, layout)) return std::nullopt;
    std::string stored;
    for (size_t i = 1; i < parts.size(); ++i) stored += parts[i].str();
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

std::optional<std::string> storedPhoneOf(const std::string& text) {
    static const std::regex layout(R"(\(([0-9]{0,3})\)([0-9]{0,3})-([0-9]{0,4}) \* ([0-9]{0,4}))");
    return storedOf(text, layout, certifiedPhoneText);
}

std::optional<std::string> storedFaxOf(const std::string& text) {
    if (text.empty()) return std::string();
    static const std::regex layout(R"(\(([0-9]{0,3})\)([0-9]{0,3})-([0-9]{0,4}))");
    return storedOf(text, layout, certifiedFaxText);
}

}  // namespace corvanta
