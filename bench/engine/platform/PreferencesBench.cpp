// One committed preferences write, with the shipped synchronous=FULL and with NORMAL
// for comparison. The database lives in the working folder (a real disk, unlike a
// tmpfs /tmp where a sync costs nothing); set SNOUT_BENCH_DIR to choose another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/SqlitePreferences.h"

using namespace engine;

namespace {

std::filesystem::path BenchFile(const char* name) {
    const char* dir = std::getenv("SNOUT_BENCH_DIR");
    std::filesystem::path base = dir && *dir ? std::filesystem::path(dir) : std::filesystem::current_path();
    std::filesystem::path file = base / name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    return file;
}

void WriteOne(benchmark::State& state, bool fullSync, bool text) {
    SqlitePreferencesSettings settings = DefaultSqlitePreferencesSettings();
    settings.fullSync = fullSync;
    auto file = BenchFile(fullSync ? "bench-prefs-full.db" : "bench-prefs-normal.db");
    auto prefs = SqlitePreferences::Open(file, settings);
    if (!prefs) {
        state.SkipWithError("cannot open the database");
        return;
    }
    // A profile-sized store, so the write touches a realistic b-tree.
    for (int i = 0; i < 60; ++i) prefs->SetInt("key" + std::to_string(i), i);
    int i = 0;
    const std::string owned = "AAAAAQAAAAIAAAADAAAABA==";
    for (auto _ : state) {
        ++i;
        bool ok = text ? prefs->SetString("skinOwned", owned + std::to_string(i)) : prefs->SetInt("coin", i);
        benchmark::DoNotOptimize(ok);
    }
    prefs.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

void BM_PreferencesSetIntFullSync(benchmark::State& s) { WriteOne(s, true, false); }
void BM_PreferencesSetStringFullSync(benchmark::State& s) { WriteOne(s, true, true); }
void BM_PreferencesSetIntNormalSync(benchmark::State& s) { WriteOne(s, false, false); }

void BM_PreferencesGetInt(benchmark::State& state) {
    auto file = BenchFile("bench-prefs-read.db");
    auto prefs = SqlitePreferences::Open(file);
    prefs->SetInt("coin", 5);
    for (auto _ : state) benchmark::DoNotOptimize(prefs->GetInt("coin"));
    prefs.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

// Every write timed on its own: a sync is slow now and then, so the tail matters more
// than the mean. Counters p50_us and p99_us over the iterations.
void BM_PreferencesSetIntFullSyncLatency(benchmark::State& state) {
    auto file = BenchFile("bench-prefs-latency.db");
    auto prefs = SqlitePreferences::Open(file, DefaultSqlitePreferencesSettings());
    if (!prefs) {
        state.SkipWithError("cannot open the database");
        return;
    }
    for (int i = 0; i < 60; ++i) prefs->SetInt("key" + std::to_string(i), i);
    std::vector<double> us;
    us.reserve(4096);
    int i = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(prefs->SetInt("coin", ++i));
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        state.counters["p50_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    }
    prefs.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

}  // namespace

BENCHMARK(BM_PreferencesSetIntFullSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreferencesSetStringFullSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreferencesSetIntNormalSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreferencesGetInt);
BENCHMARK(BM_PreferencesSetIntFullSyncLatency)->Iterations(500)->Unit(benchmark::kMicrosecond);
