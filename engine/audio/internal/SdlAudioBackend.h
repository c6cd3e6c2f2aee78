#pragma once
// The real device, through SDL_mixer. Each voice takes a mixer channel (more are
// allocated when all are busy); a clip is converted to the device format once per
// pitch and shared by the voices that play it; a streamed clip (music) is decoded as its
// channel plays, by an effect on a looping silent chunk, so the channel's volume, pause
// and halt work as for any other voice. The mix is summed in float, so voices
// that add up past full scale do not wrap or clip there; every voice is turned down by
// the headroom, and a limiter on the summed mix keeps it under its ceiling.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Limiter.h"

struct Mix_Chunk;

namespace engine {

struct SdlAudioSettings {
    int frequency = 44100;
    int channels = 2;
    int bufferFrames = 1024;  // about 23 ms at 44.1 kHz
    int initialVoices = 16;
    // Gain of every voice into the mix: room for several loud sounds at once.
    float headroom = 0.6f;
    bool limit = true;
    LimiterSettings limiter = DefaultLimiterSettings();
};

inline SdlAudioSettings DefaultSdlAudioSettings() { return {}; }

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the device; null with the reason when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(const SdlAudioSettings& settings, std::string* error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string Name() const override;
    int Start(const BackendVoice& voice) override;
    void Stop(int id) override;
    void SetPaused(int id, bool paused) override;
    void SetVolume(int id, float volume) override;
    void SetDevicePaused(bool paused) override;
    void Update() override;

    int ChannelCount() const { return static_cast<int>(channels_.size()); }
    int DeviceFrequency() const { return frequency_; }
    int DeviceChannels() const { return deviceChannels_; }
    // The mixer's sample format: "s16", "f32" or "other".
    std::string SampleFormat() const;
    size_t CachedBuffers() const { return buffers_.size(); }
    // Voices decoding a streamed clip as they play.
    size_t StreamingVoices() const;
    // Null when the mix is not limited.
    const Limiter* MixLimiter() const { return limiter_.get(); }

    struct Stream;  // a streamed voice's decoder (public for the mixer's effect callback)

private:
    SdlAudioBackend() = default;
    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        std::vector<uint8_t> data;
        int users = 0;
    };
    struct Channel {
        Mix_Chunk* chunk = nullptr;
        uint64_t buffer = 0;
        bool busy = false;
        bool paused = false;             // by its voice
        std::shared_ptr<Stream> stream;  // streamed clips: the decoder the channel's effect reads
    };
    int StartStream(const BackendVoice& voice);
    int FreeChannel();
    Buffer* Prepare(const AudioClip& clip, float pitch, const std::shared_ptr<AudioClip>& owner, uint64_t& key);
    void Release(int id);
    int ChannelVolume(float volume) const;

    std::map<uint64_t, Buffer> buffers_;
    std::vector<Channel> channels_;
    int frequency_ = 0;
    int deviceChannels_ = 0;
    uint16_t format_ = 0;
    bool devicePaused_ = false;
    std::string driver_;
    float headroom_ = 1.0f;
    std::unique_ptr<Limiter> limiter_;  // used by the audio thread while installed
    std::vector<uint8_t> silence_;      // what a streamed voice's channel plays under its effect
    Mix_Chunk* silentChunk_ = nullptr;
};

}  // namespace engine
