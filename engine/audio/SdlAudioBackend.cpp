/*
 * Plays voices through SDL_mixer channels, where a voice's id is its channel number. Start sends a
 * decoded clip through Prepare, which converts it and caches the result, and a streamed one to
 * StartStream, which decodes inside a channel effect. The audio thread runs the effects and then
 * the limiter, so the objects they use must outlive the mixer's hold on them. A channel stays busy
 * until Stop, even if its sound has run out. Update drops cached copies that are no longer needed.
 */
#include "engine/audio/internal/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClipStream.h"

namespace engine {

namespace {
// Runs on the audio thread after the voices are summed, before the device converts.
void LimitMix(void* udata, Uint8* stream, int len) {
    // The casts hold because Open installs this callback only for a float device. len counts
    // bytes: with two channels a frame is 8 bytes, so 8192 bytes are 1024 frames.
    auto* limiter = static_cast<Limiter*>(udata);
    const size_t frameBytes = sizeof(float) * static_cast<size_t>(limiter->Channels());
    limiter->Process(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / frameBytes);
}

// Samples read from a stream per decode (stereo: about 46 ms at 44.1 kHz).
constexpr size_t kStreamScratch = 4096;
}  // namespace

// A streamed voice: its decoder and the conversion to the device's rate, channels and
// format (the pitch is the rate the samples are read at). Used by the audio thread, in
// the channel's effect, from the channel's start to its halt (the mixer's lock covers both).
struct SdlAudioBackend::Stream {
    std::unique_ptr<AudioClipStream> reader;
    SDL_AudioStream* convert = nullptr;
    std::vector<int16_t> scratch = std::vector<int16_t>(kStreamScratch);
    bool loop = false;
    bool ended = false;
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() {
        if (convert) SDL_FreeAudioStream(convert);
    }

    // Replaces the channel's silence with the next `len` bytes of the clip; silence
    // after its end (the system stops the voice there) or a broken stream.
    void Fill(uint8_t* out, int len) {
        int got = 0;
        int emptyLaps = 0;  // a loop that yields nothing twice running is given up
        while (got < len) {
            int n = SDL_AudioStreamGet(convert, out + got, len - got);
            if (n > 0) {
                got += n;
                continue;
            }
            if (n < 0 || ended) break;
            size_t samples = reader->Read(scratch);
            if (samples == 0) {
                // A loop rewinds without flushing the converter, so the seam passes through the
                // resampler like any other samples. The first empty read rewinds; a second one
                // with no samples in between falls through and ends the stream.
                if (loop && !reader->Failed() && ++emptyLaps < 2 && reader->Seek(0)) continue;
                // The converter holds back some samples while it resamples. Flushing releases
                // them, and the next passes collect this tail before `ended` breaks the loop.
                SDL_AudioStreamFlush(convert);
                ended = true;
                continue;
            }
            emptyLaps = 0;
            if (SDL_AudioStreamPut(convert, scratch.data(), static_cast<int>(samples * sizeof(int16_t))) != 0)
                ended = true;
        }
        if (got < len) std::memset(out + got, 0, static_cast<size_t>(len - got));
    }
};

namespace {
void StreamEffect(int /*channel*/, void* stream, int len, void* udata) {
    static_cast<SdlAudioBackend::Stream*>(udata)->Fill(static_cast<uint8_t*>(stream), len);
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
    // The device may have changed the rate and channel count asked for, so conversions use what
    // was really opened.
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
    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(fmt) / 8 * chans);
    b->silence_.assign(frameBytes * 1024, 0);
    // The chunk points into silence_ without copying it, so that vector must keep its storage
    // until the chunk is freed.
    b->silentChunk_ = Mix_QuickLoad_RAW(b->silence_.data(), static_cast<Uint32>(b->silence_.size()));
    int n = std::max(1, settings.initialVoices);
    Mix_AllocateChannels(n);
    b->channels_.resize(static_cast<size_t>(n));
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_SetPostMix(nullptr, nullptr);  // waits for the audio thread; the limiter may then go
    Mix_HaltChannel(-1);
    // Streamed voices share silentChunk_, which is freed once below, so their channels are skipped
    // here.
    for (auto& c : channels_)
        if (c.chunk && !c.stream) Mix_FreeChunk(c.chunk);
    channels_.clear();
    buffers_.clear();
    if (silentChunk_) Mix_FreeChunk(silentChunk_);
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
    // The clip's id sits above the low 16 bits, which hold the pitch: 1.004 rounds to 100 and so
    // finds the copy made for 1.0.
    key = (static_cast<uint64_t>(clip.Id()) << 16) | static_cast<uint64_t>(cents & 0xffff);
    if (auto it = buffers_.find(key); it != buffers_.end()) return &it->second;

