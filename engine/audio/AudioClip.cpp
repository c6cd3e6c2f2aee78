/*
 * Turns WAV or Ogg Vorbis bytes into AudioClip objects. Load reads a file and Decode copies the
 * caller's bytes; both end in DecodeOwned, which picks a decoder by the leading bytes and hands
 * the result to FromSamples. A long Vorbis clip takes the same route without samples, and its
 * length and encoded bytes are filled in afterwards. Decoding failures come back as false or null,
 * with the reason in the optional error string. The only state shared between clips is the id
 * counter.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/internal/VorbisMemory.h"

namespace engine {

namespace {

// Starts at 1, so no early clip carries the 0 that id_ defaults to. Being atomic, it gives clips
// made on different threads different ids.
std::atomic<uint32_t> g_nextId{1};

// Returns false so that a decoder can report and leave in one statement; a null `error` drops the
// text.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

std::string StemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// WAV through SDL's reader (PCM, float, ADPCM ...), converted to 16-bit at the same
// rate and channel count.
bool DecodeWav(std::span<const uint8_t> bytes, const std::string& name, int& rate, int& channels,
               std::vector<int16_t>& out, std::string* error) {
    // The reader works on the caller's bytes without copying them, so they must outlive the load.
    // DecodeOwned has already refused anything under 12 bytes, so the size is not zero here.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Fail(error, "audio clip " + name + ": " + SDL_GetError());
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close `rw` itself, on failure too, so no path here has to.
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length))
        return Fail(error, "audio clip " + name + ": not a readable WAV file (" + SDL_GetError() + ")");
    // Frees SDL's buffer on every return below, the error returns included.
    struct Free {
        Uint8* p;
        ~Free() { SDL_FreeWAV(p); }
    } guard{buffer};
    if (wav.channels < 1 || wav.freq <= 0)
        return Fail(error, "audio clip " + name + ": WAV file has no channels or no sample rate");
    rate = wav.freq;
    channels = wav.channels;
    // Bytes divided by sample size, channels and rate give seconds: 176400 bytes of 16-bit stereo
    // at 44100 Hz are 88200 samples, 44100 frames, 1 second. Checked before the work buffer is
    // allocated, so an overlong file costs no second copy.
    if (static_cast<double>(length) / (SDL_AUDIO_BITSIZE(wav.format) / 8) / channels / rate > AudioClip::kMaxSeconds)
        return Fail(error, "audio clip " + name + ": longer than the " +
                               std::to_string(static_cast<int>(AudioClip::kMaxSeconds)) + " seconds accepted");
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, wav.channels, wav.freq);
    if (built < 0)
        return Fail(error, "audio clip " + name + ": unsupported WAV sample format (" + SDL_GetError() + ")");
    // SDL converts in place and may need up to len_mult times the input while doing so, hence a
    // larger copy instead of SDL's own buffer.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), buffer, length);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (built > 0 && SDL_ConvertAudio(&cvt) != 0)
        return Fail(error, "audio clip " + name + ": cannot convert the WAV samples (" + SDL_GetError() + ")");
    // `built` is 0 when the file is already 16-bit in native order; no conversion ran, len_cvt
    // means nothing then, and the input length holds.
    size_t outBytes = built > 0 ? static_cast<size_t>(cvt.len_cvt) : length;
    // For stereo a frame is 4 bytes, so 4003 converted bytes become 4000, which is 2000 samples or
    // 1000 frames.
    size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels);
    outBytes -= outBytes % frameBytes;  // a truncated last frame is dropped
    out.resize(outBytes / sizeof(int16_t));
    std::memcpy(out.data(), work.data(), outBytes);
    return true;
}

// Opens a Vorbis stream in memory. Clips longer than kStreamSeconds are only checked
// (headers, channel count of every link, length) and left encoded: `streamFrames` gets
// their length. Shorter ones are decoded into `out`.
bool DecodeOgg(std::span<const uint8_t> bytes, const std::string& name, int& rate, int& channels,
               std::vector<int16_t>& out, int64_t& streamFrames, std::string* error) {
    vorbismem::File file{bytes, 0};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, vorbismem::Callbacks()) != 0)
        return Fail(error, "audio clip " + name + ": not a readable Ogg Vorbis stream");
    // Set up only after the open succeeded, so ov_clear runs on every later return but not for a
    // stream that never opened. `file` is declared earlier and so is still alive when that
    // happens.
    struct Close {
        OggVorbis_File* f;
        ~Close() { ov_clear(f); }
    } guard{&vf};
    vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->channels > 8 || info->rate <= 0)
        return Fail(error, "audio clip " + name + ": Ogg Vorbis stream with an unusable channel count or rate");
    rate = static_cast<int>(info->rate);
    channels = info->channels;
    const std::string tooLong = "audio clip " + name + ": longer than the " +
                                std::to_string(static_cast<int>(AudioClip::kMaxSeconds)) + " seconds accepted";
    const std::string changes = "audio clip " + name + ": Ogg Vorbis stream changes its channel count";
    // -1 tells DecodeOwned that the clip was decoded whole; a value of 0 or more marks it as
    // streamed.
    streamFrames = -1;
    // The total is negative when the length cannot be told. Such a stream skips both length checks
    // here and is decoded below, where the running sample count enforces the limit.
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total > 0) {
        if (static_cast<double>(total) / rate > AudioClip::kMaxSeconds) return Fail(error, tooLong);
        // At 44100 Hz the limit is 352800 frames; a clip of exactly that length is still decoded
        // whole.
        if (static_cast<double>(total) / rate > AudioClip::kStreamSeconds) {
            // A chained file may hold several logical streams. AudioClipStream sizes its frames by
            // one channel count for the whole clip, so a differing link has to be refused now,
            // before playback.
            for (long link = 0; link < ov_streams(&vf); ++link) {
                vorbis_info* li = ov_info(&vf, static_cast<int>(link));
                if (!li || li->channels != channels) return Fail(error, changes);
            }
            streamFrames = total;
            return true;
        }
    }
    // Counted in samples, not frames: 900 seconds of 44100 Hz stereo allow 79380000.
    const size_t maxSamples = static_cast<size_t>(AudioClip::kMaxSeconds * rate) * static_cast<size_t>(channels);
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    char chunk[16384];
    int section = 0;
    for (;;) {
        // Asks for signed 16-bit samples in the machine's byte order. A call may return far less
        // than the chunk holds, hence the loop until 0 marks the end.
        long n = ov_read(&vf, chunk, sizeof chunk, bigEndian, 2, 1, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue;  // a gap in the stream; the rest still plays
        if (n < 0) return Fail(error, "audio clip " + name + ": corrupt Ogg Vorbis data");
        // `section` is the link the chunk came from; appending another channel count would shift
        // the interleaving of everything after it.
        if (ov_info(&vf, section)->channels != channels) return Fail(error, changes);
        size_t at = out.size();
        out.resize(at + static_cast<size_t>(n) / 2);
        std::memcpy(out.data() + at, chunk, static_cast<size_t>(n) & ~size_t{1});
        if (out.size() > maxSamples) return Fail(error, tooLong);
    }
    out.resize(out.size() - out.size() % static_cast<size_t>(channels));
    return true;
}

}  // namespace

// frames_ is computed from `samples` before that vector is moved into samples_. Members are
// initialised in the order the header declares them, so frames_ must stay declared ahead of
// samples_.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0),
      samples_(std::move(samples)),
      id_(g_nextId.fetch_add(1)) {}

// Trims a partial last frame, so 7 stereo samples become 6, or 3 frames. Uses new because the
// constructor is private and make_shared could not reach it.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> samples) {
    if (sampleRate <= 0 || channels < 1) return nullptr;
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

// Copies the bytes because a streamed clip keeps them long after the caller's span may be gone.
std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const uint8_t> bytes, const std::string& name,
                                             std::string* error) {
    return DecodeOwned(std::vector<uint8_t>(bytes.begin(), bytes.end()), name, error);
}

std::shared_ptr<AudioClip> AudioClip::DecodeOwned(std::vector<uint8_t> bytes, const std::string& name,
                                                  std::string* error) {
    // Both tags of a WAV file, at offsets 0 and 8, end at byte 12, so this check keeps the
    // comparisons below within the data.
    if (bytes.size() < 12) {
        Fail(error, "audio clip " + name + ": file too short to be WAV or OGG");
        return nullptr;
    }
    int rate = 0, channels = 0;
    int64_t streamFrames = -1;
    std::vector<int16_t> samples;
    bool ok = false;
    if (std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        ok = DecodeWav(bytes, name, rate, channels, samples, error);
    else if (std::memcmp(bytes.data(), "OggS", 4) == 0)
        ok = DecodeOgg(bytes, name, rate, channels, samples, streamFrames, error);
    else
        Fail(error, "audio clip " + name + ": neither a WAV nor an OGG file");
    if (!ok) return nullptr;
    auto clip = FromSamples(name, rate, channels, std::move(samples));
    // FromSamples saw an empty vector and set the length to 0, so the real one is written here.
    // The bytes may be moved now because the decoder that read them was closed when DecodeOgg
    // returned.
    if (clip && streamFrames >= 0) {
        clip->frames_ = streamFrames;
        clip->encoded_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(error, "audio clip " + path + ": cannot open the file");
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Fail(error, "audio clip " + path + ": read error");
        return nullptr;
    }
    // Collected separately so that the path can be added: a bad sounds/Coin.ogg reports its reason
    // under the name Coin, followed by the full path in brackets.
    std::string detail;
    auto clip = DecodeOwned(std::move(bytes), StemOf(path), &detail);
    if (!clip) {
        // Name the whole path: the stem alone does not say which folder was wrong.
        Fail(error, detail.empty() ? "audio clip " + path + ": unreadable" : detail + " (" + path + ")");
    }
    return clip;
}

}  // namespace engine
