#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/render/AxisQuad.h"
#include "engine/render/BlendFill.h"
#include "engine/render/SizedCopies.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/GlRendererString.h"
#include "engine/render/internal/RasteriserThreads.h"
#include "engine/render/internal/SubBufferPresent.h"

namespace engine {
namespace {
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));
// Damage rectangles go to SDL as they are.
static_assert(sizeof(ClipRect) == sizeof(SDL_Rect) && offsetof(ClipRect, w) == offsetof(SDL_Rect, w));

uint8_t Byte(float f) { return uint8_t(std::lround(Clamp01(f) * 255.0f)); }

// Whether every quad of the run draws its picture a texel a pixel, edges on whole pixels
// and on texel boundaries (mirrored or not): each pixel centre then falls on a texel
// centre, where a linear filter returns that texel alone, so nearest sampling gives the
// very same pixels and costs llvmpipe a fraction of it.
bool TexelPerPixel(const DrawVertex* v, uint32_t quads, int tw, int th) {
    constexpr float kSlack = 1e-3f;  // far below what moves an 8-bit filter weight
    auto whole = [](float f) { return std::fabs(f - std::round(f)) < kSlack; };
    for (uint32_t q = 0; q < quads; ++q) {
        AxisQuad a;
        if (!MatchAxisQuad(v + q * 4, &a)) return false;
        const float u0 = a.u0 * float(tw), u1 = a.u1 * float(tw), v0 = a.v0 * float(th), v1 = a.v1 * float(th);
        if (!whole(a.left) || !whole(a.top) || !whole(a.right) || !whole(a.bottom) || !whole(u0) || !whole(v0))
            return false;
        if (std::fabs(std::fabs(u1 - u0) - (a.right - a.left)) > kSlack ||
            std::fabs(std::fabs(v1 - v0) - (a.bottom - a.top)) > kSlack)
            return false;
    }
    return quads > 0;
}

bool EnsureVideo(std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // The software renderer needs no display: the dummy driver serves, and probing the
    // real ones would only print their complaints (no display, no runtime folder).
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
}
// A renderer's textures are large blocks freed in bursts (a screen left behind); the C
// library keeps the freed pages in its heaps, so resident memory only ever rose, level
// after level, though what is live stayed flat. Hand them back to the system.
void ReturnFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
}  // namespace

SdlRenderBackend::SdlRenderBackend() = default;
SdlRenderBackend::~SdlRenderBackend() { Release(); }

