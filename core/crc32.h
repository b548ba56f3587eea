#pragma once
// The checksum behind every certification key: the published CRC-32 (reflected polynomial
// 0xEDB88320, initial all ones, final complement) over the characters of a text from the SECOND
// to the last, each as one byte of the Windows-1252 code page, answered as a signed 32-bit number.
// Keys are stored, carried in certified files and printed, so this must stay bit for bit the same.
#include <cstdint>
#include <string>
#include <string_view>

namespace corvanta {

class MyCRC32 {
public:
    // Error 6 (overflow) for a character that has no single-byte code.
    int32_t GetCRC32(std::string_view text) const;
};

// The single-byte code of each character of a UTF-8 text (Windows-1252); error 6 when one has none.
std::string toAnsiBytes(std::string_view utf8);

}  // namespace corvanta
