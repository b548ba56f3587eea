// Fuzz target of the ASCII import's check and load (clang libFuzzer; built with -DCORVANTA_FUZZ=ON,
// not in CI). Each input is an ASCII table file; it is checked and, when it passes, loaded into a
// copy of the demo database (CORVANTA_FUZZ_DB, or the build's Corvanta/QELLEA_Template.db) as the
// county office of county 7 at P-2, inside an outer transaction rolled back after every run, so
// each run starts from the same rows. The overwrite question is answered from the input's last
// byte; a failure of the load must roll back and be thrown, never crash or leave a transaction.
//
//   tools/fuzz.sh SECONDS ascii_import_fuzz
#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "engines/interface/database.h"
#include "interchange/import_scope.h"
#include "interchange/ascii_import_passes.h"
#include "interchange/fuzz/fuzz_input_limit.h"
#include "interchange/fuzz/fuzz_scratch_folder.h"

namespace {

// Answers every box from the input: the question with one of its four answers, an "Exception"
// box with Ignore.
class AsciiFuzzAnswers : public corvanta::MessageBackend {
public:
    int question = corvanta::answer::Yes;
    int ask(const corvanta::Message& m) override {
        if (m.buttons == corvanta::MsgButtons::AbortRetryIgnore) return corvanta::answer::Ignore;
        return question;
    }
    void status(const std::string&) override {}
    std::optional<std::string> fileName(const corvanta::Message&) override { return std::nullopt; }
};


struct AsciiFuzzHarness {
    std::string folder;
    AsciiFuzzAnswers answers;

    AsciiFuzzHarness() {
        // The load shows the busy pointer and lets events run: it needs a (headless) application.
        static int argc = 1;
        static char name[] = "ascii_import_fuzz";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        folder = corvanta::fuzzing::scratchFolder("ascii-fuzz");
        const char* source = std::getenv("CORVANTA_FUZZ_DB");
        const std::string demo = source ? source : std::string(CORVANTA_APP_DIR) + "/QELLEA_Template.db";
        const std::string copy = folder + "/QELLEA.db";
        corvanta::Database::open(demo, corvanta::OpenMode::ReadOnly)->copyTo(copy);
        corvanta::setMdbFileSource([copy] { return copy; });
        corvanta::createSharedConnection().OpenConn();
        corvanta::MessageService::setBackend(&answers);
        corvanta::setAbortHandler([] {});
        auto& gp = corvanta::app().gGlobalParam;
        gp.LogonUserGroup = 2;
        gp.ReportYear = 2003;
        gp.ReportPeriod = 2;
        gp.CountyID = 7;
        gp.DistrictID = 10074;
    }
};

// Bounded: a few hundred record lines are what matters, and a figure of 60,000 digits (a seed).
constexpr size_t kAsciiFuzzMaxInput = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    corvanta::fuzzing::giveMaxLen(argc, argv, kAsciiFuzzMaxInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    corvanta::fuzzing::noteInput(size);
    static AsciiFuzzHarness harness;
    if (size < 1 || size > kAsciiFuzzMaxInput) return 0;
    static const int kAnswers[] = {corvanta::answer::Yes, corvanta::answer::No, corvanta::answer::YesToAll,
                                   corvanta::answer::NoToAll, corvanta::answer::None};
    harness.answers.question = kAnswers[data[size - 1] % 5];
    const std::string path = harness.folder + "/input.txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size - 1));

    corvanta::Database& db = corvanta::gAdoUtils().Conn();
    corvanta::interchange::AsciiChildMarks marks;
    const QString file = QString::fromStdString(path);
    try {
        if (!corvanta::interchange::validateAsciiFile(file, marks)) return 0;
    } catch (const std::exception&) {
        return 0;  // refused through the error path
    }
    db.begin();
    try {
        corvanta::interchange::loadAsciiFile(file, marks);
    } catch (const std::exception&) {
        // Told by the window; the load's own transaction is gone, the outer one still stands.
    }
    if (!db.inTransaction()) std::abort();  // the load left the caller's transaction broken
    db.rollback();
    if (db.inTransaction()) std::abort();
    return 0;
}
