// Runs one fuzz target over files and folders of inputs, as libFuzzer would replay
// them: fuzz_replay TARGET PATH...  Prints how many inputs ran; a crash is the failure.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace snout_fuzz {
// A static inside the function is built on first use, so targets registering from static
// initializers in other files find the map ready whatever the initialization order.
std::map<std::string, Target>& Targets() {
    static std::map<std::string, Target> targets;
    return targets;
}
bool Register(const char* name, Target target) {
    // A second registration under the same name replaces the first.
    Targets()[name] = target;
    return true;
}
}  // namespace snout_fuzz

int main(int argc, char** argv) {
    auto& targets = snout_fuzz::Targets();
    // Checking the name here matters because the lookup below with [] would insert a null target
    // for an unknown one.
    if (argc < 3 || !targets.count(argv[1])) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET FILE_OR_FOLDER...\ntargets:");
        for (auto& [name, fn] : targets) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    snout_fuzz::Target run = targets[argv[1]];
    std::vector<std::filesystem::path> files;
    for (int i = 2; i < argc; ++i) {
        std::error_code ec;
        // With the error code, a missing path yields false instead of throwing; it is then listed
        // as a file and reported when opening it fails.
        if (std::filesystem::is_directory(argv[i], ec)) {
            for (auto& e : std::filesystem::recursive_directory_iterator(argv[i]))
                if (e.is_regular_file()) files.push_back(e.path());
        } else {
            files.emplace_back(argv[i]);
        }
    }
    // Folder iteration has no set order; sorting makes runs repeatable.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "fuzz_replay: cannot read %s\n", f.c_str());
            return 2;
        }
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A failed check traps and ends the process here, so the count below is printed only after
        // every input has run.
        run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%s: %zu inputs\n", argv[1], files.size());
    // Zero inputs counts as failure, so an empty corpus folder cannot pass unnoticed.
    return files.empty() ? 1 : 0;
}
