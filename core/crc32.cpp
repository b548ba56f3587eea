#include "core/crc32.h"

#include <array>

namespace corvanta {

namespace {

constexpr std::array<uint32_t, 256> makeTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}

constexpr auto kTable = makeTable();
static_assert(kTable[1] == 0x77073096u && kTable[255] == 0x2D02EF8Du);

// Windows-1252 codes 0x80..0x9F and the characters they stand for (0 where the code is unused).
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// A character the code page lacks is its default character "?", as the conversion of a
// single-byte code page gives it: every text a box can hold has a key, and no key of a text
// the code page holds changes.
unsigned char ansiCode(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == cp && cp != 0) return static_cast<unsigned char>(0x80 + i);
    return '?';
}

// Bytes of the UTF-8 character that begins at s[i] (1 for a stray byte).
size_t charLength(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return i + len > s.size() ? 1 : len;
}

}  // namespace

std::string toAnsiBytes(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t len = charLength(s, i);
        char32_t cp = len == 1 ? c : static_cast<char32_t>(c & (0x7F >> len));
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += static_cast<char>(ansiCode(cp));
        i += len;
    }
    return out;
}

int32_t MyCRC32::GetCRC32(std::string_view text) const {
    // The first character never enters the checksum (keys made this way are already stored), so
    // it is not converted either: any first character is taken, also one without a code.
    const std::string bytes = text.empty() ? std::string() : toAnsiBytes(text.substr(charLength(text, 0)));
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t p = 0; p < bytes.size(); ++p)
        crc = kTable[(crc ^ static_cast<unsigned char>(bytes[p])) & 0xFF] ^ (crc >> 8);
    return static_cast<int32_t>(~crc);
}

}  // namespace corvanta
