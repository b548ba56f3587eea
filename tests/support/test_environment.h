#pragma once
// What every test program runs in, set by the tests' main before anything else: a home of its own
// and one font family, so that a run measures the program alike on every desk and leaves nothing in
// the home of whoever runs it.
namespace corvanta::testing {

// The family the suite measures the program at, whatever the desktop's sans-serif resolves to. The
// set-up installs it (tools/setup.sh: fonts-dejavu-core). The cases at other sizes keep it.
inline constexpr char kTestFontFamily[] = "DejaVu Sans";

// Gives this process, and all it starts (the program, window managers, helpers), a HOME,
// XDG_CONFIG_HOME, XDG_CACHE_HOME and XDG_DATA_HOME of its own in a private temporary folder
// (`corvanta-test-run-*` of TMPDIR), removed when the process ends, and a fontconfig file of the
// tests' own there that includes the system's and resolves the sans-serif family to
// kTestFontFamily. A process the test program starts again (a death test's) keeps the folder of the
// one that started it. The folders that test programs of this user's left as they were ended
// (the watchdog's abort, a kill) are removed first; the process holds a flock on its own for as
// long as it runs, so that no other start takes it for one left.
void useTheTestsOwnEnvironment();

}  // namespace corvanta::testing
