/*
 * Plays a script of JSON lines against the engine: each line becomes a step object, and the steps
 * feed input, clock and network state while frames of a fixed length run. LoadText picks a factory
 * by the line's members and stores the step it builds; Run ticks the steps in order, and the
 * result of each Tick decides whether a frame runs and whether the script moves on. The factories
 * and the world-to-screen function are shared by every driver in the process, so a step kind must
 * be registered before a script using it is loaded. Event log lines reach just the step being run.
 */
#include "engine/app/HeadlessDriver.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/app/RenderSteps.h"
#include "engine/app/internal/UiSteps.h"
#include "engine/assets/JsonParse.h"
#include "engine/core/Connectivity.h"
#include "engine/core/Engine.h"
#include "engine/core/FileText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ProcessState.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WallClock.h"

namespace engine {

namespace {

// Created on first use, so a registration made while another file's globals are being initialised
// still finds a live map.
std::map<std::string, HeadlessDriver::StepFactory>& Factories() {
    static std::map<std::string, HeadlessDriver::StepFactory> f;
    return f;
}

std::function<Vec2(Vec2)>& WorldToScreenFn() {
    static std::function<Vec2(Vec2)> fn;
    return fn;
}

// Only the members a step knows may appear: a typo must not pass silently.
bool OnlyMembers(const nlohmann::json& step, std::initializer_list<const char*> allowed, std::string& error) {
    // The error names the first unknown member in key order: {"move": [1, 2], "ovr": 1} fails with
    // unknown member "ovr".
    for (auto it = step.begin(); it != step.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) {
            error = "unknown member \"" + it.key() + "\"";
            return false;
        }
    }
    return true;
}

// Counts unscaled engine time from its first Tick, not from loading. It ends with Done, so the
// next step acts before another frame runs, and {"wait": 0} costs no frame at all.
class WaitStep : public ScriptStep {
public:
    explicit WaitStep(double s) : seconds_(s) {}
    StepResult Tick(HeadlessDriver& d) override {
        double now = d.GetEngine().UnscaledTime();
        if (start_ < 0) start_ = now;
        // At 1/60 s a frame, {"wait": 1.5} runs about 90 frames; the 1e-9 keeps a sum of frame
        // times that lands a hair under 1.5 from costing one more.
        return now - start_ + 1e-9 >= seconds_ ? StepResult::Done : StepResult::RunFrame;
    }

private:
    double seconds_;
    double start_ = -1;
};

// Runs frames until the named event is logged or the timeout passes. Only lines logged while this
// is the current step count: an event from the last frame of the step before it is missed, so a
// script must reach "until" before the event can happen.
class UntilStep : public ScriptStep {
public:
    UntilStep(std::string name, double timeout) : name_(std::move(name)), timeout_(timeout) {}
    StepResult Tick(HeadlessDriver& d) override {
        double now = d.GetEngine().UnscaledTime();
        if (start_ < 0) start_ = now;
        // Checked before the timeout, so an event logged in the very last allowed frame still
        // counts as success.
        if (seen_) return StepResult::Done;
        if (now - start_ + 1e-9 >= timeout_) {
            std::ostringstream msg;
            msg << "\"" << name_ << "\" did not happen within " << timeout_ << " s";
            error = msg.str();
            failStatus = 1;
            return StepResult::Fail;
        }
        return StepResult::RunFrame;
    }
    void OnLogLine(const std::string& kind, const std::string& name) override {
        if (kind == "event" && name == name_) seen_ = true;
    }

private:
    std::string name_;
    double timeout_;
    double start_ = -1;
    bool seen_ = false;
};

// Called from Tick, not while parsing, so a world point is projected with the view as it is when
// the step runs.
Vec2 ToScreen(Vec2 p, bool screen) { return screen ? p : HeadlessDriver::WorldToScreen(p); }

// Ends after one frame, so the engine steps once with the pointer down before a following release
// can be fed.
class PressStep : public ScriptStep {
public:
    PressStep(Vec2 p, bool screen) : p_(p), screen_(screen) {}
    StepResult Tick(HeadlessDriver&) override {
        Input::PointerDown(ToScreen(p_, screen_));
        return StepResult::DoneAfterFrame;
    }

private:
    Vec2 p_;
    bool screen_;
};

// Moves the pointer in a straight line from where it is at the first Tick, one equal share per
// frame. With "over" 0.5 at 1/60 s a frame that is 30 frames: the first goes 1/30 of the way, the
// thirtieth lands on the target.
class MoveStep : public ScriptStep {
public:
    MoveStep(Vec2 p, bool screen, double over) : to_(p), screen_(screen), over_(over) {}
    StepResult Tick(HeadlessDriver& d) override {
        if (frames_ < 0) {
            from_ = Input::MousePosition();
            // At least one frame: with "over" 0 the rounded count is 0, and the division below
            // needs a positive one. The single frame then jumps straight to the target.
            frames_ = std::max(1, static_cast<int>(std::lround(over_ / d.FrameTime())));
        }
        ++done_;
        // Projected anew each frame, so a world target stays right when the view moves during the
        // drag.
        Vec2 target = ToScreen(to_, screen_);
        Input::PointerMove(Vec2::Lerp(from_, target, static_cast<float>(done_) / static_cast<float>(frames_)));
        return done_ >= frames_ ? StepResult::DoneAfterFrame : StepResult::RunFrame;
    }

private:
    Vec2 to_, from_;
    bool screen_;
    double over_;
    int frames_ = -1, done_ = 0;
};

// Lifts the pointer wherever the last press or move left it, which is why the step takes no point.
class ReleaseStep : public ScriptStep {
public:
    StepResult Tick(HeadlessDriver&) override {
        Input::PointerUp(Input::MousePosition());
        return StepResult::DoneAfterFrame;
    }
};

// Escape, or the phone's back key, in a frame of its own.
class BackStep : public ScriptStep {
public:
    StepResult Tick(HeadlessDriver&) override {
        Input::Back();
        return StepResult::DoneAfterFrame;
    }
};

// Moves the wall clock the game reads its date from.
class ClockStep : public ScriptStep {
public:
    ClockStep(bool shift, int64_t value) : shift_(shift), value_(value) {}
    StepResult Tick(HeadlessDriver&) override {
        // A shift moves the clock by the value, while a set time replaces it. No frame runs here;
        // the next step already sees the new time.
        if (shift_)
            WallClock::Advance(value_);
        else
            WallClock::Set(value_);
        return StepResult::Done;
    }

private:
    bool shift_;
    int64_t value_;
};

class WheelStep : public ScriptStep {
public:
    explicit WheelStep(Vec2 notches) : notches_(notches) {}
    StepResult Tick(HeadlessDriver&) override {
        Input::Scroll(notches_);
        return StepResult::DoneAfterFrame;
    }

private:
    Vec2 notches_;
};

// Runs a registered operation of a component, as an authored callback would: for screens
// and moments no button of the game reaches.
class CallStep : public ScriptStep {
public:
    CallStep(std::string path, std::string component, std::string method)
        : path_(std::move(path)), component_(std::move(component)), method_(std::move(method)) {}
    StepResult Tick(HeadlessDriver&) override {
        const std::string what = "call " + component_ + "." + method_ + " on \"" + path_ + "\": ";
        const TypeInfo* type = TypeRegistry::Find(component_);
        // Checked before the search, so a misspelt type or operation is reported as such and not
        // as a missing object.
        if (!type || !type->FindMethod(method_)) {
            error = what + (type ? "no such operation" : "no such component type");
            failStatus = 1;
            return StepResult::Fail;
        }
        Component* target = nullptr;
        // The part of the path before the first slash names a root object, the rest is looked up
        // below it: "Game/Canvas/Menus" takes the root "Game" and finds "Canvas/Menus" under it.
        // Returning true goes on to the next object, so when several roots share the name, one
        // without the component does not end the search.
        GameObject::ForEach([&](GameObject& root) {
            if (root.transform().Parent() || root.IsDestroying()) return true;
            const size_t slash = path_.find('/');
            if (root.Name() != path_.substr(0, slash)) return true;
            Transform* t =
                slash == std::string::npos ? &root.transform() : root.transform().Find(path_.substr(slash + 1));
            if (!t) return true;
            // There is no early exit, so if the object carries several matching components the
            // last one is called.
            for (auto& c : t->gameObject().Components())
                if (!c->IsDestroying() && type->isInstance(*c)) target = c.get();
            return target == nullptr;
        });
        if (!target) {
            error = what + "no object there carries it";
            failStatus = 1;
            return StepResult::Fail;
        }
        TypeRegistry::Call(*target, method_);
        return StepResult::DoneAfterFrame;
    }

private:
    std::string path_, component_, method_;
};

// Forces the connection state on or off. Run does not undo it, so it outlasts the step until
// something else changes it.
class NetworkStep : public ScriptStep {
public:
    explicit NetworkStep(bool on) : on_(on) {}
    StepResult Tick(HeadlessDriver&) override {
        Connectivity::SetOverride(on_);
        return StepResult::Done;
    }

private:
    bool on_;
};

class QuitStep : public ScriptStep {
public:
    StepResult Tick(HeadlessDriver&) override { return StepResult::Quit; }
};

bool g_builtInsRegistered = false;

// Runs once until ResetSteps clears the flag. RegisterStep, HasStep and the constructor all come
// through here, so the built-in kinds are in the map whichever is used first.
void RegisterBuiltIns() {
    if (g_builtInsRegistered) return;
    g_builtInsRegistered = true;
    auto& f = Factories();
    // Reading s["wait"] unchecked is allowed because LoadText chose this factory by that very key;
    // the const operator[] must not be used on a missing key. Optional members, such as "timeout"
    // below, are therefore tested with contains first.
    f["wait"] = [](const nlohmann::json& s, std::string& err) -> std::unique_ptr<ScriptStep> {
        double secs;
        if (!OnlyMembers(s, {"wait"}, err) || !ParseSeconds(s["wait"], "wait", secs, err)) return nullptr;
        return std::make_unique<WaitStep>(secs);
    };
    f["until"] = [](const nlohmann::json& s, std::string& err) -> std::unique_ptr<ScriptStep> {
        if (!OnlyMembers(s, {"until", "timeout"}, err)) return nullptr;
        if (!s["until"].is_string() || s["until"].get<std::string>().empty()) {
            err = "\"until\" must name an event";
            return nullptr;
        }
        double timeout = 30.0;
        if (s.contains("timeout") && !ParseSeconds(s["timeout"], "timeout", timeout, err)) return nullptr;
        return std::make_unique<UntilStep>(s["until"].get<std::string>(), timeout);
    };
    f["press"] = [](const nlohmann::json& s, std::string& err) -> std::unique_ptr<ScriptStep> {
        Vec2 p;
        bool screen = false;
        if (!OnlyMembers(s, {"press", "space"}, err) || !ParseSpace(s, screen, err)) return nullptr;
        if (!ParsePoint(s["press"], p)) {
            err = "\"press\" must be [x, y]";
            return nullptr;
        }
        return std::make_unique<PressStep>(p, screen);
    };
    f["move"] = [](const nlohmann::json& s, std::string& err) -> std::unique_ptr<ScriptStep> {
        Vec2 p;
        bool screen = false;
        double over = 0;
        if (!OnlyMembers(s, {"move", "over", "space"}, err) || !ParseSpace(s, screen, err)) return nullptr;
        if (!ParsePoint(s["move"], p)) {
            err = "\"move\" must be [x, y]";
            return nullptr;
        }
        if (s.contains("over") && !ParseSeconds(s["over"], "over", over, err)) return nullptr;
        return std::make_unique<MoveStep>(p, screen, over);
    };
    f["release"] = [](const nlohmann::json& s, std::string& err) -> std::unique_ptr<ScriptStep> {
        // "space" is accepted here but changes nothing, since the release happens at the pointer's
        // current position.
        if (!OnlyMembers(s, {"release", "space"}, err)) return nullptr;
        // The JSON value must be the boolean itself: 1 or "true" does not compare equal to true
        // and is refused.
        if (s["release"] != true) {
            err = "\"release\" must be true";
            return nullptr;
        }
        return std::make_unique<ReleaseStep>();
    };
    f["back"] = [](const nlohmann::json& s, std::string& err) -> std::unique_ptr<ScriptStep> {
        if (!OnlyMembers(s, {"back"}, err)) return nullptr;
        if (s["back"] != true) {
            err = "\"back\" must be true";
            return nullptr;
        }
        return std::make_unique<BackStep>();
    };
    f["clock"] = [](const nlohmann::json& s, std::string& err) -> std::unique_ptr<ScriptStep> {
        if (!OnlyMembers(s, {"clock"}, err)) return nullptr;
        const std::string text = s["clock"].is_string() ? s["clock"].get<std::string>() : "";
        // The shift form is tried first, and text that is not a shift is then read as an absolute
        // time. "+3d" therefore advances the clock, while a full date and time sets it.
        if (auto shift = WallClock::ParseShift(text)) return std::make_unique<ClockStep>(true, *shift);
        if (auto at = WallClock::Parse(text)) return std::make_unique<ClockStep>(false, *at);
        err = "\"clock\" must be a shift such as \"+3d\" or a local time \"YYYY-MM-DD HH:MM:SS\"";
        return nullptr;
    };
    f["call"] = [](const nlohmann::json& s, std::string& err) -> std::unique_ptr<ScriptStep> {
        if (!OnlyMembers(s, {"call", "component", "method"}, err)) return nullptr;
        // Unlike the kind key, "component" and "method" may be absent, so presence is tested
        // before the value is read.
        for (const char* key : {"call", "component", "method"}) {
            if (!s.contains(key) || !s[key].is_string() || s[key].get<std::string>().empty()) {
                err = "\"call\" needs an object path, a \"component\" and a \"method\"";
                return nullptr;
            }
        }
        return std::make_unique<CallStep>(s["call"].get<std::string>(), s["component"].get<std::string>(),
                                          s["method"].get<std::string>());
    };
    f["wheel"] = [](const nlohmann::json& s, std::string& err) -> std::unique_ptr<ScriptStep> {
        Vec2 notches;
        if (!OnlyMembers(s, {"wheel"}, err)) return nullptr;
        if (!ParsePoint(s["wheel"], notches)) {
            err = "\"wheel\" must be [x, y] (notches)";
            return nullptr;
        }
        return std::make_unique<WheelStep>(notches);
    };
    f["network"] = [](const nlohmann::json& s, std::string& err) -> std::unique_ptr<ScriptStep> {
        if (!OnlyMembers(s, {"network"}, err)) return nullptr;
        if (s["network"] != "on" && s["network"] != "off") {
            err = "\"network\" must be \"on\" or \"off\"";
            return nullptr;
        }
        return std::make_unique<NetworkStep>(s["network"] == "on");
    };
    f["quit"] = [](const nlohmann::json& s, std::string& err) -> std::unique_ptr<ScriptStep> {
        if (!OnlyMembers(s, {"quit"}, err)) return nullptr;
        if (s["quit"] != true) {
            err = "\"quit\" must be true";
            return nullptr;
        }
        return std::make_unique<QuitStep>();
    };
}

}  // namespace

