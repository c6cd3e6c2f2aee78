/*
 * Loads a font file into memory, opens it at each pixel size asked for, and caches the costly
 * results: text widths per size and rendered lines as textures. Measuring, metrics and rendering
 * all get their handle from At, which opens a size on first use. Rendered lines sit in a map and
 * in a list ordered by last use, and the two must change together: each map entry holds its
 * position in the list, and each list node holds the map's key.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
constexpr size_t kMaxCachedLines = 512;
std::string& AssetRoot() {
    static std::string root;
    return root;
}
bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Debug::LogError(std::string("cannot start the font library: ") + TTF_GetError());
        return false;
    }
    return true;
}
}  // namespace

Font::~Font() {
    // Sizes that failed to open are stored as null. The handles read from data_, which outlives
    // this body, so they are closed while their bytes still exist.
    for (auto& [size, f] : sizes_)
        if (f) TTF_CloseFont(f);
}

std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open font \"" + path + "\"";
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    f->name_ = path;
    if (!EnsureTtf()) {
        if (error) *error = "the font library did not start";
        return nullptr;
    }
    // Opening one size shows whether the bytes are a font at all; the handle stays cached for
    // later use.
    if (!f->At(16)) {
        if (error) *error = "\"" + path + "\" is not a readable font: " + TTF_GetError();
        return nullptr;
    }
    return f;
}

void Font::SetAssetRoot(const std::string& dir) { AssetRoot() = dir; }

std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    static std::string loadedFrom;
    std::vector<std::string> places;
    if (!AssetRoot().empty()) places.push_back(AssetRoot() + "/Fonts/DejaVuSans.ttf");
    places.push_back("assets/Fonts/DejaVuSans.ttf");
    places.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // A font found elsewhere is searched for again once an asset root is set, because the root's
    // path then comes first and differs from loadedFrom.
    if (font && (places.front() == loadedFrom || AssetRoot().empty())) return font;
    for (const auto& p : places) {
        std::ifstream probe(p);
        if (!probe) continue;
        std::string err;
        if (auto f = Load(p, &err)) {
            font = f;
            loadedFrom = p;
            return font;
        }
        Debug::LogError(err);
    }
    // A failed search keeps the font found earlier.
    if (font) return font;
    static bool reported = false;
    if (!reported) {
        std::string list;
        for (const auto& p : places) list += (list.empty() ? "" : ", ") + p;
        Debug::LogError("no font found for text (looked in " + list + ")");
        reported = true;
    }
    return nullptr;
}

_TTF_Font* Font::At(int pixelSize) {
    // Clamped before the lookup, so 0 shares the entry of 1 and 900 that of 512.
    if (pixelSize < 1) pixelSize = 1;
    if (pixelSize > 512) pixelSize = 512;
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) return it->second;
    // The stream reads data_ in place, so those bytes must not change or move while a handle is
    // open. The 1 passed below makes TTF_OpenFontRW close the stream itself.
    SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), int(data_.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A null is stored as well, so a size that failed is not opened again.
    sizes_[pixelSize] = f;
    return f;
}

int Font::LineHeight(int pixelSize) {
    TTF_Font* f = At(pixelSize);
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

int Font::Ascent(int pixelSize) {
    TTF_Font* f = At(pixelSize);
    return f ? TTF_FontAscent(f) : pixelSize;
}

int Font::MeasureWidth(const std::string& text, int pixelSize) {
    if (text.empty()) return 0;
    // Shaping a word costs microseconds, and the interface lays out its labels again
    // every frame: each width is measured once.
    auto& widths = widths_[pixelSize];
    if (auto it = widths.find(text); it != widths.end()) return it->second;
    TTF_Font* f = At(pixelSize);
    if (!f) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    // Bounded: a counter or a typed name measures a new text every frame.
    constexpr size_t kMaxWidths = 4096;
    // The limit applies to each pixel size separately, as widths holds one size only.
    if (widths.size() >= kMaxWidths) widths.clear();
    widths.emplace(text, w);
    return w;
}

const Texture* Font::LineTexture(const std::string& text, int pixelSize) {
    if (text.empty()) return nullptr;
    // The newline ends the size: size 1 with "2a" and size 12 with "a" would otherwise share the
    // key "12a".
    std::string key = std::to_string(pixelSize) + '\n' + text;
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        // Splicing moves the node to the front without invalidating the iterator kept in the line.
        use_.splice(use_.begin(), use_, it->second.use);
        return it->second.texture.get();
    }
    TTF_Font* f = At(pixelSize);
    if (!f) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    auto tex = Texture::FromSurface(s, "text");
    if (!tex) return nullptr;
    // The font owns this texture, so a shared pointer captured here would form a cycle and keep
    // both alive. The text is captured by value because the caller's string may be gone by then.
    tex->SetRestore([font = weak_from_this(), text, pixelSize]() -> SDL_Surface* {
        auto self = font.lock();
        TTF_Font* ttf = self ? self->At(pixelSize) : nullptr;
        return ttf ? TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    });
    if (lines_.size() >= kMaxCachedLines) {
        // The back of the list is the line unused for longest. Its key is needed for the lookup,
        // so the node is popped last. A DrawList may still hold the raw pointer returned earlier,
        // so ownership passes to Texture::Retire.
        auto old = lines_.find(use_.back());
        Texture::Retire(std::move(old->second.texture));
        lines_.erase(old);
        use_.pop_back();
    }
    use_.push_front(key);
    const Texture* raw = tex.get();
    // The key was just pushed to the front, so begin() is this line's own node.
    lines_[key] = Line{std::move(tex), use_.begin()};
    return raw;
}

}  // namespace engine
