// The batch sequences state-wide on a large fictional state (tools/large_state.py): for every
// county office of the state, its logon runs the district sequence, the county-office sequence
// and the charter sequence through the real window and the real calculation engine, clearing
// included and the one-second waits left out. Reports the time of each sequence over the whole
// state and the SQL statements it ran, on the program's shared connection and on the engine's
// connections. The statements are counted by a trace that this program puts on every connection
// the process opens (an SQLite auto extension), so the program and the engines carry no counter.
//
//   tools/large_state.py build/Corvanta/QELLEA_Template.db /tmp/large_state.db [scale]
//   taskset -c 3 build/bench/batch_bench /tmp/large_state.db [county offices]
//
// The optional count runs only the first county offices (for a profile of a few). With
// BATCH_BENCH_STATEMENTS set, it also lists the statement texts (digits and quoted texts folded)
// that took the most time, with their counts, on each kind of connection; with BATCH_BENCH_TRACE
// set, every statement goes to the error output; with BATCH_BENCH_PLANS set, the statements whose
// query plan reads a table without an LEA key are listed with those reads; BATCH_BENCH_ONLY=District (or County,
// Charter) runs that sequence alone; BATCH_BENCH_ENGINES=folder loads the engine libraries of another build.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "batch/batch_window.h"
#include "batch/query_plans.h"
#include "bench/bench_support.h"
#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/engine_binding.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "screens/framework/numeric_box.h"

namespace {

using namespace corvanta;

// Questions are answered Yes; the run log and any other box are counted.
class Answers : public MessageBackend {
public:
    int ask(const Message& m) override {
        if (m.text.find("Exception") != std::string::npos || m.text.find("Error No") != std::string::npos) ++errors;
        else ++boxes;
        if (boxes + errors < 5) std::fprintf(stderr, "box: %s\n", m.text.c_str());
        return m.buttons == MsgButtons::AbortRetryIgnore ? answer::Ignore : answer::Yes;
    }
    void status(const std::string& text) override {
        ++logs;
        for (size_t at = text.find("\tLEA - "); at != std::string::npos; at = text.find("\tLEA - ", at + 1)) ++leas;
    }
    std::optional<std::string> fileName(const Message&) override { return std::nullopt; }
    int boxes = 0, errors = 0, logs = 0;
    long leas = 0;  // the LEA lines of the run logs
};

// Statements started, by connection: the program's shared one, and all others (the engine's).
sqlite3* gShared = nullptr;
long gSharedStatements = 0, gEngineStatements = 0, gConnectionsOpened = 0;

// The statement profile: by folded text, count and nanoseconds.
bool gProfileStatements = false;
bool gTraceStatements = false;  // BATCH_BENCH_TRACE: every statement to stderr
bool gListPlans = false;        // BATCH_BENCH_PLANS: the statements that scan a table
std::map<std::string, long> gStatementTexts;  // for the plans: each text and how often it ran
struct StatementCost {
    long count = 0;
    long long nanoseconds = 0;
};
std::map<std::string, StatementCost> gStatementCosts;

std::string foldedStatement(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (out.empty() || out.back() != '#') out += '#';
        } else if (*p == '\'') {
            out += "'?'";
            for (++p; *p && *p != '\''; ++p) {}
            if (!*p) break;
        } else {
            out += *p;
        }
    }
    return out.substr(0, 160);
}

int countStatement(unsigned kind, void*, void* statement, void* data) {
    auto* stmt = static_cast<sqlite3_stmt*>(statement);
    const bool shared = sqlite3_db_handle(stmt) == gShared;
    if (kind == SQLITE_TRACE_PROFILE) {
        const char* sql = sqlite3_sql(stmt);
        StatementCost& c = gStatementCosts[(shared ? "P " : "E ") + foldedStatement(sql ? sql : "")];
        ++c.count;
        c.nanoseconds += *static_cast<long long*>(data);
        return 0;
    }
    // A trigger's statements come as "-- ..." comments: not statements of their own.
    const char* text = static_cast<const char*>(data);
    if (text[0] == '-' && text[1] == '-') return 0;
    (shared ? gSharedStatements : gEngineStatements)++;
    if (gListPlans) {
        const char* sql = sqlite3_sql(stmt);
        if (sql) ++gStatementTexts[sql];
    }
    if (gTraceStatements) std::fprintf(stderr, "%s %.200s\n", shared ? "P" : "E", text);
    return 0;
}