void SdlRenderBackend::Release() {
    Texture::ForgetOwner(this);
    present_.reset();
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    targetW_ = targetH_ = 0;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

namespace {
// SDL's software renderer on the window's own surface. Without the hint SDL would
// probe OpenGL itself (on Linux) to decide how to show that surface, paying for the
// very library this path avoids; a value the user set still wins.
SDL_Renderer* CreateWindowSoftware(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Window* window, bool vsync, std::string* error,
                                                              RendererMode mode, const RendererProbeCache& cache,
                                                              bool askElsewhere) {
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->window_ = window;
    const char* userDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool userChose = userDriver && *userDriver;
    const std::string key = RendererProbeKey(SDL_GetCurrentVideoDriver());
    std::optional<bool> remembered;
    if (mode == RendererMode::Auto && !userChose) remembered = cache.Read(key);
    if (mode == RendererMode::Software) {
        b->renderer_ = CreateWindowSoftware(window);
        b->choice_ = "software: asked for";
    } else if (userChose && SDL_strcasecmp(userDriver, "software") == 0) {
        b->renderer_ = CreateWindowSoftware(window);
        b->choice_ = "SDL_RENDER_DRIVER=software";
    } else if (remembered && *remembered) {
        b->renderer_ = CreateWindowSoftware(window);
        b->choice_ = "software: OpenGL rasterises on the CPU here (remembered)";
    } else if (!remembered && mode == RendererMode::Auto && !userChose && askElsewhere) {
        // Not known yet: draw at once with the renderer that loads no OpenGL; the
        // caller asks in a child process and switches if OpenGL is a real GPU.
        b->renderer_ = CreateWindowSoftware(window);
        b->choice_ = "software: until OpenGL answers (asked in a child process)";
        b->awaitsAnswer_ = b->renderer_ != nullptr;
    } else {
        // What an earlier launch learnt of OpenGL sets up its threads before it is made.
        const RasteriserThreads threads(remembered ? remembered : cache.Read(key));
        Uint32 flags = Uint32(SDL_RENDERER_ACCELERATED) | (vsync ? Uint32(SDL_RENDERER_PRESENTVSYNC) : 0u);
        b->renderer_ = SDL_CreateRenderer(window, -1, flags);
        b->choice_ = userChose ? std::string("SDL_RENDER_DRIVER=") + userDriver : std::string("accelerated");
        const std::string gl = GlRendererString(b->renderer_);
        if (mode == RendererMode::Auto && !userChose) {
            const bool software = IsSoftwareRasteriser(gl);
            // A renderer that failed to start says nothing: ask again next time.
            if (b->renderer_) cache.Write(key, software);
            if (software) {
                SDL_DestroyRenderer(b->renderer_);
                b->renderer_ = CreateWindowSoftware(window);
                b->choice_ = "software: OpenGL is " + gl;
            } else if (!gl.empty()) {
                b->choice_ = "accelerated: OpenGL is " + gl;
            }
        } else {
            // Forced, the renderer still says what OpenGL is: the next launch knows it
            // before making its own (its threads above, auto's choice).
            if (!userChose && !gl.empty()) cache.Write(key, IsSoftwareRasteriser(gl));
            if (b->renderer_) b->choice_ += threads.Note();
        }
        if (!b->renderer_) {
            b->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
            b->choice_ = "software: no accelerated renderer";
        }
    }
    SDL_RendererInfo info;
    if (b->renderer_ && SDL_GetRendererInfo(b->renderer_, &info) == 0)
        b->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!b->renderer_) {
        if (error) *error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    // Right after making it, while its context is current.
    if (!b->software_) {
        b->present_ = SubBufferPresent::For(window, b->renderer_, nullptr);
        b->cpuGl_ = IsSoftwareRasteriser(GlRendererString(b->renderer_));
    }
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    b->SetDamageTracking(true);
    return b;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Offscreen(int width, int height, std::string* error) {
    if (!EnsureVideo(error)) return nullptr;
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->offscreen_ = true;
    if (!b->MakeOffscreen(width, height, error)) return nullptr;
    return b;
}

bool SdlRenderBackend::MakeOffscreen(int width, int height, std::string* error) {
    Release();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    software_ = true;
    damage_.Invalidate();
    if (!renderer_) {
        if (error) *error = std::string("cannot create the off-screen renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

int SdlRenderBackend::Width() const {
    int w = 0, h = 0;
    if (surface_) return surface_->w;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::Height() const {
    int w = 0, h = 0;
    if (surface_) return surface_->h;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderBackend::Resize(int width, int height) {
    if (!offscreen_ || (surface_ && surface_->w == width && surface_->h == height)) return;
    MakeOffscreen(width, height, nullptr);
}

void SdlRenderBackend::SetDamageTracking(bool on) {
    tracking_ = on;
    DamageSettings settings = DefaultDamageSettings();
    settings.wholeScaledQuads = software_;
    settings.wholeTexturedRuns = software_;
    if (software_) {
        settings.cutsExactly = [this](const DrawVertex* c, const Texture* t) { return DrawsFromSizedCopy(c, t); };
        settings.drawnPrint = [](const DrawVertex* c, const Texture* t) { return CopyPrint(c, t); };
    } else {
        // Asked of every quad each frame, drawn or not: copies come (and go) on the same
        // frame for a partial redraw as for a full one.
        settings.drawnPrint = [this](const DrawVertex* c, const Texture* t) { return AcceleratedPrint(c, t); };
        settings.joinedPrints = [this](const DrawCommand& c, const DrawVertex* v) { return JoinedPrints(c, v); };
    }
    damage_.SetSettings(settings);
    if ((!on || UsesSubBuffer()) && target_) {
        SDL_DestroyTexture(target_);
        target_ = nullptr;
        targetW_ = targetH_ = 0;
    }
}

void SdlRenderBackend::SetSubBufferPresent(bool on) {
    if (on == subBuffer_) return;
    subBuffer_ = on;
    // What the back buffer or the texture holds is not the other's: draw whole again.
    SetDamageTracking(tracking_);
}

const char* SdlRenderBackend::SubBufferPresentName() const { return UsesSubBuffer() ? present_->Name() : nullptr; }

bool SdlRenderBackend::EnsureTarget(int width, int height) {
    if (target_ && targetW_ == width && targetH_ == height) return true;
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    targetW_ = target_ ? width : 0;
    targetH_ = target_ ? height : 0;
    // The frame is copied over the window as it is.
    if (target_) SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    damage_.Invalidate();
    return target_ != nullptr;
}

void SdlRenderBackend::Draw(const DrawList& list, Color clear) {
    Count(list);
    if (!renderer_) return;
    struct AtEnd {
        SdlRenderBackend* b;
        ~AtEnd() { b->DropRestoredPixels(); }
    } atEnd{this};
    // Pictures not drawn for a while (the screens and levels left behind) give back what
    // the renderer holds for them.
    constexpr uint64_t kKeepFrames = 600, kSweepEvery = 120;
    if (++frame_ % kSweepEvery == 0 && frame_ > kKeepFrames && Texture::DropUnusedUploads(this, frame_ - kKeepFrames))
        ReturnFreedHeap();
    if (!tracking_) {
        DrawAll(list, clear);
        Show();
        return;
    }
    // An accelerated window's back buffer is undefined after a swap, so unless it can be
    // shown in part and never swapped, the frame lives in a texture of its own; without
    // one every frame is drawn whole.
    const bool useTarget = !software_ && !offscreen_ && !UsesSubBuffer();
    if (useTarget && !EnsureTarget(Width(), Height())) {
        SetDamageTracking(false);  // no render targets here: every frame whole, as before
        DrawAll(list, clear);
        Show();
        return;
    }
    damage_.Update(list, clear, Width(), Height());
    if (damage_.Rects().empty()) {
        // Nothing changed: the window still shows this frame.
        for (const DrawCommand& c : list.Commands()) KeepUpload(c.texture);
        return;
    }
    if (useTarget) SDL_SetRenderTarget(renderer_, target_);
    if (damage_.Full())
        DrawAll(list, clear);
    else
        DrawDamaged(list, clear);
    if (useTarget) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    }
    Show();
}

void SdlRenderBackend::Show() {
    if (offscreen_) {
        SDL_RenderFlush(renderer_);
    } else if (software_ && tracking_) {
        // The window's surface keeps what it had: only the changed part goes to the screen.
        SDL_RenderFlush(renderer_);
        const auto& rects = damage_.Rects();
        SDL_UpdateWindowSurfaceRects(window_, reinterpret_cast<const SDL_Rect*>(rects.data()), int(rects.size()));
    } else if (UsesSubBuffer()) {
        // Only the changed part of the back buffer goes to the screen; no swap, so the
        // buffer keeps the whole frame for the next one.
        SDL_RenderFlush(renderer_);
        const auto& rects = damage_.Rects();
        if (!present_->Show(rects.data(), int(rects.size()))) damage_.Invalidate();
    } else {
        SDL_RenderPresent(renderer_);
    }
}

void SdlRenderBackend::SetClip(const ClipRect* r) {
    if (r ? clipOn_ && clip_ == *r : !clipOn_) return;
    clipOn_ = r != nullptr;
    if (r) clip_ = *r;
    const SDL_Rect sr{clip_.x, clip_.y, clip_.w, clip_.h};
    SDL_RenderSetClipRect(renderer_, r ? &sr : nullptr);
}

void SdlRenderBackend::DrawAll(const DrawList& list, Color clear) {
    SetClip(nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    // What later opaque quads cover is not drawn.
    skipHidden_ ? hidden_.Find(list, Width(), Height()) : hidden_.Reset();
    if (!hidden_.ClearHidden()) SDL_RenderClear(renderer_);
    BeginCommands(list);
    const auto& verts = list.Vertices();
    const auto& idx = list.Indices();
    for (const DrawCommand& c : list.Commands()) {
        if (c.indexCount == 0 || (c.clipped && c.clip.Empty())) continue;
        DrawOne(c, verts.data(), idx.data(), c.clipped ? &c.clip : nullptr);
    }
    FlushBatch();
    SetClip(nullptr);
}

// Each changed rectangle cleared and drawn again with every command that reaches it,
// clipped to it: the pixels a full redraw gives there (DamageTracker says why).
void SdlRenderBackend::DrawDamaged(const DrawList& list, Color clear) {
    const auto& verts = list.Vertices();
    const auto& idx = list.Indices();
    const auto& commands = list.Commands();
    const auto& bounds = damage_.CommandBounds();
    auto& drawn = drawn_;
    drawn.assign(commands.size(), false);
    // What a later opaque quad covers stays covered inside any rectangle.
    skipHidden_ ? hidden_.Find(list, Width(), Height()) : hidden_.Reset();
    BeginCommands(list);
    for (const ClipRect& area : damage_.Rects()) {
        // Cleared as SDL_RenderClear would (it ignores the clip rectangle), unless an
        // opaque quad covers the whole target anyway.
        if (!hidden_.ClearHidden()) {
            FlushBatch();
            SetClip(&area);
            const SDL_Rect a{area.x, area.y, area.w, area.h};
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
            SDL_RenderFillRect(renderer_, &a);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        for (size_t ci = 0; ci < commands.size(); ++ci) {
            const DrawCommand& c = commands[ci];
            if (ci >= bounds.size() || bounds[ci].Intersect(area).Empty()) continue;
            const ClipRect clip = c.clipped ? c.clip.Intersect(area) : area;
            if (clip.Empty()) continue;
            DrawOne(c, verts.data(), idx.data(), &clip);
            drawn[ci] = true;
        }
    }
    FlushBatch();
    SetClip(nullptr);
    for (size_t ci = 0; ci < commands.size(); ++ci)
        if (!drawn[ci]) KeepUpload(commands[ci].texture);
}

void SdlRenderBackend::BeginCommands(const DrawList& list) {
    commands_ = list.Commands().data();
    quadRun_.assign(list.Commands().size(), -1);
}

bool SdlRenderBackend::QuadRun(const DrawCommand& c, const int* idx) {
    int8_t& known = quadRun_[size_t(&c - commands_)];
    if (known < 0) known = IsQuadRun(idx + c.firstIndex, c.vertexCount, c.indexCount) ? 1 : 0;
    return known != 0;
}

// The accelerated renderer's geometry: gathered while texture, blending and clip stay
// the same, so a run of commands (the slices of panels, a line's pieces) is one call;
// the vertices are copied into storage kept between frames. `tint`: a picture of one
// colour drawn as that colour on the vertices, without sampling it.
void SdlRenderBackend::Queue(const GeometryState& state, const DrawVertex* v, uint32_t vertexCount, const int* idx,
                             uint32_t indexCount, const uint8_t* tint) {
    if (software_) {
        // Its clip is already set (DrawOne), and its copies are drawn between.
        SDL_RenderGeometry(renderer_, state.texture, reinterpret_cast<const SDL_Vertex*>(v), int(vertexCount), idx,
                           int(indexCount));
        return;
    }
    if (!batchIdx_.empty() && !(state == batch_)) FlushBatch();
    batch_ = state;
    const int base = int(batchVerts_.size());
    batchVerts_.insert(batchVerts_.end(), v, v + vertexCount);
    if (tint) {
        auto mul = [](uint8_t a, uint8_t b) { return uint8_t((int(a) * int(b) + 127) / 255); };
        for (size_t k = size_t(base); k < batchVerts_.size(); ++k) {
            DrawVertex& d = batchVerts_[k];
            d.r = mul(d.r, tint[0]), d.g = mul(d.g, tint[1]), d.b = mul(d.b, tint[2]), d.a = mul(d.a, tint[3]);
        }
    }
    for (uint32_t k = 0; k < indexCount; ++k) batchIdx_.push_back(base + idx[k]);
}

void SdlRenderBackend::FlushBatch() {
    if (batchIdx_.empty()) return;
    SetClip(batch_.clipped ? &batch_.clip : nullptr);
    // SDL sets a texture's filter on the spot, not with the draws it has queued: what
    // is queued goes first, and this call before the filter is put back.
    const bool nearest = batch_.nearest && batch_.texture;
    if (nearest) {
        SDL_RenderFlush(renderer_);
        SDL_SetTextureScaleMode(batch_.texture, SDL_ScaleModeNearest);
    }
    // Opaque geometry replaces what is under it: the same pixels as blending it at full
    // alpha, without reading them.
    if (batch_.opaque) {
        if (batch_.texture)
            SDL_SetTextureBlendMode(batch_.texture, SDL_BLENDMODE_NONE);
        else
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    }
    SDL_RenderGeometry(renderer_, batch_.texture, reinterpret_cast<const SDL_Vertex*>(batchVerts_.data()),
                       int(batchVerts_.size()), batchIdx_.data(), int(batchIdx_.size()));
    if (batch_.opaque) {
        if (batch_.texture)
            SDL_SetTextureBlendMode(batch_.texture, SDL_BLENDMODE_BLEND);
        else
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    if (nearest) {
        SDL_RenderFlush(renderer_);
        SDL_SetTextureScaleMode(batch_.texture, SDL_ScaleModeLinear);
    }
    batchVerts_.clear();
    batchIdx_.clear();
}

// One command: its texture uploaded (or refreshed) for this renderer, then drawn,
// clipped to `clip` (null: nowhere).
void SdlRenderBackend::DrawOne(const DrawCommand& c, const DrawVertex* verts, const int* idx, const ClipRect* clip) {
    if (hidden_.CommandHidden(c)) return;
    SDL_Texture* tex = nullptr;
    Texture::Upload* upload = nullptr;
    if (c.texture) {
        auto& ups = c.texture->Uploads();
        upload = UploadOf(*c.texture);
        // What is queued may still draw the upload about to change or go.
        if (upload && upload->version != c.texture->Version()) FlushBatch();
        if (upload && upload->version != c.texture->Version() && c.texture->Streaming() && upload->texture) {
            // Video frames: same size every time, so update the texture in place.
            SDL_Surface* src = c.texture->Surface();
            SDL_UpdateTexture(upload->texture, nullptr, src->pixels, src->pitch);
            upload->version = c.texture->Version();
            Texture::DropSizedCopies(*upload, Texture::kAllSizedCopies);
        }
        if (upload && upload->version != c.texture->Version()) {
            Texture::DestroyUpload(*upload);
            ups.erase(ups.begin() + (upload - ups.data()));
            upload = nullptr;
        }
        SDL_Surface* src = upload ? nullptr : c.texture->Surface();
        if (!upload && src) {
            SDL_Texture* t = nullptr;
            if (c.texture->Streaming()) {
                t = SDL_CreateTexture(renderer_, src->format->format, SDL_TEXTUREACCESS_STREAMING, src->w, src->h);
                if (t) SDL_UpdateTexture(t, nullptr, src->pixels, src->pitch);
            } else {
                c.texture->Opaque();  // learnt while the pixels are here
                t = software_ ? UploadNative(*c.texture, src) : SDL_CreateTextureFromSurface(renderer_, src);
                // The renderer holds the picture now; ours comes back if it is needed.
                if (t) c.texture->DropPixels();
            }
            if (t) {
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(
                    t, c.texture->Filter() == TextureFilter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            }
            ups.push_back({this, t, c.texture->Version()});
            upload = &ups.back();
        }
        if (upload) {
            upload->lastUsed = frame_;
            tex = upload->texture;
        }
    }
    const DrawVertex* v = verts + c.firstVertex;
    const int* ix = idx + c.firstIndex;
    if (software_) {
        SetClip(clip);
        if (DrawQuads(c, tex, upload, v, ix)) return;
    }
    GeometryState state;
    state.texture = tex;
    state.clipped = clip != nullptr;
    if (clip) state.clip = *clip;
    uint8_t one[4] = {255, 255, 255, 255};
    const uint8_t* tint = nullptr;
    if (!software_) {
        // A picture of one colour (a dimmer, a plain panel) is that colour: nothing to sample.
        if (c.texture && tex && c.texture->OneColor(one)) {
            state.texture = nullptr;
            tint = one;
        }
        bool opaque = one[3] == 255 && (!c.texture || (state.texture == nullptr && tex) || c.texture->Opaque());
        for (uint32_t k = 0; opaque && k < c.vertexCount; ++k) opaque = v[k].a == 255;
        state.opaque = opaque;
        state.nearest = nearestWhenExact_ && cpuGl_ && state.texture && c.texture->Filter() == TextureFilter::Linear &&
                        QuadRun(c, idx) && TexelPerPixel(v, c.vertexCount / 4, c.texture->Width(), c.texture->Height());
    }
    // Panels' slices joined into one copy at their drawn sizes: one quad sampled nearest
    // in place of several filtered ones (JoinedRuns).
    static const std::vector<JoinedRun> kNoRuns;
    const std::vector<JoinedRun>& runs =
        !software_ && state.texture && QuadRun(c, idx) ? JoinedRuns(c, v, !tracking_) : kNoRuns;
    // Scaled pictures may have copies at their drawn size (AcceleratedCopy).
    const bool copies = !software_ && state.texture && upload && !upload->sized.empty();
    if (!hidden_.SomeHidden(c) && !copies && runs.empty() && (software_ || !QuadRun(c, idx))) {
        Queue(state, v, c.vertexCount, ix, c.indexCount, tint);
        return;
    }
    if (!software_ && !QuadRun(c, idx)) {
        Queue(state, v, c.vertexCount, ix, c.indexCount, tint);
        return;
    }
    // Quad by quad: those hidden left out, and a large one a later opaque quad covers in
    // part drawn only around that cover (within this clip), each piece a clip of its own.
    // The cover is taken a pixel smaller all round: which way OpenGL breaks the tie of an
    // edge through pixel centres differs between targets, and a pixel the opaque quad
    // may not draw must be drawn from below.
    static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    const ClipRect area = clip ? *clip : ClipRect{0, 0, Width(), Height()};
    const uint32_t quads = c.vertexCount / 4;
    size_t run = 0;
    for (uint32_t q = 0; q < quads; ++q) {
        if (run < runs.size() && q == runs[run].first) {
            // The whole run as one quad; what a later opaque quad hides of it is drawn
            // too (the same pixels, covered).
            const JoinedRun& r = runs[run++];
            q += r.count - 1;
            if (r.at.Intersect(area).Empty()) continue;
            DrawVertex corners[4];
            const float x0 = float(r.at.x), y0 = float(r.at.y), x1 = float(r.at.x + r.at.w),
                        y1 = float(r.at.y + r.at.h);
            const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1}, us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
            for (int k = 0; k < 4; ++k) {
                corners[k] = v[r.first * 4];
                corners[k].x = xs[k], corners[k].y = ys[k], corners[k].u = us[k], corners[k].v = vs[k];
            }
            GeometryState drawn = state;
            drawn.texture = r.texture;
            drawn.nearest = false;  // the copy's own filter is nearest
            Queue(drawn, corners, 4, kQuadIndices, 6, tint);
            continue;
        }
        if (hidden_.QuadHidden(c, q)) continue;
        const DrawVertex* corners = v + q * 4;
        GeometryState drawn = state;
        DrawVertex sized[4];
        if (copies) {
            // Tracked, the copy was made while the damage was worked out; drawing makes
            // none then, or a partial redraw would use it where a full one did not.
            if (SDL_Texture* copy = AcceleratedCopy(corners, c.texture, !tracking_)) {
                AxisQuad a;
                MatchAxisQuad(corners, &a);
                const ClipRect& px = a.pixels;
                for (int k = 0; k < 4; ++k) {
                    sized[k] = corners[k];
                    const bool right = std::fabs(corners[k].x - a.right) < std::fabs(corners[k].x - a.left);
                    const bool bottom = std::fabs(corners[k].y - a.bottom) < std::fabs(corners[k].y - a.top);
                    sized[k].x = float(right ? px.x + px.w : px.x);
                    sized[k].y = float(bottom ? px.y + px.h : px.y);
                    sized[k].u = right ? 1.0f : 0.0f;
                    sized[k].v = bottom ? 1.0f : 0.0f;
                }
                corners = sized;
                drawn.texture = copy;
                drawn.nearest = false;  // the copy's own filter is nearest
            }
        }
        const ClipRect* cover = software_ ? nullptr : hidden_.QuadCover(c, q);
        const ClipRect p = OuterPixels(corners, 4).Intersect(area);
        // Nothing of it inside this clip (a panel's slice beside a small rectangle): it
        // would cost llvmpipe a call of its own between the neighbours' textures.
        if (p.Empty()) continue;
        const ClipRect o =
            cover ? ClipRect{cover->x + 1, cover->y + 1, cover->w - 2, cover->h - 2}.Intersect(p) : ClipRect{};
        if (o.Empty()) {
            Queue(drawn, corners, 4, kQuadIndices, 6, tint);
            continue;
        }
        const ClipRect bands[4] = {
            {p.x, p.y, p.w, o.y - p.y},                      // above
            {p.x, o.y + o.h, p.w, p.y + p.h - (o.y + o.h)},  // below
            {p.x, o.y, o.x - p.x, o.h},                      // left
            {o.x + o.w, o.y, p.x + p.w - (o.x + o.w), o.h},  // right
        };
        for (const ClipRect& b : bands) {
            if (b.Empty()) continue;
            GeometryState piece = drawn;
            piece.clipped = true;
            piece.clip = b;
            Queue(piece, corners, 4, kQuadIndices, 6, tint);
        }
    }
}

Texture::Upload* SdlRenderBackend::UploadOf(const Texture& texture) const {
    for (Texture::Upload& u : texture.Uploads())
        if (u.owner == this) return &u;
    return nullptr;
}

void SdlRenderBackend::KeepUpload(const Texture* texture) {
    if (!texture) return;
    if (Texture::Upload* u = UploadOf(*texture)) u->lastUsed = frame_;
}

// The software renderer's pictures, in the pixel format of what it draws on: SDL's
// fast copies (a plain row copy for an opaque picture, a blend of one pixel format
// into the same layout otherwise) need it, and pixels can be read back from a
// streaming texture to make sized copies (SizedCopies.h).
SDL_Texture* SdlRenderBackend::UploadNative(const Texture& texture, SDL_Surface* src) {
    if (!targetFormat_) {
        SDL_Surface* target = surface_ ? surface_ : (window_ ? SDL_GetWindowSurface(window_) : nullptr);
        targetFormat_ = target ? target->format->format : Uint32(SDL_PIXELFORMAT_UNKNOWN);
    }
    const bool opaque = texture.Opaque();
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    switch (targetFormat_) {
        case SDL_PIXELFORMAT_RGB888:
            format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
            break;
        case SDL_PIXELFORMAT_BGR888:
            format = opaque ? SDL_PIXELFORMAT_BGR888 : SDL_PIXELFORMAT_ABGR8888;
            break;
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_ABGR8888:
            format = targetFormat_;
            break;
        default:
            return SDL_CreateTextureFromSurface(renderer_, src);
    }
    SDL_Surface* converted = src->format->format == format ? src : SDL_ConvertSurfaceFormat(src, format, 0);
    SDL_Texture* t =
        converted ? SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, src->w, src->h) : nullptr;
    if (t && SDL_UpdateTexture(t, nullptr, converted->pixels, converted->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (converted && converted != src) SDL_FreeSurface(converted);
    return t ? t : SDL_CreateTextureFromSurface(renderer_, src);
}

// On the software renderer a command of quads goes quad by quad: an upright rectangle
// of one colour as a copy (or a fill), the rest as one batch of geometry. The copies
// are exact where SDL's triangle filler is not (it overflows on large triangles,
// garbage in one half of a window-sized backdrop) and cost a fraction of it. Each copy
// covers the pixels whose centres its rectangle covers, so slices of a panel meet
// without a gap or an overlap.
bool SdlRenderBackend::DrawQuads(const DrawCommand& cmd, SDL_Texture* tex, Texture::Upload* upload, const DrawVertex* v,
                                 const int* idx) {
    const Texture* texture = cmd.texture;
    const uint32_t vertexCount = cmd.vertexCount;
    if (!IsQuadRun(idx, vertexCount, cmd.indexCount)) return false;
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    tileVerts_.clear();
    tileIdx_.clear();
    auto flush = [&] {
        if (!tileIdx_.empty())
            SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(tileVerts_.data()),
                               int(tileVerts_.size()), tileIdx_.data(), int(tileIdx_.size()));
        tileVerts_.clear();
        tileIdx_.clear();
    };
    for (uint32_t q = 0; q < vertexCount / 4; ++q) {
        const DrawVertex* c = v + q * 4;
        if (hidden_.QuadHidden(cmd, q)) continue;
        if (CanCopy(tex, texture, c)) {
            flush();
            if (const ClipRect* cover = hidden_.QuadCover(cmd, q))
                CopyAround(tex, upload, texture, c, *cover);
            else
                CopyQuad(tex, upload, texture, c);
            continue;
        }
        const int base = int(tileVerts_.size());
        tileVerts_.insert(tileVerts_.end(), c, c + 4);
        for (int k : kQuad) tileIdx_.push_back(base + k);
    }
    flush();
    return true;
}

// A copy of which a later opaque quad covers `cover`: only the bands around it, each
// through a clip inside the one in force.
void SdlRenderBackend::CopyAround(SDL_Texture* tex, Texture::Upload* upload, const Texture* texture,
                                  const DrawVertex* c, const ClipRect& cover) {
    AxisQuad q;
    MatchAxisQuad(c, &q);
    const ClipRect& p = q.pixels;
    const ClipRect o = cover.Intersect(p);
    const ClipRect bands[4] = {
        {p.x, p.y, p.w, o.y - p.y},                      // above
        {p.x, o.y + o.h, p.w, p.y + p.h - (o.y + o.h)},  // below
        {p.x, o.y, o.x - p.x, o.h},                      // left
        {o.x + o.w, o.y, p.x + p.w - (o.x + o.w), o.h},  // right
    };
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_Rect was{0, 0, 0, 0};
    if (clipped) SDL_RenderGetClipRect(renderer_, &was);
    const ClipRect outer = clipped ? ClipRect{was.x, was.y, was.w, was.h} : ClipRect{0, 0, Width(), Height()};
    for (const ClipRect& b : bands) {
        const ClipRect r = b.Intersect(outer);
        if (r.Empty()) continue;
        const SDL_Rect sr{r.x, r.y, r.w, r.h};
        SDL_RenderSetClipRect(renderer_, &sr);
        CopyQuad(tex, upload, texture, c);
    }
    SDL_RenderSetClipRect(renderer_, clipped ? &was : nullptr);
}

// A translucent fill blended by our own loop (BlendFill.h) into the surface SDL's
// software renderer draws on, after what SDL has queued; false when there is none
// to hand (a render target is set, or the surface is not 32-bit).
bool SdlRenderBackend::BlendOnTarget(const SDL_Rect& dst, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (!software_ || SDL_GetRenderTarget(renderer_)) return false;
    SDL_Surface* target = surface_ ? surface_ : (window_ ? SDL_GetWindowSurface(window_) : nullptr);
    if (!target || target->format->BytesPerPixel != 4) return false;
    ClipRect r0{dst.x, dst.y, dst.w, dst.h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{0, 0, 0, 0};
        SDL_RenderGetClipRect(renderer_, &clip);
        r0 = r0.Intersect({clip.x, clip.y, clip.w, clip.h});
    }
    if (r0.Empty()) return true;
    SDL_RenderFlush(renderer_);
    return BlendFill(target, r0.x, r0.y, r0.w, r0.h, r, g, b, a);
}

// An upright rectangle on screen, one colour, with a picture this renderer holds (or none).
bool SdlRenderBackend::CanCopy(SDL_Texture* tex, const Texture* texture, const DrawVertex* c) {
    AxisQuad q;
    return (tex || !texture) && MatchAxisQuad(c, &q) && q.oneColor;
}

namespace {
// What CopyQuad draws of an upright quad: the part of the picture, edges rounded to its
// pixels as the quad's are to the target's, its drawn size and mirroring.
SizedCopyKey CopyKeyOf(const AxisQuad& q, const Texture& texture) {
    const int tw = texture.Width(), th = texture.Height();
    auto edge = [](float t, int size) { return std::clamp(int(std::lround(t * float(size))), 0, size); };
    SizedCopyKey key;
    key.x = edge(std::min(q.u0, q.u1), tw);
    key.y = edge(std::min(q.v0, q.v1), th);
    key.w = edge(std::max(q.u0, q.u1), tw) - key.x;
    key.h = edge(std::max(q.v0, q.v1), th) - key.y;
    // A sliver narrower than a pixel of the picture still shows the pixel it lies on.
    if (key.w <= 0) key.x = std::min(key.x, tw - 1), key.w = 1;
    if (key.h <= 0) key.y = std::min(key.y, th - 1), key.h = 1;
    key.width = q.pixels.w;
    key.height = q.pixels.h;
    key.flip = (q.u0 > q.u1 ? SDL_FLIP_HORIZONTAL : 0) | (q.v0 > q.v1 ? SDL_FLIP_VERTICAL : 0);
    return key;
}
}  // namespace

// How an upright quad of one colour takes its picture: as a fill (no picture, or one of
// a single colour), a texel a pixel, or scaled or mirrored (`key` and `upload` set then);
// not at all when turned, of several colours or not uploaded as it is now.
SdlRenderBackend::QuadPicture SdlRenderBackend::PictureOf(const DrawVertex* c, const Texture* texture,
                                                          SizedCopyKey* key, Texture::Upload** upload) const {
    AxisQuad q;
    if (!MatchAxisQuad(c, &q) || !q.oneColor) return QuadPicture::None;
    uint8_t one[4];
    if (!texture || texture->OneColor(one)) return QuadPicture::Fill;
    Texture::Upload* u = UploadOf(*texture);
    if (!u || !u->texture || u->version != texture->Version()) return QuadPicture::None;
    *key = CopyKeyOf(q, *texture);
    *upload = u;
    return !key->flip && key->w == key->width && key->h == key->height ? QuadPicture::TexelAPixel : QuadPicture::Scaled;
}

// Whether CopyQuad will draw this quad as a fill, a copy a texel a pixel, or from a
// sized copy this renderer already holds: a clip cuts each of those exactly, where
// SDL's own scaling samples differently (DamageTracker widens around those).
bool SdlRenderBackend::DrawsFromSizedCopy(const DrawVertex* c, const Texture* texture) const {
    SizedCopyKey key;
    Texture::Upload* upload = nullptr;
    switch (texture ? PictureOf(c, texture, &key, &upload) : QuadPicture::None) {
        case QuadPicture::None:
            return false;
        case QuadPicture::Fill:
        case QuadPicture::TexelAPixel:
            return true;
        case QuadPicture::Scaled:
            break;
    }
    Texture::SizedCopy* copy = FindSizedCopy(*upload, key);
    if (!copy || !copy->texture) return false;
    // On screen this frame, whether or not a changed rectangle redraws it: still wanted.
    copy->lastUsed = frame_;
    return true;
}

// What CopyQuad draws of an upright quad of one colour, as one number: the pixels it
// covers, the part of the picture and its mirroring, the colour. Nothing else decides
// its pixels (the picture itself is in the command's fingerprint), so a quad drifting by
// less than a pixel draws the very same ones. 0 for a quad drawn as geometry.
uint64_t SdlRenderBackend::CopyPrint(const DrawVertex* c, const Texture* texture) {
    AxisQuad q;
    if (!MatchAxisQuad(c, &q) || !q.oneColor) return 0;
    auto pair = [](int a, int b) { return uint64_t(uint32_t(a)) | uint64_t(uint32_t(b)) << 32; };
    uint64_t h = DamageTracker::Mix(0x2545f4914f6cdd1dull, pair(q.pixels.x, q.pixels.y));
    h = DamageTracker::Mix(h, pair(q.pixels.w, q.pixels.h));
    uint32_t rgba = 0;
    std::memcpy(&rgba, &c[0].r, sizeof rgba);
    h = DamageTracker::Mix(h, rgba);
    if (texture) {
        const SizedCopyKey key = CopyKeyOf(q, *texture);
        h = DamageTracker::Mix(h, pair(key.x, key.y));
        h = DamageTracker::Mix(h, pair(key.w, key.h));
        h = DamageTracker::Mix(h, uint64_t(uint32_t(key.flip)));
    }
    return h | 1;
}

void SdlRenderBackend::CopyQuad(SDL_Texture* tex, Texture::Upload* upload, const Texture* texture,
                                const DrawVertex* c) {
    AxisQuad q;
    MatchAxisQuad(c, &q);
    const SDL_Rect dst{q.pixels.x, q.pixels.y, q.pixels.w, q.pixels.h};
    if (dst.w <= 0 || dst.h <= 0) return;  // between two pixel centres: nothing to draw
    uint8_t one[4] = {255, 255, 255, 255};
    if (!texture || texture->OneColor(one)) {
        // No picture, or one of a single colour (a dimmer, a plain panel): a fill.
        auto mul = [](uint8_t a, uint8_t b) { return uint8_t((int(a) * int(b) + 127) / 255); };
        const uint8_t r = mul(one[0], c[0].r), g = mul(one[1], c[0].g), b = mul(one[2], c[0].b),
                      a = mul(one[3], c[0].a);
        if (a > 0 && a < 255 && BlendOnTarget(dst, r, g, b, a)) return;
        SDL_SetRenderDrawColor(renderer_, r, g, b, a);
        SDL_RenderFillRect(renderer_, &dst);
        return;
    }
    const SizedCopyKey key = CopyKeyOf(q, *texture);
    const SDL_Rect src{key.x, key.y, key.w, key.h};
    const int flip = key.flip;
    // Scaled or mirrored: from a copy made at that size (SizedCopies.h) once the quad
    // has settled; a particle or a tween's step goes as SDL draws it.
    SDL_Texture* copy = nullptr;  // the sized copy, mirroring in it
    if (upload && (flip || src.w != dst.w || src.h != dst.h)) {
        copy = SizedCopyOf(renderer_, *upload, key, texture->Filter() == TextureFilter::Linear, frame_);
    }
    // An opaque picture drawn at full alpha replaces what is under it: no blending.
    const SDL_BlendMode mode = texture->Opaque() && c[0].a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_Texture* t = copy ? copy : tex;
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureColorMod(t, c[0].r, c[0].g, c[0].b);
    SDL_SetTextureAlphaMod(t, c[0].a);
    if (copy)
        SDL_RenderCopy(renderer_, copy, nullptr, &dst);
    else
        SDL_RenderCopyEx(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // Geometry takes its colour from the vertices; the texture's modulation is for this copy.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlRenderBackend::AcceleratedCopy(const DrawVertex* c, const Texture* texture, bool make) {
    // A GPU filters for nothing: copies would only cost it time, memory and a stutter on
    // each new screen.
    if (!cpuGl_ || !texture || texture->Streaming() || texture->Filter() != TextureFilter::Linear) return nullptr;
    SizedCopyKey key;
    Texture::Upload* upload = nullptr;
    if (PictureOf(c, texture, &key, &upload) != QuadPicture::Scaled) return nullptr;
    // A small quad (a glyph, a panel's corner) costs little to filter, but its copy would
    // be a texture of its own and a draw call of its own.
    constexpr long kMinCopyPixels = 64L * 64L;
    if (long(key.width) * long(key.height) < kMinCopyPixels) return nullptr;
    return AcceleratedCopyOf(texture, *upload, key, make);
}

SDL_Texture* SdlRenderBackend::AcceleratedCopyOf(const Texture* texture, Texture::Upload& upload,
                                                 const SizedCopyKey& key, bool make,
                                                 std::span<const SizedCopyPart> parts) {
    if (!make) {
        Texture::SizedCopy* s = FindSizedCopy(upload, key);
        return s ? s->texture : nullptr;
    }
    // GL's textures cannot be read back: the copy comes from the picture's own pixels,
    // brought back for this frame when they were let go.
    auto pixels = [this, texture]() -> SDL_Surface* {
        if (!texture->HasPixels() && texture->CanDropPixels()) restored_.push_back(texture);
        return texture->Surface();
    };
    return SizedCopyOf(renderer_, upload, key, true, frame_, pixels, parts);
}

// More parts than a panel has are some other run of quads (a row of tiles, text).
constexpr uint32_t kMaxJoinedParts = 16;
constexpr long kMinJoinedPixels = 64L * 64L;

const std::vector<SdlRenderBackend::JoinedRun>& SdlRenderBackend::JoinedRuns(const DrawCommand& c, const DrawVertex* v,
                                                                             bool make) {
    joinedRuns_.clear();
    const Texture* texture = c.texture;
    if (!cpuGl_ || software_ || !texture || texture->Streaming() || texture->Filter() != TextureFilter::Linear)
        return joinedRuns_;
    const uint32_t quads = c.vertexCount / 4;
    if (quads < 2) return joinedRuns_;
    // Several panels of one picture are one command: each run of quads that tiles a
    // rectangle (the longest from each start) is a panel of its own.
    joinRects_.assign(quads, ClipRect{});
    for (uint32_t q = 0; q < quads; ++q) {
        AxisQuad a;
        if (MatchAxisQuad(v + q * 4, &a) && a.oneColor && std::memcmp(&v[q * 4].r, &v[0].r, 4) == 0)
            joinRects_[q] = a.pixels;
        else
            joinRects_[q] = ClipRect{0, 0, -1, -1};  // never part of a run
    }
    for (uint32_t q = 0; q + 1 < quads;) {
        uint32_t best = 0;
        ClipRect all;
        long area = 0;
        for (uint32_t e = q; e < quads && e - q < kMaxJoinedParts; ++e) {
            const ClipRect& r = joinRects_[e];
            if (r.w < 0 || std::memcmp(&v[e * 4].r, &v[q * 4].r, 4) != 0) break;
            bool apart = true;
            for (uint32_t k = q; k < e && apart; ++k) apart = joinRects_[k].Intersect(r).Empty();
            if (!apart) break;
            if (!r.Empty()) {
                if (all.Empty()) {
                    all = r;
                } else {
                    const int x1 = std::max(all.x + all.w, r.x + r.w), y1 = std::max(all.y + all.h, r.y + r.h);
                    all.x = std::min(all.x, r.x), all.y = std::min(all.y, r.y);
                    all.w = x1 - all.x, all.h = y1 - all.y;
                }
                area += long(r.w) * long(r.h);
            }
            if (e > q && area == long(all.w) * long(all.h) && area >= kMinJoinedPixels) best = e - q + 1;
        }
        if (best == 0) {
            ++q;
            continue;
        }
        JoinedRun run;
        run.first = q;
        run.count = best;
        run.texture = JoinedCopy(c, v + q * 4, best, make, &run.at, &run.print);
        if (run.texture) joinedRuns_.push_back(run);
        q += best;
    }
    return joinedRuns_;
}

SDL_Texture* SdlRenderBackend::JoinedCopy(const DrawCommand& c, const DrawVertex* v, uint32_t quads, bool make,
                                          ClipRect* at, uint64_t* print) {
    const Texture* texture = c.texture;
    joinParts_.clear();
    ClipRect all;
    long area = 0;
    bool scaled = false;
    Texture::Upload* upload = nullptr;
    for (uint32_t q = 0; q < quads; ++q) {
        const DrawVertex* corners = v + q * 4;
        // One colour for the whole command: the copy takes it from the vertices.
        if (std::memcmp(&corners[0].r, &v[0].r, 4) != 0) return nullptr;
        SizedCopyKey key;
        const QuadPicture how = PictureOf(corners, texture, &key, &upload);
        if (how != QuadPicture::Scaled && how != QuadPicture::TexelAPixel) return nullptr;
        AxisQuad a;
        MatchAxisQuad(corners, &a);
        if (a.pixels.Empty()) continue;  // between pixel centres: draws nothing
        scaled = scaled || how == QuadPicture::Scaled;
        if (all.Empty()) {
            all = a.pixels;
        } else {
            const int x1 = std::max(all.x + all.w, a.pixels.x + a.pixels.w);
            const int y1 = std::max(all.y + all.h, a.pixels.y + a.pixels.h);
            all.x = std::min(all.x, a.pixels.x), all.y = std::min(all.y, a.pixels.y);
            all.w = x1 - all.x, all.h = y1 - all.y;
        }
        area += long(a.pixels.w) * long(a.pixels.h);
        joinParts_.push_back({key.x, key.y, key.w, key.h, a.pixels.x, a.pixels.y, a.pixels.w, a.pixels.h, key.flip});
    }
    if (!upload || !scaled || joinParts_.size() < 2 || area != long(all.w) * long(all.h) || area < kMinJoinedPixels)
        return nullptr;
    // The parts must tile the rectangle: as many pixels as it has, none drawn twice.
    for (size_t i = 0; i < joinParts_.size(); ++i)
        for (size_t j = i + 1; j < joinParts_.size(); ++j) {
            const SizedCopyPart &a = joinParts_[i], &b = joinParts_[j];
            if (!ClipRect{a.dx, a.dy, a.dw, a.dh}.Intersect({b.dx, b.dy, b.dw, b.dh}).Empty()) return nullptr;
        }
    SizedCopyKey key;
    key.width = all.w;
    key.height = all.h;
    uint64_t layout = 0x9e3779b97f4a7c15ull;
    auto pair = [](int a, int b) { return uint64_t(uint32_t(a)) | uint64_t(uint32_t(b)) << 32; };
    for (SizedCopyPart& p : joinParts_) {
        p.dx -= all.x, p.dy -= all.y;
        layout = DamageTracker::Mix(layout, pair(p.x, p.y));
        layout = DamageTracker::Mix(layout, pair(p.w, p.h));
        layout = DamageTracker::Mix(layout, pair(p.dx, p.dy));
        layout = DamageTracker::Mix(layout, pair(p.dw, p.dh));
        layout = DamageTracker::Mix(layout, uint64_t(uint32_t(p.flip)));
    }
    key.layout = layout | 1;
    *at = all;
    // Where it lies, its colour and its parts: nothing else decides its pixels.
    uint32_t rgba = 0;
    std::memcpy(&rgba, &v[0].r, sizeof rgba);
    *print = DamageTracker::Mix(DamageTracker::Mix(layout, pair(all.x, all.y)), pair(all.w, all.h));
    *print = DamageTracker::Mix(*print, rgba) | 1;
    return AcceleratedCopyOf(texture, *upload, key, make, joinParts_);
}

const uint64_t* SdlRenderBackend::JoinedPrints(const DrawCommand& c, const DrawVertex* v) {
    const std::vector<JoinedRun>& runs = JoinedRuns(c, v, true);
    if (runs.empty()) return nullptr;
    joinedPrints_.assign(c.vertexCount / 4, 0);
    for (const JoinedRun& r : runs)
        for (uint32_t k = 0; k < r.count; ++k) joinedPrints_[r.first + k] = DamageTracker::Mix(r.print, k) | 1;
    return joinedPrints_.data();
}

uint64_t SdlRenderBackend::AcceleratedPrint(const DrawVertex* c, const Texture* texture) {
    if (!AcceleratedCopy(c, texture, true)) return 0;
    return DamageTracker::Mix(CopyPrint(c, texture), 0x5157ed) | 1;
}

void SdlRenderBackend::DropRestoredPixels() {
    if (restored_.empty()) return;
    for (const Texture* t : restored_) t->DropPixels();
    restored_.clear();
    // Decoded pictures are large blocks the C library would keep.
    ReturnFreedHeap();
}

bool SdlRenderBackend::SavePng(const std::string& path, std::string* error) {
    if (!renderer_) {
        if (error) *error = "no renderer";
        return false;
    }
    SDL_Surface* shot = nullptr;
    bool owned = false;
    if (surface_) {
        shot = surface_;
    } else {
        int w = Width(), h = Height();
        shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        owned = true;
        // The frame texture holds the last frame whole; the window's buffer may not
        // (it does when it is shown in part and never swapped).
        SDL_Texture* was = SDL_GetRenderTarget(renderer_);
        const bool fromTarget = target_ && tracking_ && !UsesSubBuffer();
        if (fromTarget) SDL_SetRenderTarget(renderer_, target_);
        const int rc =
            shot ? SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) : -1;
        if (fromTarget) SDL_SetRenderTarget(renderer_, was);
        if (rc != 0) {
            if (error) *error = std::string("cannot read the window's pixels: ") + SDL_GetError();
            if (shot) SDL_FreeSurface(shot);
            return false;
        }
    }
    int rc = IMG_SavePNG(shot, path.c_str());
    if (owned) SDL_FreeSurface(shot);
    if (rc != 0) {
        if (error) *error = "cannot write \"" + path + "\": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
