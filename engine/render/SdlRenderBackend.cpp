#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {
namespace {
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

uint8_t Byte(float f) { return uint8_t(std::lround(Clamp01(f) * 255.0f)); }

bool EnsureVideo(std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // The software renderer needs no display; the dummy driver serves headless runs.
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
            if (it == ups.end()) {
                SDL_Texture* t = nullptr;
                if (c.texture->Streaming()) {
                    SDL_Surface* src = c.texture->Surface();
                    t = SDL_CreateTexture(renderer_, src->format->format, SDL_TEXTUREACCESS_STREAMING, src->w, src->h);
                    if (t) SDL_UpdateTexture(t, nullptr, src->pixels, src->pitch);
                } else {
                    t = SDL_CreateTextureFromSurface(renderer_, c.texture->Surface());
                }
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
        SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(verts.data() + c.firstVertex),
                           int(c.vertexCount), idx.data() + c.firstIndex, int(c.indexCount));
    }
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
    if (offscreen_)
        SDL_RenderFlush(renderer_);
    else
        SDL_RenderPresent(renderer_);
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
