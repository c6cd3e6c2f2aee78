/*
 * Converts renderer mode names to values and back, recognises CPU rasterisers by their OpenGL
 * renderer string, and keeps one probe answer in a two-line text file: the key, then the answer. A
 * caller builds the key with RendererProbeKey and passes it to Read; on nullopt it finds the
 * answer itself and stores it with Write under the same key. A Write under another key replaces
 * the entry.
 */
#include "engine/render/RendererMode.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine {
namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::optional<RendererMode> ParseRendererMode(std::string_view text) {
    const std::string t = Lower(text);
    if (t == "auto") return RendererMode::Auto;
    if (t == "accelerated") return RendererMode::Accelerated;
    if (t == "software") return RendererMode::Software;
    return std::nullopt;
}

const char* RendererModeName(RendererMode mode) {
    switch (mode) {
        case RendererMode::Accelerated:
            return "accelerated";
        case RendererMode::Software:
            return "software";
        case RendererMode::Auto:
            break;
    }
    return "auto";
}

// The names are searched for anywhere in the string, so "Gallium on llvmpipe" matches; an empty
// string gives false.
bool IsSoftwareRasteriser(std::string_view glRenderer) {
    const std::string r = Lower(glRenderer);
    // Mesa's llvmpipe, softpipe and swrast (its classic one reports "Software
    // Rasterizer"), and SwiftShader.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

std::optional<bool> RendererProbeCache::Read(const std::string& key) const {
    if (file.empty()) return std::nullopt;
    std::ifstream in(file);
    std::string storedKey, answer;
    // A missing file fails at the first getline, so it reads like a stale key: nothing remembered.
    if (!std::getline(in, storedKey) || !std::getline(in, answer) || storedKey != key) return std::nullopt;
    if (answer == "software") return true;
    if (answer == "accelerated") return false;
    return std::nullopt;
}

void RendererProbeCache::Write(const std::string& key, bool softwareRasteriser) const {
    if (file.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written whole and renamed into place, so a reader never sees half a file.
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
        // The inner block closes the stream, flushing its buffer to the temporary file before the
        // rename below.
        std::ofstream out(tmp, std::ios::trunc);
        out << key << '\n' << (softwareRasteriser ? "software" : "accelerated") << '\n';
        if (!out) return;
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) std::filesystem::remove(tmp, ec);
}

std::string RendererProbeKey(const char* videoDriver) {
    std::string key = std::string("video=") + (videoDriver ? videoDriver : "");
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER",
                            "MESA_LOADER_DRIVER_OVERRIDE", "__GLX_VENDOR_LIBRARY_NAME",
                            "__EGL_VENDOR_LIBRARY_FILENAMES", "SDL_VIDEO_X11_FORCE_EGL", "SDL_OPENGL_LIBRARY"}) {
        const char* v = std::getenv(var);
        // An unset variable is left out while one set to nothing adds ";DISPLAY=", so the two give
        // different keys.
        if (v) key += std::string(";") + var + "=" + v;
    }
    // A GPU added or its driver loaded shows up as a device node.
    std::vector<std::string> devices;
    std::error_code ec;
    // Without a readable /dev/dri, ec is set, the loop is skipped and the device list stays empty.
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
        devices.push_back(it->path().filename().string());
    // Directory order is unspecified; sorted, the same devices give the same key, such as
    // ";gpu=card0,renderD128,".
    std::sort(devices.begin(), devices.end());
    key += ";gpu=";
    for (const std::string& d : devices) key += d + ",";
    // The key is one line of the file.
    std::replace(key.begin(), key.end(), '\n', ' ');
    return key;
}

}  // namespace engine
