/*
 * Plays short step scripts through HeadlessDriver inside the test process and checks frames,
 * clocks, input and error texts. LoadText parses a script and refuses a malformed one with its
 * name and line; Run then steps the engine frame by frame and returns 0, or 1 when a step fails
 * during play. A small component in the scene sees what game code would see and sends the event
 * that scripts wait for. Input, connectivity and screen size are reached through static calls, so
 * tests that change them clean up afterwards. ParseCommandLine is checked on its own, without an
 * engine.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/app/HeadlessDriver.h"
#include "engine/app/Main.h"
#include "engine/core/Connectivity.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/UITypes.h"

using namespace engine;

namespace {
// Emits "Ping" once a set time has passed, and records pointer input per frame.
struct Emitter : Component {
    // Compared with the engine's unscaled time, in seconds. A test can raise it, as the timeout
    // test does with 100, so that the event comes too late.
    double at = 0.5;
    bool sent = false;
    std::vector<std::string> input;
    void Update() override {
        // The flag limits the event to one, though the time condition stays true in the frames
        // that follow.
        if (!sent && Engine::Current().UnscaledTime() >= at) {
            sent = true;
            Engine::Current().Events().Emit("Ping");
        }
        // Down and up are tested separately, not as alternatives, so a press and a release in the
        // same frame would both be recorded.
        if (Input::GetMouseButtonDown(0)) input.push_back("down");
        if (Input::GetMouseButtonUp(0)) input.push_back("up");
        if (Input::BackRequested()) input.push_back("back");
        // Frames without scrolling add no entry. The cast drops the fraction, so a delta of -2 is
        // written as "wheel -2".
        if (!(Input::MouseScrollDelta() == Vec2{}))
            input.push_back("wheel " + std::to_string(int(Input::MouseScrollDelta().y)));
    }
};

// Members are built in the order they are declared: the engine must exist before the driver that
// takes it and before the object that carries the emitter. Each frame lasts 0.1 s, which the frame
// counts below rely on.
struct DriverFixture : ::testing::Test {
    Engine engine;
    HeadlessDriver driver{engine, 0.1f};
    Emitter* emitter = GameObject::Create("E")->AddComponent<Emitter>();
    std::string error;
    // Runs after each test, even one that stopped at a failed ASSERT, so that a setting such as
    // the network being off does not reach the next test.
    void TearDown() override { ProcessState::Reset(); }
};
}  // namespace

TEST_F(DriverFixture, UntilWaitsForTheEventAndStopsThere) {
    ASSERT_TRUE(driver.LoadText(R"({"until": "Ping", "timeout": 5})", error)) << error;
    EXPECT_EQ(driver.Run(error), 0) << error;
    EXPECT_TRUE(emitter->sent);
    // The run ends at the event, after about five frames of 0.1 s, and does not use up the 5 s
    // timeout.
    EXPECT_NEAR(engine.UnscaledTime(), 0.5, 1e-6);
}

TEST_F(DriverFixture, UntilTimesOutWithStatus1NamingTheLine) {
    emitter->at = 100;
    ASSERT_TRUE(driver.LoadText("{\"wait\": 0.2}\n{\"until\": \"Ping\", \"timeout\": 1}", error, "s.jsonl"));
    EXPECT_EQ(driver.Run(error), 1);
    EXPECT_NE(error.find("s.jsonl:2:"), std::string::npos) << error;
    EXPECT_NE(error.find("Ping"), std::string::npos) << error;
    // The timeout counts from the start of its own step: 0.2 s of waiting plus 1 s gives 1.2 s.
    EXPECT_NEAR(engine.UnscaledTime(), 1.2, 1e-5);
}

// The move covers 0.2 s, which is two frames of 0.1 s.
TEST_F(DriverFixture, PointerStepsArriveInSeparateFramesAndMoveInterpolates) {
    ASSERT_TRUE(driver.LoadText(R"({"press": [10, 20], "space": "screen"}
{"move": [30, 20], "over": 0.2, "space": "screen"}
{"release": true})",
                                error))
        << error;
    EXPECT_EQ(driver.Run(error), 0) << error;
    EXPECT_EQ(emitter->input, (std::vector<std::string>{"down", "up"}));
    // The release step gives no position, so the pointer stays where the move ended.
    EXPECT_EQ(Input::MousePosition(), (Vec2{30, 20}));
    EXPECT_EQ(driver.Frames(), 4);  // press, two move frames, release
}

TEST_F(DriverFixture, BackIsOneFrameOfTheBackKey) {
    ASSERT_TRUE(driver.LoadText("{\"back\": true}\n{\"wait\": 0.2}", error)) << error;
    EXPECT_EQ(driver.Run(error), 0) << error;
    EXPECT_EQ(emitter->input, (std::vector<std::string>{"back"}));
    // One frame for the key and two for the 0.2 s wait. The single "back" entry shows that the key
    // does not stay down during the wait.
    EXPECT_EQ(driver.Frames(), 3);
    // The value must be the JSON literal true; the number 1 is not taken for it. The same driver
    // can load again after a run.
    EXPECT_FALSE(driver.LoadText("{\"back\": 1}", error));
    EXPECT_NE(error.find("\"back\" must be true"), std::string::npos) << error;
}

TEST_F(DriverFixture, TheWheelTurnsForOneFrame) {
    ASSERT_TRUE(driver.LoadText("{\"wheel\": [0, -2]}\n{\"wait\": 0.2}", error)) << error;
    EXPECT_EQ(driver.Run(error), 0) << error;
    // The two frames of the wait must see a zero delta, or the list would hold more than one
    // entry.
    EXPECT_EQ(emitter->input, (std::vector<std::string>{"wheel -2"}));
}

// The wait of 100 s after the quit shows the difference: if the driver went on to it, the clock
// would pass 1 s.
TEST_F(DriverFixture, NetworkAndQuit) {
    ASSERT_TRUE(driver.LoadText("{\"network\": \"off\"}\n{\"quit\": true}\n{\"wait\": 100}", error));
    EXPECT_EQ(driver.Run(error), 0);
    EXPECT_FALSE(Connectivity::IsReachable());
    EXPECT_LT(engine.UnscaledTime(), 1.0) << "quit ends the run at once";
}

TEST_F(DriverFixture, BadScriptsNameLineAndProblem) {
    struct Case {
        std::string script;
        const char* expect;
    };
    // Each script fails while loading, so nothing is played. Without a name argument the messages
    // call the script "script". The NUL case passes its length, 24, since a string built from the
    // bare literal would end at the NUL: 12 characters for the first line with its newline and 12
    // for the second.
    const Case cases[] = {
        {"{\"wait\": 1}\nnot json", "script:2: not valid JSON"},
        {"[1, 2]", "script:1: a step must be a JSON object"},
        {"{\"jump\": 1}", "script:1: unknown step \"jump\""},
        {"{\"wait\": -1}", "script:1: \"wait\" must be from 0 to 3600 seconds"},
        // Absurd durations would run for ever or wrap to a single frame.
        {"{\"wait\": 1e12}", "script:1: \"wait\" must be from 0 to 3600 seconds"},
        {"{\"until\": \"EndGame\", \"timeout\": 1e308}", "script:1: \"timeout\" must be from 0 to 3600 seconds"},
        {"{\"move\": [1, 2], \"over\": 1e9}", "script:1: \"over\" must be from 0 to 3600 seconds"},
        {std::string("{\"wait\": 1}\n{\"wait\": 1\0}", 24), "script:2: the line holds a NUL byte"},
        {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
         "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
         "script:1: not valid JSON (the document nests deeper than 64 levels"},
        {"{\"wait\": \"soon\"}", "script:1: \"wait\" must be a number"},
        {"{\"press\": [1]}", "script:1: \"press\" must be [x, y]"},
        {"{\"press\": [1, 2], \"space\": \"moon\"}", "script:1: \"space\" must be"},
        {"{\"until\": \"\"}", "script:1: \"until\" must name an event"},
        {"{\"network\": \"maybe\"}", "script:1: \"network\" must be"},
        {"{\"wait\": 1, \"ovr\": 2}", "script:1: unknown member \"ovr\""},
        {"{\"wheel\": 2}", "script:1: \"wheel\" must be [x, y]"},
        {"{\"call\": \"Canvas\", \"method\": \"Show\"}", "script:1: \"call\" needs an object path"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by an earlier one cannot satisfy the
        // search.
        std::string err;
        EXPECT_FALSE(driver.LoadText(c.script, err)) << c.script;
        EXPECT_NE(err.find(c.expect), std::string::npos) << "script: " << c.script << "\nerror: " << err;
    }
}

// Paced (a run with a sound device), frames wait for their time: the script takes as long
// as a player's run would, and the game's clocks are the same as unpaced.
TEST_F(DriverFixture, PacedFramesKeepToTheClock) {
    for (bool paced : {false, true}) {
        Engine e;
        // 0.25 / 0.03125 = 8. A step such as 0.1, which binary cannot hold exactly, could make the
        // count depend on rounding.
        HeadlessDriver d(e, 0.03125f);  // exact in binary, so 0.25 s is 8 frames
        d.SetPaced(paced);
        ASSERT_TRUE(d.LoadText("{\"wait\": 0.25}\n", error)) << error;
        // The steady clock is not moved by changes to the system time, which would spoil the
        // measured length.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(d.Run(error), 0) << error;
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(d.Frames(), 8);
        EXPECT_NEAR(e.UnscaledTime(), 0.25, 1e-6);
        // Frame n starts n frame times after the first: 7 frame times at least.
        if (paced) {
            // 7 * 0.03125 is 0.21875 s, less 1 ms of tolerance. There is no upper limit, because a
            // busy machine may take longer.
            EXPECT_GE(took, 7 * 0.03125 - 1e-3);
        }
    }
}

TEST(CommandLine, ParsesOptionsAndRejectsBadOnes) {
    AppOptions o;
    bool help = false;
    std::string err;
    ASSERT_TRUE(ParseCommandLine({"--headless", "--script", "a.jsonl", "--event-log", "e.jsonl", "--data-dir", "d",
                                  "--seed", "42", "--level", "3", "--audio"},
                                 o, help, err))
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "a.jsonl");
    EXPECT_EQ(o.eventLog, "e.jsonl");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.level, 3);
    EXPECT_TRUE(o.audio);
    // Without --renderer the option stays empty, which keeps "not chosen" apart from a chosen
    // mode.
    EXPECT_FALSE(o.renderer.has_value());
    AppOptions w;
    ASSERT_TRUE(ParseCommandLine({"--renderer", "software"}, w, help, err)) << err;
    EXPECT_EQ(w.renderer, RendererMode::Software);
    AppOptions p;
    ASSERT_TRUE(ParseCommandLine({"--probe-renderer"}, p, help, err)) << err;
    EXPECT_TRUE(p.probeRenderer);

    // Covers options that exclude or need each other (--probe-renderer with --headless or --level,
    // --headless without --script and the reverse, --renderer with --headless, --audio alone),
    // missing values, and values that are malformed or out of range.
    const std::vector<std::vector<std::string>> bad = {{"--probe-renderer", "--headless", "--script", "x"},
                                                       {"--level", "3", "--probe-renderer"},
                                                       {"--headless"},
                                                       {"--renderer", "fast"},
                                                       {"--renderer"},
                                                       {"--headless", "--script", "x", "--renderer", "software"},
                                                       {"--script", "x"},
                                                       {"--seed", "abc", "--headless", "--script", "x"},
                                                       {"--frobnicate"},
                                                       {"--headless", "--script"},
                                                       {"--level", "0"},
                                                       {"--size", "10x10"},
                                                       {"--audio"}};
    for (auto& args : bad) {
        // New options for each line, so nothing parsed from one line can affect the verdict on the
        // next.
        AppOptions x;
        std::string e;
        EXPECT_FALSE(ParseCommandLine(args, x, help, e)) << args[0];
        EXPECT_FALSE(e.empty());
    }
}

#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Builds a canvas with one visible and one inactive button, then reaches them by path, first with
// click steps and then with call steps.
TEST(DriverClick, ClicksAButtonByPathAndNamesWhatIsWrong) {
    Engine engine;
    Screen::SetSize(540, 960);
    auto* canvasObj = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObj->AddComponent<Canvas>();
    auto* btnObj = GameObject::CreateWith<RectTransform>("PlayBtn", &canvasObj->transform());
    static_cast<RectTransform&>(btnObj->transform()).SetSizeDelta({200, 80});
    btnObj->AddComponent<Image>();
    auto* button = btnObj->AddComponent<Button>();
    int clicks = 0;
    // The counter runs through the whole test: the click step brings it to 1 and the later call
    // step to 2.
    button->onClick.Add([&] { ++clicks; });
    auto* hidden = GameObject::CreateWith<RectTransform>("Hidden", &canvasObj->transform());
    hidden->AddComponent<Image>();
    hidden->AddComponent<Button>();
    hidden->SetActive(false);

    HeadlessDriver driver(engine, 1.0f / 60.0f);
    std::string error;
    // The wait runs the new canvas for about six frames of 1/60 s before the click.
    ASSERT_TRUE(driver.LoadText("{\"wait\": 0.1}\n{\"click\": \"Canvas/PlayBtn\"}", error)) << error;
    EXPECT_EQ(driver.Run(error), 0) << error;
    EXPECT_EQ(clicks, 1);

    // One path names no object, the other an object that exists but is inactive. Both scripts
    // load, since a path is only looked up when its step runs, and both runs end with status 1.
    for (const char* path : {"Canvas/NoSuchBtn", "Canvas/Hidden"}) {
        HeadlessDriver d2(engine, 1.0f / 60.0f);
        ASSERT_TRUE(d2.LoadText(std::string("{\"click\": \"") + path + "\"}", error));
        EXPECT_EQ(d2.Run(error), 1);
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    std::string err;
    // A path that is not a string is refused on loading, unlike a path that leads nowhere.
    EXPECT_FALSE(driver.LoadText("{\"click\": 3}", err));

    // A registered operation, run by path as an authored call would; what is missing is named.
    RegisterUITypes();
    HeadlessDriver caller(engine, 1.0f / 60.0f);
    ASSERT_TRUE(caller.LoadText(R"({"call": "Canvas/PlayBtn", "component": "Button", "method": "Press"})", error));
    EXPECT_EQ(caller.Run(error), 0) << error;
    // The call goes to the button's Press by name, and this raises onClick just as the click did.
    EXPECT_EQ(clicks, 2);
    // In order: an unknown object, an unknown method and an unknown component. All three are
    // well-formed steps, so LoadText accepts them and the run reports the failure.
    for (const char* bad : {R"({"call": "Canvas/Nope", "component": "Button", "method": "Press"})",
                            R"({"call": "Canvas/PlayBtn", "component": "Button", "method": "Explode"})",
                            R"({"call": "Canvas/PlayBtn", "component": "Gizmo", "method": "Press"})"}) {
        HeadlessDriver d3(engine, 1.0f / 60.0f);
        ASSERT_TRUE(d3.LoadText(bad, error)) << error;
        EXPECT_EQ(d3.Run(error), 1) << bad;
        EXPECT_NE(error.find("call "), std::string::npos) << error;
    }
    // There is no fixture here to clean up, so the test itself starts a new input frame, lets go
    // of the mouse button and resets the screen size set at the top.
    Input::BeginFrame();
    Input::Raw().held[0] = false;
    Screen::Reset();
}