int traceConnection(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
    ++gConnectionsOpened;
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | (gProfileStatements ? SQLITE_TRACE_PROFILE : 0), countStatement, nullptr);
    return SQLITE_OK;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: batch_bench <large state database> [county offices]\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    gProfileStatements = std::getenv("BATCH_BENCH_STATEMENTS") != nullptr;
    gTraceStatements = std::getenv("BATCH_BENCH_TRACE") != nullptr;
    gListPlans = std::getenv("BATCH_BENCH_PLANS") != nullptr;
    const char* only = std::getenv("BATCH_BENCH_ONLY");  // one sequence, by a word of its name
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication qapp(argc, argv);
    Answers answers;
    MessageService::setBackend(&answers);
    Utilities::setPauseHandler([] {});
    const std::string path = argv[1];
    setMdbFileSource([path] { return path; });
    createSharedConnection().OpenConn();
    gShared = gAdoUtils().Conn().handle();
    // Another build's engines, for runs that compare two builds side by side.
    const char* engines = std::getenv("BATCH_BENCH_ENGINES");
    setEngineFolder(engines ? engines : CORVANTA_APP_DIR);
    if (!ComponentStatus(2003, 2)) return 5;

    auto offices = gAdoUtils().openRecordset(
        "select COUNTY_ID, SCHOOL_DISTRICT_ID from QEL_LEAS where LEA_TYPE = 2 and STAT_TYPE = 'OPEN' and "
        "FISCAL_YEAR = 2003 order by COUNTY_ID");
    struct Figures {
        double seconds = 0, cpu = 0;
        long shared = 0, engine = 0, connections = 0, leas = 0;
    };
    std::map<std::string, Figures> figures;
    const int officeLimit = argc == 3 ? std::atoi(argv[2]) : -1;
    int counties = 0;
    for (; !offices->eof() && counties != officeLimit; offices->moveNext(), ++counties) {
        for (const std::string& type : {batch::kDistrictBatch, batch::kCountyBatch, batch::kCharterBatch}) {
            if (only && type.find(only) == std::string::npos) continue;
            GlobalParam& g = app().gGlobalParam;
            g = GlobalParam();
            g.LogonUserGroup = g.UserGroup = 2;
            g.CountyID = g.lnglogonCounty = CLng(offices->value("COUNTY_ID"));
            g.DistrictID = g.lnglogonDistrict = CLng(offices->value("SCHOOL_DISTRICT_ID"));
            g.ReportYear = 2003;
            g.ReportPeriod = 2;
            batch::BatchWindow w;
            w.cboBatch->setCurrentText(QString::fromStdString(type));
            const long shared = gSharedStatements, engine = gEngineStatements, connections = gConnectionsOpened,
                       leas = answers.leas;
            const double start = bench::wallSeconds(), startCpu = bench::cpuSeconds();
            w.cmdStart->click();
            Figures& f = figures[type];
            f.seconds += bench::wallSeconds() - start;
            f.cpu += bench::cpuSeconds() - startCpu;
            f.shared += gSharedStatements - shared;
            f.engine += gEngineStatements - engine;
            f.connections += gConnectionsOpened - connections;
            f.leas += answers.leas - leas;
        }
    }
    std::printf("county offices %d\n", counties);
    const long charters = CLng(gAdoUtils().Conn().scalar(
        "select count(*) from QEL_LEAS where LEA_TYPE = 4 and CHARTER_ID = 'Y' and STAT_TYPE = 'OPEN' and FISCAL_YEAR = 2003"));
    std::printf("open charters %ld\n", charters);
    // CPU seconds are the process's own: on a loaded machine they stay what one free core would take.
    std::printf("%-24s %10s %10s %8s %10s %10s %14s %14s %12s\n", "sequence", "seconds", "CPU s", "LEAs", "ms/LEA",
                "CPU ms/LEA", "SQL program", "SQL engine", "connections");
    for (const auto& [type, f] : figures) {
        const double per = f.leas > 0 ? 1e3 / static_cast<double>(f.leas) : 0;
        std::printf("%-24s %10.2f %10.2f %8ld %10.3f %10.3f %14ld %14ld %12ld\n", type.c_str(), f.seconds, f.cpu,
                    f.leas, f.seconds * per, f.cpu * per, f.shared, f.engine, f.connections);
    }
    if (gListPlans) {
        for (const auto& [text, runs] : gStatementTexts) {
            const std::vector<std::string> reads = batch::unkeyedReads(gAdoUtils().Conn().handle(), text);
            if (reads.empty()) continue;
            std::printf("%8ld runs: %.300s\n", runs, text.c_str());
            for (const std::string& r : reads) std::printf("        %s\n", r.c_str());
        }
    }
    if (gProfileStatements) {
        std::vector<std::pair<std::string, StatementCost>> costs(gStatementCosts.begin(), gStatementCosts.end());
        std::sort(costs.begin(), costs.end(),
                  [](const auto& a, const auto& b) { return a.second.nanoseconds > b.second.nanoseconds; });
        long long total = 0;
        for (const auto& c : costs) total += c.second.nanoseconds;
        std::printf("statement time %.2f s (P program, E engine)\n", total / 1e9);
        for (size_t i = 0; i < costs.size() && i < 40; ++i)
            std::printf("%8.3f s %8ld  %s\n", costs[i].second.nanoseconds / 1e9, costs[i].second.count,
                        costs[i].first.c_str());
    }
    std::printf("run logs %d, other boxes %d, exception boxes %d\n", answers.logs, answers.boxes, answers.errors);
    MessageService::setBackend(nullptr);
    return 0;
}
