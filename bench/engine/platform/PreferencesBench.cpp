// One committed preferences write, with the shipped synchronous=FULL and with NORMAL
// for comparison. The database lives in the working folder (a real disk, unlike a
// tmpfs /tmp where a sync costs nothing); set SNOUT_BENCH_DIR to choose another.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace

BENCHMARK(BM_PreferencesSetIntFullSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreferencesSetStringFullSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreferencesSetIntNormalSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreferencesGetInt);
