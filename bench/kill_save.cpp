// The kill test of the save: a child process saves district attendance rows through the real
// district attendance screen (typed into headless, saved with its Save button: the row, its
// calculated columns, its certification key, the form key and the status row in one transaction),
// save after save; the parent kills it with SIGKILL at a random moment, then checks the database
// file: the integrity check answers ok, and every save is wholly there or wholly absent.
//
//   kill_save [kills (200)] [seed]
//
// Prints the kills, the saves found whole and the torn saves; exits non-zero on a torn or lost
// save, a failed integrity check, or a child that stopped before it was killed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest/QTest>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/engine_binding.h"
#include "core/form_keys.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "screens/district/district_screens.h"
#include "screens/framework/entry_form.h"
#include "screens/framework/screen_registry.h"

using namespace corvanta;
namespace fs = std::filesystem;

namespace {

constexpr int32_t kYear = 2003, kPeriod = 2, kCounty = 7, kFormNo = 21;

// Districts of the demo state whose screens open the two typed fields.
struct District {
    int32_t id;
    const char* name;
    const char* type;
    int16_t low, high;
};
const District kDistricts[] = {
    {61001, "Ashgrove Elementary School District", "ELEMENTARY", 0, 8},
    {61002, "Birchfield Elementary School District", "ELEMENTARY", 0, 6},
    {61004, "Dunmere Unified School District", "UNIFIED", 0, 12},
};
constexpr int kDistrictCount = static_cast<int>(std::size(kDistricts));

// Save number n goes to district n mod 3 and types n into kindergarten and n/4 into grades 1-3,
// so that a stored row tells which save wrote it and what its total must be.
const District& districtOf(int64_t n) { return kDistricts[n % kDistrictCount]; }
double gradesOf(int64_t n) { return static_cast<double>(n % 400) / 4.0; }

// Any box the program shows during the run is a fault of the run: said, then the process ends.
class FailOnMessage : public MessageBackend {
public:
    explicit FailOnMessage(const char* who) : who_(who) {}
    int ask(const Message& m) override { fail(m.text); }
    void status(const std::string& text) override { fail(text); }
    std::optional<std::string> fileName(const Message& m) override { fail(m.text); }

private:
    [[noreturn]] void fail(const std::string& text) {
        std::fprintf(stderr, "kill_save %s: unexpected message: %s\n", who_, text.c_str());
        std::_Exit(3);
    }
    const char* who_;
};

void useDatabase(const std::string& path) {
    setMdbFileSource([path] { return path; });
    createSharedConnection().OpenConn();
}

// ---------------------------------------------------------------- child: the saving program

void setContext(const District& d) {
    GlobalParam& g = app().gGlobalParam;
    g.formname = "ATT_SD";
    g.FormNo = kFormNo;
    g.FormDisplayName = "Attendance School District";
    g.ReportYear = kYear;
    g.ReportPeriod = kPeriod;
    g.PeriodText = "P-2";
    g.FiscalYearText = "FY 2003-04";
    g.CountyID = kCounty;
    g.DistrictID = d.id;
    g.SchoolId = 0;
    g.CountyName = "Brannoch";
    g.DistrictName = d.name;
    g.DistrictType = d.type;
    g.GradeEditLow = d.low;
    g.GradeEditHigh = d.high;
    g.UserGroup = 3;
}

void typeInto(QWidget& screen, const char* column, const QString& text) {
    auto* w = screen.findChild<QWidget*>(QString("txt") + column);
    if (!w || !w->isEnabled()) {
        std::fprintf(stderr, "kill_save child: field %s is not open\n", column);
        std::_Exit(4);
    }
    w->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, text);
}

