// The fuzz script (tools/fuzz.sh) run on stand-in targets in a folder CORVANTA_FUZZ_DIR names, which
// it runs as they stand (nothing installed or built): small programs this test writes that print
// libFuzzer's lines and fuzz until their time is up, or stop on a finding, and on SIGINT or SIGTERM
// end as libFuzzer does (its "run interrupted" line, exit 72). Runs that end are summed up with
// their figures, a finding fails the script; a signal to the script, or to its whole process group
// (Ctrl+C, a terminal that closes), ends every run as interrupted, with the signal's exit status,
// no run and no scratch folder left, at whatever moment of the runs' start it comes, on a quiet
// machine and beside busy loops on the script's cores.
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace fuzz_script_test {

using corvanta::testing::TempDir;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kTargets{"import_fuzz", "ascii_import_fuzz", "reference_update_fuzz"};

// What a stand-in does: fuzz until its time is up (-max_total_time), stop on a finding once going,
// or end at once as libFuzzer does when its own run is interrupted (a signal to it alone).
enum class Does { Runs, Finds, InterruptedAlone };

// A stand-in target: keeps its scratch folder in $TMPDIR as the harnesses do (by its process id,
// left where it ends past its exit handlers, as libFuzzer's runs do on a signal or a finding).
const char kStandIn[] = R"py(
import os, signal, sys, time
pid = os.getpid()
prefix = {"import_fuzz": "corvanta-fuzz-", "ascii_import_fuzz": "corvanta-ascii-fuzz-",
          "reference_update_fuzz": "corvanta-getlatest-fuzz-"}[os.path.basename(sys.argv[0])]
os.makedirs(os.path.join(os.environ["TMPDIR"], prefix + str(pid)))
def say(text):
    sys.stderr.write(text + "\n")
    sys.stderr.flush()
def interrupted(*_):
    say("==%d== libFuzzer: run interrupted; exiting" % pid)
    say("stat::number_of_executed_units: 321")
    os._exit(72)
signal.signal(signal.SIGINT, interrupted)
signal.signal(signal.SIGTERM, interrupted)
arg = lambda name: [a for a in sys.argv if a.startswith(name + "=")][0].split("=", 1)[1]
say("INFO: Seed: 1")
say("#2\tINITED cov: 10 ft: 12 corp: 3/120b exec/s: 0 rss: 30Mb")
if DOES == "InterruptedAlone":
    interrupted()
if DOES == "Finds":
    open(arg("-artifact_prefix") + "crash-5eed", "w").write("x")
    say("==%d==ERROR: AddressSanitizer: heap-buffer-overflow" % pid)
    say("SUMMARY: AddressSanitizer: heap-buffer-overflow harness.cpp:12 in LLVMFuzzerTestOneInput")
    say("Test unit written to " + arg("-artifact_prefix") + "crash-5eed")
    os._exit(1)
time.sleep(int(arg("-max_total_time")))
say("#321\tDONE cov: 11 ft: 13 corp: 4/130b exec/s: 321 rss: 31Mb")
say("stat::number_of_executed_units: 321")
)py";

const char* doesName(Does d) {
    return d == Does::Runs ? "Runs" : d == Does::Finds ? "Finds" : "InterruptedAlone";
}

// The cores the script and its runs are kept to: the first two this test may use.
cpu_set_t twoCores() {
    cpu_set_t mine, two;
    CPU_ZERO(&two);
    sched_getaffinity(0, sizeof mine, &mine);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &mine)) CPU_SET(cpu, &two), ++taken;
    return two;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each target's summary line of the script's output ("" where there is none).
std::string lineOf(const std::string& output, const std::string& target) {
    size_t at = 0;
    while (at < output.size()) {
        const size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind(target + ": ", 0) == 0) return line;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return "";
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Waits for `done`, at most `seconds`; answers whether it came.
bool waitFor(const std::function<bool()>& done, int seconds) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > seconds * 1000) return false;
        QThread::msleep(10);
    }
    return true;
}

// Busy loops, one on each of the script's cores, for as long as the test holds them (bounded in
// CPU time, and ended with the test if it dies).
class BusyLoops {
public:
    BusyLoops() {
        const cpu_set_t cores = twoCores();
        for (int cpu = 0, n = 0; cpu < CPU_SETSIZE && n < 2; ++cpu) {
            if (!CPU_ISSET(cpu, &cores)) continue;
            auto loop = std::make_unique<QProcess>();
            loop->setChildProcessModifier([cpu] {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(cpu, &one);
                sched_setaffinity(0, sizeof one, &one);
            });
            loop->start("sh", {"-c", "ulimit -t 300; while :; do :; done"});
            loop->waitForStarted();
            loops_.push_back(std::move(loop));
            ++n;
        }
        // One core: both loops on it.
        if (loops_.size() == 1) {
            auto loop = std::make_unique<QProcess>();
            loop->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
            loop->start("sh", {"-c", "ulimit -t 300; while :; do :; done"});
            loop->waitForStarted();
            loops_.push_back(std::move(loop));
        }
    }
    ~BusyLoops() {
        for (auto& loop : loops_) {
            loop->kill();
            loop->waitForFinished();
        }
    }

private:
    std::vector<std::unique_ptr<QProcess>> loops_;
};

