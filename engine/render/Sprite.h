#pragma once
// A picture to draw: a region of a texture with a pivot and a pixels-per-unit scale,
// or an SVG document rasterised at the pixel size it is drawn (cached per size step,
// rasterised again when the drawn size moves to another step).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Texture;

struct SpriteSettings {
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the sprite's size, (0, 0) bottom-left
};
inline SpriteSettings DefaultSpriteSettings() { return {}; }

class Sprite {
public:
    // From a file: .svg, .png, .jpg/.jpeg. Null and `error` naming the file and the
    // problem when it is missing or broken.
    static std::shared_ptr<Sprite> Load(const std::string& path, const SpriteSettings& s = DefaultSpriteSettings(),
                                        std::string* error = nullptr);
    // An SVG document held in memory.
    static std::shared_ptr<Sprite> FromSvg(std::string svgText, std::string name,
                                           const SpriteSettings& s = DefaultSpriteSettings(),
                                           std::string* error = nullptr);
    // A region (texture pixels, origin top-left) of a texture; the whole texture when
    // `rect` is empty.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, PixelRect rect = {},
                                          const SpriteSettings& s = DefaultSpriteSettings(), std::string name = {});

    const std::string& Name() const { return name_; }
    // Size in source pixels (the SVG's own size for vector sprites).
    Vec2 PixelSize() const { return {rect_.w, rect_.h}; }
    float PixelsPerUnit() const { return settings_.pixelsPerUnit; }
    Vec2 Pivot() const { return settings_.pivot; }
    // World size at scale 1.
    Vec2 Size() const { return PixelSize() / settings_.pixelsPerUnit; }
    bool IsVector() const { return svg_ != nullptr; }

    // The texture to draw when the sprite covers about `drawnWidth` x `drawnHeight`
    // target pixels, and the uv rectangle of the sprite inside it. Vector sprites
    // rasterise on demand; null when rasterising failed.
    const Texture* TextureFor(float drawnWidth, float drawnHeight, PixelRect* uv);
    // The size step a drawn width falls in (vector sprites rasterise at these widths).
    static int SizeBucket(float drawnWidth);
    // Vector rasterisations currently cached.
    size_t CachedSizes() const { return raster_.size(); }

private:
    Sprite() = default;
    std::string name_;
    SpriteSettings settings_;
    PixelRect rect_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<const std::string> svg_;  // shared with its rasters, which can make their pixels again
    std::map<int, std::shared_ptr<Texture>> raster_;
    std::vector<int> rasterUse_;  // most recently used bucket last
};

}  // namespace engine
