// `snoutline --headless --level N`: a level straight away, without menus, played by its
// recorded solution through the real executable.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {
std::string Dir() {
    static const std::string dir = [] {
        std::string tmpl = ::testing::TempDir() + "/snout-level-XXXXXX";
        char* made = mkdtemp(tmpl.data());
        return std::string(made ? made : ::testing::TempDir().c_str());
    }();
    return dir;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int RunLevel(int level, const std::string& script, const std::string& log) {
    std::string cmd = std::string(SNOUT_EXE) + " --headless --level " + std::to_string(level) + " --script " + script +
                      " --event-log " + log + " --data-dir " + Dir() + "/data-" + std::to_string(level) + " 2>" +
                      Dir() + "/stderr.txt";
    int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
}  // namespace

TEST(LevelStart, FirstLevelIsWonByItsRecordedSolution) {
    const std::string script = std::string(SNOUT_SOURCE_DIR) + "/assets/Levels/Level1.solution.jsonl";
    const std::string log = Dir() + "/level1.jsonl";
    ASSERT_EQ(RunLevel(1, script, log), 0) << Slurp(Dir() + "/stderr.txt");
    const std::string events = Slurp(log);
    EXPECT_NE(events.find(R"("kind":"event","name":"LoadLevel")"), std::string::npos);
    EXPECT_NE(events.find(R"("name":"EndGame","data":true)"), std::string::npos) << events.substr(0, 2000);
    EXPECT_EQ(events.find(R"("name":"EndGame","data":false)"), std::string::npos);
}

// The level flow of the full game: the HUD, then the win screen, which stays up; the
// next level and the daily bonus wait for the player.
TEST(LevelStart, AWinOpensTheWinScreenAndGoesNoFurther) {
    const std::string script = Dir() + "/level1-then-wait.jsonl";
    std::ofstream(script) << Slurp(std::string(SNOUT_SOURCE_DIR) + "/assets/Levels/Level1.solution.jsonl")
                          << "{\"wait\": 5}\n";
    const std::string log = Dir() + "/level1-flow.jsonl";
    ASSERT_EQ(RunLevel(1, script, log), 0) << Slurp(Dir() + "/stderr.txt");
    const std::string events = Slurp(log);
    EXPECT_NE(events.find(R"("kind":"menu","name":"IngameMenu","data":{"shown":true})"), std::string::npos);
    EXPECT_NE(events.find(R"("kind":"menu","name":"WinMenu","data":{"shown":true})"), std::string::npos);
    EXPECT_EQ(events.find("Levels/Level2"), std::string::npos) << "the next level loaded on its own";
    EXPECT_EQ(events.find("DailyBonusMenu"), std::string::npos);
    EXPECT_EQ(events.find(R"("kind":"event","name":"LoadLevel")"),
              events.rfind(R"("kind":"event","name":"LoadLevel")"));
}

TEST(LevelStart, LevelBeyondTheMapIsRefusedWithStatusTwo) {
    const std::string script = Dir() + "/wait.jsonl";
    std::ofstream(script) << "{\"wait\": 0.1}\n";
    EXPECT_EQ(RunLevel(51, script, Dir() + "/level51.jsonl"), 2);
    EXPECT_FALSE(Slurp(Dir() + "/stderr.txt").empty());
}