// One run of the script over stand-ins in a scratch folder: CORVANTA_FUZZ_DIR is "fuzz" in it,
// TMPDIR "tmp". The script is a process group of its own, kept to two cores.
class ScriptRun {
public:
    explicit ScriptRun(const std::vector<Does>& does, int seconds) {
        fs::create_directories(fuzz_ + "/interchange");
        fs::create_directories(tmp_);
        for (size_t i = 0; i < kTargets.size(); ++i) {
            const std::string path = fuzz_ + "/interchange/" + kTargets[i];
            std::ofstream(path) << "#!/usr/bin/env python3\nDOES = \"" << doesName(does[i]) << "\"\n" << kStandIn;
            fs::permissions(path, fs::perms::owner_all);
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CORVANTA_FUZZ_DIR", QString::fromStdString(fuzz_));
        env.insert("TMPDIR", QString::fromStdString(tmp_));
        script_.setProcessEnvironment(env);
        script_.setChildProcessModifier([] {
            ::setpgid(0, 0);
            const cpu_set_t two = twoCores();
            sched_setaffinity(0, sizeof two, &two);
            // As from a terminal: SIGINT and SIGQUIT as the system gives them, whatever the test's.
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGQUIT, SIG_DFL);
        });
        script_.start("bash", {CORVANTA_SOURCE_DIR "/tools/fuzz.sh", QString::number(seconds)});
        script_.waitForStarted();
        pid_ = script_.processId();
    }
    ~ScriptRun() {
        if (script_.state() != QProcess::NotRunning) {
            ::kill(-pid_, SIGKILL);
            script_.waitForFinished();
        }
    }

    std::string log(const std::string& target) const {
        std::ifstream in(fuzz_ + "/logs/" + target + ".log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Every run's log was made (the script's traps stand by then) / every run is fuzzing.
    bool logsMade() const {
        for (const std::string& t : kTargets)
            if (!fs::exists(fuzz_ + "/logs/" + t + ".log")) return false;
        return true;
    }
    bool going() const {
        for (const std::string& t : kTargets)
            if (!contains(log(t), "INITED")) return false;
        return true;
    }
    void signal(int sig, bool toGroup) const { ::kill(toGroup ? -pid_ : pid_, sig); }

    // Waits for the script's end; false (and what it wrote) where it did not end in `seconds`.
    bool finished(int seconds) {
        if (script_.waitForFinished(seconds * 1000)) {
            output_ = script_.readAllStandardOutput().toStdString();
            errors_ = script_.readAllStandardError().toStdString();
            return true;
        }
        errors_ = script_.readAllStandardError().toStdString();
        return false;
    }
    int exitCode() const { return script_.exitStatus() == QProcess::NormalExit ? script_.exitCode() : -1; }
    const std::string& output() const { return output_; }
    const std::string& errors() const { return errors_; }
    // Nothing of the script's group left running (its runs and their helpers): zombies are not
    // counted, since an orphan's is reaped only when the system's first process gets to it.
    bool groupGone() const {
        std::error_code ec;
        for (fs::directory_iterator e("/proc", ec), end; !ec && e != end; e.increment(ec)) {
            std::ifstream in(e->path() / "stat");
            std::string stat;
            if (!std::getline(in, stat)) continue;
            const size_t name = stat.rfind(')');
            if (name == std::string::npos) continue;
            char state = 0;
            long parent = 0, group = 0;
            if (std::sscanf(stat.c_str() + name + 1, " %c %ld %ld", &state, &parent, &group) == 3 && group == pid_ &&
                state != 'Z')
                return false;
        }
        return true;
    }
    // The scratch folders the runs left in TMPDIR.
    std::vector<std::string> scratchLeft() const {
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(tmp_)) left.push_back(e.path().filename().string());
        return left;
    }
    bool built() const { return fs::exists(fuzz_ + "/build.ninja"); }
    std::string crashFile(const std::string& target) const { return fuzz_ + "/crashes/" + target + "/crash-5eed"; }

private:
    TempDir dir_;
    std::string fuzz_ = dir_.file("fuzz");
    std::string tmp_ = dir_.file("tmp");
    QProcess script_;
    qint64 pid_ = 0;
    std::string output_, errors_;
};

struct Signal {
    const char* name;
    int sig;
    bool toGroup;
    int exitCode;
};
const Signal kSignals[] = {
    {"SIGTERM to the script", SIGTERM, false, 143},
    {"SIGINT to the script", SIGINT, false, 130},
    {"SIGINT to its process group (Ctrl+C)", SIGINT, true, 130},
    {"SIGHUP to its process group (a terminal that closes)", SIGHUP, true, 129},
};

struct Moment {
    const char* name;
    bool (ScriptRun::*reached)() const;
};
const Moment kMoments[] = {
    {"at once, as the runs start", &ScriptRun::logsMade},
    {"once every run is fuzzing", &ScriptRun::going},
};

// Every signal at every moment: each run's line says "interrupted", the script exits as the signal
// does, and nothing of it is left, neither a process nor a scratch folder.
void everySignalEndsEveryRunAsInterrupted() {
    for (const Signal& s : kSignals)
        for (const Moment& m : kMoments) {
            SCOPED_TRACE(std::string(s.name) + ", " + m.name);
            ScriptRun run({Does::Runs, Does::Runs, Does::Runs}, 600);
            ASSERT_TRUE(waitFor([&] { return (run.*m.reached)(); }, 60))
                << "the runs did not start within 60 s; the script wrote: " << run.errors();
            run.signal(s.sig, s.toGroup);
            ASSERT_TRUE(run.finished(120)) << "the script did not end within 120 s of the signal; it wrote: "
                                           << run.errors();
            EXPECT_EQ(run.exitCode(), s.exitCode) << run.output() << run.errors();
            for (const std::string& t : kTargets) {
                const std::string line = lineOf(run.output(), t);
                EXPECT_TRUE(endsWith(line, ", interrupted"))
                    << t << "'s line: " << (line.empty() ? "none" : line) << "\nthe script wrote:\n"
                    << run.output() << run.errors() << "the run's log:\n"
                    << run.log(t);
                EXPECT_FALSE(contains(line, "finding")) << line;
            }
            EXPECT_TRUE(waitFor([&] { return run.groupGone(); }, 30)) << "a process of the script's group was left";
            EXPECT_EQ(run.scratchLeft(), std::vector<std::string>{}) << "scratch folders were left";
        }
}

}  // namespace

