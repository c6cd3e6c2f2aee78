#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int sampleRate, int channels, const LimiterSettings& settings)
    : channels_(std::max(1, channels)),
      window_(static_cast<size_t>(std::max(1L, std::lround(settings.lookahead * std::max(1, sampleRate))))),
      ceiling_(std::isfinite(settings.ceiling) ? std::clamp(settings.ceiling, 0.01f, 1.0f) : 1.0f),
      releaseCoef_(1.0f -
                   std::exp(-1.0f / (std::max(1e-4f, settings.release) * static_cast<float>(std::max(1, sampleRate))))),
      delay_((window_ - 1) * static_cast<size_t>(channels_), 0.0f),
      minVal_(window_ + 1, 1.0f),
      minAt_(window_ + 1, 0),
      avgRing_(window_, 1.0f),
      avgSum_(static_cast<double>(window_)) {}

float Limiter::Need(const float* frame) const {
    float peak = 0;
    for (int c = 0; c < channels_; ++c) {
        const float v = std::fabs(frame[c]);
        // A broken value is silenced below; it must not pull the gain to nothing.
        if (std::isfinite(v)) peak = std::max(peak, v);
    }
    return peak > ceiling_ ? ceiling_ / peak : 1.0f;
}

void Limiter::Process(float* samples, size_t frames) {
    const size_t ch = static_cast<size_t>(channels_);
    for (size_t f = 0; f < frames; ++f, ++frame_) {
        float* io = samples + f * ch;
        const float need = Need(io);

        // Sliding minimum over the frames [frame_ - window_ + 1, frame_].
        const size_t ring = window_ + 1;
        while (minCount_ > 0 && minVal_[(minHead_ + minCount_ - 1) % ring] >= need) --minCount_;
        minVal_[(minHead_ + minCount_) % ring] = need;
        minAt_[(minHead_ + minCount_) % ring] = frame_;
        ++minCount_;
        if (frame_ >= window_ && minAt_[minHead_] <= frame_ - window_) {
            minHead_ = (minHead_ + 1) % ring;
            --minCount_;
        }
        const float windowMin = minVal_[minHead_];

        // Its moving average: every window it averages holds the frame leaving now, so
        // the average never exceeds the gain that frame needs, and it moves smoothly.
        const size_t slot = frame_ % window_;
        avgSum_ += static_cast<double>(windowMin) - static_cast<double>(avgRing_[slot]);
        avgRing_[slot] = windowMin;
        float target = static_cast<float>(avgSum_ / static_cast<double>(window_));
        target = std::min(target, 1.0f);

        // Down at once (the average already glides), up slowly.
        gain_ = target < gain_ ? target : gain_ + (target - gain_) * releaseCoef_;

        // The frame window_ - 1 frames old leaves; the new one takes its place.
        const size_t delayed = window_ - 1;
        float* slotFrame = delayed ? delay_.data() + pos_ * ch : io;
        for (size_t c = 0; c < ch; ++c) {
            float out = slotFrame[c] * gain_;
            // Rounding of the running sum must not let a hair through.
            out = std::isfinite(out) ? std::clamp(out, -ceiling_, ceiling_) : 0.0f;
            slotFrame[c] = io[c];
            io[c] = out;
        }
        if (delayed) pos_ = (pos_ + 1) % delayed;
        if (gain_ < 1.0f) limited_.fetch_add(1, std::memory_order_relaxed);
    }
}

}  // namespace engine
