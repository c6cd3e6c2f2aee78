/*
 * Drives SoundManager through simulated frames and checks which sounds start, when they start and
 * how loud the music is. Starts are read from the engine's log: an observer adds the name of each
 * "sound" entry to a list, which the tests count. The tests move time by stepping the engine, 0.05
 * s per frame unless told otherwise, so delays and fades can be checked at chosen moments. The
 * last test watches vibration requests in the same way, with an engine of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineTypes.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Preferences.h"
#include "game/Managers.h"
#include "game/audio/AudioClipsHolder.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/core/EventVariables.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameTypes.h"
#include "game/profile/UserConfig.h"

using namespace engine;
using game::SoundManager;
using game::UserConfig;

namespace {

// The real templates and sounds, on the silent back-end; sound starts are read from
// the event log.
class SoundService : public ::testing::Test {
protected:
    // The order matters: the silent back-end and the resource root are set before MakeGameManager
    // and the frames that wake the sound service. The asserts stop a test early when the service,
    // its holder or a clip is missing, since the tests use sm without checking it.
    void SetUp() override {
        engine::ProcessState::Reset();
        Debug::SetConsole(false);
        AudioSettings audio = DefaultAudioSettings();
        audio.backend = AudioBackendKind::Null;
        AudioSystem::SetDefaultSettings(audio);
        UserConfig::Instance().Init();  // a fresh profile: Sound and Music on
        game::RegisterGameTypes();
        Resources::SetRoot(SNOUT_SOURCE_DIR "/assets");
        engine.Log().SetObserver([this](const std::string& kind, const std::string& name) {
            if (kind == "sound") started.push_back(name);
        });
        testing_support::MakeGameManager();
        for (int i = 0; i < 3; ++i) Frame();  // manager, service, holder wake in turn
        sm = SoundManager::instance.Live();
        ASSERT_NE(sm, nullptr);
        ASSERT_NE(sm->Holder(), nullptr);
        ASSERT_NE(sm->GetCatchedAudioClip("Coin"), nullptr);
        // Drops starts logged while the service woke, so the counts begin at zero.
        started.clear();
    }
    void TearDown() override {
        // The observer writes to started, which is declared after engine and therefore destroyed
        // before it, so it has to be removed while both exist.
        engine.Log().SetObserver({});
        engine::ProcessState::Reset();
        Debug::SetConsole(true);
    }
    void Frame(float dt = 0.05f) { engine.Step(dt); }
    void Run(double seconds, float dt = 0.05f) { engine.Run(seconds, dt); }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(started.begin(), started.end(), name));
    }
    float MusicVolume() const { return sm->bgMusic->Volume(); }

    Engine engine;
    SoundManager* sm = nullptr;
    std::vector<std::string> started;
};

}  // namespace

TEST_F(SoundService, RepeatFilterIsPerClipStrictlyAboveATenth) {
    sm->PlaySound("Coin");
    sm->PlaySound("Coin");    // same frame: dropped
    sm->PlaySound("Button");  // another clip is never blocked
    EXPECT_EQ(Count("Coin"), 1);
    EXPECT_EQ(Count("Button"), 1);
    Frame();
    Frame();  // exactly 0.1 s after the first start: still dropped
    // The gap must be greater than 0.1 s, so this request is dropped. The drop does not restart
    // the window: the request at 0.15 s is accepted although it comes only 0.05 s after this one.
    sm->PlaySound("Coin");
    EXPECT_EQ(Count("Coin"), 1);
    Frame();  // 0.15 s
    sm->PlaySound("Coin");
    EXPECT_EQ(Count("Coin"), 2);
    sm->PlaySound("NoSuchSound");
    // Two Coin and one Button; the unknown name added nothing.
    EXPECT_EQ(started.size(), 3u);
}

TEST_F(SoundService, DelayedSoundWaitsRealTimeAndChecksTheSettingWhenDue) {
    engine.SetTimeScale(0);  // real time, not game time
    sm->PlaySound("Win", false, 0.3f);
    Run(0.25);
    EXPECT_EQ(Count("Win"), 0);
    Run(0.1);
    EXPECT_EQ(Count("Win"), 1);

    // The setting is on when the sound is asked for and off when it falls due 0.3 s later.
    sm->PlaySound("Lose", false, 0.3f);
    UserConfig::Instance().SetSound(false);
    Run(0.5);
    EXPECT_EQ(Count("Lose"), 0);
}

TEST_F(SoundService, MediumChannelIsUnfilteredAndOutlivesTheSoundSetting) {
    sm->PlaySoundMedium("Drawing", true);
    // Two calls in one frame give two starts, where PlaySound would have dropped the second.
    sm->PlaySoundMedium("Drawing", true);  // restarts, never filtered
    EXPECT_EQ(Count("Drawing"), 2);
    UserConfig::Instance().SetSound(false);
    Run(3.0);  // longer than the clip: it loops on
    EXPECT_TRUE(sm->sound_medium->IsPlaying());
    sm->PlaySound("Coin");
    sm->PlaySoundMedium("StartDraw");
    EXPECT_EQ(Count("Coin") + Count("StartDraw"), 0) << "new sounds obey the setting";
    sm->PauseSoundMedium();
    EXPECT_FALSE(sm->sound_medium->IsPlaying());
    sm->UnpauseSoundMedium();
    EXPECT_TRUE(sm->sound_medium->IsPlaying());
    sm->StopSoundMedium();
    EXPECT_FALSE(sm->sound_medium->IsPlaying());
    // Stopping also lets go of the clip, so unpausing has nothing left to continue.
    EXPECT_EQ(sm->sound_medium->Clip(), nullptr);
}

TEST_F(SoundService, MusicOffAtStartThenOnFadesInOverOneSecond) {
    UserConfig::Instance().SetMusic(false);
    // With music off the name is still remembered, which lets the later ChangeMusic event start
    // that track.
    sm->PlayBGMusic("Music");
    EXPECT_EQ(sm->bgMusicName, "Music");
    EXPECT_FALSE(sm->bgMusic->IsPlaying());

    UserConfig::Instance().SetMusic(true);
    engine.Events().Emit(game::EventVariables::ChangeMusic, true);
    EXPECT_TRUE(sm->bgMusic->IsPlaying());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
    // The fade rises in a straight line over one second, so half a second gives 0.5.
    Run(0.5);
    EXPECT_NEAR(MusicVolume(), 0.5f, 1e-4);
    Run(0.5);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);
    EXPECT_FALSE(sm->fadeInning);

    // Asking again while it plays changes nothing audible.
    int starts = Count("Music");
    sm->PlayBGMusic("Music");
    EXPECT_EQ(Count("Music"), starts);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);
}

TEST_F(SoundService, OffAndOnWithinTheFadeOutKeepsPlayingAtTheReachedVolume) {
    sm->PlayBGMusic("Music");
    Run(1.0);
    ASSERT_FLOAT_EQ(MusicVolume(), 1.0f);
    // Only the event is sent; the Music setting stays on, so the PlayBGMusic call further down may
    // start the track again.
    engine.Events().Emit(game::EventVariables::ChangeMusic, false);
    Run(0.4);
    EXPECT_NEAR(MusicVolume(), 0.6f, 1e-4);
    // Turning music on during the fade-out stops the fade but does not raise the volume: 1.0 less
    // 0.4 s of fading leaves 0.6, and it is still 0.6 a second later.
    engine.Events().Emit(game::EventVariables::ChangeMusic, true);
    Run(1.0);
    EXPECT_TRUE(sm->bgMusic->IsPlaying());
    EXPECT_NEAR(MusicVolume(), 0.6f, 1e-4);

    // A finished fade-out stops the track; playing it again starts over with a fade-in.
    engine.Events().Emit(game::EventVariables::ChangeMusic, false);
    Run(1.05);
    EXPECT_FALSE(sm->bgMusic->IsPlaying());
    sm->PlayBGMusic("Music");
    EXPECT_TRUE(sm->bgMusic->IsPlaying());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
    EXPECT_TRUE(sm->fadeInning);
}

TEST_F(SoundService, InitInstanceKeepsTheOneService) {
    // Asking again returns the service woken in SetUp; a second object would show up in the count
    // below.
    EXPECT_EQ(SoundManager::InitInstance(nullptr), sm);
    EXPECT_EQ(GameObject::FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(sm->transform().Parent(), &game::GameManager::Instance()->transform());
}

TEST(Vibration, TimedRequestsFollowTheSettingAndTheWindow) {
    engine::ProcessState::Reset();
    Engine engine;
    UserConfig::Instance().Init();
    std::vector<std::string> calls;
    engine.Log().SetObserver([&](const std::string& kind, const std::string& name) {
        if (kind == "vibration") calls.push_back(name);
    });
    UserConfig::Instance().SetVibrate(false);
    game::Vibration::Vibrate(int64_t{50});
    EXPECT_TRUE(calls.empty());
    UserConfig::Instance().SetVibrate(true);
    game::Vibration::Vibrate(int64_t{50});
    // The engine is not stepped between the calls, so the request for 50 is still running for
    // both. 40 would end sooner and is dropped; 80 would end later, which gives the cancel and the
    // new start.
    game::Vibration::Vibrate(int64_t{40});  // inside the window, not longer: ignored
    game::Vibration::Vibrate(int64_t{80});  // longer: cancels and replaces
    EXPECT_EQ(calls, (std::vector<std::string>{"vibrate", "cancel", "vibrate"}));
    engine.Log().SetObserver({});
    engine::ProcessState::Reset();
}
