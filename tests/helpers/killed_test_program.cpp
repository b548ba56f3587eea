// A test program to be killed in mid-run, for the tests of the surroundings every test program
// runs in (tests/test_environment_test.cpp): a test program with the tests' main and one case,
// which makes what a test program makes (the application, a program folder with Help/ as the
// fixtures make it, a temporary folder of Qt's, a small disk where the machine lets it mount one, a
// folder another user can enter), starts a program that outlives it (cat, which ends as its
// standard input, this program's, reaches its end), says what it made and waits.
//
// Its output, a line each: "home PATH", "made PATH" for each folder in its home, "outside PATH" for
// the folder another user can enter, "child PID", then "ready".
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/core_fixture.h"
#include "support/full_disk.h"
#include "support/temp_dir.h"

TEST(KilledTestProgram, MakesItsFoldersAndWaits) {
    corvanta::testing::qtApp();
    const corvanta::testing::TempDir programFolder;
    QDir(QString::fromStdString(programFolder.path())).mkpath("Help");
    const QTemporaryDir scratch;
    const corvanta::testing::SmallDisk disk(64);
    const corvanta::testing::TempDir others(corvanta::testing::TempDir::OtherUsers);

    std::cout.flush();
    const pid_t child = ::fork();
    if (child == 0) {
        const int nothing = ::open("/dev/null", O_WRONLY);
        if (nothing < 0 || ::dup2(nothing, STDOUT_FILENO) < 0) ::_exit(127);
        ::execlp("cat", "cat", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(child, 0);
    std::cout << "home " << std::getenv("HOME") << "\n"
              << "made " << programFolder.path() << "\n"
              << "made " << scratch.path().toStdString() << "\n"
              << "made " << disk.path() << "\n"
              << "outside " << others.path() << "\n"
              << "child " << child << "\nready" << std::endl;
    for (;;) ::pause();
}
