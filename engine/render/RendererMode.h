#pragma once
// Which renderer a window draws through. On a machine without a GPU the
// "accelerated" renderer is OpenGL rasterised on the CPU, which costs more memory,
// CPU and start-up than SDL's own software renderer: `Auto` takes the cheaper one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RendererMode { Auto, Accelerated, Software };

// "auto", "accelerated", "software" (any case); nullopt for anything else.
std::optional<RendererMode> ParseRendererMode(std::string_view text);
const char* RendererModeName(RendererMode mode);

// True when an OpenGL renderer string names a rasteriser that runs on the CPU.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// What `Auto` chose last time, remembered so a launch need not create the OpenGL
// renderer (most of its memory and start-up stays even after it is destroyed) just
// to learn it. `key` names what would change the answer (RendererProbeKey).
struct RendererProbeCache {
    std::filesystem::path file;  // empty: nothing remembered
    // The remembered answer (true: software rasteriser) when it was stored under `key`.
    std::optional<bool> Read(const std::string& key) const;
    // Best effort: a cache that cannot be written only costs the next launch a probe.
    void Write(const std::string& key, bool softwareRasteriser) const;
};

// The video driver and display, the GPU devices present and the environment that
// steers the OpenGL library: a change to any of them asks OpenGL again.
std::string RendererProbeKey(const char* videoDriver);

}  // namespace engine
