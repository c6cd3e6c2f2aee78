#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/render/Texture.h"
#include "engine/render/internal/GlRendererString.h"

namespace engine {
namespace {
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));
// Damage rectangles go to SDL as they are.
static_assert(sizeof(ClipRect) == sizeof(SDL_Rect) && offsetof(ClipRect, w) == offsetof(SDL_Rect, w));

uint8_t Byte(float f) { return uint8_t(std::lround(Clamp01(f) * 255.0f)); }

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

SdlRenderBackend::~SdlRenderBackend() { Release(); }

void SdlRenderBackend::Release() {
    Texture::ForgetOwner(this);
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
        Uint32 flags = Uint32(SDL_RENDERER_ACCELERATED) | (vsync ? Uint32(SDL_RENDERER_PRESENTVSYNC) : 0u);
        b->renderer_ = SDL_CreateRenderer(window, -1, flags);
        b->choice_ = userChose ? std::string("SDL_RENDER_DRIVER=") + userDriver : std::string("accelerated");
        if (mode == RendererMode::Auto && !userChose) {
            const std::string gl = GlRendererString(b->renderer_);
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
    damage_.SetSettings(settings);
    if (!on && target_) {
        SDL_DestroyTexture(target_);
        target_ = nullptr;
        targetW_ = targetH_ = 0;
    }
}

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
    // An accelerated window's back buffer is undefined after a swap, so the frame lives
    // in a texture of its own; without one every frame is drawn whole.
    const bool useTarget = !software_ && !offscreen_;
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
    } else {
        SDL_RenderPresent(renderer_);
    }
}

void SdlRenderBackend::DrawAll(const DrawList& list, Color clear) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    SDL_RenderClear(renderer_);

    const auto& verts = list.Vertices();
    const auto& idx = list.Indices();
    bool clipping = false;
    for (const DrawCommand& c : list.Commands()) {
        if (c.indexCount == 0) continue;
        if (c.clipped) {
            if (c.clip.Empty()) continue;
            SDL_Rect r{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
            SDL_RenderSetClipRect(renderer_, &r);
            clipping = true;
        } else if (clipping) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipping = false;
        }
        DrawOne(c, verts.data(), idx.data());
    }
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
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
    for (const ClipRect& area : damage_.Rects()) {
        const SDL_Rect a{area.x, area.y, area.w, area.h};
        SDL_RenderSetClipRect(renderer_, &a);
        // Cleared as SDL_RenderClear would (it ignores the clip rectangle).
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
        SDL_RenderFillRect(renderer_, &a);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (size_t ci = 0; ci < commands.size(); ++ci) {
            const DrawCommand& c = commands[ci];
            if (ci >= bounds.size() || bounds[ci].Intersect(area).Empty()) continue;
            const ClipRect clip = c.clipped ? c.clip.Intersect(area) : area;
            if (clip.Empty()) continue;
            const SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
            SDL_RenderSetClipRect(renderer_, &r);
            DrawOne(c, verts.data(), idx.data());
            drawn[ci] = true;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (size_t ci = 0; ci < commands.size(); ++ci)
        if (!drawn[ci]) KeepUpload(commands[ci].texture);
}

void SdlRenderBackend::KeepUpload(const Texture* texture) {
    if (!texture) return;
    for (Texture::Upload& u : texture->Uploads())
        if (u.owner == this) u.lastUsed = frame_;
}

// One command: its texture uploaded (or refreshed) for this renderer, then drawn.
void SdlRenderBackend::DrawOne(const DrawCommand& c, const DrawVertex* verts, const int* idx) {
    SDL_Texture* tex = nullptr;
    if (c.texture) {
        auto& ups = c.texture->Uploads();
        auto it = std::find_if(ups.begin(), ups.end(), [this](const Texture::Upload& u) { return u.owner == this; });
        if (it != ups.end() && it->version != c.texture->Version() && c.texture->Streaming() && it->texture) {
            // Video frames: same size every time, so update the texture in place.
            SDL_Surface* src = c.texture->Surface();
            SDL_UpdateTexture(it->texture, nullptr, src->pixels, src->pitch);
            it->version = c.texture->Version();
        }
        if (it != ups.end() && it->version != c.texture->Version()) {
            SDL_DestroyTexture(it->texture);
            ups.erase(it);
            it = ups.end();
        }
        SDL_Surface* src = it == ups.end() ? c.texture->Surface() : nullptr;
        if (it == ups.end() && src) {
            SDL_Texture* t = nullptr;
            if (c.texture->Streaming()) {
                t = SDL_CreateTexture(renderer_, src->format->format, SDL_TEXTUREACCESS_STREAMING, src->w, src->h);
                if (t) SDL_UpdateTexture(t, nullptr, src->pixels, src->pitch);
            } else {
                t = SDL_CreateTextureFromSurface(renderer_, src);
                // The renderer holds the picture now; ours comes back if it is needed.
                if (t) c.texture->DropPixels();
            }
            if (t) {
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(
                    t, c.texture->Filter() == TextureFilter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            }
            ups.push_back({this, t, c.texture->Version()});
            it = ups.end() - 1;
        }
        if (it != ups.end()) {
            it->lastUsed = frame_;
            tex = it->texture;
        }
    }
    if (software_ &&
        DrawLargeQuads(tex, c.texture, verts + c.firstVertex, idx + c.firstIndex, c.vertexCount, c.indexCount))
        return;
    SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(verts + c.firstVertex), int(c.vertexCount),
                       idx + c.firstIndex, int(c.indexCount));
}

// SDL's software triangle filler overflows on large triangles (garbage in one half of
// a window-sized backdrop). In commands made of quads, a large axis-aligned quad of one
// colour showing a whole texture (a backdrop, a dimmer, a background) goes as a copy,
// which is exact and cheap; the rest still go as one batch of geometry.
bool SdlRenderBackend::DrawLargeQuads(SDL_Texture* tex, const Texture* texture, const DrawVertex* v, const int* idx,
                                      uint32_t vertexCount, uint32_t indexCount) {
    constexpr float kLarge = 384.0f;
    // Only runs of quads (corners 0-1-2-3, triangles 0-1-2 and 0-2-3), as DrawList makes.
    if (vertexCount == 0 || vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6) return false;
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    auto large = [](const DrawVertex* c) {
        for (int i = 1; i < 4; ++i)
            if (std::fabs(c[i].x - c[0].x) > kLarge || std::fabs(c[i].y - c[0].y) > kLarge) return true;
        return false;
    };
    bool any = false;
    for (uint32_t q = 0; q < vertexCount / 4; ++q) {
        for (uint32_t k = 0; k < 6; ++k)
            if (idx[q * 6 + k] != int(q * 4) + kQuad[k]) return false;
        any = any || large(v + q * 4);
    }
    if (!any) return false;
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
        if (large(c) && CanCopy(tex, c)) {
            flush();
            CopyQuad(tex, texture, c);
            continue;
        }
        const int base = int(tileVerts_.size());
        tileVerts_.insert(tileVerts_.end(), c, c + 4);
        for (int k : kQuad) tileIdx_.push_back(base + k);
    }
    flush();
    return true;
}

