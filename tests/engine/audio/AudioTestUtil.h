#pragma once
// Shared helpers of the audio tests: an engine with the silent back-end and clips made
// to measure.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/internal/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "tools/soundsynth/VorbisEncoder.h"

namespace audiotest {

// A file in the test folder of this process's own: runs in other checkouts of the tree may
// share the folder.
inline std::string TempFile(const std::string& name) {
    return ::testing::TempDir() + std::to_string(getpid()) + "-" + name;
}

// A clip of `seconds` of a quiet tone at 1 kHz sample rate (small and exact).
inline std::shared_ptr<engine::AudioClip> Tone(const std::string& name, double seconds, int rate = 1000) {
    std::vector<int16_t> s(static_cast<size_t>(std::lround(seconds * rate)));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(1000 * std::sin(0.3 * static_cast<double>(i)));
    return engine::AudioClip::FromSamples(name, rate, 1, std::move(s));
}

// An Ogg Vorbis file of a 330 Hz tone at 0.4 of full scale, encoded in memory.
inline std::vector<uint8_t> OggTone(int rate, int channels, int frames) {
    std::vector<std::vector<float>> tone(static_cast<size_t>(channels),
                                         std::vector<float>(static_cast<size_t>(frames)));
    for (auto& channel : tone)
        for (int i = 0; i < frames; ++i)
            channel[static_cast<size_t>(i)] = 0.4f * static_cast<float>(std::sin(2 * M_PI * 330.0 * i / rate));
    std::string error;
    const std::vector<unsigned char> out = synth::EncodeOggVorbis(tone, rate, 0.4f, "test", error, 7);
    return {out.begin(), out.end()};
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
