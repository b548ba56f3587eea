/*
 * Lets a test work as another user whose files can be taken from them and given back.
 * actAsTheUserIn must run first: it makes the ActingAs through which the later steps reach root to
 * change or read a file. The texts spell out what a box is expected to say, shell commands
 * included.
 */
#include "support/withheld_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "core/ado_utils.h"
#include "support/database_dump.h"

namespace corvanta::testing {

std::string WithheldFromTheUser::toldOfRoots(const std::string& file, const std::string& user) {
    return "; it belongs to root.\r\nGive it back to yourself, then choose Retry:\r\n  sudo chown -- '" + user + "' '" + file + "'";
}

std::string WithheldFromTheUser::toldOfTheUsers(const std::string& file, const std::string&) {
    return ".\r\nGive yourself the right to read and write it, then choose Retry:\r\n  chmod u+rw '" + file + "'";
}

void WithheldFromTheUser::actAsTheUserIn(const std::string& folder) {
    gAdoUtils().CloseConn();
    // Comes before acting as the user, who may not give files away; the connection opens again
    // after both, so that the user's rights apply to it.
    ASSERT_TRUE(handAllTo(folder, user));
    as = std::make_unique<ActingAs>(user);
    gAdoUtils().OpenConn();
}

void WithheldFromTheUser::withhold(const std::string& file, const Withheld& how) const {
    as->asRoot([&] {
        // Root's file gets root's group too. The mode comes last, as chown may clear the set-ID
        // bits.
        ASSERT_EQ(::chown(file.c_str(), how.owner, how.owner == 0 ? 0 : user.gid), 0);
        ASSERT_EQ(::chmod(file.c_str(), how.mode), 0);
    });
}

void WithheldFromTheUser::giveBack(const std::string& file) const {
    as->asRoot([&] {
        ASSERT_EQ(::chown(file.c_str(), user.uid, user.gid), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    });
}

std::string WithheldFromTheUser::box(const std::string& file, const Withheld& how) const {
    return "QELLEA Database at\r\n" + file + "\r\ncannot be read: " + std::strerror(EACCES) + how.told(file, user.name);
}

std::string WithheldFromTheUser::state(const std::string& file) const {
    std::string seen;
    as->asRoot([&] {
        // Rights are told in decimal, without the file's type: a file of user 1000 with mode 0600
        // reads "1000 384 ", then its bytes.
        struct stat st {};
        if (::stat(file.c_str(), &st) == 0)
            seen = std::to_string(st.st_uid) + " " + std::to_string(st.st_mode & 07777) + " " + fileBytes(file);
    });
    return seen;
}

}  // namespace corvanta::testing
