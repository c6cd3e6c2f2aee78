#pragma once
// Shared helpers of the audio tests: an engine with the silent back-end and clips made
// to measure.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/internal/NullAudioBackend.h"
#include "engine/core/Engine.h"

namespace audiotest {

// A clip of `seconds` of a quiet tone at 1 kHz sample rate (small and exact).
inline std::shared_ptr<engine::AudioClip> Tone(const std::string& name, double seconds, int rate = 1000) {
    std::vector<int16_t> s(static_cast<size_t>(std::lround(seconds * rate)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(1000 * std::sin(0.3 * static_cast<double>(i)));
    return engine::AudioClip::FromSamples(name, rate, 1, std::move(s));
}

// An engine whose audio system plays through the null back-end.
struct NullAudio {
    engine::Engine engine;
    engine::AudioSystem* audio;
    NullAudio() {
        engine::AudioSettings s = engine::DefaultAudioSettings();
        s.backend = engine::AudioBackendKind::Null;
        audio = engine.AddSystem<engine::AudioSystem>(s);
    }
    engine::NullAudioBackend& Device() { return static_cast<engine::NullAudioBackend&>(audio->Backend()); }
    // Frames of 1/50 s, so times are exact in binary-friendly steps of 0.02 s.
    void Run(double seconds) {
        for (long i = std::lround(seconds / 0.02); i > 0; --i) engine.Step(0.02f);
    }
};

}  // namespace audiotest
