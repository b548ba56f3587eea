#include "support/other_user.h"

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace corvanta::testing {

StepUser stepUser() {
    const passwd* pw = ::geteuid() == 0 ? ::getpwnam("nobody") : ::getpwuid(::geteuid());
    if (pw) return {pw->pw_uid, pw->pw_gid, pw->pw_name};
    if (::geteuid() == 0) return {65534, 65534, "nobody"};
    return {::geteuid(), ::getegid(), "uid " + std::to_string(::geteuid())};
}

bool becomeUser(uid_t uid, gid_t gid) {
    if (gid != ::getegid() && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0)) return false;
    if (uid != ::geteuid() && ::setuid(uid) != 0) return false;
    // A process that changed its user may no longer read its own /proc/self/environ; the
    // undefined-behaviour sanitizer, which starts at its first report, would then lose its
    // options and end a finding with exit code 1.
    ::prctl(PR_SET_DUMPABLE, 1);
    return true;
}

}  // namespace corvanta::testing
