#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/internal/ScriptRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

using namespace engine;

namespace {

std::string TempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("snout-rec-" + std::to_string(::getpid()) + "-" + name)).string();
}

std::vector<nlohmann::json> ReadSteps(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Records the pointer the way the dog reads it: presses, releases and where it is.
struct PointerLog : Component {
    std::vector<std::string> seen;
    void Update() override {
        Vec2 p = Input::MousePosition();
        if (Input::GetMouseButtonDown(0))
            seen.push_back("down " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        if (Input::GetMouseButtonUp(0))
            seen.push_back("up " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
};

}  // namespace

// A drag played by hand becomes press, moves, a wait while held still, release, with
// the idle time before the press as a wait; the script is one the driver accepts.
TEST(ScriptRecorder, WritesADragAsDriverSteps) {
    const std::string path = TempFile("drag.jsonl");
    {
        ScriptRecorder rec(540, 960);
        std::string error;
        ASSERT_TRUE(rec.Open(path, error)) << error;
        const float dt = 1.0f / 60;
        for (int i = 0; i < 30; ++i) rec.Frame(dt, false, false, false, {10, 10}, 540, 960);  // 0.5 s idle
        rec.Frame(dt, true, true, false, {100, 200}, 540, 960);
        rec.Frame(dt, false, true, false, {110, 200}, 540, 960);
        rec.Frame(dt, false, true, false, {120, 190}, 540, 960);
        for (int i = 0; i < 6; ++i) rec.Frame(dt, false, true, false, {120, 190}, 540, 960);  // held still
        rec.Frame(dt, false, false, true, {120, 190}, 540, 960);
        EXPECT_EQ(rec.Steps(), 6);
    }
    auto steps = ReadSteps(path);
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_NEAR(steps[0]["wait"].get<double>(), 0.5, 1e-3);
    EXPECT_EQ(steps[1]["press"], nlohmann::json({100, 200}));
    EXPECT_EQ(steps[1]["space"], "screen");
    EXPECT_EQ(steps[2]["move"], nlohmann::json({110, 200}));
    EXPECT_NEAR(steps[2]["over"].get<double>(), 1.0 / 60, 1e-3);
    EXPECT_EQ(steps[3]["move"], nlohmann::json({120, 190}));
    EXPECT_NEAR(steps[4]["wait"].get<double>(), 0.1, 1e-3);
    EXPECT_TRUE(steps[5]["release"].get<bool>());

    Engine engine;
    HeadlessDriver driver(engine);
    std::string error;
    EXPECT_TRUE(driver.LoadText(Slurp(path), error, path)) << error;
    std::filesystem::remove(path);
}

// Played back, the recording presses and releases where the player did.
TEST(ScriptRecorder, ReplaysThroughTheDriver) {
    const std::string path = TempFile("replay.jsonl");
    {
        ScriptRecorder rec(540, 960);
        std::string error;
        ASSERT_TRUE(rec.Open(path, error)) << error;
        rec.Frame(0.1f, false, false, false, {0, 0}, 540, 960);
        rec.Frame(0.1f, true, true, false, {50, 60}, 540, 960);
        rec.Frame(0.1f, false, true, false, {80, 60}, 540, 960);
        rec.Frame(0.1f, false, false, true, {80, 60}, 540, 960);
    }
    Engine engine;
    auto* log = GameObject::Create("Log")->AddComponent<PointerLog>();
    HeadlessDriver driver(engine, 0.1f);
    std::string error;
    ASSERT_TRUE(driver.LoadFile(path, error)) << error;
    ASSERT_EQ(driver.Run(error), 0) << error;
    EXPECT_EQ(log->seen, (std::vector<std::string>{"down 50,60", "up 80,60"}));
    std::filesystem::remove(path);
}

// Positions are written at the reference size whatever the window's pixels, and a new
// level starts the file over, pressing again when the pointer is held across it.
TEST(ScriptRecorder, ScalesToTheReferenceSizeAndRestartsPerLevel) {
    const std::string path = TempFile("scale.jsonl");
    ScriptRecorder rec(540, 960);
    std::string error;
    ASSERT_TRUE(rec.Open(path, error)) << error;
    rec.Frame(0.02f, true, true, false, {216, 384}, 1080, 1920);  // a double-density window
    rec.Frame(0.02f, false, true, false, {300, 384}, 1080, 1920);
    rec.Restart();
    rec.Frame(0.02f, false, true, false, {400, 384}, 1080, 1920);
    rec.Frame(0.02f, false, false, true, {400, 384}, 1080, 1920);
    auto steps = ReadSteps(path);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0]["press"], nlohmann::json({150, 192}));
    EXPECT_EQ(steps[1]["move"], nlohmann::json({200, 192}));
    EXPECT_TRUE(steps[2]["release"].get<bool>());
    std::filesystem::remove(path);
}

// A level's end keeps its recording: the win screen's clicks are not written over it,
// and the next level the player goes on to is recorded into FILE-2, then FILE-3.
TEST(ScriptRecorder, KeepsEachLevelWhenItEndsAndNumbersTheNext) {
    const std::string path = TempFile("levels.solution.jsonl");
    const std::string second = TempFile("levels-2.solution.jsonl");
    const std::string third = TempFile("levels-3.solution.jsonl");
    for (const auto& p : {path, second, third}) std::filesystem::remove(p);
    Engine engine;
    ScriptRecorder rec(540, 960);
    std::string error;
    ASSERT_TRUE(rec.Open(path, error)) << error;
    rec.Follow(engine.Events(), "LoadLevel", "EndGame");
    const float dt = 1.0f / 60;
    auto drag = [&](float x) {
        rec.Frame(dt, true, true, false, {x, 100}, 540, 960);
        rec.Frame(dt, false, true, false, {x + 50, 100}, 540, 960);
        rec.Frame(dt, false, false, true, {x + 50, 100}, 540, 960);
    };
    drag(10);
    for (int i = 0; i < 30; ++i) rec.Frame(dt, false, false, false, {60, 100}, 540, 960);
    engine.Events().Emit("EndGame");
    drag(300);  // the win screen's Next button: not part of the level
    engine.Events().Emit("LoadLevel");
    drag(20);
    engine.Events().Emit("EndGame");
    engine.Events().Emit("LoadLevel");  // the player goes on again
    rec.Frame(dt, true, true, false, {40, 40}, 540, 960);

    auto first = ReadSteps(path);
    ASSERT_EQ(first.size(), 4u) << Slurp(path);
    EXPECT_EQ(first[0]["press"], nlohmann::json({10, 100}));
    EXPECT_EQ(first[2]["release"], true);
    // The half second after the release, and a second of margin for the level's end.
    EXPECT_NEAR(first[3]["wait"].get<double>(), 1.5, 1e-3);
    auto next = ReadSteps(second);
    ASSERT_EQ(next.size(), 4u) << Slurp(second);
    EXPECT_EQ(next[0]["press"], nlohmann::json({20, 100}));
    EXPECT_EQ(rec.Path(), third);
    EXPECT_EQ(ReadSteps(third).size(), 1u);
    for (const auto& p : {path, second, third}) std::filesystem::remove(p);
}

TEST(ScriptRecorder, NamesAFileItCannotWrite) {
    ScriptRecorder rec(540, 960);
    std::string error;
    EXPECT_FALSE(rec.Open("/nonexistent-dir/x/rec.jsonl", error));
    EXPECT_NE(error.find("/nonexistent-dir/x/rec.jsonl"), std::string::npos) << error;
    EXPECT_FALSE(rec.IsOpen());
}
