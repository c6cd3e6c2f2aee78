#pragma once
// Writes what the player does with the primary pointer as an input script of the
// headless driver (`snoutline --record FILE`): presses, moves and releases in screen
// space, with the time between them as waits, so a level played by hand can be kept
// and replayed headless. Positions are scaled to a reference size (the window's --size),
// so a script recorded in a resized or high-density window replays at that size.
#include <cstdio>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class ScriptRecorder {
public:
    // `refWidth` x `refHeight`: the screen size the script is written for.
    ScriptRecorder(int refWidth, int refHeight);
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // Opens (truncates) the file. False with the reason when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return file_ != nullptr; }

    // Starts the script again from an empty file: a new level began. A pointer held
    // across the restart is pressed again at once where it is.
    void Restart();

    // Called once a frame after the frame ran: `dt` is the frame's time, the pointer
    // state is this frame's (pressed this frame, held, released this frame, position
    // in drawable pixels of a `pixelWidth` x `pixelHeight` target).
    void Frame(float dt, bool pressed, bool held, bool released, Vec2 pixels, int pixelWidth, int pixelHeight);

    // The steps written since the last restart.
    int Steps() const { return steps_; }

private:
    void Line(const std::string& json);
    void FlushWait();
    Vec2 Scale(Vec2 pixels) const;

    std::FILE* file_ = nullptr;
    std::string path_;
    int refWidth_, refHeight_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    bool down_ = false;    // the script has the pointer pressed
    double idle_ = 0;      // time since the last step, not yet written
    double moveTime_ = 0;  // time the pointer has been moving toward `last_`
    Vec2 last_{};          // last position written, in reference pixels
    Vec2 pending_{};       // latest position while held, not yet written
    int steps_ = 0;
};

}  // namespace engine
