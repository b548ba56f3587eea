#pragma once
// A screen as the tests' other user works it, with a file of theirs kept from them: the program
// folder and all it holds are the user's, the test acts as them, and the boxes that tell of a file
// they may not read, and how they give it back, are built once here.
#include <sys/types.h>

#include <memory>
#include <string>

#include "support/other_user.h"

namespace corvanta::testing {

// Mixed into a screen's fixture beside its own base.
class WithheldFromTheUser {
protected:
    // How a file is kept from the user, and what the box says of it after the system's reason.
    struct Withheld {
        const char* name;
        uid_t owner;
        mode_t mode;
        std::string (*told)(const std::string& file, const std::string& user);
    };
    static std::string toldOfRoots(const std::string& file, const std::string& user);
    static std::string toldOfTheUsers(const std::string& file, const std::string& user);

    // Closes the shared connection, hands `folder` and all it holds to the user, acts as them and
    // opens the shared connection again, as theirs.
    void actAsTheUserIn(const std::string& folder);
    void withhold(const std::string& file, const Withheld& how) const;
    // What the user gives back as the box says: root's file theirs, their own file's rights theirs.
    void giveBack(const std::string& file) const;
    // The box that tells the user they may not read the database `file`.
    std::string box(const std::string& file, const Withheld& how) const;
    // Its owner, rights and bytes, read as root; empty where it is not there.
    std::string state(const std::string& file) const;

    const StepUser user = stepUser();
    std::unique_ptr<ActingAs> as;
};

}  // namespace corvanta::testing
