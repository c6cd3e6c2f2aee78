/*
 * Owns RGBA surfaces and keeps account of the renderer copies made from them. Factories funnel
 * into FromSurface, which fixes the pixel format and enters the texture in a registry of live
 * ones; the destructor removes it. That registry lets one call reach the uploads of a given
 * renderer across textures, or total up memory. Pixels may be dropped and restored on demand,
 * while a version number tells whether uploads and the cached opacity and colour facts still
 * match.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <fstream>
#include <unordered_set>

namespace engine {
namespace {
// Holds raw pointers that own nothing. No lock guards the set, so creating, destroying and walking
// textures must not overlap between threads.
std::unordered_set<Texture*>& Live() {
    static std::unordered_set<Texture*> live;
    return live;
}
}  // namespace

Texture::~Texture() {
    // SDL frees a renderer's textures along with the renderer, so ForgetOwner must have cleared
    // the entries of one that is gone, or this would destroy them twice.
    for (auto& u : uploads_) DestroyUpload(u);
    if (surface_) SDL_FreeSurface(surface_);
    Live().erase(this);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    // The rest of the class reads 4 bytes a pixel in r, g, b, a order, so other formats are
    // converted here. The incoming surface is freed even if conversion fails; the caller must not
    // touch it after the call.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!conv) return nullptr;
        surface = conv;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->surface_ = surface;
    t->width_ = surface->w;
    t->height_ = surface->h;
    t->name_ = std::move(name);
    Live().insert(t.get());
    return t;
}

std::shared_ptr<Texture> Texture::FromRgba(int width, int height, const uint8_t* rgba, std::string name) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (rgba) {
        SDL_LockSurface(s);
        // Copied row by row because a surface's pitch may be larger than width * 4.
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba + size_t(y) * size_t(width) * 4,
                        size_t(width) * 4);
        SDL_UnlockSurface(s);
    }
    return FromSurface(s, std::move(name));
}

std::shared_ptr<Texture> Texture::Decode(const std::string& bytes, std::string name, std::string* error, int maxSide) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* s = rw && bytes.size() <= size_t(INT_MAX) ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        if (error) *error = "not an image (" + std::string(IMG_GetError()) + ")";
        return nullptr;
    }
    if (s->w > maxSide || s->h > maxSide) {
        if (error) *error = "image too large (" + std::to_string(s->w) + "x" + std::to_string(s->h) + ")";
        SDL_FreeSurface(s);
        return nullptr;
    }
    // No restore source is set, so these pixels stay in memory unless the caller provides one.
    return FromSurface(s, std::move(name));
}

SDL_Surface* Texture::Surface() const {
    // Restoring leaves version_ alone: the pixels are meant to be the same, so existing uploads
    // remain valid. A failed restore leaves surface_ null, and the next call tries again.
    if (surface_ || !restore_) return surface_;
    SDL_Surface* s = restore_();
    if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        s = conv;
    }
    if (s && (s->w != width_ || s->h != height_)) {
        SDL_FreeSurface(s);  // not the picture it was: never hand out another size
        s = nullptr;
    }
    surface_ = s;
    return surface_;
}

void Texture::DropPixels() const {
    // Pointers obtained earlier from Surface() dangle after this.
    if (!CanDropPixels() || !surface_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void Texture::UpdateRgba(const uint8_t* rgba) {
    // Surface() may first have to restore dropped pixels, as the copy below needs a surface to
    // write into.
    if (!Surface() || !rgba) return;
    restore_ = nullptr;  // the pixels are no longer those of the source
    SDL_LockSurface(surface_);
    for (int y = 0; y < height_; ++y)
        std::memcpy(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch,
                    rgba + size_t(y) * size_t(width_) * 4, size_t(width_) * 4);
    SDL_UnlockSurface(surface_);
    // The new version makes back-ends upload again and LearnLook scan again.
    MarkDirty();
}

std::vector<uint8_t> Texture::Rgba() const {
    std::vector<uint8_t> out;
    if (!Surface()) return out;
    out.resize(size_t(width_) * size_t(height_) * 4);
    SDL_LockSurface(surface_);
    for (int y = 0; y < height_; ++y)
        std::memcpy(out.data() + size_t(y) * size_t(width_) * 4,
                    static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch, size_t(width_) * 4);
    SDL_UnlockSurface(surface_);
    return out;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, std::string* error) {
    // Opened only to tell a file that can't be read from one that can't be decoded; the stream
    // closes at once.
    if (!std::ifstream(path, std::ios::binary)) {
        if (error) *error = "cannot open image \"" + path + "\"";
        return nullptr;
    }
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        if (error) *error = "cannot load image \"" + path + "\": " + IMG_GetError();
        return nullptr;
    }
    auto t = FromSurface(s, path);
    // The path is captured by value, so the restore outlives the caller's string. If the file has
    // changed size since, Surface() rejects it and returns null.
    if (t) t->SetRestore([path] { return IMG_Load(path.c_str()); });
    return t;
}

void Texture::ForgetOwner(const void* owner) {
    for (Texture* t : Live()) {
        auto& u = t->uploads_;
        // The owner's renderer frees its own textures; only drop the pointers.
        u.erase(std::remove_if(u.begin(), u.end(), [owner](const Upload& x) { return x.owner == owner; }), u.end());
    }
}

size_t Texture::DropUnusedUploads(const void* owner, uint64_t before) {
    size_t dropped = 0;
    for (Texture* t : Live()) {
        auto& u = t->uploads_;
        for (auto it = u.begin(); it != u.end();) {
            // With before at 100, an upload last drawn in frame 99 goes and one drawn in frame 100
            // stays. An upload that goes counts as one, whatever sized copies it held.
            if (it->owner == owner && it->lastUsed < before) {
                DestroyUpload(*it);
                it = u.erase(it);
                ++dropped;
            } else {
                // Sizes no longer drawn (a tween's steps, a screen left behind).
                if (it->owner == owner) dropped += DropSizedCopies(*it, before);
                ++it;
            }
        }
    }
    return dropped;
}

size_t Texture::DropSizedCopies(Upload& upload, uint64_t before) {
    auto& sized = upload.sized;
    const size_t was = sized.size();
    sized.erase(std::remove_if(sized.begin(), sized.end(),
                               [before](SizedCopy& s) {
                                   // kAllSizedCopies bypasses the age test. Destroying inside the
                                   // predicate works because remove_if calls it exactly once per
                                   // element.
                                   if (before != kAllSizedCopies && s.lastUsed >= before) return false;
                                   if (s.texture) SDL_DestroyTexture(s.texture);
                                   return true;
                               }),
                sized.end());
    return was - sized.size();
}

void Texture::DestroyUpload(Upload& upload) {
    DropSizedCopies(upload, kAllSizedCopies);
    if (upload.texture) SDL_DestroyTexture(upload.texture);
    // Cleared so that a second call on the same upload does nothing.
    upload.texture = nullptr;
}

void Texture::LearnLook() const {
    // Reads surface_ directly rather than through Surface(), so a mere query never triggers a
    // restore. Facts learned earlier survive dropped pixels as long as the version stays the same.
    if (lookVersion_ == version_ || streaming_ || !surface_) return;
    lookVersion_ = version_;
    opaque_ = oneColor_ = false;
    opaqueBox_ = {};
    SDL_LockSurface(surface_);
    const auto* p = static_cast<const uint8_t*>(surface_->pixels);
    uint32_t first = 0;
    std::memcpy(&first, p, 4);
    bool opaque = true, one = true;
    // Stops after the first row by which both answers are known to be no.
    for (int y = 0; y < height_ && (opaque || one); ++y) {
        const uint8_t* row = p + size_t(y) * size_t(surface_->pitch);
        for (int x = 0; x < width_; ++x) {
            uint32_t px = 0;
            std::memcpy(&px, row + x * 4, 4);
            opaque = opaque && row[x * 4 + 3] == 255;
            one = one && px == first;
        }
    }
    SDL_UnlockSurface(surface_);
    opaque_ = opaque;
    oneColor_ = one;
    std::memcpy(color_, &first, 4);
    opaqueBox_ = opaque ? PixelBox{0, 0, width_, height_} : FindOpaqueBox();
}

// Peels the outermost rows and columns that hold a transparent pixel until none do;
// what is left counts when it has no transparent pixel inside and is most of the
// picture (otherwise it would hide too little to be worth testing against).
Texture::PixelBox Texture::FindOpaqueBox() const {
    const auto* p = static_cast<const uint8_t*>(surface_->pixels);
    const size_t pitch = size_t(surface_->pitch);
    auto solid = [&](int x, int y) { return p[size_t(y) * pitch + size_t(x) * 4 + 3] == 255; };
    auto rowSolid = [&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            if (!solid(x, y)) return false;
        return true;
    };
    auto colSolid = [&](int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            if (!solid(x, y)) return false;
        return true;
    };
    PixelBox b{0, 0, width_, height_};
    // For a 10 by 10 picture with one clear pixel in each corner, the first pass removes rows 0
    // and 9. The side columns are then solid, so the second pass changes nothing and leaves a 10
    // by 8 box.
    for (bool peeled = true; peeled && !b.Empty();) {
        peeled = false;
        if (!rowSolid(b.y0, b.x0, b.x1)) ++b.y0, peeled = true;
        // Emptiness is tested again before each later side because the peel just before may have
        // used up the last row or column.
        if (!b.Empty() && !rowSolid(b.y1 - 1, b.x0, b.x1)) --b.y1, peeled = true;
        if (!b.Empty() && !colSolid(b.x0, b.y0, b.y1)) ++b.x0, peeled = true;
        if (!b.Empty() && !colSolid(b.x1 - 1, b.y0, b.y1)) --b.x1, peeled = true;
    }
    // The box must cover at least half the picture: the 10 by 8 box above passes, as 80 * 2 is not
    // below 100.
    if (b.Empty() || long(b.x1 - b.x0) * long(b.y1 - b.y0) * 2 < long(width_) * long(height_)) return {};
    // Peeling has already proved the outer rows solid. A hole further in gives up altogether
    // instead of looking for a smaller box.
    for (int y = b.y0 + 1; y < b.y1 - 1; ++y)
        if (!rowSolid(y, b.x0, b.x1)) return {};
    return b;
}

bool Texture::Opaque() const {
    LearnLook();
    // LearnLook may return without learning anything, and opaque_ would then describe an older
    // version.
    return lookVersion_ == version_ && opaque_;
}

Texture::PixelBox Texture::OpaqueBox() const {
    LearnLook();
    return lookVersion_ == version_ ? opaqueBox_ : PixelBox{};
}

bool Texture::OneColor(uint8_t rgba[4]) const {
    LearnLook();
    // On false, the caller's rgba is left untouched.
    if (lookVersion_ != version_ || !oneColor_) return false;
    std::memcpy(rgba, color_, 4);
    return true;
}

namespace {
std::vector<std::shared_ptr<Texture>>& Retired() {
    static std::vector<std::shared_ptr<Texture>> r;
    return r;
}
}  // namespace

void Texture::Retire(std::shared_ptr<Texture> texture) {
    if (texture) Retired().push_back(std::move(texture));
}

// Destroys just the textures that nothing else still holds. Call it only once no draw list in use
// can point at them.
void Texture::ReleaseRetired() { Retired().clear(); }

uint64_t Texture::NextVersion() {
    static std::atomic<uint64_t> last{0};
    // The first value is 1, so the 0 that lookVersion_ and Upload::version start with never
    // matches a real version.
    return ++last;
}

size_t Texture::LiveCount() { return Live().size(); }

Texture::Totals Texture::LiveTotals() {
    Totals t;
    for (const Texture* x : Live()) {
        // Computed from the dimensions, without row padding. A 256 by 256 texture counts 262144
        // bytes for its pixels if present, and as much again for each full upload.
        const size_t bytes = size_t(x->width_) * size_t(x->height_) * 4;
        ++t.live;
        if (x->surface_) {
            ++t.withPixels;
            t.pixelBytes += bytes;
        }
        for (const Upload& u : x->uploads_) {
            if (u.texture) {
                ++t.uploads;
                t.uploadBytes += bytes;
            }
            for (const SizedCopy& s : u.sized)
                if (s.texture) {
                    ++t.uploads;
                    // Sized copies count at the size drawn, so one of 64 by 32 adds 8192 bytes.
                    t.uploadBytes += size_t(s.width) * size_t(s.height) * 4;
                }
        }
    }
    return t;
}

}  // namespace engine
