#pragma once
// A data folder of this process's own for a benchmark that runs the game: two runs at
// once must not share one, or each start removes the other's profile mid-run.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace bench {
inline std::filesystem::path BenchDataDir(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("snout-bench-" + name + "-" + std::to_string(getpid()));
}
}  // namespace bench
