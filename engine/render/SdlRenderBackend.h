#pragma once
// SDL's 2D renderer: accelerated into a window, or software into an off-screen
// surface (the screenshot renderer; the same list gives the same pixels every run).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/DamageTracker.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RendererMode.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

struct SDL_Texture;

namespace engine {

class SdlRenderBackend : public RenderBackend {
public:
    ~SdlRenderBackend() override;

    // The renderer of a window; null and `error` set on failure. `Accelerated`: SDL's
    // accelerated renderer (software as a fall-back); `Software`: SDL's software
    // renderer on the window's surface; `Auto`: accelerated unless that is OpenGL
    // rasterised on the CPU (answer remembered in `cache`). SDL_RENDER_DRIVER, when the
    // user set it, is honoured in `Auto` and `Accelerated`. `askElsewhere`: when `Auto`
    // has no remembered answer, take the software renderer and leave asking OpenGL to
    // the caller (AwaitsAnswer) instead of making its renderer here.
    static std::unique_ptr<SdlRenderBackend> ForWindow(SDL_Window* window, bool vsync, std::string* error,
                                                       RendererMode mode = RendererMode::Accelerated,
                                                       const RendererProbeCache& cache = {}, bool askElsewhere = false);
    // How the window's renderer was chosen, for the log ("software: OpenGL is llvmpipe ...").
    const std::string& Choice() const { return choice_; }
    void SetChoice(std::string choice) { choice_ = std::move(choice); }
    // Drawing with the software renderer until the caller learns what OpenGL is.
    bool AwaitsAnswer() const { return awaitsAnswer_; }
    // Software renderer on a width x height RGBA surface; needs no display.
    static std::unique_ptr<SdlRenderBackend> Offscreen(int width, int height, std::string* error);

    const char* Name() const override { return offscreen_ ? "offscreen" : "window"; }
    int Width() const override;
    int Height() const override;
    void Draw(const DrawList& list, Color clear) override;
    bool SavePng(const std::string& path, std::string* error) override;
    void Resize(int width, int height) override;
    void Invalidate() override { damage_.Invalidate(); }

    // Redraw only the rectangles that changed since the last frame (DamageTracker),
    // with the same pixels as a full redraw. On for a window, off for an off-screen
    // target unless asked for. The accelerated renderer then draws into a texture that
    // keeps the frame, copied to the window each frame it changes.
    void SetDamageTracking(bool on);
    bool DamageTracking() const { return tracking_; }
    // What the last frame redrew (empty: nothing changed, nothing shown again).
    const std::vector<ClipRect>& Damage() const { return damage_.Rects(); }

    // The last frame's pixels (off-screen only; null for a window).
    SDL_Surface* Surface() const { return surface_; }
    SDL_Renderer* Native() const { return renderer_; }

private:
    SdlRenderBackend() = default;
    bool MakeOffscreen(int width, int height, std::string* error);
    void Release();
    // The accelerated window's frame texture at the output size; false when none can be made.
    bool EnsureTarget(int width, int height);
    void DrawAll(const DrawList& list, Color clear);
    void DrawDamaged(const DrawList& list, Color clear);
    void Show();
    // Keeps a picture not drawn this frame (still on screen) from being dropped as unused.
    void KeepUpload(const Texture* texture);
    void DrawOne(const DrawCommand& c, const DrawVertex* verts, const int* idx);
    // The software renderer's large quads (SdlRenderBackend.cpp says why).
    bool DrawLargeQuads(SDL_Texture* tex, const Texture* texture, const DrawVertex* v, const int* idx,
                        uint32_t vertexCount, uint32_t indexCount);
    static bool CanCopy(SDL_Texture* tex, const DrawVertex* corners);
    bool CopyQuad(SDL_Texture* tex, const Texture* texture, const DrawVertex* corners);
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    bool awaitsAnswer_ = false;
    uint64_t frame_ = 0;  // frames drawn, for dropping uploads not drawn for a while
    std::vector<DrawVertex> tileVerts_;
    std::vector<int> tileIdx_;
    SDL_Surface* surface_ = nullptr;
    SDL_Window* window_ = nullptr;
    bool offscreen_ = false;
    std::string choice_;
    bool tracking_ = false;
    DamageTracker damage_;
    SDL_Texture* target_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    std::vector<bool> drawn_;  // commands drawn this frame, kept for its storage
};

}  // namespace engine
