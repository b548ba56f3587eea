// Makes the demo's certified data file for the Import folder: Dunmere Unified (county 7) logs on
// at P-2 in a scratch copy of the program's template database (the demo state) and exports its
// district attendance and GATE participation through the real certified export. The file lands in
// <program folder>/Import.
//
//   demo_certified_file <program folder> [<unsealed copy>]
//
// With a second path the database inside the file is written there too (a seed of the certified
// import's fuzz target).
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>
#include <iostream>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/message_service.h"
#include "dialogs/logon_setup.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "interchange/export_run.h"
#include "interchange/sealed_file.h"

using namespace corvanta;

namespace {

// Nobody is there to answer: boxes are logged, questions answered OK. The export's log is kept
// and shown only when no file came of it, so a good build stays quiet.
class Unattended : public MessageBackend {
public:
    int ask(const Message& m) override {
        std::cerr << m.text << "\n";
        return answer::OK;
    }
    void status(const std::string& text) override { log += text + "\n"; }
    std::optional<std::string> fileName(const Message&) override { return std::nullopt; }
    std::string log;
};

constexpr int kDunmereContact = 3;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: demo_certified_file <program folder> [<unsealed copy>]\n";
        return 2;
    }
    // Qt's notes on the headless platform (no raise(), no runtime folder) are not the build's business.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << "\n";
    });
    QApplication qt(argc, argv);
    Unattended backend;
    MessageService::setBackend(&backend);
    const std::string target = argv[1];
    QTemporaryDir scratch;
    if (!scratch.isValid()) return 1;
    const std::string folder = scratch.path().toStdString();
    for (const char* sub : {"Data", "Export", "Import"}) std::filesystem::create_directories(folder + "/" + sub);
    // Settings of the scratch folder's own: the `Database` setting of whoever builds names the
    // database they work in, which a build neither reads nor changes.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.path() + "/settings");
    // The demo state as the program ships it, never the database a user works in.
    Database::open(target + "/QELLEA_Template.db", OpenMode::ReadOnly)->copyTo(folder + "/Data/QELLEA.db");

    app().programFolderOverride = folder;
    setMdbFileSource([] { return app().gGlobalParam.MDBFile(); });
    app().gGlobalParam.BasePath = folder;
    createSharedConnection().OpenConn();
    app().gPeriodSetting = "2";
    app().gGlobalParam.ReportPeriod = 2;
    auto contact = gAdoUtils().Conn().query(
        "SELECT q.COUNTY_NAME AS COUNTY, c.COUNTY_ID AS COUNTY_ID, c.id AS id, c.CONTACT AS CONTACT, "
        "c.SCHOOL_DISTRICT_ID AS SCHOOL_DISTRICT_ID, c.PHONE AS PHONE, c.FAX AS FAX, c.EMAIL AS EMAIL, "
        "c.SCHOOL_ID AS SCHOOL_ID, c.USER_GROUP AS USER_GROUP FROM CONTACTS c INNER JOIN QEL_LEAS q "
        "ON c.COUNTY_ID = q.COUNTY_ID WHERE c.id = ? LIMIT 1",
        {Value(kDunmereContact)});
    if (contact->eof()) {
        std::cerr << "the demo has no contact " << kDunmereContact << "\n";
        return 1;
    }
    LogonSetup(*contact);
    GlobalParam context;
    app().gGlobalParam.CopyTo(context);

    interchange::ExportRequest request;
    request.formNumbers = "(21,28)";
    request.partialSelection = false;
    request.leas.push_back({"61004", "0000000", "Dunmere Unified School District", "", "7", "No", "3", "070104", "7",
                            "1"});
    // A fixed stamp: the file keeps one name from build to build.
    interchange::setExportClock([] { return QDateTime(QDate(2004, 4, 20), QTime(9, 0, 0)); });
    const interchange::ExportOutcome out = interchange::ExportCertified(request, context);
    gAdoUtils().CloseConn();
    if (!out.written) {
        std::cerr << backend.log << "the demo export wrote no file\n";
        return 1;
    }
    std::filesystem::create_directories(target + "/Import");
    std::filesystem::copy_file(out.filePath, target + "/Import/" + out.fileName,
                               std::filesystem::copy_options::overwrite_existing);
    if (argc == 3) interchange::unsealFile(out.filePath, argv[2], interchange::certifiedDataPassword());
    return 0;
}
