#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The shipped assets with the fixtures in place: the Levels folder replaced by broken
// levels, the level map in Settings by one of its own.
std::string Overlay(const fs::path& dir) {
    const fs::path real = fs::path(SNOUT_SOURCE_DIR) / "assets";
    const fs::path fixtures = fs::path(SNOUT_SOURCE_DIR) / "tests/tools/fixtures/levelcheck";
    const fs::path root = dir / "assets";
    fs::create_directories(root);
    for (const auto& e : fs::directory_iterator(real)) {
        const fs::path name = e.path().filename();
        if (!fs::exists(fixtures / name)) {
            fs::create_directory_symlink(e.path(), root / name);
            continue;
        }
        fs::create_directory(root / name);
        if (name != "Levels")
            for (const auto& f : fs::directory_iterator(e.path()))
                if (!fs::exists(fixtures / name / f.path().filename()))
                    fs::create_symlink(f.path(), root / name / f.path().filename());
        for (const auto& f : fs::directory_iterator(fixtures / name))
            fs::copy_file(f.path(), root / name / f.path().filename());
    }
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
// the checker fails; a level that cannot load names the JSON pointer of the fault. The
// level map must give every level a template of its own that exists; no template may
// repeat another's layout; the dog needs room to turn round; a solution keeps the
// pointer off the in-game buttons.
TEST(LevelCheck, ReportsBrokenLevelsByFileAndObject) {
    const fs::path dir = fs::temp_directory_path() / ("snout-levelcheck-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string assets = Overlay(dir);
    const std::string out = (dir / "out.txt").string();
    const std::string cmd = std::string(SNOUT_LEVELCHECK) + " --assets " + assets + " > " + out + " 2>/dev/null";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    const std::string text = Slurp(out);
    const char* expected[] = {
        "FAIL Settings/LevelDatas.json: names 6 levels, the game plays 50",
        "FAIL Settings/LevelDatas.json: level 5: plays Levels/Level1 again (level 1 plays it)",
        "FAIL Settings/LevelDatas.json: level 6: names Levels/Level6, which does not exist",
        "FAIL Levels/Level1.json: Level1/Hint: the hint must start hidden",
        "FAIL Levels/Level1.json: Level1/Enemy: tag is \"Untagged\", expected \"Enemy\"",
        "FAIL Levels/Level1.json: Level1/Switch: evt has no calls",
        "FAIL Levels/Level1.solution.jsonl: no \"EndGame\"",
        "FAIL Levels/Level1.lose-spike.jsonl: won, expected a loss by spike",
        "FAIL Levels/Level2.solution.jsonl: missing",
        "FAIL Levels/Level2.json: /components/0/fields/idBG",
        "FAIL Levels/Level3.json: the same layout as Levels/Level1.json",
        "FAIL Levels/Level4.json: Level4/Crate: in the way of the dog turning round",
        "FAIL Levels/Level4.json: Levels/Level4.solution.jsonl: line 5: the pointer at (-2.00, -4.30) is on the "
        "HintBtn",
        "  Levels/Level4.solution.jsonl         won at",
        "FAIL Levels/Level5.json: missing",
        "FAIL Levels/Level6.json: missing",
        "ok   past the last level: the notice \"We are updating more levels. Please wait\"",
        "levelcheck: 3 runs, 18 problems",
    };
    for (const char* line : expected)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n--- output:\n" << text;
    fs::remove_all(dir);
}
