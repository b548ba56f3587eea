// The sealed certified data file: what the export writes opens again only with the certified-data
// password, byte for byte, and a changed byte anywhere makes the whole file refused.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "interchange/sealed_file.h"
#include "support/core_fixture.h"

namespace sealed_file_test {

using namespace corvanta;
using namespace corvanta::interchange;

namespace {

// Few rounds: the tests check the format, not the cost of guessing.
constexpr std::uint32_t kFewRounds = 1000;

class SealedFile : public corvanta::testing::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        plain = dir.file("plain.db");
        auto db = Database::create(plain);
        db->executeScript("CREATE TABLE t (a INTEGER, b TEXT); INSERT INTO t VALUES (1, 'Dunmere'); "
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                          "INSERT INTO t SELECT i, printf('%020d%020d', abs(random() % 1000000007), i * 7919) FROM n;");
    }
    static std::string bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void flip(const std::string& path, std::streamoff at) {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(at);
        char c = 0;
        f.read(&c, 1);
        c = static_cast<char>(c ^ 0x01);
        f.seekp(at);
        f.write(&c, 1);
    }
    std::string plain;
};

TEST_F(SealedFile, RoundTripGivesTheDatabaseBack) {
    const std::string sealed = dir.file("CorvantaV3_17_2_7_61004"), back = dir.file("back.db");
    sealFile(plain, sealed, "ZUQ", kFewRounds);
    EXPECT_TRUE(looksSealed(sealed));
    EXPECT_FALSE(looksSealed(plain));
    // Nothing of the database shows in the sealed bytes.
    EXPECT_EQ(bytes(sealed).find("SQLite format 3"), std::string::npos);
    EXPECT_EQ(bytes(sealed).find("Dunmere"), std::string::npos);
    unsealFile(sealed, back, "ZUQ");
    EXPECT_EQ(bytes(back), bytes(plain));
    EXPECT_EQ(textOf(Database::open(back)->scalar("SELECT b FROM t WHERE a = 1 LIMIT 1")), "Dunmere");
}

TEST_F(SealedFile, WrongPasswordOrAnyChangedByteIsRefused) {
    const std::string sealed = dir.file("sealed"), back = dir.file("back.db");
    sealFile(plain, sealed, "ZUQ", kFewRounds);
    const auto size = static_cast<std::streamoff>(std::filesystem::file_size(sealed));
    EXPECT_THROW(unsealFile(sealed, back, "zuq"), SealError);
    EXPECT_FALSE(std::filesystem::exists(back));

    // The iteration count, the salt, the nonce, the ciphertext and the tag.
    for (std::streamoff at : {std::streamoff(11), std::streamoff(14), std::streamoff(30), std::streamoff(40), size / 2,
                              size - 1}) {
        SCOPED_TRACE(at);
        const std::string copy = dir.file("changed");
        std::filesystem::copy_file(sealed, copy, std::filesystem::copy_options::overwrite_existing);
        flip(copy, at);
        EXPECT_THROW(unsealFile(copy, back, "ZUQ"), SealError);
        EXPECT_FALSE(std::filesystem::exists(back));
    }
}

TEST_F(SealedFile, FilesThatAreNotSealedAreRefusedByName) {
    const std::string back = dir.file("back.db");
    try {
        unsealFile(plain, back, "ZUQ");
        FAIL() << "a plain database was taken";
    } catch (const SealError& e) {
        EXPECT_EQ(std::string(e.what()), "'" + plain + "' is not a certified data file of this program.");
    }
    const std::string shortFile = dir.file("short");
    std::ofstream(shortFile) << "CVCDF";
    EXPECT_THROW(unsealFile(shortFile, back, "ZUQ"), SealError);
    EXPECT_THROW(unsealFile(dir.file("missing"), back, "ZUQ"), SealError);
    EXPECT_FALSE(std::filesystem::exists(back));
}

TEST_F(SealedFile, PasswordIsASettingWithTheOldDefault) {
    EXPECT_EQ(certifiedDataPassword(), "ZUQ");
    writeSetting("CertifiedDataPassword", "Kv-2004");
    EXPECT_EQ(certifiedDataPassword(), "Kv-2004");
    const std::string sealed = dir.file("sealed"), back = dir.file("back.db");
    sealFile(plain, sealed, certifiedDataPassword(), kFewRounds);
    EXPECT_THROW(unsealFile(sealed, back, "ZUQ"), SealError);
    writeSetting("CertifiedDataPassword", "");
}

}  // namespace

}  // namespace sealed_file_test
