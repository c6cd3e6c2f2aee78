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

class EventBus;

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

    // A new level began. Before any level ended the file starts again from empty (the
    // run's first level, or the same one restarted); after one ended its recording is
    // kept and this level goes to the next file of the run: FILE, then FILE-2, FILE-3
    // (before the extension: Level7.solution-2.jsonl). A pointer held across the
    // restart is pressed again at once where it is.
    void Restart();
    // The level ended (won or lost): the time since the last input and a short margin
    // are written and the file is closed; input until the next level start is not kept.
    void Finish();
    // Restarts on `startEvent` and finishes on `endEvent` of the bus (either may be
    // empty), for as long as the recorder lives.
    void Follow(EventBus& bus, const std::string& startEvent, const std::string& endEvent);
    // The file being written (or last written).
    const std::string& Path() const { return path_; }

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
    std::string basePath_;  // as given to Open
    int fileIndex_ = 1;
    bool finished_ = false;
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
