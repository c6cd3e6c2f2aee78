/*
 * Owns the playing voices and keeps their time by the engine's clock, while a backend produces the
 * sound. Play fills a slot in voices_ and returns a handle of slot and generation; every later
 * call goes through Find, which turns away handles of ended voices. PreUpdate moves the clocks on,
 * frees voices that reached their end and wraps looping ones. Since a voice's position lives here
 * and not in the backend, sounds also run and end with the silent backend, and carry on when the
 * backend is exchanged.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/internal/NullAudioBackend.h"
#include "engine/audio/internal/SdlAudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {
// Read when Get creates the system, so changing it later does not alter a system that already
// exists.
AudioSettings g_defaults;

float ClampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
// The lower bound keeps time moving forward, so an unpaused voice comes to its end; a pitch of 0
// becomes 0.05, a non-finite one 1.
float ClampPitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.05f, 4.0f) : 1.0f; }
}  // namespace

AudioSystem::AudioSystem(const AudioSettings& settings) : master_(ClampVolume(settings.masterVolume)) {
    // May be null; the clock then stands at 0 and nothing is logged.
    engine_ = Engine::CurrentOrNull();
    if (settings.backend == AudioBackendKind::Device) {
        SdlAudioSettings sdl = DefaultSdlAudioSettings();
        sdl.frequency = settings.frequency;
        sdl.bufferFrames = settings.bufferFrames;
        std::string why;
        std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open(sdl, &why);
        if (!device) Debug::LogWarning("audio: " + why + "; sounds play silently");
        // What the device took, so a recording of it can be read back.
        if (device && engine_)
            engine_->Log().Write("audio", "device",
                                 nlohmann::json{{"driver", device->Name()},
                                                {"frequency", device->DeviceFrequency()},
                                                {"channels", device->DeviceChannels()},
                                                {"format", device->SampleFormat()}});
        backend_ = std::move(device);
    }
    // Reached with no backend both when silence was asked for and when the device failed to open,
    // so backend_ is never null after construction.
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

AudioSystem::~AudioSystem() {
    for (auto& v : voices_)
        if (v.used) StopBackend(v);
}

AudioSystem& AudioSystem::Get() {
    Engine& e = Engine::Current();
    if (auto* s = e.GetSystem<AudioSystem>()) return *s;
    return *e.AddSystem<AudioSystem>(g_defaults);
}

void AudioSystem::SetDefaultSettings(const AudioSettings& settings) { g_defaults = settings; }
AudioSettings AudioSystem::DefaultSettings() { return g_defaults; }

// Real time, so voices are timed by the same clock wherever they are advanced.
double AudioSystem::Now() const { return engine_ ? engine_->RealTime() : 0.0; }

// Slots count from 1, leaving 0 for "no voice". If a voice of generation 5 is freed, its slot
// moves to 6, so the old handle no longer matches even when the slot plays something else.
AudioSystem::Voice* AudioSystem::Find(VoiceHandle h) {
    if (!h.slot || h.slot > voices_.size()) return nullptr;
    Voice& v = voices_[h.slot - 1];
    return (v.used && v.generation == h.generation) ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceHandle h) const { return const_cast<AudioSystem*>(this)->Find(h); }

// Starts the device from the voice's present state, so callers bring time, pitch and volume up to
// date first and stop any earlier backend voice.
void AudioSystem::StartBackend(Voice& v) {
    BackendVoice bv;
    bv.clip = v.clip;
    bv.offset = v.time;
    bv.volume = v.volume * master_;
    bv.pitch = v.pitch;
    // A loop asked of the device must start at the top; one that starts inside the
    // clip runs once and is restarted from the top when it wraps.
    bv.loop = v.loop && v.time <= 0;
    // A negative id means the backend did not take the voice. It stays alive and is timed all the
    // same, and the calls below skip the backend for it.
    v.backendId = backend_->Start(bv);
    v.backendLoops = v.backendId >= 0 && bv.loop;
    if (v.backendId >= 0 && v.paused) backend_->SetPaused(v.backendId, true);
}

void AudioSystem::StopBackend(Voice& v) {
    if (v.backendId >= 0) backend_->Stop(v.backendId);
    v.backendId = -1;
    v.backendLoops = false;
}

// Expects a slot in use: freeing one twice would list it twice in free_ and hand it to two voices.
// Raising the generation is what makes all handles to the voice stale.
void AudioSystem::Free(uint32_t index) {
    Voice& v = voices_[index];
    StopBackend(v);
    v.used = false;
    v.clip.reset();
    v.owner = nullptr;
    ++v.generation;
    free_.push_back(index);
    --live_;
}

VoiceHandle AudioSystem::Play(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& s) {
    if (!clip) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(voices_.size());
        voices_.emplace_back();
    }
    // Taken after the slot exists, so growing voices_ cannot invalidate the reference. The slot's
    // generation is left alone, as Free has already raised it.
    Voice& v = voices_[index];
    v.used = true;
    v.clip = clip;
    double len = clip->Length();
    // A start beyond the end is cut to the clip's length; without loop, such a voice is freed at
    // the next PreUpdate.
    v.time = std::isfinite(s.startTime) ? std::clamp(s.startTime, 0.0, len) : 0.0;
    v.lastTick = Now();
    v.volume = ClampVolume(s.volume);
    v.pitch = ClampPitch(s.pitch);
    v.loop = s.loop;
    v.paused = false;
    v.owner = s.owner;
    ++live_;
    StartBackend(v);

    if (engine_) {
        nlohmann::json data{{"volume", v.volume}, {"loop", v.loop}};
        data["source"] = s.owner ? s.owner->gameObject().Name() : std::string();
        engine_->Log().Write("sound", clip->Name(), data);
    }
    return VoiceHandle{index + 1, v.generation};
}

void AudioSystem::Stop(VoiceHandle h) {
    if (Find(h)) Free(h.slot - 1);
}

void AudioSystem::StopAll() {
    for (uint32_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].used) Free(i);
}

void AudioSystem::StopOwnedBy(const Component& owner) {
    if (!live_) return;
    for (uint32_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].used && voices_[i].owner == &owner) Free(i);
}

// Ends the voices of a destroyed component, so that no voice keeps a pointer to an owner that is
// gone. Other objects own no voices.
void AudioSystem::OnDestroyed(Object& object) {
    if (!live_) return;
    if (auto* c = dynamic_cast<Component*>(&object)) StopOwnedBy(*c);
}

// Half a second at pitch 2 adds 1 second of clip time. lastTick moves even while paused, so the
// paused span is not added on resuming.
void AudioSystem::Advance(Voice& v, double now) {
    if (!v.paused && !devicePaused_) v.time += (now - v.lastTick) * v.pitch;
    v.lastTick = now;
}

void AudioSystem::SetDevicePaused(bool paused) {
    if (paused == devicePaused_) return;
    const double now = Now();
    // Bring every voice up to now under the old state, then switch.
    for (Voice& v : voices_)
        if (v.used) Advance(v, now);
    devicePaused_ = paused;
    backend_->SetDevicePaused(paused);
}

void AudioSystem::SetPaused(VoiceHandle h, bool paused) {
    Voice* v = Find(h);
    if (!v || v->paused == paused) return;
    // Must come before the flag changes: the time since the last tick belongs to the old state.
    Advance(*v, Now());
    v->paused = paused;
    if (v->backendId >= 0) backend_->SetPaused(v->backendId, paused);
}

void AudioSystem::SetVolume(VoiceHandle h, float volume) {
    Voice* v = Find(h);
    if (!v) return;
    v->volume = ClampVolume(volume);
    // The backend gets the product, such as 0.5 x 0.4 = 0.2, while the voice keeps its own 0.5 so
    // that a later master change can be worked out afresh.
    if (v->backendId >= 0) backend_->SetVolume(v->backendId, v->volume * master_);
}

void AudioSystem::SetPitch(VoiceHandle h, float pitch) {
    Voice* v = Find(h);
    if (!v) return;
    float p = ClampPitch(pitch);
    if (p == v->pitch) return;
    // The time passed so far is counted at the old pitch before the new one is stored.
    Advance(*v, Now());
    v->pitch = p;
    // The device plays a copy made for one pitch: carry on from here with another.
    StopBackend(*v);
    StartBackend(*v);
}

void AudioSystem::SetLoop(VoiceHandle h, bool loop) {
    // Taken into account when the voice reaches the end of its clip.
    if (Voice* v = Find(h)) v->loop = loop;
}

void AudioSystem::SetTime(VoiceHandle h, double seconds) {
    Voice* v = Find(h);
    if (!v) return;
    double len = v->clip->Length();
    v->time = std::isfinite(seconds) ? std::clamp(seconds, 0.0, len) : 0.0;
    // Without this the next Advance would add the time from before the seek to the new position.
    v->lastTick = Now();
    StopBackend(*v);
    StartBackend(*v);
}

bool AudioSystem::IsAlive(VoiceHandle h) const { return Find(h) != nullptr; }

bool AudioSystem::IsPaused(VoiceHandle h) const {
    const Voice* v = Find(h);
    return v && v->paused;
}

double AudioSystem::Time(VoiceHandle h) const {
    const Voice* v = Find(h);
    if (!v) return 0.0;
    double t = v->time + (v->paused ? 0.0 : (Now() - v->lastTick) * v->pitch);
    double len = v->clip->Length();
    // Also keeps fmod below from dividing by zero for an empty clip.
    if (len <= 0) return 0.0;
    // In a 10 second clip, 23 reads as 3 when looping and as 10 when not.
    if (t >= len) t = v->loop ? std::fmod(t, len) : len;
    return t;
}

const AudioClip* AudioSystem::ClipOf(VoiceHandle h) const {
    const Voice* v = Find(h);
    return v ? v->clip.get() : nullptr;
}

std::vector<AudioSystem::VoiceInfo> AudioSystem::Voices() const {
    std::vector<VoiceInfo> out;
    for (uint32_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        if (!v.used) continue;
        VoiceHandle h{i + 1, v.generation};
        out.push_back({h, v.clip->Name(), Time(h), v.volume, v.pitch, v.loop, v.paused, v.owner});
    }
    return out;
}

void AudioSystem::SetMasterVolume(float volume) {
    master_ = ClampVolume(volume);
    for (auto& v : voices_)
        if (v.used && v.backendId >= 0) backend_->SetVolume(v.backendId, v.volume * master_);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    // Ids belong to the backend that gave them, so every voice is stopped on the old one before it
    // is replaced.
    for (auto& v : voices_)
        if (v.used) StopBackend(v);
    backend_ = std::move(backend);
    // Voices carry on, from where they are, on the new device.
    double now = Now();
    for (auto& v : voices_) {
        if (!v.used) continue;
        Advance(v, now);
        StartBackend(v);
    }
}

void AudioSystem::PreUpdate() {
    double now = Now();
    for (uint32_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.used) continue;
        Advance(v, now);
        double len = v.clip->Length();
        if (v.time < len) continue;
        // An empty clip is freed even when looping, since it has no length to wrap by.
        if (!v.loop || len <= 0) {
            Free(i);
            continue;
        }
        // A voice at 10.02 of 10 seconds goes on from 0.02. When the device loops by itself, this
        // correction of the clock is all that is needed.
        v.time = std::fmod(v.time, len);
        if (!v.backendLoops) {
            // Started inside the clip, or looping was turned on while it played.
            double carry = v.time;
            StopBackend(v);
            // A time of 0 lets StartBackend ask the device to loop, so once it accepts, later
            // wraps need no restart. The carried time is put back afterwards to keep the voice's
            // clock exact.
            v.time = 0;
            StartBackend(v);
            v.time = carry;
        } else if (v.backendId < 0) {
            StartBackend(v);
        }
    }
    backend_->Update();
}

}  // namespace engine

namespace {
// Exists for its initialiser, which gives ProcessState a function that puts the default settings
// back to those of a fresh AudioSettings.
[[maybe_unused]] const bool kAudioOwned = engine::ProcessState::Own(
    "audio settings", [] { engine::AudioSystem::SetDefaultSettings(engine::AudioSettings{}); });
}  // namespace