// Saves from number `first` on until killed; writes each save's number to `ackFd` once the Save
// click has returned (and "ready" once the screens are open).
int runChild(const std::string& folder, int64_t first, int ackFd) {
    int argc = 1;
    char name[] = "kill_save";
    char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);  // the screens are worked headless
    // The headless platform's two notices about itself would bury the run's own lines.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (text.contains("propagateSizeHints") || text.contains("XDG_RUNTIME_DIR")) return;
        std::fprintf(stderr, "kill_save child: %s\n", qPrintable(text));
        if (type == QtFatalMsg) std::abort();
    });
    QApplication qapp(argc, argv);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(folder + "/settings"));
    FailOnMessage messages("child");
    MessageService::setBackend(&messages);
    Utilities::setPauseHandler([] {});
    app().programFolderOverride = folder;
    useDatabase(folder + "/QELLEA.db");
    setEngineFolder(CORVANTA_APP_DIR);
    if (!ComponentStatus(kYear, kPeriod)) return 5;
    screens::registerDistrictScreens();

    // One screen per district, open side by side as the user may keep them.
    std::vector<std::unique_ptr<screens::ScreenWindow>> open;
    for (const District& d : kDistricts) {
        setContext(d);
        // The status row the launcher creates before a screen opens.
        gAdoUtils().Conn().execute(
            "insert or ignore into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
            "SCHOOL_ID, FORM_NO, PY_REASON_CODE, PY_FORMS_CORRECTED) values (?, ?, ?, ?, 0, ?, 0, 'No')",
            {Value(kYear), Value(kPeriod), Value(kCounty), Value(d.id), Value(kFormNo)});
        open.push_back(screens::createScreen("ATT_SD", app().gGlobalParam));
        if (!open.back()) return 6;
        open.back()->show();
    }
    auto say = [ackFd](const std::string& line) {
        const std::string text = line + "\n";
        if (write(ackFd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::_Exit(7);
    };
    say("ready");
    for (int64_t n = first;; ++n) {
        QWidget& screen = *open[static_cast<size_t>(n % kDistrictCount)];
        screen.activateWindow();
        typeInto(screen, "ELEM_REGSCHL_KINDER", QString::number(n));
        typeInto(screen, "ELEM_REGSCHL_GRADE1TO3", QString::number(gradesOf(n), 'f', 2));
        QTest::mouseClick(screen.findChild<QPushButton*>("cmdRecalculate"), Qt::LeftButton);
        if (static_cast<screens::EntryScreenForm&>(screen).IsDirty()) {
            std::fprintf(stderr, "kill_save child: save %lld did not land\n", static_cast<long long>(n));
            return 8;
        }
        say(std::to_string(n));
    }
}

// ---------------------------------------------------------------- parent: the checks

struct Tally {
    int kills = 0;
    int64_t acknowledged = 0;  // saves the child reported done
    int64_t whole = 0;         // saves found wholly there after a kill (one per district row)
    int inFlightLanded = 0;    // the save under way at the kill, found wholly there
    int inFlightAbsent = 0;    // the same, found wholly absent
    int torn = 0;
    int lost = 0;              // a save reported done and then not found
};

// Checks every district's row against its status row after a kill. `last[d]`: the last save
// known to have landed for district d (-1: none); `inFlight`: the save under way at the kill.
bool checkDatabase(const std::string& path, std::map<int32_t, int64_t>& last, int64_t inFlight, Tally& tally) {
    bool ok = true;
    useDatabase(path);
    Database& db = gAdoUtils().Conn();
    const Value integrity = db.scalar("pragma integrity_check");
    if (textOf(integrity) != "ok") {
        std::printf("kill %d: integrity check: %s\n", tally.kills, textOf(integrity).c_str());
        ok = false;
    }
    for (const District& d : kDistricts) {
        const int64_t done = last.at(d.id);
        const bool mayHaveLanded = &districtOf(inFlight) == &d;
        const std::vector<Value> key = {Value(kCounty), Value(d.id), Value(kYear), Value(kPeriod)};
        auto rows = gAdoUtils().openRecordset(
            "select * from ATT_SD where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and "
            "PERIOD_ID = ? and SCHOOL_ID = 0",
            key);
        auto status = db.query(
            "select CERTIFICATE_NUMBER, NUM_RECORD, LAST_MODIFIED_DATE from LEA_FORMS_STATUS where COUNTY_ID = ? and "
            "SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and PERIOD_ID = ? and SCHOOL_ID = 0 and FORM_NO = ?",
            {key[0], key[1], key[2], key[3], Value(kFormNo)});
        auto torn = [&](const std::string& why) {
            std::printf("kill %d: district %d: %s\n", tally.kills, d.id, why.c_str());
            ++tally.torn;
            ok = false;
        };
        const bool haveStatus = !status->eof();
        if (rows->eof()) {
            // Wholly absent: no row, and no status row that counts a save.
            if (done >= 0) {
                std::printf("kill %d: district %d: save %lld reported done is missing\n", tally.kills, d.id,
                            static_cast<long long>(done));
                ++tally.lost;
                ok = false;
            } else if (haveStatus && !status->value("CERTIFICATE_NUMBER").isNull()) {
                torn("no row, but a form key in the status row");
            } else if (mayHaveLanded) {
                ++tally.inFlightAbsent;
            }
            continue;
        }
        if (rows->recordCount() != 1) {
            torn("more than one row");
            continue;
        }
        const int64_t n = std::llround(CDbl(rows->value("ELEM_REGSCHL_KINDER")));
        const bool isInFlight = mayHaveLanded && n == inFlight;
        if (mayHaveLanded && !isInFlight) ++tally.inFlightAbsent;
        if (n != done && !isInFlight) {
            std::printf("kill %d: district %d: holds save %lld, the last reported done is %lld\n", tally.kills, d.id,
                        static_cast<long long>(n), static_cast<long long>(done));
            ++tally.lost;
            ok = false;
            continue;
        }
        // The calculated column, the row key and the status row must all be those of save n.
        const double grades = CDbl(rows->value("ELEM_REGSCHL_GRADE1TO3"));
        const double total = CDbl(rows->value("ELEM_ADA_TOT"));
        const Value storedKey = rows->value("CERT_KEY");
        SetCertKeysInRs("ATT_SD", *rows, true);  // in memory only: the key the row's columns give
        GlobalParam g;
        g.formname = "ATT_SD";
        const int32_t formKey = GetGroupCertKey(*rows, GetSortOrder(g));
        const size_t tornBefore = static_cast<size_t>(tally.torn);
        if (grades != gradesOf(n)) torn("grades 1-3 is not that of save " + std::to_string(n));
        if (std::fabs(total - (static_cast<double>(n) + grades)) > 1e-9)
            torn("elementary total " + std::to_string(total) + " is not that of its row");
        rows->moveFirst();
        if (!(storedKey == rows->value("CERT_KEY"))) torn("the row's key does not match its columns");
        if (!haveStatus) {
            torn("a row without its status row");
        } else {
            if (!(status->value("CERTIFICATE_NUMBER") == Value(formKey))) torn("the status row's form key is not the row's");
            if (!(status->value("NUM_RECORD") == Value(int32_t{1}))) torn("the status row does not count one row");
            if (status->value("LAST_MODIFIED_DATE").isNull()) torn("the status row has no modification date");
        }
        if (static_cast<size_t>(tally.torn) == tornBefore) {
            ++tally.whole;
            if (isInFlight) {
                ++tally.inFlightLanded;
                last[d.id] = n;  // the save landed: the row must hold it, or a later one, from now on
            }
        }
    }
    gAdoUtils().CloseConn();
    return ok;
}

}  // namespace

