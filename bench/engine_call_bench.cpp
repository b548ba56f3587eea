// The calls a state-wide batch run repeats tens of thousands of times: the validation engine on one
// district attendance row (through the loaded library), the program's edit-check run around it,
// single-row commits in each journal and sync mode, and the look-up of one value, each beside the
// plain SQLite work it stands on. Works on a copy of the program's database in the build folder.
// Run pinned, e.g. `taskset -c 2-7 build/bench/engine_call_bench [pairs]`; ENGINE_CALL_BENCH_ONLY=Validate
// runs the engine call alone.
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_support.h"
#include "core/ado_utils.h"
#include "core/edit_check.h"
#include "core/engine_binding.h"
#include "core/global_param.h"
#include "core/message_service.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/engine_interface.h"
#include "engines/interface/recordset.h"

using namespace corvanta;
using namespace corvanta::bench;

namespace {

constexpr const char* kRowKey = "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 10001";

std::string copyOfProgramDatabase(const std::string& dir) {
    const QString source = QStringLiteral(CORVANTA_APP_DIR) + "/QELLEA_Template.db";
    const QString target = QString::fromStdString(dir) + "/QELLEA.db";
    if (!QFile::copy(source, target)) {
        std::fprintf(stderr, "cannot copy %s (build the program first)\n", qPrintable(source));
        std::exit(1);
    }
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return target.toStdString();
}

// `calls` calls of `work`, the median time of one call over `pairs` paired repetitions.
// CPU time by default: the calls do no waiting of their own, and the machine may be shared.
Paired perCall(int pairs, int calls, const std::function<void()>& ours, const std::function<void()>& plain,
               double (*clock)(const std::function<void()>&) = cpuOf) {
    Paired p = paired(pairs, [&] { for (int i = 0; i < calls; ++i) ours(); },
                      [&] { for (int i = 0; i < calls; ++i) plain(); }, clock);
    for (auto* v : {&p.ours, &p.plain})
        for (auto& t : *v) t /= calls;
    return p;
}

void commits(const std::string& dir, int pairs) {
    // One table per mode, each in its own file so a mode change never waits on another connection.
    struct Mode {
        const char* name;
        const char* pragmas;
    };
    const Mode modes[] = {{"rollback journal, sync FULL", "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;"},
                          {"WAL, sync FULL", "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"},
                          {"WAL, sync NORMAL", "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"}};
    constexpr int kCommits = 500;
    int file = 0;
    for (const auto& m : modes) {
        const std::string path = dir + "/commits" + std::to_string(++file) + ".db";
        auto db = Database::create(path);
        db->executeScript(std::string(m.pragmas) + "CREATE TABLE T (ID INTEGER PRIMARY KEY, V DOUBLE);");
        sqlite3* plain = nullptr;
        sqlite3_open_v2(path.c_str(), &plain, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(plain, m.pragmas, nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(plain, "INSERT INTO T (V) VALUES (?)", -1, &st, nullptr);
        int n = 0;
        const Paired p = perCall(
            pairs, kCommits,
            [&] {
                Transaction tx(*db);
                db->execute("INSERT INTO T (V) VALUES (?)", {Value(++n * 0.5)});
                tx.commit();
            },
            [&] {
                sqlite3_exec(plain, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
                sqlite3_reset(st);
                sqlite3_bind_double(st, 1, ++n * 0.5);
                sqlite3_step(st);
                sqlite3_exec(plain, "COMMIT", nullptr, nullptr, nullptr);
            },
            wallOf);  // a commit waits for the disk
        report((std::string("commit, ") + m.name).c_str(), p, "us", 1e6);
        std::printf("%-34s 10,000 commits: ours %.2f s\n", "", median(p.ours) * 10000);
        sqlite3_finalize(st);
        sqlite3_close(plain);
    }
}

// The batch run shows no boxes: a message is printed (once per text) and answered OK.
class PrintedMessages : public MessageBackend {
public:
    int ask(const Message& m) override {
        if (m.text != last_) std::fprintf(stderr, "message: %s\n", m.text.c_str());
        last_ = m.text;
        return answer::OK;
    }
    void status(const std::string&) override {}
    std::optional<std::string> fileName(const Message&) override { return std::nullopt; }

private:
    std::string last_;
};

}  // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 9;
    PrintedMessages printed;
    MessageService::setBackend(&printed);
    QTemporaryDir dir;
    const std::string path = copyOfProgramDatabase(dir.path().toStdString());
    setMdbFileSource([path] { return path; });
    createSharedConnection().OpenConn();
    setEngineFolder(CORVANTA_APP_DIR);
    Database& conn = gAdoUtils().Conn();
    conn.execute("DELETE FROM ATT_SD");
    conn.execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) "
                 "VALUES (2003, 2, 7, 10001, 0)");
    {
        // Figures as a district enters them, consistent but for one warning (CalWORKS ADA left out
        // of line D-3): every other line zero.
        const std::pair<const char*, double> entered[] = {
            {"ELEM_REGSCHL_KINDER", 120.5}, {"ELEM_REGSCHL_GRADE1TO3", 340.25}, {"ELEM_REGSCHL_GRADE4TO6", 310},
            {"ELEM_REGSCHL_GRADE7TO8", 205.75}, {"ELEM_REGSCHL_OPP", 4}, {"ELEM_SP_EDU_SP_DAY_CLASS", 12.5},
            {"ELEM_COMM_DAYSCHL", 6}, {"HIGH_REGSCHL_GRADE9TO12", 480.5}, {"HIGH_REGSCHL_CONT", 35.25},
            {"HIGH_REGSCHL_OPP", 3}, {"HIGH_SP_EDU_SP_DAY_CLASS", 10}, {"HIGH_COMM_DAYSCHL", 5},
            {"ELEM_COMM_MAND_5TH_HR_ADA", 2}, {"ELEM_COMM_ALL_OTHR_5TH_HR_ADA", 1.5}, {"ELEM_COMM_MAND_6TH_HR_ADA", 1},
            {"ELEM_COMM_ALL_OTHR_6TH_HR_ADA", 0.5}, {"ELEM_COMM_AFTER_7TH_HR", 120}, {"ELEM_COMM_AFTER_8TH_HR", 60},
            {"HIGH_COMM_MAND_5TH_HR_ADA", 2}, {"HIGH_COMM_ALL_OTHR_5TH_HR_ADA", 1}, {"HIGH_COMM_MAND_6TH_HR_ADA", 1},
            {"HIGH_COMM_ALL_OTHR_6TH_HR_ADA", 0.5}, {"HIGH_COMM_AFTER_7TH_HR", 100}, {"HIGH_COMM_AFTER_8TH_HR", 40},
            {"HIGH_REG_OCCU_ADA", 25}, {"HIGH_ADA_CALWORK1", 2}, {"HIGH_ADULT_EDU_NOT_CONCURR", 40},
            {"HIGH_ADULT_STU_18TH_FULL_STUDY", 5}, {"ELEM_ADA_IND_STUDY", 15}, {"HIGH_ADA_IND_STUDY", 12},
            {"ELEM_CUM_ADA_TOT", 900}, {"HIGH_CUM_ADA_TOT", 500}};
        auto figures = conn.query("SELECT name FROM pragma_table_info('ATT_SD') WHERE type = 'DOUBLE'");
        for (figures->moveFirst(); !figures->eof(); figures->moveNext())
            conn.execute("UPDATE ATT_SD SET " + CStr(figures->value(0)) + " = 0");
        for (const auto& [column, figure] : entered)
            conn.execute(std::string("UPDATE ATT_SD SET ") + column + " = ?", {Value(figure)});
    }
    auto row = conn.query(std::string("SELECT * FROM ATT_SD WHERE ") + kRowKey);

