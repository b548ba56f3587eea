// The fuzz script (tools/fuzz.sh) run on stand-in targets in a folder CORVANTA_FUZZ_DIR names, which
// it runs as they stand (nothing installed or built): small programs this test writes that print
// libFuzzer's lines and fuzz until their time is up, or stop on a finding, and on SIGINT or SIGTERM
// end as libFuzzer does (its "run interrupted" line, exit 72; dead of the signal where it came before
// its handlers stood). Runs that end are summed up with their figures and the crash files each wrote
// (a slow input is none), a finding fails the script; a signal to the script,
// or to its whole process group (Ctrl+C, a terminal that closes), ends every run as interrupted,
// with the signal's exit status, no run and no scratch folder left, at whatever moment of the
// runs' start it comes, on a quiet machine and beside busy loops on the script's cores; a run
// that ends oddly on it (exit 1, an input written after "run interrupted", or not at all) is
// interrupted all the same, no finding.
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/child_start.h"
#include "support/temp_dir.h"

namespace fuzz_script_test {

using corvanta::testing::startChild;
using corvanta::testing::TempDir;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kTargets{"import_fuzz", "ascii_import_fuzz", "reference_update_fuzz"};

// What a stand-in does: fuzz until its time is up (-max_total_time), stop on a finding once going,
// or end at once as libFuzzer does when its own run is interrupted (a signal to it alone). On
// SIGINT or SIGTERM each says "run interrupted" as libFuzzer does, and then ends as libFuzzer does
// (exit 72), exits 1 (as a run may whose interrupt handler failed), writes the input it was on
// as libFuzzer's time-out does when the interrupt handler hangs (exit 70), or stays.
// A run that writes a slow input (one over libFuzzer's 10 s, within its time-out) runs on, or
// then stops on a finding. A finding can be written twice to its one file (a fatal error at the
// target's exit, after the finding).
enum class Does {
    Runs,
    Finds,
    FindsWrittenTwice,
    InterruptedAlone,
    InterruptedExits1,
    WritesAfterInterrupt,
    StaysPastTheSignal,
    WritesASlowUnit,
    WritesASlowUnitAndFinds
};

// A stand-in target: keeps its scratch folder in $TMPDIR as the harnesses do (by its process id,
// left where it ends past its exit handlers, as libFuzzer's runs do on a signal or a finding).
// It meets a signal at any moment as libFuzzer does: a SIGINT or SIGTERM that comes before its
// handlers stand kills it (one it was started ignoring is ignored), and one that comes later ends
// it as interrupted. Python's own start would make a KeyboardInterrupt of a SIGINT (exit 1), and a
// Python handler misses a signal that comes just before a wait begins until that wait ends: the
// stand-in is started with both signals blocked (kShebang), looks for one pending at its start,
// and then takes them as it fuzzes, by waiting for them.
const char kShebang[] = "#!/usr/bin/env -S --block-signal=INT,TERM python3\n";
const char kStandIn[] = R"py(
import signal
for sig in signal.sigpending() & {signal.SIGINT, signal.SIGTERM}:
    if signal.getsignal(sig) == signal.SIG_IGN:
        signal.signal(sig, signal.SIG_IGN)  # drops it
    else:
        signal.signal(sig, signal.SIG_DFL)
        signal.pthread_sigmask(signal.SIG_UNBLOCK, {sig})  # dies of it
import os, sys, time
pid = os.getpid()
prefix = {"import_fuzz": "corvanta-fuzz-", "ascii_import_fuzz": "corvanta-ascii-fuzz-",
          "reference_update_fuzz": "corvanta-getlatest-fuzz-"}[os.path.basename(sys.argv[0])]
os.makedirs(os.path.join(os.environ["TMPDIR"], prefix + str(pid)))
arg = lambda name: [a for a in sys.argv if a.startswith(name + "=")][0].split("=", 1)[1]
def say(text):
    sys.stderr.write(text + "\n")
    sys.stderr.flush()
def interrupted():
    say("==%d== libFuzzer: run interrupted; exiting" % pid)
    say("stat::number_of_executed_units: 321")
    if DOES == "InterruptedExits1":
        os._exit(1)
    if DOES == "WritesAfterInterrupt":
        say("ALARM: working on the last Unit for 30 seconds")
        say("==%d== ERROR: libFuzzer: timeout after 30 seconds" % pid)
        open(arg("-artifact_prefix") + "timeout-af7e", "w").write("late")
        say("SUMMARY: libFuzzer: timeout")
        say("Test unit written to " + arg("-artifact_prefix") + "timeout-af7e")
        os._exit(70)
    if DOES == "StaysPastTheSignal":
        while True:
            time.sleep(60)
    os._exit(72)
say("INFO: Seed: 1")
if DOES.startswith("WritesASlowUnit"):
    # A seed of the corpus's replay that took 11 s.
    open(arg("-artifact_prefix") + "slow-unit-5104", "w").write("slow")
    say("Slowest unit: 11 s:")
    say("artifact_prefix='%s'; Test unit written to %sslow-unit-5104" % (arg("-artifact_prefix"), arg("-artifact_prefix")))
say("#2\tINITED cov: 10 ft: 12 corp: 3/120b exec/s: 0 rss: 30Mb")
if DOES == "InterruptedAlone":
    interrupted()
if DOES.endswith("Finds") or DOES == "FindsWrittenTwice":
    open(arg("-artifact_prefix") + "crash-5eed", "w").write("x")
    say("==%d==ERROR: AddressSanitizer: heap-buffer-overflow" % pid)
    say("SUMMARY: AddressSanitizer: heap-buffer-overflow harness.cpp:12 in LLVMFuzzerTestOneInput")
    say("Test unit written to " + arg("-artifact_prefix") + "crash-5eed")
    if DOES == "FindsWrittenTwice":
        say("==%d== ERROR: libFuzzer: fuzz target exited" % pid)
        say("SUMMARY: libFuzzer: fuzz target exited")
        say("Test unit written to " + arg("-artifact_prefix") + "crash-5eed")
    os._exit(1)
if signal.sigtimedwait({signal.SIGINT, signal.SIGTERM}, int(arg("-max_total_time"))):
    interrupted()
say("#321\tDONE cov: 11 ft: 13 corp: 4/130b exec/s: 321 rss: 31Mb")
say("stat::number_of_executed_units: 321")
)py";

