// Fuzz target of the certified import (clang libFuzzer; built with -DCORVANTA_FUZZ=ON, not in CI).
//
// The first byte chooses what the rest is:
//   even: a certified data file as it arrives, tested for its magic and unsealed under the
//         certified-data password; a header asking for more key-derivation rounds than a few is
//         given a few in its place, the rest of it kept (the seal's parsing is what is tried, and
//         a real file's 600,000 rounds cost a quarter second a run). A file the seal opens goes on
//         as below;
//   odd:  the database inside one, which the harness seals itself (one round), so that the
//         validity check and, when the check passes, the import run see it (inside a transaction
//         rolled back after).
// At the end of a run the harness tells how far the even half went ("sealed half: ..."), and keeps
// the same line in its record as each input begins (fuzz_input_limit.h), which tools/fuzz.sh
// prints. With CORVANTA_FUZZ_SEALED_SEED set, the file the odd half seals is kept at
// that path, a byte 0 before it: the fuzz script makes the even half's seed that opens so.
// The program database is a copy of the demo's (CORVANTA_FUZZ_DB, or the build's
// Corvanta/QELLEA_Template.db), logged on as the county office of county 7 at P-2.
//
//   tools/fuzz.sh SECONDS import_fuzz
#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/message_service.h"
#include "engines/interface/database.h"
#include "interchange/import_scope.h"
#include "interchange/import_check.h"
#include "interchange/import_run.h"
#include "interchange/sealed_file.h"
#include "interchange/fuzz/fuzz_distinct_inputs.h"
#include "interchange/fuzz/fuzz_input_limit.h"
#include "interchange/fuzz/fuzz_scratch_folder.h"

using namespace corvanta;
using namespace corvanta::interchange;

namespace {

constexpr uint32_t kCheapRounds = 1000;
// The offset of the rounds in a sealed file (after the 8-byte magic), big-endian.
constexpr size_t kRoundsAt = 8;

// How far the even half went: inputs taken as a sealed file, those with the magic, those opened,
// each input counted once however often it runs (fuzz_distinct_inputs.h).
struct SealedReach {
    unsigned long tried = 0, magic = 0, opened = 0;
};
SealedReach reach;
CORVANTA_FUZZ_UNCOVERED const char* sealedReachLine() {
    static char line[192];
    std::snprintf(line, sizeof line, "sealed half: %lu inputs, %lu with the magic, %lu opened%s", reach.tried,
                  reach.magic, reach.opened,
                  fuzzing::distinctTableFull() ? " (repeats looked for among the first inputs only)" : "");
    return line;
}
void tellSealedReach() {
    const char* line = sealedReachLine();
    std::fprintf(stderr, "%s\n", line);
    fuzzing::keepRecord(line);
}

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
        folder = fuzzing::scratchFolder("fuzz");
        const char* source = std::getenv("CORVANTA_FUZZ_DB");
        const std::string demo = source ? source : std::string(CORVANTA_APP_DIR) + "/QELLEA_Template.db";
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
        std::atexit(tellSealedReach);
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
    fuzzing::noteInput(size, sealedReachLine());
    if (size < 1) return 0;
    Harness& h = harness();
    const std::string arrived = h.folder + "/arrived", work = h.folder + "/work.db", plain = h.folder + "/plain.db";
    std::error_code ec;
    try {
        if ((data[0] & 1) == 0) {
            std::vector<uint8_t> file(data + 1, data + size);
            if (file.size() >= kRoundsAt + 4) {
                uint32_t rounds = 0;
                for (size_t i = 0; i < 4; ++i) rounds = (rounds << 8) | file[kRoundsAt + i];
                // Counts the seal refuses unread (0, more than its bound) stay as they are.
                if (rounds > kCheapRounds && rounds <= kMaxSealIterations) {
                    rounds = 1 + rounds % kCheapRounds;
                    for (size_t i = 0; i < 4; ++i) file[kRoundsAt + i] = static_cast<uint8_t>(rounds >> (24 - 8 * i));
                }
            }
            h.write(arrived, file.data(), file.size());
            const bool alreadyCounted = fuzzing::hadInputBefore(data, size);
            reach.tried += !alreadyCounted;
            const bool magic = looksSealed(arrived);
            reach.magic += magic && !alreadyCounted;
            unsealFile(arrived, work, "ZUQ");
            if (!magic) std::abort();  // opened a file without the magic of a sealed file
            reach.opened += !alreadyCounted;
        } else {
            h.write(plain, data + 1, size - 1);
            sealFile(plain, arrived, "ZUQ", 1);
            if (const char* seed = std::getenv("CORVANTA_FUZZ_SEALED_SEED")) {
                std::ofstream out(seed, std::ios::binary | std::ios::trunc);
                out.put('\0');
                out << std::ifstream(arrived, std::ios::binary).rdbuf();
            }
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
