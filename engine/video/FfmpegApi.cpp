/*
 * Loads the FFmpeg shared libraries at run time and fills one process-wide table of function
 * pointers, so the program can start without them. FfmpegApi::Get runs Load once and then hands
 * out the same table, or null with the stored error text.
 */
#include "engine/video/internal/FfmpegApi.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

#define SNOUT_STR2(x) #x
// The second macro makes the version macro expand before # quotes it. With a major version of 58
// the name ends in "58"; a single step would quote the macro's own name.
#define SNOUT_STR(x) SNOUT_STR2(x)
// The shared objects of the headers' major versions.
constexpr const char* kLibraries[] = {
    "libavutil.so." SNOUT_STR(LIBAVUTIL_VERSION_MAJOR),
    "libswscale.so." SNOUT_STR(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." SNOUT_STR(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." SNOUT_STR(LIBAVFORMAT_VERSION_MAJOR),
};
#undef SNOUT_STR
#undef SNOUT_STR2

FfmpegApi g_api;
bool g_loaded = false;
std::string g_error;

bool Load() {
    void* handles[std::size(kLibraries)] = {};
    for (size_t i = 0; i < std::size(kLibraries); ++i) {
        // RTLD_NOW resolves the library's symbols here, so an unresolved one fails the load and
        // not a later call.
        handles[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            const char* why = dlerror();
            g_error = std::string("video: cannot load ") + kLibraries[i] + (why ? std::string(" (") + why + ")" : "");
            return false;
        }
    }
    // Kept loaded for the life of the process: decoders may run until exit.
    bool ok = true;
    // Searches the libraries in turn. The scan continues after a missing name, but only the first
    // one is reported.
    auto find = [&](auto& fn, const char* name) {
        for (void* h : handles)
            if (void* p = dlsym(h, name)) {
                fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(p);
                return;
            }
        if (ok) g_error = std::string("video: the FFmpeg libraries lack ") + name;
        ok = false;
    };
#define SNOUT_FIND(name) find(g_api.name, #name)
    SNOUT_FIND(av_strerror);
    SNOUT_FIND(av_log_set_level);
    SNOUT_FIND(av_frame_alloc);
    SNOUT_FIND(av_frame_free);
    SNOUT_FIND(av_frame_unref);
    SNOUT_FIND(av_packet_alloc);
    SNOUT_FIND(av_packet_free);
    SNOUT_FIND(av_packet_unref);
    SNOUT_FIND(av_read_frame);
    SNOUT_FIND(av_find_best_stream);
    SNOUT_FIND(avformat_open_input);
    SNOUT_FIND(avformat_find_stream_info);
    SNOUT_FIND(avformat_close_input);
    SNOUT_FIND(avcodec_find_decoder);
    SNOUT_FIND(avcodec_alloc_context3);
    SNOUT_FIND(avcodec_parameters_to_context);
    SNOUT_FIND(avcodec_open2);
    SNOUT_FIND(avcodec_send_packet);
    SNOUT_FIND(avcodec_receive_frame);
    SNOUT_FIND(avcodec_free_context);
    SNOUT_FIND(sws_getCachedContext);
    SNOUT_FIND(sws_scale);
    SNOUT_FIND(sws_freeContext);
#undef SNOUT_FIND
    return ok;
}

}  // namespace

// A failed load is remembered and not tried again; every later call returns null with the same
// text.
const FfmpegApi* FfmpegApi::Get(std::string* error) {
    static std::once_flag once;
    std::call_once(once, [] { g_loaded = Load(); });
    if (!g_loaded && error) *error = g_error;
    return g_loaded ? &g_api : nullptr;
}

}  // namespace engine
