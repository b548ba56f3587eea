// Loading and batch-updating 10,000 rows of 100 columns through the recordset, against the same
// work done with a plain loop of prepared SQLite statements. Prints the ratios at the end.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engines/interface/database.h"
#include "engines/interface/recordset.h"

using namespace corvanta;

namespace {

constexpr int kRows = 10000;
constexpr int kCols = 100;  // the key and 99 figures

struct Fixture {
    QTemporaryDir dir;
    std::string path;
    std::shared_ptr<Database> db;
    std::string updateSql;

    Fixture() {
        path = dir.path().toStdString() + "/bench.db";
        db = Database::create(path);
        std::string ddl = "CREATE TABLE WIDE (ID INTEGER NOT NULL";
        std::string ins = "INSERT INTO WIDE VALUES (?";
        updateSql = "UPDATE WIDE SET ";
        for (int c = 1; c < kCols; ++c) {
            ddl += ", C" + std::to_string(c) + " DOUBLE";
            ins += ", ?";
            updateSql += (c > 1 ? ", C" : "C") + std::to_string(c) + " = ?";
        }
        ddl += ", PRIMARY KEY (ID))";
        ins += ")";
        updateSql += " WHERE ID = ?";
        db->executeScript(ddl);
        Transaction tx(*db);
        sqlite3_stmt* st = db->prepareCached(ins);
        for (int r = 0; r < kRows; ++r) {
            sqlite3_reset(st);
            sqlite3_bind_int(st, 1, r);
            for (int c = 1; c < kCols; ++c) sqlite3_bind_double(st, c + 1, r * 0.25 + c);
            sqlite3_step(st);
        }
        tx.commit();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void RecordsetLoad(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        auto rs = f.db->query("SELECT * FROM WIDE");
        benchmark::DoNotOptimize(rs->recordCount());
    }
}

void PlainLoad(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        std::vector<std::vector<double>> rows;
        rows.reserve(kRows);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(f.db->handle(), "SELECT * FROM WIDE", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<double> row(kCols);
            for (int c = 0; c < kCols; ++c) row[static_cast<size_t>(c)] = sqlite3_column_double(st, c);
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(rows.size());
    }
}

// Every figure of every row changes, then the batch goes back in one transaction.
void RecordsetUpdate(benchmark::State& state) {
    auto& f = fixture();
    auto rs = f.db->query("SELECT * FROM WIDE");
    double delta = 1;
    for (auto _ : state) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            for (int c = 1; c < kCols; ++c) rs->setValue(c, Value(rs->value(c).dbl() + delta));
        rs->submit(*f.db);
        delta = -delta;
    }
}

void PlainUpdate(benchmark::State& state) {
    auto& f = fixture();
    std::vector<std::vector<double>> rows(kRows, std::vector<double>(kCols));
    double delta = 1;
    for (auto _ : state) {
        for (auto& row : rows)
            for (int c = 1; c < kCols; ++c) row[static_cast<size_t>(c)] += delta;
        Transaction tx(*f.db);
        sqlite3_stmt* st = f.db->prepareCached(f.updateSql);
        for (int r = 0; r < kRows; ++r) {
            sqlite3_reset(st);
            for (int c = 1; c < kCols; ++c) sqlite3_bind_double(st, c, rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            sqlite3_bind_int(st, kCols, r);
            sqlite3_step(st);
        }
        tx.commit();
        delta = -delta;
    }
}

BENCHMARK(RecordsetLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordsetUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainUpdate)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    if (t.count("RecordsetLoad") && t.count("PlainLoad"))
        std::printf("load:   recordset / plain loop = %.2f\n", t["RecordsetLoad"] / t["PlainLoad"]);
    if (t.count("RecordsetUpdate") && t.count("PlainUpdate"))
        std::printf("update: recordset / plain loop = %.2f\n", t["RecordsetUpdate"] / t["PlainUpdate"]);
    benchmark::Shutdown();
    return 0;
}
