/*
 * Tests the level solver from outside and from inside. The first tests run the solver, the checker
 * and the game as child processes and judge them by exit code, printed report and event log. The
 * later ones load a level into a SolverWorld within the test and look at its distances, its paths
 * and the outcome of a hand-made plan, and the last compares scores without any level.
 * SolverFixture gives each of its tests a private asset folder. A plan is turned into script text
 * by ToScript before a HeadlessDriver can play it.
 */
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
#include "engine/app/HeadlessDriver.h"

namespace fs = std::filesystem;

namespace {

// The shipped assets with the Levels folder holding the solver's fixtures: level 1 has
// one candy behind one wall, level 2 a candy shut in a box of walls, level 3 two candies
// in the open.
struct SolverFixture : ::testing::Test {
    fs::path dir;
    // Root of the private asset folder, handed to the programs as --assets and to
    // SolverWorld::Load.
    std::string assets;

    void SetUp() override {
        // The process id and the test name together give each test a folder of its own, also when
        // several test processes run at once.
        dir = fs::temp_directory_path() / ("snout-solver-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        const fs::path real = fs::path(SNOUT_SOURCE_DIR) / "assets";
        const fs::path root = dir / "assets";
        fs::create_directories(root / "Levels");
        // Every asset entry but Levels is a link to the shipped one. Levels is a real folder, so
        // the fixtures can be copied in without touching the shipped levels.
        for (const auto& e : fs::directory_iterator(real))
            if (e.path().filename() != "Levels") fs::create_directory_symlink(e.path(), root / e.path().filename());
        for (const auto& e : fs::directory_iterator(fs::path(SNOUT_SOURCE_DIR) / "tests/tools/fixtures/solver"))
            fs::copy_file(e.path(), root / "Levels" / e.path().filename());
        assets = root.string();
    }
    // Removing the folder deletes the links themselves and does not follow them, so the shipped
    // assets stay.
    void TearDown() override { fs::remove_all(dir); }

    // Returns the command's exit code, or -1 when the shell did not exit normally. Standard output
    // goes through a file that the next call overwrites, and error output is dropped.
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
    // Asserted rather than expected, because the rest of the test replays the script this run
    // writes.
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
    // The log is searched as plain text, so the match depends on data following name directly,
    // with no spaces between them.
    for (std::string line; std::getline(in, line);)
        won |= line.find("\"name\":\"EndGame\",\"data\":true") != std::string::npos;
    EXPECT_TRUE(won);
}

TEST_F(SolverFixture, ALevelThatCannotBeWonIsNotProven) {
    std::string report;
    // The candy is shut in, so the search can end only by its limit of 2 seconds. Exit code 1 and
    // the words "not proven" report that no win was found, not that none exists.
    EXPECT_EQ(Run(std::string(SNOUT_SOLVER) + " 2 --assets " + assets + " --time 2 --jobs 1", &report), 1);
    EXPECT_NE(report.find("level 2: not proven"), std::string::npos) << report;
}

TEST_F(SolverFixture, TheCheckerSolvesALevelThatHasNoRecording) {
    std::string report;
    // With --solve, a level without a recorded solution passes when the solver finds one, so the
    // report must not call the recording missing.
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
    // min and max bound the distance read from the candy's field. From the nose it must be at
    // least 2 units longer than the straight line, which a field leaking through the wall would
    // fail; the bound of 6 units more catches a needless detour.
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
    // CellOf must succeed first, since x and y mean nothing for a point outside the grid. The
    // height 0.5 lies within the wall's span of -0.7 to 1.9.
    ASSERT_TRUE(world.FreeSpace().CellOf({0.3f, 0.5f}, x, y));
    EXPECT_FALSE(world.FreeSpace().Free(x, y)) << "inside the wall";
    // The level is played inside the game scene, whose camera keeps walls along the
    // screen's edges: no way round past the edge of the screen.
    ASSERT_TRUE(world.FreeSpace().CellOf({info.viewMax.x - 0.05f, 0.5f}, x, y));
    EXPECT_FALSE(world.FreeSpace().Free(x, y)) << "at the screen's right edge";
    auto path = world.PathBetween(nose, candy.position);
    ASSERT_GE(path.size(), 2u) << "round the wall, not through it";
    // The path must end on the candy itself, not merely somewhere in the grid cell that holds it.
    EXPECT_NEAR(path.back().x, candy.position.x, 1e-4);
}

TEST_F(SolverFixture, AfterAStrokeTheLevelIsLookedAtAgain) {
    solver::SolverWorld world;
    std::string error;
    ASSERT_TRUE(world.Load(assets, 3, dir / "data", error)) << error;
    ASSERT_EQ(world.Info().candies, 2u);
    // Picks the candy with the smaller x as the near one, so the test does not depend on the order
    // of the targets.
    const size_t nearIndex = world.Info().targets[0].position.x < world.Info().targets[1].position.x ? 0 : 1;
    // Copied by value, because Reanalyse changes Info and this position is compared afterwards.
    const engine::Vec2 high = world.Info().targets[1 - nearIndex].position;
    solver::Search search(world, 1);
    solver::Plan eatNear;
    eatNear.strokes.push_back({0, world.PathBetween(world.Info().nose, world.Info().targets[nearIndex].position)});

    // One candy of two eaten: progress to search on from, not a win.
    const solver::Outcome o = search.Evaluate(eatNear);
    ASSERT_TRUE(o.ran);
    EXPECT_EQ(o.eaten, 1);
    EXPECT_FALSE(o.won);
    EXPECT_TRUE(solver::MadeProgress(o));
    // The attempt ran in a child: the world here is still at the start.
    EXPECT_FALSE(world.Info().targets[nearIndex].Done());

    // Played here, then looked at again: only the high candy is left to reach.
    const solver::ScriptSettings s = search.Settings();
    // Plays at the search's own frame time, the one the script is written for.
    engine::HeadlessDriver driver(world.GetEngine(), float(s.frameTime));
    ASSERT_TRUE(driver.LoadText(solver::ToScript(eatNear, s, false, false), error)) << error;
    ASSERT_EQ(driver.Run(error), 0) << error;
    ASSERT_TRUE(world.Reanalyse());
    ASSERT_EQ(world.Info().candies, 1u);
    EXPECT_NEAR(world.Info().targets[0].position.x, high.x, 0.01);
    EXPECT_NEAR(world.Info().targets[0].position.y, high.y, 0.01);
    // A distance above 0 shows that the nose is not already at the remaining candy.
    EXPECT_GT(world.Info().targets[0].field.At(world.FreeSpace(), world.Info().nose), 0.0f);
}

// Compares scores in pairs instead of checking fixed numbers, so the weights may change as long as
// this ranking holds.
TEST(SolverScore, WinsThenCandiesThenClosenessThenSurvival) {
    // The default of 3 seconds keeps time out of the pairs that test something else.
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
    // Several pairs give the worse side an edge in a lower-ranked quality. The first win has one
    // candy after 9 seconds and must still beat five candies without a win; a candy with 3 units
    // to go must beat none with 0.1 to go.
    const std::vector<Case> cases = {
        {"a win beats any progress", outcome(true, false, 1, 0, 9), outcome(false, false, 5, 0)},
        {"a faster win", outcome(true, false, 1, 0, 2), outcome(true, false, 1, 0, 4)},
        {"a candy beats closeness", outcome(false, false, 1, 3), outcome(false, false, 0, 0.1)},
        {"closer along free space", outcome(false, false, 0, 0.5), outcome(false, false, 0, 2.5)},
        {"alive beats dead at the same place", outcome(false, false, 0, 1), outcome(false, true, 0, 1)},
        {"a thing set off beats closeness",
         [&] {
             // Starts 1.2 units away against 0.8 for the other side, so only the touched object
             // can lift it above.
             solver::Outcome o = outcome(false, false, 0, 1.2);
             o.touched = 1;
             return o;
         }(),
         outcome(false, false, 0, 0.8)},
    };
    for (const Case& c : cases) EXPECT_GT(solver::Score(c.better), solver::Score(c.worse)) << c.what;
}

}  // namespace
