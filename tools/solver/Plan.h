#pragma once
// What the solver tries: strokes of the nose. A stroke waits, presses at the dog's
// nose, drags through waypoints at the nose's own speed (the nose steers toward the
// drag and grows at a steady speed, so a drag that runs ahead of it at that speed
// leads it along the polyline), releases and waits for the nose to come home.
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace solver {

struct Stroke {
    double wait = 0;                   // before the press
    std::vector<engine::Vec2> points;  // waypoints after the start, world units
};

struct Plan {
    std::vector<Stroke> strokes;

    // Total drag length, world units.
    double Length(engine::Vec2 start) const;
    // Waypoints in all, a measure of how simple a plan is.
    size_t Turns() const;
};

struct ScriptSettings {
    engine::Vec2 press;     // where each stroke starts (the dog's nose)
    double speed = 4;       // world units a second the nose grows
    double returnRate = 3;  // path points a frame on the way home
    double frameTime = 1.0 / 60.0;
    // Frames every script opens with, before its first stroke: the solver plays them once
    // in the worker (the level's first frames start its scene, music and menus) and forks
    // each attempt after them.
    int leadInFrames = 0;
};

// The plan as a script of the headless driver (JSON lines, world coordinates), from the
// level's start; `leadIn` false leaves out the opening frames (an attempt forked after them).
// `tail` false leaves out the final wait for the win (a stroke played to go on from).
std::string ToScript(const Plan& plan, const ScriptSettings& s, bool leadIn = true, bool tail = true);
// The opening frames alone, as a script.
std::string LeadInScript(const ScriptSettings& s);
// Seconds the script runs after the lead-in.
double ScriptSeconds(const Plan& plan, const ScriptSettings& s);

}  // namespace solver
