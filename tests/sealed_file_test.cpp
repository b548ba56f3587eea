// The sealed certified data file: what the export writes opens again only with the certified-data
// password, byte for byte, and a changed byte anywhere makes the whole file refused. A seal over a
// file that nothing can replace, on a disk too small for it, leaves that file as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "interchange/sealed_file.h"
#include "support/core_fixture.h"
#include "support/full_disk.h"
#include "support/other_user.h"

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

// Seals `plain` over `target` in a forked child as `uid`/`gid` (the permissions of a user who is
// not root apply even where the tests run as root): what the seal told, "sealed" when it did not
// fail, "no answer" when the child ended otherwise.
std::string sealAs(uid_t uid, gid_t gid, const std::string& plain, const std::string& target) {
    int told[2];
    if (::pipe(told) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(told[0]);
        if (!corvanta::testing::becomeUser(uid, gid)) ::_exit(3);
        std::string text = "sealed";
        try {
            sealFile(plain, target, "ZUQ", kFewRounds);
        } catch (const SealWriteError& e) {
            text = e.what();
        } catch (const std::exception& e) {
            text = std::string("not a write failure: ") + e.what();
        }
        ::_exit(::write(told[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 3);
    }
    ::close(told[1]);
    std::string text;
    char bytes[512];
    for (ssize_t got = 0; child > 0 && (got = ::read(told[0], bytes, sizeof bytes)) > 0;)
        text.append(bytes, static_cast<size_t>(got));
    ::close(told[0]);
    int status = 0;
    if (child <= 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "no answer";
    return text;
}

// A sealed file that cannot be replaced is written in place over what it held: another user's file
// in a sticky folder (a shared export folder, sealed by "nobody"), or the user's file in a folder
// on a read-only file system (sealed by root). On a disk with no room beyond the old file's own
// pages the seal fails part way: the old bytes are put back, and the user is told so.
TEST_F(SealedFile, ASealInPlaceCutShortByAFullDiskLeavesTheFileAsItWas) {
    if (::geteuid() != 0) GTEST_SKIP() << "a small disk and another user's file need root";
    const std::string old = "the certified file exported the day before";
    const corvanta::testing::StepUser nobody = corvanta::testing::stepUser();
    // The plain database where "nobody" can read it.
    corvanta::testing::TempDir readable(corvanta::testing::TempDir::OtherUsers);
    const std::string shared = readable.file("plain.db");
    std::filesystem::copy_file(plain, shared);
    ASSERT_EQ(::chmod(shared.c_str(), 0644), 0);

    {
        SCOPED_TRACE("another user's file in a sticky folder");
        corvanta::testing::SmallDisk disk(64, corvanta::testing::TempDir::OtherUsers);
        ASSERT_TRUE(disk.mounted());
        ASSERT_EQ(::chmod(disk.path().c_str(), 0755), 0);
        const std::string folder = disk.file("Export"), target = folder + "/CorvantaV3_17_2_7_61004";
        ASSERT_EQ(::mkdir(folder.c_str(), 01777), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
        ASSERT_TRUE(corvanta::testing::writeText(target, old));
        ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
        // The rest of the disk goes to a filler: the file cannot grow beyond its own page.
        const int filler = ::open(disk.file("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string page(4096, 'f');
        while (filler >= 0 && ::write(filler, page.data(), page.size()) > 0) {
        }
        if (filler >= 0) ::close(filler);
        EXPECT_EQ(sealAs(nobody.uid, nobody.gid, shared, target), "Cannot write the file '" + target + "'; it is as it was.");
        EXPECT_TRUE(bytes(target) == old) << bytes(target).size() << " bytes";
        EXPECT_EQ(disk.entries(), "Export filler");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
            << "nothing left beside it";
    }
    {
        SCOPED_TRACE("the user's file in a read-only folder");
        corvanta::testing::FileInReadOnlyFolder target(old);
        ASSERT_TRUE(target.mounted());
        EXPECT_EQ(sealAs(::geteuid(), ::getegid(), shared, target.path()),
                  "Cannot write the file '" + target.path() + "'; it is as it was.");
        EXPECT_TRUE(bytes(target.onDisk()) == old) << bytes(target.onDisk()).size() << " bytes";
    }
}

}  // namespace

}  // namespace sealed_file_test