    sqlite3* plain = nullptr;
    sqlite3_open_v2(path.c_str(), &plain, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);  // as the engines open theirs
    // Each plain look-up replays its statement as the program's side runs it, prepared once.
    auto replay = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(plain, sql, -1, &st, nullptr);
        return st;
    };
    sqlite3_stmt* one = replay("SELECT Form_No FROM KVR_TOLV_FORMS WHERE Form_Name = ?");
    sqlite3_stmt* validateSql = replay("SELECT DISTINCT Form_No FROM KVR_TOLV_FORMS WHERE Form_Name = ?");
    auto lookUp = [](sqlite3_stmt* st) {
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, "ATT_SD", -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) sqlite3_column_int(st, 0);
        sqlite3_reset(st);  // ends the read, as a finished query does
    };
    auto plainLookup = [&] { lookUp(one); };
    auto validateReplayed = [&] { lookUp(validateSql); };

    // The engine on its own, created and called the way the program does each time.
    const std::string progId = "Quillon.clsValidate";
    auto engine = engineLoader().createValidate(progId);
    if (!engine) {
        std::fprintf(stderr, "cannot load %s from %s\n", progId.c_str(), CORVANTA_APP_DIR);
        return 1;
    }
    {
        auto e = engineLoader().createValidate(progId);
        e->setConnectionString(conn.connectString());
        std::string code = "ATT_SD";
        auto errors = e->Validate(code, *row, nullptr);
        std::printf("%-34s %d error rows\n", "the check of the ATT_SD row finds", errors ? errors->recordCount() : -1);
    }
    const int calls = 200;
    report("engine Validate, one ATT_SD row (CPU)", perCall(pairs, calls, [&] {
        auto e = engineLoader().createValidate(progId);
        e->setConnectionString(conn.connectString());
        std::string code = "ATT_SD";
        if (!e->Validate(code, *row, nullptr)) std::abort();
    }, validateReplayed), "us", 1e6);
    std::printf("%-34s (plain: its SQL replayed, the form number's look-up)\n", "");
    reportMemory("peak memory, 2,000 Validate calls", peakAddedKb([&] {
        for (int i = 0; i < 2000; ++i) {
            auto e = engineLoader().createValidate(progId);
            e->setConnectionString(conn.connectString());
            std::string code = "ATT_SD";
            e->Validate(code, *row, nullptr);
        }
    }), peakAddedKb([&] { for (int i = 0; i < 2000; ++i) validateReplayed(); }));

    // ENGINE_CALL_BENCH_ONLY=Validate stops here (to profile the engine call alone).
    if (qEnvironmentVariable("ENGINE_CALL_BENCH_ONLY") == "Validate") return 0;

    // The program's edit-check run around it (silent, as the batch run calls it).
    gValidateProgID() = progId;
    GlobalParam gp;
    gp.FormNo = 21;
    gp.formname = "ATT_SD";
    report("edit-check run, one row (CPU)", perCall(pairs, calls, [&] {
        Validate("ATT_SD", *row, gp, true);
    }, validateReplayed), "us", 1e6);
    std::printf("%-34s (plain: the engine's SQL only; the run's own reads and writes of the error log are\n"
                "%-34s  not replayed, so this ratio is no measure of the run)\n", "", "");

    // Opening a connection against sqlite3_open_v2 and the read of the schema that proves the file
    // a database (the connection's own first statement reads it too).
    report("open a connection (CPU)", perCall(pairs, 50, [&] {
        auto db = Database::openConnectString(conn.connectString(), OpenMode::ReadOnly);
    }, [&] {
        sqlite3* h = nullptr;
        sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }), "us", 1e6);

    // One value read through the program's connection.
    report("scalar look-up of one value (CPU)", perCall(pairs, 2000, [&] {
        conn.scalar("SELECT Form_No FROM KVR_TOLV_FORMS WHERE Form_Name = ?", {Value("ATT_SD")});
    }, plainLookup), "us", 1e6);
    // The same value read as a one-row recordset (the cached look-up's way): the table's keys are
    // known after the first read, so no column of the schema is read again.
    report("one-value query, recordset (CPU)", perCall(pairs, 2000, [&] {
        conn.query("SELECT Form_No FROM KVR_TOLV_FORMS WHERE Form_Name = ?", {Value("ATT_SD")});
    }, plainLookup), "us", 1e6);

    sqlite3_finalize(one);
    sqlite3_finalize(validateSql);
    sqlite3_close(plain);
    commits(dir.path().toStdString(), pairs);
    gAdoUtils().CloseConn();
    setMdbFileSource(nullptr);
    MessageService::setBackend(nullptr);
    return 0;
}
