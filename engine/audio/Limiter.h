#pragma once
// The mix bus's safety: a look-ahead peak limiter on interleaved float frames. The gain
// needed to keep each frame under the ceiling is known `lookahead` seconds before the frame
// leaves, so the gain glides down in time (no click, no overshoot) and comes back up over
// `release` seconds. Below the ceiling the signal passes untouched, only delayed. Runs on
// the audio thread: Process allocates nothing.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct LimiterSettings {
    float ceiling = 0.891f;    // -1 dBFS: the largest magnitude that ever leaves
    float lookahead = 0.003f;  // seconds; also the added latency
    float release = 0.15f;     // seconds for the gain to recover most of the way
};

inline LimiterSettings DefaultLimiterSettings() { return {}; }

class Limiter {
public:
    Limiter(int sampleRate, int channels, const LimiterSettings& settings = DefaultLimiterSettings());

    // Limits `frames` interleaved frames in place (each output is the input of
    // LatencyFrames() earlier).
    void Process(float* samples, size_t frames);

    int Channels() const { return channels_; }
    int LatencyFrames() const { return static_cast<int>(window_) - 1; }
    // The gain applied to the last frame out (1 when nothing was limited).
    float Gain() const { return gain_; }
    // Frames whose gain was below 1 so far.
    uint64_t LimitedFrames() const { return limited_.load(std::memory_order_relaxed); }

private:
    float Need(const float* frame) const;

    int channels_;
    size_t window_;  // look-ahead in frames, at least 1
    float ceiling_;
    float releaseCoef_;
    // Delay line of frames not yet out.
    std::vector<float> delay_;
    size_t pos_ = 0;
    // Sliding minimum of the needed gain over the last window_ frames: a ring of
    // (value, frame index) kept increasing from head to tail.
    std::vector<float> minVal_;
    std::vector<uint64_t> minAt_;
    size_t minHead_ = 0, minCount_ = 0;
    // Moving average of that minimum over window_ frames.
    std::vector<float> avgRing_;
    double avgSum_ = 0;
    uint64_t frame_ = 0;
    float gain_ = 1.0f;
    std::atomic<uint64_t> limited_{0};  // read by other threads while the device runs
};

}  // namespace engine
