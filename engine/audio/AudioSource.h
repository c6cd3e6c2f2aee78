#pragma once
// A sound player on a game object: one main clip (played, looped, paused, sought) and
// any number of overlapping one-shots. Stopping, pausing and disabling the source
// take its one-shots along. Fields set by name from prefab data take effect at the
// next Play; the setters apply at once to what is playing.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceHandle.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    // A different clip stops the main clip (one-shots go on).
    void SetClip(std::shared_ptr<AudioClip> value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    float Volume() const { return volume; }
    void SetVolume(float value);
    float Pitch() const { return pitch; }
    void SetPitch(float value);
    bool Mute() const { return mute; }
    void SetMute(bool value);
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    // The main clip from the beginning (or from SetTime's position), restarting it.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever plays here, at volumeScale x Volume().
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

    // Some voice of this source sounds (paused ones do not).
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    // Position of the main clip in seconds; set while stopped, it is where Play starts.
    float Time() const;
    void SetTime(float seconds);
    // Length of the main clip in seconds (0 without one).
    float Length() const { return clip ? static_cast<float>(clip->Length()) : 0.0f; }
    VoiceHandle MainVoice() const { return main_; }
    // Live voices: the main clip and the one-shots still sounding.
    size_t VoiceCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend void RegisterAudioTypes();
    float EffectiveVolume(float scale) const;
    void PruneOneShots() const;
    void ApplyVolume();

    // Authored fields, by these names.
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool playOnAwake = true;

    VoiceHandle main_;
    struct OneShot {
        VoiceHandle voice;
        float scale;
    };
    mutable std::vector<OneShot> oneShots_;
    float startAt_ = 0;  // where the next Play starts
    bool paused_ = false;
};

}  // namespace engine
