/*
 * Drives AudioSource components through an engine whose device is the null back-end, and checks
 * both what the component reports and which voices the device holds. Calls on a source pass to the
 * audio system, which names each voice by a handle, and the device's voice map shows what arrived
 * there. Tests move time by calling Run, in steps of 0.02 s, so positions can be compared to a
 * microsecond. The last two tests reach the same component through the type registry and through
 * prefab JSON.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "AudioTestUtil.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;
using audiotest::NullAudio;
using audiotest::Tone;

namespace {

struct SourceFixture : ::testing::Test {
    // Members are built in declaration order, so the engine and its audio system exist before the
    // object and its source are created, and they outlive the clip pointer.
    NullAudio world;
    GameObject* go = GameObject::Create("Speaker");
    AudioSource* src = go->AddComponent<AudioSource>();
    // At the default rate of 1000 Hz this is 500 samples. Most positions below are measured
    // against its 0.5 s end.
    std::shared_ptr<AudioClip> clip = Tone("Coin", 0.5);
};

TEST_F(SourceFixture, PlayRunsForTheClipLengthThenEnds) {
    src->SetClip(clip);
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_FLOAT_EQ(src->Length(), 0.5f);
    ASSERT_EQ(world.Device().Voices().size(), 1u);
    EXPECT_EQ(world.Device().Voices().begin()->second.clip, "Coin");

    world.Run(0.3);
    EXPECT_NEAR(src->Time(), 0.3, 1e-6);
    EXPECT_TRUE(src->IsPlaying());
    // 15 steps and then 9 make 0.48 s, still inside the clip. The next two steps reach 0.52 s and
    // cross the end.
    world.Run(0.18);
    EXPECT_TRUE(src->IsPlaying());
    world.Run(0.04);  // past 0.5 s
    EXPECT_FALSE(src->IsPlaying());
    // The source can still be asked for its main voice after the end. The handle it gives back
    // simply no longer names a live voice.
    EXPECT_FALSE(world.audio->IsAlive(src->MainVoice()));
    EXPECT_TRUE(world.Device().Voices().empty());
}

TEST_F(SourceFixture, LoopWrapsAndStopEnds) {
    src->SetClip(clip);
    src->SetLoop(true);
    src->Play();
    // 1.3 s is two laps of 0.5 s plus 0.3 s, and Time reports the place within the lap, not the
    // total.
    world.Run(1.3);
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_NEAR(src->Time(), 0.3, 1e-6);
    // The device was asked to loop once, not restarted every lap.
    EXPECT_EQ(world.Device().Started().size(), 1u);
    EXPECT_TRUE(world.Device().Voices().begin()->second.loop);

    // Loop turned off mid-lap: this lap is the last.
    src->SetLoop(false);
    // From 0.3 s this reaches 0.46 s, still in the final lap. The following 0.06 s goes to 0.52 s
    // and ends it.
    world.Run(0.16);
    EXPECT_TRUE(src->IsPlaying());
    world.Run(0.06);
    EXPECT_FALSE(src->IsPlaying());

    src->SetLoop(true);
    src->Play();
    src->Stop();
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_TRUE(world.Device().Voices().empty());
}

TEST_F(SourceFixture, PauseFreezesTimeAndUnPauseResumes) {
    src->SetClip(clip);
    src->Play();
    world.Run(0.2);
    src->Pause();
    // Paused is a third state: IsPlaying is false, yet the handle stays alive and the device keeps
    // its entry, so neither answer alone tells paused from ended.
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_TRUE(world.Device().Voices().begin()->second.paused);
    world.Run(1.0);  // far past the clip's end: a paused voice does not end
    EXPECT_NEAR(src->Time(), 0.2, 1e-6);
    EXPECT_TRUE(world.audio->IsAlive(src->MainVoice()));
    src->UnPause();
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_FALSE(world.Device().Voices().begin()->second.paused);
    world.Run(0.2);
    EXPECT_NEAR(src->Time(), 0.4, 1e-6);
    // Play after Pause starts from the top.
    src->Pause();
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_NEAR(src->Time(), 0.0, 1e-6);
}

// The application in the background: nothing advances or ends, and each voice's own
// pause outlives the device's.
TEST_F(SourceFixture, ADevicePauseFreezesEveryVoiceAndKeepsTheirOwnPause) {
    src->SetClip(clip);
    src->Play();
    auto* other = GameObject::Create("Other")->AddComponent<AudioSource>();
    other->SetClip(Tone("Music", 2.0));
    other->Play();
    // Both sources stand at 0.2 s when the pauses begin. After the device resumes only src moves
    // on, to 0.4 s.
    world.Run(0.2);
    other->Pause();
    world.audio->SetDevicePaused(true);
    world.Run(1.0);  // past the clip's end
    EXPECT_NEAR(src->Time(), 0.2, 1e-6);
    EXPECT_TRUE(world.audio->IsAlive(src->MainVoice()));
    world.audio->SetDevicePaused(false);
    world.Run(0.2);
    EXPECT_NEAR(src->Time(), 0.4, 1e-6);
    EXPECT_FALSE(other->IsPlaying()) << "its own pause holds after the device resumes";
    EXPECT_NEAR(other->Time(), 0.2, 1e-6);
}

TEST_F(SourceFixture, OneShotsOverlapEachOtherAndTheMainClip) {
    auto music = Tone("Music", 2.0);
    src->SetClip(music);
    src->SetLoop(true);
    src->SetVolume(0.5f);
    src->Play();
    src->PlayOneShot(clip, 0.5f);
    world.Run(0.2);
    src->PlayOneShot(clip, 1.0f);
    EXPECT_EQ(src->VoiceCount(), 3u);
    // A multiset, because the order of the voice map does not say which voice is which, and two of
    // the volumes are equal.
    std::multiset<float> volumes;
    for (auto& [id, v] : world.Device().Voices()) volumes.insert(v.volume);
    // Each voice plays at the source volume times its own scale: 0.5 for the music, 0.5 x 0.5 =
    // 0.25 and 0.5 x 1.0 = 0.5 for the one-shots.
    EXPECT_EQ(volumes, (std::multiset<float>{0.25f, 0.5f, 0.5f}));

    // The first one-shot would now be at 0.52 s and the second is at 0.32 s. Another 0.2 s
    // finishes the second as well, leaving the looping music.
    world.Run(0.32);  // the first one-shot has ended, the second has not
    EXPECT_EQ(src->VoiceCount(), 2u);
    world.Run(0.2);
    EXPECT_EQ(src->VoiceCount(), 1u);
    EXPECT_TRUE(src->IsPlaying());

    // Volume and mute reach what is already playing.
    src->PlayOneShot(clip, 0.5f);
    src->SetMute(true);
    // Muted voices stay on the device at zero volume. The two entries expected after unmuting show
    // that this loop did not run over an empty map.
    for (auto& [id, v] : world.Device().Voices()) EXPECT_EQ(v.volume, 0.0f);
    src->SetMute(false);
    src->SetVolume(1.0f);
    volumes.clear();
    for (auto& [id, v] : world.Device().Voices()) volumes.insert(v.volume);
    // The one-shot keeps the scale it was started with, so raising the source volume to 1.0 gives
    // 1.0 x 0.5 = 0.5 beside the music's 1.0.
    EXPECT_EQ(volumes, (std::multiset<float>{0.5f, 1.0f}));

    // Stop takes the one-shots too.
    src->Stop();
    EXPECT_EQ(src->VoiceCount(), 0u);
    EXPECT_TRUE(world.Device().Voices().empty());
}

TEST_F(SourceFixture, OneShotAloneCountsAsPlaying) {
    EXPECT_FALSE(src->IsPlaying());
    src->PlayOneShot(clip);
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_FLOAT_EQ(src->Time(), 0.0f);  // time is the main clip's
    world.Run(0.6);
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(SourceFixture, DestroyAndDisableStopTheirVoices) {
    src->SetClip(clip);
    src->SetLoop(true);
    src->Play();
    src->PlayOneShot(clip);
    go->SetActive(false);
    // The count is taken from the audio system rather than the source, so a voice the source had
    // merely forgotten would still show up here.
    EXPECT_EQ(world.audio->VoiceCount(), 0u);

    // The test never sets play on awake, so this relies on it being on by default. The one-shot
    // does not come back: the two voices counted below are this loop and the other source's
    // one-shot.
    go->SetActive(true);  // play on awake: the loop starts again
    EXPECT_TRUE(src->IsPlaying());
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<AudioSource>();
    second->PlayOneShot(clip);
    EXPECT_EQ(world.audio->VoiceCount(), 2u);

    Object::Destroy(go);
    // One step lets the destruction take place. It is also short enough that the other source's
    // 0.5 s one-shot is still running.
    world.Run(0.02);
    EXPECT_EQ(world.audio->VoiceCount(), 1u);  // only the other source's
    ASSERT_EQ(world.audio->Voices().size(), 1u);
    EXPECT_EQ(world.audio->Voices()[0].owner, second);
}

TEST_F(SourceFixture, ChangingTheClipStopsTheOldOneAndSetTimeSeeks) {
    src->SetClip(clip);
    src->Play();
    src->SetClip(Tone("Other", 1.0));
    EXPECT_FALSE(src->IsPlaying());
    // With no voice playing, the position is kept and the next Play starts from it: 0.75 + 0.2 =
    // 0.95 s.
    src->SetTime(0.75f);
    EXPECT_FLOAT_EQ(src->Time(), 0.75f);
    src->Play();
    world.Run(0.2);
    EXPECT_NEAR(src->Time(), 0.95, 1e-6);
    // Here a voice is running, so the seek moves it at once: 0.1 + 0.1 = 0.2 s.
    src->SetTime(0.1f);
    world.Run(0.1);
    EXPECT_NEAR(src->Time(), 0.2, 1e-6);
    src->SetTime(50.0f);  // clamped to the end: ends on the next frame
    world.Run(0.02);
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(SourceFixture, PitchSpeedsTheClockOfTheVoice) {
    src->SetClip(clip);
    src->SetPitch(2.0f);
    src->Play();
    // At pitch 2 the position moves twice as fast as real time, so 0.2 s gives 0.4 s. A further
    // 0.06 s adds 0.12 s and passes the 0.5 s end.
    world.Run(0.2);
    EXPECT_NEAR(src->Time(), 0.4, 1e-6);
    world.Run(0.06);
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(SourceFixture, VoicesRunOnRealTimeNotTheGameTimeScale) {
    src->SetClip(clip);
    src->Play();
    // A scale of zero stops game time, so a voice driven by scaled time would stay at 0.
    world.engine.SetTimeScale(0.0f);
    world.Run(0.3);
    EXPECT_NEAR(src->Time(), 0.3, 1e-6);
}

TEST_F(SourceFixture, StaleHandlesAreInertAfterTheSlotIsReused) {
    VoiceHandle first = world.audio->Play(clip);
    world.audio->Stop(first);
    VoiceHandle second = world.audio->Play(Tone("Next", 1.0));
    // Both handles name the same slot, so the slot number alone cannot tell the old voice from the
    // new one.
    EXPECT_EQ(first.slot, second.slot);
    EXPECT_FALSE(world.audio->IsAlive(first));
    // Each call through the old handle must leave the new voice alone. A slip would show below as
    // a dead, paused or silent second voice.
    world.audio->SetPaused(first, true);
    world.audio->SetVolume(first, 0.0f);
    world.audio->Stop(first);
    EXPECT_TRUE(world.audio->IsAlive(second));
    EXPECT_FALSE(world.audio->IsPaused(second));
    EXPECT_EQ(world.Device().Voices().begin()->second.volume, 1.0f);
}

TEST_F(SourceFixture, EveryStartIsWrittenToTheEventLog) {
    std::string path = audiotest::TempFile("audio_events.jsonl");
    ASSERT_TRUE(world.engine.Log().Open(path));
    src->SetClip(clip);
    src->SetVolume(0.8f);
    src->SetLoop(true);
    src->Play();
    src->PlayOneShot(Tone("Button", 0.1), 0.5f);
    world.Run(1.2);  // loop laps are not new starts
    // Closed before reading, so that the file is complete.
    world.engine.Log().Close();

    std::ifstream in(path);
    std::vector<nlohmann::json> sounds;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        // Lines of other kinds are passed over, so the count below covers sound starts alone.
        if (j["kind"] == "sound") sounds.push_back(j);
    }
    // Removed before the assertions, since a failing ASSERT returns from the test and would leave
    // the file behind.
    std::remove(path.c_str());
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["name"], "Coin");
    EXPECT_EQ(sounds[0]["data"]["loop"], true);
    EXPECT_NEAR(sounds[0]["data"]["volume"].get<double>(), 0.8, 1e-6);
    EXPECT_EQ(sounds[0]["data"]["source"], "Speaker");
    EXPECT_EQ(sounds[1]["name"], "Button");
    EXPECT_EQ(sounds[1]["data"]["loop"], false);
    // The log holds the resulting volume, source times one-shot scale: 0.8 x 0.5 = 0.4.
    EXPECT_NEAR(sounds[1]["data"]["volume"].get<double>(), 0.4, 1e-6);
}

TEST(AudioTypes, FieldsAndOperationsByName) {
    NullAudio world;
    RegisterCoreTypes();
    RegisterAudioTypes();
    RegisterAudioTypes();  // twice is harmless
    const TypeInfo* t = TypeRegistry::Find("AudioSource");
    ASSERT_NE(t, nullptr);
    for (const char* f : {"clip", "loop", "volume", "pitch", "mute", "playOnAwake"})
        EXPECT_NE(t->FindField(f), nullptr) << f;
    // The exact count also shows that the second registration did not add the fields again. A new
    // field on the component needs this number and the list above changed.
    EXPECT_EQ(t->fields.size(), 6u);

    GameObject* go = GameObject::Create("FromData");
    // Inactive before the component is added, so the fields can be filled in before it awakes.
    go->SetActive(false);
    // A field's address is untyped, so each cast below must match the field's real type exactly.
    // The compiler cannot check it.
    auto* src = static_cast<AudioSource*>(go->AddComponent(*t));
    *static_cast<std::shared_ptr<AudioClip>*>(t->FindField("clip")->address(*src)) = Tone("Win", 1.0);
    *static_cast<bool*>(t->FindField("loop")->address(*src)) = true;
    *static_cast<bool*>(t->FindField("playOnAwake")->address(*src)) = false;
    go->SetActive(true);
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_TRUE(TypeRegistry::Call(*src, "Play"));
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_TRUE(world.audio->Voices()[0].loop);
    EXPECT_TRUE(TypeRegistry::Call(*src, "Pause"));
    EXPECT_FALSE(src->IsPlaying());
}

TEST(AudioTypes, PrefabsNameClipsByResourcePath) {
    NullAudio world;
    RegisterCoreTypes();
    RegisterAssetTypes();
    RegisterAudioTypes();
    // Clip names in the prefab are resolved under this folder and carry no extension. Building the
    // path from the source directory keeps the test independent of the working directory.
    Resources::SetRoot(std::filesystem::path(SNOUT_SOURCE_DIR) / "assets");
    PrefabError err;
    auto prefab = Prefab::Parse(R"({"name": "SoundManager", "components": [{"type": "AudioSource",
        "fields": {"clip": "Sounds/Drawing", "loop": true, "volume": 0.5, "playOnAwake": true}}]})",
                                "Tests/Sound", &err);
    ASSERT_NE(prefab, nullptr) << err.Message();
    GameObject* go = prefab->Instantiate();
    auto* src = go->GetComponent<AudioSource>();
    ASSERT_NE(src, nullptr);
    ASSERT_NE(src->Clip(), nullptr);
    EXPECT_EQ(src->Clip()->Name(), "Drawing");
    EXPECT_FLOAT_EQ(src->Length(), 2.0f);
    EXPECT_TRUE(src->IsPlaying());  // played on awake, with the authored settings
    ASSERT_EQ(world.Device().Voices().size(), 1u);
    EXPECT_TRUE(world.Device().Voices().begin()->second.loop);
    EXPECT_FLOAT_EQ(world.Device().Voices().begin()->second.volume, 0.5f);
    EXPECT_EQ(Resources::Load<AudioClip>("Musics/Music")->Channels(), 2);

    // An unknown clip is refused when the prefab is parsed, before anything is instantiated, and
    // the message has to name the path that failed.
    auto bad = Prefab::Parse(R"({"components": [{"type": "AudioSource", "fields": {"clip": "Sounds/Nope"}}]})",
                             "Tests/BadSound", &err);
    EXPECT_EQ(bad, nullptr);
    EXPECT_NE(err.Message().find("Sounds/Nope"), std::string::npos) << err.Message();
}

}  // namespace
