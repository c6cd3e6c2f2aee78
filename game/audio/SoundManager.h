#pragma once
// The sound service: background music with one-second fades, sound effects by name on
// one shared source (a start of the same clip within 0.1 s of the last is dropped),
// and the "medium" channel for one sound that may loop and pause (the dog's drawing).
// It obeys the profile's Music and Sound settings and listens to "ChangeMusic".
// Built from the template "SoundManager"; reached through `SoundManager::instance`.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/EventBus.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace game {

class AudioClipsHolder;

class SoundManager : public engine::Component {
public:
    static void RegisterType();
    // Authored sources.
    engine::Ref<engine::AudioSource> bgMusic;
    engine::Ref<engine::AudioSource> sound;
    engine::Ref<engine::AudioSource> sound_medium;

    std::string bgMusicName;
    static constexpr float MIN_INTERVAL = 0.1f;
    bool fadeInning = false;
    bool fadeOuting = false;
    float fadeInOutTimeMax = 1.0f;
    float fadeInOutTime = 0.0f;
    float volume = 1.0f;

    static engine::Ref<SoundManager> instance;

    // Creates the service from the template "SoundManager" under `parent` when none
    // lives; returns the live one (null when the template is missing).
    static SoundManager* InitInstance(engine::Transform* parent);

    void PlayBGMusic(const std::string& name, bool loop = true, bool overrideMode = true);
    void StopBGMusic();
    void ResumeBGMusic();
    void SetBGVol(float vol);
    float GetBGVol() const;
    void PlayOrderedBgm(std::vector<std::string> music);
    void StopOrderedBgm();

    std::shared_ptr<engine::AudioClip> GetCatchedAudioClip(const std::string& name) const;
    void PlaySound(const std::string& name, bool loop = false, float delay = 0.0f, float volumeScale = 1.0f);
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, bool loop = false, float delay = 0.0f,
                   float volumeScale = 1.0f);
    void PlaySoundMedium(const std::string& name, bool loop = false, float volumeScale = 1.0f);
    void PauseSoundMedium();
    void UnpauseSoundMedium();
    void StopSoundMedium();

    AudioClipsHolder* Holder() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine DelayedSound(std::shared_ptr<engine::AudioClip> clip, float delay, float volumeScale);
    engine::Routine OrderedBgm(std::vector<std::string> music);
    std::shared_ptr<engine::AudioClip> LoadMusicClip(const std::string& name) const;

    // When each clip last started on `sound`, on the game clock, by clip identity.
    std::unordered_map<uintptr_t, double> _startTimes;
    engine::RoutineHandle orderBgm;
    engine::Ref<engine::Component> audioClipHolder;  // an AudioClipsHolder
    engine::ListenerId changeMusic_;
};

}  // namespace game