    // A higher pitch is the same samples read as if recorded at a higher rate.
    int fromRate = std::max(1, static_cast<int>(std::lround(clip.SampleRate() * (cents / 100.0))));
    // At pitch 1.5 a 44100 Hz clip is declared as 66150 Hz, so on a 44100 Hz device it comes out
    // with two thirds of its frames.
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), fromRate, format_,
                                                 static_cast<Uint8>(deviceChannels_), frequency_);
    if (!stream) return nullptr;
    Buffer buf;
    // Held weakly so that the cache does not keep a clip alive; Update checks whether it has
    // expired.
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
    // Map nodes do not move, so the returned pointer stays valid while other copies are added or
    // erased.
    return &buffers_.emplace(key, std::move(buf)).first->second;
}

int SdlAudioBackend::FreeChannel() {
    auto it = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.busy; });
    if (it == channels_.end()) {
        size_t had = channels_.size();
        // Doubling keeps the existing channel numbers: with 16 busy, 32 are allocated and 16, the
        // first new one, is returned.
        Mix_AllocateChannels(static_cast<int>(had * 2));
        channels_.resize(had * 2);
        it = channels_.begin() + static_cast<long>(had);
    }
    return static_cast<int>(it - channels_.begin());
}

int SdlAudioBackend::Start(const BackendVoice& voice) {
    if (!voice.clip) return -1;
    if (voice.clip->Streamed()) return StartStream(voice);
    uint64_t key = 0;
    Buffer* buf = Prepare(*voice.clip, voice.pitch > 0 ? voice.pitch : 1.0f, voice.clip, key);
    if (!buf) return -1;
    const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format_) / 8 * deviceChannels_);
    const double pitch = voice.pitch > 0 ? voice.pitch : 1.0;
    // The offset is in seconds of the clip, and pitch shortens the copy: 3 s at pitch 1.5 is 2 s
    // of output, 88200 frames at 44100 Hz. The cast cuts to whole frames before the byte size is
    // applied, so playback cannot start inside a frame.
    size_t skip = static_cast<size_t>(std::max(0.0, voice.offset / pitch * frequency_)) * frameBytes;
    if (frameBytes == 0 || skip >= buf->data.size()) return -1;

    int id = FreeChannel();
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buf->data.data() + skip, static_cast<Uint32>(buf->data.size() - skip));
    if (!chunk) return -1;
    Mix_Volume(id, ChannelVolume(voice.volume));
    if (Mix_PlayChannel(id, chunk, voice.loop ? -1 : 0) < 0) {
        Mix_FreeChunk(chunk);
        return -1;
    }
    channels_[static_cast<size_t>(id)] = Channel{chunk, key, true, false, nullptr};
    // Mix_Pause(-1) reached only the channels active at that time, so a voice started during a
    // device pause has to be paused here.
    if (devicePaused_) Mix_Pause(id);
    // Counted only once the channel plays, so the failed paths above have nothing to undo.
    ++buf->users;
    return id;
}

