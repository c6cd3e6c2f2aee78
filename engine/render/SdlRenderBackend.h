#pragma once
// SDL's 2D renderer: accelerated into a window, or software into an off-screen
// surface (the screenshot renderer; the same list gives the same pixels every run).
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/DamageTracker.h"
#include "engine/render/HiddenDraws.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RendererMode.h"
#include "engine/render/SizedCopies.h"
#include "engine/render/Texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

struct SDL_Texture;
struct SDL_Rect;

namespace engine {

class SubBufferPresent;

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
    // target unless asked for. The accelerated renderer then draws straight into the
    // window's back buffer and copies only those rectangles to the screen where the
    // platform can (SubBufferPresent: never swapped, the buffer keeps the frame);
    // elsewhere into a texture that keeps the frame, copied to the window and swapped
    // each frame it changes.
    void SetDamageTracking(bool on);
    bool DamageTracking() const { return tracking_; }
    // Off: the accelerated window keeps its frame in a texture even where it could show
    // part of its back buffer (to compare pictures and costs).
    void SetSubBufferPresent(bool on);
    // How the accelerated window shows part of its frame ("GLX_MESA_copy_sub_buffer"),
    // or null when it does not (a texture keeps the frame, or another renderer).
    const char* SubBufferPresentName() const;
    // What the last frame redrew (empty: nothing changed, nothing shown again).
    const std::vector<ClipRect>& Damage() const { return damage_.Rects(); }