namespace {

// The program's demo database, copied fresh for the run.
std::string prepareFolder() {
    char pattern[] = "/tmp/kill_save.XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a temporary folder");
    const std::string folder = pattern;
    fs::copy_file(std::string(CORVANTA_APP_DIR) + "/QELLEA_Template.db", folder + "/QELLEA.db");
    return folder;
}

// Reads the child's lines that have arrived, waiting at most `ms` for the first; false at the end.
bool readLines(int fd, std::string& pending, std::vector<std::string>& lines, int ms) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return true;
    char buf[4096];
    const ssize_t got = read(fd, buf, sizeof buf);
    if (got <= 0) return false;
    pending.append(buf, static_cast<size_t>(got));
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
        lines.push_back(pending.substr(0, end));
        pending.erase(0, end + 1);
    }
    return true;
}

int runParent(const char* self, int kills, uint32_t seed) {
    const std::string folder = prepareFolder();
    const std::string dbPath = folder + "/QELLEA.db";
    FailOnMessage messages("check");
    MessageService::setBackend(&messages);
    std::mt19937 random(seed);
    // A save takes some tens of milliseconds: kills fall anywhere in the first few saves after
    // the screens are open, the start of the first save included.
    std::uniform_int_distribution<int> delayUs(0, 400000);
    std::map<int32_t, int64_t> last;
    for (const District& d : kDistricts) last[d.id] = -1;
    int64_t next = 0;
    Tally tally;
    bool ok = true;
    const auto started = std::chrono::steady_clock::now();
    while (tally.kills < kills && ok) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return 2;
        const pid_t pid = fork();
        if (pid == 0) {
            const std::string fd = std::to_string(dup(fds[1]));  // without close-on-exec
            const std::string from = std::to_string(next);
            execl(self, self, "--child", folder.c_str(), from.c_str(), fd.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        close(fds[1]);
        std::string pending;
        std::vector<std::string> lines;
        bool ready = false, alive = true;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!ready && alive && std::chrono::steady_clock::now() < giveUp) {
            alive = readLines(fds[0], pending, lines, 100);
            for (const std::string& l : lines) ready = ready || l == "ready";
            lines.clear();
        }
        if (ready) {
            const auto killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(random));
            while (alive && std::chrono::steady_clock::now() < killAt) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - std::chrono::steady_clock::now());
                alive = readLines(fds[0], pending, lines, static_cast<int>(std::max<int64_t>(left.count(), 0)));
            }
        }
        kill(pid, SIGKILL);
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        // The child is gone: what it wrote before is read up to the end of the pipe.
        while (readLines(fds[0], pending, lines, 1000)) {}
        close(fds[0]);
        if (!(WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == SIGKILL)) {
            std::printf("the saving process stopped by itself (status %d) before it was killed\n", wstatus);
            ok = false;
            break;
        }
        for (const std::string& l : lines) {
            if (l == "ready") continue;
            const int64_t n = std::stoll(l);
            last[districtOf(n).id] = n;
            next = n + 1;
            ++tally.acknowledged;
        }
        ++tally.kills;
        ok = checkDatabase(dbPath, last, next, tally) && ok;
        // The next child starts after the save that may have landed, so that no number is reused.
        ++next;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("kills: %d\n", tally.kills);
    std::printf("saves reported done: %lld\n", static_cast<long long>(tally.acknowledged));
    std::printf("saves found whole: %lld (of which under way at the kill: %d; under way and absent: %d)\n",
                static_cast<long long>(tally.whole), tally.inFlightLanded, tally.inFlightAbsent);
    std::printf("torn saves: %d\n", tally.torn);
    std::printf("lost saves: %d\n", tally.lost);
    std::printf("time: %.0f s, seed %u\n", seconds, seed);
    MessageService::setBackend(nullptr);
    if (ok) fs::remove_all(folder);
    else std::printf("database kept for inspection: %s\n", dbPath.c_str());
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--child")
        return runChild(argv[2], std::stoll(argv[3]), std::stoi(argv[4]));
    const int kills = argc > 1 ? std::atoi(argv[1]) : 200;
    const uint32_t seed = argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : std::random_device{}();
    if (kills < 1) {
        std::fprintf(stderr, "usage: kill_save [kills (200)] [seed]\n");
        return 2;
    }
    try {
        return runParent("/proc/self/exe", kills, seed);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kill_save: %s\n", e.what());
        return 2;
    }
}
