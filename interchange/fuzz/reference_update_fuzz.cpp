// Fuzz target of Get Latest's whole-file check and loader (clang libFuzzer; built with
// -DCORVANTA_FUZZ=ON, not in CI). Each input is a reference update file; it is checked and, when it
// passes, loaded into a copy of the demo database (CORVANTA_FUZZ_DB, or the build's
// Corvanta/QELLEA_Template.db) inside an outer transaction that is rolled back, so every run starts
// from the same rows and the copy never grows.
//
//   tools/fuzz.sh SECONDS reference_update_fuzz
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engines/interface/database.h"
#include "interchange/fuzz/fuzz_input_limit.h"
#include "interchange/fuzz/fuzz_scratch_folder.h"
#include "interchange/reference_update.h"

using namespace corvanta;
using namespace corvanta::interchange;

namespace {

struct Harness {
    std::string folder;
    std::shared_ptr<Database> db;
    Harness() {
        folder = fuzzing::scratchFolder("getlatest-fuzz");
        const char* source = std::getenv("CORVANTA_FUZZ_DB");
        const std::string demo = source ? source : std::string(CORVANTA_APP_DIR) + "/QELLEA_Template.db";
        Database::open(demo, OpenMode::ReadOnly)->copyTo(folder + "/QELLEA.db");
        db = Database::open(folder + "/QELLEA.db");
    }
};

// Bounded: reference files of a few thousand lines are what matters.
constexpr size_t kReferenceFuzzMaxInput = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzing::giveMaxLen(argc, argv, kReferenceFuzzMaxInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::noteInput(size);
    static Harness harness;
    if (size > kReferenceFuzzMaxInput) return 0;
    const std::string path = harness.folder + "/input.TXT";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    Database& db = *harness.db;
    if (checkReferenceUpdateFile(path, db).kind != UpdateFileCheck::Passed) return 0;
    db.begin();
    loadReferenceUpdateFile(path, db);
    db.rollback();
    return 0;
}
