// The batch sequences state-wide on a large fictional state (tools/large_state.py): for every
// county office of the state, its logon runs the district sequence and then the county-office
// sequence through the real window and the real calculation engine, clearing included and the
// one-second waits left out. Reports the time of each sequence over the whole state.
//
//   tools/large_state.py build/Corvanta/Data/QELLEA.db /tmp/large_state.db
//   build/bench/batch_bench /tmp/large_state.db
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: batch_bench <large state database>\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication qapp(argc, argv);
    Answers answers;
    MessageService::setBackend(&answers);
    Utilities::setPauseHandler([] {});
    const std::string path = argv[1];
    setMdbFileSource([path] { return path; });
    createSharedConnection().OpenConn();
    setEngineFolder(CORVANTA_APP_DIR);
    if (!ComponentStatus(2003, 2)) return 5;

    auto offices = gAdoUtils().openRecordset(
        "select COUNTY_ID, SCHOOL_DISTRICT_ID from QEL_LEAS where LEA_TYPE = 2 and STAT_TYPE = 'OPEN' and "
        "FISCAL_YEAR = 2003 order by COUNTY_ID");
    std::map<std::string, double> seconds;
    int counties = 0;
    for (; !offices->eof(); offices->moveNext(), ++counties) {
        for (const std::string type : {batch::kDistrictBatch, batch::kCountyBatch}) {
            GlobalParam& g = app().gGlobalParam;
            g = GlobalParam();
            g.LogonUserGroup = g.UserGroup = 2;
            g.CountyID = g.lnglogonCounty = CLng(offices->value("COUNTY_ID"));
            g.DistrictID = g.lnglogonDistrict = CLng(offices->value("SCHOOL_DISTRICT_ID"));
            g.ReportYear = 2003;
            g.ReportPeriod = 2;
            batch::BatchWindow w;
            w.cboBatch->setCurrentText(QString::fromStdString(type));
            const double start = bench::wallSeconds();
            w.cmdStart->click();
            seconds[type] += bench::wallSeconds() - start;
        }
    }
    std::printf("county offices %d\n", counties);
    for (const auto& [type, s] : seconds) std::printf("%-24s %8.2f s state-wide\n", type.c_str(), s);
    std::printf("run logs %d, other boxes %d, exception boxes %d\n", answers.logs, answers.boxes, answers.errors);
    MessageService::setBackend(nullptr);
    return 0;
}
