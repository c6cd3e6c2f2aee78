#include "engine/audio/internal/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Runs on the audio thread after the voices are summed, before the device converts.
void LimitMix(void* udata, Uint8* stream, int len) {
    auto* limiter = static_cast<Limiter*>(udata);
    const size_t frameBytes = sizeof(float) * static_cast<size_t>(limiter->Channels());
    limiter->Process(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / frameBytes);
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const SdlAudioSettings& settings, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio driver: ") + SDL_GetError();
        return nullptr;
    }
    const int allow = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    // Float: SDL sums float voices without clamping, so the limiter sees the true peak.
    if (Mix_OpenAudioDevice(settings.frequency, AUDIO_F32SYS, settings.channels, settings.bufferFrames, nullptr,
                            allow) != 0) {
        if (error) *error = std::string("cannot open the audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    int freq = 0, chans = 0;
    Uint16 fmt = 0;
    Mix_QuerySpec(&freq, &fmt, &chans);
    b->frequency_ = freq;
    b->format_ = fmt;
    b->deviceChannels_ = chans;
    const char* driver = SDL_GetCurrentAudioDriver();
    b->driver_ = driver ? driver : "?";
    b->headroom_ = std::isfinite(settings.headroom) ? std::clamp(settings.headroom, 0.0f, 1.0f) : 1.0f;
    if (settings.limit && fmt == AUDIO_F32SYS) {
        b->limiter_ = std::make_unique<Limiter>(freq, chans, settings.limiter);
        Mix_SetPostMix(LimitMix, b->limiter_.get());
    }
    int n = std::max(1, settings.initialVoices);
    Mix_AllocateChannels(n);
    b->channels_.resize(static_cast<size_t>(n));
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_SetPostMix(nullptr, nullptr);  // waits for the audio thread; the limiter may then go
    Mix_HaltChannel(-1);
    for (auto& c : channels_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    channels_.clear();
    buffers_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioBackend::Name() const { return "sdl:" + driver_; }

std::string SdlAudioBackend::SampleFormat() const {
    if (format_ == AUDIO_S16SYS) return "s16";
    if (format_ == AUDIO_F32SYS) return "f32";
    return "other";
}

SdlAudioBackend::Buffer* SdlAudioBackend::Prepare(const AudioClip& clip, float pitch,
                                                  const std::shared_ptr<AudioClip>& owner, uint64_t& key) {
    // Pitch in hundredths: close pitches share one converted copy.
    int cents = static_cast<int>(std::lround(pitch * 100.0f));
    key = (static_cast<uint64_t>(clip.Id()) << 16) | static_cast<uint64_t>(cents & 0xffff);
    if (auto it = buffers_.find(key); it != buffers_.end()) return &it->second;

    // A higher pitch is the same samples read as if recorded at a higher rate.
    int fromRate = std::max(1, static_cast<int>(std::lround(clip.SampleRate() * (cents / 100.0))));
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), fromRate, format_,
                                                 static_cast<Uint8>(deviceChannels_), frequency_);
    if (!stream) return nullptr;
    Buffer buf;
    buf.clip = owner;
    const auto& s = clip.Samples();
    bool ok = s.empty() || SDL_AudioStreamPut(stream, s.data(), static_cast<int>(s.size() * sizeof(int16_t))) == 0;
    ok = ok && SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        int avail = SDL_AudioStreamAvailable(stream);
        buf.data.resize(static_cast<size_t>(std::max(0, avail)));
        int got = avail > 0 ? SDL_AudioStreamGet(stream, buf.data.data(), avail) : 0;
        buf.data.resize(static_cast<size_t>(std::max(0, got)));
    }
    SDL_FreeAudioStream(stream);
    if (!ok) return nullptr;
    return &buffers_.emplace(key, std::move(buf)).first->second;
}

int SdlAudioBackend::Start(const BackendVoice& voice) {
    if (!voice.clip) return -1;
    uint64_t key = 0;
    Buffer* buf = Prepare(*voice.clip, voice.pitch > 0 ? voice.pitch : 1.0f, voice.clip, key);
    if (!buf) return -1;
    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format_) / 8 * deviceChannels_);
    const double pitch = voice.pitch > 0 ? voice.pitch : 1.0;
    size_t skip = static_cast<size_t>(std::max(0.0, voice.offset / pitch * frequency_)) * frameBytes;
    if (frameBytes == 0 || skip >= buf->data.size()) return -1;

    auto it = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.busy; });
    if (it == channels_.end()) {
        size_t had = channels_.size();
        Mix_AllocateChannels(static_cast<int>(had * 2));
        channels_.resize(had * 2);
        it = channels_.begin() + static_cast<long>(had);
    }
    int id = static_cast<int>(it - channels_.begin());
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buf->data.data() + skip, static_cast<Uint32>(buf->data.size() - skip));
    if (!chunk) return -1;
    Mix_Volume(id, ChannelVolume(voice.volume));
    if (Mix_PlayChannel(id, chunk, voice.loop ? -1 : 0) < 0) {
        Mix_FreeChunk(chunk);
        return -1;
    }
    *it = Channel{chunk, key, true, false};
    if (devicePaused_) Mix_Pause(id);
    ++buf->users;
    return id;
}

void SdlAudioBackend::Release(int id) {
    Channel& c = channels_[static_cast<size_t>(id)];
    Mix_HaltChannel(id);
    // The chunk only borrows the buffer; after the halt the mixer no longer reads it.
    if (c.chunk) Mix_FreeChunk(c.chunk);
    if (auto it = buffers_.find(c.buffer); it != buffers_.end()) --it->second.users;
    c = Channel{};
}

void SdlAudioBackend::Stop(int id) {
    if (id < 0 || id >= ChannelCount() || !channels_[static_cast<size_t>(id)].busy) return;
    Release(id);
}

void SdlAudioBackend::SetPaused(int id, bool paused) {
    if (id < 0 || id >= ChannelCount() || !channels_[static_cast<size_t>(id)].busy) return;
    channels_[static_cast<size_t>(id)].paused = paused;
    if (devicePaused_) return;
    if (paused)
        Mix_Pause(id);
    else
        Mix_Resume(id);
}

void SdlAudioBackend::SetDevicePaused(bool paused) {
    if (paused == devicePaused_) return;
    devicePaused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].busy && !channels_[i].paused) Mix_Resume(static_cast<int>(i));
}

void SdlAudioBackend::SetVolume(int id, float volume) {
    if (id < 0 || id >= ChannelCount() || !channels_[static_cast<size_t>(id)].busy) return;
    Mix_Volume(id, ChannelVolume(volume));
}

int SdlAudioBackend::ChannelVolume(float volume) const {
    if (!std::isfinite(volume)) return 0;
    return std::clamp(static_cast<int>(std::lround(volume * headroom_ * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

void SdlAudioBackend::Update() {
    // Converted copies of clips nobody holds any more go away.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.users == 0 && it->second.clip.expired())
            it = buffers_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