const char* doesName(Does d) {
    switch (d) {
    case Does::Runs: return "Runs";
    case Does::Finds: return "Finds";
    case Does::FindsWrittenTwice: return "FindsWrittenTwice";
    case Does::InterruptedAlone: return "InterruptedAlone";
    case Does::InterruptedExits1: return "InterruptedExits1";
    case Does::WritesAfterInterrupt: return "WritesAfterInterrupt";
    case Does::StaysPastTheSignal: return "StaysPastTheSignal";
    case Does::WritesASlowUnit: return "WritesASlowUnit";
    case Does::WritesASlowUnitAndFinds: return "WritesASlowUnitAndFinds";
    }
    return "";
}

// The cores the script and its runs are kept to: the first two this test may use.
std::vector<int> twoCores() {
    cpu_set_t mine;
    sched_getaffinity(0, sizeof mine, &mine);
    std::vector<int> two;
    for (int cpu = 0; cpu < CPU_SETSIZE && two.size() < 2; ++cpu)
        if (CPU_ISSET(cpu, &mine)) two.push_back(cpu);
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
        std::vector<int> cores = twoCores();
        // One core: both loops on it.
        if (cores.size() == 1) cores.push_back(cores[0]);
        for (const int cpu : cores) {
            auto loop = std::make_unique<QProcess>();
            startChild(*loop, {.cores = {cpu}, .deathSignal = SIGKILL}, "sh", {"-c", "ulimit -t 300; while :; do :; done"});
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
// run as it stands (CORVANTA_FUZZ_PREBUILT), TMPDIR "tmp", and each target's crashes folder holds
// what earlier runs found (`earlier`); a target's stand-in left out (`missing`) is not there. The
// script is a process group of its own, kept to two cores, which ends with the run: whatever the
// script seemed to do, the whole group is killed as the run is destroyed, or as the test process
// dies (a guard of its own, which the test process's end signals, kills the group then).
class ScriptRun {
public:
    explicit ScriptRun(const std::vector<Does>& does, int seconds,
                       const std::vector<std::string>& earlier = {"crash-e0e0"}, const std::string& missing = "") {
        fs::create_directories(fuzz_ + "/interchange");
        fs::create_directories(tmp_);
        for (const std::string& t : kTargets) {
            fs::create_directories(fuzz_ + "/crashes/" + t);
            for (const std::string& name : earlier) std::ofstream(fuzz_ + "/crashes/" + t + "/" + name) << "earlier";
        }
        for (size_t i = 0; i < kTargets.size(); ++i) {
            if (kTargets[i] == missing) continue;
            const std::string path = fuzz_ + "/interchange/" + kTargets[i];
            std::ofstream(path) << kShebang << "DOES = \"" << doesName(does[i]) << "\"\n" << kStandIn;
            fs::permissions(path, fs::perms::owner_all);
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CORVANTA_FUZZ_DIR", QString::fromStdString(fuzz_));
        env.insert("CORVANTA_FUZZ_PREBUILT", "1");
        env.insert("TMPDIR", QString::fromStdString(tmp_));
        script_.setProcessEnvironment(env);
        // As from a terminal: the signals a user sends as the system gives them, whatever the
        // test's own. A test started under nohup, or in the background by a shell without job
        // control, passes SIGHUP or SIGINT on ignored, and a shell sets no trap on a signal that
        // was ignored when it started: the script would never hear of the signal.
        startChild(script_, {.ownGroup = true, .cores = twoCores(), .signalsAsSent = true}, "bash",
                   {CORVANTA_SOURCE_DIR "/tools/fuzz.sh", QString::number(seconds)});
        if (!script_.waitForStarted()) return;
        pid_ = script_.processId();
        // Its group stands before the script runs.
        waitFor([&] { return ::getpgid(pid_) == pid_ || script_.state() == QProcess::NotRunning; }, 10);
        // The guard: a shell in the test's own group (bash, whose kill takes a group), told by
        // SIGTERM (the test process's death) to kill the script's group, where it still has a
        // process. It waits in `wait`, which a trapped signal cuts short at once.
        startChild(guard_, {.deathSignal = SIGTERM}, "bash",
                   {"-c", "trap 'kill -0 -- -$0 2>/dev/null && kill -KILL -- -$0 2>/dev/null; exit 0' TERM; "
                          "echo on; while :; do sleep 1 & wait $!; done",
                    QString::number(pid_)});
        guard_.waitForStarted();
        guard_.waitForReadyRead(10000);  // its trap stands
    }
    ~ScriptRun() {
        // (Only while the group has a process: an empty group's number may since be another's.)
        if (pid_ > 0 && (script_.state() != QProcess::NotRunning || !groupGone())) ::kill(-pid_, SIGKILL);
        guard_.kill();
        guard_.waitForFinished(10000);
        script_.waitForFinished(10000);
        // The group's processes that were still running die of it at once; their zombies are
        // reaped by whoever took them over.
        waitFor([&] { return groupGone(); }, 30);
    }

    std::string log(const std::string& target) const { return readFile(fuzz_ + "/logs/" + target + ".log"); }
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
        const bool ended = script_.waitForFinished(seconds * 1000);
        output_ += script_.readAllStandardOutput().toStdString();
        errors_ += script_.readAllStandardError().toStdString();
        return ended;
    }
    // How the script ended: its exit status, or that it never started or was killed by a signal
    // (whose number QProcess gives in place of an exit status).
    std::string end() const {
        if (script_.error() == QProcess::FailedToStart)
            return "never started (" + script_.errorString().toStdString() + ")";
        if (script_.state() != QProcess::NotRunning) return "not ended";
        if (script_.exitStatus() == QProcess::NormalExit) return exitStatus(script_.exitCode());
        const int sig = script_.exitCode();
        return "killed by signal " + std::to_string(sig) + (sig > 0 && sig < NSIG ? std::string(" (") + ::strsignal(sig) + ")" : "");
    }
    static std::string exitStatus(int code) { return "exit status " + std::to_string(code); }
    const std::string& output() const { return output_; }
    const std::string& errors() const { return errors_; }
    // Nothing of the script's group left running (its runs and their helpers): zombies are not
    // counted, since an orphan's is reaped only when the system's first process gets to it.
    bool groupGone() const { return groupGone(pid_); }
    static bool groupGone(long id) {
        for (const Process& p : group(id))
            if (p.state != 'Z') return false;
        return true;
    }
    // The script's process id, its group's.
    long id() const { return pid_; }
    // Where the script and its runs stand, for a failure to show: each process of the group (its
    // state, what it waits in, its signals pending, blocked, ignored and caught), what the script
    // wrote so far, and every file of its logs folder. Read before anything is killed.
    std::string state() {
        std::string text = "the script's process group " + std::to_string(pid_) + ":\n";
        for (const Process& p : group()) {
            text += "  " + std::to_string(p.pid) + " (parent " + std::to_string(p.parent) + ") " + p.state + " in " +
                    readFile("/proc/" + std::to_string(p.pid) + "/wchan") + ": " + p.command + "\n";
            std::ifstream status("/proc/" + std::to_string(p.pid) + "/status");
            for (std::string line; std::getline(status, line);)
                if (line.rfind("Sig", 0) == 0 || line.rfind("ShdPnd", 0) == 0) text += "    " + line + "\n";
        }
        output_ += script_.readAllStandardOutput().toStdString();
        errors_ += script_.readAllStandardError().toStdString();
        text += "its output so far:\n" + output_ + errors_;
        std::error_code ec;
        for (fs::directory_iterator e(fuzz_ + "/logs", ec), end; !ec && e != end; e.increment(ec))
            text += "--- " + e->path().filename().string() + ":\n" + readFile(e->path().string());
        return text;
    }
    // The scratch folders the runs left in TMPDIR.
    std::vector<std::string> scratchLeft() const {
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(tmp_)) left.push_back(e.path().filename().string());
        return left;
    }
    bool built() const { return fs::exists(fuzz_ + "/build.ninja"); }
    // The folder CORVANTA_FUZZ_DIR names, and a target's crashes folder in it.
    const std::string& folder() const { return fuzz_; }
    std::string crashes(const std::string& target) const { return fuzz_ + "/crashes/" + target; }

private:
    struct Process {
        long pid = 0, parent = 0;
        char state = 0;
        std::string command;
    };
    // The processes of the script's group, from /proc.
    std::vector<Process> group() const { return group(pid_); }
    static std::vector<Process> group(long id) {
        std::vector<Process> found;
        std::error_code ec;
        for (fs::directory_iterator e("/proc", ec), end; !ec && e != end; e.increment(ec)) {
            std::ifstream in(e->path() / "stat");
            std::string stat;
            if (!std::getline(in, stat)) continue;
            const size_t name = stat.rfind(')');
            if (name == std::string::npos) continue;
            Process p;
            long group = 0;
            if (std::sscanf(stat.c_str() + name + 1, " %c %ld %ld", &p.state, &p.parent, &group) != 3 || group != id)
                continue;
            p.pid = std::atol(e->path().filename().c_str());
            p.command = readFile((e->path() / "cmdline").string());
            std::replace(p.command.begin(), p.command.end(), '\0', ' ');
            found.push_back(p);
        }
        return found;
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempDir dir_;
    std::string fuzz_ = dir_.file("fuzz");
    std::string tmp_ = dir_.file("tmp");
    QProcess script_, guard_;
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
                << "the runs did not start within 60 s; " << run.state();
            run.signal(s.sig, s.toGroup);
            ASSERT_TRUE(run.finished(120)) << "the script did not end within 120 s of the signal; " << run.state();
            EXPECT_EQ(run.end(), ScriptRun::exitStatus(s.exitCode)) << run.output() << run.errors();
            for (const std::string& t : kTargets) {
                const std::string line = lineOf(run.output(), t);
                EXPECT_TRUE(endsWith(line, ", interrupted"))
                    << t << "'s line: " << (line.empty() ? "none" : line) << "\nthe script wrote:\n"
                    << run.output() << run.errors() << "the run's log:\n"
                    << run.log(t);
                EXPECT_FALSE(contains(line, "finding")) << line;
            }
            EXPECT_TRUE(waitFor([&] { return run.groupGone(); }, 30)) << "a process of the script's group was left; "
                                                                      << run.state();
            EXPECT_EQ(run.scratchLeft(), std::vector<std::string>{}) << "scratch folders were left";
        }
}

}  // namespace

