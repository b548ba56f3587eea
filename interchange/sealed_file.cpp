/*
 * Encrypts a file under a password into the sealed layout and turns it back, a chunk at a time so
 * that size does not matter to memory. Sealing puts a new salt and nonce in the header; unsealing
 * reads them back with the iteration count to derive the same key. Both directions must feed the
 * header to the cipher before the content, or the tag will not match. Unsealing writes plain bytes
 * before the tag is verified, so its output may be used only after unsealFile returns normally.
 */
#include "interchange/sealed_file.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <QIODevice>
#include <QString>

#include "core/app_state.h"
#include "core/whole_file.h"
#include "engines/interface/made_as_folder_owner.h"

namespace corvanta::interchange {

namespace {

// An array of eight characters with no closing zero, so sizeof gives the exact length that the
// header offsets build on.
constexpr char kMagic[8] = {'C', 'V', 'C', 'D', 'F', '\x01', '\r', '\n'};
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr std::size_t kKeySize = 32;
// 8 + 4 + 16 + 12 = 40 bytes; with the 16-byte tag, the smallest possible sealed file has 56.
constexpr std::size_t kHeaderSize = sizeof kMagic + 4 + kSaltSize + kNonceSize;
constexpr std::size_t kChunk = 1 << 16;

const char* const kDefaultPassword = "ZUQ";

using Cipher = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The same password, salt and count give the same key, so nothing about the key itself is stored.
// A wrong password also yields a key without error; only the tag check exposes it.
std::array<unsigned char, kKeySize> deriveKey(const std::string& password, const unsigned char* salt,
                                              std::uint32_t iterations) {
    std::array<unsigned char, kKeySize> key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, kSaltSize,
                          static_cast<int>(iterations), EVP_sha256(), kKeySize, key.data()) != 1)
        throw SealError("The key of the certified data file could not be derived.");
    return key;
}

// The error_code form does not throw for a missing or locked file. OutputGuard's destructor relies
// on this, because it can run while another exception is under way.
void removeQuietly(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

// Removes the output file unless the work that writes it got to its end.
struct OutputGuard {
    std::string path;
    bool keep = false;
    ~OutputGuard() { if (!keep) removeQuietly(path); }
};

}  // namespace

std::string certifiedDataPassword() {
    std::string stored = readSetting("CertifiedDataPassword");
    return stored.empty() ? kDefaultPassword : stored;
}

void sealFile(const std::string& plainPath, const std::string& sealedPath, const std::string& password,
              std::uint32_t iterations) {
    std::ifstream in(plainPath, std::ios::binary);
    if (!in) throw SealError("Cannot read '" + plainPath + "'.");
    // Whole or not at all: the file stands under its name only once every byte and the tag landed.
    const QString target = QString::fromStdString(sealedPath);
    WholeFile file(target);
    QIODevice* out = file.open();
    if (!out) throw SealWriteError(file.failureMessage().toStdString());
    // A short write counts as a failure. It throws SealWriteError, so a caller can tell trouble
    // with the target from trouble with the source or the cipher.
    auto put = [&](const unsigned char* bytes, int size) {
        if (out->write(reinterpret_cast<const char*>(bytes), size) != size) {
            file.discard();
            throw SealWriteError(file.failureMessage().toStdString());
        }
    };

    std::array<unsigned char, kHeaderSize> header{};
    std::copy(std::begin(kMagic), std::end(kMagic), header.begin());
    // Highest byte first: 600000 is stored as 00 09 27 C0.
    for (int i = 0; i < 4; ++i) header[sizeof kMagic + i] = static_cast<unsigned char>(iterations >> (24 - 8 * i));
    unsigned char* salt = header.data() + sizeof kMagic + 4;
    unsigned char* nonce = salt + kSaltSize;
    // Salt and nonce lie side by side in the header, so one call fills both. It must come before
    // deriveKey, which reads the salt. GCM must not repeat a nonce under one key; new random
    // values for each file see to that.
    if (RAND_bytes(salt, kSaltSize + kNonceSize) != 1) throw SealError("No random numbers for the certified data file.");
    const auto key = deriveKey(password, salt, iterations);

    Cipher ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int len = 0;
    // The order matters: the cipher first, then the nonce length, then key and nonce. The update
    // without an output buffer takes the header as additional data, which the tag covers but which
    // stays readable.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, header.data(), kHeaderSize) != 1)
        throw SealError("The certified data file could not be sealed.");
    put(header.data(), static_cast<int>(kHeaderSize));

    std::vector<unsigned char> plain(kChunk), sealed(kChunk + 16);
    // The last read usually comes up short and ends the loop, yet gcount still tells how much
    // arrived: 100,000 bytes go as 65,536 and 34,464. A source that is an exact multiple of the
    // chunk gives one more read of 0 bytes.
    while (in) {
        in.read(reinterpret_cast<char*>(plain.data()), kChunk);
        const auto got = static_cast<int>(in.gcount());
        if (got <= 0) break;
        if (EVP_EncryptUpdate(ctx.get(), sealed.data(), &len, plain.data(), got) != 1)
            throw SealError("The certified data file could not be sealed.");
        put(sealed.data(), len);
    }
    // The end of the file does not set bad(), a read error does. Without this test a source cut
    // short by an error would be sealed as if complete.
    if (in.bad()) throw SealError("Cannot read '" + plainPath + "'.");
    std::array<unsigned char, kTagSize> tag{};
    // The tag exists only after the final step, so it is written behind the ciphertext.
    if (EVP_EncryptFinal_ex(ctx.get(), sealed.data(), &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) != 1)
        throw SealError("The certified data file could not be sealed.");
    put(sealed.data(), len);
    put(tag.data(), static_cast<int>(kTagSize));
    if (!file.commit()) throw SealWriteError(file.failureMessage().toStdString());
}

