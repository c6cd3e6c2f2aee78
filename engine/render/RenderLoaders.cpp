/*
 * Turns files under the resource root into sprites, textures, fonts and materials; a failure gives
 * null plus a reason in a string. RegisterRenderLoaders ties file extensions to loaders. The
 * material loader sends JSON through ParseMaterial and a bare picture straight to ImageTexture,
 * and ParseMaterial reaches the same ImageTexture by way of TextureAt. SVGs take two routes: a
 * sprite keeps the document as text, while a material gets a raster of fixed size.
 */
#include "engine/render/RenderLoaders.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldContext.h"
#include "engine/assets/FieldConverters.h"
#include "engine/assets/Json.h"
#include "engine/assets/JsonParse.h"
#include "engine/assets/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/Svg.h"

namespace engine {
namespace {

// Shared by the sprite loader and, after .json, by the material loader. The error text in
// TextureAt spells the same list out by hand, so change both together.
const std::vector<std::string> kImageExtensions = {".svg", ".png", ".jpg", ".jpeg"};

// Material textures are stretched along a whole line rather than drawn at one known
// size, so an SVG tile is rasterised once, at twice its own size (sharp on dense
// screens), within what every back-end accepts.
constexpr float kMaterialSvgScale = 2;
constexpr int kMaxMaterialTexture = 2048;

std::shared_ptr<Texture> SvgTexture(const std::string& svg, const std::string& name, std::string& error) {
    // The rasteriser is never handed text that is plainly not SVG (it leaks on some).
    if (!IsSvgDocument(svg)) {
        error = "\"" + name + "\" is not an SVG document (no <svg>...</svg>)";
        return nullptr;
    }
    int ow = 0, oh = 0;
    if (!ProbeSvg(svg, ow, oh)) {
        error = "\"" + name + "\" is not a readable SVG document: " + IMG_GetError();
        return nullptr;
    }
    float w = float(ow) * kMaterialSvgScale, h = float(oh) * kMaterialSvgScale;
    // Shrinks to fit and never enlarges. A 100 x 50 document becomes 200 x 100 with fit 1; a 3000
    // x 1000 one doubles to 6000 x 2000, gets fit 2048/6000 and ends as 2048 x 683. The 1.0f
    // inside the max keeps the divisor above zero, and the max(1, ...) below keeps a very thin
    // side at one pixel.
    const float fit = std::min(1.0f, float(kMaxMaterialTexture) / std::max({w, h, 1.0f}));
    const int pw = std::max(1, int(std::lround(w * fit))), ph = std::max(1, int(std::lround(h * fit)));
    SDL_Surface* s = RasterSvg(svg, pw, ph);
    if (!s) {
        error = "cannot rasterise \"" + name + "\": " + IMG_GetError();
        return nullptr;
    }
    auto tex = Texture::FromSurface(s, name);
    // The restore callback owns a copy of the text and the final pixel size, so it can rasterise
    // the same picture again without the file. Holding the text by shared pointer keeps copies of
    // the callback cheap.
    if (tex)
        tex->SetRestore([text = std::make_shared<const std::string>(svg), pw, ph] { return RasterSvg(*text, pw, ph); });
    return tex;
}

// The whole image file behind a sprite resource path, as one texture.
std::shared_ptr<Texture> ImageTexture(const ResourceFile& f, std::string& error) {
    // Texture resources are registered without .svg, so this branch serves materials: a bare SVG
    // tile, or one named by a material's "texture" member.
    if (f.extension == ".svg") {
        std::string text;
        if (!f.ReadText(text, error)) return nullptr;
        return SvgTexture(text, f.path, error);
    }
    std::string why;
    auto tex = Texture::LoadFile(f.file.string(), &why);
    if (!tex) error = why;
    return tex;
}

// Looks the path up as a Sprite, so a material names its tile exactly as a sprite field would, but
// the result is the whole image as a texture. The path is checked first, so a malformed one is
// reported as such and not as a missing file.
std::shared_ptr<Texture> TextureAt(const std::string& spritePath, std::string& error) {
    if (std::string bad = Resources::CheckPath(spritePath); !bad.empty()) {
        error = bad;
        return nullptr;
    }
    std::filesystem::path file = Resources::Locate<Sprite>(spritePath);
    if (file.empty()) {
        error = "no image for it under " + Resources::Root().string() + " (tried .svg, .png, .jpg, .jpeg)";
        return nullptr;
    }
    std::string ext = file.extension().string();
    // ImageTexture compares with ".svg" in lower case, so "Rope.SVG" must be folded first. The
    // lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ImageTexture(ResourceFile{spritePath, file, ext}, error);
}

// Reads one JSON value into `out` with the converter registered for T's type. The member name is
// pushed before the read because the failure text is taken from that context. A type without a
// converter is an error too, not a skipped member.
template <class T>
bool ReadWith(const Json& j, T& out, const char* member, std::string& error) {
    const FieldConverter* conv = FieldConverters::Find(typeid(T));
    FieldContext ctx;
    ctx.Push(member);
    if (!conv || !FieldConverters::Read(*conv, j, &out, ctx)) {
        error = conv ? ctx.Error() : std::string("no converter for \"") + member + "\"";
        return false;
    }
    return true;
}

std::shared_ptr<Sprite> LoadSprite(const ResourceFile& f, std::string& error) {
    std::string why;
    std::shared_ptr<Sprite> s;
    if (f.extension == ".svg") {
        std::string text;
        if (!f.ReadText(text, error)) return nullptr;
        // Named by resource path; the document stays vector and is rasterised at the
        // size it is drawn.
        s = Sprite::FromSvg(std::move(text), f.path, DefaultSpriteSettings(), &why);
    } else {
        auto tex = Texture::LoadFile(f.file.string(), &why);
        if (tex) s = Sprite::Create(std::move(tex), {}, DefaultSpriteSettings(), f.path);
    }
    // Both branches above leave their reason in `why`; it is copied on failure alone, so a
    // successful load does not touch the caller's string.
    if (!s) error = why;
    return s;
}

}  // namespace

// Starts from a default Material and overwrites the members present, so whatever the file leaves
// out keeps its default. The first fault ends the parse with null, so a half-filled material never
// reaches the caller.
std::shared_ptr<Material> ParseMaterial(const std::string& text, const std::string& name, std::string& error) {
    Json doc;
    if (std::string why; !ParseJson(text, doc, why)) {
        error = "not valid JSON (" + why + ")";
        return nullptr;
    }
    if (!doc.is_object()) {
        error = "a material must be a JSON object";
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    m->name = name;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        // Stands in for comments, which JSON lacks. rfind from position 0 tests the prefix alone:
        // "//note" is skipped, while "a//b" falls through to the unknown-member error.
        if (key == "comment" || key.rfind("//", 0) == 0) continue;
        if (key == "color") {
            if (!ReadWith(it.value(), m->color, "color", error)) return nullptr;
        } else if (key == "tiling") {
            if (!ReadWith(it.value(), m->tiling, "tiling", error)) return nullptr;
            // The finite test is needed besides the sign test because NaN < 0 is false and would
            // pass. Zero is accepted on either axis.
            if (!(std::isfinite(m->tiling.x) && std::isfinite(m->tiling.y)) || m->tiling.x < 0 || m->tiling.y < 0) {
                error = "/tiling: tiles per unit must be finite and not negative";
                return nullptr;
            }
        } else if (key == "texture") {
            // An explicit null means the same as leaving the member out: the texture keeps its
            // default.
            if (it.value().is_null()) continue;
            if (!it.value().is_string()) {
                error = "/texture: expected a sprite resource path or null";
                return nullptr;
            }
            const std::string path = it.value().get<std::string>();
            std::string why;
            m->texture = TextureAt(path, why);
            if (!m->texture) {
                error = "/texture: cannot load '" + path + "': " + why;
                return nullptr;
            }
        } else {
            error = "unknown member \"" + key + "\" (a material has color, texture, tiling)";
            return nullptr;
        }
    }
    return m;
}

void RegisterRenderLoaders() {
    Resources::RegisterLoader<Sprite>(kImageExtensions, LoadSprite);

    // Whole pictures for raw images (downloaded art, generated frames).
    Resources::RegisterLoader<Texture>(
        {".png", ".jpg", ".jpeg"}, [](const ResourceFile& f, std::string& error) { return ImageTexture(f, error); });

    Resources::RegisterLoader<Font>({".ttf", ".otf"}, [](const ResourceFile& f, std::string& error) {
        std::string why;
        auto font = Font::Load(f.file.string(), &why);
        if (!font) error = why;
        return font;
    });

    // A material file first; a bare tile image is a white material of that texture, so
    // a skin can name its rope tile directly.
    std::vector<std::string> materialExtensions = {".json"};
    materialExtensions.insert(materialExtensions.end(), kImageExtensions.begin(), kImageExtensions.end());
    Resources::RegisterLoader<Material>(materialExtensions, [](const ResourceFile& f, std::string& error) {
        // Declared up front so the failure paths return an empty shared_ptr<Material>. The
        // lambda's return type is deduced, and a bare nullptr would conflict with the other
        // returns.
        std::shared_ptr<Material> m;
        if (f.extension == ".json") {
            std::string text;
            if (!f.ReadText(text, error)) return m;
            std::string why;
            m = ParseMaterial(text, f.path, why);
            // The reasons from ParseMaterial do not say which file they concern, so the file path
            // is put in front here.
            if (!m) error = f.file.string() + ": " + why;
            return m;
        }
        std::string why;
        auto tex = ImageTexture(f, why);
        if (!tex) {
            error = why;
            return m;
        }
        return Material::Make(Color::White(), std::move(tex), f.path);
    });
}

}  // namespace engine
