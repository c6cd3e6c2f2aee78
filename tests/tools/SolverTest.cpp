#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Search.h"
#include "SolverWorld.h"

namespace fs = std::filesystem;

namespace {

// The shipped assets with the Levels folder holding the solver's fixtures: level 1 has
// one candy behind one wall, level 2 a candy shut in a box of walls.
struct SolverFixture : ::testing::Test {
    fs::path dir;
    std::string assets;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("snout-solver-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        const fs::path real = fs::path(SNOUT_SOURCE_DIR) / "assets";
        const fs::path root = dir / "assets";
        fs::create_directories(root / "Levels");
        for (const auto& e : fs::directory_iterator(real))
            if (e.path().filename() != "Levels") fs::create_directory_symlink(e.path(), root / e.path().filename());
        for (const auto& e : fs::directory_iterator(fs::path(SNOUT_SOURCE_DIR) / "tests/tools/fixtures/solver"))
            fs::copy_file(e.path(), root / "Levels" / e.path().filename());
        assets = root.string();
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& cmd, std::string* output = nullptr) {
        const std::string out = (dir / "out.txt").string();
        int raw = std::system((cmd + " > " + out + " 2>/dev/null").c_str());
        if (output) {
            std::ifstream in(out);
            std::stringstream s;
            s << in.rdbuf();
            *output = s.str();
        }
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
};

TEST_F(SolverFixture, FindsAScriptThatWinsTheLevelInTheGame) {
    const std::string script = (dir / "found.jsonl").string();
    std::string report;
    ASSERT_EQ(Run(std::string(SNOUT_SOLVER) + " 1 --assets " + assets + " --time 60 --jobs 2 --out " + script, &report),
              0)
        << report;
    EXPECT_NE(report.find("level 1: solvable (found in"), std::string::npos) << report;

    // The script replays to a win through the real executable.
    const std::string log = (dir / "events.jsonl").string();
    ASSERT_EQ(Run(std::string(SNOUT_EXE) + " --headless --assets " + assets + " --level 1 --script " + script +
                  " --event-log " + log),
              0);
    std::ifstream in(log);
    bool won = false;
    for (std::string line; std::getline(in, line);)
        won |= line.find("\"name\":\"EndGame\",\"data\":true") != std::string::npos;
    EXPECT_TRUE(won);
}

TEST_F(SolverFixture, ALevelThatCannotBeWonIsNotProven) {
    std::string report;
    EXPECT_EQ(Run(std::string(SNOUT_SOLVER) + " 2 --assets " + assets + " --time 2 --jobs 1", &report), 1);
    EXPECT_NE(report.find("level 2: not proven"), std::string::npos) << report;
}

TEST_F(SolverFixture, TheCheckerSolvesALevelThatHasNoRecording) {
    std::string report;
    EXPECT_EQ(Run(std::string(SNOUT_LEVELCHECK) + " --assets " + assets +
                      " --levels 1 --solve --solve-time 60 --solver " + SNOUT_SOLVER,
                  &report),
              0)
        << report;
    EXPECT_NE(report.find("level 1: solvable (found in"), std::string::npos) << report;
    EXPECT_EQ(report.find("missing"), std::string::npos) << report;
}

TEST_F(SolverFixture, FreeSpaceDistanceGoesRoundTheWall) {
    solver::SolverWorld world;
    std::string error;
    ASSERT_TRUE(world.Load(assets, 1, dir / "data", error)) << error;
    const solver::LevelInfo& info = world.Info();
    ASSERT_EQ(info.candies, 1u);
    const solver::Target& candy = info.targets[0];
    const engine::Vec2 nose = info.nose;
    const float straight = std::hypot(candy.position.x - nose.x, candy.position.y - nose.y);
    struct Case {
        engine::Vec2 at;
        float min, max;
    };
    // The wall stands between nose and candy from y = -0.7 to 1.9.
    const std::vector<Case> cases = {
        {candy.position, 0.0f, 0.15f},
        {nose, straight + 2.0f, straight + 6.0f},
        {{0.3f, 2.3f}, 1.0f, 3.0f},  // just over the wall's top
    };
    for (const Case& c : cases) {
        float d = candy.field.At(world.FreeSpace(), c.at);
        EXPECT_GE(d, c.min) << c.at.x << ", " << c.at.y;
        EXPECT_LE(d, c.max) << c.at.x << ", " << c.at.y;
    }
    int x, y;
    ASSERT_TRUE(world.FreeSpace().CellOf({0.3f, 0.5f}, x, y));
    EXPECT_FALSE(world.FreeSpace().Free(x, y)) << "inside the wall";
    auto path = world.PathBetween(nose, candy.position);
    ASSERT_GE(path.size(), 2u) << "round the wall, not through it";
    EXPECT_NEAR(path.back().x, candy.position.x, 1e-4);
}

TEST(SolverScore, WinsThenCandiesThenClosenessThenSurvival) {
    auto outcome = [](bool won, bool lost, int eaten, double dist, double t = 3) {
        solver::Outcome o;
        o.ran = true;
        o.won = won;
        o.lost = lost;
        o.eaten = eaten;
        o.bestDistance = dist;
        o.seconds = t;
        return o;
    };
    struct Case {
        const char* what;
        solver::Outcome better, worse;
    };
    const std::vector<Case> cases = {
        {"a win beats any progress", outcome(true, false, 1, 0, 9), outcome(false, false, 5, 0)},
        {"a faster win", outcome(true, false, 1, 0, 2), outcome(true, false, 1, 0, 4)},
        {"a candy beats closeness", outcome(false, false, 1, 3), outcome(false, false, 0, 0.1)},
        {"closer along free space", outcome(false, false, 0, 0.5), outcome(false, false, 0, 2.5)},
        {"alive beats dead at the same place", outcome(false, false, 0, 1), outcome(false, true, 0, 1)},
    };
    for (const Case& c : cases) EXPECT_GT(solver::Score(c.better), solver::Score(c.worse)) << c.what;
}

}  // namespace
