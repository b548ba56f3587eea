#include <gtest/gtest.h>

#include "core/crc32.h"
#include "engines/interface/vb_error.h"

namespace crc32_test {

using corvanta::MyCRC32;

namespace {

struct CrcCase {
    const char* text;
    int32_t expected;
};

// The first character never enters the checksum.
const CrcCase kCases[] = {
    {"", 0},
    {"x", 0},
    {"Z", 0},
    {"x123456789", static_cast<int32_t>(0xCBF43926u)},  // the published check value of "123456789"
    {"0123456789", -873187034},
    {"ab", 1908338681},                                 // CRC-32 of "b", 0x71BEEFF9
    {"zb", 1908338681},
    {"abc", -1029100744},                               // CRC-32 of "bc", 0xC2A92B38
    {"20032161119012.5", -1330967271},                  // a stored row's values run together
    // A first character outside the code page is left out unconverted.
    {"\xE4\xB8\xAD", 0},                                 // a CJK character alone
    {"\xE4\xB8\xAD" "b", 1908338681},                     // ... before "b"
    {"\xF0\x9F\x98\x80" "bc", -1029100744},               // a four-byte character before "bc"
    {"\xC3\xA9" "b", 1908338681},                          // "é" first
};

TEST(Crc32, PublishedChecksumFromTheSecondCharacter) {
    MyCRC32 crc;
    for (const auto& c : kCases) EXPECT_EQ(crc.GetCRC32(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Crc32, CharactersAreSingleBytesOfTheWindowsCodePage) {
    MyCRC32 crc;
    // "é" (UTF-8 C3 A9) is the one byte E9, whose CRC-32 is 0x0BD4BF51.
    EXPECT_EQ(crc.GetCRC32("a\xC3\xA9"), 198489425);
    EXPECT_EQ(corvanta::toAnsiBytes("\xC3\xA9\xE2\x82\xAC"), std::string("\xE9\x80", 2));
    // A character with no single-byte code is an overflow, not a silent guess.
    try {
        crc.GetCRC32("a\xE4\xB8\xAD");
        FAIL() << "expected an overflow";
    } catch (const corvanta::VbError& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

}  // namespace

}  // namespace crc32_test
