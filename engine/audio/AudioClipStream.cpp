/*
 * Gives one sequential reader over both kinds of clip. Open attaches a Vorbis decoder if the clip
 * is streamed; without one, Read copies from the clip's samples. Read and Seek keep position_ in
 * frames, and a decoding error sets failed_, which silences Read until a Seek succeeds. ReadAll
 * drives the same path to the end.
 */
#include "engine/audio/AudioClipStream.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/internal/VorbisMemory.h"

namespace engine {

// Vorbis keeps a pointer to `file`, so a Decoder must stay at one address; Open allocates it on
// the heap before opening. `open` keeps ov_clear away from a stream that failed to open.
struct AudioClipStream::Decoder {
    vorbismem::File file;
    OggVorbis_File vf{};
    bool open = false;
    ~Decoder() {
        if (open) ov_clear(&vf);
    }
};

AudioClipStream::AudioClipStream(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}
// Defined here because destroying decoder_ needs the complete Decoder type, which the header only
// declares.
AudioClipStream::~AudioClipStream() = default;

std::unique_ptr<AudioClipStream> AudioClipStream::Open(std::shared_ptr<const AudioClip> clip, std::string* error) {
    if (!clip) {
        if (error) *error = "audio stream: no clip";
        return nullptr;
    }
    std::unique_ptr<AudioClipStream> s(new AudioClipStream(clip));
    if (!clip->Streamed()) return s;
    s->decoder_ = std::make_unique<Decoder>();
    Decoder& d = *s->decoder_;
    // A view, not a copy: the bytes belong to the clip, which clip_ keeps alive as long as this
    // reader.
    d.file = vorbismem::File{std::span<const uint8_t>(*clip->Encoded()), 0};
    if (ov_open_callbacks(&d.file, &d.vf, nullptr, 0, vorbismem::Callbacks()) != 0) {
        if (error) *error = "audio clip " + clip->Name() + ": not a readable Ogg Vorbis stream";
        return nullptr;
    }
    d.open = true;
    return s;
}

size_t AudioClipStream::Read(std::span<int16_t> out) {
    const auto channels = static_cast<size_t>(clip_->Channels());
    const int64_t left = clip_->Frames() - position_;
    // With room for 1000 stereo samples and 300 frames left, this is min(500, 300) = 300 frames,
    // and 600 samples are returned.
    size_t frames = std::min<size_t>(out.size() / channels, left > 0 ? static_cast<size_t>(left) : 0);
    if (failed_ || frames == 0) return 0;
    if (!decoder_) {
        std::memcpy(out.data(), clip_->Samples().data() + static_cast<size_t>(position_) * channels,
                    frames * channels * sizeof(int16_t));
        position_ += static_cast<int64_t>(frames);
        return frames * channels;
    }
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    auto* bytes = reinterpret_cast<char*>(out.data());
    const size_t want = frames * channels * sizeof(int16_t);
    size_t got = 0;
    while (got < want) {
        int section = 0;
        // One call may deliver only part of what is asked, so the loop goes on from `got`, never
        // requesting more than `want`.
        long n = ov_read(&decoder_->vf, bytes + got, static_cast<int>(want - got), bigEndian, 2, 1, &section);
        if (n == 0) break;
        if (n == OV_HOLE) continue;  // a gap in the stream; the rest still plays
        if (n < 0) {
            // Whole frames decoded before the error are still returned by this call; the next one
            // returns 0.
            failed_ = true;
            break;
        }
        got += static_cast<size_t>(n);
    }
    // The header's length is the promise; a stream running past it is cut there.
    const size_t whole = got / (channels * sizeof(int16_t));
    position_ += static_cast<int64_t>(whole);
    return whole * channels;
}

// If the decoder cannot seek, position_ and failed_ stay as they were.
bool AudioClipStream::Seek(int64_t frame) {
    frame = std::clamp<int64_t>(frame, 0, clip_->Frames());
    if (decoder_ && ov_pcm_seek(&decoder_->vf, frame) != 0) return false;
    position_ = frame;
    failed_ = false;
    return true;
}

std::vector<int16_t> AudioClipStream::ReadAll(std::shared_ptr<const AudioClip> clip, std::string* error) {
    auto stream = Open(clip, error);
    if (!stream) return {};
    std::vector<int16_t> all(static_cast<size_t>(clip->Frames()) * static_cast<size_t>(clip->Channels()));
    size_t at = 0;
    while (at < all.size()) {
        size_t n = stream->Read(std::span<int16_t>(all).subspan(at));
        if (n == 0) break;
        at += n;
    }
    // A stream that ends before its announced length counts as a failure too, and the part already
    // read is discarded.
    if (stream->Failed() || at < all.size()) {
        if (error) *error = "audio clip " + clip->Name() + ": corrupt or short Ogg Vorbis data";
        return {};
    }
    return all;
}

}  // namespace engine
