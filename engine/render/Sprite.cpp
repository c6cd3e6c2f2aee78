/*
 * Builds sprites from image files, texture regions or SVG text, and picks the texture to draw for
 * a given pixel width. A bitmap sprite keeps one texture and a rectangle in it. A vector sprite
 * keeps its text and rasterises inside TextureFor, caching the results in raster_ by width step.
 * Between calls rasterUse_ lists the same steps as raster_, oldest use first, so the two must
 * change together.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/FileText.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/Svg.h"

namespace engine {
namespace {
constexpr size_t kMaxRasterSizes = 4;
constexpr int kMaxRasterWidth = 4096;

// Only `s` is lowercased, so `suffix` must be given in lower case: "HERO.SVG" matches ".svg".
bool EndsWith(const std::string& s, const char* suffix) {
    std::string t(suffix);
    if (s.size() < t.size()) return false;
    for (size_t i = 0; i < t.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - t.size() + i])) != t[i]) return false;
    return true;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Load(const std::string& path, const SpriteSettings& s, std::string* error) {
    if (EndsWith(path, ".svg")) {
        std::string text;
        if (!ReadFileText(path, text)) {
            if (error) *error = "cannot open sprite \"" + path + "\"";
            return nullptr;
        }
        return FromSvg(std::move(text), path, s, error);
    }
    std::string err;
    auto tex = Texture::LoadFile(path, &err);
    if (!tex) {
        if (error) *error = err;
        return nullptr;
    }
    return Create(std::move(tex), {}, s, path);
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::string svgText, std::string name, const SpriteSettings& s,
                                        std::string* error) {
    // A document that is plainly not SVG never reaches the rasteriser (which leaks on
    // some broken input).
    if (!IsSvgDocument(svgText)) {
        if (error) *error = "sprite \"" + name + "\" is not an SVG document (no <svg>...</svg>)";
        return nullptr;
    }
    int w = 0, h = 0;
    if (!ProbeSvg(svgText, w, h)) {
        if (error) *error = "sprite \"" + name + "\" is not a readable SVG document: " + IMG_GetError();
        return nullptr;
    }
    // Rasterised when first drawn, at the size it is drawn.
    std::shared_ptr<Sprite> sp(new Sprite());
    sp->name_ = std::move(name);
    sp->settings_ = s;
    if (sp->settings_.pixelsPerUnit <= 0) sp->settings_.pixelsPerUnit = 100;
    sp->rect_ = {0, 0, float(w), float(h)};
    sp->svg_ = std::make_shared<const std::string>(std::move(svgText));
    return sp;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, PixelRect rect, const SpriteSettings& s,
                                       std::string name) {
    if (!texture) return nullptr;
    std::shared_ptr<Sprite> sp(new Sprite());
    // The name is read from the texture here, before the pointer is moved into the sprite below.
    sp->name_ = name.empty() ? texture->Name() : std::move(name);
    sp->settings_ = s;
    // Size() divides by this, so zero or a negative value falls back to 100.
    if (sp->settings_.pixelsPerUnit <= 0) sp->settings_.pixelsPerUnit = 100;
    sp->rect_ = (rect.w > 0 && rect.h > 0) ? rect : PixelRect{0, 0, float(texture->Width()), float(texture->Height())};
    sp->texture_ = std::move(texture);
    return sp;
}

int Sprite::SizeBucket(float drawnWidth) {
    // Steps of a quarter octave: at most ~19% more pixels than drawn, and a sprite
    // that breathes in a tween does not rasterise every frame.
    float w = std::clamp(drawnWidth, 4.0f, float(kMaxRasterWidth));
    // Rounds up to the next step: 100 gives 18.58, so step 19 and a width of 108. The small
    // subtraction keeps an exact step in place: 128 stays 128 instead of slipping to 152 through
    // float error.
    float steps = std::ceil(std::log2(w / 4.0f) * 4.0f - 1e-4f);
    int b = int(std::lround(4.0f * std::exp2(steps / 4.0f)));
    return std::clamp(b, 4, kMaxRasterWidth);
}

const Texture* Sprite::TextureFor(float drawnWidth, float /*drawnHeight*/, PixelRect* uv) {
    if (!IsVector()) {
        if (uv && texture_) {
            float tw = float(texture_->Width()), th = float(texture_->Height());
            *uv = {rect_.x / tw, rect_.y / th, rect_.w / tw, rect_.h / th};
        }
        return texture_.get();
    }
    if (uv) *uv = {0, 0, 1, 1};
    int bucket = SizeBucket(std::fabs(drawnWidth));
    auto it = raster_.find(bucket);
    if (it == raster_.end()) {
        // Keeps the document's proportions: a 200 x 50 picture at step 128 is 32 high. A very flat
        // one still gets one row.
        int h = std::max(1, int(std::lround(float(bucket) * rect_.h / rect_.w)));
        SDL_Surface* s = RasterSvg(*svg_, bucket, h);
        // A failure is not cached, so the next draw at this step tries and logs again.
        if (!s) {
            Debug::LogError("cannot rasterise sprite \"" + name_ + "\" at " + std::to_string(bucket) +
                            " px: " + IMG_GetError());
            return nullptr;
        }
        auto tex = Texture::FromSurface(s, name_ + "@" + std::to_string(bucket));
        if (!tex) return nullptr;
        // Captures the shared text and the size, not the sprite, so the raster can be made again
        // even after the sprite is gone.
        tex->SetRestore([svg = svg_, bucket, h] { return RasterSvg(*svg, bucket, h); });
        it = raster_.emplace(bucket, std::move(tex)).first;
        // The new step is not in rasterUse_ yet, so the front is an older one and never the raster
        // about to be returned. Erasing another map entry leaves `it` valid.
        if (raster_.size() > kMaxRasterSizes) {
            // Drop the least recently used size.
            int old = rasterUse_.front();
            rasterUse_.erase(rasterUse_.begin());
            auto gone = raster_.find(old);
            Texture::Retire(std::move(gone->second));
            raster_.erase(gone);
        }
    }
    // A step already listed moves to the back; a new one is simply appended.
    auto u = std::find(rasterUse_.begin(), rasterUse_.end(), bucket);
    if (u != rasterUse_.end()) rasterUse_.erase(u);
    rasterUse_.push_back(bucket);
    return it->second.get();
}

}  // namespace engine
