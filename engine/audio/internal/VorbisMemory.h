/*
 * Lets libvorbisfile read an Ogg Vorbis file held in memory. Callbacks returns the function table,
 * and a File passed as the data source carries the read position that the callbacks share. The
 * bytes are only borrowed, so they must outlive the decoder.
 */
#pragma once
// Vorbis files read from bytes in memory: libvorbisfile's callbacks over a span.
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

namespace engine::vorbismem {

struct File {
    std::span<const uint8_t> bytes;
    size_t pos = 0;
};

inline size_t Read(void* dst, size_t size, size_t count, void* source) {
    auto* f = static_cast<File*>(source);
    if (size == 0) return 0;
    size_t want = size * count;
    size_t left = f->bytes.size() - f->pos;
    size_t n = want < left ? want : left;
    std::memcpy(dst, f->bytes.data() + f->pos, n);
    f->pos += n;
    return n / size;
}

inline int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* f = static_cast<File*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->pos)
                                            : static_cast<ogg_int64_t>(f->bytes.size());
    ogg_int64_t to = base + offset;
    // Just past the last byte is a valid position; libvorbisfile seeks to the end to learn the
    // length.
    if (to < 0 || to > static_cast<ogg_int64_t>(f->bytes.size())) return -1;
    f->pos = static_cast<size_t>(to);
    return 0;
}

inline long Tell(void* source) { return static_cast<long>(static_cast<File*>(source)->pos); }

// No close callback, because File owns nothing.
inline ov_callbacks Callbacks() { return ov_callbacks{Read, Seek, nullptr, Tell}; }

}  // namespace engine::vorbismem