// Runs that end by themselves: one line each with libFuzzer's figures at their end and the crash
// files that run wrote (not those earlier runs left); a finding names the sanitizer's summary and
// the input, and fails the script; a run interrupted on its own (libFuzzer's exit 72, "run
// interrupted", a signal to that run alone) is interrupted, no finding. The stand-ins are run as
// they stand: nothing is configured or built in their folder.
TEST(FuzzScript, RunsThatEndAreToldWithTheirFiguresAndAFindingFailsIt) {
    struct Case {
        const char* name;
        std::vector<Does> does;
        int exitCode;
        std::vector<std::string> ends;  // how each target's line ends
    };
    const std::string figures = "321 executions in ";
    const Case cases[] = {
        {"every run to its end",
         {Does::Runs, Does::Runs, Does::Runs},
         0,
         {" 0 crash files, sealed half unknown", " 0 crash files", " 0 crash files"}},
        {"a finding",
         {Does::Runs, Does::Finds, Does::Runs},
         1,
         {" 0 crash files, sealed half unknown",
          "1 crash files, stopped on a finding (AddressSanitizer: heap-buffer-overflow harness.cpp:12 in "
          "LLVMFuzzerTestOneInput; input crash-5eed)",
          " 0 crash files"}},
        {"a finding whose input libFuzzer wrote twice",
         {Does::Runs, Does::FindsWrittenTwice, Does::Runs},
         1,
         {" 0 crash files, sealed half unknown",
          " 1 crash files, stopped on a finding (AddressSanitizer: heap-buffer-overflow harness.cpp:12 in "
          "LLVMFuzzerTestOneInput; input crash-5eed)",
          " 0 crash files"}},
        {"a run interrupted on its own", {Does::Runs, Does::InterruptedAlone, Does::Runs}, 130,
         {" 0 crash files, sealed half unknown", " 0 crash files, interrupted", " 0 crash files"}},
        {"a run that wrote a slow input",
         {Does::Runs, Does::WritesASlowUnit, Does::Runs},
         0,
         {" 0 crash files, sealed half unknown", " 0 crash files, 1 slow input (slow-unit-5104), no finding",
          " 0 crash files"}},
        {"a finding after a slow input",
         {Does::Runs, Does::WritesASlowUnitAndFinds, Does::Runs},
         1,
         {" 0 crash files, sealed half unknown",
          "1 crash files, 1 slow input (slow-unit-5104), stopped on a finding (AddressSanitizer: "
          "heap-buffer-overflow harness.cpp:12 in LLVMFuzzerTestOneInput; input crash-5eed)",
          " 0 crash files"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptRun run(c.does, 1);
        ASSERT_TRUE(run.finished(120)) << "the script did not end within 120 s; " << run.state();
        EXPECT_EQ(run.end(), ScriptRun::exitStatus(c.exitCode)) << run.output() << run.errors();
        for (size_t i = 0; i < kTargets.size(); ++i) {
            const std::string line = lineOf(run.output(), kTargets[i]);
            EXPECT_TRUE(endsWith(line, c.ends[i])) << kTargets[i] << "'s line: " << (line.empty() ? "none" : line);
            if (c.does[i] == Does::Runs || c.does[i] == Does::WritesASlowUnit)
                EXPECT_TRUE(contains(line, ": 321 executions in ") && contains(line, "coverage 11 edges / 13 features"))
                    << line;
        }
        if (c.exitCode == 1) EXPECT_TRUE(fs::exists(run.crashes("ascii_import_fuzz") + "/crash-5eed"));
        if (c.does[1] == Does::WritesASlowUnit || c.does[1] == Does::WritesASlowUnitAndFinds)
            EXPECT_TRUE(fs::exists(run.crashes("ascii_import_fuzz") + "/slow-unit-5104")) << "the slow input was moved";
        for (const std::string& t : kTargets)
            EXPECT_TRUE(fs::exists(run.crashes(t) + "/crash-e0e0")) << "an earlier run's finding went missing";
        EXPECT_FALSE(run.built()) << "the script configured a build in the stand-ins' folder";
        EXPECT_EQ(run.scratchLeft(), std::vector<std::string>{}) << "scratch folders were left";
    }
}

// SIGTERM to the script, every run fuzzing, and one run that ends oddly on it: that run's line says
// "interrupted", no finding, and what was odd; the script exits 143 and leaves nothing running.
// libFuzzer's interrupt handler can fail, or hang (waiting on a lock the run held as the signal
// came) until its time-out writes the input it was on: such an input is no finding, and is kept
// apart; a run still there 10 s after the script passed on the signal is killed. A run that wrote
// a slow input before the signal is interrupted all the same, the slow input left where it is.
TEST(FuzzScript, ARunThatEndsOddlyOnASignalIsInterruptedAndNoFinding) {
    struct Case {
        const char* name;
        Does does;                         // the ASCII import's stand-in; the others run
        std::vector<std::string> earlier;  // what earlier runs left in each crashes folder
        std::string end;                   // how its line ends, after its crash files
        bool inCrashes;                    // timeout-af7e is left in its crashes folder
    };
    const std::string apart = "/crashes/ascii_import_fuzz/written-after-interrupt/";
    const Case cases[] = {
        {"a run that says run interrupted and exits 1", Does::InterruptedExits1, {"crash-e0e0"}, "interrupted", false},
        {"a run whose time-out writes its input after run interrupted",
         Does::WritesAfterInterrupt,
         {"crash-e0e0"},
         "interrupted (libFuzzer wrote timeout-af7e after the interrupt: no finding, kept in <fuzz>" + apart + ")",
         false},
        {"a run that writes after run interrupted an input an earlier run had found",
         Does::WritesAfterInterrupt,
         {"crash-e0e0", "timeout-af7e"},
         "interrupted (libFuzzer wrote timeout-af7e after the interrupt: no finding, kept in <fuzz>" + apart + ")",
         true},
        {"a run that stays past the signal",
         Does::StaysPastTheSignal,
         {"crash-e0e0"},
         "interrupted (it had not ended 10 s after the script passed on the signal: killed)",
         false},
        {"a run interrupted after it wrote a slow input",
         Does::WritesASlowUnit,
         {"crash-e0e0"},
         "1 slow input (slow-unit-5104), no finding, interrupted",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptRun run({Does::Runs, c.does, Does::Runs}, 600, c.earlier);
        ASSERT_TRUE(waitFor([&] { return run.going(); }, 60)) << "the runs did not start within 60 s; " << run.state();
        run.signal(SIGTERM, false);
        ASSERT_TRUE(run.finished(120)) << "the script did not end within 120 s of the signal; " << run.state();
        EXPECT_EQ(run.end(), ScriptRun::exitStatus(143)) << run.output() << run.errors();
        std::string end = c.end;
        if (const size_t at = end.find("<fuzz>"); at != std::string::npos)
            end.replace(at, 6, run.folder());
        for (const std::string& t : kTargets) {
            const std::string line = lineOf(run.output(), t);
            const std::string ends = t == "ascii_import_fuzz" ? " 0 crash files, " + end
                                     : t == "import_fuzz"     ? " 0 crash files, sealed half unknown, interrupted"
                                                              : " 0 crash files, interrupted";
            EXPECT_TRUE(endsWith(line, ends)) << t << "'s line: " << (line.empty() ? "none" : line) << "\nexpected to end: "
                                              << ends << "\nthe run's log:\n"
                                              << run.log(t);
            EXPECT_FALSE(contains(line, "finding (")) << line;
        }
        const std::string ascii = run.crashes("ascii_import_fuzz");
        if (c.does == Does::WritesAfterInterrupt) {
            EXPECT_TRUE(fs::exists(ascii + "/written-after-interrupt/timeout-af7e"));
            EXPECT_EQ(fs::exists(ascii + "/timeout-af7e"), c.inCrashes);
        }
        if (c.does == Does::WritesASlowUnit) EXPECT_TRUE(fs::exists(ascii + "/slow-unit-5104")) << "the slow input was moved";
        EXPECT_TRUE(fs::exists(ascii + "/crash-e0e0")) << "an earlier run's finding went missing";
        EXPECT_TRUE(waitFor([&] { return run.groupGone(); }, 30)) << "a process of the script's group was left; "
                                                                  << run.state();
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

// Targets run as they stand, one of them not there (its build never made, or the folder it was in
// gone): the script says which at once and exits 2, with nothing installed, configured or built.
TEST(FuzzScript, ATargetToRunAsItStandsThatIsNotThereEndsItWithNothingBuilt) {
    ScriptRun run({Does::Runs, Does::Runs, Does::Runs}, 1, {"crash-e0e0"}, "ascii_import_fuzz");
    ASSERT_TRUE(run.finished(60)) << "the script did not end within 60 s; " << run.state();
    EXPECT_EQ(run.end(), ScriptRun::exitStatus(2)) << run.output() << run.errors();
    EXPECT_TRUE(contains(run.errors(), "No program " + run.folder() + "/interchange/ascii_import_fuzz to run as it "
                                       "stands (CORVANTA_FUZZ_PREBUILT): nothing is built."))
        << run.errors();
    EXPECT_EQ(lineOf(run.output(), "import_fuzz"), "") << "a run started";
    EXPECT_FALSE(run.built()) << "the script configured a build";
    EXPECT_FALSE(fs::exists(run.folder() + "/logs")) << "the script went on past the missing target";
}

// The test process killed while the script's runs fuzz (the time limit's watchdog aborts it, ctest
// kills it): nothing of the script's group is left. The process is this program again, which starts
// the script, names its group once every run is fuzzing, and kills itself.
TEST(FuzzScript, TheTestProcessKilledTheScriptAndItsRunsEnd) {
    if (std::getenv("CORVANTA_FUZZ_TEST_DIES")) {
        ScriptRun run({Does::Runs, Does::Runs, Does::Runs}, 600);
        if (waitFor([&] { return run.going(); }, 60)) std::printf("group %ld %s\n", run.id(), run.folder().c_str());
        std::fflush(stdout);
        std::raise(SIGKILL);
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CORVANTA_FUZZ_TEST_DIES", "1");
    child.setProcessEnvironment(env);
    child.start("/proc/self/exe", {"--gtest_filter=FuzzScript.TheTestProcessKilledTheScriptAndItsRunsEnd"});
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(child.waitForFinished(120000)) << "the test process did not end within 120 s";
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    long group = 0;
    std::string folder;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (const QList<QByteArray> words = line.split(' '); words.size() == 3 && words[0] == "group") {
            group = words[1].toLong();
            folder = words[2].toStdString();
        }
    ASSERT_NE(group, 0) << "the runs did not start within 60 s";
    EXPECT_TRUE(waitFor([&] { return ScriptRun::groupGone(group); }, 30))
        << "a process of the script's group " << group << " was left";
    ::kill(-group, SIGKILL);
    // The killed process's scratch folder.
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(fs::path(folder).parent_path(), ec);
}

}  // namespace fuzz_script_test
