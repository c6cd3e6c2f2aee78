/*
 * Keeps one main voice and a list of one-shot voices in AudioSystem on behalf of a component. Play
 * and PlayOneShot copy the authored fields into voice settings and store the returned handles; the
 * setters and pause calls pass changes on through those handles. A voice may end by itself in the
 * system, so one-shot handles are pruned before they are used or counted. Without an engine or
 * audio system, the setters still update the fields and have no voice to reach.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Nothing to stop when no system was ever made (and none must be made for that).
AudioSystem* Existing() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSystem<AudioSystem>() : nullptr;
}
}  // namespace

// Clamps `volume` again because prefab data can set the field without SetVolume. Volume 0.5 at
// scale 1.5 gives 0.75, 0.8 at scale 2 is cut to 1, and a non-finite product gives silence.
float AudioSource::EffectiveVolume(float scale) const {
    if (mute) return 0.0f;
    float v = std::clamp(volume, 0.0f, 1.0f) * scale;
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// Const because the const queries call it, which is why oneShots_ is mutable. With no system,
// every handle is dropped.
void AudioSource::PruneOneShots() const {
    AudioSystem* sys = Existing();
    std::erase_if(oneShots_, [&](const OneShot& o) { return !sys || !sys->IsAlive(o.voice); });
}

void AudioSource::ApplyVolume() {
    AudioSystem* sys = Existing();
    if (!sys) return;
    sys->SetVolume(main_, EffectiveVolume(1.0f));
    PruneOneShots();
    // Each one-shot's volume is worked out anew from its stored scale, so a mute can be undone
    // without losing it.
    for (auto& o : oneShots_) sys->SetVolume(o.voice, EffectiveVolume(o.scale));
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    if (value == clip) return;
    if (AudioSystem* sys = Existing()) sys->Stop(main_);
    // The start position goes along with the handle, since it was chosen for the old clip.
    main_ = {};
    startAt_ = 0;
    clip = std::move(value);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    if (AudioSystem* sys = Existing()) sys->SetLoop(main_, value);
}

void AudioSource::SetVolume(float value) {
    volume = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    ApplyVolume();
}

// The field keeps the value as given; the system clamps the voice's own pitch. One-shots already
// sounding keep the pitch they began with.
void AudioSource::SetPitch(float value) {
    pitch = value;
    if (AudioSystem* sys = Existing()) sys->SetPitch(main_, value);
}

void AudioSource::SetMute(bool value) {
    mute = value;
    ApplyVolume();
}

// Does nothing without a clip or while the source is inactive. Otherwise it creates the audio
// system if there is none yet.
void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    AudioSystem& sys = AudioSystem::Get();
    sys.Stop(main_);
    VoiceSettings s = DefaultVoiceSettings();
    s.volume = EffectiveVolume(1.0f);
    s.pitch = pitch;
    s.loop = loop;
    s.startTime = startAt_;
    s.owner = this;
    // Used up by this Play, after being copied into the settings, so the next one starts at the
    // beginning unless SetTime is called again.
    startAt_ = 0;
    main_ = sys.Play(clip, s);
    // Play after Pause starts afresh; the paused one-shots are let go.
    if (paused_) {
        PruneOneShots();
        for (auto& o : oneShots_) sys.SetPaused(o.voice, false);
        paused_ = false;
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    AudioSystem& sys = AudioSystem::Get();
    VoiceSettings s = DefaultVoiceSettings();
    // A negative or non-finite scale plays silently; the voice is still created.
    s.volume = EffectiveVolume(std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f);
    s.pitch = pitch;
    s.owner = this;
    PruneOneShots();
    oneShots_.push_back({sys.Play(oneShot, s), volumeScale});
}

void AudioSource::Stop() {
    // A handle whose voice has already ended is ignored by the system, so no pruning is needed
    // before the list is cleared.
    if (AudioSystem* sys = Existing()) {
        sys->Stop(main_);
        for (auto& o : oneShots_) sys->Stop(o.voice);
    }
    main_ = {};
    oneShots_.clear();
    startAt_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    AudioSystem* sys = Existing();
    if (!sys) return;
    // Set only when a system exists; without one there is nothing to pause and IsPaused stays as
    // it was.
    paused_ = true;
    sys->SetPaused(main_, true);
    PruneOneShots();
    for (auto& o : oneShots_) sys->SetPaused(o.voice, true);
}

void AudioSource::UnPause() {
    paused_ = false;
    AudioSystem* sys = Existing();
    if (!sys) return;
    sys->SetPaused(main_, false);
    PruneOneShots();
    for (auto& o : oneShots_) sys->SetPaused(o.voice, false);
}

bool AudioSource::IsPlaying() const {
    AudioSystem* sys = Existing();
    if (!sys) return false;
    if (sys->IsAlive(main_) && !sys->IsPaused(main_)) return true;
    PruneOneShots();
    // Pruning has just removed the ended voices, so being unpaused is enough to count as playing.
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& o) { return !sys->IsPaused(o.voice); });
}

float AudioSource::Time() const {
    AudioSystem* sys = Existing();
    if (sys && sys->IsAlive(main_)) return static_cast<float>(sys->Time(main_));
    return startAt_;
}

// Seeks the live voice, or else stores the start for the next Play. On a 10 second clip 12 becomes
// 10; without a clip the length is 0, and so is the result.
void AudioSource::SetTime(float seconds) {
    float len = Length();
    float t = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, len) : 0.0f;
    AudioSystem* sys = Existing();
    if (sys && sys->IsAlive(main_))
        sys->SetTime(main_, t);
    else
        startAt_ = t;
}

size_t AudioSource::VoiceCount() const {
    AudioSystem* sys = Existing();
    if (!sys) return 0;
    PruneOneShots();
    return oneShots_.size() + (sys->IsAlive(main_) ? 1 : 0);
}

// Runs at every enabling, not just the first, so a source switched off and on again plays from the
// start: OnDisable has cleared its position.
void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
