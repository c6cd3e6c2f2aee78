#pragma once
// The search of one worker process. Every attempt runs in a child forked from a saved
// state (the level's start, which the worker loaded once, or a mid-level state), so an
// attempt costs a fork and the frames it plays, and a crash in one attempt ends only
// that attempt.
#include <chrono>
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
    int moved = 0;              // things of the level moved out of place (doors, stones, bars)
    double bestDistance = 1e9;  // closest the tip came to a candy still to eat, along free space
    double seconds = 0;         // game time played
};

// Higher is better; a win beats everything, then candies and kills, then things set
// off or moved, then closeness.
double Score(const Outcome& o);
// Whether an attempt that did not win changed the level for later strokes without
// losing: a state worth searching on from.
bool MadeProgress(const Outcome& o);

struct Progress {
    long attempts = 0;
    double best = -1e18;
    double elapsed = 0;
};

class Search {
public:
    // `worker` spreads the workers of one run over different mid-level states.
    Search(SolverWorld& world, uint64_t seed, int worker = 0);

    // Plays one plan from the state the world is in (the level's start, or a mid-level
    // state of the stroke by stroke search).
    Outcome Evaluate(const Plan& plan);
    // Searches until a win or `seconds` of wall time; `report` is called about twice a
    // second. True with the winning plan in `found`.
    //
    // Part of the time goes to whole plans from the start; then the search goes stroke
    // by stroke: the first strokes that set something off, eat a candy or move the level
    // without losing are each played once in a process of their own, which looks at the
    // level again and searches on from there (its own plans, its own next strokes), so
    // a plan needing strokes in a fixed order is found one stroke at a time.
    bool Run(double seconds, const std::function<void(const Progress&)>& report, Plan& found);

    ScriptSettings Settings() const;
    // The plans the search starts from: free-space paths to the level's targets.
    std::vector<Plan> Seeds();

    // Drops strokes, waits and waypoints a win does not need, keeping it a win.
    Plan Simplify(const Plan& win);
    // Confirms a win where it must hold: the game's own `--level N` run, one more check
    // that the script plays there as it did here. A win it does not confirm counts as no
    // win.
    void SetConfirm(std::function<bool(const std::string& script)> confirm) { confirm_ = std::move(confirm); }

private:
    using Clock = std::chrono::steady_clock;
    // Searches from the world's current state until `deadline`; `depth` strokes were
    // played to get here. True with a plan from this state in `found`.
    bool Explore(Clock::time_point deadline, int depth, Plan& found);
    // Plays `first` in a child process, which searches on from the state after it until
    // `deadline`. True with the rest of the plan in `rest`.
    bool Descend(const Stroke& first, Clock::time_point deadline, int depth, Plan& rest);
    // One attempt; true when it is a win that stands (confirmed at the top).
    bool Consider(const Plan& plan, int depth, Outcome& o, Plan& found);
    // A win from the level's start: confirmed by the game, then simplified.
    bool Accept(const Plan& win, Plan& found);
    void Report(bool now = false);
    Plan Mutate(const Plan& p);
    engine::Vec2 RandomFreePoint();
    Stroke StrokeTo(const std::vector<size_t>& order, bool open = false);

    SolverWorld& world_;
    std::mt19937_64 rng_;
    int worker_ = 0;
    Clock::time_point start_;
    double lastReport_ = -1;
    Progress progress_;
    std::function<void(const Progress&)> report_;
    struct Scored {
        Plan plan;
        double score;
    };
    std::vector<Scored> elite_;  // the best plans from the current state
    std::function<bool(const std::string&)> confirm_;
    std::unordered_set<std::string> refused_;  // wins the game did not confirm
};

}  // namespace solver
