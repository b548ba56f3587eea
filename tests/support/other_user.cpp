#include "support/other_user.h"

#include <pwd.h>
#include <unistd.h>

namespace corvanta::testing {

StepUser stepUser() {
    const passwd* pw = ::geteuid() == 0 ? ::getpwnam("nobody") : ::getpwuid(::geteuid());
    if (pw) return {pw->pw_uid, pw->pw_gid, pw->pw_name};
    if (::geteuid() == 0) return {65534, 65534, "nobody"};
    return {::geteuid(), ::getegid(), "uid " + std::to_string(::geteuid())};
}

}  // namespace corvanta::testing
