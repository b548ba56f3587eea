#include <gtest/gtest.h>

#include "core/crc32.h"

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
    // "é" (UTF-8 C3 A9) is the one byte E9, whose CRC-32 is 0x0BD4B551.
    EXPECT_EQ(crc.GetCRC32("a\xC3\xA9"), 198489425);
    EXPECT_EQ(corvanta::toAnsiBytes("\xC3\xA9\xE2\x82\xAC"), std::string("\xE9\x80", 2));
}

// A character the code page lacks is one byte all the same, its default character "?", so that
// every text a box holds has a key; a letter outside the basic plane is one character, as its
// column counts it.
TEST(Crc32, ACharacterTheCodePageLacksIsItsQuestionMark) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        {"a\xE4\xB8\xAD", 1684325040},                   // a CJK character: the CRC-32 of "?", 0x6464C2B0
        {"a\xF0\x9D\x90\x80" "b", -1162135369},           // U+1D400 before "b": of "?b", 0xBABB38B7
        {"xA\xF0\x9F\x98\x80\xE4\xB8\xAD", 1621178852},   // of "A??", 0x60A139E4
        {"a\xE4\xB8\xAD\xE2\x82\xAC", -188761117},         // "€" keeps its code 80: of "?" 80, 0xF4BFBBE3
    };
    MyCRC32 crc;
    for (const Case& c : cases) EXPECT_EQ(crc.GetCRC32(c.text), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(corvanta::toAnsiBytes("\xE4\xB8\xAD\xF0\x9D\x90\x80\xE2\x82\xAC"), std::string("??\x80", 3));
}

}  // namespace

}  // namespace crc32_test
