#pragma once
// The certified data file on disk: a SQLite database sealed under the certified-data password.
// Layout: the magic "CVCDF\x01\r\n", the PBKDF2-SHA256 iteration count (4 bytes, big-endian), a
// 16-byte salt, a 12-byte nonce, the AES-256-GCM ciphertext of the database file and the 16-byte
// tag. The header is authenticated with the content, so any changed byte makes the file refused.
// The export seals; the import unseals.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace corvanta::interchange {

// A file that cannot be sealed or opened; the text names the file and the reason.
class SealError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The sealed file could not be written (a full disk, a folder in its place): the text is the one
// the user is told.
class SealWriteError : public SealError {
public:
    using SealError::SealError;
};

inline constexpr std::uint32_t kSealIterations = 600000;
// A header asking for more rounds than this is not one the export wrote: refusing it keeps a
// crafted file from holding the program for hours.
inline constexpr std::uint32_t kMaxSealIterations = 10'000'000;

// The certified-data password: the setting "CertifiedDataPassword", "ZUQ" when none is stored.
std::string certifiedDataPassword();

// Writes the sealed form of `plainPath` to `sealedPath`, whole: it replaces a file there only
// when every byte landed. On failure nothing of it is left at `sealedPath`.
void sealFile(const std::string& plainPath, const std::string& sealedPath, const std::string& password,
              std::uint32_t iterations = kSealIterations);

// Writes the database held in `sealedPath` to `plainPath`. A file that is not a certified data
// file, a wrong password or a changed byte throws SealError and leaves nothing at `plainPath`.
void unsealFile(const std::string& sealedPath, const std::string& plainPath, const std::string& password);

// True when the file begins with the magic of a sealed file.
bool looksSealed(const std::string& path);

}  // namespace corvanta::interchange
