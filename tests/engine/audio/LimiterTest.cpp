// The mix bus limiter: transparent below its ceiling, never above it, smooth and
// recovering, whatever the block sizes the device asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/Limiter.h"

using namespace engine;

namespace {

constexpr int kRate = 44100;

// Interleaved frames of a sum of sines; `level` scales the whole.
std::vector<float> Sines(int channels, size_t frames, float level, std::vector<double> hz = {220, 331, 1250}) {
    std::vector<float> s(frames * static_cast<size_t>(channels));
    for (size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            double v = 0;
            for (size_t k = 0; k < hz.size(); ++k)
                v += std::sin(2 * M_PI * hz[k] * static_cast<double>(f) / kRate + static_cast<double>(c + k));
            s[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<float>(level * v / static_cast<double>(hz.size()));
        }
    }
    return s;
}

float Peak(const std::vector<float>& s, size_t from = 0, size_t to = std::numeric_limits<size_t>::max()) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

void ProcessInBlocks(Limiter& l, std::vector<float>& s, int channels, size_t block) {
    const size_t frames = s.size() / static_cast<size_t>(channels);
    for (size_t f = 0; f < frames; f += block)
        l.Process(s.data() + f * static_cast<size_t>(channels), std::min(block, frames - f));
}

}  // namespace

TEST(Limiter, BelowTheCeilingTheMixOnlyComesLater) {
    for (int channels : {1, 2}) {
        const std::vector<float> in = Sines(channels, 4000, 0.85f);
        ASSERT_LT(Peak(in), DefaultLimiterSettings().ceiling);
        std::vector<float> out = in;
        Limiter l(kRate, channels);
        ProcessInBlocks(l, out, channels, 256);
        const size_t lag = static_cast<size_t>(l.LatencyFrames() * channels);
        ASSERT_GT(l.LatencyFrames(), 0);
        for (size_t i = 0; i < lag; ++i) ASSERT_EQ(out[i], 0.0f) << "channels " << channels;
        for (size_t i = lag; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - lag]) << "channels " << channels;
        EXPECT_EQ(l.LimitedFrames(), 0u);
        EXPECT_EQ(l.Gain(), 1.0f);
    }
}

TEST(Limiter, LoudBurstsStayUnderTheCeilingSmoothlyAndTheGainComesBack) {
    // Quiet, then voices piling up to three times full scale (a win's coins over the
    // music), then quiet again.
    const int ch = 2;
    std::vector<float> mix = Sines(ch, kRate * 3 / 2, 0.3f);
    const std::vector<float> burst = Sines(ch, kRate / 4, 3.0f, {440, 587, 880, 1320});
    const size_t at = static_cast<size_t>(kRate / 4) * ch;
    for (size_t i = 0; i < burst.size(); ++i) mix[at + i] += burst[i];
    // A single-sample spike, the hardest case for a limiter without look-ahead.
    mix[static_cast<size_t>(kRate * 6 / 10) * ch] = 5.0f;

    const LimiterSettings set = DefaultLimiterSettings();
    for (size_t block : {size_t{1}, size_t{64}, size_t{1024}}) {
        std::vector<float> out = mix;
        Limiter l(kRate, ch, set);
        float lastGain = 1.0f, biggestStep = 0.0f;
        const size_t frames = out.size() / ch;
        for (size_t f = 0; f < frames; f += block) {
            const size_t n = std::min(block, frames - f);
            l.Process(out.data() + f * ch, n);
            biggestStep = std::max(biggestStep, std::fabs(l.Gain() - lastGain) / static_cast<float>(n));
            lastGain = l.Gain();
        }
        EXPECT_LE(Peak(out), set.ceiling) << "block " << block;
        // Loud, not squashed: the burst still reaches close to the ceiling.
        const size_t lag = static_cast<size_t>(l.LatencyFrames()) * ch;
        EXPECT_GT(Peak(out, at + lag, at + lag + burst.size()), 0.8f * set.ceiling);
        if (block == 1) {
            // The gain glides: from 1 to a third takes the whole look-ahead, not a frame.
            EXPECT_LT(biggestStep, 2.0f / static_cast<float>(l.LatencyFrames()));
        }
        // Well past the release time after the spike, the quiet music is back at full gain.
        EXPECT_GT(l.Gain(), 0.99f);
        const size_t tail = static_cast<size_t>(kRate * 14 / 10) * ch;
        for (size_t i = tail; i < out.size(); ++i) ASSERT_NEAR(out[i], mix[i - lag], 0.01f) << "block " << block;
    }
}

TEST(Limiter, BlockSizesGiveTheSameOutput) {
    const std::vector<float> in = Sines(2, 20000, 2.5f);
    std::vector<float> one = in, big = in;
    Limiter a(kRate, 2), b(kRate, 2);
    ProcessInBlocks(a, one, 2, 1);
    ProcessInBlocks(b, big, 2, 777);
    EXPECT_EQ(one, big);
    EXPECT_GT(a.LimitedFrames(), 0u);
}

TEST(Limiter, BrokenSamplesAreSilencedWithoutPullingTheGainDown) {
    std::vector<float> s = Sines(1, 2000, 0.5f);
    s[100] = std::numeric_limits<float>::quiet_NaN();
    s[200] = std::numeric_limits<float>::infinity();
    const std::vector<float> in = s;
    Limiter l(kRate, 1);
    l.Process(s.data(), s.size());
    const size_t lag = static_cast<size_t>(l.LatencyFrames());
    EXPECT_EQ(s[100 + lag], 0.0f);
    EXPECT_EQ(s[200 + lag], 0.0f);
    EXPECT_EQ(s[300 + lag], in[300]);
    EXPECT_EQ(l.LimitedFrames(), 0u);
}
