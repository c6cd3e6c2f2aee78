// `snoutline --headless --level N`: a level straight away, without menus, played by its
// recorded solution through the real executable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RunLog.h"

namespace {
using testing_support::ReadFile;

std::string Dir() {
    static const std::string dir = testing_support::MakeTempDir("level");
    return dir;
}

// Level `level` started straight from the command line and played by the script text.
testing_support::HeadlessRun RunLevel(int level, const std::string& name, const std::string& script) {
    return testing_support::RunHeadless(
        SNOUT_EXE, Dir(), name, script,
        "--level " + std::to_string(level) + " --data-dir " + Dir() + "/data-" + std::to_string(level));
}

const std::string kSolution1 = std::string(SNOUT_SOURCE_DIR) + "/assets/Levels/Level1.solution.jsonl";
}  // namespace

TEST(LevelStart, FirstLevelIsWonByItsRecordedSolution) {
    const auto run = RunLevel(1, "level1", ReadFile(kSolution1));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string events = ReadFile(run.log);
    EXPECT_NE(events.find(R"("kind":"event","name":"LoadLevel")"), std::string::npos);
    EXPECT_NE(events.find(R"("name":"EndGame","data":true)"), std::string::npos) << events.substr(0, 2000);
    EXPECT_EQ(events.find(R"("name":"EndGame","data":false)"), std::string::npos);
}

// The level flow of the full game: the HUD, then the win screen, which stays up; the
// next level and the daily bonus wait for the player.
TEST(LevelStart, AWinOpensTheWinScreenAndGoesNoFurther) {
    const auto run = RunLevel(1, "level1-then-wait", ReadFile(kSolution1) + "{\"wait\": 5}\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string events = ReadFile(run.log);
    EXPECT_NE(events.find(R"("kind":"menu","name":"IngameMenu","data":{"shown":true})"), std::string::npos);
    EXPECT_NE(events.find(R"("kind":"menu","name":"WinMenu","data":{"shown":true})"), std::string::npos);
    EXPECT_EQ(events.find("Levels/Level2"), std::string::npos) << "the next level loaded on its own";
    EXPECT_EQ(events.find("DailyBonusMenu"), std::string::npos);
    EXPECT_EQ(events.find(R"("kind":"event","name":"LoadLevel")"),
              events.rfind(R"("kind":"event","name":"LoadLevel")"));
}

// The level checker plays recordings in the bare template; the game scene adds what the
// template lacks (the screen-edge walls, the rewarded gift's advert), so every recording
// must also win as `--level N` plays it. Ten levels a test, so they run side by side.
class RecordedSolutions : public testing::TestWithParam<int> {};

TEST_P(RecordedSolutions, WinInsideTheGameScene) {
    namespace fs = std::filesystem;
    const fs::path levels = fs::path(SNOUT_SOURCE_DIR) / "assets" / "Levels";
    auto level = [&](int n, const char* suffix) { return levels / ("Level" + std::to_string(n) + suffix); };
    const int first = GetParam();
    for (int n = first; n < first + 10; ++n) {
        ASSERT_TRUE(fs::exists(level(n, ".solution.jsonl"))) << "level " << n << " has no recording";
        const auto run = RunLevel(n, "solution" + std::to_string(n), ReadFile(level(n, ".solution.jsonl").string()));
        EXPECT_EQ(run.status, 0) << "level " << n << ": " << run.err;
        const std::string events = ReadFile(run.log);
        EXPECT_NE(events.find(R"("name":"EndGame","data":true)"), std::string::npos) << "level " << n << " not won";
    }
    // A level past the last block needs a block of its own.
    if (first == 41) {
        EXPECT_FALSE(fs::exists(level(51, ".json"))) << "add a block for levels past 50";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, RecordedSolutions, testing::Values(1, 11, 21, 31, 41));

TEST(LevelStart, LevelBeyondTheMapIsRefusedWithStatusTwo) {
    const auto run = RunLevel(51, "level51", "{\"wait\": 0.1}\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(run.err.empty());
}
