// Fuzz target of the certified import (clang libFuzzer; built with -DCORVANTA_FUZZ=ON, not in CI).
//
// The first byte chooses what the rest is:
//   even: a certified data file as it arrives, unsealed under the certified-data password (only
//         when its header asks for few key-derivation rounds: the seal's parsing is what is tried);
//   odd:  the database inside one, which the harness seals itself (one round), so that the
//         validity check and, when the check passes, the import run see it (inside a transaction
//         rolled back after).
// The program database is a copy of the demo's (CORVANTA_FUZZ_DB, or the build's
// Corvanta/Data/QELLEA.db), logged on as the county office of county 7 at P-2.
//
//   tools/fuzz.sh SECONDS import_fuzz
#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/message_service.h"
#include "engines/interface/database.h"
#include "interchange/import_scope.h"
#include "interchange/import_check.h"
#include "interchange/import_run.h"
#include "interchange/sealed_file.h"

using namespace corvanta;
using namespace corvanta::interchange;

namespace {

constexpr uint32_t kCheapRounds = 1000;

class YesToEverything : public MessageBackend {
public:
    int ask(const Message&) override { return answer::Yes; }
    void status(const std::string&) override {}
    std::optional<std::string> fileName(const Message&) override { return std::nullopt; }
};


struct Harness {
    std::string folder;
    std::shared_ptr<Database> program;
    GlobalParam context, global;
    YesToEverything backend;

    Harness() {
        // The run shows the busy pointer and lets events run: it needs a (headless) application.
        static int argc = 1;
        static char name[] = "import_fuzz";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        folder = std::filesystem::temp_directory_path().string() + "/corvanta-fuzz-" + std::to_string(getpid());
        std::filesystem::create_directories(folder);
        const char* source = std::getenv("CORVANTA_FUZZ_DB");
        const std::string demo = source ? source : std::string(CORVANTA_APP_DIR) + "/Data/QELLEA.db";
        Database::open(demo, OpenMode::ReadOnly)->copyTo(folder + "/program.db");
        program = Database::open(folder + "/program.db");
        MessageService::setBackend(&backend);
        global.LogonUserGroup = 2;
        global.ReportYear = 2003;
        global.ReportPeriod = 2;
        context = global;
        context.CountyID = 7;
        context.DistrictID = 10074;
        context.AURegion = "0701";
    }
    void write(const std::string& path, const uint8_t* data, size_t size) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
};

Harness& harness() {
    static Harness h;
    return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Harness& h = harness();
    const std::string arrived = h.folder + "/arrived", work = h.folder + "/work.db", plain = h.folder + "/plain.db";
    std::error_code ec;
    try {
        if ((data[0] & 1) == 0) {
            // Bytes 8 to 11 of a sealed file: its key derivation's rounds. A real file's 600,000
            // cost a quarter second a run and would starve the rest; the bound of the rounds is
            // the sealed file's own tests' business.
            if (size >= 13 && ((uint32_t(data[9]) << 24) | (uint32_t(data[10]) << 16) | (uint32_t(data[11]) << 8) |
                               uint32_t(data[12])) > kCheapRounds)
                return 0;
            h.write(arrived, data + 1, size - 1);
            unsealFile(arrived, work, "ZUQ");
        } else {
            h.write(plain, data + 1, size - 1);
            sealFile(plain, arrived, "ZUQ", 1);
            unsealFile(arrived, work, "ZUQ");
        }
        auto file = Database::open(work);
        bool rekeyed = false;
        if (bDatabaseValid(*file, *h.program, {h.context, h.global, false}, rekeyed)) {
            std::string report;
            h.program->begin();
            try {
                ImportCertified(*file, *h.program, h.context, h.global, report, "2004-03-05 14:07:09");
            } catch (...) {
            }
            h.program->rollback();
        }
    } catch (const std::exception&) {
        // Refused: what the window tells the user. Crashes and leaks are what is looked for.
    }
    for (const std::string& p : {arrived, work, plain}) std::filesystem::remove(p, ec);
    return 0;
}
