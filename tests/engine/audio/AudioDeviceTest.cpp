#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "AudioTestUtil.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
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
    std::string path = ::testing::TempDir() + "audio_fallback.jsonl";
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
