#pragma once
// Every voice of the running engine: state and timing kept here for any back-end, so a
// headless run hears nothing and still sees the same voices start, advance and end.
// Voices advance on the real clock (the game's time scale does not slow sound; the
// headless clock is the fixed frame time), at the start of each frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceHandle.h"
#include "engine/core/Engine.h"

namespace engine {

class Component;

enum class AudioBackendKind { Device, Null };

struct AudioSettings {
    // Device: SDL_mixer when a device opens, else the null back-end (with a log line).
    AudioBackendKind backend = AudioBackendKind::Device;
    int frequency = 44100;
    int bufferFrames = 1024;
    float masterVolume = 1.0f;
};

inline AudioSettings DefaultAudioSettings() { return {}; }

struct VoiceSettings {
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // speed and pitch together, 0.05..4
    bool loop = false;
    double startTime = 0;              // seconds into the clip
    const Component* owner = nullptr;  // stops with it; named in the event log
};

inline VoiceSettings DefaultVoiceSettings() { return {}; }

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(const AudioSettings& settings = DefaultSettings());
    ~AudioSystem() override;

    // The current engine's, created on first use with DefaultSettings().
    static AudioSystem& Get();
    // What a lazily created system uses: the application picks Null for headless runs.
    static void SetDefaultSettings(const AudioSettings& settings);
    static AudioSettings DefaultSettings();

    int Order() const override { return 300; }
    void PreUpdate() override;
    void OnDestroyed(Object& object) override;

    // Starts a voice and writes kind "sound" to the event log. Null clip: no voice.
    VoiceHandle Play(const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings = DefaultVoiceSettings());
    void Stop(VoiceHandle voice);
    void StopAll();
    void StopOwnedBy(const Component& owner);
    void SetPaused(VoiceHandle voice, bool paused);
    void SetVolume(VoiceHandle voice, float volume);
    void SetPitch(VoiceHandle voice, float pitch);
    void SetLoop(VoiceHandle voice, bool loop);
    void SetTime(VoiceHandle voice, double seconds);

    bool IsAlive(VoiceHandle voice) const;
    bool IsPaused(VoiceHandle voice) const;
    // Seconds into the clip; 0 for a dead voice.
    double Time(VoiceHandle voice) const;
    const AudioClip* ClipOf(VoiceHandle voice) const;

    struct VoiceInfo {
        VoiceHandle handle;
        std::string clip;
        double time = 0;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        const Component* owner = nullptr;
    };
    std::vector<VoiceInfo> Voices() const;
    size_t VoiceCount() const { return live_; }

    // The application went to the background (or came back): the device falls silent
    // and no voice advances until it resumes; voices keep their own pause.
    void SetDevicePaused(bool paused);
    bool DevicePaused() const { return devicePaused_; }

    float MasterVolume() const { return master_; }
    void SetMasterVolume(float volume);

    AudioBackend& Backend() const { return *backend_; }
    // Stops every voice on the old back-end first.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

private:
    struct Voice {
        uint32_t generation = 1;
        bool used = false;
        std::shared_ptr<AudioClip> clip;
        double time = 0;
        double lastTick = 0;  // real clock when `time` was last brought up to date
        float volume = 1, pitch = 1;
        bool loop = false, paused = false;
        const Component* owner = nullptr;
        int backendId = -1;
        bool backendLoops = false;
    };
    Voice* Find(VoiceHandle h);
    const Voice* Find(VoiceHandle h) const;
    double Now() const;
    void Advance(Voice& v, double now);
    void StartBackend(Voice& v);
    void StopBackend(Voice& v);
    void Free(uint32_t index);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
    float master_ = 1;
    bool devicePaused_ = false;
    Engine* engine_ = nullptr;
};

}  // namespace engine
