#pragma once
// Every frame a headless driver plays, timed and its heap allocations counted, for the
// benchmarks that play a level by its solution. Under callgrind
// (`valgrind --tool=callgrind --collect-atstart=no`) it collects the played frames only,
// the benchmark's own bookkeeping left out; with SNOUT_BENCH_COLLECT=after:N in the
// environment, the frames from the Nth after the one that ends the game instead.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocCount.h"

namespace bench {

class FrameRecorder {
public:
    // `firstPlayed`: how many frames pass before the played ones are collected (those
    // that load what the level shows).
    explicit FrameRecorder(size_t firstPlayed) : firstPlayed_(firstPlayed) {
        frameSeconds.reserve(4096);
        frameAllocations.reserve(4096);
        const char* collect = std::getenv("SNOUT_BENCH_COLLECT");
        collectAfter_ = collect && std::string(collect).starts_with("after:");
        skipAfter_ = collectAfter_ ? std::atoi(collect + 6) : 0;
    }

    // After each frame; `ended` once a frame has ended the game. `untimed` runs between
    // this frame's record and the next frame's start, counted in neither.
    template <typename Untimed>
    void AfterFrame(bool ended, Untimed&& untimed) {
        if (collecting_) CALLGRIND_TOGGLE_COLLECT;
        collecting_ = false;
        const Clock::time_point now = Clock::now();
        const int64_t allocations = Allocations();
        frameSeconds.push_back(std::chrono::duration<double>(now - last_).count());
        frameAllocations.push_back(static_cast<double>(allocations - allocated_));
        if (!ended) playingFrames = frameSeconds.size();
        untimed();
        allocated_ = Allocations();
        last_ = Clock::now();
        // After the ending frame itself, which opens the win screen.
        if (ended) ++afterEnd_;
        if (collectAfter_ ? afterEnd_ >= skipAfter_ : !ended && frameSeconds.size() >= firstPlayed_) {
            CALLGRIND_TOGGLE_COLLECT;
            collecting_ = true;
        }
    }
    void AfterFrame(bool ended) {
        AfterFrame(ended, [] {});
    }
    // The last frame's switch, not the teardown.
    void Finish() {
        if (collecting_) CALLGRIND_TOGGLE_COLLECT;
        collecting_ = false;
    }

    std::vector<double> frameSeconds, frameAllocations;
    size_t playingFrames = 0;  // frames up to and including the one that ended the game

private:
    using Clock = std::chrono::steady_clock;
    size_t firstPlayed_;
    bool collectAfter_ = false;
    int skipAfter_ = 0;
    int afterEnd_ = -1;  // frames since the one that ended the game
    bool collecting_ = false;
    Clock::time_point last_ = Clock::now();
    int64_t allocated_ = Allocations();
};

// The q-quantile (0 to 1) of `v`.
inline double Quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    const size_t k = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

inline double Mean(const std::vector<double>& v) {
    double total = 0;
    for (double a : v) total += a;
    return v.empty() ? 0 : total / static_cast<double>(v.size());
}

}  // namespace bench
