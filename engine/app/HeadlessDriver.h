#pragma once
// Runs the engine without a window from an input script: JSON lines, one step a line.
// Frames advance at a fixed frame time, as fast as the machine allows. Steps:
//   {"wait": seconds}                      run frames for that much unscaled time
//   {"until": "EventName", "timeout": s}   run frames until the game event is emitted
//   {"press": [x, y]}, {"move": [x, y], "over": s}, {"release": true}
//                                          pointer input; optional "space": "world"|"screen"
//   {"back": true}                         Escape / the phone's back key, then a frame
//   {"clock": "+3d"} / {"clock": "2027-01-05 08:00:00"}
//                                          moves the wall clock the game reads dates from
//   {"network": "off"|"on"}                overrides network reachability
//   {"quit": true}                         ends the run at once
// Other modules add steps with RegisterStep ("click", "screenshot", "ad").
// Exit status: 0 when the script ran to its end (or quit), 1 when an "until" timed
// out, 2 for a bad script or command line.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;

enum class StepResult {
    RunFrame,        // run a frame, then ask again
    Done,            // next step, without running a frame
    DoneAfterFrame,  // run one frame, then the next step
    Quit,            // end the run with status 0
    Fail,            // end the run with the step's error and status
};

class HeadlessDriver;

// One running step. Tick is called before every frame while the step is current.
class ScriptStep {
public:
    virtual ~ScriptStep() = default;
    virtual StepResult Tick(HeadlessDriver& driver) = 0;
    // Sees every event-log line while current ("until").
    virtual void OnLogLine(const std::string& /*kind*/, const std::string& /*name*/) {}
    std::string error;
    int failStatus = 1;
};

struct ParsedStep {
    int line = 0;
    std::string kind;
    nlohmann::json json;
};

class HeadlessDriver {
public:
    // Parses a step and returns it, or sets `error` (what is wrong, without the line).
    using StepFactory = std::function<std::unique_ptr<ScriptStep>(const nlohmann::json& step, std::string& error)>;

    explicit HeadlessDriver(Engine& engine, float frameTime = 1.0f / 60.0f);

    // Steps of other modules; the key is the step's first member name.
    static void RegisterStep(const std::string& key, StepFactory factory);
    static bool HasStep(const std::string& key);
    // Back to the built-in steps only (ProcessState::Reset).
    static void ResetSteps();

    // Reads and checks the whole script before anything runs. On failure `error`
    // names the line and what is wrong.
    bool LoadFile(const std::string& path, std::string& error);
    bool LoadText(const std::string& text, std::string& error, const std::string& source = "script");

    // Runs to the end; returns the exit status. `error` holds the reason for 1 or 2.
    int Run(std::string& error);

    Engine& GetEngine() { return engine_; }
    float FrameTime() const { return frameTime_; }
    // Converts world positions of pointer steps to window pixels; the render module
    // installs the main camera's conversion. Without one, world equals screen.
    static void SetWorldToScreen(std::function<Vec2(Vec2)> fn);
    static Vec2 WorldToScreen(Vec2 world);
    // Runs after each frame (screenshots, the windowed recorder).
    void SetAfterFrame(std::function<void()> fn) { afterFrame_ = std::move(fn); }
    // Paced: each frame waits for its time on the steady clock (a run with a sound device),
    // so a script takes as long as a player would. Unpaced frames run as fast as they can.
    void SetPaced(bool paced) { paced_ = paced; }
    // Frames run so far by this driver.
    int64_t Frames() const { return frames_; }

private:
    struct Loaded {
        int line;
        std::string source;
        std::unique_ptr<ScriptStep> step;
    };
    void Frame();
    Engine& engine_;
    float frameTime_;
    std::vector<Loaded> steps_;
    std::function<void()> afterFrame_;
    int64_t frames_ = 0;
    bool paced_ = false;
    std::chrono::steady_clock::time_point pacedStart_{};
};

// Reads an optional "space" member: true when the point is in screen pixels.
bool ParseSpace(const nlohmann::json& step, bool& screen, std::string& error);
// Reads a [x, y] pair.
bool ParsePoint(const nlohmann::json& value, Vec2& out);

}  // namespace engine