    // The last frame's pixels (off-screen only; null for a window).
    SDL_Surface* Surface() const { return surface_; }
    SDL_Renderer* Native() const { return renderer_; }
    // Off: everything in the list is drawn, even what a later opaque quad hides (to
    // compare pictures and costs).
    void SetSkipHidden(bool on) { skipHidden_ = on; }
    // Off: the accelerated renderer samples a quad drawn a texel a pixel with the
    // picture's own filter (to compare pictures and costs).
    void SetNearestWhenExact(bool on) { nearestWhenExact_ = on; }

private:
    SdlRenderBackend();
    bool UsesSubBuffer() const { return present_ && subBuffer_ && tracking_; }
    bool MakeOffscreen(int width, int height, std::string* error);
    void Release();
    // The accelerated window's frame texture at the output size; false when none can be made.
    bool EnsureTarget(int width, int height);
    void DrawAll(const DrawList& list, Color clear);
    void DrawDamaged(const DrawList& list, Color clear);
    void Show();
    // Keeps a picture not drawn this frame (still on screen) from being dropped as unused.
    void KeepUpload(const Texture* texture);
    // This renderer's upload of the texture (any version), or null.
    Texture::Upload* UploadOf(const Texture& texture) const;
    void DrawOne(const DrawCommand& c, const DrawVertex* verts, const int* idx, const ClipRect* clip);
    // The clip in force, set only when it changes (null: none).
    void SetClip(const ClipRect* r);
    void BeginCommands(const DrawList& list);
    bool QuadRun(const DrawCommand& c, const int* idx);
    // What one geometry call of the accelerated renderer shares.
    struct GeometryState {
        SDL_Texture* texture = nullptr;
        bool clipped = false;
        ClipRect clip;
        bool opaque = false;   // drawn without blending
        bool nearest = false;  // a texel a pixel at texel centres: sampled without filtering
        bool operator==(const GeometryState& o) const {
            return texture == o.texture && clipped == o.clipped && (!clipped || clip == o.clip) && opaque == o.opaque &&
                   nearest == o.nearest;
        }
    };
    void Queue(const GeometryState& state, const DrawVertex* v, uint32_t vertexCount, const int* idx,
               uint32_t indexCount, const uint8_t* tint);
    void FlushBatch();
    // The software renderer's quads: copies where they can be (SdlRenderBackend.cpp).
    bool DrawQuads(const DrawCommand& c, SDL_Texture* tex, Texture::Upload* upload, const DrawVertex* v,
                   const int* idx);
    enum class QuadPicture { None, Fill, TexelAPixel, Scaled };
    QuadPicture PictureOf(const DrawVertex* corners, const Texture* texture, SizedCopyKey* key,
                          Texture::Upload** upload) const;
    bool DrawsFromSizedCopy(const DrawVertex* corners, const Texture* texture) const;
    static uint64_t CopyPrint(const DrawVertex* corners, const Texture* texture);
    static bool CanCopy(SDL_Texture* tex, const Texture* texture, const DrawVertex* corners);
    void CopyQuad(SDL_Texture* tex, Texture::Upload* upload, const Texture* texture, const DrawVertex* corners);
    void CopyAround(SDL_Texture* tex, Texture::Upload* upload, const Texture* texture, const DrawVertex* corners,
                    const ClipRect& cover);
    SDL_Texture* UploadNative(const Texture& texture, SDL_Surface* src);
    // The accelerated renderer's copy of a scaled or mirrored upright quad at its drawn
    // size (SizedCopies.h), drawn a texel a pixel without filtering; made (`make`) once
    // the quad has settled, null until then and for what is drawn as it is.
    SDL_Texture* AcceleratedCopy(const DrawVertex* corners, const Texture* texture, bool make);
    // What the accelerated renderer draws of a quad, for DamageTracker: the copy's print
    // when it draws one (so the quad is redrawn whole when its copy comes or goes), else 0.
    uint64_t AcceleratedPrint(const DrawVertex* corners, const Texture* texture);
    // The accelerated renderer's copy under `key`: the one made, or (`make`) one made now
    // from the picture's own pixels, brought back for this frame when they were let go.
    SDL_Texture* AcceleratedCopyOf(const Texture* texture, Texture::Upload& upload, const SizedCopyKey& key, bool make,
                                   std::span<const SizedCopyPart> parts = {});
    // The accelerated renderer's panels: runs of a command's upright quads of one picture
    // and colour that each tile a rectangle (a panel's nine slices), drawn as one quad over
    // `at` a texel a pixel from one copy of the run at its drawn sizes; made (`make`) once
    // it has settled. The runs with a copy, in order; valid until the next call.
    struct JoinedRun {
        uint32_t first = 0, count = 0;  // its quads
        SDL_Texture* texture = nullptr;
        ClipRect at;
        uint64_t print = 0;  // where it lies, its colour and its parts
    };
    const std::vector<JoinedRun>& JoinedRuns(const DrawCommand& c, const DrawVertex* v, bool make);
    SDL_Texture* JoinedCopy(const DrawCommand& c, const DrawVertex* quads, uint32_t count, bool make, ClipRect* at,
                            uint64_t* print);
    // Their prints for DamageTracker (joinedPrints), one a quad; null when there are none.
    const uint64_t* JoinedPrints(const DrawCommand& c, const DrawVertex* v);
    // Gives back the pixels brought back only to make copies this frame.
    void DropRestoredPixels();
    bool BlendOnTarget(const SDL_Rect& dst, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    // OpenGL rasterised on the CPU (llvmpipe and the like): filtering is what costs, so
    // settled scaled quads are drawn from copies at their size and exact ones unfiltered.
    bool cpuGl_ = false;
    bool awaitsAnswer_ = false;
    uint64_t frame_ = 0;  // frames drawn, for dropping uploads not drawn for a while
    std::vector<DrawVertex> tileVerts_;
    std::vector<SizedCopyPart> joinParts_;
    std::vector<ClipRect> joinRects_;
    std::vector<JoinedRun> joinedRuns_;
    std::vector<uint64_t> joinedPrints_;
    std::vector<int> tileIdx_;
    uint32_t targetFormat_ = 0;  // the software renderer's pixel format, once known
    HiddenDraws hidden_;         // this frame's
    bool skipHidden_ = true;
    bool nearestWhenExact_ = true;
    SDL_Surface* surface_ = nullptr;
    SDL_Window* window_ = nullptr;
    bool offscreen_ = false;
    std::string choice_;
    bool tracking_ = false;
    DamageTracker damage_;
    SDL_Texture* target_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    std::unique_ptr<SubBufferPresent> present_;  // where the window can show part of its back buffer
    bool subBuffer_ = true;
    std::vector<bool> drawn_;               // commands drawn this frame, kept for its storage
    std::vector<const Texture*> restored_;  // pictures whose pixels came back for copies
    bool clipOn_ = false;                   // the clip SDL has, as SetClip last set it
    ClipRect clip_;
    const DrawCommand* commands_ = nullptr;  // this frame's, for quadRun_
    std::vector<int8_t> quadRun_;            // per command: made of quads (1), not (0), not asked yet (-1)
    // The geometry gathered for one call (accelerated renderer).
    std::vector<DrawVertex> batchVerts_;
    std::vector<int> batchIdx_;
    GeometryState batch_;
};

}  // namespace engine
