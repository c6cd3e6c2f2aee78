#pragma once
// The search of one worker process. Every attempt runs in a child forked from the
// level's start state (the worker loaded the level once), so an attempt costs a fork
// and the frames it plays, and a crash in one attempt ends only that attempt.
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "Plan.h"
#include "SolverWorld.h"

namespace solver {

struct Outcome {
    bool ran = false;
    bool won = false;
    bool lost = false;
    int eaten = 0;
    int kills = 0;
    int touched = 0;            // things set off: switches, pins, ropes, boxes, gifts, bombs
    double bestDistance = 1e9;  // closest the tip came to a candy still to eat, along free space
    double seconds = 0;         // game time played
};

// Higher is better; a win beats everything, then candies and kills, then closeness.
double Score(const Outcome& o);

struct Progress {
    long attempts = 0;
    double best = -1e18;
    double elapsed = 0;
};

class Search {
public:
    Search(SolverWorld& world, uint64_t seed);

    // Plays one plan from the start state.
    Outcome Evaluate(const Plan& plan);
    // Searches until a win or `seconds` of wall time; `report` is called about twice a
    // second. True with the winning plan in `found`.
    bool Run(double seconds, const std::function<void(const Progress&)>& report, Plan& found);

    ScriptSettings Settings() const;
    // The plans the search starts from: free-space paths to the level's targets.
    std::vector<Plan> Seeds();

    // Drops strokes, waits and waypoints a win does not need, keeping it a win.
    Plan Simplify(const Plan& win);
    // Confirms a win where it must hold: the game's own `--level N` run (the search
    // plays the level without the game scene around it, which is far faster). A win it
    // does not confirm counts as no win.
    void SetConfirm(std::function<bool(const std::string& script)> confirm) { confirm_ = std::move(confirm); }

private:
    Plan Mutate(const Plan& p);
    engine::Vec2 RandomFreePoint();
    Stroke StrokeTo(const std::vector<size_t>& order, bool open = false);

    SolverWorld& world_;
    std::mt19937_64 rng_;
    std::function<bool(const std::string&)> confirm_;
    std::unordered_set<std::string> refused_;  // wins the game did not confirm
};

}  // namespace solver
