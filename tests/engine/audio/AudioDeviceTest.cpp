#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "AudioTestUtil.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/SdlAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

using namespace engine;
using audiotest::Tone;

namespace {

// Sets an environment variable for the scope of a test.
struct EnvVar {
    std::string name;
    std::string old;
    bool had;
    EnvVar(const char* n, const char* value) : name(n) {
        const char* o = std::getenv(n);
        had = o != nullptr;
        if (o) old = o;
        setenv(n, value, 1);
    }
    ~EnvVar() {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

TEST(AudioDevice, WithoutADeviceTheSystemFallsBackToSilenceAndSaysSo) {
    EnvVar driver("SDL_AUDIODRIVER", "no_such_driver");
    Engine engine;
    std::string path = audiotest::TempFile("audio_fallback.jsonl");
    ASSERT_TRUE(engine.Log().Open(path));
    Debug::SetConsole(false);
    AudioSystem& audio = AudioSystem::Get();  // lazily made, device wanted
    Debug::SetConsole(true);
    engine.Log().Close();
    EXPECT_TRUE(audio.Backend().IsNull());

    std::ifstream in(path);
    bool said = false;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["kind"] == "log" && j["name"].get<std::string>().find("audio") != std::string::npos) said = true;
    }
    std::remove(path.c_str());
    EXPECT_TRUE(said);