// Runs that end by themselves: one line each with libFuzzer's figures at their end; a finding
// names the sanitizer's summary and the input, and fails the script; a run interrupted on its
// own (libFuzzer's exit 72, "run interrupted", a signal to that run alone) is interrupted, no
// finding. The stand-ins are run as they stand: nothing is configured or built in their folder.
TEST(FuzzScript, RunsThatEndAreToldWithTheirFiguresAndAFindingFailsIt) {
    struct Case {
        const char* name;
        std::vector<Does> does;
        int exitCode;
        std::vector<std::string> ends;  // how each target's line ends
    };
    const std::string figures = "321 executions in ";
    const Case cases[] = {
        {"every run to its end", {Does::Runs, Does::Runs, Does::Runs}, 0, {" crash files, sealed half unknown", " 0 crash files", " 0 crash files"}},
        {"a finding",
         {Does::Runs, Does::Finds, Does::Runs},
         1,
         {" crash files, sealed half unknown",
          "1 crash files, stopped on a finding (AddressSanitizer: heap-buffer-overflow harness.cpp:12 in "
          "LLVMFuzzerTestOneInput; input crash-5eed)",
          " 0 crash files"}},
        {"a run interrupted on its own", {Does::Runs, Does::InterruptedAlone, Does::Runs}, 130,
         {" crash files, sealed half unknown", "0 crash files, interrupted", " 0 crash files"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptRun run(c.does, 1);
        ASSERT_TRUE(run.finished(120)) << "the script did not end within 120 s; it wrote: " << run.errors();
        EXPECT_EQ(run.exitCode(), c.exitCode) << run.output() << run.errors();
        for (size_t i = 0; i < kTargets.size(); ++i) {
            const std::string line = lineOf(run.output(), kTargets[i]);
            EXPECT_TRUE(endsWith(line, c.ends[i])) << kTargets[i] << "'s line: " << (line.empty() ? "none" : line);
            if (c.does[i] == Does::Runs)
                EXPECT_TRUE(contains(line, ": 321 executions in ") && contains(line, "coverage 11 edges / 13 features"))
                    << line;
        }
        if (c.exitCode == 1) EXPECT_TRUE(fs::exists(run.crashFile("ascii_import_fuzz")));
        EXPECT_FALSE(run.built()) << "the script configured a build in the stand-ins' folder";
        EXPECT_EQ(run.scratchLeft(), std::vector<std::string>{}) << "scratch folders were left";
    }
}

TEST(FuzzScript, ASignalEndsEveryRunAsInterrupted) { everySignalEndsEveryRunAsInterrupted(); }

// As above, with two busy loops on the script's two cores: the runs start slowly, and a signal
// meets them at every step of their start.
TEST(FuzzScript, ASignalEndsEveryRunAsInterruptedBesideBusyLoops) {
    BusyLoops busy;
    everySignalEndsEveryRunAsInterrupted();
}

}  // namespace fuzz_script_test
