#pragma once
// A TrueType font file, opened at each pixel size it is asked for. Text is drawn as
// one cached white texture per line (tinted by vertex colour), so a label that does
// not change costs one quad a line. A line's pixels are rendered again when a renderer
// needs them, so once uploaded the CPU copy goes (over a long run the cache fills with
// counters and level numbers shown once).
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

class Texture;

class Font : public std::enable_shared_from_this<Font> {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null and `error` set when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path, std::string* error = nullptr);
    // The game's font (DejaVu Sans, shipped in assets/Fonts). Searched under the
    // resource root given to SetAssetRoot, then ./assets, then the system's copy.
    // Null, with one logged error naming the places searched, when none is found.
    static std::shared_ptr<Font> Default();
    static void SetAssetRoot(const std::string& dir);

    const std::string& Name() const { return name_; }
    // Metrics at a pixel size.
    int LineHeight(int pixelSize);
    int Ascent(int pixelSize);
    // Width in pixels of one line of UTF-8 text.
    int MeasureWidth(const std::string& text, int pixelSize);
    // White text on transparent, cached per (size, text); null for empty text.
    const Texture* LineTexture(const std::string& text, int pixelSize);
    size_t CachedLines() const { return lines_.size(); }

private:
    Font() = default;
    _TTF_Font* At(int pixelSize);
    std::string name_;
    std::vector<unsigned char> data_;
    std::map<int, _TTF_Font*> sizes_;
    struct Line {
        std::shared_ptr<Texture> texture;
        std::list<std::string>::iterator use;
    };
    std::unordered_map<std::string, Line> lines_;
    std::list<std::string> use_;                                  // most recent first
    std::map<int, std::unordered_map<std::string, int>> widths_;  // per pixel size, measured widths
};

}  // namespace engine