// World space is the default when "space" is absent. Any other value than the two names, a number
// included, is an error.
bool ParseSpace(const nlohmann::json& step, bool& screen, std::string& error) {
    screen = false;
    if (!step.contains("space")) return true;
    const auto& v = step["space"];
    if (v == "screen") {
        screen = true;
        return true;
    }
    if (v == "world") return true;
    error = "\"space\" must be \"world\" or \"screen\"";
    return false;
}

// Needs exactly two finite numbers. The output may already be overwritten when this returns false,
// so callers must drop it on failure.
bool ParsePoint(const nlohmann::json& value, Vec2& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
    out = {value[0].get<float>(), value[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// Accepts 0 and kMaxSeconds themselves and refuses anything outside, or not finite. The output can
// hold the refused value after a failure.
bool ParseSeconds(const nlohmann::json& v, const char* what, double& out, std::string& error) {
    if (!v.is_number()) {
        error = std::string("\"") + what + "\" must be a number of seconds";
        return false;
    }
    out = v.get<double>();
    if (!std::isfinite(out) || out < 0 || out > HeadlessDriver::kMaxSeconds) {
        error = std::string("\"") + what + "\" must be from 0 to " +
                std::to_string(static_cast<int>(HeadlessDriver::kMaxSeconds)) + " seconds";
        return false;
    }
    return true;
}

// A frame time that is zero, negative or not a number becomes 1/60 s, because MoveStep divides by
// it and time has to advance for "wait" and "until" to end.
HeadlessDriver::HeadlessDriver(Engine& engine, float frameTime)
    : engine_(engine), frameTime_(frameTime > 0 ? frameTime : 1.0f / 60.0f) {
    RegisterBuiltIns();
    // Module steps must exist before a script is parsed.
    InstallRenderSteps();
    InstallUiSteps();
}

// The built-in kinds go in first, so a factory registered under one of their keys replaces it;
// otherwise the built-in would later overwrite the new one.
void HeadlessDriver::RegisterStep(const std::string& key, StepFactory factory) {
    RegisterBuiltIns();
    Factories()[key] = std::move(factory);
}

// Drops module steps and the projection as well as the built-in kinds. Steps already loaded stay
// with their driver, but their world points are then taken as screen points.
void HeadlessDriver::ResetSteps() {
    Factories().clear();
    g_builtInsRegistered = false;
    WorldToScreenFn() = nullptr;
}

bool HeadlessDriver::HasStep(const std::string& key) {
    RegisterBuiltIns();
    return Factories().count(key) != 0;
}

void HeadlessDriver::SetWorldToScreen(std::function<Vec2(Vec2)> fn) { WorldToScreenFn() = std::move(fn); }

Vec2 HeadlessDriver::WorldToScreen(Vec2 world) {
    auto& fn = WorldToScreenFn();
    return fn ? fn(world) : world;
}

// Passes the path on as the source, so later errors read "path:line: reason". If the file cannot
// be read, a script loaded earlier stays in place.
bool HeadlessDriver::LoadFile(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadFileText(path, text)) {
        error = "cannot read the script " + path;
        return false;
    }
    return LoadText(text, error, path);
}

// Replaces the loaded script as a whole: the first bad line clears the steps gathered so far, so a
// script never runs in part because of a parse error. Blank lines are skipped but still counted,
// which keeps the reported numbers equal to those in the file.
bool HeadlessDriver::LoadText(const std::string& text, std::string& error, const std::string& source) {
    steps_.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = source + ":" + std::to_string(number) + ": " + what;
        steps_.clear();
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // Files with Windows line ends leave a carriage return after getline.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        // A NUL would end the line early for anything reading it as C text.
        if (line.find('\0') != std::string::npos) return fail("the line holds a NUL byte");
        nlohmann::json step;
        std::string parseError;
        if (!ParseJson(line, step, parseError)) return fail("not valid JSON (" + parseError + ")");
        if (!step.is_object() || step.empty()) return fail("a step must be a JSON object such as {\"wait\": 1}");
        // The step's kind is its first known member, so {"move": .., "over": ..} is a move.
        std::string kind;
        // The JSON object is walked in key order, not in the order written. A line with both
        // "press" and "move" is thus taken as a move, whose factory then refuses "press".
        for (auto it = step.begin(); it != step.end() && kind.empty(); ++it)
            if (Factories().count(it.key())) kind = it.key();
        if (kind.empty()) return fail("unknown step \"" + step.begin().key() + "\"");
        std::string why;
        std::unique_ptr<ScriptStep> s = Factories()[kind](step, why);
        if (!s) return fail(why.empty() ? "bad \"" + kind + "\" step" : why);
        // The line and source stay with the step so that a failure during Run can point back to
        // the script.
        steps_.push_back({number, source, std::move(s)});
    }
    return true;
}

void HeadlessDriver::Frame() {
    if (paced_) {
        // Frame n is due n frame times after the first; a late frame does not push later ones.
        const auto now = std::chrono::steady_clock::now();
        if (frames_ == 0) pacedStart_ = now;
        const auto due = pacedStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                           std::chrono::duration<double>(frameTime_ * static_cast<double>(frames_)));
        // Due times are counted from the first frame: at 1/60 s, frame 120 is due 2 s after frame
        // 0. After a slow frame the following ones do not sleep until the lag is made up.
        if (due > now) std::this_thread::sleep_until(due);
    }
    // The order matters: the engine steps with the input the script step has just fed, the
    // callback sees the finished frame, and BeginFrame comes last so that what the next Tick feeds
    // belongs to the next frame.
    engine_.Step(frameTime_);
    ++frames_;
    if (afterFrame_) afterFrame_();
    Input::BeginFrame();
}