// An axis-aligned rectangle on screen, one colour, and the whole texture (or none).
bool SdlRenderBackend::CanCopy(SDL_Texture* tex, const DrawVertex* c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    float u0 = c[0].u, u1 = c[0].u, v0 = c[0].v, v1 = c[0].v;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
        u0 = std::min(u0, c[i].u);
        u1 = std::max(u1, c[i].u);
        v0 = std::min(v0, c[i].v);
        v1 = std::max(v1, c[i].v);
    }
    for (int i = 0; i < 4; ++i) {
        const bool onX = std::fabs(c[i].x - x0) < 1e-3f || std::fabs(c[i].x - x1) < 1e-3f;
        const bool onY = std::fabs(c[i].y - y0) < 1e-3f || std::fabs(c[i].y - y1) < 1e-3f;
        if (!onX || !onY) return false;
        if (c[i].r != c[0].r || c[i].g != c[0].g || c[i].b != c[0].b || c[i].a != c[0].a) return false;
    }
    const float e = 1e-4f;
    return !tex || (u0 < e && v0 < e && u1 > 1 - e && v1 > 1 - e);
}

bool SdlRenderBackend::CopyQuad(SDL_Texture* tex, const Texture* texture, const DrawVertex* c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    const DrawVertex *tl = nullptr, *br = nullptr;
    for (int i = 0; i < 4; ++i) {
        const bool left = std::fabs(c[i].x - x0) < 1e-3f, right = std::fabs(c[i].x - x1) < 1e-3f;
        const bool top = std::fabs(c[i].y - y0) < 1e-3f, bottom = std::fabs(c[i].y - y1) < 1e-3f;
        if (!(left || right) || !(top || bottom)) return false;  // turned: not a rectangle on screen
        if (c[i].r != c[0].r || c[i].g != c[0].g || c[i].b != c[0].b || c[i].a != c[0].a) return false;
        if (left && top) tl = &c[i];
        if (right && bottom) br = &c[i];
    }
    if (!tl || !br) return false;
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (!tex) {
        SDL_SetRenderDrawColor(renderer_, c[0].r, c[0].g, c[0].b, c[0].a);
        SDL_RenderFillRectF(renderer_, &dst);
        return true;
    }
    if (!texture) return false;
    const float tw = float(texture->Width()), th = float(texture->Height());
    const float u0 = std::min(tl->u, br->u), u1 = std::max(tl->u, br->u);
    const float v0 = std::min(tl->v, br->v), v1 = std::max(tl->v, br->v);
    SDL_Rect src{int(std::lround(u0 * tw)), int(std::lround(v0 * th)), 0, 0};
    src.w = std::max(1, int(std::lround(u1 * tw)) - src.x);
    src.h = std::max(1, int(std::lround(v1 * th)) - src.y);
    const int flip = (tl->u > br->u ? SDL_FLIP_HORIZONTAL : 0) | (tl->v > br->v ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(tex, c[0].r, c[0].g, c[0].b);
    SDL_SetTextureAlphaMod(tex, c[0].a);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // Geometry takes its colour from the vertices; the texture's modulation is for this copy.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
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
        // The frame texture holds the last frame whole; the window's buffer may not.
        SDL_Texture* was = SDL_GetRenderTarget(renderer_);
        if (target_ && tracking_) SDL_SetRenderTarget(renderer_, target_);
        const int rc =
            shot ? SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) : -1;
        if (target_ && tracking_) SDL_SetRenderTarget(renderer_, was);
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
