// A save of the settings file (a period chosen), each through the writers' lock: where no lock
// stands, as nearly always, and where the lock a killed program left stands before each save (the
// save takes it over); and a save that changes nothing. Wall time; run pinned, e.g.
// `taskset -c 2 build/bench/settings_save_bench`.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "core/settings_file.h"

using namespace corvanta;

namespace {

void saves(benchmark::State& state, bool leftLock) {
    QTemporaryDir dir;
    const QString file = dir.filePath("KVR-QEL.ini");
    int period = 0;
    for (auto _ : state) {
        if (leftLock) {
            state.PauseTiming();
            QFile lock(file + ".lock");
            lock.open(QIODevice::WriteOnly);
            lock.write("999999999\nCorvanta\nanother-host\n");
            lock.close();
            state.ResumeTiming();
        }
        const auto why = saveSettingsFile(file, [&](SettingsHeld& held) { held["Setting/Period"] = QString::number(++period % 4 + 1); });
        if (why) state.SkipWithError(why->c_str());
    }
}

// The removal of a setting the file does not hold (the FTP password's once the keyring holds it),
// in a file of a few settings: a save that changes nothing.
void BM_RemovalOfASettingNotHeld(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath("KVR-QEL.ini");
    saveSettingsFile(file, [](SettingsHeld& held) {
        for (const char* key : {"Setting/Period", "Setting/BasePath", "Setting/FTPServer", "Setting/FTPPort"}) held[key] = "1";
    });
    for (auto _ : state) {
        const auto why = saveSettingsFile(file, [](SettingsHeld& held) { held.erase("Setting/FTPPassword"); });
        if (why) state.SkipWithError(why->c_str());
    }
}

void BM_SaveNoLockStanding(benchmark::State& state) { saves(state, false); }
void BM_SaveALeftLockStanding(benchmark::State& state) { saves(state, true); }
BENCHMARK(BM_SaveNoLockStanding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveALeftLockStanding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemovalOfASettingNotHeld)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
