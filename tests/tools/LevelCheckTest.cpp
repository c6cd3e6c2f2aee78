#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The shipped assets with the Levels folder replaced by broken fixtures.
std::string Overlay(const fs::path& dir) {
    const fs::path real = fs::path(SNOUT_SOURCE_DIR) / "assets";
    const fs::path root = dir / "assets";
    fs::create_directories(root / "Levels");
    for (const auto& e : fs::directory_iterator(real))
        if (e.path().filename() != "Levels") fs::create_directory_symlink(e.path(), root / e.path().filename());
    for (const auto& e : fs::directory_iterator(fs::path(SNOUT_SOURCE_DIR) / "tests/tools/fixtures/levelcheck"))
        fs::copy_file(e.path(), root / "Levels" / e.path().filename());
    return root.string();
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// A broken level is reported by file and object path, each fault on its own line, and
// the checker fails; a level that cannot load names the JSON pointer of the fault.
TEST(LevelCheck, ReportsBrokenLevelsByFileAndObject) {
    const fs::path dir = fs::temp_directory_path() / ("snout-levelcheck-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string assets = Overlay(dir);
    const std::string out = (dir / "out.txt").string();
    const std::string cmd =
        std::string(SNOUT_LEVELCHECK) + " --assets " + assets + " --levels 2 > " + out + " 2>/dev/null";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    const std::string text = Slurp(out);
    const char* expected[] = {
        "FAIL Levels/Level1.json: Level1/Hint: the hint must start hidden",
        "FAIL Levels/Level1.json: Level1/Enemy: tag is \"Untagged\", expected \"Enemy\"",
        "FAIL Levels/Level1.json: Level1/Switch: evt has no calls",
        "FAIL Levels/Level1.solution.jsonl: no \"EndGame\"",
        "FAIL Levels/Level1.lose-spike.jsonl: won, expected a loss by spike",
        "FAIL Levels/Level2.solution.jsonl: missing",
        "FAIL Levels/Level2.json: /components/0/fields/idBG",
        "levelcheck: 2 runs, 7 problems",
    };
    for (const char* line : expected)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n--- output:\n" << text;
    fs::remove_all(dir);
}
