#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {
namespace {
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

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
}  // namespace

SdlRenderBackend::~SdlRenderBackend() { Release(); }

void SdlRenderBackend::Release() {
    Texture::ForgetOwner(this);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Window* window, bool vsync, std::string* error) {
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
    b->window_ = window;
    Uint32 flags = Uint32(SDL_RENDERER_ACCELERATED) | (vsync ? Uint32(SDL_RENDERER_PRESENTVSYNC) : 0u);
    b->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_RendererInfo info;
    if (b->renderer_ && SDL_GetRendererInfo(b->renderer_, &info) == 0)
        b->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!b->renderer_) {
        if (error) *error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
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

void SdlRenderBackend::Draw(const DrawList& list, Color clear) {
    Count(list);
    if (!renderer_) return;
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
        SDL_Texture* tex = nullptr;
        if (c.texture && c.texture->Surface()) {
            auto& ups = c.texture->Uploads();
            auto it =
                std::find_if(ups.begin(), ups.end(), [this](const Texture::Upload& u) { return u.owner == this; });
            if (it != ups.end() && it->version != c.texture->Version()) {
                SDL_DestroyTexture(it->texture);
                ups.erase(it);
                it = ups.end();
            }
            if (it == ups.end()) {
                SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, c.texture->Surface());
                if (t) {
                    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(
                        t, c.texture->Filter() == TextureFilter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
                }
                ups.push_back({this, t, c.texture->Version()});
                it = ups.end() - 1;
            }
            tex = it->texture;
        }
        if (software_ && Tile(verts.data() + c.firstVertex, idx.data() + c.firstIndex, c.vertexCount, c.indexCount)) {
            SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(tileVerts_.data()),
                               int(tileVerts_.size()), tileIdx_.data(), int(tileIdx_.size()));
            continue;
        }
        SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(verts.data() + c.firstVertex),
                           int(c.vertexCount), idx.data() + c.firstIndex, int(c.indexCount));
    }
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
    if (offscreen_)
        SDL_RenderFlush(renderer_);
    else
        SDL_RenderPresent(renderer_);
}

// SDL's software triangle filler overflows on large triangles (garbage in one half of
// a window-sized backdrop), so quads past a few hundred pixels go as a grid of tiles.
// Each tile is two triangles forming a rectangle, which SDL still draws as a copy when
// it is axis-aligned. Bilinear interpolation is exact for the affine quads drawn here.
bool SdlRenderBackend::Tile(const DrawVertex* v, const int* idx, uint32_t vertexCount, uint32_t indexCount) {
    constexpr float kTile = 384.0f;
    // Only runs of quads (corners 0-1-2-3, triangles 0-1-2 and 0-2-3), as DrawList makes.
    if (vertexCount == 0 || vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6) return false;
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    bool large = false;
    for (uint32_t q = 0; q < vertexCount / 4; ++q) {
        for (uint32_t k = 0; k < 6; ++k)
            if (idx[q * 6 + k] != int(q * 4) + kQuad[k]) return false;
        const DrawVertex* c = v + q * 4;
        for (int i = 1; i < 4 && !large; ++i)
            large = std::fabs(c[i].x - c[0].x) > kTile || std::fabs(c[i].y - c[0].y) > kTile;
    }
    if (!large) return false;
    tileVerts_.clear();
    tileIdx_.clear();
    for (uint32_t q = 0; q < vertexCount / 4; ++q) {
        const DrawVertex* c = v + q * 4;
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (int i = 1; i < 4; ++i) {
            x0 = std::min(x0, c[i].x);
            x1 = std::max(x1, c[i].x);
            y0 = std::min(y0, c[i].y);
            y1 = std::max(y1, c[i].y);
        }
        const int cols = std::max(1, int(std::ceil((x1 - x0) / kTile)));
        const int rows = std::max(1, int(std::ceil((y1 - y0) / kTile)));
        auto lerp = [](const DrawVertex& a, const DrawVertex& b, float k) {
            DrawVertex o;
            o.x = a.x + (b.x - a.x) * k;
            o.y = a.y + (b.y - a.y) * k;
            o.u = a.u + (b.u - a.u) * k;
            o.v = a.v + (b.v - a.v) * k;
            auto mix = [k](uint8_t p, uint8_t r) { return uint8_t(std::lround(float(p) + (float(r) - float(p)) * k)); };
            o.r = mix(a.r, b.r);
            o.g = mix(a.g, b.g);
            o.b = mix(a.b, b.b);
            o.a = mix(a.a, b.a);
            return o;
        };
        // (s, t) runs from corner 0 toward 1 and toward 3; bilinear is exact for the
        // affine quads drawn here.
        const int base = int(tileVerts_.size());
        for (int j = 0; j <= rows; ++j)
            for (int i = 0; i <= cols; ++i) {
                const float s = float(i) / float(cols), t = float(j) / float(rows);
                tileVerts_.push_back(lerp(lerp(c[0], c[1], s), lerp(c[3], c[2], s), t));
            }
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i) {
                const int a = base + j * (cols + 1) + i, b = a + 1, d = a + cols + 1, e = d + 1;
                tileIdx_.insert(tileIdx_.end(), {a, b, e, a, e, d});
            }
    }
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
        if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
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
