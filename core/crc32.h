#pragma once
// The checksum behind every certification key: the published CRC-32 (reflected polynomial
// 0xEDB88320, initial all ones, final complement) over the characters of a text from the SECOND
// to the last, each as one byte of the Windows-1252 code page ("?" for a character it lacks),
// answered as a signed 32-bit number.
// Keys are stored, carried in certified files and printed, so this must stay bit for bit the same.
#include <cstdint>
#include <string>
#include <string_view>

namespace corvanta {

class MyCRC32 {
public:
    int32_t GetCRC32(std::string_view text) const;
};

// The single-byte code of each character of a UTF-8 text (Windows-1252); "?" for one it lacks.
std::string toAnsiBytes(std::string_view utf8);

}  // namespace corvanta
