/*
 * Runs test code under another user's identity, by two routes. textOfStepAs forks a child that
 * changes its user for good through becomeUser and sends its text back over a pipe. ActingAs
 * changes only this process's effective ids, so that root, kept as the saved user, can be taken up
 * again. Each takes a StepUser such as stepUser picks, and the folder functions hand files to that
 * user or list those that are not theirs.
 */
#include "support/other_user.h"

#include "support/child_start.h"
#include "support/fork_ready.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace corvanta::testing {

StepUser stepUser() {
    const passwd* pw = ::geteuid() == 0 ? ::getpwnam("nobody") : ::getpwuid(::geteuid());
    if (pw) return {pw->pw_uid, pw->pw_gid, pw->pw_name};
    if (::geteuid() == 0) return {65534, 65534, "nobody"};
    return {::geteuid(), ::getegid(), "uid " + std::to_string(::geteuid())};
}

bool becomeUser(uid_t uid, gid_t gid) {
    // The groups go before the user: once setuid has given up root, setgroups and setgid would be
    // refused.
    if (gid != ::getegid() && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0)) return false;
    if (uid != ::geteuid() && ::setuid(uid) != 0) return false;
    // A process that changed its user may no longer read its own /proc/self/environ; the
    // undefined-behaviour sanitizer, which starts at its first report, would then lose its
    // options and end a finding with exit code 1.
    ::prctl(PR_SET_DUMPABLE, 1);
    return true;
}

std::optional<std::string> textOfStepAs(const StepUser& user, const std::function<std::string()>& step) {
    int told[2];
    if (::pipe(told) != 0) return std::nullopt;
    startChildrenThroughACopyOthersReach();
    readyToFork();
    const pid_t child = ::fork();
    // The child leaves through _exit, so it runs none of the exit handlers and flushes none of the
    // stdio buffers it inherited from the test.
    if (child == 0) {
        ::close(told[0]);
        if (!becomeUser(user.uid, user.gid)) ::_exit(3);
        const std::string text = step();
        ::_exit(::write(told[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 3);
    }
    ::close(told[1]);
    ::fcntl(told[0], F_SETFL, O_NONBLOCK);
    std::string text;
    int status = 0;
    bool ended = false;
    if (child > 0) {
        // The text is read as it comes, so that a long one cannot hold the child in its write.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        char bytes[512];
        for (;;) {
            // Checked before the read: once the child is seen to have ended, all it wrote is in
            // the pipe, and the read that follows takes the rest before the loop ends.
            ended = ::waitpid(child, &status, WNOHANG) == child;
            for (ssize_t got = 0; (got = ::read(told[0], bytes, sizeof bytes)) > 0;) text.append(bytes, static_cast<size_t>(got));
            if (ended) break;
            if (std::chrono::steady_clock::now() > until) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ::close(told[0]);
    // A failed fork, a kill at the time limit, death by a signal and exit code 3 all give nullopt,
    // while a step that returned an empty string gives an empty text.
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

namespace {

void actAs(uid_t uid, gid_t gid, const std::vector<gid_t>& groups) {
    // Back to root first: only root may change the group.
    if (::seteuid(0) != 0) std::abort();
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setegid(gid) != 0 || ::seteuid(uid) != 0) std::abort();
}

}  // namespace

ActingAs::ActingAs(const StepUser& user) : user_(user) {
    if (::geteuid() != 0 || user.uid == 0) return;
    startChildrenThroughACopyOthersReach();
    // With size 0 getgroups only counts. The groups and the group are saved before actAs replaces
    // them, as asRoot and the destructor restore from them.
    const int count = ::getgroups(0, nullptr);
    groups_.resize(static_cast<size_t>(count > 0 ? count : 0));
    if (count > 0 && ::getgroups(count, groups_.data()) != count) std::abort();
    group_ = ::getegid();
    actAs(user.uid, user.gid, {});
    acting_ = true;
}

ActingAs::~ActingAs() {
    if (acting_) actAs(0, group_, groups_);
}

void ActingAs::asRoot(const std::function<void()>& step) const {
    if (!acting_) return step();
    actAs(0, group_, groups_);
    step();
    actAs(user_.uid, user_.gid, {});
}

bool handAllTo(const std::string& path, const StepUser& user) {
    bool all = ::lchown(path.c_str(), user.uid, user.gid) == 0;
    std::error_code error;
    // Each lchown stands before `&& all`, so one refusal does not keep the remaining entries from
    // being handed over.
    for (auto it = std::filesystem::recursive_directory_iterator(path, error); !error && it != std::filesystem::end(it);
         it.increment(error))
        all = ::lchown(it->path().c_str(), user.uid, user.gid) == 0 && all;
    return all && !error;
}

bool giveFolderTo(const std::string& path, const StepUser& user) {
    return ::chmod(path.c_str(), 0755) == 0 && handAllTo(path, user);
}

std::vector<std::string> notTheUsers(const std::string& folder, const StepUser& user) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0) continue;  // gone meanwhile: a journal of a closing connection
        // The owner's read bit is enough, since the ids are compared next. For user 65534:65534,
        // root's file sub/a with mode 0644 is listed as "sub/a 0:0 0644".
        const bool readable = S_ISLNK(st.st_mode) || (st.st_mode & S_IRUSR);
        if (st.st_uid == user.uid && st.st_gid == user.gid && readable) continue;
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        found.push_back(it->path().lexically_relative(folder).string() + " " + std::to_string(st.st_uid) + ":" +
                        std::to_string(st.st_gid) + " " + mode);
    }
    return found;
}

}  // namespace corvanta::testing
