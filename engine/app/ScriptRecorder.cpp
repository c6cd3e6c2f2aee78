#include "engine/app/internal/ScriptRecorder.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/EventBus.h"

namespace engine {

namespace {
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    // Trim trailing zeros so the script stays readable ("0.5", not "0.5000").
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}
std::string Point(Vec2 p) { return "[" + Num(p.x) + ", " + Num(p.y) + "]"; }
constexpr double kFrame = 1.0 / 60.0;
}  // namespace

ScriptRecorder::ScriptRecorder(int refWidth, int refHeight) : refWidth_(refWidth), refHeight_(refHeight) {}

ScriptRecorder::~ScriptRecorder() {
    if (!file_) return;
    // The time played after the last input, so a replay also sees what it led to.
    FlushWait();
    std::fclose(file_);
}

bool ScriptRecorder::Open(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = "--record: cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    if (file_) std::fclose(file_);
    file_ = f;
    path_ = path;
    if (basePath_.empty()) basePath_ = path;
    steps_ = 0;
    idle_ = 0;
    finished_ = false;
    return true;
}

namespace {
// FILE-n: the number goes before the extension, so the file still reads as a script.
std::string Numbered(const std::string& path, int n) {
    const size_t slash = path.find_last_of('/');
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.find('.', name);
    if (dot == std::string::npos || dot == name) dot = path.size();
    return path.substr(0, dot) + "-" + std::to_string(n) + path.substr(dot);
}
}  // namespace

void ScriptRecorder::Follow(EventBus& bus, const std::string& startEvent, const std::string& endEvent) {
    if (!startEvent.empty()) bus.Subscribe(startEvent, [this] { Restart(); });
    if (!endEvent.empty()) bus.Subscribe(endEvent, [this] { Finish(); });
}

void ScriptRecorder::Finish() {
    if (!file_ || finished_) return;
    // The level's end a replay must reach, and a margin for a frame of timing.
    idle_ += 1.0;
    FlushWait();
    std::fclose(file_);
    file_ = nullptr;
    finished_ = true;
}

void ScriptRecorder::Restart() {
    if (!file_ && !finished_) return;
    std::string error;
    const bool held = down_;
    const std::string next = finished_ ? Numbered(basePath_, ++fileIndex_) : path_;
    if (!Open(next, error)) {
        std::fprintf(stderr, "snoutline: %s\n", error.c_str());
        return;
    }
    if (held) Line("{\"press\": " + Point(last_) + ", \"space\": \"screen\"}");
}

Vec2 ScriptRecorder::Scale(Vec2 pixels) const {
    const float sx = pixelWidth_ > 0 ? float(refWidth_) / float(pixelWidth_) : 1.0f;
    const float sy = pixelHeight_ > 0 ? float(refHeight_) / float(pixelHeight_) : 1.0f;
    return {pixels.x * sx, pixels.y * sy};
}

void ScriptRecorder::Line(const std::string& json) {
    if (!file_) return;
    std::fputs(json.c_str(), file_);
    std::fputc('\n', file_);
    // Written through at once: a window closed mid-level keeps what was played.
    std::fflush(file_);
    ++steps_;
}

void ScriptRecorder::FlushWait() {
    if (idle_ >= 0.0005) Line("{\"wait\": " + Num(idle_) + "}");
    idle_ = 0;
}

void ScriptRecorder::Frame(float dt, bool pressed, bool held, bool released, Vec2 pixels, int pixelWidth,
                           int pixelHeight) {
    if (!file_) {
        // Between levels the pointer is still followed, so a press held into the next
        // level is pressed again there.
        if (pressed) down_ = true;
        if (released || !held) down_ = false;
        if (down_) last_ = Scale(pixels);
        return;
    }
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    const Vec2 pos = Scale(pixels);
    auto moved = [&] { return std::fabs(pos.x - last_.x) >= 0.5f || std::fabs(pos.y - last_.y) >= 0.5f; };
    if (pressed && !down_) {
        FlushWait();
        Line("{\"press\": " + Point(pos) + ", \"space\": \"screen\"}");
        down_ = true;
        last_ = pos;
        // The press step runs this frame itself.
        if (!released) return;
    }
    if (down_ && (held || released) && !pressed && moved()) {
        FlushWait();
        // One move a frame, over that frame's time; a still pointer is a wait while held.
        Line("{\"move\": " + Point(pos) + ", \"over\": " + Num(std::max<double>(dt, kFrame)) +
             ", \"space\": \"screen\"}");
        last_ = pos;
        if (!released) return;
    }
    if (down_ && (released || !held)) {
        FlushWait();
        Line("{\"release\": true}");
        down_ = false;
        return;
    }
    idle_ += dt;
}

}  // namespace engine