// Compares the first bytes only, without a password. A missing file or one shorter than the magic
// gives false.
bool looksSealed(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[sizeof kMagic] = {};
    return in.read(magic, sizeof magic) && std::equal(std::begin(magic), std::end(magic), std::begin(kMagic));
}

void unsealFile(const std::string& sealedPath, const std::string& plainPath, const std::string& password) {
    const std::string notCertified = "'" + sealedPath + "' is not a certified data file of this program.";
    std::error_code ec;
    const auto size = std::filesystem::file_size(sealedPath, ec);
    if (ec) throw SealError("Cannot read '" + sealedPath + "'.");
    std::ifstream in(sealedPath, std::ios::binary);
    std::array<unsigned char, kHeaderSize> header{};
    // The size test also protects the subtraction further down: these are unsigned numbers, and a
    // file under 56 bytes would wrap to a huge remainder.
    if (!in || size < kHeaderSize + kTagSize || !in.read(reinterpret_cast<char*>(header.data()), kHeaderSize) ||
        !std::equal(std::begin(kMagic), std::end(kMagic), header.begin()))
        throw SealError(notCertified);
    std::uint32_t iterations = 0;
    for (int i = 0; i < 4; ++i) iterations = (iterations << 8) | header[sizeof kMagic + i];
    // Tested before deriveKey, which would spend the rounds asked for. The upper limit also keeps
    // the count within int for the cast there.
    if (iterations == 0 || iterations > kMaxSealIterations) throw SealError(notCertified);
    const unsigned char* salt = header.data() + sizeof kMagic + 4;
    const unsigned char* nonce = salt + kSaltSize;
    const auto key = deriveKey(password, salt, iterations);

    removeQuietly(plainPath);
    // Declared before the stream, so on an exception the stream closes first and the file is
    // removed after it.
    OutputGuard guard{plainPath};
    // Made first as its folder's owner: run as root, an import's working copy in a user's
    // temporary folder is the user's.
    makeFileAsFolderOwner(plainPath);
    std::ofstream out(plainPath, std::ios::binary | std::ios::trunc);
    if (!out) throw SealError("Cannot write '" + plainPath + "'.");
    Cipher ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int len = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, header.data(), kHeaderSize) != 1)
        throw SealError("The certified data file could not be opened.");

    // The layout stores no content length; it follows from the file size: 100,056 bytes hold
    // 100,000 of ciphertext.
    auto remaining = size - kHeaderSize - kTagSize;
    std::vector<unsigned char> sealed(kChunk), plain(kChunk + 16);
    while (remaining > 0) {
        const auto want = static_cast<std::streamsize>(std::min<std::uintmax_t>(remaining, kChunk));
        if (!in.read(reinterpret_cast<char*>(sealed.data()), want)) throw SealError("Cannot read '" + sealedPath + "'.");
        if (EVP_DecryptUpdate(ctx.get(), plain.data(), &len, sealed.data(), static_cast<int>(want)) != 1)
            throw SealError("The certified data file could not be opened.");
        out.write(reinterpret_cast<const char*>(plain.data()), len);
        remaining -= static_cast<std::uintmax_t>(want);
    }
    std::array<unsigned char, kTagSize> tag{};
    if (!in.read(reinterpret_cast<char*>(tag.data()), kTagSize)) throw SealError("Cannot read '" + sealedPath + "'.");
    // The expected tag must be set before the final step, which compares it. A wrong password and
    // a changed byte fail here in the same way, so the message names both.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), plain.data(), &len) != 1)
        throw SealError("'" + sealedPath +
                        "' cannot be opened: the certified-data password is wrong or the file has been changed.");
    out.write(reinterpret_cast<const char*>(plain.data()), len);
    // Flushing brings out write errors still held in the buffer. A failed stream stays failed, so
    // this one test also covers the writes in the loop.
    out.flush();
    if (!out) throw SealError("Cannot write '" + plainPath + "'.");
    out.close();
    // Set last, once the tag has matched and the bytes were written; an exception before this
    // removes the output.
    guard.keep = true;
}

}  // namespace corvanta::interchange