// Returns 0 when the script ends or a quit is requested, else the failing step's status with the
// error set. Steps keep their start times and counters, so the script must be loaded again before
// a second Run.
int HeadlessDriver::Run(std::string& error) {
    ScriptStep* current = nullptr;
    // The observer refers to the local variable current, so it has to be removed on each way out
    // of this function.
    engine_.Log().SetObserver([&](const std::string& kind, const std::string& name) {
        if (current) current->OnLogLine(kind, name);
    });
    Input::BeginFrame();
    int status = 0;
    for (auto& loaded : steps_) {
        current = loaded.step.get();
        bool next = false;
        while (!next) {
            // Tested before each Tick, so a quit asked for by the game during a frame stops even a
            // step that is still waiting. The check after the loop then skips the remaining steps.
            if (engine_.quitRequested) break;
            switch (current->Tick(*this)) {
                case StepResult::RunFrame:
                    Frame();
                    break;
                case StepResult::Done:
                    next = true;
                    break;
                case StepResult::DoneAfterFrame:
                    Frame();
                    next = true;
                    break;
                case StepResult::Quit:
                    engine_.quitRequested = true;
                    break;
                case StepResult::Fail:
                    error = loaded.source + ":" + std::to_string(loaded.line) + ": " + current->error;
                    status = current->failStatus;
                    engine_.Log().SetObserver({});
                    return status;
            }
        }
        if (engine_.quitRequested) break;
    }
    current = nullptr;
    engine_.Log().SetObserver({});
    return status;
}

}  // namespace engine

namespace {
// The variable exists so that the call runs during static initialisation, handing over the
// function that clears the shared step state.
[[maybe_unused]] const bool kDriverOwned =
    engine::ProcessState::Own("driver steps", [] { engine::HeadlessDriver::ResetSteps(); });
}  // namespace
