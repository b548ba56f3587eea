#pragma once
// What every test program runs in, set by the tests' main before anything else: a home of its own
// and one font family, so that a run measures the program alike on every desk and leaves nothing in
// the home of whoever runs it.
#include <string>

namespace corvanta::testing {

// The family the suite measures the program at, whatever the desktop's sans-serif resolves to. The
// set-up installs it (tools/setup.sh: fonts-dejavu-core). The cases at other sizes keep it.
inline constexpr char kTestFontFamily[] = "DejaVu Sans";

// Gives this process, and all it starts (the program, window managers, helpers), a HOME,
// XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR and TMPDIR of its own in a
// private temporary folder (`corvanta-test-run-*` of TMPDIR), removed when the process ends, and a
// fontconfig file of the tests' own there that includes the system's and resolves the sans-serif
// family to kTestFontFamily; the session bus's address names a socket that is not there, so that no
// test reaches the bus of whoever runs it. A process the test program starts again (a death
// test's) keeps the folder of the one that started it. The folders that test programs of this
// user's left as they were ended (the watchdog's abort, a kill) are removed first, their held
// folders in /tmp too: the process holds a flock on its folder, and on each held folder's lock, on
// a descriptor that every process it starts inherits, so that no start takes one for left while
// any of them runs.
void useTheTestsOwnEnvironment();

// A folder of this test program's own in /tmp, whatever TMPDIR is, for what cannot lie in its home
// (a folder another user must enter, a socket's short path), mode 700: `corvanta-t-*`, held by a
// flock on the file beside it of the same name and `.held` (never on the folder, which a test may
// hand to the program to lock), so that it goes with the object and, where the test program is
// ended first, at a later start once no process it started holds it. An empty path where it could
// not be made.
class HeldFolder {
public:
    HeldFolder();
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int held_ = -1;
    int maker_ = 0;
};

}  // namespace corvanta::testing
