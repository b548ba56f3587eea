// The batch sequences state-wide on a large fictional state (tools/large_state.py): for every
// county office of the state, its logon runs the district sequence, the county-office sequence
// and the charter sequence through the real window and the real calculation engine, clearing
// included and the one-second waits left out. Reports the time of each sequence over the whole
// state and the SQL statements it ran, on the program's shared connection and on the engine's
// connections. The statements are counted by a trace that this program puts on every connection
// the process opens (an SQLite auto extension), so the program and the engines carry no counter.
//
//   tools/large_state.py build/Corvanta/Data/QELLEA.db /tmp/large_state.db
//   build/bench/batch_bench /tmp/large_state.db
#include <sqlite3.h>

#include <cstdio>
#include <map>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "batch/batch_window.h"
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
    void status(const std::string&) override { ++logs; }
    std::optional<std::string> fileName(const Message&) override { return std::nullopt; }
    int boxes = 0, errors = 0, logs = 0;
};

// Statements started, by connection: the program's shared one, and all others (the engine's).
sqlite3* gShared = nullptr;
long gSharedStatements = 0, gEngineStatements = 0;

int countStatement(unsigned, void*, void* statement, void* text) {
    // A trigger's statements come as "-- ..." comments: not statements of their own.
    if (static_cast<const char*>(text)[0] == '-' && static_cast<const char*>(text)[1] == '-') return 0;
    (sqlite3_db_handle(static_cast<sqlite3_stmt*>(statement)) == gShared ? gSharedStatements : gEngineStatements)++;
    return 0;
}

int traceConnection(sqlite3* db, const char**, const struct sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, countStatement, nullptr);
    return SQLITE_OK;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: batch_bench <large state database>\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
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
    setEngineFolder(CORVANTA_APP_DIR);
    if (!ComponentStatus(2003, 2)) return 5;

    auto offices = gAdoUtils().openRecordset(
        "select COUNTY_ID, SCHOOL_DISTRICT_ID from QEL_LEAS where LEA_TYPE = 2 and STAT_TYPE = 'OPEN' and "
        "FISCAL_YEAR = 2003 order by COUNTY_ID");
    struct Figures {
        double seconds = 0;
        long shared = 0, engine = 0;
    };
    std::map<std::string, Figures> figures;
    int counties = 0;
    for (; !offices->eof(); offices->moveNext(), ++counties) {
        for (const std::string& type : {batch::kDistrictBatch, batch::kCountyBatch, batch::kCharterBatch}) {
            GlobalParam& g = app().gGlobalParam;
            g = GlobalParam();
            g.LogonUserGroup = g.UserGroup = 2;
            g.CountyID = g.lnglogonCounty = CLng(offices->value("COUNTY_ID"));
            g.DistrictID = g.lnglogonDistrict = CLng(offices->value("SCHOOL_DISTRICT_ID"));
            g.ReportYear = 2003;
            g.ReportPeriod = 2;
            batch::BatchWindow w;
            w.cboBatch->setCurrentText(QString::fromStdString(type));
            const long shared = gSharedStatements, engine = gEngineStatements;
            const double start = bench::wallSeconds();
            w.cmdStart->click();
            Figures& f = figures[type];
            f.seconds += bench::wallSeconds() - start;
            f.shared += gSharedStatements - shared;
            f.engine += gEngineStatements - engine;
        }
    }
    std::printf("county offices %d\n", counties);
    const long charters = CLng(gAdoUtils().Conn().scalar(
        "select count(*) from QEL_LEAS where LEA_TYPE = 4 and CHARTER_ID = 'Y' and STAT_TYPE = 'OPEN' and FISCAL_YEAR = 2003"));
    std::printf("open charters %ld\n", charters);
    std::printf("%-24s %10s %14s %14s\n", "sequence", "seconds", "SQL program", "SQL engine");
    for (const auto& [type, f] : figures)
        std::printf("%-24s %10.2f %14ld %14ld\n", type.c_str(), f.seconds, f.shared, f.engine);
    std::printf("run logs %d, other boxes %d, exception boxes %d\n", answers.logs, answers.boxes, answers.errors);
    MessageService::setBackend(nullptr);
    return 0;
}
