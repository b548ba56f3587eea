// The sanitizer run's script (tools/sanitize.sh) over a small project configured in the folder
// CORVANTA_SANITIZE_DIR names, whose tests pass, fail or are interrupted (a test process that dies
// of SIGINT): the script ends with status 0 and "Sanitizers: no finding" only where every test it
// was asked for ran and passed, so that a change that fails it cannot land as passed.
#include <QProcess>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace sanitize_script_test {

using corvanta::testing::TempDir;

namespace {

// Runs `program` with `arguments` in `folder` and waits for its end; its output, and how it ended.
struct Ran {
    bool ended = false;
    int exitCode = -1;
    std::string output;
};
Ran run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env, int seconds) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    Ran ran;
    ran.ended = p.waitForFinished(seconds * 1000) && p.exitStatus() == QProcess::NormalExit;
    if (!ran.ended) p.kill(), p.waitForFinished();
    ran.exitCode = p.exitCode();
    ran.output = p.readAll().toStdString() + (ran.ended ? "" : "\n(did not end within the time, or was killed by a signal)");
    return ran;
}

std::string lastLine(const std::string& text) {
    const size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

}  // namespace

TEST(SanitizeScript, EndsWithAFailureUnlessEveryTestAskedForRanAndPassed) {
    TempDir dir;
    std::ofstream(dir.file("CMakeLists.txt")) << R"(cmake_minimum_required(VERSION 3.16)
project(small NONE)
set(CORVANTA_TEST_TIME_SCALE 3 CACHE STRING "")
enable_testing()
add_test(NAME passes COMMAND true)
add_test(NAME fails COMMAND sh -c "exit 1")
add_test(NAME interrupted COMMAND sh -c "kill -INT $$; sleep 60")
)";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const std::string build = dir.file("build");
    const Ran configured = run(CORVANTA_CMAKE, {"-S", QString::fromStdString(dir.path()), "-B", QString::fromStdString(build),
                                                "-G", CORVANTA_CMAKE_GENERATOR},
                               env, 120);
    ASSERT_TRUE(configured.ended && configured.exitCode == 0) << configured.output;
    env.insert("CORVANTA_SANITIZE_DIR", QString::fromStdString(build));
    env.insert("CMAKE_BUILD_PARALLEL_LEVEL", "1");

    struct Case {
        const char* name;
        const char* tests;  // ctest's -R
        bool passes;
    };
    const Case cases[] = {
        {"a test that passes", "^passes$", true},
        {"a test that fails", "^fails$", false},
        {"a test that is interrupted", "^interrupted$", false},
        {"one that fails beside one that is interrupted", "^(fails|interrupted)$", false},
        {"one that passes beside one that fails", "^(passes|fails)$", false},
        {"no test at all (a pattern that matches none)", "^none$", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ran ran = run("bash", {CORVANTA_SOURCE_DIR "/tools/sanitize.sh", "-R", c.tests}, env, 120);
        ASSERT_TRUE(ran.ended) << ran.output;
        if (c.passes)
            EXPECT_EQ(ran.exitCode, 0) << ran.output;
        else
            EXPECT_NE(ran.exitCode, 0) << ran.output;
        EXPECT_EQ(lastLine(ran.output), c.passes ? "Sanitizers: no finding" : "Sanitizers: findings or failures above")
            << ran.output;
    }
}

}  // namespace sanitize_script_test