    // Silent, but the state and timing are all there.
    GameObject* go = GameObject::Create("Speaker");
    auto* src = go->AddComponent<AudioSource>();
    src->PlayOneShot(Tone("Coin", 0.1));
    EXPECT_TRUE(src->IsPlaying());
    for (int i = 0; i < 6; ++i) engine.Step(0.02f);
    EXPECT_FALSE(src->IsPlaying());
}

TEST(AudioDevice, MixerBackendPlaysOnTheDummyDriverAndGrowsChannels) {
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    auto backend = SdlAudioBackend::Open(DefaultSdlAudioSettings(), &error);
    ASSERT_NE(backend, nullptr) << error;
    EXPECT_EQ(backend->Name(), "sdl:dummy");
    int initial = backend->ChannelCount();

    auto clip = Tone("Coin", 0.5, 22050);
    std::vector<int> ids;
    for (int i = 0; i < initial + 4; ++i) {
        BackendVoice v;
        v.clip = clip;
        v.volume = 0.5f;
        v.pitch = i % 2 ? 1.5f : 1.0f;
        v.offset = i % 3 ? 0.0 : 0.25;
        ids.push_back(backend->Start(v));
        ASSERT_GE(ids.back(), 0) << "voice " << i;
    }
    EXPECT_GT(backend->ChannelCount(), initial);
    EXPECT_EQ(backend->CachedBuffers(), 2u);  // one copy per pitch
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "two voices on one channel";

    backend->SetPaused(ids[0], true);
    backend->SetVolume(ids[1], 0.1f);
    for (int id : ids) backend->Stop(id);
    backend->Stop(ids[0]);  // twice, and out of range: harmless
    backend->Stop(9999);

    // A stopped channel is taken again before the mixer grows.
    int channels = backend->ChannelCount();
    BackendVoice v;
    v.clip = clip;
    int again = backend->Start(v);
    EXPECT_GE(again, 0);
    EXPECT_EQ(backend->ChannelCount(), channels);
    // Starting past the end of the clip plays nothing.
    v.offset = 1.0;
    EXPECT_EQ(backend->Start(v), -1);

    backend->Update();
    EXPECT_EQ(backend->CachedBuffers(), 2u);  // the clip lives on
    clip.reset();
    v.clip.reset();
    backend->Stop(again);
    backend->Update();
    EXPECT_EQ(backend->CachedBuffers(), 0u);  // released with the clip
}

// Loud voices together, recorded by SDL's disk driver: what reaches the speaker.
TEST(AudioDevice, LoudVoicesTogetherNeverReachFullScale) {
    const std::string file = audiotest::TempFile("audio_mix.raw");
    EnvVar driver("SDL_AUDIODRIVER", "disk");
    EnvVar out("SDL_DISKAUDIOFILE", file.c_str());
    EnvVar delay("SDL_DISKAUDIODELAY", "0");
    // Full-scale square-ish tones, each as loud as a clip can be.
    auto loud = [](const char* name, double hz) {
        std::vector<int16_t> s(22050 / 4);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = std::sin(2 * M_PI * hz * static_cast<double>(i) / 22050) >= 0 ? 32767 : -32768;
        return AudioClip::FromSamples(name, 22050, 1, std::move(s));
    };
    SdlAudioSettings settings = DefaultSdlAudioSettings();
    settings.bufferFrames = 512;
    {
        std::string error;
        auto backend = SdlAudioBackend::Open(settings, &error);
        ASSERT_NE(backend, nullptr) << error;
        ASSERT_EQ(backend->SampleFormat(), "f32");
        ASSERT_NE(backend->MixLimiter(), nullptr);
        for (auto [name, hz] : {std::pair{"Coin", 440.0}, {"Win", 554.0}, {"Complete", 660.0}, {"Roar", 110.0}}) {
            BackendVoice v;
            v.clip = loud(name, hz);
            ASSERT_GE(backend->Start(v), 0);
        }
        // The disk driver writes as fast as it is asked without a delay: wait until the
        // whole quarter second (and more) is in the file.
        for (int i = 0; i < 200 && std::ifstream(file, std::ios::ate).tellg() < 44100 * 8; ++i) SDL_Delay(10);
        EXPECT_GT(backend->MixLimiter()->LimitedFrames(), 0u);
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> mix;
    for (float x; in.read(reinterpret_cast<char*>(&x), sizeof x);) mix.push_back(x);
    std::remove(file.c_str());
    ASSERT_GT(mix.size(), 44100u / 2);
    float peak = 0;
    for (float x : mix) peak = std::max(peak, std::fabs(x));
    EXPECT_LE(peak, settings.limiter.ceiling);
    EXPECT_GT(peak, 0.5f * settings.limiter.ceiling);  // limited, not silenced
}

// A streamed clip, recorded by the disk driver: decoded as it plays, at the voice's
// volume through the headroom, looping without a gap; stopping it frees its decoder.
TEST(AudioDevice, StreamedMusicPlaysLoopsAndStops) {
    const std::string file = audiotest::TempFile("audio_stream.raw");
    EnvVar driver("SDL_AUDIODRIVER", "disk");
    EnvVar out("SDL_DISKAUDIOFILE", file.c_str());
    EnvVar delay("SDL_DISKAUDIODELAY", "0");
    const int rate = 8000;
    const int frames = static_cast<int>(AudioClip::kStreamSeconds * rate) + rate;  // 9 s
    std::string error;
    auto music = AudioClip::Decode(audiotest::OggTone(rate, 2, frames), "Music", &error);
    ASSERT_NE(music, nullptr) << error;
    ASSERT_TRUE(music->Streamed());
    SdlAudioSettings settings = DefaultSdlAudioSettings();
    int deviceRate = 0;
    {
        auto backend = SdlAudioBackend::Open(settings, &error);
        ASSERT_NE(backend, nullptr) << error;
        ASSERT_EQ(backend->SampleFormat(), "f32");
        deviceRate = backend->DeviceFrequency();
        BackendVoice v;
        v.clip = music;
        v.loop = true;
        v.volume = 0.5f;
        int id = backend->Start(v);
        ASSERT_GE(id, 0);
        EXPECT_EQ(backend->StreamingVoices(), 1u);
        EXPECT_EQ(backend->CachedBuffers(), 0u);  // nothing decoded whole
        // Past the first lap: 12 s of stereo float (the driver may write silence before the
        // voice starts, more so on a loaded machine).
        const long want = static_cast<long>(deviceRate) * 2 * 4 * 12;
        for (int i = 0; i < 1000 && std::ifstream(file, std::ios::ate).tellg() < want; ++i) SDL_Delay(10);
        backend->Stop(id);
        EXPECT_EQ(backend->StreamingVoices(), 0u);
        v.offset = 9.5;  // past the end: nothing to play
        EXPECT_EQ(backend->Start(v), -1);
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> mix;
    for (float x; in.read(reinterpret_cast<char*>(&x), sizeof x);) mix.push_back(x);
    std::remove(file.c_str());
    ASSERT_GT(mix.size(), static_cast<size_t>(deviceRate) * 2 * 12);
    // Time is counted from the first sound: the silence written before the voice started
    // depends on how soon this thread ran.
    size_t onset = 0;
    while (onset < mix.size() && std::fabs(mix[onset]) < 0.01f) ++onset;
    onset -= onset % 2;
    ASSERT_LT(onset, static_cast<size_t>(deviceRate) * 2) << "no sound in the first second";
    // Every 100 ms window of the first 11 s sounds at the tone's level, across the loop.
    const float level = 0.4f * 0.5f * settings.headroom;
    const size_t window = static_cast<size_t>(deviceRate) / 10 * 2;
    for (size_t w = 1; w < 110; ++w) {
        float peak = 0;
        for (size_t i = onset + w * window; i < onset + (w + 1) * window; ++i) peak = std::max(peak, std::fabs(mix[i]));
        ASSERT_NEAR(peak, level, 0.1f * level) << "window at " << w / 10.0 << " s";
    }
}

TEST(AudioDevice, SourcesDriveTheMixerThroughTheSystem) {
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    Engine engine;
    AudioSystem* audio = engine.AddSystem<AudioSystem>(DefaultAudioSettings());
    ASSERT_FALSE(audio->Backend().IsNull());
    GameObject* go = GameObject::Create("Music");
    auto* src = go->AddComponent<AudioSource>();
    src->SetClip(Tone("Music", 0.3, 22050));
    src->SetLoop(true);
    src->Play();
    src->PlayOneShot(Tone("Coin", 0.1, 22050));
    src->SetPitch(1.2f);
    src->Pause();
    src->UnPause();
    for (int i = 0; i < 20; ++i) engine.Step(0.02f);
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_EQ(src->VoiceCount(), 1u);
    // Out of focus the mixer stops; a voice started meanwhile waits for the resume.
    audio->SetDevicePaused(true);
    src->PlayOneShot(Tone("Coin", 0.1, 22050));
    for (int i = 0; i < 10; ++i) engine.Step(0.02f);
    audio->SetDevicePaused(false);
    EXPECT_TRUE(src->IsPlaying());
    Object::Destroy(go);
    engine.Step(0.02f);
    EXPECT_EQ(audio->VoiceCount(), 0u);
}

}  // namespace