int SdlAudioBackend::StartStream(const BackendVoice& voice) {
    const AudioClip& clip = *voice.clip;
    // The reader counts frames at the clip's own rate, so pitch plays no part: 2 s into a 44100 Hz
    // clip is frame 88200.
    const int64_t frame = std::llround(std::max(0.0, voice.offset) * clip.SampleRate());
    if (!silentChunk_ || frame >= clip.Frames()) return -1;
    auto stream = std::make_shared<Stream>();
    stream->reader = AudioClipStream::Open(voice.clip);
    if (!stream->reader || !stream->reader->Seek(frame)) return -1;
    // Pitch in hundredths, as for decoded clips.
    const double cents = std::lround((voice.pitch > 0 ? voice.pitch : 1.0f) * 100.0f);
    const int fromRate = std::max(1, static_cast<int>(std::lround(clip.SampleRate() * (cents / 100.0))));
    stream->convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), fromRate, format_,
                                         static_cast<Uint8>(deviceChannels_), frequency_);
    if (!stream->convert) return -1;
    stream->loop = voice.loop;

    int id = FreeChannel();
    Mix_Volume(id, ChannelVolume(voice.volume));
    // The effect gets a raw pointer; the shared pointer moved into the channel below keeps the
    // stream alive until Release. Registering before playing means the first block already carries
    // the clip.
    if (!Mix_RegisterEffect(id, StreamEffect, nullptr, stream.get())) return -1;
    // Looped without end, since the silent chunk's length says nothing about the clip's; the
    // channel runs until it is halted.
    if (Mix_PlayChannel(id, silentChunk_, -1) < 0) {
        Mix_UnregisterAllEffects(id);
        return -1;
    }
    channels_[static_cast<size_t>(id)] = Channel{silentChunk_, 0, true, false, std::move(stream)};
    if (devicePaused_) Mix_Pause(id);
    return id;
}

size_t SdlAudioBackend::StreamingVoices() const {
    return static_cast<size_t>(
        std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.busy && c.stream; }));
}

void SdlAudioBackend::Release(int id) {
    Channel& c = channels_[static_cast<size_t>(id)];
    Mix_HaltChannel(id);
    if (c.stream) {
        // After the halt the effect is gone; the stream's decoder may go with the channel.
        Mix_UnregisterAllEffects(id);
        c = Channel{};
        return;
    }
    // The chunk only borrows the buffer; after the halt the mixer no longer reads it.
    if (c.chunk) Mix_FreeChunk(c.chunk);
    // The copy stays cached at zero users, so playing the clip again at this pitch skips the
    // conversion.
    if (auto it = buffers_.find(c.buffer); it != buffers_.end()) --it->second.users;
    c = Channel{};
}

void SdlAudioBackend::Stop(int id) {
    // An id out of range, such as the -1 of a failed start, or one already stopped is ignored.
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
    // Mix_Resume(-1) would also wake voices paused on their own, so channels are resumed one by
    // one.
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].busy && !channels_[i].paused) Mix_Resume(static_cast<int>(i));
}

void SdlAudioBackend::SetVolume(int id, float volume) {
    if (id < 0 || id >= ChannelCount() || !channels_[static_cast<size_t>(id)].busy) return;
    Mix_Volume(id, ChannelVolume(volume));
}

int SdlAudioBackend::ChannelVolume(float volume) const {
    if (!std::isfinite(volume)) return 0;
    // MIX_MAX_VOLUME is 128: volume 1 with headroom 0.6 gives 76.8, rounded to 77. The lower clamp
    // matters because Mix_Volume takes -1 as a query and changes nothing.
    return std::clamp(static_cast<int>(std::lround(volume * headroom_ * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

void SdlAudioBackend::Update() {
    // Converted copies of clips nobody holds any more go away.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // Both conditions are needed: a playing chunk reads straight from the copy's data, and a
        // copy of a living clip is kept for its next start.
        if (it->second.users == 0 && it->second.clip.expired())
            it = buffers_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
